#pragma once

#include "PDFObject.h"

#include <QString>
#include <memory>

class PDFFont;
class PDFFontDescriptor;
class PDFFontMetrics;
class PDFGlyphWidths;
class PDFTrueTypeCMap;
class PDFTrueTypeCMapSubtable;
class PDFTrueTypeFontTable;

// What the program knows of one read TrueType font: the glyph widths, the units per em, the
// encoding subtable that turns characters into glyphs, and the font descriptor (which owns the
// font file and the metrics). For an embedded font it is also the /CIDFontType2 dictionary that
// the Type0 font names as its descendant, mapping CIDs to glyph indices one to one.
class PDFCIDFont : public PDFNumberedObject
{
public:
    // Reads the font's file, widths and default subtable. Throws PDFDocumentException 5 for a
    // missing table or subtable, and the font file's errors.
    explicit PDFCIDFont(const std::shared_ptr<PDFFont> &font);
    ~PDFCIDFont() override;

    std::shared_ptr<PDFTrueTypeFontTable> GetTable(const QString &tag) const;
    std::shared_ptr<PDFTrueTypeCMap> GetCMap() const;

    // The width of a glyph index in 1000-unit glyph space; an index past the last metric takes
    // the last advance width, a negative index gives 0.
    double GlyphWidth(qint32 glyph) const;
    // The width of the glyph that the default subtable gives for the code, unconverted.
    double CharacterWidth(qint32 code) const;
    // The glyph of a Unicode character: looked up as it is in a Windows Unicode subtable, as its
    // Mac Roman code in a Macintosh one ("?" when it has none); glyph 0 when the subtable gives
    // a glyph the font does not have.
    qint32 GlyphForCharacter(char32_t character) const;
    // The default subtable: Windows Unicode (3,1), else Macintosh Roman (1,0).
    std::shared_ptr<PDFTrueTypeCMapSubtable> DefaultEncodingTable() const;
    // True when the default subtable is the Macintosh Roman one.
    bool UsesMacRoman() const;
    qint32 UnitsPerEM() const;
    qsizetype GlyphCount() const;
    // The default width of the CID font: the written advance most glyphs share (the smallest
    // of equally common ones).
    qint64 DefaultWidth() const;

    // Computes the metrics (once the widths are known) and keeps them in the descriptor.
    void GetFontMetrics();
    std::shared_ptr<PDFFontMetrics> FontMetrics() const;

    std::shared_ptr<PDFFontDescriptor> FontDescriptor;

    // Adds the descriptor (and with it the font file), then itself.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

protected:
    // "c [ wc wc+1 ... ] ": every glyph whose written advance differs from the default width,
    // in runs of consecutive CIDs; empty when every glyph has the default width.
    QByteArray GetWidthsArray() const;

    std::weak_ptr<PDFFont> mFont;
    std::shared_ptr<PDFGlyphWidths> mWidths;
};
