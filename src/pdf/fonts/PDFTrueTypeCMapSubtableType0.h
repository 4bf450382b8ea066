#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

#include <QList>

// A format 0 subtable: one glyph index byte for each code 0 to 255.
class PDFTrueTypeCMapSubtableType0 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType0>(*this);
    }
    PDFTrueTypeCMapSubtableType0(const QByteArray &data, qint32 recordOffset);

    QList<qint32> Characters;

protected:
    void ParseData() override;
    qint32 GlyphIndex(qint32 code) const override;
};
