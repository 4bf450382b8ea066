#pragma once

#include "PDFTrueTypeCMapSubtable.h"

// A format 8 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType8 : public PDFTrueTypeCMapSubtable
{
public:
    PDFTrueTypeCMapSubtableType8(const QByteArray &data, qint32 recordOffset)
    {
        Format = 8;
        Parse(data, recordOffset);
    }
};
