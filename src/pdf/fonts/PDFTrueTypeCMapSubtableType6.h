#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

#include <QList>

// A format 6 subtable: glyph indices for one run of consecutive codes.
class PDFTrueTypeCMapSubtableType6 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType6>(*this);
    }
    PDFTrueTypeCMapSubtableType6(const QByteArray &data, qint32 recordOffset);

protected:
    void ParseData() override;
    qint32 GlyphIndex(qint32 code) const override;

    QList<qint32> mCharacters;
    qint32 FirstChar = 0;
};
