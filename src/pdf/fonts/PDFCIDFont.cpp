/*
 * Holds one read TrueType font: the constructor builds the descriptor, which owns the font file,
 * and then reads the glyph widths from that file. Width and glyph lookups go to PDFGlyphWidths,
 * while tables, the character map and the metrics come through the descriptor. FontMetrics is null
 * until GetFontMetrics has stored metrics in the descriptor. For writing, _AddObjects adds the
 * descriptor before this object, and _GetPDFCode writes the /CIDFontType2 dictionary, whose /DW
 * and /W both come from the same rounded advances.
 */
#include "PDFCIDFont.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "PDFFont.h"
#include "PDFFontBytes.h"
#include "PDFFontDescriptor.h"
#include "PDFFontFile.h"
#include "PDFFontUtil.h"
#include "PDFGlyphWidths.h"
#include "PDFTextEncoding.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"
#include "StringBuffer.h"

#include <QHash>

#include <cmath>

PDFCIDFont::PDFCIDFont(const std::shared_ptr<PDFFont> &font)
    : FontDescriptor(std::make_shared<PDFFontDescriptor>(font)), mFont(font)
{
    // The initializer list has already built FontDescriptor, so its font file can be read here.
    mWidths = std::make_shared<PDFGlyphWidths>(*FontDescriptor->FontFile(), font->FontName());
}

PDFCIDFont::~PDFCIDFont() = default;

std::shared_ptr<PDFTrueTypeFontTable> PDFCIDFont::GetTable(const QString &tag) const
{
    return FontDescriptor ? FontDescriptor->GetTable(tag) : nullptr;
}

std::shared_ptr<PDFTrueTypeCMap> PDFCIDFont::GetCMap() const
{
    return FontDescriptor ? FontDescriptor->GetCMap() : nullptr;
}

double PDFCIDFont::GlyphWidth(qint32 glyph) const
{
    return mWidths->GlyphWidth(glyph);
}

double PDFCIDFont::CharacterWidth(qint32 code) const
{
    return mWidths->CharacterWidth(code);
}

std::shared_ptr<PDFTrueTypeCMapSubtable> PDFCIDFont::DefaultEncodingTable() const
{
    return mWidths ? mWidths->DefaultEncodingTable() : nullptr;
}

bool PDFCIDFont::UsesMacRoman() const
{
    const auto table = DefaultEncodingTable();
    return table && table->PlatformID == 1;
}

qint32 PDFCIDFont::GlyphForCharacter(char32_t character) const
{
    const auto table = DefaultEncodingTable();
    if (!table)
        return 0;
    // A Macintosh subtable is indexed by Mac Roman byte, so the character is converted to that
    // byte first.
    if (table->PlatformID == 1)
        return mWidths->KnownGlyph(table->GetGlyphIndex(PDFTextEncoding::MacRomanByteFor(character)));
    // Values above U+10FFFF are not Unicode characters and get glyph 0 without a lookup.
    return character > 0x10FFFF ? 0 : mWidths->KnownGlyph(table->GetGlyphIndex(qint32(character)));
}

qint32 PDFCIDFont::UnitsPerEM() const
{
    return mWidths->UnitsPerEM;
}

qsizetype PDFCIDFont::GlyphCount() const
{
    return mWidths->mGlyphWidths.size();
}

void PDFCIDFont::GetFontMetrics()
{
    FontDescriptor->GetFontMetrics(*mWidths);
}

std::shared_ptr<PDFFontMetrics> PDFCIDFont::FontMetrics() const
{
    return FontDescriptor ? FontDescriptor->Metrics : nullptr;
}

namespace {

// A width as the widths array writes it: a whole number of 1000-unit glyph space.
qint64 writtenWidth(double width)
{
    // DefaultWidth and GetWidthsArray both round through this, so a glyph counts as default
    // exactly when its written width equals /DW.
    return qint64(std::nearbyint(width));
}

} // namespace

qint64 PDFCIDFont::DefaultWidth() const
{
    // The advance most glyphs share; among equally common ones the smallest.
    QHash<qint64, qsizetype> counts;
    for (double width : std::as_const(mWidths->mGlyphWidths))
        ++counts[writtenWidth(width)];
    qint64 best = 0;
    qsizetype bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // QHash order is arbitrary, so the smaller key breaks ties; for example, advances 500,
        // 500, 600, 600 and 250 give 500. No glyphs give 0.
        if (it.value() > bestCount || (it.value() == bestCount && it.key() < best)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QByteArray PDFCIDFont::GetWidthsArray() const
{
    // Every glyph whose advance differs from the default width, in runs of consecutive glyphs:
    // "first [ w w ... ]".
    const qint64 dw = DefaultWidth();
    const QList<double> &widths = mWidths->mGlyphWidths;
    StringBuffer text;
    qsizetype g = 0;
    while (g < widths.size()) {
        if (writtenWidth(widths[g]) == dw) {
            ++g;
            continue;
        }
        // Each run is written as its first glyph index and then its widths. With advances 500,
        // 600, 700, 500 and /DW 500, this gives "1 [ 600 700 ] ".
        text.Append(PDFUtil::FStr(double(g), 0) + " [ ");
        for (; g < widths.size() && writtenWidth(widths[g]) != dw; ++g)
            text.Append(PDFUtil::FStr(double(writtenWidth(widths[g])), 0) + " ");
        text.Append("] ");
    }
    return text.data();
}

void PDFCIDFont::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    FontDescriptor->_AddObjects(objects, nullptr);
    appendSelf(objects);
}

QByteArray PDFCIDFont::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    const auto font = mFont.lock();
    // This throws once _ClearReferences has run or the PDFFont has been destroyed, since mFont is
    // only a weak reference.
    if (!font || !FontDescriptor)
        throw PDFDocumentException(QStringLiteral("A CID font was written without its font."), PDFDocumentException::InternalError);

    StringBuffer text;
    text.Append(PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Font /Subtype /CIDFontType2 /BaseFont /"
                + PDFUtil::EscapeName(font->PostScriptName()) + " ");
    text.Append("/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> ");
    text.Append("/FontDescriptor " + PDFUtil::FStr(FontDescriptor->_GetObjectIndex(), 3) + " 0 R ");
    // With an Identity map each CID is its glyph index, which is why the widths array is indexed
    // by glyph.
    text.Append("/CIDToGIDMap /Identity /DW " + PDFUtil::FStr(double(DefaultWidth()), 3) + " ");
    const QByteArray widths = GetWidthsArray();
    // /W is left out when every glyph has the default width.
    if (!widths.isEmpty())
        text.Append("/W [ " + widths + "] ");
    text.Append(">> endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFCIDFont::_ClearReferences()
{
    // After this, GetTable, GetCMap and FontMetrics return null and _GetPDFCode throws.
    FontDescriptor.reset();
    mFont.reset();
}
