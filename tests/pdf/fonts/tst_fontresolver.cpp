// Which face the PDF draws for a font name, against the test fonts (cmake/TestFonts.cmake): two
// sans families behind the alias, Liberation 1.x beside 2.x, a face whose full name is not its
// family and style (DejaVu Math TeX Gyre), families whose faces have PostScript outlines
// (Cantarell, Nimbus Sans, Z003), and faces that lack characters a sheet draws (Noto Sans Linear
// A, Noto Sans Devanagari, Noto Sans Math). The test runs twice: with Noto Sans as the desktop's font, and with
// Cantarell (ORVANTO_TEST_DESKTOP).
//
// The face the screen draws is told by its tables: QRawFont::fromFont reads the tables of the
// face the screen draws for a font, and the writer's file must hold those very tables.

#include "support/MissingFont.h"
#include "FontLocator.h"
#include "PDFClasses.h"
#include "PDFFont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

namespace {

QString desktop() { return qEnvironmentVariable("ORVANTO_TEST_DESKTOP"); }

QString fixtureFolder() { return QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).absolutePath(); }

// The tables that tell one face from another, also two versions of one face.
QByteArray identity(const QRawFont &face)
{
    return face.fontTable("head") + face.fontTable("name");
}

QByteArray identityOfFile(const QString &path)
{
    return identity(QRawFont(path, 12));
}

QRawFont faceTheScreenDraws(const QString &family, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(12);
    font.setBold(bold);
    font.setItalic(italic);
    return QRawFont::fromFont(font);
}

} // namespace

