#include "PDFTrueTypeFontTable.h"

#include "PDFReadOnlyRAMStream.h"

#include <QtEndian>

void PDFTrueTypeFontTable::ReadDirectoryEntryAndLoadData(PDFReadOnlyRAMStream &stream)
{
    Tag = stream.ReadMemoryblock(4);
    Checksum = stream.ReadLong();
    // The directory holds unsigned 32-bit values: taken as such, a hostile entry cannot make
    // a negative offset or length look valid.
    const qint64 offset = quint32(stream.ReadLong());
    const qint64 length = quint32(stream.ReadLong());
    const qint64 next = stream.Position;
    stream.Position = offset;
    // The tables of a font are most of its file: they refer into the file's bytes, not copies.
    mFontData = stream.Bytes();
    Data = stream.ViewMemoryblock(length);
    OutOfRange = length > 0 && Data.isEmpty();
    stream.Position = next;
    ValidateData();
}

qint32 PDFTrueTypeFontTable::CalculateChecksum() const
{
    quint32 sum = 0;
    const qsizetype size = Data.size();
    for (qsizetype i = 0; i < size; i += 4) {
        quint32 word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < size ? quint8(Data[i + j]) : 0);
        sum += word;
    }
    return qint32(sum);
}

QByteArray PDFTrueTypeFontTable::Save(QByteArray &entry, qint32 &offset) const
{
    if (entry.size() < 16)
        entry.resize(16);
    char *p = entry.data();
    const QByteArray tag = Tag.leftJustified(4, '\0', true);
    memcpy(p, tag.constData(), 4);
    qToBigEndian<quint32>(quint32(Checksum), p + 4);
    qToBigEndian<quint32>(quint32(offset), p + 8);
    qToBigEndian<quint32>(quint32(Data.size()), p + 12);
    const qsizetype padding = (4 - Data.size() % 4) % 4;
    offset = qint32(qint64(offset) + Data.size() + padding);
    return Data + QByteArray(padding, '\0');
}

bool PDFTrueTypeFontTable::IsGreaterThan(const PDFTrueTypeFontTable *other) const
{
    if (!other)
        return true;
    return Tag > other->Tag;
}
