/*
 * Checks PageLayout against RecordingGraphics, a surface that records each drawing call with its
 * text, coordinates, colour, text size and pen height. DrawPage takes, in order, a target, a page
 * number, a solutions flag, a keep flag, a ProblemGrid it fills or reuses, settings, and a Random.
 * The tests cover the worked geometry of one page and the search for a text size that fits the
 * requested columns. They also cover cramped and degenerate surfaces, and keeping versus renewing
 * the grid across calls. MeasurePage, FillGrid and PaintPage must together reproduce what a single
 * DrawPage draws, and DrawnCharacters must list every character a sheet can show.
 */
#include "PageLayout.h"

#include "RecordingGraphics.h"
#include "MathProblem.h"
#include "Random.h"

#include <QTest>

namespace {

// Ranges 0 to 999 everywhere: a problem's box is "+ 888", five characters wide.
SheetSettings Settings(qint32 columns, bool name, bool footer)
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = columns;
    s.nameField = name;
    s.pageNumbers = footer;
    s.operand1Min = s.operand2Min = s.resultMin = 0;
    s.operand1Max = s.operand2Max = s.resultMax = 999;
    // Operator 1 is the one the drawnCharacters rows show drawing a minus sign.
    s.operators = {1};
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    return s;
}

QList<const MathProblem *> Cells(const ProblemGrid &grid)
{
    // Flattens the grid row by row into raw pointers, so tests can check whether the same problem
    // objects are still in place after another DrawPage.
    QList<const MathProblem *> out;
    for (const auto &row : grid)
        for (const auto &p : row)
            out.append(p.get());
    return out;
}

// The problems' texts of one page: everything drawn but the name line and the footer.
QStringList ProblemTexts(const RecordingGraphics &g, int page)
{
    // Drops exactly "Name: " and any string starting with "Page ", so only the problems' signs,
    // numbers and results remain.
    QStringList out;
    for (const QString &t : g.strings(page))
        if (t != QLatin1String("Name: ") && !t.startsWith(QLatin1String("Page ")))
            out.append(t);
    return out;
}

} // namespace

class tst_PageLayout : public QObject
{
    Q_OBJECT

private slots:
    void workedNumbers();
    void searchStopsAtFirstFit_data();
    void searchStopsAtFirstFit();
    void edgeCases_data();
    void edgeCases();
    void searchEndsOnSurfacesThatStopGrowing_data();
    void searchEndsOnSurfacesThatStopGrowing();
    void keepVersusNew();
    void errorProblemsStayRed();
    void keptProblemsShowNewSigns();
    void nullTargetChangesNothing();
    void layoutWithoutPainting();
    void drawnCharacters_data();
    void drawnCharacters();
};

