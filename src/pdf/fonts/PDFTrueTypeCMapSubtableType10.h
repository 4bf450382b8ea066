#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

// A format 10 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType10 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType10>(*this);
    }
    PDFTrueTypeCMapSubtableType10(const QByteArray &data, qint32 recordOffset)
    {
        Format = 10;
        Parse(data, recordOffset);
    }
};
