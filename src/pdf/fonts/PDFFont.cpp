/*
 * Implements an installed font for PDF writing. A constructor finds a face through the font
 * locator, falling back across styles, or takes a listed face as it is. LoadFontData then builds
 * the CID font, the width cache, the metrics, the PostScript name and the ToUnicode map, and every
 * measuring call goes through that CID font. On its first call per write, _AddObjects decides on
 * embedding and adds the parts of one of three font kinds; _GetPDFCode writes the dictionary that
 * refers to them, and _ClearReferences drops the loaded parts. Cached widths depend on
 * ShouldEmbed, so they are cleared whenever it changes.
 */
#include "PDFFont.h"

#include "PDFDocumentException.h"
#include "FontLocator.h"
#include "PDFCIDFont.h"
#include "PDFFontBytes.h"
#include "PDFFontDescriptor.h"
#include "PDFFontFile.h"
#include "PDFFontGlyphMetricsArray.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFTextEncoding.h"
#include "PDFToUnicodeCMap.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"
#include "PDFUtil.h"

#include <QFileInfo>

PDFFont::PDFFont(const QString &name, bool bold, bool italic)
    : mBold(bold), mFontName(name), mItalic(italic)
{
    // May throw, and may clear mBold or mItalic when the face of that style is missing.
    FindATSFontHandle();
}

// Styles are read from substrings of the listed face's style, so "Bold Oblique" gives bold and
// italic. No lookup is made, so mATSFontHandle stays 0.
PDFFont::PDFFont(const QString &name, const FontLocator::FontFile &face)
    : mBold(face.Style.contains(QLatin1String("Bold"), Qt::CaseInsensitive)), mFontName(name),
      mItalic(face.Style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
              || face.Style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive)),
      mListedFace(face)
{
}

QString PDFFont::LocatorFamily(const QString &name)
{
    const QString desktop = FontLocator::Instance()->DesktopFamily(name);
    return desktop.isEmpty() ? name : desktop;
}

void PDFFont::FindATSFontHandle()
{
    const std::shared_ptr<FontLocator> locator = FontLocator::Instance();
    const QString family = LocatorFamily(mFontName);
    // Each attempt overwrites mATSFontHandle, so after a failed chain it is 0; the || chains stop
    // at the first style found.
    auto tryStyle = [&](const char *style) {
        mATSFontHandle = locator->FindFromName(family, QLatin1String(style));
        return mATSFontHandle != 0;
    };

    bool found = false;
    // For bold italic the italic-only styles come after the bold italic ones. If a plain "Italic"
    // face is found, mBold stays true.
    if (mBold && mItalic) {
        found = tryStyle("Bold Italic") || tryStyle("Bold Oblique") || tryStyle("Italic")
                || tryStyle("Oblique");
        // With no italic face of any kind, italic is dropped and only bold is tried.
        if (!found) {
            mItalic = false;
            found = tryStyle("Bold");
        }
    } else if (mBold) {
        found = tryStyle("Bold");
    } else if (mItalic) {
        found = tryStyle("Italic") || tryStyle("Oblique");
    }
    // The last fall-back is the regular face, and both flags are cleared so they describe the face
    // actually used.
    if (!found) {
        mBold = false;
        mItalic = false;
        found = tryStyle("") || tryStyle("Regular") || tryStyle("Roman");
    }
    if (!found) {
        throw PDFDocumentException(
            QStringLiteral("Could not find font \"%1.\"").arg(mFontName), PDFDocumentException::NoMatchingFont);
    }
}

bool PDFFont::Matches(const PDFFont &other) const
{
    // Compares the flags left by the lookup, so two fonts asked for in different styles that fell
    // back to the same face match.
    return mFontName.compare(other.mFontName, Qt::CaseInsensitive) == 0 && mBold == other.mBold
           && mItalic == other.mItalic;
}

FontLocator::FontFile PDFFont::FaceFile() const
{
    // A listed face takes precedence; otherwise the locator is asked by handle.
    return mListedFace ? *mListedFace : FontLocator::Instance()->FileOfFont(mATSFontHandle);
}

QString PDFFont::FontFilePath() const
{
    return FaceFile().Path;
}

qint32 PDFFont::FontFaceIndex() const
{
    return FaceFile().FaceIndex;
}

bool PDFFont::_LocateFontFile() const
{
    const QString path = PDFUtil::FSSpecToFolderItem(FaceFile());
    return !path.isEmpty() && QFileInfo(path).exists();
}

