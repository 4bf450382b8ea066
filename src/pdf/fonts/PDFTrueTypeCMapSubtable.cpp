#include "PDFTrueTypeCMapSubtable.h"

#include "PDFFontBytes.h"

#include <QString>

namespace {
const QString kRecord = QStringLiteral("an encoding record of the 'cmap' table");
const QString kHeader = QStringLiteral("an encoding subtable header of the 'cmap' table");
const QString kSubtable = QStringLiteral("an encoding subtable of the 'cmap' table");
} // namespace

void PDFTrueTypeCMapSubtable::Parse(const QByteArray &data, qint32 recordOffset)
{
    PDFFontBytes::Require(data, recordOffset, 8, kRecord);
    PlatformID = PDFFontBytes::U16(data, recordOffset, kRecord);
    PlatformSpecificID = PDFFontBytes::U16(data, qint64(recordOffset) + 2, kRecord);
    const qint64 start = PDFFontBytes::U32(data, qint64(recordOffset) + 4, kRecord);

    qint64 length = 0;
    if (Format > 6) {
        length = PDFFontBytes::U32(data, start + 4, kHeader);
        Language = PDFFontBytes::S32(data, start + 8, kHeader);
    } else {
        length = PDFFontBytes::U16(data, start + 2, kHeader);
        Language = PDFFontBytes::U16(data, start + 4, kHeader);
    }
    // A length that claims more than the table holds is cut at the table's end; the format
    // readers then find out whether what they need is there. A copy of its own: the cmap's
    // bytes are a view into the font's data, and the subtable may outlive the font file.
    const qint64 kept = qBound<qint64>(0, length, qint64(data.size()) - start);
    RawData = QByteArray(data.constData() + start, qsizetype(kept));
    ParseData();
}

qint32 PDFTrueTypeCMapSubtable::GlyphIndex(qint32) const
{
    return 0;
}

quint16 PDFTrueTypeCMapSubtable::rawU16(qint64 offset) const
{
    return PDFFontBytes::U16(RawData, offset, kSubtable);
}

void PDFTrueTypeCMapSubtable::requireRaw(qint64 offset, qint64 length) const
{
    PDFFontBytes::Require(RawData, offset, length, kSubtable);
}
