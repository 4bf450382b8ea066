/*
 * Tests MyPDFGraphics, an adapter that takes calls through MyGraphicsInterface and turns them into
 * items on a shared PDFGraphics surface. The adapter keeps no text state of its own: font, style,
 * size and colour are read from and written to the surface's fields, so measuring always follows
 * the surface's state. Shapes and pictures go onto the surface's current page, and Width and
 * Height are the physical size less the margins. Text widths are checked against two references: a
 * screen MyGraphics drawing on a QImage, and the widths the PDF font writer sets glyphs with,
 * including faces QRawFont cannot open and font files the reader refuses. Further cases cover
 * swapping to another surface for later calls, the exceptions a null surface raises, and the
 * result of a failed save.
 */
#include "Graphics.h"
#include "MyGraphics.h"
#include "MyPDFGraphics.h"
#include "PageLayout.h"
#include "Random.h"
#include "PDFFont.h"
#include "PDFDocumentException.h"
#include "PDFFontCache.h"
#include "PDFFontFile.h"
#include "PDFGraphics.h"
#include "PDFLine.h"
#include "PDFNullObjectError.h"
#include "PDFPage.h"
#include "PDFPictureImage.h"
#include "PDFRectangle.h"
#include "pdf/fonts/FontBuilder.h"
#include "support/FakeFontLocator.h"
#include "support/NamedPipe.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name without the suffix, which then runs once per row.
class TestMyPDFGraphics : public QObject
{
    Q_OBJECT
private slots:
    void penWidthAndHeightAreOneValue();
    void stateLivesInTheSurface();
    void sizeIsTheVisibleAreaOnEveryPage();
    void measuresAsTheScreenDoes_data();
    void measuresAsTheScreenDoes();
    void measuresFollowTheSurfaceState();
    void aFaceFileTheReaderRefusesEndsTheMeasuring_data();
    void aFaceFileTheReaderRefusesEndsTheMeasuring();
    void dataQRawFontCannotReadIsMeasuredWithTheWritersWidths();
    void pageLaysOutAsOnTheScreen_data();
    void pageLaysOutAsOnTheScreen();
    void shapesGoToTheCurrentPage();
    void graphicsContextIsIgnored();
    void pictureRegionIsPlacedOnTheCurrentPage();
    void anotherSurfaceTakesLaterDrawing();
    void noSurfaceThrows();
    void saveToAnUncreatableFileReturnsFalse();
};

// Width and height of the pen are one shared value: setting height 2.4 after width 1.0 leaves both
// at 2.4, and the line drawn carries that width without rounding to a whole point.
void TestMyPDFGraphics::penWidthAndHeightAreOneValue()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    g.PenWidth(1.0);
    g.PenHeight(2.4);
    QCOMPARE(g.PenWidth(), 2.4);
    QCOMPARE(g.PenHeight(), 2.4);
    g.DrawLine(0, 10, 100, 10);
    // DrawLine must put a PDFLine as the first item of the current page; the cast gives null for
    // any other kind of item, and QVERIFY catches that.
    auto line = std::dynamic_pointer_cast<PDFLine>(surface->CurrentPage()->Item(0));
    QVERIFY(line);
    QCOMPARE(line->StrokeWidth(), 2.4); // a fractional pen survives
}

// Setters write the surface's public fields and getters read them back, so a change made straight
// on the surface (size 9, bold off) shows through the adapter with no copy to go stale.
void TestMyPDFGraphics::stateLivesInTheSurface()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    g.TextFont(QStringLiteral("DejaVu Serif"));
    g.Bold(true);
    g.Italic(true);
    g.TextSize(17);
    g.ForeColor(QColor(255, 0, 0));
    QCOMPARE(surface->TextFont, QStringLiteral("DejaVu Serif"));
    QVERIFY(surface->Bold);
    QVERIFY(surface->Italic);
    QCOMPARE(surface->TextSize, 17);
    QCOMPARE(surface->ForeColor, QColor(255, 0, 0));
    surface->TextSize = 9;
    surface->Bold = false;
    QCOMPARE(g.TextSize(), 9);
    QVERIFY(!g.Bold());
}

