/*
 * Reads a format 6 subtable: a first code at offset 6, an entry count at offset 8, then that many
 * glyph indices.
 */
#include "PDFTrueTypeCMapSubtableType6.h"

PDFTrueTypeCMapSubtableType6::PDFTrueTypeCMapSubtableType6(const QByteArray &data,
                                                           qint32 recordOffset)
{
    Format = 6;
    Parse(data, recordOffset);
}

void PDFTrueTypeCMapSubtableType6::ParseData()
{
    FirstChar = rawU16(6);
    const qint32 entryCount = rawU16(8);
    requireRaw(10, 2 * qint64(entryCount));
    mCharacters.resize(entryCount);
    for (qint32 j = 0; j < entryCount; ++j)
        mCharacters[j] = rawU16(10 + 2 * qint64(j));
}

qint32 PDFTrueTypeCMapSubtableType6::GlyphIndex(qint32 code) const
{
    // The index is taken in 64 bits and bounds-checked, so codes below FirstChar or past the last
    // entry give 0.
    const qint64 j = qint64(code) - FirstChar;
    return j >= 0 && j < mCharacters.size() ? mCharacters[j] : 0;
}
