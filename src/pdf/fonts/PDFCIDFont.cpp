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

#include <cmath>

PDFCIDFont::PDFCIDFont(const std::shared_ptr<PDFFont> &font)
    : FontDescriptor(std::make_shared<PDFFontDescriptor>(font)), mFont(font)
{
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
    if (table->PlatformID == 1)
        return table->GetGlyphIndex(PDFTextEncoding::MacRomanByteFor(character));
    return character > 0x10FFFF ? 0 : table->GetGlyphIndex(qint32(character));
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

QByteArray PDFCIDFont::GetWidthsArray() const
{
    StringBuffer text;
    text.Append("0 [ ");
    for (double width : std::as_const(mWidths->mGlyphWidths))
        text.Append(PDFUtil::FStr(width, 0) + " ");
    text.Append("]");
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
    if (!font || !FontDescriptor)
        throw PDFDocumentException(QStringLiteral("A CID font was written without its font."), -1);
    const QString what = QStringLiteral("the 'hhea' table");
    const auto hhea = GetTable(QStringLiteral("hhea"));
    const double advanceWidthMax = hhea ? PDFFontBytes::U16(hhea->Data, 10, what) : 0;
    const double dw = std::round(advanceWidthMax / UnitsPerEM() * 1000.0);

    StringBuffer text;
    text.Append(PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Font /Subtype /CIDFontType2 /BaseFont /"
                + PDFUtil::EscapeName(font->PostScriptName()) + " ");
    text.Append("/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> ");
    text.Append("/FontDescriptor " + PDFUtil::FStr(FontDescriptor->_GetObjectIndex(), 3) + " 0 R ");
    text.Append("/CIDToGIDMap /Identity /DW " + PDFUtil::FStr(dw, 3) + " ");
    const auto post = GetTable(QStringLiteral("post"));
    const bool fixedPitch =
        post && PDFFontBytes::InRange(post->Data, 12, 4) && PDFFontBytes::RawU32(post->Data.constData() + 12) != 0;
    if (!fixedPitch)
        text.Append("/W [ " + GetWidthsArray() + " ] ");
    text.Append(">> endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFCIDFont::_ClearReferences()
{
    FontDescriptor.reset();
    mFont.reset();
}
