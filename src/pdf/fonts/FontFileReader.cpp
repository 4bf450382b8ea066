#include "FontFileReader.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file's bytes as long as a holder keeps them, with the size and time they were read at.
struct Held
{
    std::weak_ptr<const QByteArray> bytes;
    FontFileReader::Status status;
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

bool FontFileReader::IsRegularFile(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

FontFileReader::Failure FontFileReader::Open(const QString &path, QFile &file, QIODevice::OpenMode mode,
                                             Status *status)
{
    file.close();
    const QByteArray name = QFile::encodeName(path);
    // Told by its status before it is opened: opening a device may do something of its own.
    struct stat before = {};
    if (::stat(name.constData(), &before) != 0)
        return Failure::Unopenable;
    if (!S_ISREG(before.st_mode))
        return Failure::NotAFile;
    // Opened without waiting, for the file may have become a pipe since; then the status of the
    // descriptor opened tells, and the size and time come from that same status, so that what
    // is read is the file that was looked at.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failure::Unopenable;
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return Failure::Unopenable;
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Failure::NotAFile;
    }
    // A regular file's reads never wait anyway; the flag goes so that a read is a plain one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure::Unopenable;
    }
    if (status) {
        status->size = qint64(opened.st_size);
        status->modified = qint64(opened.st_mtim.tv_sec) * 1000000000 + qint64(opened.st_mtim.tv_nsec);
    }
    return Failure::None;
}

FontFileReader::Bytes FontFileReader::Read(const QString &path, qint64 maxSize, Failure *failure)
{
    // Opened every time, so that a file no longer readable fails as it would on a first read.
    QFile file;
    Status status;
    *failure = Open(path, file, QIODevice::ReadOnly, &status);
    if (*failure != Failure::None)
        return nullptr;
    const qint64 length = status.size;
    if (length > maxSize) {
        *failure = Failure::TooLarge;
        return nullptr;
    }
    {
        QMutexLocker lock(&gHeldMutex);
        const auto held = gHeld.constFind(path);
        if (held != gHeld.constEnd() && held->status.size == length && held->status.modified == status.modified) {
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
    gHeld.insert(path, Held{bytes, status});
    return bytes;
}
