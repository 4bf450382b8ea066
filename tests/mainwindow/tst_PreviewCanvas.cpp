/*
 * Tests PreviewCanvas, which shows a page as a paper picture on a grey canvas. The paper is scaled
 * to 0.95 of the largest fit and centred. DrawPreview first fills the canvas and draws a
 * rectangle. It then calls the layout callback with a surface of the printable size, and draws the
 * paper, with the page at its margins, as one scaled picture. As a widget, the canvas lays out
 * only when Refresh calls its paperHandler with a keep flag, and it reuses that layout for later
 * paints and resizes. The last test renders the same page at printed size and checks that each of
 * its horizontal rules is still visible on the canvas.
 */
#include "PreviewCanvas.h"
#include "PageLayout.h"
#include "PrinterSetup.h"

#include "RecordingGraphics.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "Random.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

PrinterSetup Letter()
{
    PrinterSetup setup;
    // Letter is 612 by 792 points. Margins of 18 on each side leave a printable area of 576 by
    // 756.
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                    QPageLayout::Point));
    return setup;
}

SheetSettings Settings()
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 4;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Max = s.operand2Max = 99;
    // 198 is the largest sum of two operands up to 99.
    s.resultMax = 198;
    s.operators = {0};
    return s;
}

QList<const MathProblem *> Cells(const ProblemGrid &grid)
{
    QList<const MathProblem *> out;
    for (const auto &row : grid)
        for (const auto &p : row)
            out.append(p.get());
    return out;
}

int DarkPixels(const QImage &image)
{
    // Counts pixels with a grey level below 100, to show that something was drawn at all.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

} // namespace

class tst_PreviewCanvas : public QObject
{
    Q_OBJECT

private slots:
    void letterOn160x202();
    void noPaperDrawsOnlyTheCanvas();
    void canvasKeepsProblemsUntilAskedForNew();
    void everyRuleStaysVisible_data();
    void everyRuleStaysVisible();
};

