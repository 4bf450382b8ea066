#pragma once

#include "PDFTrueTypeCMapSubtable.h"

#include <memory>

#include <QList>

// A format 4 subtable: segments of consecutive codes mapped by a delta or through the glyph
// index array.
class PDFTrueTypeCMapSubtableType4 : public PDFTrueTypeCMapSubtable
{
public:
    std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const override
    {
        return std::make_shared<PDFTrueTypeCMapSubtableType4>(*this);
    }
    PDFTrueTypeCMapSubtableType4(const QByteArray &data, qint32 recordOffset);

    // The number of codes that the segments cover (the closing 0xFFFF segment included).
    qint64 GetGlyphCount() const;

    qint32 SegCountX2 = 0;
    qint32 SearchRange = 0;
    qint32 EntrySelector = 0;
    qint32 RangeShift = 0;
    QList<qint32> EndCode;
    qint32 ReservedPad = 0;
    QList<qint32> StartCode;
    // Held unsigned (0..65535); sums with them are taken modulo 65536.
    QList<qint32> IDDelta;
    QList<qint32> IDRangeOffset;
    QList<qint32> GlyphIndexArray;

protected:
    void ParseData() override;
    qint32 GlyphIndex(qint32 code) const override;
};