// W = 540, H = 754; name line at size 24 (T = 30), footer at size 12 (A = 754 - 30 - 24 = 700).
// At size 10 a problem is w = 50 wide and h = 35 high: K = Int(540 / 50 + 1) \ 2 = 5 columns and
// R = Int(1400 / 35 + 1) \ 3 = 13 rows, 665 high, leaving 35, half of it above the grid.
void tst_PageLayout::workedNumbers()
{
    RecordingGraphics g(540, 754);
    ProblemGrid grid;
    // A fixed seed makes the problems, and so the drawn texts, repeat from run to run.
    Random rand(42);
    const auto m = PageLayout::DrawPage({&g, 3, false, false, grid, Settings(5, true, true), rand});

    const auto strings = g.ops(QStringLiteral("DrawString"));
    QCOMPARE(strings.at(0).text, QStringLiteral("Name: "));
    // The name text starts at the left edge, with 24 as its y argument, which is the name line's
    // size.
    QCOMPARE(strings.at(0).args, (QList<qint32>{0, 24}));
    QCOMPARE(strings.at(0).color, QColor(Qt::black));
    const auto lines = g.ops(QStringLiteral("DrawLine"));
    QCOMPARE(lines.at(0).args, (QList<qint32>{144, 24, 540, 24})); // from the end of "Name: "
    QCOMPARE(lines.at(0).penHeight, 2.4);
    QCOMPARE(strings.at(1).text, QStringLiteral("Page 3"));
    // "Page 3" measures 72 wide, so it is centred at (540 - 72) / 2 = 234. Its y is 754 - 12 =
    // 742, one footer size above the bottom.
    QCOMPARE(strings.at(1).args, (QList<qint32>{(540 - 72) / 2, 754 - 12}));

    QCOMPARE(m.top, 30);
    QCOMPARE(m.area, 700);
    QCOMPARE(m.textSize, 10);
    QCOMPARE(m.problemWidth, 50);
    QCOMPARE(m.problemHeight, 35);
    QCOMPARE(m.columns, 5);
    QCOMPARE(m.rows, 13);
    QCOMPARE(m.x0, 45);           // (540 - 9 x 50) / 2
    QCOMPARE(m.y0, 48);           // 30 + 35 / 2, rounded
    // DrawPage resizes the grid to rows by columns, here 13 rows of 5.
    QCOMPARE(grid.size(), 13);
    QCOMPARE(grid.at(12).size(), 5);

    // Every problem's rule, 2.5 lines below its top, as wide as its box.
    QCOMPARE(lines.size(), 1 + 13 * 5);
    for (int i = 0; i < 13; ++i) {
        for (int j = 0; j < 5; ++j) {
            // The column pitch is 100, two problem widths, so one empty width follows each box.
            // The last box ends at 45 + 400 + 50 = 495, leaving 45 on the right as well.
            const int x = 45 + 100 * j;
            // The row pitch is 52.5, one and a half problem heights. For example, row 1 sits at
            // qRound(100.5) = 101.
            const int y = qRound(48 + 52.5 * i);
            QCOMPARE(lines.at(1 + i * 5 + j).args, (QList<qint32>{x, y + 25, x + 50, y + 25}));
        }
    }
}

void tst_PageLayout::searchStopsAtFirstFit_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fitted");

    // 540 wide, a problem 5 x size wide: K = Int(108 / size + 1) \ 2.
    QTest::newRow("9 columns: 11 fit at size 5, 9 at size 6") << 9 << 6 << 9;
    QTest::newRow("5 columns") << 5 << 10 << 5;
    QTest::newRow("4 columns") << 4 << 13 << 4;
    QTest::newRow("0 columns count as 1") << 0 << 37 << 1;
    QTest::newRow("negative columns count as 1") << -7 << 37 << 1;
}

void tst_PageLayout::searchStopsAtFirstFit()
{
    QFETCH(int, columns);
    QFETCH(int, size);
    QFETCH(int, fitted);

    RecordingGraphics g(540, 700);
    ProblemGrid grid;
    Random rand(42);
    const auto m = PageLayout::DrawPage({&g, 1, false, false, grid, Settings(columns, false, false), rand});
    QCOMPARE(m.textSize, size);
    // Each size tried counts one step, so the step count equals the size at which the search
    // stopped.
    QCOMPARE(m.sizeSteps, size); // sizes 1, 2, ... one at a time
    QCOMPARE(m.columns, fitted);
}

void tst_PageLayout::edgeCases_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    // With no name line or footer, top is 0 and the whole 700 is grid area, which gives the same
    // 13 rows as the worked page.
    QTest::newRow("neither name nor footer: the whole height") << 540 << 700 << false << false << 0 << 700 << 13 << 5;
    // 60 - 30 - 24 leaves an area of 6, lower than one problem, so no rows are made, although
    // columns are still found from the width.
    QTest::newRow("grid area lower than a row") << 540 << 60 << true << true << 30 << 6 << 0 << 5;
    // A footer of 24 on a page 10 high leaves a negative area of -14, and no rows.
    QTest::newRow("footer taller than the page") << 540 << 10 << false << true << 0 << -14 << 0 << 5;
    // No size fits 3 pixels, so the layout ends with 0 columns. A rows value of -1 tells the test
    // not to check rows.
    QTest::newRow("narrower than a problem at size 1") << 3 << 700 << false << false << 0 << 700 << -1 << 0;
}

