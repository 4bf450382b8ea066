#include "PDFFontMetrics.h"

#include "PDFFontBytes.h"
#include "PDFFontFile.h"
#include "PDFGlyphWidths.h"
#include "PDFTrueTypeFontTable.h"

#include <cmath>

void PDFFontMetrics::GetInfoFromFontFile(const PDFFontFile &file, const PDFGlyphWidths &widths)
{
    const double unitsPerEm = widths.UnitsPerEM;
    auto scaled = [&](double value) { return float(value / unitsPerEm * 1000.0); };

    if (const auto post = file.GetTable(QStringLiteral("post"))) {
        const QString what = QStringLiteral("the 'post' table");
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

    StemV = float(widths.CharacterWidth(108));

    if (const auto os2 = file.GetTable(QStringLiteral("OS/2"))) {
        const QString what = QStringLiteral("the 'OS/2' table");
        StrikeoutThickness = scaled(PDFFontBytes::S16(os2->Data, 26, what));
        StrikeoutPosition = scaled(PDFFontBytes::S16(os2->Data, 28, what));
    } else {
        StrikeoutThickness = float(double(UnderlineThickness) * 0.75);
        StrikeoutPosition = float(double(Ascent) * 0.3);
    }
}
