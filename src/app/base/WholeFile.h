#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Every file the program writes goes through here: written whole or not at all. The new content
// goes into a file beside the old one, which takes the old one's place only once every byte has
// been written, flushed and synced without a fault. On any failure the new file is dropped: the
// old file stays byte for byte and nothing is left beside it, and the cause is kept in words a
// user can act on.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);
    // A file not committed is dropped.
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Starts the new file. False when it cannot be made; Cause() then says why.
    bool Open();
    // Appends the bytes. The first failure stops all later output and keeps its cause.
    bool Write(const QByteArray &bytes);
    // Hands what is buffered to the system, checked.
    bool Flush();
    // Flushes, syncs and checks, then puts the new file in place of the old one. False on any
    // failure, the new file then dropped.
    bool Commit();
    // Drops the new file; the old one stays.
    void Cancel();

    bool Failed() const { return mFailed; }
    // Why the file could not be written, as a sentence: "No space left on device.",
    // "File too large.", "The folder "…" cannot be written: Read-only file system." Empty while
    // nothing failed.
    QString Cause() const { return mCause; }
    // What the system said, as it said it (no sentence form); empty while nothing failed.
    QString SystemText() const { return mSystemText; }

    // Writes `bytes` as the whole new content of `path`. False when the old file stays, with
    // the cause in `cause` when one is given.
    static bool WriteAll(const QString &path, const QByteArray &bytes, QString *cause = nullptr);

private:
    void fail(int code);
    void drop();

    QString mPath;
    // The new file while it is being written.
    struct Pending;
    std::unique_ptr<Pending> mFile;
    bool mFailed = false;
    QString mCause;
    QString mSystemText;
};
