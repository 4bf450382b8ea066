#pragma once

#include "PDFTrueTypeCMapSubtable.h"

// A format 10 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType10 : public PDFTrueTypeCMapSubtable
{
public:
    PDFTrueTypeCMapSubtableType10(const QByteArray &data, qint32 recordOffset)
    {
        Format = 10;
        Parse(data, recordOffset);
    }
};
