// The font objects a write puts into a PDF: their numbering and text, the widths, the text
// operands, the ToUnicode map and the embedded font program, with hand-made and installed fonts.

#include "support/FakeFontLocator.h"
#include "support/MissingFont.h"
#include "FontBuilder.h"
#include "FontTextItem.h"
#include "FontVariants.h"

#include "PDFCIDFont.h"
#include "PDFClasses.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFFontBytes.h"
#include "PDFFontDescriptor.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFPage.h"
#include "PDFResourcesDictionary.h"
#include "PDFTextEncoding.h"
#include "PDFToUnicodeCMap.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "pdf/document/PDFCheck.h"
#include "pdf/document/PDFReaders.h"
#include "pdf/document/RecordingListener.h"

#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QProcess>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>

#ifdef ORVANTO_HAVE_FREETYPE
#include <ft2build.h>

#include <optional>
#include FT_FREETYPE_H
#endif

namespace {

#ifdef ORVANTO_HAVE_FREETYPE
// FreeType, the tests' independent reader, and the faces opened with it: all closed when it goes,
// also when a comparison fails half-way.
class FreeType
{
public:
    // If FT_Init_FreeType fails, mLibrary stays null. Both open overloads then return null, and
    // the destructor skips FT_Done_FreeType.
    FreeType() { FT_Init_FreeType(&mLibrary); }
    ~FreeType()
    {
        // Faces are released before the library that owns them. Every face either overload opened
        // is in mFaces, so a test that returns early on a failed compare still closes them here.
        for (FT_Face face : std::as_const(mFaces))
            FT_Done_Face(face);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }
    // Copying is deleted so that one library handle and one face list are never released twice.
    FreeType(const FreeType &) = delete;
    FreeType &operator=(const FreeType &) = delete;

    // The face of a file, or null when FreeType cannot open it.
    FT_Face open(const QString &path, FT_Long index = 0)
    {
        FT_Face face = nullptr;
        // The path goes through the local 8-bit encoding because FreeType takes a C string, and
        // index picks one face of a collection file. A face is recorded only once FreeType has
        // opened it, so the destructor never sees a null face.
        if (!mLibrary || FT_New_Face(mLibrary, path.toLocal8Bit().constData(), index, &face) != 0)
            return nullptr;
        mFaces.append(face);
        return face;
    }
    // The face of font data, which must outlive this object; null when FreeType cannot open it.
    FT_Face open(const QByteArray &data)
    {
        FT_Face face = nullptr;
        // FT_New_Memory_Face reads the bytes in place and does not copy them. That is why the
        // QByteArray must stay alive until this object is destroyed; each test keeps it in a local
        // declared before the FreeType object.
        if (!mLibrary
            || FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte *>(data.constData()), FT_Long(data.size()),
                                  0, &face)
                   != 0)
            return nullptr;
        mFaces.append(face);
        return face;
    }

private:
    // Null until FT_Init_FreeType succeeds; both open overloads check it before use.
    FT_Library mLibrary = nullptr;
    QList<FT_Face> mFaces;
};
#endif

// A tiny font with the given OS/2 fsType (no OS/2 table when fsType is negative).
QByteArray tinyWithFsType(int fsType)
{
    // The tiny font's tables are kept as given, and an OS/2 table is appended only for a
    // non-negative fsType.
    auto tables = FontBuilder::TinyFont().Tables();
    // fsType is the 16-bit value written after eight zero bytes, so it sits at byte 8 of the
    // table. The values around it are the same for every caller.
    if (fsType >= 0)
        tables.append({"OS/2", Bytes().zeros(8).u16(fsType).zeros(16).u16(70).u16(300).zeros(70).b});
    return FontBuilder::Sfnt(tables);
}

// Writes with no listener, so a refused write shows only as an empty result. embed decides whether
// the writer may put font programs into the file.
QByteArray write(PDFDocument &document, bool embed = false)
{
    PDFDocumentWriter writer;
    writer.SourceDocument = &document;
    writer.EmbedFonts = embed;
    QByteArray out;
    if (!writer.WriteToString(out, nullptr))
        return {};
    return out;
}

// Whether the family's plain face is installed, under its family name or with "Regular" (the
// full name of a face such as Noto Sans Math's).
bool installed(const QString &family)
{
    // FindFromName returns 0 when no face matches. A face found under the bare family name or
    // under the "Regular" style counts as installed.
    const auto locator = FontLocator::Instance();
    return locator->FindFromName(family, QString()) != 0 || locator->FindFromName(family, QStringLiteral("Regular")) != 0;
}

} // namespace

// Each private slot is one Qt test case, and a slot ending in _data supplies the rows for the slot
// of the same name. Most cases install hand-made fonts into a fake locator that is put in scope.
// The cases needing real faces first check installed() through ORVANTO_REQUIRE_FONT.
class TestFontObjects : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    // Held in an optional so that each case can emplace a new scope over the previous one and
    // cleanup can end it. While it is set, the fonts the code under test looks up are the ones
    // installed in mLocator, as every case using "Tiny" relies on.
    std::optional<FontLocator::Scoped> mScopedLocator;
    // Replaced by each case that installs fonts. Install takes a family, a style and a file path.
    std::shared_ptr<FakeFontLocator> mLocator;

    // Every file lands in the one temporary directory of the test object, and a name used twice
    // overwrites the earlier file. A failed write stops the whole run through qFatal instead of
    // letting a case go on without its font file.
    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = mDir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Writes a page of text in the font `data` (installed as "Tiny") with fonts embedded.
    bool writeEmbedded(const QByteArray &data, RecordingListener &listener, QByteArray &pdf)
    {
        // Each call starts a fresh locator, so "Tiny" is the only family installed. The page text
        // mixes two letters, a blank and U+00D7.
        mLocator = std::make_shared<FakeFontLocator>();
        // The file name is built from the current data tag with its blanks removed, so each data
        // row writes a file of its own.
        mLocator->Install("Tiny", "", file(QString("tables%1.ttf").arg(QTest::currentDataTag()).remove(' '), data));
        mScopedLocator.emplace(mLocator);
        PDFDocument document;
        auto page = std::make_shared<PDFPage>();
        page->Append(std::make_shared<FontTextItem>("Tiny", false, false, QStringLiteral("AB \u00D7"), 36, 60));
        document.AppendPage(page);
        PDFDocumentWriter writer;
        writer.SourceDocument = &document;
        writer.EmbedFonts = true;
        // The listener keeps the error number and message of a refused write, which the table
        // cases compare against.
        return writer.WriteToString(pdf, &listener);
    }
    void useFake()
    {
        mLocator = std::make_shared<FakeFontLocator>();
        // Installs the plain TinyFont. Cases that need other tables install their own file
        // instead.
        mLocator->Install("Tiny", "", file("tiny.ttf", FontBuilder::TinyFont().Data()));
        mScopedLocator.emplace(mLocator);
    }
    std::shared_ptr<PDFFont> loaded(const QString &family, bool bold = false, bool italic = false)
    {
        // A new cache on every call, so each call loads the family afresh. The returned shared
        // pointer keeps the font alive after the cache is gone.
        PDFFontCache cache;
        return cache.GetFont(family, bold, italic);
    }

