// The reader against the test fonts (cmake/TestFonts.cmake): DejaVu Sans, Liberation 1.x beside
// 2.x, Noto Sans, and Cantarell, whose faces have PostScript outlines.

#include "PDFDocumentException.h"
#include "FontLocator.h"
#include "PDFClasses.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFGlyphWidths.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"

#include <QFileInfo>
#include <QTest>
#include <memory>

#ifdef ORVANTO_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

// Holds every object load builds, so a test can reach the font, its file, its widths and its
// metrics from one value.
struct LoadedFont
{
    std::shared_ptr<PDFFont> font;
    std::shared_ptr<PDFFontFile> file;
    std::shared_ptr<PDFGlyphWidths> widths;
    PDFFontMetrics metrics;
};

// Builds each object from the one before it: the font, then the file from the font, then the
// widths from the file, then the metrics from the file and the widths. A family that cannot be
// found throws PDFDocumentException from the PDFFont constructor, so no later step runs for it.
LoadedFont load(const QString &family, bool bold, bool italic)
{
    LoadedFont f;
    f.font = std::make_shared<PDFFont>(family, bold, italic);
    f.file = std::make_shared<PDFFontFile>(f.font, true);
    f.widths = std::make_shared<PDFGlyphWidths>(*f.file, family);
    f.metrics.GetInfoFromFontFile(*f.file, *f.widths);
    return f;
}

// Asks the locator twice, first with an empty style and then with "Regular". Either nonzero result
// counts as installed, so a family listed only under "Regular" still passes.
bool installed(const QString &family)
{
    return FontLocator::Instance()->FindFromName(family, QString()) != 0
           || FontLocator::Instance()->FindFromName(family, QStringLiteral("Regular")) != 0;
}

} // namespace

class TestInstalledFonts : public QObject
{
    Q_OBJECT

private slots:
    // A failure here stops every test function from running, so a missing package shows up as this
    // one message rather than as many unrelated failures.
    void initTestCase()
    {
        QVERIFY2(installed("DejaVu Sans") && installed("Liberation Sans") && installed("Cantarell"),
                 "the test fonts are needed (fonts-dejavu-core, fonts-liberation2, fonts-cantarell)");
    }

    // What a person checking the font support wants to see: face, file, PostScript name and
    // metrics, or the exact error.
    void report_data()
    {
        // An empty error column means loading must succeed and match file and psName. A non-empty
        // one is the exact message the exception must carry.
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("psName");
        QTest::addColumn<QString>("error");
        QTest::newRow("DejaVu Sans bold italic") << "DejaVu Sans" << true << true
                                                 << "DejaVuSans-BoldOblique.ttf"
                                                 << "DejaVuSans-BoldOblique" << "";
        QTest::newRow("Liberation Serif") << "Liberation Serif" << false << false
                                          << "LiberationSerif-Regular.ttf" << "LiberationSerif"
                                          << "";
        // The family is given in lower case, yet the row still expects the Italic file. The lookup
        // must not depend on case.
        QTest::newRow("Liberation Serif italic, different case")
            << "liberation serif" << false << true << "LiberationSerif-Italic.ttf"
            << "LiberationSerif-Italic" << "";
        QTest::newRow("not installed") << "Orvanto Nonexistent Sans" << true << false << ""
                                       << "" << "Could not find font \"Orvanto Nonexistent Sans.\"";
    }

