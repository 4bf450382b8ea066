#pragma once

#include "PDFObject.h"

#include <memory>

class PDFCIDFont;

// The /Widths array object of a simple TrueType font: the widths of the codes 0 to 255 of its
// WinAnsiEncoding, each code measured as the character whose glyph readers draw for it
// (PDFTextEncoding::WinAnsiDrawnCharacter: 0x80 is the euro sign, 0xAD the hyphen-minus), looked
// up as that character in the font's subtable.
class PDFFontGlyphMetricsArray : public PDFNumberedObject
{
public:
    explicit PDFFontGlyphMetricsArray(std::shared_ptr<PDFCIDFont> cidFont);

    // The width of code 0..255 as the array lists it.
    double CodeWidth(qint32 code) const;

    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

protected:
    std::shared_ptr<PDFCIDFont> mCIDFont;
};
