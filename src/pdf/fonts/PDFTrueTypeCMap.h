#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class PDFTrueTypeCMapSubtable;

// The parsed "cmap" table of a font: one subtable reader per encoding record, in record order.
class PDFTrueTypeCMap
{
public:
    // Appends one subtable per encoding record of the cmap table `data`. Subtables of formats
    // 13 and 14 (many-to-one ranges, variation sequences) map no single codes to glyphs and are
    // passed over; any other unknown format throws PDFDocumentException 6, damaged data 10.
    void ParseData(const QByteArray &data);
    // The first subtable whose platform and encoding IDs are those given, or nullptr.
    std::shared_ptr<PDFTrueTypeCMapSubtable> GetEncodingTable(qint32 platformID,
                                                              qint32 encodingID) const;
    const QList<std::shared_ptr<PDFTrueTypeCMapSubtable>> &EncodingTablesList() const
    {
        return EncodingTables;
    }

protected:
    QList<std::shared_ptr<PDFTrueTypeCMapSubtable>> EncodingTables;
};