// Width and Height are the physical size less the margins: 595 − 18 − 20 = 557 and 842 − 22 − 24 =
// 796. NextPage adds pages, going from one to three, and neither these values nor the surface's
// physical size change.
void TestMyPDFGraphics::sizeIsTheVisibleAreaOnEveryPage()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    // A4 with the unprintable borders of a page setup.
    g.PhysicalWidth(595);
    g.PhysicalHeight(842);
    g.MarginLeft(18);
    g.MarginRight(20);
    g.MarginTop(22);
    g.MarginBottom(24);
    QCOMPARE(g.Width(), 557);
    QCOMPARE(g.Height(), 796);
    g.NextPage();
    g.NextPage();
    QCOMPARE(surface->PageCount(), 3);
    QCOMPARE(g.Width(), 557);
    QCOMPARE(g.Height(), 796);
    QCOMPARE(surface->PhysicalWidth(), 595);
    QCOMPARE(surface->PhysicalHeight(), 842);
}

// Rows cover the family named System, a bold face, an italic face and a bold italic one, at sizes
// from 9 up to 72.
void TestMyPDFGraphics::measuresAsTheScreenDoes_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("size");
    QTest::newRow("system") << QStringLiteral("System") << false << false << 12;
    QTest::newRow("dejavu bold") << QStringLiteral("DejaVu Sans") << true << false << 31;
    QTest::newRow("liberation serif italic") << QStringLiteral("Liberation Serif") << false << true << 9;
    QTest::newRow("liberation sans bold italic") << QStringLiteral("Liberation Sans") << true << true << 72;
}

void TestMyPDFGraphics::measuresAsTheScreenDoes()
{
    QFETCH(QString, font);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, size);
    // The preview and the printout measure through a screen context; a PDF page must agree, so
    // that the layout chooses the same text size and places every problem alike. The PDF sets
    // its glyphs with the font's own widths, without kerning, and the page is measured with
    // exactly those widths: a text the screen kerns may measure up to a point apart.
    QImage picture(200, 200, QImage::Format_RGB32);
    // Graphics wraps the QImage, and MyGraphics measures through that context, as the preview
    // does.
    Graphics context(&picture);
    MyGraphics screen(&context);
    MyPDFGraphics pdf(std::make_shared<PDFGraphics>(612, 792));
    // Both sides get the same font state through the common interface, so the only difference left
    // between them is how each one measures.
    for (MyGraphicsInterface *g : {static_cast<MyGraphicsInterface *>(&screen), static_cast<MyGraphicsInterface *>(&pdf)}) {
        g->TextFont(font);
        g->Bold(bold);
        g->Italic(italic);
        g->TextSize(size);
    }
    // A separate cache yields the font the PDF writer would set the glyphs with; its normalized
    // widths are in thousandths of the text size.
    PDFFontCache cache;
    const auto drawn = cache.GetFont(font, bold, italic);
    // The empty string is one of the texts, so both tolerances must also hold when there is
    // nothing to measure.
    for (const QString &text : {QStringLiteral("+ 888"), QStringLiteral("Name: "), QStringLiteral("Page 12"),
                                QStringLiteral("7 \u00D7 8 = 56"), QString()}) {
        // Example: a normalized width of 2500 at size 12 gives 2500 × 12 / 1000 = 30 points. Half
        // a point leaves room for StringWidth's whole-number result.
        const double own = drawn->GetNormalizedStringWidth(text) * size / 1000.0;
        QVERIFY2(qAbs(pdf.StringWidth(text) - own) <= 0.5,
                 qPrintable(QStringLiteral("%1: measured %2, the PDF's widths %3").arg(text).arg(pdf.StringWidth(text)).arg(own)));
        // Against the screen the tolerance is a full point, because the screen may kern where the
        // PDF does not.
        QVERIFY2(qAbs(pdf.StringWidth(text) - screen.StringWidth(text)) <= 1,
                 qPrintable(QStringLiteral("%1: measured %2, the screen %3").arg(text).arg(pdf.StringWidth(text)).arg(screen.StringWidth(text))));
    }
    // Line height must equal the screen's exactly, with no tolerance as the widths have.
    QCOMPARE(pdf.TextHeight(), screen.TextHeight());
    QVERIFY(pdf.TextHeight() > 0);
}