class TestFontResolver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop() == "noto" || desktop() == "cantarell",
                 "run through ctest: the test fonts are set up by the build");
        // The cases are all there: a test that passes because a package is missing is no test.
        for (const char *file : {"noto/NotoSans-Regular.ttf", "dejavu/DejaVuSans.ttf",
                                 "liberation/LiberationSans-Regular.ttf",
                                 "liberation2/LiberationSans-Regular.ttf", "cantarell/Cantarell-Regular.otf",
                                 "dejavu/DejaVuSansCondensed-Bold.ttf", "dejavu/DejaVuMathTeXGyre.ttf",
                                 "urw/NimbusSans-Regular.otf", "urw/NimbusSans-Italic.otf",
                                 "urw/NimbusSans-BoldItalic.otf", "urw/Z003-MediumItalic.otf",
                                 "urwtype1/NimbusSans-Regular.pfb", "urwtype1/Z003-MediumItalic.pfb",
                                 "noto/NotoSansLinearA-Regular.ttf", "noto/NotoSansDevanagari-Regular.ttf",
                                 "noto/NotoSansMath-Regular.ttf"}) {
            const QString path = fixtureFolder() + '/' + QLatin1String(file);
            QVERIFY2(QFileInfo::exists(path),
                     qPrintable(TestSupport::MissingFont(QFileInfo(path).fileName(), path + " is missing")));
        }
        QVERIFY(identityOfFile(fixtureFolder() + "/liberation/LiberationSans-Regular.ttf")
                != identityOfFile(fixtureFolder() + "/liberation2/LiberationSans-Regular.ttf"));
    }

    void writerDrawsTheFaceTheScreenDraws_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // DejaVu Math TeX Gyre: one Regular face, full name "DejaVuMathTeXGyre-Regular".
        for (const char *family : {"Liberation Sans", "Liberation Serif", "Noto Sans", "DejaVu Sans",
                                   "DejaVu Math TeX Gyre"}) {
            for (int style = 0; style < 4; ++style) {
                const bool bold = style & 1;
                const bool italic = style & 2;
                QTest::addRow("%s%s%s", family, bold ? " bold" : "", italic ? " italic" : "")
                    << QString::fromLatin1(family) << bold << italic;
            }
        }
    }
    void writerDrawsTheFaceTheScreenDraws()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const PDFFont font(family, bold, italic);
        const QRawFont screen = faceTheScreenDraws(family, bold, italic);
        QVERIFY(screen.isValid());
        QVERIFY2(identityOfFile(font.FontFilePath()) == identity(screen),
                 qPrintable(QStringLiteral("the writer draws %1, the screen %2 %3")
                                .arg(font.FontFilePath(), screen.familyName(), screen.styleName())));
        QCOMPARE(font.FontFaceIndex(), 0);
    }

    void standardFamiliesTakeTheScreensLiberationFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Helvetica") << "Helvetica" << "Liberation Sans" << false << false;
        QTest::newRow("Helvetica bold italic") << "Helvetica" << "Liberation Sans" << true << true;
        QTest::newRow("Times bold italic") << "Times" << "Liberation Serif" << true << true;
        QTest::newRow("Times italic") << "Times" << "Liberation Serif" << false << true;
    }
    void standardFamiliesTakeTheScreensLiberationFace()
    {
        // Liberation 1.x and 2.x are both installed: of the two files of a face, the one the
        // screen draws.
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const PDFFont font(family, bold, italic);
        QVERIFY(identityOfFile(font.FontFilePath()) == identity(faceTheScreenDraws(standIn, bold, italic)));
    }

    void systemIsTheDesktopFace_data()
    {
        // The test desktops draw their smallest readable font with DejaVu Sans, their general
        // font with Noto Sans or Cantarell.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("desktopFont");
        QTest::addColumn<QString>("screenFamily");
        QTest::addColumn<QString>("pdfFile");
        const bool noto = desktop() == "noto";
        QTest::newRow("System") << "System" << int(QFontDatabase::GeneralFont)
                                << QString(noto ? "Noto Sans" : "Cantarell") << "NotoSans-Regular.ttf";
        QTest::newRow("SmallSystem") << "SmallSystem" << int(QFontDatabase::SmallestReadableFont)
                                     << "DejaVu Sans" << "DejaVuSans.ttf";
    }
    void systemIsTheDesktopFace()
    {
        QFETCH(QString, name);
        QFETCH(int, desktopFont);
        QFETCH(QString, screenFamily);
        QFETCH(QString, pdfFile);
        const QRawFont screen =
            QRawFont::fromFont(QFontDatabase::systemFont(QFontDatabase::SystemFont(desktopFont)));
        QVERIFY(screen.isValid());
        QCOMPARE(screen.familyName(), screenFamily);
        const PDFFont font(name, false, false);
        QCOMPARE(PDFClasses::FontProblem(name, false, false), QString());
        QCOMPARE(QFileInfo(font.FontFilePath()).fileName(), pdfFile);
        if (screenFamily != "Cantarell") {
            // The desktop's face is readable TrueType: the very file the screen draws.
            QVERIFY(identityOfFile(font.FontFilePath()) == identity(screen));
        }
        // Cantarell has PostScript outlines: the first readable TrueType sans face behind the
        // alias takes its place.
    }

    void fontCheckSaysWhich_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("logged"); // the face found failed to load, which the debug log tells
        auto postScript = [](const char *family) {
            return QStringLiteral("\"%1\" has PostScript outlines; choose a TrueType font")
                .arg(QLatin1String(family));
        };
        QTest::newRow("CFF by name") << "Cantarell" << false << false << postScript("Cantarell") << true;
        QTest::newRow("CFF bold by name") << "Cantarell" << true << false << postScript("Cantarell") << true;
        // The names the font list gives a family that several foundries ship: CFF and Type 1.
        QTest::newRow("CFF of one foundry")
            << "Nimbus Sans [UKWN]" << false << false << postScript("Nimbus Sans [UKWN]") << true;
        QTest::newRow("Type 1 of the other")
            << "Nimbus Sans [urw]" << false << false << postScript("Nimbus Sans [urw]") << true;
        // Italic and bold italic CFF faces only: whichever style is asked, the outlines are why.
        QTest::newRow("CFF italics, regular asked")
            << "Nimbus Sans [URW ]" << false << false << postScript("Nimbus Sans [URW ]") << false;
        QTest::newRow("CFF italics, bold asked")
            << "Nimbus Sans [URW ]" << true << false << postScript("Nimbus Sans [URW ]") << false;
        QTest::newRow("CFF italics, italic asked")
            << "Nimbus Sans [URW ]" << false << true << postScript("Nimbus Sans [URW ]") << true;
        // One Medium Italic face, which no style the lookup tries names.
        QTest::newRow("Type 1 medium italic only") << "Z003 [urw]" << false << false << postScript("Z003 [urw]")
                                                   << false;
        QTest::newRow("Type 1 medium italic only, italic asked")
            << "Z003 [urw]" << false << true << postScript("Z003 [urw]") << false;
        QTest::newRow("CFF medium italic only, bold italic asked")
            << "Z003 [UKWN]" << true << true << postScript("Z003 [UKWN]") << false;
        QTest::newRow("bold face only")
            << "DejaVu Sans Condensed" << false << false
            << "\"DejaVu Sans Condensed\" has no regular face installed; choose another font or style" << false;
        QTest::newRow("bold face only, bold") << "DejaVu Sans Condensed" << true << false << "" << false;
        QTest::newRow("not installed") << "Orvanto Nowhere Sans" << false << false
                                       << "No installed font is named \"Orvanto Nowhere Sans\"" << false;
        QTest::newRow("not installed, italic") << "Orvanto Nowhere Sans" << false << true
                                               << "No installed font is named \"Orvanto Nowhere Sans\"" << false;
        QTest::newRow("readable") << "Noto Sans" << true << false << "" << false;
        QTest::newRow("desktop font") << "System" << false << false << "" << false;
        // Its full name is "DejaVuMathTeXGyre-Regular": found by family and style.
        QTest::newRow("full name not family and style") << "DejaVu Math TeX Gyre" << false << false << "" << false;
        QTest::newRow("full name not family and style, bold italic")
            << "DejaVu Math TeX Gyre" << true << true << "" << false;
    }
    void fontCheckSaysWhich()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, problem);
        QFETCH(bool, logged);
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Font check of .* failed: "));
        QCOMPARE(PDFClasses::FontProblem(family, bold, italic), problem);
    }

    void fontCheckAsksForTheCharactersDrawn_data()
    {
        // What sheets draw: the digits, the signs, the name line and the page numbers.
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("problem");
        const QString everything = QStringLiteral("0123456789+-×÷∙:*x/,InfName: Page ");
        QTest::newRow("no digits") << "Noto Sans Linear A" << false << "0123456789+Name: "
                                   << "\"Noto Sans Linear A\" has no digits 0 1 2 3 4 5 6 7 8 9, letters N a m e, "
                                      "plus sign (+) or colon (:); choose a font that has them";
        QTest::newRow("digits and signs, no Latin letters")
            << "Noto Sans Devanagari" << false << "0123456789+-×÷Name: Page "
            << "\"Noto Sans Devanagari\" has no letters N a m e P g; choose a font that has them";
        // No bold face: the regular one is drawn, and checked.
        QTest::newRow("digits and signs, no Latin letters, bold asked")
            << "Noto Sans Devanagari" << true << "0123456789x"
            << "\"Noto Sans Devanagari\" has no letter x; choose a font that has it";
        QTest::newRow("what a sheet without name line and page numbers draws")
            << "Noto Sans Devanagari" << false << "0123456789+-×÷" << "";
        // The bullet operator is written as the middle dot, which the font lacks (the bullet
        // operator it has): the middle dot is named, and the sign chosen as why it is asked for.
        QTest::newRow("bullet operator") << "Noto Sans Math" << false << "0123456789∙"
                                         << "\"Noto Sans Math\" has no middle dot (·), which a PDF writes for the "
                                            "bullet operator (∙); choose a font that has it";
        QTest::newRow("times sign") << "Noto Sans Math" << false << "0123456789×" << "";
        QTest::newRow("everything") << "Noto Sans" << true << everything << "";
        QTest::newRow("standard family") << "Helvetica" << false << everything << "";
        QTest::newRow("desktop font") << "System" << false << everything << "";
        QTest::newRow("generic family") << "Serif" << false << everything << "";
        // A face that cannot be written is refused for that, whatever it lacks.
        QTest::newRow("PostScript outlines") << "Nimbus Sans [UKWN]" << false << everything
                                             << "\"Nimbus Sans [UKWN]\" has PostScript outlines; choose a TrueType font";
    }
    void fontCheckAsksForTheCharactersDrawn()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, drawn);
        QFETCH(QString, problem);
        if (family.startsWith("Nimbus"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Font check of .* failed: "));
        QCOMPARE(PDFClasses::FontProblem(family, bold, false, drawn), problem);
        // Without the characters the face is only asked whether it can be written.
        if (problem.contains(" has no "))
            QCOMPARE(PDFClasses::FontProblem(family, bold, false), QString());
    }
};

QTEST_MAIN(TestFontResolver)
#include "tst_fontresolver.moc"
