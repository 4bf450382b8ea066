/*
 * Reads a format 0 subtable into 256 glyph indices and answers each code by direct index.
 */
#include "PDFTrueTypeCMapSubtableType0.h"

PDFTrueTypeCMapSubtableType0::PDFTrueTypeCMapSubtableType0(const QByteArray &data,
                                                           qint32 recordOffset)
{
    Format = 0;
    Parse(data, recordOffset);
}

void PDFTrueTypeCMapSubtableType0::ParseData()
{
    // Six header bytes (format, length and language) come before the 256 glyph bytes, so a shorter
    // subtable fails here.
    requireRaw(6, 256);
    Characters.resize(256);
    for (qint32 c = 0; c < 256; ++c)
        Characters[c] = quint8(RawData[6 + c]);
}

qint32 PDFTrueTypeCMapSubtableType0::GlyphIndex(qint32 code) const
{
    return code >= 0 && code < Characters.size() ? Characters[code] : 0;
}