void tst_PageLayout::edgeCases()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, name);
    QFETCH(bool, footer);

    RecordingGraphics g(width, height);
    ProblemGrid grid;
    Random rand(42);
    const auto m = PageLayout::DrawPage({&g, 12, false, false, grid, Settings(5, name, footer), rand});
    QTEST(m.top, "top");
    QTEST(m.area, "area");
    QFETCH(int, rows);
    if (rows >= 0)
        QCOMPARE(m.rows, rows);
    QTEST(m.columns, "columns");
    // The grid holds exactly rows times columns cells, so it is empty whenever either count is 0.
    QCOMPARE(Cells(grid).size(), m.rows * m.columns);
    const QStringList texts = g.strings(0);
    QCOMPARE(texts.contains(QStringLiteral("Name: ")), name);
    QCOMPARE(texts.contains(QStringLiteral("Page 12")), footer);
    // Problem texts are drawn exactly when the grid has cells.
    QCOMPARE(ProblemTexts(g, 0).isEmpty(), m.rows * m.columns == 0);
}

void tst_PageLayout::searchEndsOnSurfacesThatStopGrowing_data()
{
    QTest::addColumn<double>("charWidth");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("width");

    // On a very wide surface whose measurements stop growing past size 3, the column count can
    // never shrink to the requested 4 by growing the text. The checks below require the search to
    // end anyway.
    QTest::newRow("text stops growing at size 3") << 1.0 << 1.0 << 3 << 100000;
    // Text that measures nothing, in width or in height, must leave the grid empty.
    QTest::newRow("text measures no width") << 0.0 << 1.0 << 0 << 100000;
    QTest::newRow("text measures no height") << 1.0 << 0.0 << 0 << 540;
}

void tst_PageLayout::searchEndsOnSurfacesThatStopGrowing()
{
    QFETCH(double, charWidth);
    QFETCH(double, lineHeight);
    QFETCH(int, cap);
    QFETCH(int, width);

    RecordingGraphics g(width, 100000);
    g.charWidth = charWidth;
    g.lineHeight = lineHeight;
    g.measureCap = cap;
    ProblemGrid grid;
    Random rand(42);
    const auto m = PageLayout::DrawPage({&g, 1, false, false, grid, Settings(4, false, false), rand});
    // The search must end within 100 steps on these surfaces.
    QVERIFY(m.sizeSteps <= 100);
    QVERIFY(m.columns <= 4);
    if (charWidth == 0.0 || lineHeight == 0.0)
        QCOMPARE(Cells(grid).size(), 0);
}

