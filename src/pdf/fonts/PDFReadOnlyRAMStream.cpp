/*
 * Reads big- or little-endian integers, floats and byte blocks from a byte array held in memory,
 * at a Position that any caller can move. Each public read first asks fits whether all its bytes
 * lie inside the data. Only then does readUnsigned or a block copy take them and advance Position,
 * so a failed read returns its neutral value and moves nothing.
 */
#include "PDFReadOnlyRAMStream.h"

#include <bit>
#include <cstring>

#include "Globals.h"

bool PDFReadOnlyRAMStream::fits(qint64 count) const
{
    // Compared as count <= size - Position rather than summed, so a huge count cannot overflow. A
    // Position below 0 or past the end fails every read, even a read of zero bytes.
    return Position >= 0 && count >= 0 && Position <= mData.size()
           && count <= mData.size() - Position;
}

// The `width` bytes at the position in the reader's byte order; the caller checked the range.
quint64 PDFReadOnlyRAMStream::readUnsigned(int width)
{
    const auto *p = reinterpret_cast<const quint8 *>(mData.constData() + Position);
    quint64 value = 0;
    for (int i = 0; i < width; ++i) {
        // Big-endian takes the bytes in order and little-endian takes them last first, so the
        // bytes 12 34 give 0x1234 or 0x3412.
        const quint8 byte = mLittleEndian ? p[width - 1 - i] : p[i];
        value = (value << 8) | byte;
    }
    Position += width;
    return value;
}

QByteArray PDFReadOnlyRAMStream::Read(qint32 count)
{
    return ReadMemoryblock(count);
}

float PDFReadOnlyRAMStream::ReadSingle()
{
    if (!fits(4))
        return 0.0f;
    return std::bit_cast<float>(quint32(readUnsigned(4)));
}

qint32 PDFReadOnlyRAMStream::ReadShort()
{
    // The cast through qint16 sign-extends, so the bytes FF FE give -2 where ReadUShort gives
    // 65534.
    return fits(2) ? qint16(quint16(readUnsigned(2))) : 0;
}

qint32 PDFReadOnlyRAMStream::ReadByte()
{
    return fits(1) ? qint32(readUnsigned(1)) : 0;
}

qint32 PDFReadOnlyRAMStream::ReadUShort()
{
    return fits(2) ? qint32(readUnsigned(2)) : 0;
}

qint32 PDFReadOnlyRAMStream::ReadLong()
{
    return fits(4) ? qint32(quint32(readUnsigned(4))) : 0;
}

qint32 PDFReadOnlyRAMStream::ReadDouble()
{
    if (!fits(8))
        return 0;
    return Globals::TruncInt32(std::bit_cast<double>(quint64(readUnsigned(8))));
}

QByteArray PDFReadOnlyRAMStream::ReadMemoryblock(qint64 count)
{
    if (!fits(count))
        return QByteArray();
    QByteArray block = mData.mid(Position, count);
    Position += count;
    return block;
}

QByteArray PDFReadOnlyRAMStream::ViewMemoryblock(qint64 count)
{
    if (!fits(count))
        return QByteArray();
    QByteArray block = QByteArray::fromRawData(mData.constData() + Position, qsizetype(count));
    Position += count;
    return block;
}
