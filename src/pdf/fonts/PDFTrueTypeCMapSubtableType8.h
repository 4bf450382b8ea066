#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

// A format 8 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType8 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType8>(*this);
    }
    PDFTrueTypeCMapSubtableType8(const QByteArray &data, qint32 recordOffset)
    {
        Format = 8;
        Parse(data, recordOffset);
    }
};