    void report()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, file);
        QFETCH(QString, psName);
        QFETCH(QString, error);
        try {
            // For the "not installed" row this throws, so nothing is printed and control goes
            // straight to the catch block.
            const LoadedFont f = load(family, bold, italic);
            const PDFFontMetrics &m = f.metrics;
            // The PostScript name comes from the raw "name" table of the loaded file, not from the
            // requested family, so it shows which face was really opened.
            const QString ps = PDFUtil::ReadPostScriptName(f.file->GetTable("name")->Data);
            qInfo().noquote() << QStringLiteral("%1%2%3: face %4, file %5, PostScript name %6")
                                     .arg(family, bold ? " bold" : "", italic ? " italic" : "",
                                          PDFUtil::GenerateLongFontName(family, f.font->Bold(),
                                                                        f.font->Italic()),
                                          f.font->FontFilePath(), ps);
            qInfo().noquote()
                << QStringLiteral("  Ascent %1 Descent %2 Leading %3 AvgAdvanceWidth %4 "
                                  "MaxAdvanceWidth %5 MinLeftSideBearing %6 MinRightSideBearing %7 "
                                  "CapHeight %8")
                       .arg(m.Ascent).arg(m.Descent).arg(m.Leading).arg(m.AvgAdvanceWidth)
                       .arg(m.MaxAdvanceWidth).arg(m.MinLeftSideBearing)
                       .arg(m.MinRightSideBearing).arg(m.CapHeight);
            qInfo().noquote()
                << QStringLiteral("  xHeight %1 ItalicAngle %2 UnderlinePosition %3 "
                                  "UnderlineThickness %4 StemV %5 StemH %6 StrikeoutPosition %7 "
                                  "StrikeoutThickness %8")
                       .arg(m.xHeight).arg(m.ItalicAngle).arg(m.UnderlinePosition)
                       .arg(m.UnderlineThickness).arg(m.StemV).arg(m.StemH)
                       .arg(m.StrikeoutPosition).arg(m.StrikeoutThickness);
            // This check runs after the report lines, so a row that expected an error but loaded
            // anyway still logs what it found before failing.
            QVERIFY(error.isEmpty());
            QCOMPARE(QFileInfo(f.font->FontFilePath()).fileName(), file);
            QCOMPARE(ps, psName);
            QCOMPARE(f.font->Bold(), bold);
            QCOMPARE(f.font->Italic(), italic);
        } catch (const PDFDocumentException &e) {
            // A row with an empty error that throws fails at the next comparison, because the
            // message is compared against the empty string.
            qInfo().noquote() << family << "error" << e.ErrorNumber() << e.Message();
            QCOMPARE(e.Message(), error);
            // Every missing-font failure must carry error number 7, not just the right text.
            QCOMPARE(e.ErrorNumber(), 7);
        }
    }

    void liberationSansMetrics()
    {
        const LoadedFont f = load("Liberation Sans", false, false);
        const PDFFontMetrics &m = f.metrics;
        // Metrics are scaled to 1000 units per em. For example, the ascent of 1854 font units
        // gives 1854 / 2048 * 1000 = 905.2734375, and the trailing comments give the font units
        // behind each value.
        QCOMPARE(f.widths->UnitsPerEM, 2048);
        QCOMPARE(m.Ascent, 905.2734375f);    // 1854
        QCOMPARE(m.Descent, -211.9140625f);  // -434
        QCOMPARE(m.Leading, 32.71484375f);   // 67
        QCOMPARE(m.UnderlineThickness, 73.2421875f); // 150
        QCOMPARE(m.ItalicAngle, 0.0f);
        // 455 / 2048 * 1000 = 222.16796875.
        QCOMPARE(m.StemV, 222.16796875f); // the advance of "l", 455 units
        // These four are expected to stay at zero for this face, and an exact comparison catches
        // any value filled in from elsewhere.
        QCOMPARE(m.AvgAdvanceWidth, 0.0f);
        QCOMPARE(m.CapHeight, 0.0f);
        QCOMPARE(m.xHeight, 0.0f);
        QCOMPARE(m.StemH, 0.0f);
        const LoadedFont italic = load("Liberation Sans", false, true);
        // The upright face gives 0 and the italic one -12, so the angle comes from the chosen
        // face.
        QCOMPARE(italic.metrics.ItalicAngle, -12.0f);
    }

    void fontsThatTheWriterCannotRead()
    {
        // An empty string means the writer can use the font; any text is the reason it cannot.
        QCOMPARE(PDFClasses::FontProblem("DejaVu Sans", true, true), QString());
        QCOMPARE(PDFClasses::FontProblem("Liberation Serif", false, false), QString());
        QVERIFY(!PDFClasses::FontProblem("Orvanto Nonexistent Sans", false, false).isEmpty());
        // Installed, but only as .otf files with PostScript outlines (CFF).
        QVERIFY(PDFFont("Cantarell", false, false)._LocateFontFile());
        // This must come before the call that logs the warning. If that warning is never logged,
        // the test fails.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Font check of Cantarell failed: Unknown font "
                                                "file format\\. File: .*"));
        QVERIFY(!PDFClasses::FontProblem("Cantarell", false, false).isEmpty());
    }

    void systemNamesFindTheDesktopFont()
    {
        // The name "System" must resolve to a file, and the font keeps reporting the name it was
        // asked for.
        PDFFont font("System", false, false);
        QVERIFY(font._LocateFontFile());
        QCOMPARE(font.FontName(), QString("System"));
        PDFFont small("SmallSystem", true, false);
        QVERIFY(small._LocateFontFile());
    }

    void noSilentSubstitutes()
    {
        // fontconfig would match "Arial" to Liberation Sans; the lookup must not.
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, PDFFont("Arial", false, false));
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, PDFFont("sans-serif", false, false));
        // Condensed faces share the family name: the plain face is still the one found.
        PDFFont oblique("DejaVu Sans", false, true);
        // The plain oblique file is expected, not a condensed one that shares the family name.
        QCOMPARE(QFileInfo(oblique.FontFilePath()).fileName(), QString("DejaVuSans-Oblique.ttf"));
    }

