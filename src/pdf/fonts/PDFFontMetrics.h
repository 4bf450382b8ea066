#pragma once

#include <QtGlobal>

class PDFFontFile;
class PDFGlyphWidths;

// Sixteen metrics of a font in 1000-unit glyph space, from its "hhea", "post" and "OS/2" tables
// and the width of the letter l. Descent is negative below the baseline; ItalicAngle is in
// degrees. AvgAdvanceWidth, CapHeight, xHeight and StemH are not read and stay 0.
class PDFFontMetrics
{
public:
    float Ascent = 0;
    float Descent = 0;
    float Leading = 0;
    float AvgAdvanceWidth = 0;
    float MaxAdvanceWidth = 0;
    float MinLeftSideBearing = 0;
    float MinRightSideBearing = 0;
    float CapHeight = 0;
    float xHeight = 0;
    float ItalicAngle = 0;
    float UnderlinePosition = 0;
    float UnderlineThickness = 0;
    float StemV = 0;
    float StemH = 0;
    float StrikeoutPosition = 0;
    float StrikeoutThickness = 0;

    // The font descriptor's flags: FixedPitch, Serif and Italic as the font's own tables say,
    // and Nonsymbolic for a font with a Unicode subtable (its characters are reached through
    // their names and Unicode values), else Symbolic.
    static constexpr qint32 kFixedPitch = 1;
    static constexpr qint32 kSerif = 2;
    static constexpr qint32 kSymbolic = 4;
    static constexpr qint32 kNonsymbolic = 32;
    static constexpr qint32 kItalic = 64;
    qint32 Flags = kSymbolic;

    // Fills the metrics from the font's tables and widths. A font without a "post" table gets 0
    // for its italic angle and underline; one without "OS/2" gets derived strike-out values.
    // Tables too short for a value throw PDFDocumentException 10; the flags read only what the
    // tables hold and leave out what they lack.
    void GetInfoFromFontFile(const PDFFontFile &file, const PDFGlyphWidths &widths);
};