// Each measure reads the surface's state at the time of the call. A larger size widens and
// heightens the text, and bold widens it. Turning bold off gives back exactly the plain width, and
// a size or family set on the surface directly is taken by the next measure.
void TestMyPDFGraphics::measuresFollowTheSurfaceState()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    g.TextFont(QStringLiteral("DejaVu Sans"));
    g.TextSize(12);
    const QString text = QStringLiteral("12345 + 678");
    const qint32 plain = g.StringWidth(text);
    const qint32 plainHeight = g.TextHeight();
    g.TextSize(24);
    QVERIFY(g.StringWidth(text) > plain);
    QVERIFY(g.TextHeight() > plainHeight);
    g.TextSize(12);
    g.Bold(true);
    QVERIFY(g.StringWidth(text) > plain);
    g.Bold(false);
    QCOMPARE(g.StringWidth(text), plain);
    // Set on the surface directly: the next measure takes it.
    surface->TextSize = 36;
    // At 36 the text is about three times its width at 12, so "more than twice plain" leaves a
    // margin for rounding.
    QVERIFY(g.StringWidth(text) > 2 * plain);
    surface->TextSize = 12;
    const QString narrow = QStringLiteral("iiiiii");
    const qint32 proportional = g.StringWidth(narrow);
    surface->TextFont = QStringLiteral("Liberation Mono");
    // In a monospaced family each 'i' is as wide as any other glyph, so six of them measure wider
    // than in proportional DejaVu Sans.
    QVERIFY(g.StringWidth(narrow) > proportional);
}

void TestMyPDFGraphics::aFaceFileTheReaderRefusesEndsTheMeasuring_data()
{
    // How the face's file has changed since fontconfig listed it, and what the writer says of it
    // (%1: the file).
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("a named pipe") << "pipe" << 3
                                  << "The font file for font \"F\" located at %1 is not a file that can be read "
                                     "(a pipe, a socket or a device).";
    QTest::newRow("beyond the size limit") << "large" << 10
                                           << "The font file for font \"F\" located at %1 is too large to be a "
                                              "usable font.";
    QTest::newRow("gone") << "gone" << 1 << "Could not find font file for font \"F\".";
}

// For each row the face file is spoiled in one way. The measure is run with the pipe kept from
// blocking it, and the exception's number and message must match the row.
void TestMyPDFGraphics::aFaceFileTheReaderRefusesEndsTheMeasuring()
{
    // Nothing measures in the place of a face file the reader refuses: QRawFont on the path would
    // read it whole, the screen's font of the family would open it and wait on a pipe. The first
    // measure throws what the writer says of that file.
    QFETCH(QString, change);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.ttf"));
    // For "gone" neither branch runs, so the path the locator names does not exist.
    if (change == "pipe") {
        QVERIFY(NamedPipe::Make(path));
    } else if (change == "large") {
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), path));
        // One byte past kMaxFontFileSize puts the file just over the size limit the writer checks.
        QVERIFY(QFile(path).resize(PDFFontFile::kMaxFontFileSize + 1)); // sparse: costs no disk
    }
    auto locator = std::make_shared<FakeFontLocator>();
    // The fake locator answers family "F" with this path; the scoped object puts it in effect for
    // the measuring below.
    locator->Install(QStringLiteral("F"), QString(), path);
    const FontLocator::Scoped scoped(locator);
    MyPDFGraphics pdf(std::make_shared<PDFGraphics>(612, 792));
    pdf.TextFont(QStringLiteral("F"));
    pdf.TextSize(20);
    struct Thrown
    {
        int error = 0;
        QString message;
    };
    // Unblocked runs the lambda and hands back its result, or nothing when the call waited on the
    // pipe, which the QVERIFY2 below reports.
    const auto thrown = NamedPipe::Unblocked(path, [&] {
        try {
            pdf.StringWidth(QStringLiteral("12 + 345"));
        } catch (const PDFDocumentException &e) {
            return Thrown{e.ErrorNumber(), e.Message()};
        }
        // If nothing is thrown, a default Thrown (error 0, empty message) reaches the comparisons
        // below and fails them.
        return Thrown{};
    });
    QVERIFY2(thrown, "the measuring waited for a writer");
    // arg fills %1 of the row's message with the temporary path.
    QCOMPARE(thrown->message, QString(message).arg(path));
    QCOMPARE(thrown->error, error);
}

