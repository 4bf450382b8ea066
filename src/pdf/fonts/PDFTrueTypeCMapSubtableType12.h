#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

// A format 12 subtable: kept with its header and bytes; it maps every code to glyph 0.
class PDFTrueTypeCMapSubtableType12 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType12>(*this);
    }
    PDFTrueTypeCMapSubtableType12(const QByteArray &data, qint32 recordOffset)
    {
        Format = 12;
        Parse(data, recordOffset);
    }
};