bool PDFFont::IsStandardFont() const
{
    static const char *const kStandard[] = {"Times", "Helvetica", "Courier", "Symbol",
                                            "Zapf Dingbats"};
    // Only exact family names count, case aside: "Times New Roman" is not a standard font.
    for (const char *standard : kStandard) {
        if (mFontName.compare(QLatin1String(standard), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString PDFFont::MakeStandardFontPostScriptName() const
{
    // Blanks are removed and a style word is added only for Times, Helvetica and Courier. For
    // example, "Zapf Dingbats" becomes "ZapfDingbats", bold italic Times becomes
    // "Times-BoldItalic" and plain Helvetica stays "Helvetica".
    QString name = mFontName;
    name.remove(QLatin1Char(' '));
    QString word;
    const QString family = mFontName.toLower();
    if (family == QLatin1String("times")) {
        word = mBold ? (mItalic ? QStringLiteral("BoldItalic") : QStringLiteral("Bold"))
                     : (mItalic ? QStringLiteral("Italic") : QStringLiteral("Roman"));
    } else if (family == QLatin1String("helvetica") || family == QLatin1String("courier")) {
        word = mBold ? (mItalic ? QStringLiteral("BoldOblique") : QStringLiteral("Bold"))
                     : (mItalic ? QStringLiteral("Oblique") : QString());
    }
    return word.isEmpty() ? name : name + QLatin1Char('-') + word;
}

PDFFont::~PDFFont() = default;

QString PDFFont::PostScriptName() const
{
    // The standard name is used only when not embedding. An embedded standard family takes the
    // name from its file, and an unloaded non-standard font returns an empty name.
    if (!ShouldEmbed && IsStandardFont())
        return MakeStandardFontPostScriptName();
    if (!mPostScriptFontName.isEmpty() || !IsLoaded())
        return mPostScriptFontName;
    QString name = PDFUtil::GenerateLongFontName(mFontName, mBold, mItalic);
    name.remove(QLatin1Char(' '));
    return name;
}

QByteArray PDFFont::ResourceName() const
{
    // A name set by the cache wins; otherwise the name is derived each time.
    return mResourceName.isEmpty() ? PDFUtil::EscapeName(PostScriptName()) : mResourceName;
}

void PDFFont::LoadFontData()
{
    // shared_from_this needs the font to be owned by a shared_ptr; without one, it throws
    // std::bad_weak_ptr.
    const auto self = std::static_pointer_cast<PDFFont>(shared_from_this());
    CIDFont = std::make_shared<PDFCIDFont>(self);
    // The cache is cleared before the space is measured, because widths must come from the new CID
    // font. GetCharacterWidth throws if CIDFont is not yet set.
    mCachedCharacterWidths.clear();
    mSpaceWidth = GetCharacterWidth(32);
    CIDFont->GetFontMetrics();
    // Runs after CIDFont is set, since GetTable reads through it.
    FindPostScriptName();
    ToUnicode = std::make_shared<PDFToUnicodeCMap>(self);
}

void PDFFont::FindPostScriptName()
{
    const auto name = GetTable(QStringLiteral("name"));
    mPostScriptFontName = name ? PDFUtil::ReadPostScriptName(name->Data) : QString();
}

double PDFFont::GetCharacterWidth(qint32 code)
{
    // The cache is keyed by code and holds only for the current ShouldEmbed.
    const auto it = mCachedCharacterWidths.constFind(code);
    if (it != mCachedCharacterWidths.constEnd())
        return *it;
    if (!CIDFont)
        throw PDFDocumentException(QStringLiteral("The font \"%1\" was measured before it was loaded.").arg(mFontName), PDFDocumentException::InternalError);
    // Negative codes are measured as character 0.
    const char32_t character = code < 0 ? 0 : char32_t(code);
    // In a simple font, "∙" is measured as the width of the middle dot, the glyph readers draw for
    // its byte.
    const double width = CIDFont->GlyphWidth(CIDFont->GlyphForCharacter(ShownCharacter(character)));
    mCachedCharacterWidths.insert(code, width);
    return width;
}

char32_t PDFFont::ShownCharacter(char32_t character) const
{
    // What a simple font shows is the glyph readers draw for the character's Windows ANSI byte.
    return ShouldEmbed ? character : PDFTextEncoding::WinAnsiDrawnCharacter(PDFTextEncoding::WinAnsiByteFor(character));
}

bool PDFFont::HasGlyphFor(char32_t character) const
{
    // Returns false before loading.
    return CIDFont && CIDFont->GlyphForCharacter(ShownCharacter(character)) != 0;
}

bool PDFFont::ReadersAgreeOn(char32_t character) const
{
    // ASCII codes are drawn alike through any map. The code is the byte written, not the glyph
    // shown: the soft hyphen is shown as the hyphen-minus but written as 0xAD.
    if (ShouldEmbed || !CIDFont || PDFTextEncoding::WinAnsiByteFor(character) < 0x80)
        return true;
    // The map the readers look the code up in is the one the font is measured through: the
    // Windows Unicode map where the face has one, else the Macintosh one, whatever other maps
    // the face has besides.
    return !CIDFont->UsesMacRoman();
}

double PDFFont::GetGlyphWidth(qint32 glyph) const
{
    return CIDFont ? CIDFont->GlyphWidth(glyph) : 0.0;
}

double PDFFont::GetNormalizedStringWidth(const QString &text)
{
    double sum = 0;
    // toUcs4 counts a surrogate pair as one character, measured once.
    for (char32_t character : text.toUcs4())
        sum += GetCharacterWidth(qint32(character));
    return sum;
}

std::shared_ptr<PDFTrueTypeFontTable> PDFFont::GetTable(const QString &tag) const
{
    return CIDFont ? CIDFont->GetTable(tag) : nullptr;
}

std::shared_ptr<PDFTrueTypeCMap> PDFFont::GetCMap() const
{
    return CIDFont ? CIDFont->GetCMap() : nullptr;
}

std::shared_ptr<PDFTrueTypeCMapSubtable> PDFFont::GetDefaultEncodingTable() const
{
    return CIDFont ? CIDFont->DefaultEncodingTable() : nullptr;
}

std::shared_ptr<PDFFontMetrics> PDFFont::GetFontMetrics() const
{
    return CIDFont ? CIDFont->FontMetrics() : nullptr;
}

bool PDFFont::CanLegallyEmbed() const
{
    // Without an OS/2 table there are no licence bits, so embedding is allowed.
    const auto os2 = GetTable(QStringLiteral("OS/2"));
    if (!os2)
        return true;
    // A table too short to hold fsType cannot show a licence: not embedded.
    if (!PDFFontBytes::InRange(os2->Data, 8, 2))
        return false;
    const quint16 fsType = PDFFontBytes::RawU16(os2->Data.constData() + 8);
    // For example, 0x0002 is restricted and refused, 0x0006 passes because bit 2 is set, 0x0200 is
    // refused as bitmap-only, and 0x0000 passes.
    const bool restricted = (fsType & 0x0002) && !(fsType & 0x000C);
    const bool bitmapOnly = fsType & 0x0200;
    return !restricted && !bitmapOnly;
}

void PDFFont::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info)
{
    // An object index of 1 or more means the font was already added in this write.
    if (mObjectIndex >= 1)
        return;
    if (!CIDFont)
        throw PDFDocumentException(QStringLiteral("The font \"%1\" was added before it was loaded.").arg(mFontName), PDFDocumentException::InternalError);
    // Embedding asked for and allowed by the font's licence: a font without the tables of a font
    // program is an error, not a simple font that shows only the WinAnsi characters.
    const bool embed = info && info->EmbedFonts && CanLegallyEmbed();
    if (embed)
        CIDFont->FontDescriptor->FontFile()->RequireProgramTables();
    // ShownCharacter depends on ShouldEmbed, so widths cached under the other setting would be
    // wrong.
    if (embed != ShouldEmbed) {
        ShouldEmbed = embed;
        mCachedCharacterWidths.clear(); // an embedded font shows every character's own glyph
    }
    // The parts are added before appendSelf, so they are numbered before the font dictionary that
    // refers to them. A standard font adds only itself.
    if (ShouldEmbed) {
        CIDFont->_AddObjects(objects, nullptr);
        ToUnicode->_AddObjects(objects, nullptr);
    } else if (!IsStandardFont()) {
        CIDFont->FontDescriptor->_AddObjects(objects, nullptr);
        mWidthsForSimpleFont = std::make_shared<PDFFontGlyphMetricsArray>(CIDFont);
        mWidthsForSimpleFont->_AddObjects(objects, nullptr);
    }
    appendSelf(objects);
}

QByteArray PDFFont::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    const QByteArray head = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Font ";
    const QByteArray baseFont = "/BaseFont /" + PDFUtil::EscapeName(PostScriptName()) + " ";
    const QByteArray tail = ">> endobj" + PDFUtil::kLF();
    if (ShouldEmbed) {
        if (!CIDFont || !ToUnicode)
            throw PDFDocumentException(QStringLiteral("A font was written without its parts."), PDFDocumentException::InternalError);
        // Identity-H takes two-byte codes as CIDs, and the descendant CID font holds the glyphs.
        return head + "/Subtype /Type0 " + baseFont + "/Encoding /Identity-H /DescendantFonts [ "
               + PDFUtil::FStr(CIDFont->_GetObjectIndex(), 3) + " 0 R ] /ToUnicode "
               + ref(*ToUnicode) + tail;
    }
    if (IsStandardFont())
        return head + "/Subtype /Type1 " + baseFont + "/Encoding /WinAnsiEncoding " + tail;
    if (!CIDFont || !CIDFont->FontDescriptor || !mWidthsForSimpleFont)
        throw PDFDocumentException(QStringLiteral("A font was written without its parts."), PDFDocumentException::InternalError);
    // Widths covers codes 0 to 255, matching the single-byte WinAnsiEncoding.
    return head + "/Subtype /TrueType " + baseFont
           + "/Encoding /WinAnsiEncoding /FirstChar 0 /LastChar 255 /Widths "
           + ref(*mWidthsForSimpleFont) + "/FontDescriptor " + ref(*CIDFont->FontDescriptor) + tail;
}

// Leaves ShouldEmbed and the shown characters untouched. Afterwards IsLoaded is false, and
// measuring throws until LoadFontData runs again.
void PDFFont::_ClearReferences()
{
    CIDFont.reset();
    mCachedCharacterWidths.clear();
    mWidthsForSimpleFont.reset();
    ToUnicode.reset();
}
