#include "FontFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/mman.h>
#include <unistd.h>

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

// Makes the pages of a new buffer present before the file is read into it: one call instead of
// a page fault for every page of the read, which is most of its cost for a fresh buffer. A mere
// hint; where the system does not know it, the read faults the pages in as before.
void prepareForWriting(QByteArray &buffer)
{
#ifdef MADV_POPULATE_WRITE
    const qintptr page = qintptr(sysconf(_SC_PAGESIZE));
    if (page <= 0)
        return;
    const auto start = reinterpret_cast<qintptr>(buffer.data());
    const qintptr first = (start + page - 1) / page * page;
    const qintptr end = (start + buffer.size()) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void *>(first), size_t(end - first), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(buffer);
#endif
}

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
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    prepareForWriting(data);
    if (file.read(data.data(), length) != length) {
        *failure = Failure::CutShort;
        return nullptr;
    }
    auto bytes = std::make_shared<const QByteArray>(std::move(data));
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
