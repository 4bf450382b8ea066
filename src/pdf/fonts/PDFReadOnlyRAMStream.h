#pragma once

#include <QByteArray>

// A reader with a position over bytes held in memory. A read that does not fit inside the data
// gives a neutral result (0, an empty block) and leaves the position where it was, so a reader
// never reads outside its data; callers that must know compare the range with Length first.
class PDFReadOnlyRAMStream
{
public:
    explicit PDFReadOnlyRAMStream(const QByteArray &data) : mData(data) {}

    // The raw bytes at the position (empty when they do not all fit).
    QByteArray Read(qint32 count);
    float ReadSingle();
    qint32 ReadShort();
    qint32 ReadByte();
    qint32 ReadUShort();
    qint32 ReadLong();
    // The eight bytes as a double, truncated to an integer (saturated to the 32-bit range).
    qint32 ReadDouble();
    // (EOF is a C macro, hence the name.)
    bool IsEOF() const { return Position == mData.size(); }
    bool ReadError() const { return false; }
    qint64 Length() const { return mData.size(); }
    bool LittleEndian() const { return mLittleEndian; }
    void SetLittleEndian(bool littleEndian) { mLittleEndian = littleEndian; }
    // A copy of the count bytes at the position; empty when they do not all fit.
    QByteArray ReadMemoryblock(qint64 count);
    // The count bytes at the position without a copy: they stay valid as long as the reader's
    // data (Bytes(), or a copy of it) lives. Empty when they do not all fit.
    QByteArray ViewMemoryblock(qint64 count);
    // The data the reader reads.
    const QByteArray &Bytes() const { return mData; }

    // Offset of the next read; may be set anywhere, also outside the data.
    qint64 Position = 0;

private:
    bool fits(qint64 count) const;
    quint64 readUnsigned(int width);

    QByteArray mData;
    bool mLittleEndian = false;
};
