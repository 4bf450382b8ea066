#include "support/FakeFontLocator.h"
#include "FontBuilder.h"
#include "FontVariants.h"
#include "support/MissingFont.h"
#include "support/NamedPipe.h"

#include "PDFDocumentException.h"
#include "PDFClasses.h"
#include "PDFFont.h"
#include "PDFFontUtil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

class TestFontLookup : public QObject
{
    Q_OBJECT

    std::optional<FontLocator::Scoped> mScopedLocator;

    // A face of the family "F" for the tables below: its bytes and its file's suffix.
    struct FaceFile
    {
        QByteArray data;
        QString suffix = QStringLiteral("ttf");
    };

    // Installs the faces of the family "F", each given as "Style=kind", in files of their own in
    // `dir` that `make` fills from the kind; a kind behind "dfont:" puts the face into the
    // family's one suitcase, as the font "F Style", listed by its place in the suitcase as
    // fontconfig lists a suitcase's faces; one behind "listed:" is a face that the family lists
    // and no name finds (a second version of a face, or a condensed face of the same style).
    // Then puts the locator in place.
    void installFamily(const QTemporaryDir &dir, const QStringList &installed,
                       const std::function<FaceFile(const QString &kind)> &make,
                       const std::shared_ptr<FakeFontLocator> &locator = std::make_shared<FakeFontLocator>())
    {
        QList<FontBuilder::SuitcaseFont> suitcase;
        const QString suitcasePath = dir.filePath("F.dfont");
        for (const QString &face : installed) {
            const QString style = face.section('=', 0, 0);
            QString kind = face.section('=', 1);
            const bool inSuitcase = kind.startsWith("dfont:");
            const bool listedOnly = kind.startsWith("listed:");
            kind.remove(QStringLiteral("dfont:"));
            kind.remove(QStringLiteral("listed:"));
            const FaceFile made = make(kind);
            QVERIFY2(!made.data.isEmpty(), qPrintable(face));
            if (inSuitcase) {
                locator->Install("F", style, suitcasePath, qint32(suitcase.size()));
                suitcase.append({"F " + style, made.data});
                continue;
            }
            QFile file(dir.filePath(QString(style).remove(' ') + (listedOnly ? "-listed." : ".") + made.suffix));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(made.data) == made.data.size());
            if (listedOnly)
                locator->List("F", style, file.fileName());
            else
                locator->Install("F", style, file.fileName());
        }
        if (!suitcase.isEmpty()) {
            QFile file(suitcasePath);
            const QByteArray data = FontBuilder::Dfont(suitcase);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
        }
        mScopedLocator.emplace(locator);
    }

