#pragma once

#include <QList>
#include <QString>
#include <memory>

class PDFFontFile;
class PDFTrueTypeCMapSubtable;

// What a read font file gives for measuring text: the glyph advance widths of "hmtx" in
// 1000-unit glyph space, the units per em, and the encoding subtable that turns character codes
// into glyph indices (Windows Unicode (3,1), else Macintosh Roman (1,0)).
class PDFGlyphWidths
{
public:
    // Throws PDFDocumentException 5 when "hhea", "head" or "hmtx" is missing or no usable
    // subtable exists, 10 when the tables are damaged, the units per em are 0 or the font lists
    // no horizontal metrics.
    PDFGlyphWidths(const PDFFontFile &file, const QString &fontName);

    // The width of a glyph index: an index at or past the last horizontal metric takes the last
    // advance width (the TrueType rule); a negative index, or a font without metrics, gives 0.
    double GlyphWidth(qint32 glyph) const;
    // The width of the glyph that the default subtable gives for the code (glyph 0 if unmapped).
    double CharacterWidth(qint32 code) const;
    std::shared_ptr<PDFTrueTypeCMapSubtable> DefaultEncodingTable() const { return mDefaultEncodingTable; }

    qint32 UnitsPerEM = 0;
    QList<double> mGlyphWidths;

private:
    std::shared_ptr<PDFTrueTypeCMapSubtable> mDefaultEncodingTable;
};