private slots:
    // Qt runs cleanup after every test function and every data row. Ending the scope here keeps
    // one case's fake fonts from reaching the next.
    void cleanup() { mScopedLocator.reset(); }

    void nameEscaping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("escaped");
        // Blanks, delimiters, the number sign and any byte outside 0x21..0x7E become # and two
        // uppercase hex digits. A non-ASCII character goes by its UTF-8 bytes, so é becomes
        // #C3#A9, and an empty name gives an empty result.
        QTest::newRow("plain") << "Tiny-Regular" << QByteArray("Tiny-Regular");
        QTest::newRow("blank") << "Foo Bar" << QByteArray("Foo#20Bar");
        QTest::newRow("delimiters") << "a(b)<c>[d]{e}/f%g" << QByteArray("a#28b#29#3Cc#3E#5Bd#5D#7Be#7D#2Ff#25g");
        QTest::newRow("number sign") << "A#B" << QByteArray("A#23B");
        QTest::newRow("outside 0x21..0x7E") << QString("é\t~") << QByteArray("#C3#A9#09~");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void nameEscaping()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, escaped);
        QCOMPARE(PDFUtil::EscapeName(name), escaped);
    }

    void simpleOperands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("operand");
        // A simple font's operand is a literal string in Windows ANSI bytes. Parentheses and the
        // backslash get a backslash before them. A character with no Windows ANSI byte becomes
        // "?", a line feed goes in raw and a carriage return becomes \r.
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("A") << "A" << QByteArray("(A)");
        QTest::newRow("parentheses") << "a(b)" << QByteArray("(a\\(b\\))");
        QTest::newRow("backslash") << "\\" << QByteArray("(\\\\)");
        QTest::newRow("e acute") << QString("é") << QByteArray("(\xE9)");
        QTest::newRow("euro") << QString("€") << QByteArray("(\x80)");
        QTest::newRow("en dash and bullet") << QString("–•…") << QByteArray("(\x96\x95\x85)");
        QTest::newRow("bullet operator") << QString("7 ∙ 8") << QByteArray("(7 \xB7 8)");
        QTest::newRow("times and divide") << QString("7 × 8 ÷ 2") << QByteArray("(7 \xD7 8 \xF7 2)");
        QTest::newRow("no Windows ANSI byte") << QString("π≠") << QByteArray("(\?\?)");
        QTest::newRow("line feed stays") << "a\nb" << QByteArray("(a\nb)");
        QTest::newRow("carriage return escaped") << "a\rb" << QByteArray("(a\\rb)");
    }
    void simpleOperands()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, operand);
        useFake();
        auto font = loaded("Tiny");
        // ShouldEmbed is left unset here, which keeps the literal-string form that
        // embeddedOperandsAreGlyphIndices contrasts with.
        QCOMPARE(PDFUtil::EncodeTextForPDFWithFont(text, *font), operand);
    }

    void embeddedOperandsAreGlyphIndices()
    {
        useFake();
        auto font = loaded("Tiny");
        // With ShouldEmbed set, the same call writes a hex string of four digits per glyph index
        // instead of Windows ANSI bytes.
        font->ShouldEmbed = true;
        // 'A'..'Z' map onto glyphs 1..26; "€" is not in the font.
        QCOMPARE(PDFUtil::EncodeTextForPDFWithFont("AB", *font), QByteArray("<00010002>"));
        // Z is glyph 26, which is 0x1A. The euro sign shows glyph 0.
        QCOMPARE(PDFUtil::EncodeTextForPDFWithFont(QString("Z€"), *font), QByteArray("<001A0000>"));
        // A character the font lacks is still recorded among the shown characters, even though it
        // is drawn as glyph 0.
        QVERIFY(font->ShownCharacters().contains(U'€'));
    }

    void widthsAndCache()
    {
        useFake();
        auto font = loaded("Tiny");
        // glyph 0: 500, 1: 600, 2 and later: 700 (the last metric), in 1000 units per em.
        QCOMPARE(font->SpaceWidth(), 500.0);
        // 'A' is glyph 1 at 600. 'C' is glyph 3, past the metrics, and takes the last metric, 700.
        QCOMPARE(font->GetCharacterWidth('A'), 600.0);
        QCOMPARE(font->GetCharacterWidth('C'), 700.0);
        // Widths add up, 600 + 600. An empty string measures 0.
        QCOMPARE(font->GetNormalizedStringWidth("AA"), 1200.0);
        QCOMPARE(font->GetNormalizedStringWidth(""), 0.0);
        // A character without a Windows ANSI byte measures as the "?" that is shown.
        QCOMPARE(font->GetCharacterWidth(0x3C0), font->GetCharacterWidth('?'));
        // A negative glyph measures 0. A glyph far past the metrics, 99, takes the last one, like
        // 'C' above.
        QCOMPARE(font->GetGlyphWidth(-1), 0.0);
        QCOMPARE(font->GetGlyphWidth(99), 700.0);
        QVERIFY(font->GetFontMetrics());
        QCOMPARE(font->PostScriptName(), QString("Tiny-Regular"));
    }

    void horizontalMetricsCountZeroIsRefused()
    {
        auto tables = FontBuilder::TinyFont().Tables();
        // Cuts the hhea table after 34 bytes and appends two zero bytes, so the 16-bit field at
        // byte 34 reads 0. That field is the count of horizontal metrics in the case's name.
        for (auto &t : tables) {
            if (t.first == "hhea")
                t.second = t.second.left(34) + QByteArray(2, '\0');
        }
        mLocator = std::make_shared<FakeFontLocator>();
        mLocator->Install("Tiny", "", file("zero.ttf", FontBuilder::Sfnt(tables)));
        mScopedLocator.emplace(mLocator);
        PDFFontCache cache;
        // Loading has to throw error 10 instead of returning a font with no widths to give.
        try {
            cache.GetFont("Tiny", false, false);
            QFAIL("a font without horizontal metrics was loaded");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), 10);
        }
    }

    void failedLoadsLeaveTheCache()
    {
        mLocator = std::make_shared<FakeFontLocator>();
        // "Broken" is a six-byte file. "Gone" names a file that is never written, so one fails on
        // its data and the other on opening.
        mLocator->Install("Broken", "", file("broken.ttf", QByteArray("true\0\0", 6)));
        mLocator->Install("Gone", "", mDir.filePath("missing.ttf"));
        mScopedLocator.emplace(mLocator);
        PDFFontCache cache;
        for (const char *family : {"Broken", "Gone"}) {
            qint32 first = 0;
            // Each family is requested twice. The second attempt must fail again with the same
            // error number, not find something the first attempt left behind.
            for (int round = 0; round < 2; ++round) {
                try {
                    cache.GetFont(family, false, false);
                    QFAIL("a broken font was loaded");
                } catch (const PDFDocumentException &e) {
                    if (round == 0)
                        first = e.ErrorNumber();
                    QCOMPARE(e.ErrorNumber(), first); // the same error every time
                }
                // The count stays at zero after every failure, so a failed load leaves no entry in
                // the cache.
                QCOMPARE(cache.Count(), 0);
            }
        }
        // FontProblem reports a problem both for a broken installed family and for a family never
        // installed.
        QVERIFY(!PDFClasses::FontProblem("Broken", false, false).isEmpty());
        QVERIFY(!PDFClasses::FontProblem("Nowhere", false, false).isEmpty());
    }

    void cacheKeepsTheFirstFont()
    {
        useFake();
        PDFFontCache cache;
        auto first = cache.GetFont("Tiny", false, false);
        auto second = std::make_shared<PDFFont>("Tiny", false, false);
        // A font offered later under the same family is not taken. The cache returns the one it
        // already holds, and the offered font is never loaded.
        QCOMPARE(cache.CreateOrGetCachedFont(second, "Tiny"), first);
        QVERIFY(!second->IsLoaded());
        // Bold is not installed: the lookup clears it and the plain font is shared.
        QCOMPARE(cache.GetFont("Tiny", true, false), first);
        QCOMPARE(cache.Count(), 1);
    }

    void licenceBits_data()
    {
        QTest::addColumn<int>("fsType");
        QTest::addColumn<bool>("embeddable");
        // In these rows, embedding is refused only when the restricted bit 2 stands without the
        // preview bit 4, or when the bitmap bit 0x0200 is set. A font with no OS/2 table may be
        // embedded.
        QTest::newRow("no OS/2") << -1 << true;
        QTest::newRow("installable 0") << 0 << true;
        QTest::newRow("restricted 2") << 2 << false;
        QTest::newRow("preview and print 4") << 4 << true;
        QTest::newRow("editable 8") << 8 << true;
        QTest::newRow("restricted with preview bit 6") << 6 << true;
        QTest::newRow("no subsetting 0x0100") << 0x0100 << true;
        QTest::newRow("bitmap only 0x0200") << 0x0200 << false;
        QTest::newRow("restricted, no subsetting 0x0102") << 0x0102 << false;
    }
    void licenceBits()
    {
        QFETCH(int, fsType);
        QFETCH(bool, embeddable);
        mLocator = std::make_shared<FakeFontLocator>();
        // The fsType is part of the file name, so each row writes its own font file.
        mLocator->Install("Tiny", "", file(QString("fs%1.ttf").arg(fsType), tinyWithFsType(fsType)));
        mScopedLocator.emplace(mLocator);
        QCOMPARE(loaded("Tiny")->CanLegallyEmbed(), embeddable);
    }

    void simpleTrueTypeNumberingAndText()
    {
        useFake();
        auto font = loaded("Tiny");
        // New objects take indices from 5 on: the descriptor at 5, the widths at 6 and the font at
        // 7, which leaves 8 entries.
        PDFObjectArray objects(5); // last index 4
        PDFDocumentInfoForPDFPage info;
        font->_AddObjects(objects, &info);
        QCOMPARE(objects.size(), 8);
        QCOMPARE(font->CIDFont->FontDescriptor->_GetObjectIndex(), 5);
        QCOMPARE(font->_GetObjectIndex(), 7);
        QCOMPARE(font->_GetPDFCode(0),
                 QByteArray("7 0 obj << /Type /Font /Subtype /TrueType /BaseFont /Tiny-Regular "
                            "/Encoding /WinAnsiEncoding /FirstChar 0 /LastChar 255 /Widths 6 0 R "
                            "/FontDescriptor 5 0 R >> endobj\n"));
        // A second page adds nothing.
        font->_AddObjects(objects, &info);
        // A font adds its objects only once; the array still has 8 entries after the second call.
        QCOMPARE(objects.size(), 8);
        // The widths array: code 65 is 'A' (glyph 1, 600), code 32 glyph 0 (500).
        const QByteArray widths = objects[6]->_GetPDFCode(0);
        QVERIFY(widths.startsWith("6 0 obj [ "));
        QVERIFY(widths.endsWith("] endobj\n"));
        // The prefix "6 0 obj [ " is 10 bytes and the suffix "] endobj\n" is 9, so 19 bytes are
        // dropped to leave only the numbers.
        const QList<QByteArray> numbers = widths.mid(10, widths.size() - 19).trimmed().split(' ');
        // One width for each code from 0 to 255, matching /FirstChar 0 and /LastChar 255.
        QCOMPARE(numbers.size(), 256);
        QCOMPARE(numbers[65], QByteArray("600"));
        // Code 66 is 'B', which is glyph 2 at 700.
        QCOMPARE(numbers[66], QByteArray("700"));
        QCOMPARE(numbers[32], QByteArray("500"));
        // The descriptor: italic angle -11.5, no /FontFile2 without embedding.
        const QByteArray descriptor = objects[5]->_GetPDFCode(0);
        // Flags 96 is italic 64 plus nonsymbolic 32, the bits listed in descriptorFlags. The
        // bounding box and italic angle come from the tiny font's tables.
        QVERIFY(descriptor.startsWith("5 0 obj << /Type /FontDescriptor /FontName /Tiny-Regular /Flags 96 /FontBBox [ -50 -200 1000 800 ] /ItalicAngle -11.5 "));
        QVERIFY(descriptor.endsWith(" /MissingWidth 0 >> endobj\n"));
        QVERIFY(!descriptor.contains("/FontFile2"));
    }

    void widthsArrayLooksCodesUpAsCharacters_data()
    {
        QTest::addColumn<bool>("macOnly");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("width");
        // The Windows table maps 'A'..'Z' and U+20AC (the euro sign) to glyphs 1..27.
        QTest::newRow("Windows: A") << false << 0x41 << 600;
        QTest::newRow("Windows: 0x80 is the euro sign") << false << 0x80 << 700;
        QTest::newRow("Windows: 0xAC, the not sign, is unmapped") << false << 0xAC << 500;
        // The Macintosh table maps Mac Roman 0x8E (e acute) to glyph 1.
        QTest::newRow("Mac: 0xE9 is e acute") << true << 0xE9 << 600;
        QTest::newRow("Mac: 0x8E is Z caron, not in Mac Roman") << true << 0x8E << 500;
    }
    void widthsArrayLooksCodesUpAsCharacters()
    {
        QFETCH(bool, macOnly);
        QFETCH(int, code);
        QFETCH(int, width);
        auto tables = FontBuilder::TinyFont().Tables();
        // A format 0 list of 0x8F entries, all glyph 0 except 0x8E, which maps to glyph 1.
        QList<int> mac(0x8F, 0);
        mac[0x8E] = 1;
        // One of two cmaps replaces the font's own, and every other table stays: a Mac Roman
        // subtable alone, or a Windows Unicode subtable of three segments.
        const QByteArray cmap = macOnly
            ? FontBuilder::CMap({{1, 0, FontBuilder::Format0(mac)}})
            : FontBuilder::CMap({{3, 1, FontBuilder::Format4({{65, 90, -64, 0}, {0x20AC, 0x20AC, 0x20AC - 27, 0},
                                                                {0xFFFF, 0xFFFF, 1, 0}})}});
        for (auto &t : tables) {
            if (t.first == "cmap")
                t.second = cmap;
        }
        mLocator = std::make_shared<FakeFontLocator>();
        mLocator->Install("Tiny", "", file(macOnly ? "mac.ttf" : "win.ttf", FontBuilder::Sfnt(tables)));
        mScopedLocator.emplace(mLocator);
        auto font = loaded("Tiny");
        // With objects(1), the descriptor goes to index 1 and the widths to index 2, so objects[2]
        // is the widths array.
        PDFObjectArray objects(1);
        PDFDocumentInfoForPDFPage info;
        font->_AddObjects(objects, &info);
        // Split on blanks, the first four tokens are "2 0 obj [" and the 256 widths follow.
        // value() gives an empty entry for a missing code, which reads as 0 and fails the compare.
        const QList<QByteArray> numbers = objects[2]->_GetPDFCode(0).split(' ').mid(4, 256);
        QCOMPARE(numbers.value(code).toInt(), width);
        // The measure of the character agrees with the array.
        QCOMPARE(font->GetCharacterWidth(qint32(PDFTextEncoding::WinAnsiToUnicode(quint8(code)))), double(width));
    }

    void standardFontIsOneType1Object()
    {
        // Helvetica is measured with the Liberation Sans faces, so the case is skipped without
        // them.
        ORVANTO_REQUIRE_FONT(installed("Liberation Sans"), "Liberation Sans");
        auto font = loaded("Helvetica", true, true);
        QVERIFY(font->Bold() && font->Italic());
        // Object 3 is the font. A standard font is a single object with no descriptor or widths,
        // so the array grows by one.
        PDFObjectArray objects(3);
        PDFDocumentInfoForPDFPage info;
        font->_AddObjects(objects, &info);
        QCOMPARE(objects.size(), 4);
        QCOMPARE(font->_GetPDFCode(0),
                 QByteArray("3 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-BoldOblique "
                            "/Encoding /WinAnsiEncoding >> endobj\n"));
        // Measured with Liberation Sans Bold Italic, metric-compatible with Helvetica: "A" is 722.
        QCOMPARE(qRound(font->GetCharacterWidth('A')), 722);
        // Times becomes Times-Roman and italic Courier becomes Courier-Oblique.
        QCOMPARE(loaded("Times")->PostScriptName(), QString("Times-Roman"));
        QCOMPARE(loaded("Courier", false, true)->PostScriptName(), QString("Courier-Oblique"));
        // Zapf Dingbats and Symbol are both refused: constructing a font for the first throws, and
        // FontProblem reports the second.
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, PDFFont("Zapf Dingbats", false, false));
        QVERIFY(!PDFClasses::FontProblem("Symbol", false, false).isEmpty());
    }

    void embeddedNumberingAndProgram()
    {
        ORVANTO_REQUIRE_FONT(installed("DejaVu Sans"), "DejaVu Sans");
        auto font = loaded("DejaVu Sans");
        // From index 11 on: the program at 11, the descriptor at 12, the CID font at 13, the
        // ToUnicode map at 14 and the Type0 font at 15.
        PDFObjectArray objects(11); // last index 10
        PDFDocumentInfoForPDFPage info;
        info.EmbedFonts = true;
        font->_AddObjects(objects, &info);
        // Setting EmbedFonts in the page info is what turns on embedding for a font whose licence
        // allows it.
        QVERIFY(font->ShouldEmbed);
        QCOMPARE(objects.size(), 16);
        QCOMPARE(font->CIDFont->FontDescriptor->FontFile()->_GetObjectIndex(), 11);
        QCOMPARE(font->CIDFont->FontDescriptor->_GetObjectIndex(), 12);
        QCOMPARE(font->CIDFont->_GetObjectIndex(), 13);
        QCOMPARE(font->ToUnicode->_GetObjectIndex(), 14);
        QCOMPARE(font->_GetPDFCode(0),
                 QByteArray("15 0 obj << /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H "
                            "/DescendantFonts [ 13 0 R ] /ToUnicode 14 0 R >> endobj\n"));
        QVERIFY(objects[12]->_GetPDFCode(0).contains(" /FontFile2 11 0 R >> endobj\n"));
        const QByteArray cid = objects[13]->_GetPDFCode(0);
        QVERIFY(cid.startsWith("13 0 obj << /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans "
                               "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> "
                               "/FontDescriptor 12 0 R /CIDToGIDMap /Identity /DW "));
        // The /W array starts with a run at glyph 0 whose first width is 600.
        QVERIFY(cid.contains("/W [ 0 [ 600 "));

        const QByteArray program = font->CIDFont->FontDescriptor->FontFile()->GetFontFileDataForPDF();
        // The first twelve bytes are the directory header. The first 16-byte directory entry, at
        // byte 12, is the cmap table. Its offset field at byte 20 comes after the four-byte tag
        // and the four-byte checksum, and reads 172.
        QCOMPARE(program.left(12), QByteArray::fromHex("0001000000 0A 0080 0003 0020"));
        QCOMPARE(program.mid(12, 4), QByteArray("cmap"));
        QCOMPARE(program.mid(20, 4), QByteArray::fromHex("000000AC")); // offset 172
        // The program's length is a multiple of four.
        QCOMPARE(program.size() % 4, 0);
        const QByteArray stream = objects[11]->_GetPDFCode(0);
        const QByteArray length = QByteArray::number(program.size());
        // /Length and /Length1 both equal the program's byte count, so the stream holds the
        // program unfiltered.
        QVERIFY(stream.startsWith("11 0 obj\n<< /Length " + length + " /Length1 " + length + " >>\nstream\n"));
        QVERIFY(stream.endsWith(program + "\nendstream\nendobj\n"));
#ifdef ORVANTO_HAVE_FREETYPE
        // The program is a font FreeType loads, with every glyph and the same advances.
        FreeType freeType;
        // program is a local that lives until the end of the case, as the memory overload
        // requires.
        const FT_Face face = freeType.open(program);
        QVERIFY(face);
        const FT_Face original = freeType.open(font->FontFilePath());
        QVERIFY(original);
        // The written program keeps every glyph of the file it was built from.
        QCOMPARE(face->num_glyphs, original->num_glyphs);
        const FT_UInt glyph = FT_Get_Char_Index(face, 'W');
        QVERIFY(glyph != 0);
        QCOMPARE(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
        // The advance in font units, scaled to 1000 units per em, must equal the width the font
        // reports for 'W'.
        QCOMPARE(face->glyph->metrics.horiAdvance * 1000.0 / face->units_per_EM, font->GetCharacterWidth('W'));
#endif
    }

    void fixedPitchCIDFontWidths()
    {
        // A fixed-pitch face: its one advance is the default width; /W lists only the glyphs
        // that differ from it.
        ORVANTO_REQUIRE_FONT(installed("Liberation Mono"), "Liberation Mono");
        auto font = loaded("Liberation Mono");
        PDFObjectArray objects(1);
        PDFDocumentInfoForPDFPage info;
        info.EmbedFonts = true;
        font->_AddObjects(objects, &info);
        QVERIFY(font->ShouldEmbed);
        // DefaultWidth takes the face's single advance.
        QCOMPARE(font->CIDFont->DefaultWidth(), 600);
        const QByteArray cid = font->CIDFont->_GetPDFCode(0);
        QVERIFY2(cid.contains("/CIDToGIDMap /Identity /DW 600 "), cid.constData());
        // From "/W [" on, " 600 " must not appear, so no glyph is listed with the default width.
        QVERIFY2(!QRegularExpression(" 600 ").match(cid.mid(cid.indexOf("/W [")).constData()).hasMatch(),
                 cid.constData());
    }

    void glyphsPastTheFontShowGlyph0()
    {
        // The cmap maps 'C'..'Z' onto glyphs 3..26, but the font has three: they show and
        // measure as glyph 0.
        mLocator = std::make_shared<FakeFontLocator>();
        // TinyEmbeddableFont has three glyphs, but its cmap reaches glyph 26.
        mLocator->Install("Tiny", "", file("tinyembed.ttf", FontBuilder::TinyEmbeddableFont()));
        mScopedLocator.emplace(mLocator);
        auto font = loaded("Tiny");
        QCOMPARE(font->CIDFont->GlyphCount(), 3);
        font->ShouldEmbed = true;
        // A and B show glyphs 1 and 2. C and Z are mapped past glyph 2 and show glyph 0, written
        // 0000.
        QCOMPARE(PDFUtil::EncodeTextForPDFWithFont("ABCZ", *font), QByteArray("<0001000200000000>"));
        QCOMPARE(font->GetCharacterWidth('Z'), 500.0);
        QCOMPARE(font->GetCharacterWidth('B'), 700.0);
        // 500 is glyph 0's width, the one most glyphs of this font end up with.
        QCOMPARE(font->CIDFont->DefaultWidth(), 500);
    }

    void descriptorFlags_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("flags");
        // Nonsymbolic 32, FixedPitch 1, Serif 2, Italic 64.
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << false << false << 32;
        QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << false << false << 33;
        QTest::newRow("DejaVu Serif") << "DejaVu Serif" << false << false << 34;
        QTest::newRow("Liberation Mono") << "Liberation Mono" << false << false << 33;
        QTest::newRow("Liberation Serif bold italic") << "Liberation Serif" << true << true << 98;
        QTest::newRow("Liberation Sans italic") << "Liberation Sans" << false << true << 96;
    }
    void descriptorFlags()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, flags);
        ORVANTO_REQUIRE_FONT(installed(family), family);
        auto font = loaded(family, bold, italic);
        QCOMPARE(font->GetFontMetrics()->Flags, flags);
        PDFObjectArray objects(1);
        PDFDocumentInfoForPDFPage info;
        font->_AddObjects(objects, &info);
        // The blanks around the number keep a flag such as 9 from matching inside 96.
        QVERIFY(font->CIDFont->FontDescriptor->_GetPDFCode(0).contains(" /Flags " + QByteArray::number(flags) + " "));
    }

    void symbolicWithoutAUnicodeCMap()
    {
        // Only a Macintosh Roman cmap: the font stays symbolic (and italic by its angle).
        auto tables = FontBuilder::TinyFont().Tables();
        // The replacement cmap has a single Macintosh Roman format 0 subtable, which maps only
        // code 0x41 to glyph 1.
        for (auto &table : tables) {
            if (table.first == "cmap")
                table.second = FontBuilder::CMap({{1, 0, FontBuilder::Format0(QList<int>(0x41, 0) << 1)}});
        }
        mLocator = std::make_shared<FakeFontLocator>();
        mLocator->Install("Tiny", "", file("tinymac.ttf", FontBuilder::Sfnt(tables)));
        mScopedLocator.emplace(mLocator);
        // Symbolic 4 takes the place of nonsymbolic 32. Italic 64 comes from the tiny font's angle
        // of -11.5.
        QCOMPARE(loaded("Tiny")->GetFontMetrics()->Flags, 4 + 64);
    }

    void programTables()
    {
        // Zero and negative values give 0. Otherwise the result is the largest power of two not
        // above n: 10 gives 8 and 17 gives 16.
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(0), 0);
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(-3), 0);
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(1), 1);
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(10), 8);
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(16), 16);
        QCOMPARE(PDFFontFile::LargestSmallerOrEqualPowerOf2(17), 16);
        // The checksum sums big-endian 32-bit words, with the trailing byte padded with zeros into
        // 0xFF000000: 1 + 2 + 0xFF000000 = 0xFF000003.
        QCOMPARE(PDFFontFile::GetChecksum(QByteArray::fromHex("0000000100000002FF")), qint32(0xFF000003));
        // The tiny font has no glyph outlines: embedding it is refused.
        useFake();
        auto font = loaded("Tiny");
        // TinyFont has no loca table, so building its program throws error 5 with the table's name
        // in the message.
        try {
            font->CIDFont->FontDescriptor->FontFile()->GetFontFileDataForPDF();
            QFAIL("a program was built without loca");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), 5);
            QVERIFY(e.Message().contains("\"loca\""));
        }
        PDFObjectArray objects(1);
        PDFDocumentInfoForPDFPage info;
        info.EmbedFonts = true;
        // The same refusal comes out of _AddObjects once embedding is asked for.
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, font->_AddObjects(objects, &info));
    }

    // Embedding asked for and allowed, a font without the tables of a font program is refused
    // with error 5 naming the first missing table; a licence that forbids embedding keeps the
    // simple font.
    void embeddingNeedsTheProgramTables_data()
    {
        QTest::addColumn<QByteArrayList>("dropped");
        QTest::addColumn<int>("fsType");
        QTest::addColumn<QString>("missing"); // empty: written
        QTest::addColumn<QByteArray>("subtype");
        // With every table present, a Type0 font is written. With all three tables gone, loca is
        // named ahead of glyf and maxp. An fsType of 2 forbids embedding, so a simple TrueType
        // font is written and glyf is not needed.
        QTest::newRow("every table") << QByteArrayList{} << -1 << QString() << QByteArray("/Subtype /Type0 ");
        QTest::newRow("no glyf") << QByteArrayList{"glyf"} << -1 << "glyf" << QByteArray();
        QTest::newRow("no loca") << QByteArrayList{"loca"} << 0 << "loca" << QByteArray();
        QTest::newRow("no maxp") << QByteArrayList{"maxp"} << -1 << "maxp" << QByteArray();
        QTest::newRow("none of the three") << QByteArrayList{"glyf", "loca", "maxp"} << -1 << "loca" << QByteArray();
        QTest::newRow("no glyf, embedding forbidden")
            << QByteArrayList{"glyf"} << 2 << QString() << QByteArray("/Subtype /TrueType ");
    }
    void embeddingNeedsTheProgramTables()
    {
        QFETCH(QByteArrayList, dropped);
        QFETCH(int, fsType);
        QFETCH(QString, missing);
        QFETCH(QByteArray, subtype);
        auto tables = FontBuilder::TinyEmbeddableTables();
        // Drops the row's tables by tag and then adds OS/2 when fsType is non-negative, the same
        // layout as tinyWithFsType.
        tables.removeIf([&](const auto &table) { return dropped.contains(table.first); });
        if (fsType >= 0)
            tables.append({"OS/2", Bytes().zeros(8).u16(fsType).zeros(16).u16(70).u16(300).zeros(70).b});
        RecordingListener listener;
        QByteArray pdf;
        const bool written = writeEmbedded(FontBuilder::Sfnt(tables), listener, pdf);
        // A row naming a missing table expects the write to fail, with error 5 and the exact
        // message in the listener.
        if (!missing.isEmpty()) {
            QVERIFY2(!written, "a font without its program was written");
            QCOMPARE(listener.number(), 5);
            QCOMPARE(listener.message(), "The required font table \"" + missing
                                             + "\" was not found for font \"Tiny\".");
            return;
        }
        // A written file must contain the row's font subtype; on failure the listener's message is
        // shown.
        QVERIFY2(written, qPrintable(listener.message()));
        QVERIFY2(pdf.contains(subtype), pdf.constData());
    }

    // A program table whose directory range does not lie inside the file is damaged (error 10),
    // not empty; error 5 "is empty" is kept for a table of length 0.
    void damagedProgramTable_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<quint32>("offset"); // 0: the table's own offset
        QTest::addColumn<quint32>("length");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        const QString damaged = "Damaged font data: the '%1' table is cut short or points past its end.";
        // 4000 bytes runs past the end of the small font, and an offset of 0xFFFFF000 lies far
        // beyond it. 0xFFFFFFF0 + 0x20 overflows 32 bits to 0x10, yet that row must still count as
        // damaged. A length of 0 is error 5 instead.
        QTest::newRow("glyf past the end") << QByteArray("glyf") << 0u << 4000u << 10 << damaged.arg("glyf");
        QTest::newRow("loca past the end") << QByteArray("loca") << 0xFFFFF000u << 8u << 10 << damaged.arg("loca");
        QTest::newRow("glyf wraps") << QByteArray("glyf") << 0xFFFFFFF0u << 0x20u << 10 << damaged.arg("glyf");
        QTest::newRow("loca 0xFFFFFFFF long") << QByteArray("loca") << 0u << 0xFFFFFFFFu << 10 << damaged.arg("loca");
        QTest::newRow("glyf of length 0")
            << QByteArray("glyf") << 0u << 0u << 5
            << QString("The required font table \"glyf\" is empty in font \"Tiny\".");
    }
    void damagedProgramTable()
    {
        QFETCH(QByteArray, tag);
        QFETCH(quint32, offset);
        QFETCH(quint32, length);
        QFETCH(int, number);
        QFETCH(QString, message);
        QByteArray data = FontBuilder::TinyEmbeddableFont();
        // The table count is the big-endian 16-bit number at byte 4 of the font. The 16-byte
        // directory entries start at byte 12, each holding a tag, a checksum, an offset and a
        // length.
        const int tables = PDFFontBytes::RawU16(data.constData() + 4);
        int entry = 12;
        while (entry < 12 + 16 * tables && data.mid(entry, 4) != tag)
            entry += 16;
        // The search has to stop on the tag before passing the last entry, or there is no entry to
        // change.
        QVERIFY(entry < 12 + 16 * tables);
        // The offset at byte 8 of the entry and the length at byte 12 are overwritten in place,
        // big-endian. An offset of 0 keeps the table where it is.
        if (offset != 0)
            qToBigEndian<quint32>(offset, data.data() + entry + 8);
        qToBigEndian<quint32>(length, data.data() + entry + 12);

        // The font still loads (only embedding reads these tables); its program is refused.
        RecordingListener listener;
        QByteArray pdf;
        // writeEmbedded installs the damaged data and keeps its locator in scope, so
        // loaded("Tiny") below opens the same file.
        QVERIFY2(!writeEmbedded(data, listener, pdf), "a font with a damaged program table was embedded");
        QCOMPARE(listener.number(), number);
        QCOMPARE(listener.message(), message);
        auto file = loaded("Tiny")->CIDFont->FontDescriptor->FontFile();
        // CanBuildFontProgram says no up front, and GetFontFileDataForPDF then throws the same
        // number the write reported.
        QVERIFY(!file->CanBuildFontProgram());
        try {
            file->GetFontFileDataForPDF();
            QFAIL("a program was built with an unusable table");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), number);
        }
    }

    void manyRecordsShareOneSubtable()
    {
        // 16,000 encoding records that all point at one format 4 subtable, in a 130 KB table.
        const QByteArray subtable = FontBuilder::Format4({{65, 90, -64, 0}, {0xFFFF, 0xFFFF, 1, 0}});
        // 16,000 records of 8 bytes each, so the subtable begins right after them, at 4 + 8 ×
        // 16000 = 128004.
        const int records = 16000;
        Bytes cmap;
        cmap.u16(0).u16(records);
        // The first record is (3, 1). The rest take encodings 10 to 59 by i % 50, and all point at
        // the same offset.
        for (int i = 0; i < records; ++i)
            cmap.u16(3).u16(i == 0 ? 1 : 10 + i % 50).u32(4 + 8 * records);
        cmap.raw(subtable);
        QElapsedTimer timer;
        timer.start();
        PDFTrueTypeCMap parsed;
        parsed.ParseData(cmap);
        // The two-second bound fails a parse that re-reads or copies the subtable once per record.
        QVERIFY2(timer.elapsed() < 2000, "the records took too long");
        const auto &tables = parsed.EncodingTablesList();
        QCOMPARE(tables.size(), qsizetype(records));
        // One parse: every record's reader shares the first one's bytes.
        for (const auto &table : tables)
            QCOMPARE(table->RawData.constData(), tables.first()->RawData.constData());
        // Record 7 has encoding 10 + 7 % 50 = 17.
        QCOMPARE(tables[7]->PlatformSpecificID, 17);
        // The shared subtable maps 'C' to glyph 3, like the tiny font's own cmap.
        QCOMPARE(parsed.GetEncodingTable(3, 1)->GetGlyphIndex('C'), 3);

        // Distinct overlapping subtables whose copies together outgrow the table are refused.
        Bytes overlapping;
        const int count = 2000;
        overlapping.u16(0).u16(count);
        // Each record points at its own 16-byte header, 16 bytes after the previous one.
        for (int i = 0; i < count; ++i)
            overlapping.u16(3).u16(1).u32(4 + 8 * count + 16 * i);
        // Format 12 headers that each claim the rest of the table.
        for (int i = 0; i < count; ++i)
            overlapping.u16(12).u16(0).u32(0xFFFFFFFF).u32(0).u32(0);
        // After 2000 headers come 60000 zero bytes, for a table of 108004 bytes. Each header's
        // length runs past the end, so copying from every offset to the end would come to more
        // than 2000 × 60000 bytes.
        overlapping.zeros(60000);
        PDFTrueTypeCMap refused;
        try {
            refused.ParseData(overlapping);
            QFAIL("the overlapping subtables were all copied");
        } catch (const PDFDocumentException &e) {
            // The parse throws error 10 instead of making those copies.
            QCOMPARE(e.ErrorNumber(), 10);
        }
    }

    void toUnicodeBlocks_data()
    {
        QTest::addColumn<PDFToUnicodeCMap::Pairs>("candidates");
        QTest::addColumn<QByteArray>("blocks");
        PDFToUnicodeCMap::Pairs identity;
        // Glyph 0 reads back as U+FFFD rather than U+0000, so the run's array starts with <FFFD>
        // and then lists 0001 to 00FF.
        QByteArray identityLine = "<0000><00FF> [<FFFD>";
        for (int c = 0; c < 256; ++c) {
            identity.append({c, char32_t(c)});
            if (c > 0)
                identityLine += "<" + PDFUtil::FHex(c, 4) + ">";
        }
        // Consecutive glyphs become one bfrange that carries an array of destinations.
        QTest::newRow("one run of 256") << identity << QByteArray("1 beginbfrange\n" + identityLine + "]\nendbfrange\n");
        PDFToUnicodeCMap::Pairs zero;
        for (int c = 0; c < 256; ++c)
            zero.append({0, char32_t(c)});
        // Every pair on glyph 0 collapses into one bfchar to U+FFFD.
        QTest::newRow("all on glyph 0") << zero << QByteArray("1 beginbfchar\n<0000><FFFD>\nendbfchar\n");
        // A letter that reaches glyph 0 still reads back as U+FFFD. Glyphs 0 and 1 are
        // consecutive, so they still form a run.
        QTest::newRow("glyph 0 from a letter")
            << PDFToUnicodeCMap::Pairs{{0, 0x21}, {1, 0x22}, {0, 0xD7}}
            << QByteArray("1 beginbfrange\n<0000><0001> [<FFFD><0022>]\nendbfrange\n");
        // The pairs are sorted by glyph before runs are found, so glyphs 5, 7 and 6 make the run
        // 5..7 with 'A', 'F' and 'B'.
        QTest::newRow("sorted by glyph into one run")
            << PDFToUnicodeCMap::Pairs{{5, 65}, {7, 66}, {6, 70}}
            << QByteArray("1 beginbfrange\n<0005><0007> [<0041><0046><0042>]\nendbfrange\n");
        // U+1F600 is written as the UTF-16 pair D83D DE00, so the destination takes eight hex
        // digits.
        QTest::newRow("outside the BMP as a surrogate pair")
            << PDFToUnicodeCMap::Pairs{{9, 0x1F600}} << QByteArray("1 beginbfchar\n<0009><D83DDE00>\nendbfchar\n");

        PDFToUnicodeCMap::Pairs hundred;
        QByteArray hundredLines;
        for (int i = 0; i < 100; ++i) {
            // The glyphs 2, 4, up to 200 are never consecutive, so each stays a single, and
            // exactly 100 fit in one block.
            hundred.append({2 * i + 2, char32_t(0x100 + i)});
            hundredLines += "<" + PDFUtil::FHex(2 * i + 2, 4) + "><" + PDFUtil::FHex(0x100 + i, 4) + ">\n";
        }
        QTest::newRow("exactly 100 singles") << hundred << QByteArray("100 beginbfchar\n" + hundredLines + "endbfchar\n");

        // 150 singles and 3 runs: a full block of 100, then 50, then the runs.
        PDFToUnicodeCMap::Pairs mixed;
        QByteArray first;
        QByteArray rest;
        for (int i = 0; i < 150; ++i) {
            mixed.append({2 * i + 2, char32_t(0x400 + i)});
            (i < 100 ? first : rest) += "<" + PDFUtil::FHex(2 * i + 2, 4) + "><" + PDFUtil::FHex(0x400 + i, 4) + ">\n";
        }
        QByteArray runs;
        for (int r = 0; r < 3; ++r) {
            // The runs sit at 1000..1001, 1010..1011 and 1020..1021, far from the singles and from
            // each other.
            const int g = 1000 + 10 * r;
            mixed.append({g, char32_t(0x600 + 2 * r)});
            mixed.append({g + 1, char32_t(0x601 + 2 * r)});
            runs += "<" + PDFUtil::FHex(g, 4) + "><" + PDFUtil::FHex(g + 1, 4) + "> [<"
                    + PDFUtil::FHex(0x600 + 2 * r, 4) + "><" + PDFUtil::FHex(0x601 + 2 * r, 4) + ">]\n";
        }
        // A bfchar block holds at most 100 entries, so the 150 singles take two blocks, and all
        // the singles come before the ranges.
        QTest::newRow("150 singles and 3 runs")
            << mixed
            << QByteArray("100 beginbfchar\n" + first + "endbfchar\n50 beginbfchar\n" + rest + "endbfchar\n"
                          + "3 beginbfrange\n" + runs + "endbfrange\n");
        // For a glyph that appears twice, the first character wins.
        QTest::newRow("a glyph keeps its first character")
            << PDFToUnicodeCMap::Pairs{{3, 0x41}, {3, 0x42}}
            << QByteArray("1 beginbfchar\n<0003><0041>\nendbfchar\n");
    }
    void toUnicodeBlocks()
    {
        QFETCH(PDFToUnicodeCMap::Pairs, candidates);
        QFETCH(QByteArray, blocks);
        // The fixed head and tail around the blocks. The codespace covers the two-byte codes 0000
        // to FFFF.
        const QByteArray head = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                                "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                                "/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        const QByteArray tail = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        QCOMPARE(PDFToUnicodeCMap::BuildContent(candidates), head + blocks + tail);
    }

    // A character the font lacks shows its glyph 0 and copies out as U+FFFD, never as the
    // character that happens to reach glyph 0 first.
    void missingCharactersReadBackAsReplacement_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        // C and Z are mapped past the tiny embeddable font's three glyphs. The CJK character at
        // the end of the DejaVu row is not in DejaVu Sans.
        QTest::newRow("tiny font") << "Tiny" << "ABCZ" << QString::fromUtf8("AB\uFFFD\uFFFD");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << QString::fromUtf8("Hello 12 \u00D7 3 \u4E2D")
                                     << QString::fromUtf8("Hello 12 \u00D7 3 \uFFFD");
    }
    void missingCharactersReadBackAsReplacement()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        // pdftotext from poppler-utils reads the text back, and the case is skipped without it.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed");
        if (family == "Tiny") {
            mLocator = std::make_shared<FakeFontLocator>();
            mLocator->Install("Tiny", "", file("tinyreadback.ttf", FontBuilder::TinyEmbeddableFont()));
            mScopedLocator.emplace(mLocator);
        } else if (!installed(family)) {
            QSKIP("the font is not installed");
        }
        PDFDocument document;
        auto page = std::make_shared<PDFPage>();
        page->Append(std::make_shared<FontTextItem>(family, false, false, text, 36, 60));
        document.AppendPage(page);
        // Fonts are embedded, so the read-back comes from the /ToUnicode map that the next line
        // checks for.
        const QByteArray pdf = write(document, true);
        QVERIFY(pdf.contains("/ToUnicode "));
        QTemporaryDir dir;
        QFile f(dir.filePath("text.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(pdf) == pdf.size());
        f.close();
        QProcess p;
        // The text goes to standard output in UTF-8. trimmed removes the whitespace around it,
        // including the page break pdftotext ends a page with.
        p.start(pdftotext, {"-enc", "UTF-8", f.fileName(), "-"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), readBack);
    }

    void twoPagesInHelveticaShareOneFont()
    {
        ORVANTO_REQUIRE_FONT(installed("Liberation Sans"), "Liberation Sans");
        PDFDocument document;
        for (int p = 0; p < 2; ++p) {
            // Two US Letter pages, 612 × 792 points, each with two Helvetica items.
            auto page = std::make_shared<PDFPage>(612, 792);
            page->Append(std::make_shared<FontTextItem>("Helvetica", false, false, "Page 1", 72, 72));
            page->Append(std::make_shared<FontTextItem>("Helvetica", false, false, "Name:", 72, 100));
            document.AppendPage(page);
        }
        const QByteArray pdf = write(document);
        QVERIFY(!pdf.isEmpty());
        // checkFrame returns an empty string when the file's structure passes.
        QCOMPARE(PDFCheck::checkFrame(pdf), QString());
        // Page 1: resources 3, font 4, content 5, page 6; page 2: resources 7, content 8, page 9.
        QVERIFY(pdf.contains("\n3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] /Font << /Helvetica 4 0 R >> >> endobj\n"));
        // Page 1's resources name font 4, and page 2's resources name the same object 4 instead of
        // a new one.
        QVERIFY(pdf.contains("\n4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> endobj\n"));
        QVERIFY(pdf.contains("\n7 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] /Font << /Helvetica 4 0 R >> >> endobj\n"));
        // The whole file holds a single font object.
        QCOMPARE(pdf.count("/Type /Font "), 1);
    }

    void everyWriteHasItsOwnFonts()
    {
        useFake();
        // One font per write, taken from the text item after that write.
        std::shared_ptr<PDFFont> fonts[2];
        for (auto &font : fonts) {
            PDFDocument document;
            auto page = std::make_shared<PDFPage>(612, 792);
            auto item = std::make_shared<FontTextItem>("Tiny", false, false, "AB", 72, 72);
            page->Append(item);
            document.AppendPage(page);
            QVERIFY(!write(document).isEmpty());
            // After the write, the item holds the font it was drawn with.
            font = item->font;
        }
        // Separate font objects, each cleared after its write.
        QVERIFY(fonts[0] && fonts[1] && fonts[0] != fonts[1]);
        // Neither font is still loaded, and the second write did not reuse the first write's font.
        QVERIFY(!fonts[0]->IsLoaded() && !fonts[1]->IsLoaded());
    }

    void sameNameTwiceOnOnePage()
    {
        // Two families whose faces carry the same PostScript name, and a face without one: the
        // page names each font once, under a name of its own.
        useFake();
        // "Twin" is installed from an already installed font's file, so the page's names below
        // show both faces as Tiny-Regular.
        mLocator->Install("Twin", "", mLocator->FileOfFont(1).Path);
        auto tables = FontBuilder::TinyFont().Tables();
        // Without the name table the face has no PostScript name, and it is written as NoName.
        tables.removeIf([](const auto &t) { return t.first == "name"; });
        mLocator->Install("No Name", "", file("noname.ttf", FontBuilder::Sfnt(tables)));
        PDFDocument document;
        auto page = std::make_shared<PDFPage>(612, 792);
        page->Append(std::make_shared<FontTextItem>("Tiny", false, false, "A", 72, 72));
        page->Append(std::make_shared<FontTextItem>("Twin", false, false, "B", 72, 90));
        page->Append(std::make_shared<FontTextItem>("No Name", false, false, "C", 72, 110));
        document.AppendPage(page);
        const QByteArray pdf = write(document);
        QCOMPARE(PDFCheck::checkFrame(pdf), QString());
        // The second Tiny-Regular is renamed with "-2". The fonts land at 6, 9 and 12 because each
        // simple font takes three objects after the resources.
        QVERIFY(pdf.contains("/Font << /NoName 12 0 R /Tiny-Regular 6 0 R /Tiny-Regular-2 9 0 R >>"));
        // The content stream selects the renamed font by its page name.
        QVERIFY(pdf.contains("BT /Tiny-Regular-2 12 Tf"));
        QVERIFY(pdf.contains("/BaseFont /NoName "));
    }

    void readerWithoutTheFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn"); // what Ghostscript loads in its place
        // Ghostscript's substitute follows the style of the face: sans for sans, mono for mono and
        // serif for serif.
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "NimbusSans-Regular";
        QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << "NimbusMonoPS-Regular";
        QTest::newRow("DejaVu Serif") << "DejaVu Serif" << "NimbusRoman-Regular";
    }
    void readerWithoutTheFace()
    {
        // A sheet's text in a face the reader does not have (the face is not embedded): the
        // reader stands in a face like it, proportional for a proportional face, and reads the
        // text back whole.
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString gs = QStandardPaths::findExecutable("gs");
        // The reader's fonts are narrowed through fontconfig, so the system configuration it
        // includes must exist.
        if (pdftotext.isEmpty() || pdftoppm.isEmpty() || gs.isEmpty() || !QFile::exists("/etc/fonts/fonts.conf"))
            QSKIP("poppler-utils, Ghostscript or fontconfig's configuration is not installed");
        ORVANTO_REQUIRE_FONT(installed(family), family);
        PDFDocument document;
        auto page = std::make_shared<PDFPage>();
        // The first item passes a size of 24, and the second uses the item's default size.
        page->Append(std::make_shared<FontTextItem>(family, false, false, QStringLiteral("Name: ____"), 36, 60, 24));
        page->Append(std::make_shared<FontTextItem>(family, false, false, QStringLiteral("Page 1  7 + 8 = 15"), 36, 100));
        document.AppendPage(page);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheet.pdf");
        QVERIFY(document.SavePDF(pdf));

        // The desktop's own fontconfig configuration, without the DejaVu faces.
        const QString conf = dir.filePath("fonts.conf");
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The configuration includes the system's own, rejects any file under a dejavu directory
        // or with DejaVu in its path, and keeps its cache inside the temporary directory.
        f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                "<include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                "<selectfont><rejectfont><glob>*/dejavu/*</glob><glob>*DejaVu*</glob></rejectfont></selectfont>\n"
                "<cachedir>" + dir.filePath("cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // FONTCONFIG_FILE points every child process started with env at this configuration.
        env.insert("FONTCONFIG_FILE", conf);
        // run merges standard output and error, so warnings end up in the returned text. It waits
        // at most 60 seconds.
        auto run = [&](const QString &program, const QStringList &args) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(program, args);
            p.waitForFinished(60000);
            return QString::fromLocal8Bit(p.readAll());
        };
        QProcess fcList;
        fcList.setProcessEnvironment(env);
        fcList.start("fc-list", {});
        fcList.waitForFinished(60000);
        // fc-list runs under the same environment to confirm the faces are really gone; otherwise
        // the checks below would prove nothing.
        QVERIFY2(!fcList.readAll().contains("DejaVu"), "the reader still has the DejaVu faces");

        // simplified collapses the two blanks after "Page 1", hence the single blank in the
        // compare.
        const QString text = run(pdftotext, {"-layout", pdf, "-"}).simplified();
        QVERIFY2(text.contains(QStringLiteral("Name: ____")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Page 1 7 + 8 = 15")), qPrintable(text));
        // pdftoppm at 20 dpi must print nothing, not even a warning about the missing face.
        QVERIFY(run(pdftoppm, {"-r", "20", "-png", pdf, dir.filePath("page")}).trimmed().isEmpty());
        // The nullpage device renders without output, and Ghostscript's log names the substitute
        // it loads, with a leading slash.
        const QString loaded = run(gs, {"-dSAFER", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", pdf});
        QVERIFY2(loaded.contains("/" + standIn), qPrintable(loaded));
    }

    // The seeds of the font file fuzzer that are complete fonts, written with fonts embedded and
    // not, as readers see them: the fuzzer reaches the code that writes a font's widths,
    // ToUnicode map and program only through inputs that get there. The faces of
    // tiny-few-metrics.ttf and tiny-complete-faces.dfont have 13 glyphs and horizontal metrics
    // for 3: the digits are glyphs 3 to 12 and take the advance of glyph 2, 600 units; '+' is
    // glyph 2 and the space glyph 1 (250). Glyphs 2 to 12 are boxes from 50 to 550 units of their
    // advance. tiny-format8.ttf and tiny-format10.ttf draw nothing: their cmap formats map every
    // character to glyph 0 (500 units), whose text reads back as U+FFFD from an embedded font
    // and by its encoding from a simple one.
    void fuzzSeedsReachTheWriter_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("italic"); // the face of that style
        QTest::addColumn<bool>("embed");
        QTest::addColumn<QString>("postScriptName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("advances"); // of each of its characters, 1000 units per em
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<bool>("boxes");
        // For the digit rows, '+' is 600, the blank 250 and each digit 600.
        const QString digits = QStringLiteral("+ 0123456789");
        const QList<int> digitAdvances{600, 250, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600};
        // Every seed is written both embedded and not embedded.
        for (const bool embed : {true, false}) {
            const char *how = embed ? "embedded" : "not embedded";
            QTest::addRow("tiny-few-metrics.ttf, %s", how)
                << "tiny-few-metrics.ttf" << false << embed << "Tiny-Regular" << digits << digitAdvances
                << digits << true;
            QTest::addRow("tiny-complete-faces.dfont, Windows cmap, %s", how)
                << "tiny-complete-faces.dfont" << false << embed << "Tiny-Regular" << digits << digitAdvances
                << digits << true;
            QTest::addRow("tiny-complete-faces.dfont, italic, Macintosh cmap, %s", how)
                << "tiny-complete-faces.dfont" << true << embed << "Tiny-Italic" << digits << digitAdvances
                << digits << true;
            // Formats 8 and 10 map everything to glyph 0, so each character is 500 units.
            // Embedded, the text reads back as U+FFFD; as a simple font, it reads back by its
            // Windows ANSI codes as A and B.
            for (const char *seed : {"tiny-format8.ttf", "tiny-format10.ttf"}) {
                QTest::addRow("%s, %s", seed, how)
                    << seed << false << embed << "Tiny-Regular" << "AB" << QList<int>{500, 500}
                    << (embed ? QStringLiteral("\uFFFD\uFFFD") : QStringLiteral("AB")) << false;
            }
        }
    }
    void fuzzSeedsReachTheWriter()
    {
        QFETCH(QString, seed);
        QFETCH(bool, italic);
        QFETCH(bool, embed);
        QFETCH(QString, postScriptName);
        QFETCH(QString, text);
        QFETCH(QList<int>, advances);
        QFETCH(QString, readBack);
        QFETCH(bool, boxes);
        // There must be one advance for each character of the text.
        QCOMPARE(advances.size(), text.size());
        // The seeds come from the pdf/fonts directory under ORVANTO_TEST_DATA.
        const QString path = qEnvironmentVariable("ORVANTO_TEST_DATA") + "/pdf/fonts/" + seed;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        if (!PDFReaders::Installed() || QStandardPaths::findExecutable("pdffonts").isEmpty())
            QSKIP("qpdf, poppler-utils, mupdf-tools or Ghostscript is not installed");
        mLocator = std::make_shared<FakeFontLocator>();
        // The plain and Italic styles point at the same file. The italic row expects the face
        // named Tiny-Italic.
        mLocator->Install("Seed", "", path);
        mLocator->Install("Seed", "Italic", path);
        mScopedLocator.emplace(mLocator);

        // Positions and size are in points, so at size 50 an advance of 1000 units is 50 points.
        const double x = 20, baseline = 60, size = 50;
        PDFDocument document;
        auto page = std::make_shared<PDFPage>(400, 100);
        page->Append(std::make_shared<FontTextItem>("Seed", false, italic, text, x, baseline, size));
        document.AppendPage(page);
        PDFDocumentWriter writer;
        writer.SourceDocument = &document;
        writer.EmbedFonts = embed;
        RecordingListener listener;
        QByteArray pdf;
        QVERIFY2(writer.WriteToString(pdf, &listener), qPrintable(listener.message()));
        QTemporaryDir dir;
        const QString file = dir.filePath("seed.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(pdf) == pdf.size());
        f.close();
        // qpdf --check, and poppler, MuPDF and Ghostscript draw it without a word.
        const QString complaints = PDFReaders::Complaints(file, dir.path(), true);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));

        // The one font: a CID font with its program and ToUnicode map, or a simple TrueType font.
        int code = 0;
        // pdffonts prints two header lines before one row per font, and mid(2) drops them.
        const QStringList fonts = PDFReaders::Run("pdffonts", {file}, &code).split('\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(fonts.size(), 1);
        // The columns are name, type and encoding, then emb, sub and uni. The sub column is
        // matched but not captured.
        static const QRegularExpression row(
            QStringLiteral("^(\\S+)\\s+(CID TrueType|TrueType)\\s+\\S+\\s+(yes|no)\\s+(?:yes|no)\\s+(yes|no)\\s"));
        const auto listed = row.match(fonts[0]);
        QVERIFY2(listed.hasMatch(), qPrintable(fonts[0]));
        QCOMPARE(listed.captured(1), postScriptName);
        QCOMPARE(listed.captured(2), embed ? QString("CID TrueType") : QString("TrueType"));
        QCOMPARE(listed.captured(3), embed ? QString("yes") : QString("no")); // the program
        QCOMPARE(listed.captured(4), embed ? QString("yes") : QString("no")); // the ToUnicode map

        // Each word reads back as drawn, where the font's widths put it.
        const QString bbox = PDFReaders::Run("pdftotext", {"-bbox", "-enc", "UTF-8", file, "-"}, &code);
        // pdftotext -bbox writes each word with its box in points. Only xMin, xMax and the text
        // are kept.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
        struct Word
        {
            QString text;
            double from;
            double to;
        };
        QList<Word> read;
        for (auto it = word.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            read.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        QList<Word> drawn;
        double pen = x;
        // Rebuilds the words as drawn. A blank moves the pen by its advance; a word runs from the
        // pen to the sum of its characters' advances scaled by size / 1000. For the digits, '+'
        // spans 20 to 50, the blank moves the pen to 62.5, and the digits span 62.5 to 362.5.
        for (qsizetype i = 0; i < text.size();) {
            if (text[i] == ' ') {
                pen += advances[i++] * size / 1000.0;
                continue;
            }
            Word w{QString(), pen, pen};
            for (; i < text.size() && text[i] != ' '; ++i) {
                w.text += text[i];
                w.to += advances[i] * size / 1000.0;
            }
            pen = w.to;
            drawn.append(w);
        }
        // The expected text of each word, in the order pdftotext reports them.
        const QStringList shown = readBack.split(' ', Qt::SkipEmptyParts);
        QCOMPARE(read.size(), drawn.size());
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            QCOMPARE(read[i].text, shown.value(i));
            // Each reported edge must lie within 0.01 point of the drawn one.
            QVERIFY2(qAbs(read[i].from - drawn[i].from) < 0.01 && qAbs(read[i].to - drawn[i].to) < 0.01,
                     qPrintable(QStringLiteral("%1: %2..%3, drawn at %4..%5").arg(drawn[i].text)
                                    .arg(read[i].from).arg(read[i].to).arg(drawn[i].from).arg(drawn[i].to)));
        }

        if (!boxes || !embed)
            return; // a reader draws a font that is not embedded in a face of its own
        // The boxes as drawn from the font program, one every glyph's advance: at 144 dpi, each
        // from 50 to 550 units of its advance, across the middle of their 700 units of height.
        PDFReaders::Run("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", file, dir.filePath("page")}, &code);
        QCOMPARE(code, 0);
        const QImage image(dir.filePath("page.png"));
        QCOMPARE(image.size(), QSize(800, 200));
        // 350 units is half the boxes' height. At size 50 that is 17.5 points above the baseline,
        // giving the row (60 − 17.5) × 2 = 85.
        const int y = qRound((baseline - 350 * size / 1000.0) * 2);
        QList<QPair<int, int>> runs;
        // Collects the runs of dark pixels, grey below 128, along that row. A pixel right after
        // the last run extends it.
        for (int px = 0; px < image.width(); ++px) {
            if (qGray(image.pixel(px, y)) >= 128)
                continue;
            if (!runs.isEmpty() && runs.last().second == px)
                runs.last().second = px + 1;
            else
                runs.append({px, px + 1});
        }
        QList<QPair<int, int>> boxesDrawn;
        pen = x;
        // Expected boxes span 50 to 550 units of each glyph's advance. For '+' at pen 20 that is
        // (20 + 2.5) × 2 = 45 to (20 + 27.5) × 2 = 95. Blanks move the pen but draw nothing.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != ' ')
                boxesDrawn.append({qRound((pen + 50 * size / 1000.0) * 2), qRound((pen + 550 * size / 1000.0) * 2)});
            pen += advances[i] * size / 1000.0;
        }
        QCOMPARE(runs, boxesDrawn);
    }

#ifdef ORVANTO_HAVE_FREETYPE
    void everyGlyphWidthInThePDF_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("fixed pitch: Liberation Mono") << "Liberation Mono";
        QTest::newRow("combining marks: DejaVu Sans") << "DejaVu Sans";
        QTest::newRow("cmap past its glyphs: Tiny") << "Tiny";
    }
    void everyGlyphWidthInThePDF()
    {
        // Every glyph's width as a reader takes it from the embedded font's /W and /DW equals
        // the font's own advance (FreeType's reading of it, in 1000 units per em).
        QFETCH(QString, family);
        QByteArray program;
        // Tiny is checked against the generated program, opened from memory. The other families
        // are checked against the installed file and its face index.
        if (family == QLatin1String("Tiny")) {
            program = FontBuilder::TinyEmbeddableFont();
            mLocator = std::make_shared<FakeFontLocator>();
            mLocator->Install("Tiny", "", file("tinyembed.ttf", program));
            mScopedLocator.emplace(mLocator);
        } else {
            ORVANTO_REQUIRE_FONT(installed(family), family);
        }
        PDFDocument document;
        auto page = std::make_shared<PDFPage>();
        // The text is A, B, Z, a blank, e and a combining acute, six characters in all.
        auto text = std::make_shared<FontTextItem>(family, false, false, QStringLiteral("ABZ e\u0301"), 10, 20);
        page->Append(text);
        document.AppendPage(page);
        const QByteArray pdf = write(document, true);
        QCOMPARE(PDFCheck::checkFrame(pdf), QString());
        // Takes /DW and, when there is one, the /W array of the CIDFontType2 object. The lazy
        // match takes the first /DW after the subtype.
        const QRegularExpressionMatch cid = QRegularExpression(
            "/Subtype /CIDFontType2 .*?/DW (\\d+) (?:/W \\[ (.*?)\\] )?>> endobj").match(QString::fromLatin1(pdf));
        QVERIFY2(cid.hasMatch(), pdf.left(4000).constData());
        const qint64 dw = cid.captured(1).toLongLong();
        QMap<qint64, qint64> w; // glyph -> width from /W
        // Each "g [ w1 w2 ... ]" gives the widths of the consecutive glyphs g, g + 1 and so on.
        const QRegularExpression run("(\\d+) \\[ ([\\d ]*)\\]");
        for (auto it = run.globalMatch(cid.captured(2)); it.hasNext();) {
            const auto m = it.next();
            qint64 glyph = m.captured(1).toLongLong();
            for (const QString &width : m.captured(2).split(' ', Qt::SkipEmptyParts))
                w.insert(glyph++, width.toLongLong());
        }

        FreeType freeType;
        const FT_Face face = program.isEmpty() ? freeType.open(text->font->FontFilePath(), text->font->FontFaceIndex())
                                               : freeType.open(program);
        QVERIFY(face);
        // No glyph listed in /W may lie past the font's glyph count.
        QVERIFY(w.isEmpty() || w.lastKey() < face->num_glyphs);
        QStringList wrong;
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            QCOMPARE(FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE), 0);
            // The advance is rounded to the nearest whole unit, like the written widths.
            const qint64 advance =
                qint64(std::nearbyint(face->glyph->metrics.horiAdvance * 1000.0 / face->units_per_EM));
            // A glyph missing from /W takes /DW, as a reader does.
            const qint64 written = w.value(g, dw);
            if (written != advance)
                wrong.append(QStringLiteral("glyph %1: %2, font %3").arg(g).arg(written).arg(advance));
        }
        // On failure, the message gives the count of wrong glyphs and the first ten of them. For
        // Tiny, the six glyphs shown are 1, 2 and then four 0s, since Z, the blank, e and the
        // accent all lie past its glyphs.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 glyphs: ").arg(wrong.size()).arg(face->num_glyphs)
                                             + wrong.mid(0, 10).join(QStringLiteral("; "))));
        // The text shows glyphs the font has: a character mapped past them shows glyph 0.
        if (!program.isEmpty())
            QVERIFY(pdf.contains("<000100020000000000000000> Tj"));
    }

    void codesNamedAfterAnotherGlyphShareItsWidth_data()
    {
        QTest::addColumn<QString>("family");
        // No soft hyphen: 0xAD would get the missing glyph's width.
        QTest::newRow("Noto Sans Math") << "Noto Sans Math";
        QTest::newRow("DejaVu Math TeX Gyre") << "DejaVu Math TeX Gyre";
        // A soft hyphen wider than the hyphen.
        QTest::newRow("Noto Sans Display") << "Noto Sans Display";
        // A no-break space of its own, narrower than the space (260 against 270), and no soft hyphen.
        QTest::newRow("Noto Sans Hebrew") << "Noto Sans Hebrew";
        // The sheets' characters alone: neither a no-break space nor a soft hyphen.
        QTest::newRow("DejaVu Sans, sheet characters") << "Sheet Characters";
    }
    void codesNamedAfterAnotherGlyphShareItsWidth()
    {
        // Windows ANSI names 0xA0 "space" and 0xAD "hyphen", after the glyphs of 0x20 and 0x2D,
        // and MuPDF stretches the one glyph of a name to the larger width either code has: the
        // array gives both codes the space's and the hyphen's width, every other code the advance
        // FreeType reads for the character Windows ANSI gives it.
        QFETCH(QString, family);
        if (family == QLatin1String("Sheet Characters")) {
            // An empty result means the face could not be produced, and the row is skipped.
            const QByteArray data = FontVariants::DejaVuSans(QString());
            ORVANTO_REQUIRE_FONT(!data.isEmpty(), "DejaVu Sans");
            mLocator = std::make_shared<FakeFontLocator>();
            mLocator->Install(family, "", file("sheetcharacters.ttf", data));
            mScopedLocator.emplace(mLocator);
        } else {
            ORVANTO_REQUIRE_FONT(installed(family), family);
        }
        auto font = loaded(family);
        PDFObjectArray objects(1);
        PDFDocumentInfoForPDFPage info;
        font->_AddObjects(objects, &info);
        // With objects(1) the widths are object 2, and the first four tokens are "2 0 obj [".
        const QList<QByteArray> numbers = objects[2]->_GetPDFCode(0).split(' ').mid(4, 256);
        QCOMPARE(numbers.size(), 256);

        FreeType freeType;
        const FT_Face face = freeType.open(font->FontFilePath(), font->FontFaceIndex());
        QVERIFY(face);
        QList<qint64> advances;
        for (int code = 0; code < 256; ++code) {
            // Each code goes to its Windows ANSI character and then through the face's cmap. A
            // character the face lacks gets glyph 0 and its advance.
            const FT_UInt glyph = FT_Get_Char_Index(face, PDFTextEncoding::WinAnsiToUnicode(quint8(code)));
            QCOMPARE(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
            advances.append(qint64(std::nearbyint(face->glyph->metrics.horiAdvance * 1000.0 / face->units_per_EM)));
        }
        // The row only means something when the face's own advance for 0xAD or 0xA0 differs from
        // that of the hyphen or the space.
        QVERIFY2(advances[0xAD] != advances['-'] || advances[0xA0] != advances[' '],
                 "the face's own widths of the two codes already agree");

        // The expected widths are the FreeType advances, except that 0xAD takes the hyphen's and
        // 0xA0 the space's.
        QList<qint64> expected = advances;
        expected[0xAD] = advances['-'];
        expected[0xA0] = advances[' '];
        QStringList wrong;
        for (int code = 0; code < 256; ++code) {
            if (numbers[code].toLongLong() != expected[code])
                wrong.append(QStringLiteral("0x%1: %2, not %3").arg(code, 2, 16, QLatin1Char('0'))
                                 .arg(QString::fromLatin1(numbers[code])).arg(expected[code]));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        // Measuring the characters agrees with the array.
        QCOMPARE(font->GetCharacterWidth(0xAD), font->GetCharacterWidth('-'));
        QCOMPARE(font->GetCharacterWidth(0xA0), font->GetCharacterWidth(' '));
    }

    void widthsEqualFreeTypeAdvances_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << false << false;
        QTest::newRow("Liberation Serif bold italic") << "Liberation Serif" << true << true;
        QTest::newRow("Liberation Mono") << "Liberation Mono" << false << false;
    }
    void widthsEqualFreeTypeAdvances()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        ORVANTO_REQUIRE_FONT(installed(family), family);
        auto font = loaded(family, bold, italic);
        FreeType freeType;
        // Opened without a face index, so FreeType reads face 0 of the file.
        const FT_Face face = freeType.open(font->FontFilePath());
        QVERIFY(face);
        const QString text = QString("7 × 8 = 56, 9 ÷ 3, Name: Page 1 äöü ß €–•");
        for (char32_t c : text.toUcs4()) {
            // FT_Load_Char maps the character through the face's cmap. The comparison is exact, on
            // the unrounded scaled advance.
            QCOMPARE(FT_Load_Char(face, c, FT_LOAD_NO_SCALE), 0);
            const double advance = face->glyph->metrics.horiAdvance * 1000.0 / face->units_per_EM;
            QCOMPARE(font->GetCharacterWidth(qint32(c)), advance);
        }
    }
#endif
};


// Runs the test object under a QCoreApplication without a GUI. The moc include supplies the
// meta-object this single-file test's slots need.
QTEST_GUILESS_MAIN(TestFontObjects)
#include "tst_fontobjects.moc"
