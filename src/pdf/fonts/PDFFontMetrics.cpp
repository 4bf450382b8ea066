/*
 * Reads a TrueType font's descriptor metrics from its "post", "hhea" and "OS/2" tables, scaling
 * font units to 1000 per em by the widths' UnitsPerEM, and derives the descriptor flags. The flag
 * helpers read through optionalU16, so a missing or short table only turns its flag off. The
 * metric reads name their table for their errors, and "hhea" is the one table the metrics cannot
 * do without.
 */
#include "PDFFontMetrics.h"

#include "PDFFontBytes.h"
#include "PDFFontFile.h"
#include "PDFGlyphWidths.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"

#include <cmath>

namespace {

// A 16-bit value of a table when the table holds it, else 0.
quint16 optionalU16(const std::shared_ptr<PDFTrueTypeFontTable> &table, qint64 offset)
{
    // Both the table and the two bytes at the offset must be there; a short table yields 0 instead
    // of an error.
    return table && PDFFontBytes::InRange(table->Data, offset, 2)
               ? PDFFontBytes::RawU16(table->Data.constData() + offset)
               : 0;
}

// Whether the OS/2 family class (or, for a face without one, the Latin text PANOSE serif style)
// says the face has serifs.
bool hasSerifs(const std::shared_ptr<PDFTrueTypeFontTable> &os2)
{
    // The class ID is the high byte of sFamilyClass. A nonzero class decides alone: class 8, for
    // example, gives false without PANOSE being looked at.
    const int familyClass = optionalU16(os2, 30) >> 8;
    if (familyClass != 0)
        return (familyClass >= 1 && familyClass <= 5) || familyClass == 7;
    const quint16 panose = optionalU16(os2, 32); // family type, serif style
    const int familyType = panose >> 8;
    const int serifStyle = panose & 0xFF;
    return familyType == 2 && serifStyle >= 2 && serifStyle <= 10;
}

qint32 descriptorFlags(const PDFFontFile &file, const PDFGlyphWidths &widths, double italicAngle)
{
    const auto post = file.GetTable(QStringLiteral("post"));
    const auto os2 = file.GetTable(QStringLiteral("OS/2"));
    const auto head = file.GetTable(QStringLiteral("head"));
    qint32 flags = 0;
    if (optionalU16(post, 12) != 0 || optionalU16(post, 14) != 0) // isFixedPitch
        flags |= PDFFontMetrics::kFixedPitch;
    if (hasSerifs(os2))
        flags |= PDFFontMetrics::kSerif;
    const auto table = widths.DefaultEncodingTable();
    // Only a Unicode-platform or Windows-platform subtable counts as nonsymbolic; a font measured
    // through the Macintosh (1,0) subtable gets Symbolic.
    const bool unicode = table && (table->PlatformID == 0 || table->PlatformID == 3);
    flags |= unicode ? PDFFontMetrics::kNonsymbolic : PDFFontMetrics::kSymbolic;
    const bool italic = (optionalU16(head, 44) & 0x0002) // macStyle: italic
                        || (optionalU16(os2, 62) & 0x0001) // fsSelection: italic
                        || italicAngle != 0;
    if (italic)
        flags |= PDFFontMetrics::kItalic;
    return flags;
}

} // namespace

void PDFFontMetrics::GetInfoFromFontFile(const PDFFontFile &file, const PDFGlyphWidths &widths)
{
    const double unitsPerEm = widths.UnitsPerEM;
    // Example: with 2048 units per em, an hhea ascender of 1854 becomes 1854 / 2048 * 1000 ≈
    // 905.27.
    auto scaled = [&](double value) { return float(value / unitsPerEm * 1000.0); };

    if (const auto post = file.GetTable(QStringLiteral("post"))) {
        const QString what = QStringLiteral("the 'post' table");
        // italicAngle is 16.16 fixed point: 0xFFF40000 reads as -786432, which gives -12 degrees.
        ItalicAngle = float(PDFFontBytes::S32(post->Data, 4, what) / 65536.0);
        UnderlinePosition = scaled(PDFFontBytes::S16(post->Data, 8, what));
        UnderlineThickness = scaled(std::abs(PDFFontBytes::S16(post->Data, 10, what)));
    }

    const auto hhea = file.GetTable(QStringLiteral("hhea"));
    const QString what = QStringLiteral("the 'hhea' table");
    if (!hhea)
        PDFFontBytes::Damaged(what);
    Ascent = scaled(PDFFontBytes::S16(hhea->Data, 4, what));
    Descent = scaled(PDFFontBytes::S16(hhea->Data, 6, what));
    Leading = scaled(PDFFontBytes::S16(hhea->Data, 8, what));
    MaxAdvanceWidth = scaled(PDFFontBytes::U16(hhea->Data, 10, what));
    MinLeftSideBearing = scaled(PDFFontBytes::S16(hhea->Data, 12, what));
    MinRightSideBearing = scaled(PDFFontBytes::S16(hhea->Data, 14, what));

    // Character code 108 is the letter l; StemV takes its advance width, already in 1000-unit
    // space.
    StemV = float(widths.CharacterWidth(108));

    if (const auto os2 = file.GetTable(QStringLiteral("OS/2"))) {
        const QString what = QStringLiteral("the 'OS/2' table");
        StrikeoutThickness = scaled(PDFFontBytes::S16(os2->Data, 26, what));
        StrikeoutPosition = scaled(PDFFontBytes::S16(os2->Data, 28, what));
    } else {
        // Example: an underline thickness of 50 and an ascent of 900 give a strike-out 37.5 thick
        // at 270.
        StrikeoutThickness = float(double(UnderlineThickness) * 0.75);
        StrikeoutPosition = float(double(Ascent) * 0.3);
    }
    // Runs after ItalicAngle is set, because a nonzero angle alone marks the face italic.
    Flags = descriptorFlags(file, widths, ItalicAngle);
}
