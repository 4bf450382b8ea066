#pragma once

#include <QByteArray>
#include <QStringConverter>
#include <cstring>
#include <optional>

// A growable byte buffer in which the PDF classes assemble long texts piece by piece.
//
// The content is raw bytes labelled with a text encoding (UTF-8 for a new buffer) or with
// none. A piece handed in with a different encoding label is converted into the buffer's
// encoding; a piece without a label is taken byte for byte. Positions are 1-based; search
// results are positions, 0 meaning "not found".
//
// The capacity doubles when a piece does not fit and is given back (by quarters) only after a
// removal. Every operation is safe for any argument: out-of-range starts and lengths are
// clamped, an insert position outside the content throws std::out_of_range, and a size beyond
// what the buffer can hold throws std::length_error instead of doubling forever.
class StringBuffer
{
public:
    using TextEncoding = std::optional<QStringConverter::Encoding>;

    // An empty buffer of capacity 16 in UTF-8.
    StringBuffer();
    // The bytes as they are, labelled with `encoding` (none by default); capacity max(16, length).
    explicit StringBuffer(const QByteArray &text, TextEncoding encoding = std::nullopt);
    // Same bytes and encoding; capacity max(16, other's capacity).
    StringBuffer(const StringBuffer &other);
    StringBuffer &operator=(const StringBuffer &other);
    // Replaces content and encoding as StringBuffer(text) would (conversion from a string).
    StringBuffer &operator=(const QByteArray &text);

    void Append(const QByteArray &text, TextEncoding textEncoding = std::nullopt);
    // Bytes taken as they are (they must not lie inside this buffer).
    void AppendBytes(const char *data, qsizetype length);
    void Append(const char *text) { AppendBytes(text, qsizetype(std::strlen(text))); }
    void Append(const StringBuffer &other);
    // Inserts at 1 <= index <= ByteLength() + 1 (the latter appends); else std::out_of_range.
    void Insert(qsizetype index, const QByteArray &text, TextEncoding textEncoding = std::nullopt);
    void Insert(qsizetype index, const StringBuffer &other);
    // Removes `length` bytes from `start`, clipped to the content; out of range does nothing.
    void Remove(qsizetype start, qsizetype length);

    // The content bytes (the conversion to a string; they are labelled with Encoding()).
    QByteArray data() const { return mBuffer.left(mLength); }
    // The content decoded with the buffer's encoding (Latin-1 when it has none).
    QString toString() const;

    // None when the content carries no encoding.
    TextEncoding Encoding() const { return mEncoding; }
    // Relabels (none) or converts the content into `encoding`.
    void setEncoding(TextEncoding encoding);
    // The encoding's code, or -1 for none.
    qint32 EncodingCode() const { return mEncoding ? qint32(*mEncoding) : -1; }

    qsizetype BufferSize() const { return mBuffer.size(); }
    // Sets the capacity to max(size, 16), never below the content's length.
    void setBufferSize(qsizetype size);
    qsizetype ByteLength() const { return mLength; }

    qsizetype Find(const QByteArray &find, qsizetype start = 1,
                   TextEncoding findEncoding = std::nullopt) const;
    void Replace(const QByteArray &find, const QByteArray &replacement, qsizetype start = 1,
                 TextEncoding textEncoding = std::nullopt);
    void ReplaceAll(const QByteArray &find, const QByteArray &replacement,
                    TextEncoding textEncoding = std::nullopt);
    bool Equals(const StringBuffer &other) const;

    // The largest capacity the buffer will grow to.
    static constexpr qsizetype kMaxSize = qsizetype(1) << 46;

protected:
    // Grows by doubling, or shrinks by quartering, so that newSize bytes fit.
    void Resize(qsizetype newSize);
    qsizetype FindOne(const QByteArray &find, qsizetype start) const;

private:
    QByteArray bring(const QByteArray &text, TextEncoding textEncoding) const;
    void makeRoom(qsizetype length);

    QByteArray mBuffer; // its size is the capacity; bytes [0, mLength) are the content
    qsizetype mLength = 0;
    TextEncoding mEncoding;
};