// f = 0.95 x Min(160 / 612, 202 / 792) = 0.24230: the paper is 148 by Int(191.90) = 192, at (6, 5).
void tst_PreviewCanvas::letterOn160x202()
{
    RecordingGraphics g(160, 202);
    QSize pageSize;
    // The callback records the size of the page surface it receives and draws a 10 by 10 black
    // mark at that surface's origin.
    PreviewCanvas::DrawPreview(g, Letter(), [&](MyGraphicsInterface &page) {
        pageSize = QSize(page.Width(), page.Height());
        page.ForeColor(Qt::black);
        page.FillRect(0, 0, 10, 10); // a mark at the printable area's corner
    });
    QCOMPARE(pageSize, QSize(576, 756)); // laid out at the printable size

    // Exactly three calls are made: the canvas fill, its rectangle and the paper picture.
    QCOMPARE(g.calls.size(), 3);
    QCOMPARE(g.calls[0].op, QStringLiteral("FillRect"));
    QCOMPARE(g.calls[0].args, (QList<qint32>{0, 0, 160, 202}));
    QCOMPARE(g.calls[0].color, QColor(0x7F, 0x7F, 0x7F));
    QCOMPARE(g.calls[1].op, QStringLiteral("DrawRect"));
    QCOMPARE(g.calls[1].color, QColor(Qt::black));
    const auto &paper = g.calls[2];
    QCOMPARE(paper.op, QStringLiteral("DrawPicture"));
    // The destination is (6, 5), 148 by 192, since (160 - 148) / 2 = 6 and (202 - 192) / 2 = 5.
    // The source is the whole 612 by 792 paper.
    QCOMPARE(paper.args, (QList<qint32>{6, 5, 148, 192, 0, 0, 612, 792}));

    // The paper: white, a black edge, the page at its margins, a light grey frame around it.
    const QImage &p = paper.picture;
    QCOMPARE(p.size(), QSize(612, 792));
    QCOMPARE(QColor(p.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(p.pixel(611, 791)), QColor(Qt::black));
    // x = 10 lies inside the 18-point margin, which stays white.
    QCOMPARE(QColor(p.pixel(10, 400)), QColor(Qt::white));
    // The frame of the printable area runs along the margin at x = 18.
    QCOMPARE(QColor(p.pixel(18, 400)), QColor(0xBF, 0xBF, 0xBF));
    QCOMPARE(QColor(p.pixel(300, 400)), QColor(Qt::white));
    QCOMPARE(QColor(p.pixel(22, 22)), QColor(Qt::black)); // the mark, drawn at (18, 18) on the paper
}

void tst_PreviewCanvas::noPaperDrawsOnlyTheCanvas()
{
    PrinterSetup setup;
    // A page setup with zero paper size and zero margins.
    setup.SetupString(QStringLiteral("<pagesetup version=\"1\"><paper name=\"\" width=\"0\" height=\"0\" "
                                     "orientation=\"portrait\"/><margins left=\"0\" top=\"0\" right=\"0\" "
                                     "bottom=\"0\"/></pagesetup>"));
    QCOMPARE(setup.PageWidth(), 0);
    RecordingGraphics g(160, 202);
    bool laidOut = false;
    PreviewCanvas::DrawPreview(g, setup, [&](MyGraphicsInterface &) { laidOut = true; });
    // Without paper, the layout callback is never called.
    QVERIFY(!laidOut);
    QCOMPARE(g.calls.size(), 2);
    QCOMPARE(g.calls[0].op, QStringLiteral("FillRect"));
    QCOMPARE(g.calls[1].op, QStringLiteral("DrawRect"));
}

void tst_PreviewCanvas::canvasKeepsProblemsUntilAskedForNew()
{
    ProblemGrid grid;
    Random rand(42);
    const PrinterSetup setup = Letter();
    PreviewCanvas canvas;
    canvas.resize(160, 202);
    qsizetype layouts = 0;
    // Counts the layouts and passes the keep flag on to DrawPage, so Refresh(false) asks for new
    // problems and Refresh(true) keeps them.
    canvas.paperHandler = [&](bool keep) {
        ++layouts;
        return PreviewCanvas::LayOut(setup, [&](MyGraphicsInterface &page) {
            PageLayout::DrawPage({&page, 1, false, keep, grid, Settings(), rand});
        });
    };

    canvas.Refresh(false);
    const auto first = Cells(grid);
    QVERIFY(!first.isEmpty());
    // Grabbing the widget paints it from the laid-out page.
    const QImage shown = canvas.grab().toImage();
    QCOMPARE(shown.size(), QSize(160, 202));
    QVERIFY(DarkPixels(shown) > 0);

    // Paints and kept refreshes show the same problems; a larger canvas a larger page.
    canvas.Refresh(true);
    QCOMPARE(Cells(grid), first);
    canvas.resize(320, 404);
    const QImage larger = canvas.grab().toImage();
    QCOMPARE(larger.size(), QSize(320, 404));
    // After the resize, the canvas picture is redrawn at the new size from the same layout.
    QCOMPARE(canvas.picture().size(), QSize(320, 404));
    QCOMPARE(Cells(grid), first);
    // Neither paints nor a new size lay the page out again: only the two refreshes did.
    QCOMPARE(layouts, 2);
    // A screenshot is written only when the environment names a directory.
    const QString shots = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(larger.save(QDir(shots).filePath(QStringLiteral("preview-canvas.png"))));
    QCOMPARE(QColor(larger.pixel(2, 2)), QColor(0x7F, 0x7F, 0x7F));
    // The paper, 297 by 384 at (11, 10): its left margin is white.
    QVERIFY(qGray(larger.pixel(15, 200)) > 240);
    QCOMPARE(QColor(larger.pixel(5, 200)), QColor(0x7F, 0x7F, 0x7F));

    // A refresh without keep replaces the problems while keeping their count.
    canvas.Refresh(false);
    const auto renewed = Cells(grid);
    QCOMPARE(renewed.size(), first.size());
    QVERIFY(renewed.first() != first.first());
}

void tst_PreviewCanvas::everyRuleStaysVisible_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<QSize>("canvasSize");
    QTest::newRow("Letter, 9 columns") << int(QPageSize::Letter) << 9 << false << QSize(160, 202);
    QTest::newRow("Letter, 4 columns, solutions") << int(QPageSize::Letter) << 4 << true << QSize(160, 202);
    QTest::newRow("A4, 6 columns") << int(QPageSize::A4) << 6 << false << QSize(160, 202);
    QTest::newRow("Letter, 9 columns, larger canvas") << int(QPageSize::Letter) << 9 << false << QSize(260, 330);
}