void TestMyPDFGraphics::dataQRawFontCannotReadIsMeasuredWithTheWritersWidths()
{
    // DejaVu Sans without its 'loca' table, which FreeType asks for and the writer does not (only
    // an embedded font program needs it): the text is measured with the widths the writer sets
    // it with, never with the screen's font (which knows no family "F" and would measure another
    // face), so that it measures as the whole face does.
    QFile complete(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QVERIFY(complete.open(QIODevice::ReadOnly));
    auto tables = FontBuilder::TablesOf(complete.readAll());
    // removeIf returns how many tables it removed; exactly one proves the face had a 'loca' table
    // and now lacks it.
    QVERIFY(tables.removeIf([](const auto &table) { return table.first == "loca"; }) == 1);
    const QByteArray data = FontBuilder::Sfnt(tables);
    // QRawFont must refuse the rebuilt data, or the test would not reach the measuring path it is
    // meant to check.
    QVERIFY(!QRawFont(data, 12).isValid());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.ttf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush());
    auto locator = std::make_shared<FakeFontLocator>();
    locator->Install(QStringLiteral("F"), QString(), path);
    // The untouched file is also installed under its own family, so the second adapter measures
    // the whole face through the same locator.
    locator->Install(QStringLiteral("DejaVu Sans"), QString(), complete.fileName());
    const FontLocator::Scoped scoped(locator);

    MyPDFGraphics pdf(std::make_shared<PDFGraphics>(612, 792));
    MyPDFGraphics whole(std::make_shared<PDFGraphics>(612, 792));
    pdf.TextFont(QStringLiteral("F"));
    whole.TextFont(QStringLiteral("DejaVu Sans"));
    PDFFontCache cache;
    // The cache resolves "F" through the fake locator to the stripped file, whose widths the
    // writer still reads without 'loca'.
    const auto drawn = cache.GetFont(QStringLiteral("F"), false, false);
    // Three sizes show that the widths scale with the size rather than agreeing at only one size.
    for (const int size : {9, 26, 80}) {
        pdf.TextSize(size);
        whole.TextSize(size);
        for (const QString &text : {QStringLiteral("+ 888"), QStringLiteral("Name: "), QStringLiteral("Page 12"),
                                    QStringLiteral("7 \u00D7 8 = 56")}) {
            const double own = drawn->GetNormalizedStringWidth(text) * size / 1000.0;
            QVERIFY2(qAbs(pdf.StringWidth(text) - own) <= 0.5,
                     qPrintable(QStringLiteral("%1 at %2: measured %3, the PDF's widths %4").arg(text).arg(size).arg(pdf.StringWidth(text)).arg(own)));
            // The writer's widths are whole thousandths of the size: a sum may round apart.
            QVERIFY(qAbs(pdf.StringWidth(text) - whole.StringWidth(text)) <= 1);
        }
        // Line spacing of the stripped face must stay within one point of the whole face's at each
        // size.
        QVERIFY2(qAbs(pdf.TextHeight() - whole.TextHeight()) <= 1,
                 qPrintable(QStringLiteral("line spacing %1, of the whole face %2").arg(pdf.TextHeight()).arg(whole.TextHeight())));
    }
}

// Page sizes are printable areas in points, each 36 less than its paper in both directions: 612 −
// 36 = 576 and 792 − 36 = 756 for Letter, 595 − 36 = 559 and 842 − 36 = 806 for A4, and Letter
// turned for landscape.
void TestMyPDFGraphics::pageLaysOutAsOnTheScreen_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("page");
    QTest::newRow("default font, 3 columns, Letter") << QStringLiteral("System") << false << 3 << QSize(576, 756);
    // The desktop's smallest readable font is another family than its general font.
    QTest::newRow("small default font, 4 columns, A4") << QStringLiteral("SmallSystem") << false << 4 << QSize(559, 806);
    QTest::newRow("DejaVu Sans bold, 1 column, A4") << QStringLiteral("DejaVu Sans") << true << 1 << QSize(559, 806);
    QTest::newRow("Liberation Serif, 9 columns, landscape") << QStringLiteral("Liberation Serif") << false << 9
                                                            << QSize(756, 576);
}

