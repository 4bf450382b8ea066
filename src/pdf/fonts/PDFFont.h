#pragma once

#include "FontLocator.h"
#include "PDFObject.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class PDFCIDFont;
class PDFFontGlyphMetricsArray;
class PDFFontMetrics;
class PDFToUnicodeCMap;
class PDFTrueTypeCMap;
class PDFTrueTypeCMapSubtable;
class PDFTrueTypeFontTable;

// An installed font named by a family and two style switches. The constructor finds the face
// (or throws PDFDocumentException 7); LoadFontData reads its file. In a PDF it is written as one
// of three kinds: a standard Type 1 font (the families Times, Helvetica, Courier, Symbol and Zapf
// Dingbats, measured with metric-compatible installed faces), a simple TrueType font with a
// widths array and a descriptor, or, with embedding on, a Type0 font with its CID font, the font
// program and a ToUnicode map.
//
// Text measures: GetNormalizedStringWidth, GetCharacterWidth and SpaceWidth give widths in
// thousandths of the font size of what the font shows for each character; GetFontMetrics the
// ascent, descent and the rest. Content streams select the font by "/" + ResourceName() and
// show text through PDFUtil::EncodeTextForPDFWithFont.
//
// A font object belongs to one font cache (one document write, or one measuring surface) and is
// used by one thread at a time.
class PDFFont : public PDFNumberedObject
{
public:
    // Throws PDFDocumentException 7, "Could not find font "<name>."", when no face matches.
    PDFFont(const QString &name, bool bold, bool italic);
    // The font of one face that the locator lists for the family called `name`: that very face,
    // its file and its place in it (in a suitcase, the font at that place, whatever its style's
    // words choose), never another face of its style. The font check asks each listed face
    // whether what it says of the family holds for it too. Bold and italic as the style's words
    // say; no lookup is made, and the font has no locator handle.
    PDFFont(const QString &name, const FontLocator::FontFile &face);
    ~PDFFont() override;

    // The family the font locator is asked for a font name: the family that a name standing
    // for a font of the desktop ("System", "SmallSystem", "Sans Serif"...) means, else the name.
    static QString LocatorFamily(const QString &name);

    // The styles asked for, as the lookup left them (it clears what it could not find).
    bool Bold() const { return mBold; }
    bool Italic() const { return mItalic; }
    // The family name given to the constructor.
    QString FontName() const { return mFontName; }
    // True when the family names are equal without regard to case and both styles are equal.
    bool Matches(const PDFFont &other) const;
    // The font's PostScript name as the file writes it: for a standard family written as Type 1
    // its standard name ("Helvetica-BoldOblique"); else the name from the font's "name" table,
    // or, when the table gives none, the long font name without blanks. Empty before loading.
    QString PostScriptName() const;
    // The name under which page resources list the font and content streams select it: the
    // PostScript name through the name escaper, made unique within its font cache.
    QByteArray ResourceName() const;
    void SetResourceName(const QByteArray &name) { mResourceName = name; }
    // The font locator's handle of the face found; never 0 once found by name and styles (0 for
    // the font of a listed face).
    qint32 ATSFontHandle() const { return mATSFontHandle; }
    // The file of the face found and its place in it (an empty path when the locator has none).
    FontLocator::FontFile FaceFile() const;
    // Whether the font is that of one listed face, whose place in a suitcase is its face index.
    bool IsListedFace() const { return mListedFace.has_value(); }
    // The file of the face found, or an empty path.
    QString FontFilePath() const;
    // The index of the face inside its file (a collection may hold several).
    qint32 FontFaceIndex() const;
    // True when the file of the face exists.
    bool _LocateFontFile() const;

