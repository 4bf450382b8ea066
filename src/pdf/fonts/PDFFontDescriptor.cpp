/*
 * Builds a TrueType font's /FontDescriptor object. The constructor reads and parses the font file
 * at once. GetFontMetrics must run before _GetPDFCode, which throws without metrics or once the
 * font is gone, because the descriptor holds the font only weakly. _AddObjects puts the font file
 * ahead of the descriptor when the font is embedded.
 */
#include "PDFFontDescriptor.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "StringBuffer.h"

PDFFontDescriptor::PDFFontDescriptor(const std::shared_ptr<PDFFont> &font)
    : mFont(font), mFontFile(std::make_shared<PDFFontFile>(font, true))
{
}

std::shared_ptr<PDFTrueTypeFontTable> PDFFontDescriptor::GetTable(const QString &tag) const
{
    return mFontFile ? mFontFile->GetTable(tag) : nullptr;
}

std::shared_ptr<PDFTrueTypeCMap> PDFFontDescriptor::GetCMap() const
{
    return mFontFile ? mFontFile->CMap : nullptr;
}

void PDFFontDescriptor::GetFontMetrics(const PDFGlyphWidths &widths)
{
    // A fresh metrics object replaces the old one, so earlier holders of Metrics keep the values
    // they had.
    auto metrics = std::make_shared<PDFFontMetrics>();
    metrics->GetInfoFromFontFile(*mFontFile, widths);
    Metrics = metrics;
}

void PDFFontDescriptor::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    // If the font no longer exists, the file is not added, only the descriptor.
    const auto font = mFont.lock();
    if (font && font->ShouldEmbed && mFontFile)
        mFontFile->_AddObjects(objects, nullptr);
    appendSelf(objects);
}

QByteArray PDFFontDescriptor::_GetPDFCode(qint64 byteOffset)
{
    // The offset is recorded before the checks, so it is set even when the method throws.
    mByteOffset = byteOffset;
    const auto font = mFont.lock();
    if (!font || !Metrics)
        throw PDFDocumentException(QStringLiteral("A font descriptor was written without its font."), PDFDocumentException::InternalError);
    const PDFFontMetrics &m = *Metrics;
    auto n3 = [](double v) { return PDFUtil::FStr(v, 3); };
    auto n0 = [](double v) { return PDFUtil::FStr(v, 0); };
    StringBuffer text;
    text.Append(n3(mObjectIndex) + " 0 obj << /Type /FontDescriptor /FontName /"
                + PDFUtil::EscapeName(font->PostScriptName()) + " /Flags " + n3(m.Flags));
    // The box's upper edge is the ascent: the tables read give no other top of the glyphs.
    text.Append(" /FontBBox [ " + n0(m.MinLeftSideBearing) + " " + n0(m.Descent) + " "
                + n0(m.MaxAdvanceWidth) + " " + n0(m.Ascent) + " ]");
    // MissingWidth repeats the average advance width, so glyphs without a width of their own are
    // laid out at the average.
    text.Append(" /ItalicAngle " + n3(m.ItalicAngle) + " /Ascent " + n3(m.Ascent) + " /Descent "
                + n3(m.Descent) + " /Leading " + n3(m.Leading) + " /CapHeight " + n3(m.CapHeight)
                + " /XHeight " + n3(m.xHeight) + " /StemV " + n3(m.StemV) + " /AvgWidth "
                + n3(m.AvgAdvanceWidth) + " /MaxWidth " + n3(m.MaxAdvanceWidth) + " /MissingWidth "
                + n3(m.AvgAdvanceWidth));
    // This is the same condition _AddObjects uses, so /FontFile2 refers only to a file added to
    // the same object array.
    if (font->ShouldEmbed && mFontFile)
        text.Append(" /FontFile2 " + n3(mFontFile->_GetObjectIndex()) + " 0 R");
    text.Append(" >> endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFFontDescriptor::_ClearReferences()
{
    // After this, GetTable and GetCMap return nullptr and _GetPDFCode throws.
    Metrics.reset();
    mFont.reset();
    mFontFile.reset();
}
