#include "PDFTrueTypeCMap.h"

#include "PDFFontBytes.h"
#include "PDFFontUtil.h"
#include "PDFTrueTypeCMapSubtable.h"

#include <QHash>

namespace {
const QString kTable = QStringLiteral("the 'cmap' table");
} // namespace

void PDFTrueTypeCMap::ParseData(const QByteArray &data)
{
    PDFFontBytes::U16(data, 0, kTable); // version, not used
    const qint64 count = PDFFontBytes::U16(data, 2, kTable);
    // All records must be there before any is read: a huge count cannot run on.
    PDFFontBytes::Require(data, 4, 8 * count, kTable);
    // Records that point at one subtable share its parse: each distinct subtable is read once,
    // and the bytes copied for all distinct subtables together stay within the table's size
    // (a small hostile table could otherwise make thousands of overlapping copies).
    QHash<qint64, std::shared_ptr<PDFTrueTypeCMapSubtable>> parsed;
    const qint64 budget = 2 * qint64(data.size()) + 4096;
    qint64 copied = 0;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 recordOffset = 4 + 8 * i;
        const qint64 start = PDFFontBytes::U32(data, recordOffset + 4, kTable);
        const auto known = parsed.constFind(start);
        if (known != parsed.constEnd()) {
            if (!*known)
                continue; // a format passed over below
            auto copy = (*known)->Clone();
            copy->PlatformID = PDFFontBytes::U16(data, recordOffset, kTable);
            copy->PlatformSpecificID = PDFFontBytes::U16(data, recordOffset + 2, kTable);
            EncodingTables.append(copy);
            continue;
        }
        const quint16 format = PDFFontBytes::U16(data, start, kTable);
        if (format == 13 || format == 14) {
            parsed.insert(start, nullptr);
            continue;
        }
        auto table = PDFUtil::ParseEncodingSubtable(data, qint32(recordOffset));
        copied += table->RawData.size();
        if (copied > budget)
            PDFFontBytes::Damaged(kTable);
        parsed.insert(start, table);
        EncodingTables.append(table);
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
