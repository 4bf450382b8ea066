/*
 * Drives Printing::DrawSheets against a RecordingGraphics that logs drawn strings and page turns,
 * and Printing::Print against a real PDF QPrinter whose file is then checked with the external
 * qpdf, pdfinfo and pdftotext tools. The checks cover the sheet count, which is raised to at least
 * one and held to at most 99. They also cover worksheets alternating with their solutions, one
 * page number per page, and each solution page holding every word of its worksheet plus more. A
 * fixed Random seed makes the generated problems repeatable.
 */
#include "Printing.h"
#include "PrinterSetup.h"

#include "RecordingGraphics.h"
#include "Random.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the sheet count and the solutions flag vary between calls. The result maximum of 198 is the
// sum of the two operand maxima.
SheetSettings Settings(qint32 sheets, bool solutions)
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 3;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Min = s.operand2Min = s.resultMin = 0;
    s.operand1Max = s.operand2Max = 99;
    s.resultMax = 198;
    s.operators = {0};
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    s.sheets = sheets;
    s.solutions = solutions;
    return s;
}

// A process that times out after 60 seconds, crashes or exits non-zero yields a "<program failed:
// ...>" text instead of output. Checks that look for expected output then fail, and the failure
// message shows the tool's stderr.
QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a page's text, sorted.
QStringList Words(const QString &text)
{
    // SkipEmptyParts drops the empty pieces that leading or trailing whitespace would otherwise
    // produce.
    QStringList w = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Sorting makes the lists independent of layout order, so == between two pages compares their
    // words as multisets.
    w.sort();
    return w;
}

// True when every word of `part` is in `whole`, as often as in `part`.
bool Contains(QStringList whole, const QStringList &part)
{
    // `whole` is a copy, so each removeOne uses up one occurrence. For example, part {3, 3}
    // against whole {3, 4} fails on the second 3.
    for (const QString &w : part)
        if (!whole.removeOne(w))
            return false;
    return true;
}

} // namespace

class tst_Printing : public QObject
{
    Q_OBJECT

private slots:
    void pageSequence_data();
    void pageSequence();
    void printsToPdf();
};

void tst_Printing::pageSequence_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<QList<int>>("footers"); // the page number on each page
    // The number of page turns is the page count minus one, for example 6 pages and 5 turns for
    // three sheets with solutions.
    QTest::addColumn<int>("turns");

    QTest::newRow("3 sheets with solutions: W1 S1 W2 S2 W3 S3") << 3 << true << QList<int>{1, 1, 2, 2, 3, 3} << 5;
    QTest::newRow("3 sheets without solutions") << 3 << false << QList<int>{1, 2, 3} << 2;
    // A zero sheet count is raised to one sheet.
    QTest::newRow("0 sheets print one") << 0 << false << QList<int>{1} << 0;
    // A negative count is raised to one sheet as well, and its solution still follows, giving 2
    // pages and 1 turn.
    QTest::newRow("negative sheets print one, with its solution") << -4 << true << QList<int>{1, 1} << 1;
    QList<int> many;
    for (int i = 1; i <= 99; ++i)
        many << i;
    // The count is capped at 99 pages, so an enormous request neither overflows nor runs without
    // end.
    QTest::newRow("two billion sheets print 99") << 2000000000 << false << many << 98;
}

void tst_Printing::pageSequence()
{
    QFETCH(int, sheets);
    QFETCH(bool, solutions);
    QFETCH(QList<int>, footers);
    QFETCH(int, turns);

    // 576 by 756 is the printable area of Letter with 18-point margins, the same page the
    // PrinterSetup round-trip uses.
    RecordingGraphics g(576, 756);
    ProblemGrid grid;
    Random rand(42);
    const auto run = Printing::DrawSheets(g, Settings(sheets, solutions), grid, rand);
    QCOMPARE(run.pages, footers.size());
    QCOMPARE(run.pageTurns, turns);
    // The recorded NextPage calls must match the turn count DrawSheets reports, so its bookkeeping
    // and its drawing agree.
    QCOMPARE(g.ops(QStringLiteral("NextPage")).size(), turns);
    QCOMPARE(g.page, turns); // no turn after the last page
    for (int page = 0; page < footers.size(); ++page) {
        const QStringList texts = g.strings(page);
        // Each page must hold exactly one string containing "Page ", and it must carry the
        // expected number. A solution page repeats its worksheet's number.
        QCOMPARE(texts.filter(QStringLiteral("Page ")), QStringList{QStringLiteral("Page %1").arg(footers.at(page))});
    }
    if (solutions) {
        // Each solution sheet shows its worksheet's problems, and their results besides.
        for (int page = 0; page < footers.size(); page += 2) {
            QStringList worksheet = g.strings(page), solution = g.strings(page + 1);
            QVERIFY(solution.size() > worksheet.size());
            QVERIFY(Contains(solution, worksheet));
        }
    }
}

void tst_Printing::printsToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sheets.pdf"));

    PrinterSetup setup;
    // A4 with half-inch margins, capped at 72 dpi below, so the PDF page is A4 in points.
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                    QPageLayout::Point));
    setup.MaxHorizontalResolution(72);
    setup.MaxVerticalResolution(72);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    setup.applyTo(printer);

    Random rand(42);
    // Two sheets with solutions should print four pages: W1 S1 W2 S2.
    QVERIFY(Printing::Print(printer, Settings(2, true), rand));

    QVERIFY(Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).contains(QStringLiteral("No syntax or stream encoding errors")));
    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    // The newline after the 4 keeps a count such as 40 from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
    // pdfinfo puts the recognised paper name in parentheses on its page-size line.
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    QList<QStringList> pages;
    for (int page = 1; page <= 4; ++page) {
        const QString n = QString::number(page);
        // -f and -l limit the extraction to one page, and "-" sends the text to standard output.
        pages << Words(Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file,
                                                         QStringLiteral("-")}));
    }
    // W1 S1 W2 S2, each with its name line and page number.
    const QList<int> footers{1, 1, 2, 2};
    for (int k = 0; k < 4; ++k) {
        QVERIFY2(pages[k].contains(QStringLiteral("Name:")), qPrintable(pages[k].join(' ')));
        // Exactly one "Page" word per page means the footer is drawn once.
        QCOMPARE(pages[k].count(QStringLiteral("Page")), 1);
        QVERIFY(pages[k].contains(QString::number(footers[k])));
    }
    for (int k = 0; k < 4; k += 2) {
        QVERIFY(pages[k + 1].size() > pages[k].size());
        QVERIFY2(Contains(pages[k + 1], pages[k]), qPrintable(pages[k].join(' ') + " / " + pages[k + 1].join(' ')));
    }
    // The two worksheets must differ, which shows the random source keeps advancing across sheets.
    QVERIFY(pages[0] != pages[2]); // every worksheet has problems of its own
}

QTEST_MAIN(tst_Printing)
#include "tst_Printing.moc"