#ifdef ORVANTO_HAVE_FREETYPE
    void unicodeSubtableAgreesWithFreeType_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans";
        QTest::newRow("Liberation Serif") << "Liberation Serif";
    }

    void unicodeSubtableAgreesWithFreeType()
    {
        QFETCH(QString, family);
        const LoadedFont f = load(family, false, false);
        // This is the (3,1) subtable, Windows platform with Unicode BMP encoding. Without it the
        // comparison below has nothing to check.
        const auto table = f.file->CMap->GetEncodingTable(3, 1);
        QVERIFY(table);

        // Released on every return, also when a comparison below fails early.
        FT_Library library = nullptr;
        // A nonzero FreeType error code fails the test before any owner is created, so nothing is
        // left to release.
        QCOMPARE(FT_Init_FreeType(&library), 0);
        // The deleter runs on every return, including the early returns made by failed QCOMPARE or
        // QVERIFY macros.
        const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, &FT_Done_FreeType);
        FT_Face face = nullptr;
        QCOMPARE(FT_New_Face(library, f.font->FontFilePath().toLocal8Bit().constData(), 0, &face),
                 0);
        const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, &FT_Done_Face);
        bool selected = false;
        // This selects the same (3,1) map in FreeType so both sides read the same subtable. If
        // several maps match, the last one wins.
        for (int i = 0; i < face->num_charmaps; ++i) {
            if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 1)
                selected = FT_Set_Charmap(face, face->charmaps[i]) == 0;
        }
        QVERIFY(selected);
        int mapped = 0;
        int differences = 0;
        QString first;
        // Every BMP code is compared. Only the first difference is kept for the message, as the
        // code in hex padded to four characters, but all of them are counted.
        for (int code = 0; code <= 0xFFFF; ++code) {
            const int expected = int(FT_Get_Char_Index(face, FT_ULong(code)));
            const int got = table->GetGlyphIndex(code);
            // This counts the codes FreeType maps to a real glyph, because glyph 0 means unmapped.
            mapped += expected != 0;
            if (got != expected && differences++ == 0)
                first = QStringLiteral("U+%1: %2, FreeType %3").arg(code, 4, 16).arg(got).arg(expected);
        }
        QVERIFY2(differences == 0, qPrintable(first));
        // Which of the two installed Liberation versions the screen draws differs between machines
        // (1.x maps 667 characters, 2.x over 2000): either is a many-segment subtable.
        QVERIFY2(mapped > 600, qPrintable(QString::number(mapped)));

        // Every glyph's advance, also those past the last horizontal metric.
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            // FT_LOAD_NO_SCALE gives the advance in font units, so dividing by units_per_EM and
            // multiplying by 1000 puts it on the same scale as GlyphWidth; for example, 455 units
            // in a 2048-unit em gives 222.16796875.
            QCOMPARE(FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE), 0);
            const double expected = face->glyph->metrics.horiAdvance / double(face->units_per_EM) * 1000;
            // The widths are compared exactly, and the first mismatch ends the test naming the
            // glyph and both values.
            if (f.widths->GlyphWidth(qint32(g)) != expected)
                QFAIL(qPrintable(QStringLiteral("glyph %1: %2, FreeType %3")
                                     .arg(g).arg(f.widths->GlyphWidth(qint32(g))).arg(expected)));
        }
        // This is cast to float because the metrics are floats. Otherwise the double result would
        // not compare equal.
        QCOMPARE(f.metrics.Ascent, float(face->ascender / double(face->units_per_EM) * 1000));
        QCOMPARE(f.metrics.Descent, float(face->descender / double(face->units_per_EM) * 1000));
    }
#endif
};

QTEST_MAIN(TestInstalledFonts)
#include "tst_installedfonts.moc"
