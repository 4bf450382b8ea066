#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

// A cause as a sentence: the system's texts come without a full stop.
QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// Why the file at `path` cannot be created, found out the way the write goes: the new file is
// made beside the target and renamed over it, so the target's folder must exist and take a new
// file. `fallback` is what the save file itself said.
QString whyNotCreated(const QString &path, const QString &fallback)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("\"%1\" is a folder.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    const QString folder = target.absolutePath();
    const QFileInfo dir(folder);
    if (!dir.isDir()) {
        // The nearest part of the path that is there: a file standing where a folder should be,
        // or a folder that does not hold the rest.
        for (QString p = folder; !p.isEmpty();) {
            const QFileInfo part(p);
            if (part.exists() || part.isSymLink()) {
                if (!part.isDir())
                    return QStringLiteral("\"%1\" is a file, not a folder.").arg(QDir::toNativeSeparators(p));
                break;
            }
            const QString up = part.absolutePath();
            if (up == p)
                break;
            p = up;
        }
        return QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder));
    }
    // Ask the system as the write does: a new file in that folder.
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".orvanto-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return sentence(fallback);
    }
    const int code = errno;
    const QString where = QDir::toNativeSeparators(folder);
    if (code == EACCES || code == EPERM)
        return QStringLiteral("The folder \"%1\" cannot be written.").arg(where);
    return QStringLiteral("The folder \"%1\" cannot be written: %2").arg(where, sentence(qt_error_string(code)));
}

} // namespace

struct WholeFile::Pending
{
    explicit Pending(const QString &path) : save(path) {}
    QSaveFile save;
};

WholeFile::WholeFile(const QString &path) : mPath(path) {}

WholeFile::~WholeFile()
{
    drop();
}

bool WholeFile::Open()
{
    if (mFile || mFailed)
        return false;
    mFile = std::make_unique<Pending>(mPath);
    // Never written in place: a file that cannot be replaced whole is not written at all.
    mFile->save.setDirectWriteFallback(false);
    if (!mFile->save.open(QIODevice::WriteOnly)) {
        mFailed = true;
        mSystemText = mFile->save.errorString();
        mCause = whyNotCreated(mPath, mSystemText);
        mFile.reset();
        return false;
    }
    return true;
}

bool WholeFile::Write(const QByteArray &bytes)
{
    if (!mFile || mFailed)
        return false;
    // The save file reports a failed write as "Unknown error": the cause is the system's error
    // code of that very call.
    errno = 0;
    if (mFile->save.write(bytes) != bytes.size()) {
        fail(errno);
        return false;
    }
    return true;
}

bool WholeFile::Flush()
{
    if (!mFile || mFailed)
        return false;
    errno = 0;
    if (!mFile->save.flush()) {
        fail(errno);
        return false;
    }
    return true;
}

// Every write, the flush and the sync are checked here before the file is put in place: QSaveFile
// flushes its last buffer itself while it renames, ignores a failure of that flush, and so would
// put an empty or cut-off file over the old one on a full disk and say all went well.
bool WholeFile::Commit()
{
    if (!mFile || mFailed) {
        drop();
        return false;
    }
    if (!Flush())
        return false;
    // A disk that takes the bytes into its cache may still refuse them when they go out; a file
    // system that cannot sync says EINVAL and has nothing to refuse.
    errno = 0;
    if (::fsync(mFile->save.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        fail(errno);
        return false;
    }
    errno = 0;
    if (!mFile->save.commit()) {
        // The rename failed; the save file has removed the new file.
        const int code = errno;
        mFailed = true;
        mSystemText = mFile->save.error() != QFileDevice::NoError || code == 0 ? mFile->save.errorString() : qt_error_string(code);
        mCause = sentence(mSystemText);
        mFile.reset();
        return false;
    }
    mFile.reset();
    return true;
}

void WholeFile::Cancel()
{
    drop();
}

void WholeFile::fail(int code)
{
    mFailed = true;
    mSystemText = code != 0 ? qt_error_string(code) : mFile->save.errorString();
    mCause = sentence(mSystemText);
    if (mCause.isEmpty())
        mCause = sentence(qt_error_string(EIO));
    drop();
}

void WholeFile::drop()
{
    if (!mFile)
        return;
    // Destroying an uncommitted save file removes its new file; the old file is not touched.
    mFile->save.cancelWriting();
    mFile.reset();
}

bool WholeFile::WriteAll(const QString &path, const QByteArray &bytes, QString *cause)
{
    WholeFile file(path);
    const bool done = file.Open() && file.Write(bytes) && file.Commit();
    if (!done && cause)
        *cause = file.Cause();
    return done;
}
