#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

// Reads font files whole. One export reads its font twice, once to measure the text and once to
// write the font into the PDF: while some holder still keeps the bytes of a file, a second read
// of that file, unchanged since (same size and modification time), shares those bytes instead
// of reading it again. Once no holder is left the bytes are freed; the next read reads the file.
// Safe to use from several threads.
//
// Every font file the program reads is opened through Open: a face file that fontconfig listed
// may have become a named pipe since (or a socket, or a device), and a pipe opened to be read
// waits for a writer for good. Such a file is refused at once, never read.
class FontFileReader
{
public:
    enum class Failure {
        None,
        Unopenable, // the file cannot be opened
        NotAFile,   // a pipe, a socket or a device: never read, so never waited on
        TooLarge,   // larger than the limit asked for
        CutShort,   // fewer bytes read than the file's size
    };
    using Bytes = std::shared_ptr<const QByteArray>;

    // What a font file's status told when it was opened: its size, and the time it was last
    // changed, in nanoseconds since the epoch.
    struct Status
    {
        qint64 size = -1;
        qint64 modified = 0;
    };

    // Opens the regular file at `path` into `file` for reading in `mode` (ReadOnly, with
    // Unbuffered where only a few bytes are read), with its status in *status. A file that is
    // not a regular one fails with NotAFile without waiting on it; one that cannot be opened
    // with Unopenable; `file` is then closed.
    static Failure Open(const QString &path, QFile &file, QIODevice::OpenMode mode, Status *status = nullptr);

    // Whether `path` is a regular file (or a link to one) as its status tells now; nothing is
    // opened.
    static bool IsRegularFile(const QString &path);

    // The whole file, or nullptr with the reason in *failure (which is set in any case) when it
    // cannot be opened, is no regular file, is larger than maxSize or cannot be read whole.
    static Bytes Read(const QString &path, qint64 maxSize, Failure *failure);
};
