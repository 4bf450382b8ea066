#pragma once

#include "PDFObject.h"

#include <QString>
#include <memory>

class PDFFont;
class PDFFontFile;
class PDFFontMetrics;
class PDFGlyphWidths;
class PDFTrueTypeCMap;
class PDFTrueTypeFontTable;

// The /FontDescriptor object of a TrueType font, and the owner of the font's data: the font
// file (read when the descriptor is made) and the metrics computed from it.
class PDFFontDescriptor : public PDFNumberedObject
{
public:
    // Reads and parses the font's file; the font file's errors leave the constructor.
    explicit PDFFontDescriptor(const std::shared_ptr<PDFFont> &font);

    // The table of that tag, or nullptr when the font has none.
    std::shared_ptr<PDFTrueTypeFontTable> GetTable(const QString &tag) const;
    std::shared_ptr<PDFTrueTypeCMap> GetCMap() const;
    // Computes the metrics anew from the font's tables and widths.
    void GetFontMetrics(const PDFGlyphWidths &widths);
    std::shared_ptr<PDFFontFile> FontFile() const { return mFontFile; }

    // With an embedded font, adds the font file first, then itself.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    std::shared_ptr<PDFFontMetrics> Metrics;

protected:
    std::weak_ptr<PDFFont> mFont;
    std::shared_ptr<PDFFontFile> mFontFile;
};
