#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

// A format 2 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType2 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType2>(*this);
    }
    PDFTrueTypeCMapSubtableType2(const QByteArray &data, qint32 recordOffset)
    {
        Format = 2;
        Parse(data, recordOffset);
    }
};