private slots:
    void cleanup() { mScopedLocator.reset(); }

    void candidateOrder_data()
    {
        QTest::addColumn<QStringList>("installed"); // "Style" per installed face, "" = bare name
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("boldAfter");
        QTest::addColumn<bool>("italicAfter");

        QTest::newRow("bold italic found as Italic on the third try")
            << QStringList{"", "Bold", "Italic"} << true << true
            << QStringList{"F Bold Italic", "F Bold Oblique", "F Italic"} << true << true;
        QTest::newRow("bold italic falls back to Bold, drops italic")
            << QStringList{"", "Bold"} << true << true
            << QStringList{"F Bold Italic", "F Bold Oblique", "F Italic", "F Oblique", "F Bold"}
            << true << false;
        QTest::newRow("bold italic found as Bold Oblique")
            << QStringList{"", "Bold Oblique"} << true << true
            << QStringList{"F Bold Italic", "F Bold Oblique"} << true << true;
        QTest::newRow("italic found as Oblique") << QStringList{"", "Oblique"} << false << true
                                                 << QStringList{"F Italic", "F Oblique"} << false
                                                 << true;
        QTest::newRow("bold found only as Regular")
            << QStringList{"Regular"} << true << false
            << QStringList{"F Bold", "F", "F Regular"} << false << false;
        QTest::newRow("bold italic found only as Roman")
            << QStringList{"Roman"} << true << true
            << QStringList{"F Bold Italic", "F Bold Oblique", "F Italic", "F Oblique", "F Bold",
                           "F", "F Regular", "F Roman"}
            << false << false;
        QTest::newRow("plain found as the bare name")
            << QStringList{"", "Regular"} << false << false << QStringList{"F"} << false << false;
        QTest::newRow("bold found") << QStringList{"", "Bold"} << true << false
                                    << QStringList{"F Bold"} << true << false;
    }

    void candidateOrder()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QStringList, asked);
        QFETCH(bool, boldAfter);
        QFETCH(bool, italicAfter);

        auto locator = std::make_shared<FakeFontLocator>();
        for (const QString &style : installed)
            locator->Install("F", style);
        mScopedLocator.emplace(locator);

        PDFFont font("F", bold, italic);
        QCOMPARE(locator->Asked, asked);
        QCOMPARE(font.Bold(), boldAfter);
        QCOMPARE(font.Italic(), italicAfter);
        QCOMPARE(font.FontName(), QString("F"));
        QVERIFY(font.ATSFontHandle() != 0);
    }

    void notInstalledFamily()
    {
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("Other", "");
        mScopedLocator.emplace(locator);
        try {
            PDFFont font("Missing Family", true, false);
            QFAIL("a family that is not installed was found");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), 7);
            QCOMPARE(e.Message(), QString("Could not find font \"Missing Family.\""));
        }
        QVERIFY(!PDFClasses::FontProblem("Missing Family", false, false).isEmpty());
    }

    void fontCheckSaysWhyNoFaceOfTheStyleIsFound_data()
    {
        // Faces of the family "F" as "Style=kind": a TrueType font the writer reads, one it cannot
        // read, a CFF .otf, a collection and a bitmap font.
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("problem"); // ending in ": ", any message may follow

        const QString missingRegular =
            QStringLiteral("\"F\" has no regular face installed; choose another font or style");
        const QString postScript = QStringLiteral("\"F\" has PostScript outlines; choose a TrueType font");
        const QString collection =
            QStringLiteral("\"F\" is kept in a font collection; choose a font of a file of its own");
        QTest::newRow("another style is written")
            << QStringList{"Bold=ttf"} << false << true
            << "\"F\" has no italic face installed; choose another font or style";
        QTest::newRow("another style has PostScript outlines") << QStringList{"Italic=otf"} << false << false
                                                               << postScript;
        QTest::newRow("another style is in a collection") << QStringList{"Bold=ttc"} << true << true << collection;
        // The writer cannot read the bold face either: the style is not all that is missing.
        QTest::newRow("another style is damaged") << QStringList{"Bold=damaged"} << false << false
                                                  << "\"F\" cannot be read: ";
        // Faces that no style the lookup tries names: no choice of bold and italic writes them.
        QTest::newRow("TrueType medium italic only")
            << QStringList{"Medium Italic=ttf"} << false << false
            << "\"F\" has only Medium Italic TrueType faces, which a PDF cannot choose; choose another font";
        QTest::newRow("TrueType medium italic only, bold italic asked")
            << QStringList{"Medium Italic=ttf"} << true << true
            << "\"F\" has only Medium Italic TrueType faces, which a PDF cannot choose; choose another font";
        QTest::newRow("TrueType light and medium italic only")
            << QStringList{"Medium Italic=ttf", "Light=ttf"} << false << true
            << "\"F\" has only Light and Medium Italic TrueType faces, which a PDF cannot choose; choose another font";
        QTest::newRow("PostScript medium italic only") << QStringList{"Medium Italic=otf"} << true << false
                                                       << postScript;
        QTest::newRow("light face in a collection only") << QStringList{"Light=ttc"} << false << true << collection;
        QTest::newRow("bitmap medium italic only") << QStringList{"Medium Italic=pcf"} << false << false
                                                   << "\"F\" cannot be read: ";
        QTest::newRow("PostScript italic, TrueType light")
            << QStringList{"Italic=otf", "Light=ttf"} << false << false
            << "\"F\" has only Light TrueType faces, which a PDF cannot choose; choose another font";
        // A TrueType face that a style finds makes the style the only thing missing.
        QTest::newRow("TrueType bold and medium italic")
            << QStringList{"Bold=ttf", "Medium Italic=ttf"} << false << false << missingRegular;
        QTest::newRow("another family only") << QStringList{} << false << false
                                             << "No installed font is named \"F\"";
    }
    void fontCheckSaysWhyNoFaceOfTheStyleIsFound()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, problem);

        QTemporaryDir dir;
        const QHash<QString, QByteArray> kinds{
            {"ttf", FontBuilder::TinyFont().Data()},
            {"damaged", QByteArray("true\0\0", 6)},
            {"otf", QByteArray("OTTO\0\0\0\0", 8)},
            {"ttc", QByteArray("ttcf\0\1\0\0", 8)},
            {"pcf", QByteArray("\1fcp\0\0\0\0", 8)},
        };
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("Other", "");
        installFamily(dir, installed, [&](const QString &kind) {
            return FaceFile{kinds.value(kind), kind == "damaged" ? QStringLiteral("ttf") : kind};
        }, locator);
        if (QTest::currentTestFailed())
            return;

        const QString said = PDFClasses::FontProblem("F", bold, italic);
        if (problem.endsWith(": "))
            QVERIFY2(said.startsWith(problem), qPrintable(said));
        else
            QCOMPARE(said, problem);
    }

    void fontCheckNamesWhatNoStyleHas_data()
    {
        // Faces of the family "F" as "Style=kind": the tiny font, which has the letters only, and
        // one that has the colon besides.
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("problem");
        const QString noDigits = QStringLiteral("\"F\" has no digits 0 1; choose a font that has them");
        // A bold face alone, without the digits: no style can pass, so no style is offered.
        for (const auto &[bold, italic] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false},
                                           std::pair{true, true}}) {
            QTest::addRow("bold face without digits, bold %d italic %d", bold, italic)
                << QStringList{"Bold=letters"} << bold << italic << "01Name" << noDigits;
        }
        // The bold face has them: the regular style is what is missing.
        QTest::newRow("bold face with the characters")
            << QStringList{"Bold=letters"} << false << false << "Name"
            << "\"F\" has no regular face installed; choose another font or style";
        // Of two other styles, the one lacks the digit and the colon, the other the digit only:
        // the digit is what no style has.
        QTest::newRow("what both other styles lack")
            << QStringList{"Bold=letters", "Italic=colon"} << false << false << "0:"
            << "\"F\" has no digit 0; choose a font that has it";
        QTest::newRow("what both other styles lack, the other way round")
            << QStringList{"Bold=colon", "Italic=letters"} << false << false << "0:"
            << "\"F\" has no digit 0; choose a font that has it";
    }
    void fontCheckNamesWhatNoStyleHas()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, drawn);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        auto withColon = FontBuilder::TinyFont().Tables();
        QCOMPARE(withColon.first().first, QByteArray("cmap"));
        withColon.first().second = FontBuilder::CMap({{3, 1, FontBuilder::Format4({{':', ':', 1 - ':', 0}, {65, 90, -64, 0},
                                                                                   {97, 122, -96, 0},
                                                                                   {0xFFFF, 0xFFFF, 1, 0}})}});
        const QHash<QString, QByteArray> kinds{{"letters", FontBuilder::TinyFont().Data()},
                                               {"colon", FontBuilder::Sfnt(withColon)}};
        installFamily(dir, installed, [&](const QString &kind) { return FaceFile{kinds.value(kind)}; });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(PDFClasses::FontProblem("F", bold, italic, drawn), problem);
    }

    void fontCheckSpeaksOfEveryFace_data()
    {
        // Faces of the family "F" as "Style=kind": DejaVu Sans without the characters after
        // "-" ("-+:" lacks the plus sign and the colon; "-0..9" the digits), whole ("full"),
        // with a Macintosh character map alone ("mac", "mac-0..9") or after a (0,3) Unicode one
        // ("unimac"), cut short after its table directory ("cut"), two bytes of nothing a reader
        // knows ("short"), a collection ("ttc") or PostScript outlines ("otf"); "dfont:" before
        // the kind puts the face into the one suitcase of the family, named "F Style". What a
        // default sheet draws.
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("problem");
        const QString sheet = QStringLiteral("0123456789+Name: Page");
        const QString digits = QStringLiteral("digits 0 1 2 3 4 5 6 7 8 9");
        // No style passes, and the faces lack different characters: each face says what it lacks.
        const QString split = "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold "
                              "face has no plus sign (+); its italic face has no " + digits + "; choose another font";
        QTest::newRow("two styles lack different characters")
            << QStringList{"Bold=-+", "Italic=-0123456789"} << false << false << sheet << split;
        QTest::newRow("two styles lack different characters, bold italic asked")
            << QStringList{"Bold=-+", "Italic=-0123456789"} << true << true << sheet
            << "No style of \"F\" can be used in a PDF: its bold face has no plus sign (+); its italic face has no "
                   + digits + "; choose another font";
        QTest::newRow("three styles, no character lacked by all")
            << QStringList{"Bold=-+:", "Italic=-:", "Bold Italic=-+"} << false << false << sheet
            << "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold face has no "
               "plus sign (+) or colon (:); its italic face has no colon (:); its bold italic face has no plus sign "
               "(+); choose another font";
        // A face the writer cannot read keeps its own reason beside the others'.
        QTest::newRow("complete bold face in a collection")
            << QStringList{"Bold=ttc", "Italic=-+"} << false << false << sheet
            << "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold face is kept "
               "in a font collection; its italic face has no plus sign (+); choose another font";
        QTest::newRow("complete bold face with PostScript outlines")
            << QStringList{"Bold=otf", "Italic=-+"} << false << false << sheet
            << "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold face has "
               "PostScript outlines; its italic face has no plus sign (+); choose another font";
        // The faces of a suitcase are told apart by the font inside it that the style chooses.
        // Bold italic finds the Italic font of the suitcase, in which the writer takes the first
        // font, Bold, for no name says both: the Bold font is one face, called bold.
        QTest::newRow("two styles in one suitcase")
            << QStringList{"Bold=dfont:-+", "Italic=dfont:-0123456789"} << false << false << sheet << split;
        QTest::newRow("suitcase, bold italic written with the bold font")
            << QStringList{"Bold=dfont:-+", "Italic=dfont:full"} << true << true << sheet
            << "\"F\" has no bold italic face, and its bold face has no plus sign (+); choose the italic style, or a "
               "font that has it";
        // Another style passes: the face refused is named, never the family, and the styles that
        // pass are offered.
        QTest::newRow("regular face without digits beside a complete italic")
            << QStringList{"Regular=-0123456789", "Italic=full"} << false << false << sheet
            << "The regular face of \"F\" has no " + digits
                   + "; choose the italic or bold italic style, or a font that has them";
        QTest::newRow("bold falls back on the regular face without digits")
            << QStringList{"Regular=-0123456789", "Italic=full"} << true << false << sheet
            << "\"F\" has no bold face, and its regular face has no " + digits
                   + "; choose the italic or bold italic style, or a font that has them";
        QTest::newRow("italic passes") << QStringList{"Regular=-0123456789", "Italic=full"} << false << true << sheet
                                       << "";
        QTest::newRow("regular face with PostScript outlines beside a complete bold")
            << QStringList{"Regular=otf", "Bold=full"} << false << false << sheet
            << "The regular face of \"F\" has PostScript outlines; choose the bold or bold italic style, or a "
               "TrueType font";
        // What holds for every face still speaks of the family.
        QTest::newRow("every face lacks the colon")
            << QStringList{"Regular=-:0", "Bold=-:", "Italic=-:+"} << true << true << sheet
            << "\"F\" has no colon (:); choose a font that has it";
        // ... and of the faces no choice finds too, when it holds for them: one kind of file, or
        // a lack of the same characters.
        QTest::newRow("PostScript faces alone, three of styles no choice finds")
            << QStringList{"Regular=otf", "Bold=otf", "Extra Bold=otf", "Light=otf", "Thin=otf"} << false << false
            << sheet << "\"F\" has PostScript outlines; choose a TrueType font";
        QTest::newRow("collections alone, one of a style no choice finds")
            << QStringList{"Regular=ttc", "Medium=ttc"} << true << false << sheet
            << "\"F\" is kept in a font collection; choose a font of a file of its own";
        QTest::newRow("a regular and a Medium face without the plus sign")
            << QStringList{"Regular=-+", "Medium=-+"} << false << false << sheet
            << "\"F\" has no plus sign (+); choose a font that has it";
        QTest::newRow("every face lacks the colon, a Medium face the plus sign too")
            << QStringList{"Regular=-:", "Bold=-:0", "Medium=-:+"} << true << false << sheet
            << "\"F\" has no colon (:); choose a font that has it";
        // ... and of a suitcase whose every font shares it, each font judged as itself.
        QTest::newRow("a suitcase whose every font lacks the plus sign")
            << QStringList{"Regular=dfont:-+", "Bold=dfont:-+", "Extra Bold=dfont:-+"} << false << false << sheet
            << "\"F\" has no plus sign (+); choose a font that has it";
        // ... but not where a face the family lists, judged as itself, does not share it: a face
        // that no choice finds is never looked up again by its style, which finds another face.
        QTest::newRow("a complete condensed face styled Light beside a Light face without the plus sign")
            << QStringList{"Regular=-+", "Light=-+", "Light=listed:full"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: its regular face has no plus sign (+); its Light face is of a "
               "style a PDF cannot choose; choose another font";
        QTest::newRow("a second, complete version of a Light face without the plus sign")
            << QStringList{"Regular=-+", "Light=listed:full", "Light=-+"} << true << true << sheet
            << "No style of \"F\" can be used in a PDF: its regular face has no plus sign (+); its Light face is of a "
               "style a PDF cannot choose; choose another font";
        QTest::newRow("a complete Extra Bold font in a suitcase whose Bold font lacks the plus sign")
            << QStringList{"Regular=dfont:-+", "Bold=dfont:-+", "Extra Bold=dfont:full"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: each of its regular and bold faces has no plus sign (+); its "
               "Extra Bold face is of a style a PDF cannot choose; choose another font";
        // A second version of a face that a choice finds is judged as itself too.
        QTest::newRow("a second, complete version of the regular face without the plus sign")
            << QStringList{"Regular=-+", "Regular=listed:full"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: its regular face has no plus sign (+); choose another font";
        // ... but not where a face no choice finds does not share it, which may have it.
        QTest::newRow("a regular face without the plus sign beside a PostScript Medium face")
            << QStringList{"Regular=-+", "Medium=otf"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: its regular face has no plus sign (+); its Medium face is "
               "of a style a PDF cannot choose; choose another font";
        QTest::newRow("PostScript faces beside a Medium face in a collection")
            << QStringList{"Regular=otf", "Bold=otf", "Medium=ttc"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: each of its regular and bold faces has PostScript outlines; "
               "its Medium face is of a style a PDF cannot choose; choose another font";
        QTest::newRow("faces without the plus sign beside a Medium face without the colon")
            << QStringList{"Regular=-+", "Bold=-+", "Medium=-:"} << false << false << sheet
            << "No style of \"F\" can be used in a PDF: each of its regular and bold faces has no plus sign (+); "
               "its Medium face is of a style a PDF cannot choose; choose another font";
        QTest::newRow("a complete Book face beside a bold face without the plus sign")
            << QStringList{"Book=full", "Bold=-+"} << false << false << sheet
            << "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold face has no "
               "plus sign (+); its Book face is of a style a PDF cannot choose; choose another font";
        QTest::newRow("a regular face without the plus sign beside complete Medium and Light faces")
            << QStringList{"Regular=-+", "Medium=full", "Light=full"} << true << false << sheet
            << "No style of \"F\" can be used in a PDF: its regular face has no plus sign (+); its Light and Medium "
               "faces are of styles a PDF cannot choose; choose another font";
        // Damaged TrueType faces are named as such, not passed over for a face no choice finds.
        QTest::newRow("four damaged faces beside a good Medium face")
            << QStringList{"Regular=cut", "Bold=cut", "Italic=cut", "Bold Italic=cut", "Medium=full"} << false
            << false << sheet
            << "No style of \"F\" can be used in a PDF: each of its regular, bold, italic and bold italic faces cannot "
               "be read: Damaged font data: the 'cmap' table is cut short or points past its end; its Medium face "
               "is of a style a PDF cannot choose; choose another font";
        // The reader's message goes on into the refusal without its full stop.
        QTest::newRow("a face that is no font beside one without the plus sign")
            << QStringList{"Bold=short", "Italic=-+"} << false << false << sheet
            << "\"F\" has no regular face installed, and no other style can be used in a PDF: its bold face cannot "
               "be read: Invalid scaler type; expecting 0x74727565 or 0x00010000, but found 0x0000; its italic face "
               "has no plus sign (+); choose another font";
        // A face without a Windows Unicode map is drawn through its Macintosh one, whatever other
        // maps it has: what the PDF writes beyond ASCII is drawn by every reader in its own way,
        // so the face lacks it for a PDF. It has the glyphs: other signs help, or another font.
        const QString signs = QStringLiteral("0123456789+-:,\u00D7\u00F7\u2219Name");
        const QString drawnThrough = QStringLiteral("is drawn in a PDF through its Macintosh character map, in "
                                                    "which PDF readers each look up in their own way ");
        const QString everySign = "\"F\" " + drawnThrough + "the multiplication sign (\u00D7), division sign "
                                  "(\u00F7) and middle dot (\u00B7), which a PDF writes for the bullet operator "
                                  "(\u2219); choose the multiplication sign x or * and the division sign : or / in "
                                  "the Preferences, or a font with a Windows character map";
        QTest::newRow("Macintosh map, ASCII only") << QStringList{"Regular=mac"} << false << false
                                                   << QStringLiteral("0123456789+-:,*/xName Page") << "";
        QTest::newRow("Macintosh map, every sign") << QStringList{"Regular=mac"} << false << false << signs
                                                   << everySign;
        QTest::newRow("Unicode and Macintosh maps, every sign")
            << QStringList{"Regular=unimac"} << false << false << signs << everySign;
        QTest::newRow("Unicode and Macintosh maps, ASCII only") << QStringList{"Regular=unimac"} << false << false
                                                                << QStringLiteral("0123456789+-:,*/xName Page") << "";
        QTest::newRow("Macintosh map without digits")
            << QStringList{"Regular=mac-0123456789"} << false << false << QStringLiteral("01\u00F7")
            << "\"F\" has no digits 0 1, and " + drawnThrough + "the division sign (\u00F7); choose a font with a "
               "Windows character map that has them";
        QTest::newRow("Macintosh regular face beside a complete italic")
            << QStringList{"Regular=mac", "Italic=full"} << false << false << QStringLiteral("7\u00D7")
            << "The regular face of \"F\" " + drawnThrough + "the multiplication sign (\u00D7); choose the italic or "
               "bold italic style, or the multiplication sign x or * in the Preferences, or a font with a Windows "
               "character map";
    }
    void fontCheckSpeaksOfEveryFace()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, drawn);
        QFETCH(QString, problem);
        ORVANTO_REQUIRE_FONT(!FontVariants::DejaVuSans(QString()).isEmpty(), QStringLiteral("DejaVu Sans"));
        QTemporaryDir dir;
        installFamily(dir, installed, [](const QString &kind) {
            if (kind == "ttc")
                return FaceFile{QByteArray("ttcf\0\1\0\0", 8), kind};
            if (kind == "otf")
                return FaceFile{QByteArray("OTTO\0\0\0\0", 8), kind};
            if (kind == "short")
                return FaceFile{QByteArray("\0\0", 2)};
            if (kind == "cut") {
                const QByteArray font = FontVariants::DejaVuSans(QString());
                return FaceFile{font.left(12 + 16 * ((quint8(font.at(4)) << 8) | quint8(font.at(5))))};
            }
            return FaceFile{FontVariants::DejaVuSans(kind.section('-', 1), kind.contains("mac"), kind.startsWith("uni"))};
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(PDFClasses::FontProblem("F", bold, italic, drawn), problem);
    }

    void fontCheckNeverWaitsOnANamedPipe_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("problem"); // %1: the bold face's file
        QTest::newRow("regular") << false
                                 << "The regular face of \"F\" has no plus sign (+); choose the italic or bold "
                                    "italic style, or a font that has it";
        QTest::newRow("bold") << true
                              << "The bold face of \"F\" cannot be read: The font file for font \"F\" located at %1 "
                                 "is not a file that can be read (a pipe, a socket or a device); choose the italic "
                                 "or bold italic style";
    }
    void fontCheckNeverWaitsOnANamedPipe()
    {
        QFETCH(bool, bold);
        QFETCH(QString, problem);
        ORVANTO_REQUIRE_FONT(!FontVariants::DejaVuSans(QString()).isEmpty(), QStringLiteral("DejaVu Sans"));
        // Fontconfig listed the family; since, the file of its bold face has become a named pipe,
        // which a reader opening it would wait on for good.
        QTemporaryDir dir;
        installFamily(dir, {"Regular=-+", "Bold=full", "Italic=full", "Bold Italic=full"},
                      [](const QString &kind) { return FaceFile{FontVariants::DejaVuSans(kind.section('-', 1))}; });
        if (QTest::currentTestFailed())
            return;
        const QString pipe = dir.filePath("Bold.ttf");
        QVERIFY(QFile::remove(pipe));
        QVERIFY(NamedPipe::Make(pipe));

        const auto said = NamedPipe::Unblocked(pipe, [&] {
            return PDFClasses::FontProblem("F", bold, false, QStringLiteral("0123456789+Name: Page"));
        });
        QVERIFY2(said, "the font check waited for a writer");
        QCOMPARE(*said, QString(problem).replace("%1", pipe));

        const auto loaded = NamedPipe::Unblocked(pipe, [&] {
            try {
                std::make_shared<PDFFont>("F", true, false)->LoadFontData();
            } catch (const PDFDocumentException &e) {
                return e.ErrorNumber();
            }
            return 0;
        });
        QVERIFY2(loaded, "loading the bold face waited for a writer");
        QCOMPARE(*loaded, 3);
    }

    void fontCheckAsksForAGlyphOfEveryCharacterDrawn_data()
    {
        // The tiny font has the letters only; the dotted one also the middle dot U+00B7.
        QTest::addColumn<bool>("dotted");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing asked") << false << "" << "";
        QTest::newRow("letters") << false << "Name" << "";
        // Each missing character once, in the order drawn, digits and letters as they are, other
        // characters by name, so that a sign never reads as the sentence's own punctuation; white
        // space is not looked at.
        QTest::newRow("digits, sign and colon")
            << false << "0123456789+Name: 10"
            << "\"F\" has no digits 0 1 2 3 4 5 6 7 8 9, plus sign (+) or colon (:); choose a font that has them";
        QTest::newRow("one digit") << false << "7a" << "\"F\" has no digit 7; choose a font that has it";
        QTest::newRow("punctuation") << false << "Page 1,000:-" << "\"F\" has no digits 1 0, comma (,), colon (:) or "
                                                                 "minus sign (-); choose a font that has them";
        // The bullet operator is written as the middle dot, and checked as that; the message names
        // the glyph missing once, last, with the sign drawn that it is written for.
        QTest::newRow("bullet operator, no middle dot")
            << false << "\u2219a\u00b7"
            << "\"F\" has no middle dot (\u00b7), which a PDF writes for the bullet operator (\u2219) too; "
               "choose a font that has it";
        QTest::newRow("bullet operator and a digit, no middle dot")
            << false << "\u22190" << "\"F\" has no digit 0 or middle dot (\u00b7), which a PDF writes for the "
                                   "bullet operator (\u2219); choose a font that has them";
        QTest::newRow("bullet operator, middle dot") << true << "\u2219" << "";
        // A character without a Windows ANSI byte is written as "?".
        QTest::newRow("no byte of its own") << true << "\u03b1"
                                            << "\"F\" has no question mark (?), which a PDF writes for U+03B1 (\u03b1); "
                                               "choose a font that has it";
        QTest::newRow("two written for others") << false << "\u03b1\u2219\u03b2"
                                                << "\"F\" has no question mark (?) or middle dot (\u00b7) (a PDF writes "
                                                   "the question mark (?) for U+03B1 (\u03b1) and U+03B2 (\u03b2); "
                                                   "the middle dot (\u00b7) for the bullet operator (\u2219)); choose a "
                                                   "font that has them";
    }
    void fontCheckAsksForAGlyphOfEveryCharacterDrawn()
    {
        QFETCH(bool, dotted);
        QFETCH(QString, drawn);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        auto tables = FontBuilder::TinyFont().Tables();
        if (dotted) {
            QCOMPARE(tables.first().first, QByteArray("cmap"));
            tables.first().second = FontBuilder::CMap(
                {{3, 1, FontBuilder::Format4({{65, 90, -64, 0}, {97, 122, -96, 0}, {0xB7, 0xB7, 1 - 0xB7, 0},
                                              {0xFFFF, 0xFFFF, 1, 0}})}});
        }
        QFile file(dir.filePath("F.ttf"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(FontBuilder::Sfnt(tables)) > 0);
        file.close();
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("F", "", file.fileName());
        mScopedLocator.emplace(locator);
        QCOMPARE(PDFClasses::FontProblem("F", false, false, drawn), problem);
        // Without characters, only whether the face can be written at all is asked.
        QCOMPARE(PDFClasses::FontProblem("F", false, false), QString());
    }

    void systemNamesMeanTheDesktopFont()
    {
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("Fake Sans", "Bold");
        mScopedLocator.emplace(locator);
        PDFFont font("SmallSystem", true, false);
        QCOMPARE(locator->Asked, QStringList{"Fake Sans Bold"});
        QCOMPARE(font.FontName(), QString("SmallSystem"));
        QCOMPARE(PDFUtil::GenerateLongFontName(font.FontName(), font.Bold(), font.Italic()),
                 QString("SmallSystem Bold"));
    }

    void matchesIgnoresCaseOfFamily()
    {
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("F", "");
        locator->Install("F", "Bold");
        mScopedLocator.emplace(locator);
        QVERIFY(PDFFont("F", false, false).Matches(PDFFont("f", false, false)));
        QVERIFY(!PDFFont("F", true, false).Matches(PDFFont("F", false, false)));
        // Italic is not installed: both end up plain.
        QVERIFY(PDFFont("F", false, true).Matches(PDFFont("F", false, false)));
    }

    void anUnloadedFontCannotBeAdded()
    {
        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("F", "");
        mScopedLocator.emplace(locator);
        auto font = std::make_shared<PDFFont>("F", false, false);
        PDFObjectArray objects;
        PDFDocumentInfoForPDFPage info;
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, font->_AddObjects(objects, &info));
        QVERIFY(objects.isEmpty());
    }

    void longFontName_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("longName");
        QTest::newRow("plain") << false << false << "Times";
        QTest::newRow("bold") << true << false << "Times Bold";
        QTest::newRow("italic") << false << true << "Times Italic";
        QTest::newRow("both") << true << true << "Times Bold Italic";
    }

    void longFontName()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, longName);
        QCOMPARE(PDFUtil::GenerateLongFontName("Times", bold, italic), longName);
    }

};

QTEST_APPLESS_MAIN(TestFontLookup)
#include "tst_fontlookup.moc"