    // Reads the font file, widths, metrics and PostScript name (PDFDocumentException on bad or
    // missing data). The font must be owned by a shared_ptr. Every call below needs it.
    void LoadFontData();
    bool IsLoaded() const { return bool(CIDFont); }
    // The width of a Unicode character in thousandths of the font size: of the glyph the font
    // shows for it, which for a font written with WinAnsiEncoding is the glyph of its Windows
    // ANSI byte ("?" for a character without one, the middle dot for "∙"). Cached per character.
    double GetCharacterWidth(qint32 code);
    // The character whose glyph the font shows for `character`: itself in an embedded font; in
    // a simple font written with WinAnsiEncoding the character whose glyph readers draw for its
    // Windows ANSI byte (the middle dot for "∙", "?" for a character without a byte, the space
    // and the hyphen-minus for the no-break space and the soft hyphen, which Windows ANSI names
    // after those glyphs).
    char32_t ShownCharacter(char32_t character) const;
    // Whether the font has a glyph of its own (not the missing glyph 0) for what it shows for
    // `character`, looked up in its default encoding subtable. Needs LoadFontData.
    bool HasGlyphFor(char32_t character) const;
    // Whether PDF readers agree on the glyph the font shows for `character`. They do but for a
    // simple font drawn through a Macintosh character map (a face without a Windows Unicode map,
    // whatever other maps it has): the PDF names its glyphs by Windows ANSI codes, which the
    // readers look up in a Macintosh map each in their own way beyond ASCII (one draws the Mac
    // Roman character of the code, one nothing, one the right character). Needs LoadFontData.
    bool ReadersAgreeOn(char32_t character) const;
    // The width of a glyph index, uncached.
    double GetGlyphWidth(qint32 glyph) const;
    // The sum of the character widths of the text's characters (code points); 0 when empty.
    double GetNormalizedStringWidth(const QString &text);
    double SpaceWidth() const { return mSpaceWidth; }
    std::shared_ptr<PDFTrueTypeFontTable> GetTable(const QString &tag) const;
    std::shared_ptr<PDFTrueTypeCMap> GetCMap() const;
    std::shared_ptr<PDFTrueTypeCMapSubtable> GetDefaultEncodingTable() const;
    std::shared_ptr<PDFFontMetrics> GetFontMetrics() const;
    // Whether the licence bits of the OS/2 fsType allow embedding the font program: not for
    // restricted-licence fonts (bit 1 without bit 2 or 3), nor for bitmap-only embedding
    // (bit 9, the program would carry outlines). A font without OS/2 may be embedded.
    bool CanLegallyEmbed() const;

    // The characters that the font's hex operands have shown in this write.
    const QSet<char32_t> &ShownCharacters() const { return mShownCharacters; }
    void NoteShownCharacter(char32_t character) { mShownCharacters.insert(character); }

    // Adds the font's objects once per write: embedded, font file, descriptor, CID font,
    // ToUnicode map and the Type0 font; standard, the Type1 font alone; else descriptor, widths
    // array and the TrueType font. The first call decides the embedding. Embedding asked for
    // and allowed by the font's licence, a font that lacks a table of the font program throws
    // PDFDocumentException 5, or 10 for a damaged one (PDFFontFile::RequireProgramTables).
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    // Decided when the font is first added to a document.
    bool ShouldEmbed = false;
    std::shared_ptr<PDFCIDFont> CIDFont;
    std::shared_ptr<PDFToUnicodeCMap> ToUnicode;

    // True for the five standard family names (Times, Helvetica, Courier, Symbol, Zapf Dingbats).
    bool IsStandardFont() const;

protected:
    // The standard PostScript name of a standard family ("Times-BoldItalic", "Helvetica-Oblique").
    QString MakeStandardFontPostScriptName() const;
    // The face lookup with its style fall-backs; sets mATSFontHandle, may clear mBold, mItalic.
    void FindATSFontHandle();
    void FindPostScriptName();

    bool mBold = false;
    QString mFontName;
    bool mItalic = false;
    QString mPostScriptFontName;
    qint32 mATSFontHandle = 0;
    std::optional<FontLocator::FontFile> mListedFace; // the font of a listed face: that face
    double mSpaceWidth = 0;
    QHash<qint32, double> mCachedCharacterWidths;
    std::shared_ptr<PDFFontGlyphMetricsArray> mWidthsForSimpleFont;
    QByteArray mResourceName;
    QSet<char32_t> mShownCharacters;
};
