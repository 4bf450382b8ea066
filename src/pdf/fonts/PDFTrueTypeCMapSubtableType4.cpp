/*
 * Parses a format 4 subtable into its segment arrays and glyph index array. A code is mapped by
 * scanning for the first segment that holds it. A segment with a zero range offset adds its delta
 * to the code. Otherwise the glyph is read from the glyph index array, and the delta is added to
 * it unless the entry is 0.
 */
#include "PDFTrueTypeCMapSubtableType4.h"

#include "PDFFontBytes.h"

PDFTrueTypeCMapSubtableType4::PDFTrueTypeCMapSubtableType4(const QByteArray &data,
                                                           qint32 recordOffset)
{
    Format = 4;
    Parse(data, recordOffset);
}

void PDFTrueTypeCMapSubtableType4::ParseData()
{
    SegCountX2 = rawU16(6);
    SearchRange = rawU16(8);
    EntrySelector = rawU16(10);
    RangeShift = rawU16(12);
    // An odd SegCountX2 loses its low bit here.
    const qint64 segCount = SegCountX2 / 2;
    // End codes, the pad, start codes, deltas and range offsets must all be there.
    requireRaw(14, 8 * segCount + 2);

    const char *p = RawData.constData();
    auto readArray = [&](qint64 offset, QList<qint32> &values) {
        values.resize(segCount);
        for (qint64 i = 0; i < segCount; ++i)
            values[i] = PDFFontBytes::RawU16(p + offset + 2 * i);
    };
    readArray(14, EndCode);
    ReservedPad = PDFFontBytes::RawU16(p + 14 + 2 * segCount);
    readArray(16 + 2 * segCount, StartCode);
    readArray(16 + 4 * segCount, IDDelta);
    readArray(16 + 6 * segCount, IDRangeOffset);

    const qint64 arrayStart = 16 + 8 * segCount;
    // Every whole two-byte word after the segment arrays belongs to the glyph index array; an odd
    // trailing byte is dropped.
    const qint64 count = (RawData.size() - arrayStart) / 2;
    GlyphIndexArray.resize(count);
    for (qint64 k = 0; k < count; ++k)
        GlyphIndexArray[k] = PDFFontBytes::RawU16(p + arrayStart + 2 * k);
}

qint32 PDFTrueTypeCMapSubtableType4::GlyphIndex(qint32 code) const
{
    const qint64 segCount = StartCode.size();
    if (segCount == 0 || code < StartCode[0])
        return 0;
    for (qint64 i = 0; i < segCount; ++i) {
        if (StartCode[i] > code || code > EndCode[i])
            continue;
        if (IDRangeOffset[i] == 0)
            return (code + IDDelta[i]) % 65536;
        // idRangeOffset is a byte distance from the segment's own idRangeOffset entry; the glyph
        // index array starts right after the last of the segCount entries.
        const qint64 k = IDRangeOffset[i] / 2 + (qint64(code) - StartCode[i]) - (segCount - i);
        // Example: with segCount 2, segment 0, IDRangeOffset 4 and a code one past StartCode, k =
        // 2 + 1 - 2 = 1. An offset that points outside the array gives 0.
        if (k < 0 || k >= GlyphIndexArray.size())
            return 0;
        const qint32 g = GlyphIndexArray[k];
        return g == 0 ? 0 : (g + IDDelta[i]) % 65536;
    }
    return 0;
}

qint64 PDFTrueTypeCMapSubtableType4::GetGlyphCount() const
{
    qint64 count = 0;
    for (qint64 i = 0; i < StartCode.size(); ++i)
        count += qint64(EndCode[i]) - StartCode[i] + 1;
    return count;
}