void TestMyPDFGraphics::pageLaysOutAsOnTheScreen()
{
    QFETCH(QString, font);
    QFETCH(bool, bold);
    QFETCH(int, columns);
    QFETCH(QSize, page);
    // The name field, page numbers, operators 0 to 3 and wide operand and result ranges give the
    // layout texts of many widths to fit.
    SheetSettings s;
    s.font = font;
    s.bold = bold;
    s.columns = columns;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Min = 100;
    s.operand1Max = 9999;
    s.operand2Min = 2;
    s.operand2Max = 99;
    s.resultMin = 0;
    s.resultMax = 999999;
    s.operators = {0, 1, 2, 3};
    s.multiplySymbol = QStringLiteral("\u00D7");
    s.divideSymbol = QStringLiteral("\u00F7");

    // The same sheet on a printer-sized picture, as the preview and the printout lay it out ...
    QImage picture(page, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Graphics context(&picture);
    MyGraphics screen(&context);
    ProblemGrid screenProblems;
    // Both runs seed Random with 99, so they generate the same problems, and any difference in
    // geometry comes from measuring alone.
    Random screenRand(99);
    const PageLayout::PageGeometry onScreen = PageLayout::DrawPage({&screen, 1, true, false, screenProblems, s, screenRand});

    // ... and on a PDF page of that printable size.
    auto surface = std::make_shared<PDFGraphics>(page.width(), page.height());
    MyPDFGraphics pdf(surface);
    ProblemGrid pdfProblems;
    Random pdfRand(99);
    const PageLayout::PageGeometry onPDF = PageLayout::DrawPage({&pdf, 1, true, false, pdfProblems, s, pdfRand});

    // Every geometry value the layout derives must match the screen's; the final check only
    // confirms that something was drawn on the PDF page.
    QCOMPARE(onPDF.textSize, onScreen.textSize);
    QCOMPARE(onPDF.problemWidth, onScreen.problemWidth);
    QCOMPARE(onPDF.problemHeight, onScreen.problemHeight);
    QCOMPARE(onPDF.columns, onScreen.columns);
    QCOMPARE(onPDF.rows, onScreen.rows);
    QCOMPARE(onPDF.x0, onScreen.x0);
    QCOMPARE(onPDF.y0, onScreen.y0);
    QCOMPARE(onPDF.top, onScreen.top);
    QVERIFY(surface->CurrentPage()->Count() > 0);
}

// FillRect, drawn on page one, fills in the fore colour and draws no outline. DrawRect, drawn
// after NextPage, outlines at the pen width and does not fill. Each shape lands on the page that
// was current when it was drawn, and Left keeps the x given.
void TestMyPDFGraphics::shapesGoToTheCurrentPage()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    g.ForeColor(QColor(0, 0, 255));
    g.PenWidth(3);
    g.FillRect(1, 2, 3, 4);
    g.NextPage();
    g.DrawRect(5, 6, 7, 8);
    QCOMPARE(surface->Page(0)->Count(), 1);
    QCOMPARE(surface->Page(1)->Count(), 1);
    auto filled = std::dynamic_pointer_cast<PDFRectangle>(surface->Page(0)->Item(0));
    auto framed = std::dynamic_pointer_cast<PDFRectangle>(surface->Page(1)->Item(0));
    QVERIFY(filled && framed);
    QVERIFY(filled->Fill() && !filled->Stroke());
    QCOMPARE(filled->FillColor(), QColor(0, 0, 255));
    QVERIFY(framed->Stroke() && !framed->Fill());
    QCOMPARE(framed->StrokeWidth(), 3.0);
    QCOMPARE(framed->Left, 5.0);
}

// A graphics context handed to the adapter, and then null, is ignored: the line still reaches the
// surface, and surface() still returns the one given to the constructor.
void TestMyPDFGraphics::graphicsContextIsIgnored()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    QImage picture(10, 10, QImage::Format_RGB32);
    Graphics context(&picture);
    g.Graphics(&context);
    g.Graphics(nullptr);
    g.DrawLine(0, 0, 5, 5);
    QCOMPARE(surface->CurrentPage()->Count(), 1);
    QCOMPARE(g.surface(), surface.get());
}

