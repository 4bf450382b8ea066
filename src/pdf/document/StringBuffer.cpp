/*
 * Keeps the content in mBuffer's first mLength bytes, with the rest of mBuffer as spare capacity.
 * Every piece that enters passes through bring, which converts it only when both the piece and the
 * buffer carry an encoding label and the labels differ. Growth goes through makeRoom, which checks
 * kMaxSize and then lets Resize double the capacity; Remove calls Resize to give capacity back.
 * Positions handed in are 1-based and become 0-based offsets at each memmove and memcpy.
 */
#include "StringBuffer.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

// The smallest capacity; Resize relies on it being positive so that doubling ends.
constexpr qsizetype kMinSize = 16;

QString decode(const QByteArray &bytes, StringBuffer::TextEncoding encoding)
{
    if (!encoding)
        return QString::fromLatin1(bytes); // unlabelled bytes: every byte keeps its value
    QStringDecoder decoder(*encoding);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

StringBuffer::StringBuffer() : mBuffer(kMinSize, '\0'), mEncoding(QStringConverter::Utf8) {}

StringBuffer::StringBuffer(const QByteArray &text, TextEncoding encoding)
    : mLength(text.size()), mEncoding(encoding)
{
    // Checked before the copy, so a text beyond kMaxSize never becomes a buffer.
    if (text.size() > kMaxSize)
        throw std::length_error("StringBuffer: text too long");
    mBuffer = text;
    // Short texts are padded with zero bytes up to 16; mLength keeps the true length, so the
    // padding is capacity, not content.
    if (mBuffer.size() < kMinSize)
        mBuffer.resize(kMinSize);
    // Makes mBuffer hold its own copy of the bytes rather than share the caller's array.
    mBuffer.detach();
}

StringBuffer::StringBuffer(const StringBuffer &other)
    : mBuffer(other.mBuffer), mLength(other.mLength), mEncoding(other.mEncoding)
{
}

StringBuffer &StringBuffer::operator=(const StringBuffer &other)
{
    mBuffer = other.mBuffer;
    mLength = other.mLength;
    mEncoding = other.mEncoding;
    return *this;
}

StringBuffer &StringBuffer::operator=(const QByteArray &text)
{
    *this = StringBuffer(text);
    return *this;
}

QByteArray StringBuffer::bring(const QByteArray &text, TextEncoding textEncoding) const
{
    // Converts through a QString only when both labels exist and differ; otherwise the bytes pass
    // as they are. For example, the Latin-1 byte 0xE9 appended to a UTF-8 buffer becomes the two
    // bytes 0xC3 0xA9.
    if (textEncoding && mEncoding && *textEncoding != *mEncoding)
        return encode(decode(text, textEncoding), *mEncoding);
    return text;
}

void StringBuffer::makeRoom(qsizetype length)
{
    // Refused before Resize, so a huge length throws std::length_error instead of doubling without
    // end.
    if (length > kMaxSize)
        throw std::length_error("StringBuffer: content too long");
    if (BufferSize() < length)
        Resize(length);
}

void StringBuffer::Append(const QByteArray &text, TextEncoding textEncoding)
{
    const QByteArray piece = bring(text, textEncoding);
    const qsizetype n = piece.size();
    makeRoom(mLength + n);
    if (n > 0)
        std::memcpy(mBuffer.data() + mLength, piece.constData(), size_t(n));
    mLength += n;
}

void StringBuffer::AppendBytes(const char *data, qsizetype length)
{
    // A zero or negative length appends nothing.
    if (length <= 0)
        return;
    makeRoom(mLength + length);
    std::memcpy(mBuffer.data() + mLength, data, size_t(length));
    mLength += length;
}

void StringBuffer::Append(const StringBuffer &other)
{
    QByteArray piece = other.data(); // taken before any resize, so appending to itself works
    // Converted only when both sides carry a label and the labels differ; the result is appended
    // without a label, so it is not converted again.
    if (EncodingCode() != other.EncodingCode() && mEncoding && other.mEncoding)
        piece = encode(decode(piece, other.mEncoding), *mEncoding);
    Append(piece);
}

void StringBuffer::Insert(qsizetype index, const QByteArray &text, TextEncoding textEncoding)
{
    // ByteLength() + 1 is the one position past the end, and it is handled as an append.
    if (index == mLength + 1) {
        Append(text, textEncoding);
        return;
    }
    if (index < 1 || index > mLength)
        throw std::out_of_range("StringBuffer::Insert: index out of range");
    // Conversion comes after the range check, so a bad index throws without converting.
    const QByteArray piece = bring(text, textEncoding);
    const qsizetype n = piece.size();
    if (n == 0)
        return;
    makeRoom(mLength + n);
    char *base = mBuffer.data();
    // Shifts the tail right by n; memmove is used because the ranges overlap. For "abc" and
    // Insert(2, "XY"), "bc" moves from offset 1 to offset 3, then "XY" fills offsets 1 and 2,
    // giving "aXYbc".
    std::memmove(base + index - 1 + n, base + index - 1, size_t(mLength - index + 1));
    std::memcpy(base + index - 1, piece.constData(), size_t(n));
    mLength += n;
}

void StringBuffer::Insert(qsizetype index, const StringBuffer &other)
{
    // Checked here too, so a bad index throws before a copy is converted.
    if (index != mLength + 1 && (index < 1 || index > mLength))
        throw std::out_of_range("StringBuffer::Insert: index out of range");
    if (EncodingCode() == other.EncodingCode() || !mEncoding || !other.mEncoding) {
        Insert(index, other.data());
    } else {
        // A copy is converted so that other keeps its own content and encoding.
        StringBuffer copy(other);
        copy.setEncoding(mEncoding);
        Insert(index, copy.data());
    }
}

void StringBuffer::Remove(qsizetype start, qsizetype length)
{
    // An out-of-range start does nothing here, whereas Insert throws.
    if (start < 1 || start > mLength)
        return;
    // For "abcdef", Remove(3, 10) clips length to 4 and end is 6; nothing lies behind it, so no
    // move happens and the content becomes "ab".
    length = std::min(length, mLength - start + 1);
    if (length <= 0)
        return;
    const qsizetype end = start - 1 + length; // 0-based index just behind the removed range
    if (end < mLength) {
        char *base = mBuffer.data();
        std::memmove(base + start - 1, base + end, size_t(mLength - end));
    }
    mLength -= length;
    // Lets Resize quarter the capacity once it is more than four times the content.
    Resize(mLength);
}

QString StringBuffer::toString() const
{
    return decode(data(), mEncoding);
}

void StringBuffer::setEncoding(TextEncoding encoding)
{
    if (!encoding) {
        mEncoding.reset();
        return;
    }
    if (mEncoding == encoding)
        return;
    // Unlabelled content is read as Latin-1 by decode before it is encoded into the new label.
    const QByteArray converted = encode(decode(data(), mEncoding), *encoding);
    if (converted.size() > kMaxSize)
        throw std::length_error("StringBuffer: content too long");
    mLength = 0; // the converted text replaces the content, so the capacity may shrink to fit
    setBufferSize(converted.size());
    if (!converted.isEmpty())
        std::memcpy(mBuffer.data(), converted.constData(), size_t(converted.size()));
    mLength = converted.size();
    mEncoding = encoding;
}

void StringBuffer::setBufferSize(qsizetype size)
{
    // The capacity never drops below 16 or below the content, so no content byte is lost.
    size = std::max({size, kMinSize, mLength});
    if (size > kMaxSize)
        throw std::length_error("StringBuffer: capacity too large");
    mBuffer.resize(size);
}

void StringBuffer::Resize(qsizetype newSize)
{
    newSize = std::max<qsizetype>(newSize, 0);
    if (newSize > kMaxSize)
        throw std::length_error("StringBuffer: capacity too large");
    qsizetype size = BufferSize(); // at least 16, so doubling always ends
    // For capacity 16 and newSize 40 the capacity becomes 32, then 64. For capacity 1024 and
    // newSize 10 it is quartered to 256, 64, then 16, which is not above 40.
    while (size < newSize)
        size *= 2;
    while (size > 4 * newSize)
        size /= 4;
    if (size != BufferSize())
        setBufferSize(std::max(size, kMinSize));
}

qsizetype StringBuffer::FindOne(const QByteArray &find, qsizetype start) const
{
    if (find.isEmpty())
        return 0;
    const char b = find.at(0);
    const char *base = mBuffer.constData();
    // A start below 1 is read as 1; only content is scanned, never spare capacity.
    for (qsizetype i = std::max<qsizetype>(start, 1) - 1; i < mLength; ++i) {
        if (base[i] == b)
            return i + 1;
    }
    return 0;
}

qsizetype StringBuffer::Find(const QByteArray &find, qsizetype start,
                             TextEncoding findEncoding) const
{
    start = std::max<qsizetype>(start, 1);
    if (start > mLength)
        return 0; // also keeps the index arithmetic below from overflowing
    if (find.size() == 1)
        return FindOne(find, start);
    if (find.isEmpty())
        return 0;
    const QByteArray pattern = bring(find, findEncoding);
    const qsizetype n = pattern.size();
    if (n == 0)
        return 0;
    if (n == 1)
        return FindOne(pattern, start);
    const auto *p = reinterpret_cast<const unsigned char *>(pattern.constData());
    const auto *c = reinterpret_cast<const unsigned char *>(mBuffer.constData());

    // Bad-byte table: a byte missing from the pattern's first n - 1 bytes shifts the window by n;
    // any other byte shifts it by its last occurrence's distance from the pattern's end.
    std::array<qsizetype, 256> skip;
    skip.fill(n);
    for (qsizetype i = 0; i < n - 1; ++i)
        skip[p[i]] = n - 1 - i;

    // Horspool: k is the content index under the pattern's last byte.
    for (qsizetype k = start - 1 + n - 1; k < mLength; k += skip[c[k]]) {
        if (c[k] != p[n - 1])
            continue;
        qsizetype j = n - 2;
        while (j >= 0 && c[k - (n - 1) + j] == p[j])
            --j;
        if (j < 0)
            return k - n + 2;
    }
    return 0;
}

void StringBuffer::Replace(const QByteArray &find, const QByteArray &replacement,
                           qsizetype start, TextEncoding textEncoding)
{
    // Both texts are converted once here, so Find, Remove and Insert work on bytes already in the
    // buffer's encoding.
    const QByteArray f = bring(find, textEncoding);
    const QByteArray r = bring(replacement, textEncoding);
    // Only the first match at or after start is replaced.
    const qsizetype pos = Find(f, start);
    if (pos > 0) {
        Remove(pos, f.size());
        if (!r.isEmpty())
            Insert(pos, r);
    }
}

void StringBuffer::ReplaceAll(const QByteArray &find, const QByteArray &replacement,
                              TextEncoding textEncoding)
{
    const QByteArray f = bring(find, textEncoding);
    const QByteArray r = bring(replacement, textEncoding);
    if (f.isEmpty())
        return;
    qsizetype start = 1;
    for (;;) {
        const qsizetype pos = Find(f, start);
        if (pos < 1)
            break;
        // Remove and then Insert at the same position puts r where f was; with r empty, start
        // stays at pos, the byte that followed the match.
        Remove(pos, f.size());
        if (!r.isEmpty())
            Insert(pos, r);
        start = pos + r.size(); // go on behind the inserted text, never inside it
    }
}

bool StringBuffer::Equals(const StringBuffer &other) const
{
    // Buffers with different labels differ even when their bytes agree; spare capacity is never
    // compared.
    if (EncodingCode() != other.EncodingCode() || mLength != other.mLength)
        return false;
    return std::memcmp(mBuffer.constData(), other.mBuffer.constData(), size_t(mLength)) == 0;
}
