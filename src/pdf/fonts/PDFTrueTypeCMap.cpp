#include "PDFTrueTypeCMap.h"

#include "PDFFontBytes.h"
#include "PDFFontUtil.h"
#include "PDFTrueTypeCMapSubtable.h"

namespace {
const QString kTable = QStringLiteral("the 'cmap' table");
} // namespace

void PDFTrueTypeCMap::ParseData(const QByteArray &data)
{
    PDFFontBytes::U16(data, 0, kTable); // version, not used
    const qint64 count = PDFFontBytes::U16(data, 2, kTable);
    // All records must be there before any is read: a huge count cannot run on.
    PDFFontBytes::Require(data, 4, 8 * count, kTable);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 recordOffset = 4 + 8 * i;
        const qint64 start = PDFFontBytes::U32(data, recordOffset + 4, kTable);
        const quint16 format = PDFFontBytes::U16(data, start, kTable);
        if (format == 13 || format == 14)
            continue;
        EncodingTables.append(PDFUtil::ParseEncodingSubtable(data, qint32(recordOffset)));
    }
}

std::shared_ptr<PDFTrueTypeCMapSubtable> PDFTrueTypeCMap::GetEncodingTable(qint32 platformID,
                                                                           qint32 encodingID) const
{
    for (const auto &table : EncodingTables) {
        if (table->PlatformID == platformID && table->PlatformSpecificID == encodingID)
            return table;
    }
    return nullptr;
}
