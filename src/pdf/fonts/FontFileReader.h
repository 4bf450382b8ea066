#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// Reads font files whole. One export reads its font twice, once to measure the text and once to
// write the font into the PDF: while some holder still keeps the bytes of a file, a second read
// of that file, unchanged since (same size and modification time), shares those bytes instead
// of reading it again. Once no holder is left the bytes are freed; the next read reads the file.
// Safe to use from several threads.
class FontFileReader
{
public:
    enum class Failure {
        None,
        Unopenable, // the file cannot be opened
        TooLarge,   // larger than the limit asked for
        CutShort,   // fewer bytes read than the file's size
    };
    using Bytes = std::shared_ptr<const QByteArray>;

    // The whole file, or nullptr with the reason in *failure (which is set in any case) when it
    // cannot be opened, is larger than maxSize or cannot be read whole.
    static Bytes Read(const QString &path, qint64 maxSize, Failure *failure);
};