void tst_PageLayout::keepVersusNew()
{
    const SheetSettings s = Settings(4, true, true);
    ProblemGrid grid;
    Random rand(42);

    RecordingGraphics work(540, 754);
    PageLayout::DrawPage({&work, 1, false, false, grid, s, rand});
    const auto cells = Cells(grid);
    // Four columns on the 540 by 754 page with name and footer give 10 rows.
    QCOMPARE(cells.size(), 4 * 10);

    // The solution sheet: the same problems in the same places, now with their results.
    RecordingGraphics solution(540, 754);
    // With the solutions and keep flags both set, the same grid is redrawn with results.
    PageLayout::DrawPage({&solution, 1, true, true, grid, s, rand});
    QCOMPARE(Cells(grid), cells);
    const QStringList worksheet = ProblemTexts(work, 0);
    QStringList solved = ProblemTexts(solution, 0);
    // The solution sheet draws exactly one extra text per problem, its result. Every worksheet
    // text is still among the solution texts, and removeOne consumes repeated texts one at a time.
    QCOMPARE(solved.size(), worksheet.size() + cells.size());
    for (const QString &t : worksheet)
        QVERIFY2(solved.removeOne(t), qPrintable(t));
    // Both sheets draw the same number of rules. The first cells.size() rules, which include the
    // name rule, sit at the same coordinates.
    QCOMPARE(work.ops(QStringLiteral("DrawLine")).size(), solution.ops(QStringLiteral("DrawLine")).size());
    for (int k = 0; k < cells.size(); ++k)
        QCOMPARE(solution.ops(QStringLiteral("DrawLine")).at(k).args, work.ops(QStringLiteral("DrawLine")).at(k).args);

    // New problems at every position, even where one was present.
    RecordingGraphics again(540, 754);
    // With keep cleared, new problem objects fill every position, even though the grid is already
    // full.
    PageLayout::DrawPage({&again, 1, false, false, grid, s, rand});
    const auto renewed = Cells(grid);
    QCOMPARE(renewed.size(), cells.size());
    for (int k = 0; k < cells.size(); ++k)
        QVERIFY(renewed.at(k) != cells.at(k));

    // Kept on a larger surface: the problems inside the old bounds stay, the new positions fill.
    RecordingGraphics larger(540, 2000);
    // A taller page with keep set adds rows. The first 10 by 4 problems remain the same objects,
    // and every cell, old or new, is filled.
    PageLayout::DrawPage({&larger, 1, false, true, grid, s, rand});
    QVERIFY(grid.size() > 10);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 4; ++j)
            QCOMPARE(grid.at(i).at(j).get(), renewed.at(i * 4 + j));
    for (const auto *p : Cells(grid))
        QVERIFY(p);
}

void tst_PageLayout::errorProblemsStayRed()
{
    SheetSettings s = Settings(3, false, false);
    // Operator 0 is addition.
    s.operators = {0};
    s.resultMin = 5000; // no sum of two numbers up to 999 gets there
    s.resultMax = 6000;
    // Limits the tries per problem to 3, so each problem settles as an error quickly.
    s.maxIterations = 3;
    ProblemGrid grid;
    Random rand(42);
    // The second pass keeps the grid and draws its solutions, so the error problems from the first
    // pass are drawn again.
    for (bool solutions : {false, true}) {
        RecordingGraphics g(300, 300);
        PageLayout::DrawPage({&g, 1, solutions, solutions, grid, s, rand});
        const auto drawn = g.ops(QStringLiteral("DrawString"));
        QVERIFY(!drawn.isEmpty());
        // Without a name line or footer, every drawn string belongs to a problem, and all of them
        // must be pure red.
        for (const auto &c : drawn)
            QCOMPARE(c.color, QColor(0xFF, 0x00, 0x00));
    }
    for (const auto *p : Cells(grid))
        QVERIFY(p->Error);
}

void tst_PageLayout::keptProblemsShowNewSigns()
{
    SheetSettings s = Settings(3, false, false);
    // Operator 2 is multiplication. resultMax is raised so that products of operands up to 999
    // fit.
    s.operators = {2};
    s.resultMax = 999999;
    ProblemGrid grid;
    Random rand(42);
    RecordingGraphics first(300, 300);
    PageLayout::DrawPage({&first, 1, false, false, grid, s, rand});
    QVERIFY(ProblemTexts(first, 0).contains(QStringLiteral("×")));
    const auto cells = Cells(grid);

    // The symbol changes between the two calls. Kept problems are drawn with the new one, so the
    // sign is taken from the settings at paint time.
    s.multiplySymbol = QStringLiteral("*");
    RecordingGraphics second(300, 300);
    PageLayout::DrawPage({&second, 1, false, true, grid, s, rand});
    QCOMPARE(Cells(grid), cells);
    const QStringList texts = ProblemTexts(second, 0);
    QVERIFY(texts.contains(QStringLiteral("*")));
    QVERIFY(!texts.contains(QStringLiteral("×")));
}