// The page shown in the canvas keeps every rule of the printed page: the paper's black edge, the
// light grey frame of the printable area, the name rule and the rule under every problem.
void tst_PreviewCanvas::everyRuleStaysVisible()
{
    QFETCH(int, paper);
    QFETCH(int, columns);
    QFETCH(bool, solutions);
    QFETCH(QSize, canvasSize);
    PrinterSetup setup;
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait,
                                    QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    SheetSettings s = Settings();
    s.columns = columns;
    ProblemGrid grid;
    Random rand(7);
    PreviewCanvas canvas;
    canvas.resize(canvasSize);
    canvas.paperHandler = [&](bool keep) {
        return PreviewCanvas::LayOut(setup, [&](MyGraphicsInterface &page) {
            // Forwards the canvas's keep flag, so the first refresh creates the problems that the
            // printed render below reuses.
            PageLayout::DrawPage({&page, 1, solutions, keep, grid, s, rand});
        });
    };
    canvas.Refresh(false);
    const QImage shown = canvas.picture();
    const QString shots = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
    // Only one row writes a screenshot.
    if (!shots.isEmpty() && QTest::currentDataTag() == QByteArray("Letter, 9 columns"))
        QVERIFY(shown.save(QDir(shots).filePath(QStringLiteral("preview-letter-9-columns.png"))));

    // The same page at its printed size.
    const int pw = setup.Width(), ph = setup.Height(), PW = setup.PageWidth(), PH = setup.PageHeight();
    QImage printed(pw, ph, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        Graphics graphics(&painter, pw, ph);
        MyGraphics g(&graphics);
        // Keep is set so the printed page shows the same problems as the canvas.
        PageLayout::DrawPage({&g, 1, solutions, true, grid, s, rand});
    }

    // Repeats the canvas fit: f scales the paper into 0.95 of the canvas, dw and dh are the
    // paper's size in pixels, dx and dy centre it, and sx and sy convert paper points to canvas
    // pixels.
    const double f = 0.95 * std::min(double(canvasSize.width()) / PW, double(canvasSize.height()) / PH);
    const int dw = qRound(f * PW), dh = qRound(f * PH);
    const int dx = qRound((canvasSize.width() - dw) / 2.0), dy = qRound((canvasSize.height() - dh) / 2.0);
    const double sx = double(dw) / PW, sy = double(dh) / PH;
    // Positions outside the picture count as light, so the scans below may run over its edges.
    auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shown.width() && y < shown.height() && qGray(shown.pixel(x, y)) < 110;
    };

    // The paper's edge, all round.
    int edge = 0;
    for (int x = dx; x < dx + dw; ++x)
        edge += dark(x, dy) + dark(x, dy + dh - 1);
    for (int y = dy; y < dy + dh; ++y)
        edge += dark(dx, y) + dark(dx + dw - 1, y);
    // Each pixel of the paper's outline is counted once per side, and up to 8 may be missing.
    QVERIFY2(edge >= 2 * (dw + dh) - 8, qPrintable(QStringLiteral("%1 edge pixels").arg(edge)));
    // The frame of the printable area, light grey, at the margin.
    const int frameTop = dy + int(18 * sy);
    int frame = 0;
    // Scans the frame's top edge inside the margin, trimmed by 2 pixels at each end. A column
    // counts when any of the three rows around frameTop is within 24 grey levels of 0xBF, and the
    // break stops it counting twice.
    for (int x = dx + int(18 * sx) + 2; x < dx + int((18 + pw) * sx) - 2; ++x)
        for (int y = frameTop - 1; y <= frameTop + 1; ++y)
            if (qAbs(qGray(shown.pixel(x, y)) - 0xBF) < 24) {
                ++frame;
                break;
            }
    QVERIFY2(frame >= int(pw * sx) - 8, qPrintable(QStringLiteral("%1 frame pixels").arg(frame)));

    // Every horizontal rule of the printed page: a run of at least 20 dark pixels in one row.
    int rules = 0;
    // Finds each horizontal run of dark pixels in the printed page.
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw;) {
            if (qGray(printed.pixel(x, y)) >= 110) {
                ++x;
                continue;
            }
            int end = x;
            while (end < pw && qGray(printed.pixel(end, y)) < 110)
                ++end;
            // A run counts only if it is at least 20 long and the pixel above its middle is light.
            // Only the top row of a thick rule is then counted, so each rule is checked once.
            if (end - x >= 20 && (y == 0 || qGray(printed.pixel(x + (end - x) / 2, y - 1)) >= 110)) {
                ++rules;
                // Where it lands on the canvas: most of its length is dark there.
                const int row = dy + int((18 + y) * sy + 0.5);
                const int from = dx + int((18 + x) * sx), to = dx + int((18 + end) * sx);
                int seen = 0;
                for (int cx = from; cx < to; ++cx)
                    seen += dark(cx, row - 1) || dark(cx, row) || dark(cx, row + 1);
                // At least 70% of the rule's mapped length must be dark on the canvas.
                QVERIFY2(seen * 10 >= (to - from) * 7,
                         qPrintable(QStringLiteral("the rule at %1..%2, %3 on the page is %4 of %5 pixels on the canvas")
                                        .arg(x).arg(end).arg(y).arg(seen).arg(to - from)));
            }
            // Scanning resumes after the run, so the same run is never counted again.
            x = end;
        }
    }
    // The name rule plus one rule per problem in the first row already exceed the column count.
    QVERIFY2(rules > columns, qPrintable(QStringLiteral("%1 rules found").arg(rules)));
}

QTEST_MAIN(tst_PreviewCanvas)
#include "tst_PreviewCanvas.moc"