void TestMyPDFGraphics::pictureRegionIsPlacedOnTheCurrentPage()
{
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    MyPDFGraphics g(surface);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    g.NextPage();
    // Zero destination size with −1 source size places the whole 40 × 30 picture at its own size;
    // the next call scales the full source to 80 × 60.
    g.DrawPicture(picture, 10, 20, 0, 0, 0, 0, -1, -1);
    g.DrawPicture(picture, 0, 0, 80, 60, 0, 0, 40, 30);
    QCOMPARE(surface->Page(0)->Count(), 0);
    QCOMPARE(surface->CurrentPage()->Count(), 2);
    auto whole = std::dynamic_pointer_cast<PDFPictureImage>(surface->CurrentPage()->Item(0));
    auto scaled = std::dynamic_pointer_cast<PDFPictureImage>(surface->CurrentPage()->Item(1));
    QVERIFY(whole && scaled && whole->Image && scaled->Image);
    QCOMPARE(whole->Left(), 10.0);
    QCOMPARE(whole->Top(), 20.0);
    QCOMPARE(whole->Image->size(), QSize(40, 30));
    QCOMPARE(scaled->Image->size(), QSize(80, 60));
    // The bottom-right pixel of the scaled copy is still red, so the scaling covered the whole
    // enlarged area.
    QCOMPARE(scaled->Image->pixelColor(79, 59), QColor(Qt::red));
    QVERIFY(whole->Image != scaled->Image); // never one image object for two calls
}

void TestMyPDFGraphics::anotherSurfaceTakesLaterDrawing()
{
    auto first = std::make_shared<PDFGraphics>(612, 792);
    PDFGraphics second(300, 400);
    MyPDFGraphics g(first);
    g.TextFont(QStringLiteral("DejaVu Sans"));
    g.TextSize(20);
    const qint32 width = g.StringWidth(QStringLiteral("88"));
    second.TextFont = QStringLiteral("DejaVu Sans");
    second.TextSize = 20;
    // After the switch, drawing and NextPage go to the second surface, and the first keeps its one
    // empty page. Width becomes 300, and the 88 measures as before because the second surface was
    // given the same font state.
    g.PDFGraphics(&second);
    g.DrawLine(0, 0, 1, 1);
    g.NextPage();
    QCOMPARE(first->CurrentPage()->Count(), 0);
    QCOMPARE(first->PageCount(), 1);
    QCOMPARE(second.PageCount(), 2);
    QCOMPARE(second.Page(0)->Count(), 1);
    QCOMPARE(g.Width(), 300);
    QCOMPARE(g.StringWidth(QStringLiteral("88")), width);
}

// With a null surface, drawing, setting state, measuring, paging and reading the size each throw
// PDFNullObjectError.
void TestMyPDFGraphics::noSurfaceThrows()
{
    MyPDFGraphics g(std::make_shared<PDFGraphics>(612, 792));
    g.PDFGraphics(nullptr);
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.DrawLine(0, 0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.TextSize(3));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.StringWidth(QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.NextPage());
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.Width());
}

// Saving into a folder that does not exist returns false and sets the failure's number to 12; a
// save into an existing folder succeeds and writes more than 100 bytes.
void TestMyPDFGraphics::saveToAnUncreatableFileReturnsFalse()
{
    QTemporaryDir dir;
    MyPDFGraphics g(std::make_shared<PDFGraphics>(612, 792));
    g.DrawLine(0, 0, 10, 10);
    MyPDFGraphics::SaveFailure failure;
    QVERIFY(!g.SavePDF(dir.filePath(QStringLiteral("missing/folder/out.pdf")), &failure));
    QCOMPARE(failure.number, 12);
    MyPDFGraphics h(std::make_shared<PDFGraphics>(612, 792));
    h.DrawLine(0, 0, 10, 10);
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QVERIFY(h.SavePDF(path));
    QVERIFY(QFileInfo(path).size() > 100);
}

// QTEST_MAIN provides main, which runs each slot; the .moc include adds the meta-object code for
// the class declared in this file.
QTEST_MAIN(TestMyPDFGraphics)
#include "tst_MyPDFGraphics.moc"