void tst_PageLayout::nullTargetChangesNothing()
{
    ProblemGrid grid;
    Random rand(42);
    RecordingGraphics g(300, 300);
    PageLayout::DrawPage({&g, 1, false, false, grid, Settings(3, false, false), rand});
    const auto cells = Cells(grid);
    // A null target with keep cleared still leaves every problem object in place.
    PageLayout::DrawPage({nullptr, 1, false, false, grid, Settings(3, false, false), rand});
    QCOMPARE(Cells(grid), cells);
}

// Measuring and filling alone draw nothing, and find what a whole DrawPage finds from the same
// random numbers.
void tst_PageLayout::layoutWithoutPainting()
{
    const SheetSettings s = Settings(5, true, true);

    RecordingGraphics layout(540, 754);
    ProblemGrid laid;
    Random rand(42);
    // MeasurePage finds the geometry and FillGrid creates the problems, the same steps DrawPage
    // takes, but without drawing.
    const PageLayout::PageGeometry geo = PageLayout::MeasurePage(&layout, 3, s, rand);
    PageLayout::FillGrid(laid, geo, false, s, rand);
    // Measuring records no calls, yet the surface is left at the chosen text size.
    QVERIFY(layout.calls.isEmpty());
    QCOMPARE(layout.TextSize(), geo.textSize);

    RecordingGraphics drawn(540, 754);
    ProblemGrid grid;
    // A second generator with the same seed lets both paths take the same random sequence.
    Random same(42);
    const auto m = PageLayout::DrawPage({&drawn, 3, false, false, grid, s, same});
    QCOMPARE(drawn.TextSize(), m.textSize);
    QCOMPARE(geo.textSize, m.textSize);
    QCOMPARE(geo.problemWidth, m.problemWidth);
    QCOMPARE(geo.problemHeight, m.problemHeight);
    QCOMPARE(geo.columns, m.columns);
    QCOMPARE(geo.rows, m.rows);
    QCOMPARE(geo.top, m.top);
    QCOMPARE(geo.area, m.area);
    QCOMPARE(geo.x0, m.x0);
    QCOMPARE(geo.y0, m.y0);
    QCOMPARE(geo.sizeSteps, m.sizeSteps);

    const auto a = Cells(laid);
    const auto b = Cells(grid);
    QCOMPARE(a.size(), b.size());
    for (int k = 0; k < a.size(); ++k) {
        QCOMPARE(a.at(k)->Operand1, b.at(k)->Operand1);
        QCOMPARE(a.at(k)->Operand2, b.at(k)->Operand2);
    }
    // Both generators were advanced by the same number of draws, so their next values agree.
    QCOMPARE(rand.InRange(0, 1000000), same.InRange(0, 1000000));

    // Painting the laid-out grid gives the page DrawPage drew.
    RecordingGraphics painted(540, 754);
    PageLayout::PaintPage(&painted, geo, 3, false, laid, s);
    // The call lists must match call by call in operation, text, coordinates, colour, text size
    // and pen height.
    QCOMPARE(painted.calls.size(), drawn.calls.size());
    for (int k = 0; k < drawn.calls.size(); ++k) {
        QCOMPARE(painted.calls.at(k).op, drawn.calls.at(k).op);
        QCOMPARE(painted.calls.at(k).text, drawn.calls.at(k).text);
        QCOMPARE(painted.calls.at(k).args, drawn.calls.at(k).args);
        QCOMPARE(painted.calls.at(k).color, drawn.calls.at(k).color);
        QCOMPARE(painted.calls.at(k).textSize, drawn.calls.at(k).textSize);
        QCOMPARE(painted.calls.at(k).penHeight, drawn.calls.at(k).penHeight);
    }
}

QTEST_MAIN(tst_PageLayout)
#include "tst_PageLayout.moc"

