#include "PDFGlyphWidths.h"

#include "PDFDocumentException.h"
#include "PDFFontBytes.h"
#include "PDFFontFile.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"

PDFGlyphWidths::PDFGlyphWidths(const PDFFontFile &file, const QString &fontName)
{
    const auto hhea = file.GetTable(QStringLiteral("hhea"));
    const auto head = file.GetTable(QStringLiteral("head"));
    const auto hmtx = file.GetTable(QStringLiteral("hmtx"));
    auto missing = [&](const char *tag) {
        return PDFDocumentException(QStringLiteral("'%1' table missing from font \"%2.\"")
                                        .arg(QLatin1String(tag), fontName),
                                    PDFDocumentException::FontTableMissing);
    };
    if (!hhea)
        throw missing("hhea");
    const qint64 count = PDFFontBytes::U16(hhea->Data, 34, QStringLiteral("the 'hhea' table"));
    if (!head)
        throw missing("head");
    UnitsPerEM = PDFFontBytes::U16(head->Data, 18, QStringLiteral("the 'head' table"));
    // Every width and metric divides by it. TrueType allows 16 to 16384; a font outside that
    // measures absurd widths and is a program readers refuse: such a font is damaged.
    if (UnitsPerEM < kMinUnitsPerEM || UnitsPerEM > kMaxUnitsPerEM) {
        throw PDFDocumentException(
            QStringLiteral("The font \"%1\" gives %2 units per em.").arg(fontName).arg(UnitsPerEM),
            PDFDocumentException::UnknownFontFile);
    }
    if (!hmtx)
        throw missing("hmtx");
    // Without a single horizontal metric every glyph would measure 0 and text would print on
    // itself: such a font is damaged.
    if (count == 0)
        throw PDFDocumentException(
            QStringLiteral("Damaged font data: the font \"%1\" lists no horizontal metrics.").arg(fontName),
            PDFDocumentException::UnknownFontFile);
    PDFFontBytes::Require(hmtx->Data, 0, 4 * count, QStringLiteral("the 'hmtx' table"));
    // The glyphs the font has: "maxp" counts them; the glyphs past the last horizontal metric
    // take its advance. Without "maxp" only the glyphs with metrics are known.
    qint64 glyphs = count;
    if (const auto maxp = file.GetTable(QStringLiteral("maxp"))) {
        const qint64 numGlyphs = PDFFontBytes::U16(maxp->Data, 4, QStringLiteral("the 'maxp' table"));
        if (numGlyphs > 0) {
            glyphs = numGlyphs;
            mKnowsGlyphCount = true;
        }
    }
    mGlyphWidths.resize(glyphs);
    for (qint64 g = 0; g < glyphs; ++g) {
        const qint64 metric = g < count ? g : count - 1;
        mGlyphWidths[g] = PDFFontBytes::RawU16(hmtx->Data.constData() + 4 * metric) / double(UnitsPerEM) * 1000.0;
    }

    mDefaultEncodingTable = file.CMap ? file.CMap->GetEncodingTable(3, 1) : nullptr;
    if (!mDefaultEncodingTable && file.CMap)
        mDefaultEncodingTable = file.CMap->GetEncodingTable(1, 0);
    if (!mDefaultEncodingTable) {
        throw PDFDocumentException(
            QStringLiteral("Could not find a usable encoding table for font ") + fontName + QStringLiteral("."),
            PDFDocumentException::FontTableMissing);
    }
}

double PDFGlyphWidths::GlyphWidth(qint32 glyph) const
{
    if (glyph < 0 || mGlyphWidths.isEmpty())
        return 0;
    return glyph < mGlyphWidths.size() ? mGlyphWidths[glyph] : mGlyphWidths.last();
}

qint32 PDFGlyphWidths::KnownGlyph(qint32 glyph) const
{
    return mKnowsGlyphCount && (glyph < 0 || glyph >= mGlyphWidths.size()) ? 0 : glyph;
}

double PDFGlyphWidths::CharacterWidth(qint32 code) const
{
    return GlyphWidth(KnownGlyph(mDefaultEncodingTable->GetGlyphIndex(code)));
}
