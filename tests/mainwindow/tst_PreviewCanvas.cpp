#include "PreviewCanvas.h"
#include "PageLayout.h"
#include "PrinterSetup.h"

#include "RecordingGraphics.h"
#include "Random.h"

#include <QDir>
#include <QTest>

namespace {

PrinterSetup Letter()
{
    PrinterSetup setup;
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
};

// f = 0.95 x Min(160 / 612, 202 / 792) = 0.24230: the paper is 148 by Int(191.90) = 192, at (6, 5).
void tst_PreviewCanvas::letterOn160x202()
{
    RecordingGraphics g(160, 202);
    QSize pageSize;
    PreviewCanvas::DrawPreview(g, Letter(), [&](MyGraphicsInterface &page) {
        pageSize = QSize(page.Width(), page.Height());
        page.ForeColor(Qt::black);
        page.FillRect(0, 0, 10, 10); // a mark at the printable area's corner
    });
    QCOMPARE(pageSize, QSize(576, 756)); // laid out at the printable size

    QCOMPARE(g.calls.size(), 3);
    QCOMPARE(g.calls[0].op, QStringLiteral("FillRect"));
    QCOMPARE(g.calls[0].args, (QList<qint32>{0, 0, 160, 202}));
    QCOMPARE(g.calls[0].color, QColor(0x7F, 0x7F, 0x7F));
    QCOMPARE(g.calls[1].op, QStringLiteral("DrawRect"));
    QCOMPARE(g.calls[1].color, QColor(Qt::black));
    const auto &paper = g.calls[2];
    QCOMPARE(paper.op, QStringLiteral("DrawPicture"));
    QCOMPARE(paper.args, (QList<qint32>{6, 5, 148, 192, 0, 0, 612, 792}));

    // The paper: white, a black edge, the page at its margins, a light grey frame around it.
    const QImage &p = paper.picture;
    QCOMPARE(p.size(), QSize(612, 792));
    QCOMPARE(QColor(p.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(p.pixel(611, 791)), QColor(Qt::black));
    QCOMPARE(QColor(p.pixel(10, 400)), QColor(Qt::white));
    QCOMPARE(QColor(p.pixel(18, 400)), QColor(0xBF, 0xBF, 0xBF));
    QCOMPARE(QColor(p.pixel(300, 400)), QColor(Qt::white));
    QCOMPARE(QColor(p.pixel(22, 22)), QColor(Qt::black)); // the mark, drawn at (18, 18) on the paper
}

void tst_PreviewCanvas::noPaperDrawsOnlyTheCanvas()
{
    PrinterSetup setup;
    setup.SetupString(QStringLiteral("<pagesetup version=\"1\"><paper name=\"\" width=\"0\" height=\"0\" "
                                     "orientation=\"portrait\"/><margins left=\"0\" top=\"0\" right=\"0\" "
                                     "bottom=\"0\"/></pagesetup>"));
    QCOMPARE(setup.PageWidth(), 0);
    RecordingGraphics g(160, 202);
    bool laidOut = false;
    PreviewCanvas::DrawPreview(g, setup, [&](MyGraphicsInterface &) { laidOut = true; });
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
    canvas.paperHandler = [&](bool keep) {
        ++layouts;
        return PreviewCanvas::PaperPicture(setup, [&](MyGraphicsInterface &page) {
            PageLayout::DrawPage(&page, 1, false, keep, grid, Settings(), rand);
        });
    };

    canvas.Refresh(false);
    const auto first = Cells(grid);
    QVERIFY(!first.isEmpty());
    const QImage shown = canvas.grab().toImage();
    QCOMPARE(shown.size(), QSize(160, 202));
    QVERIFY(DarkPixels(shown) > 0);

    // Paints and kept refreshes show the same problems; a larger canvas a larger page.
    canvas.Refresh(true);
    QCOMPARE(Cells(grid), first);
    canvas.resize(320, 404);
    const QImage larger = canvas.grab().toImage();
    QCOMPARE(larger.size(), QSize(320, 404));
    QCOMPARE(canvas.picture().size(), QSize(320, 404));
    QCOMPARE(Cells(grid), first);
    // Neither paints nor a new size lay the page out again: only the two refreshes did.
    QCOMPARE(layouts, 2);
    const QString shots = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(larger.save(QDir(shots).filePath(QStringLiteral("preview-canvas.png"))));
    QCOMPARE(QColor(larger.pixel(2, 2)), QColor(0x7F, 0x7F, 0x7F));
    // The paper, 297 by 384 at (11, 10): its left margin is white.
    QVERIFY(qGray(larger.pixel(15, 200)) > 240);
    QCOMPARE(QColor(larger.pixel(5, 200)), QColor(0x7F, 0x7F, 0x7F));

    canvas.Refresh(false);
    const auto renewed = Cells(grid);
    QCOMPARE(renewed.size(), first.size());
    QVERIFY(renewed.first() != first.first());
}

QTEST_MAIN(tst_PreviewCanvas)
#include "tst_PreviewCanvas.moc"