void tst_PageLayout::drawnCharacters_data()
{
    QTest::addColumn<QList<qint32>>("operators");
    QTest::addColumn<QList<qint32>>("ranges"); // top operand, bottom operand, result: min and max
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<QString>("multiply");
    QTest::addColumn<QString>("characters");
    // Operands range from 0 to 10 and results from 0 to 20.
    const QList<qint32> small{0, 10, 0, 10, 0, 20};
    // No space is listed unless a name line or footer brings one, because signs and numbers are
    // drawn as separate strings.
    QTest::newRow("additions with a name line")
        << QList<qint32>{0} << small << true << false << false << "×" << "0123456789+Name: ";
    QTest::newRow("subtractions with page numbers")
        << QList<qint32>{1} << small << false << true << true << "×" << "0123456789-Page ";
    // An empty operator list behaves as addition.
    QTest::newRow("no operator draws additions") << QList<qint32>{} << small << false << false << false << "×"
                                                 << "0123456789+";
    // Products past 999 are shown on solution sheets only.
    QTest::newRow("products, worksheets")
        << QList<qint32>{2} << QList<qint32>{0, 99, 0, 99, 0, 9801} << false << false << false << "∙"
        << "0123456789∙";
    // With solutions, the comma joins the list.
    QTest::newRow("products, with solutions")
        << QList<qint32>{2} << QList<qint32>{0, 99, 0, 99, 0, 9801} << false << false << true << "∙"
        << "0123456789∙,";
    // Negative operands, and a divisor that may be 0: a problem that divides by zero in every
    // try shows "Inf" as its result.
    QTest::newRow("all four, negatives and zero divisors, worksheets")
        << QList<qint32>{0, 1, 2, 3} << QList<qint32>{-5000, 5000, -3, 3, -5, 5} << false << false << false << "x"
        << "0123456789+-x÷,";
    // The list is the union of the parts without repeats, in first-seen order. "Inf" is followed
    // by "Name: ", and "Page " then adds only P and g, because a, e and the space are already
    // listed.
    QTest::newRow("all four, negatives and zero divisors, with solutions")
        << QList<qint32>{0, 1, 2, 3} << QList<qint32>{-5000, 5000, -3, 3, -5, 5} << true << true << true << "x"
        << "0123456789+-x÷,InfName: Pg";
    // Divisors from 1 to 9 are never 0, so no "Inf" appears even with solutions.
    QTest::newRow("quotients without a zero divisor")
        << QList<qint32>{3} << QList<qint32>{0, 100, 1, 9, 0, 100} << false << false << true << "x" << "0123456789÷";
}

void tst_PageLayout::drawnCharacters()
{
    QFETCH(QList<qint32>, operators);
    QFETCH(QList<qint32>, ranges);
    QFETCH(bool, name);
    QFETCH(bool, footer);
    QFETCH(bool, solutions);
    QFETCH(QString, multiply);
    QFETCH(QString, characters);
    SheetSettings s = Settings(4, name, footer);
    s.operators = operators;
    s.operand1Min = ranges[0];
    s.operand1Max = ranges[1];
    s.operand2Min = ranges[2];
    s.operand2Max = ranges[3];
    s.resultMin = ranges[4];
    s.resultMax = ranges[5];
    s.solutions = solutions;
    s.multiplySymbol = multiply;
    s.maxIterations = 3; // problems that do not fit within three tries show their last one
    const QString listed = PageLayout::DrawnCharacters(s);
    QCOMPARE(listed, characters);

    // Whatever sheets are drawn with these settings show nothing else.
    for (quint64 seed = 1; seed <= 20; ++seed) {
        RecordingGraphics g(540, 754);
        ProblemGrid grid;
        Random rand(seed);
        PageLayout::DrawPage({&g, 12, false, false, grid, s, rand});
        if (solutions)
            PageLayout::DrawPage({&g, 12, true, true, grid, s, rand});
        for (const QString &text : g.strings(-1)) {
            for (const QChar c : text)
                QVERIFY2(listed.contains(c), qPrintable(QStringLiteral("\"%1\" drawn").arg(text)));
        }
    }
}
