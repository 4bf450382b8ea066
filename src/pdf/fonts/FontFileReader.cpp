#include "FontFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// A file's bytes as long as a holder keeps them, with the size and time they were read at.
struct Held
{
    std::weak_ptr<const QByteArray> bytes;
    qint64 size = -1;
    QDateTime modified;
};

QMutex gHeldMutex;
QHash<QString, Held> gHeld;

} // namespace

FontFileReader::Bytes FontFileReader::Read(const QString &path, qint64 maxSize, Failure *failure)
{
    *failure = Failure::None;
    // Opened every time, so that a file no longer readable fails as it would on a first read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = Failure::Unopenable;
        return nullptr;
    }
    const qint64 length = file.size();
    if (length > maxSize) {
        *failure = Failure::TooLarge;
        return nullptr;
    }
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    {
        QMutexLocker lock(&gHeldMutex);
        const auto held = gHeld.constFind(path);
        if (held != gHeld.constEnd() && held->size == length && held->modified == modified) {
            if (Bytes bytes = held->bytes.lock())
                return bytes;
        }
    }
    auto bytes = std::make_shared<const QByteArray>(file.read(length));
    if (qint64(bytes->size()) != length) {
        *failure = Failure::CutShort;
        return nullptr;
    }
    QMutexLocker lock(&gHeldMutex);
    // Entries whose bytes nobody holds any more go, so the table stays as small as the fonts in use.
    for (auto it = gHeld.begin(); it != gHeld.end();) {
        if (it->bytes.expired())
            it = gHeld.erase(it);
        else
            ++it;
    }
    gHeld.insert(path, Held{bytes, length, modified});
    return bytes;
}
