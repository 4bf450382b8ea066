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
    // subtable exists, 10 when the tables are damaged, the units per em lie outside 16 to 16384
    // or the font lists no horizontal metrics.
    PDFGlyphWidths(const PDFFontFile &file, const QString &fontName);

    // The width of a glyph index: an index at or past the last horizontal metric takes the last
    // advance width (the TrueType rule); a negative index, or a font without metrics, gives 0.
    double GlyphWidth(qint32 glyph) const;
    // The width of the glyph that the default subtable gives for the code (glyph 0 if unmapped
    // or past the font's glyphs).
    double CharacterWidth(qint32 code) const;
    // The glyph itself when the font has it, else glyph 0. A font without "maxp" does not say
    // how many glyphs it has: its glyph numbers are taken as they stand.
    qint32 KnownGlyph(qint32 glyph) const;
    std::shared_ptr<PDFTrueTypeCMapSubtable> DefaultEncodingTable() const { return mDefaultEncodingTable; }

    static constexpr qint32 kMinUnitsPerEM = 16;
    static constexpr qint32 kMaxUnitsPerEM = 16384;

    qint32 UnitsPerEM = 0;
    // One advance per glyph of the font ("maxp" numGlyphs; without "maxp", one per metric).
    QList<double> mGlyphWidths;

private:
    bool mKnowsGlyphCount = false;
    std::shared_ptr<PDFTrueTypeCMapSubtable> mDefaultEncodingTable;
};
