/*
 * Writes a simple TrueType font's /Widths array as a numbered object. Each of the 256 single-byte
 * codes becomes the character drawn for it, that character becomes a glyph of the held CID font,
 * and the glyph's width is listed. _ClearReferences drops the font, and any write after that
 * throws.
 */
#include "PDFFontGlyphMetricsArray.h"

#include "PDFCIDFont.h"
#include "PDFDocumentException.h"
#include "PDFTextEncoding.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

PDFFontGlyphMetricsArray::PDFFontGlyphMetricsArray(std::shared_ptr<PDFCIDFont> cidFont)
    : mCIDFont(std::move(cidFont))
{
}

double PDFFontGlyphMetricsArray::CodeWidth(qint32 code) const
{
    const char32_t character = PDFTextEncoding::WinAnsiDrawnCharacter(quint8(code));
    return mCIDFont->GlyphWidth(mCIDFont->GlyphForCharacter(character));
}

void PDFFontGlyphMetricsArray::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFFontGlyphMetricsArray::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    if (!mCIDFont)
        throw PDFDocumentException(QStringLiteral("A widths array was written without its font."), PDFDocumentException::InternalError);
    StringBuffer text;
    text.Append(PDFUtil::FStr(mObjectIndex, 3) + " 0 obj [ ");
    // One entry per code, in code order, so entry n is the width of code n.
    for (qint32 code = 0; code < 256; ++code)
        text.Append(PDFUtil::FStr(CodeWidth(code), 0) + " ");
    text.Append("] endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFFontGlyphMetricsArray::_ClearReferences()
{
    mCIDFont.reset();
}
