#pragma once

// A small disk of its own for a test: a tmpfs mounted on a fresh folder, so that a save can meet
// a full disk or a read-only one for real. Mounting needs root (the test run has it); where it
// is refused, mounted() is false and the test skips. Unmounted when the object goes.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

class ScratchDisk
{
public:
    // A disk of `bytes` bytes (rounded up to whole pages by the system).
    explicit ScratchDisk(qint64 bytes)
    {
        if (!mDir.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        mMounted = ::mount("tmpfs", QFile::encodeName(mDir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~ScratchDisk()
    {
        if (mMounted)
            ::umount2(QFile::encodeName(mDir.path()).constData(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk &) = delete;
    ScratchDisk &operator=(const ScratchDisk &) = delete;

    bool mounted() const { return mMounted; }
    QString path() const { return mDir.path(); }
    QString filePath(const QString &name) const { return QDir(mDir.path()).filePath(name); }

    // Every file on the disk, hidden ones and those in folders too, by their paths on the disk,
    // sorted: what a failed save must not leave behind.
    QStringList files() const
    {
        QStringList names;
        QDirIterator it(mDir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(mDir.path()).relativeFilePath(it.next());
        names.sort();
        return names;
    }

    // The bytes of a file on the disk; a text saying so when it cannot be read.
    QByteArray read(const QString &name) const
    {
        QFile f(filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
    }

    // Fills the disk to its last byte with a file of that name.
    bool fill(const QString &name) const
    {
        QFile f(filePath(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size()) {
        }
        // What is left is less than a block.
        while (f.write("x", 1) == 1) {
        }
        return true;
    }

    // Mounts the same disk again, read-only.
    bool makeReadOnly() const
    {
        return mMounted
            && ::mount("tmpfs", QFile::encodeName(mDir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir mDir;
    bool mMounted = false;
};

// For the lifetime of this object the calling thread reaches files as the user "nobody", not as
// root: folders that only root may write refuse it. Only the calling thread is affected.
class FileAccessAsNobody
{
public:
    FileAccessAsNobody() : mWas(::setfsuid(kNobody))
    {
        // setfsuid answers with the old value: asking again tells whether the change took.
        mActive = ::setfsuid(kNobody) == int(kNobody);
    }
    ~FileAccessAsNobody() { ::setfsuid(uid_t(mWas)); }
    FileAccessAsNobody(const FileAccessAsNobody &) = delete;
    FileAccessAsNobody &operator=(const FileAccessAsNobody &) = delete;

    // False when this process may not take another user's file access (not root).
    bool active() const { return mActive && mWas == 0; }

private:
    static constexpr uid_t kNobody = 65534;
    int mWas;
    bool mActive = false;
};
