#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <QList>

// A format 6 subtable: glyph indices for one run of consecutive codes.
class PDFTrueTypeCMapSubtableType6 : public PDFTrueTypeCMapSubtable
{
public:
    PDFTrueTypeCMapSubtableType6(const QByteArray &data, qint32 recordOffset);

protected:
    void ParseData() override;
    qint32 GlyphIndex(qint32 code) const override;

    QList<qint32> mCharacters;
    qint32 FirstChar = 0;
};
