#include "MathProblem.h"
#include "MyPDFGraphics.h"
#include "PDFContentBase.h"
#include "PDFDocumentException.h"
#include "PDFGraphics.h"
#include "Startup.h"
#include "support/ChildProcess.h"
#include "tSavePDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the recording layout saw of one call.
struct PageCall
{
    qint32 page = 0;
    bool solutions = false;
    bool keep = false;
    qsizetype pdfPage = 0;                // index of the surface's current page
    QList<const MathProblem *> problems;  // the grid's problems after the call
};

// State of the recording layout: plain globals, as the worker takes a plain function.
QList<PageCall> gCalls;
tSavePDF *gWorker = nullptr;
qint32 gCancelAtSheet = 0;       // press Cancel while this sheet is drawn
qint32 gThrowAtSheet = 0;        // throw while this sheet is drawn
bool gUnwritableContent = false; // put a content object on the page that cannot be written

// A content object whose text cannot be made, as a damaged font or picture would.
class BrokenContent : public PDFContentBase
{
protected:
    QByteArray GetPDFCode(const PDFXObjectList &, double, PDFGraphicsState &) override
    {
        throw PDFDocumentException(QStringLiteral("This picture is damaged."), 9);
    }
};

// Fills a 2 x 2 grid (new problems unless kept) and draws one line per sheet number, so each
// page can be told apart; no text, so it needs nothing of the fonts.
PageLayout::PageGeometry recordingLayout(const PageLayout::PageRequest &r)
{
    const auto &[g, page, solutions, keep, problems, s, rand] = r;
    auto *pdf = dynamic_cast<MyPDFGraphics *>(g);
    if (!pdf)
        qFatal("the worker did not draw through the PDF adapter");
    if (page == gCancelAtSheet && !solutions)
        gWorker->requestCancel(); // pressed while this sheet is being drawn
    if (page == gThrowAtSheet)
        throw PDFDocumentException(QStringLiteral("Could not find font \"Nowhere Sans.\""), 7);
    if (!keep)
        problems.clear();
    problems.resize(2);
    PageCall call{page, solutions, keep, pdf->surface()->PageCount() - 1, {}};
    for (auto &row : problems) {
        row.resize(2);
        for (auto &p : row) {
            if (!p) {
                p = std::make_shared<MathProblem>(&rand, s.maxIterations);
                p->Generate();
            }
            call.problems << p.get();
        }
    }
    for (qint32 i = 0; i < page; ++i)
        g->DrawLine(10, 10 + 5 * i, solutions ? 200 : 100, 10 + 5 * i);
    if (gUnwritableContent)
        pdf->surface()->DrawObject(std::make_shared<BrokenContent>());
    gCalls << call;
    return {};
}

std::shared_ptr<MyPDFGraphics> newAdapter()
{
    auto g = std::make_shared<MyPDFGraphics>(std::make_shared<PDFGraphics>(612, 792));
    g->PhysicalWidth(612);
    g->PhysicalHeight(792);
    g->MarginLeft(18);
    g->MarginRight(18);
    g->MarginTop(18);
    g->MarginBottom(18);
    return g;
}

using Report = QPair<qint32, qint32>;

// Draws a few thousand scattered lines a page: a file far larger than 100 KiB.
PageLayout::PageGeometry busyLayout(const PageLayout::PageRequest &r)
{
    MyGraphicsInterface *g = r.g;
    quint32 x = 12345;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return qint32((x >> 8) % 500);
    };
    for (int i = 0; i < 3000; ++i)
        g->DrawLine(next(), next(), next(), next());
    return {};
}

} // namespace

class TestSavePDF : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mDir;

    // Runs a worker to its end; the reports it sent in order.
    QList<Report> run(tSavePDF &w)
    {
        QList<Report> reports;
        connect(&w, &tSavePDF::UpdateProgress, this, [&](qint32 m, qint32 v) { reports << Report(m, v); });
        QSignalSpy done(&w, &tSavePDF::Done);
        gWorker = &w;
        w.start();
        if (!done.wait(60000))
            qFatal("the worker did not finish");
        gWorker = nullptr;
        return reports;
    }

    void prepare(tSavePDF &w, qint32 sheets, bool solutions, const QString &file)
    {
        gCalls.clear();
        gCancelAtSheet = 0;
        gThrowAtSheet = 0;
        gUnwritableContent = false;
        w.g = newAdapter();
        w.File = file;
        w.Settings.sheets = sheets;
        w.Settings.solutions = solutions;
        w.Settings.maxIterations = 100;
        w.Settings.operand1Min = 1;
        w.Settings.operand1Max = 9;
        w.Settings.operand2Min = 1;
        w.Settings.operand2Max = 9;
        w.Settings.resultMin = 0;
        w.Settings.resultMax = 99;
        w.Settings.operators = {0};
        w.Seed = 42;
        w.DrawPage = &recordingLayout;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(mDir.isValid()); }

    void progressAndPageOrder_data();
    void progressAndPageOrder();
    void cancelDuringSheetTwoOfFiveWritesTwoSheets();
    void unwritableTargetNamesTheAbsolutePath_data();
    void unwritableTargetNamesTheAbsolutePath();
    void anErrorWhileDrawingEndsTheRunAndKeepsTheOldFile();
    void anErrorWhileWritingKeepsTheOldFile();
    void noAdapterOrFileDoesNothing();
    void fileSizeLimitIsReportedNotFatal_data();
    void fileSizeLimitIsReportedNotFatal();
};

void TestSavePDF::progressAndPageOrder_data()
{
    QTest::addColumn<qint32>("sheets");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<QList<Report>>("reports");
    QTest::addColumn<int>("pages");
    const QList<Report> three{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {0, 0}, {0, -1}};
    QTest::newRow("three with solutions") << 3 << true << three << 6;
    QTest::newRow("three without solutions") << 3 << false << three << 3;
    QTest::newRow("no sheets makes one") << 0 << true << QList<Report>{{1, 0}, {1, 1}, {0, 0}, {0, -1}} << 2;
    QTest::newRow("negative makes one") << -4 << false << QList<Report>{{1, 0}, {1, 1}, {0, 0}, {0, -1}} << 1;
}

void TestSavePDF::progressAndPageOrder()
{
    QFETCH(qint32, sheets);
    QFETCH(bool, solutions);
    QFETCH(QList<Report>, reports);
    QFETCH(int, pages);
    const QString file = mDir.filePath(QStringLiteral("order.pdf"));
    tSavePDF w;
    prepare(w, sheets, solutions, file);
    QCOMPARE(run(w), reports);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    QCOMPARE(w.result().written, QStringList{QFileInfo(file).absoluteFilePath()});

    // Sheet 1, its solution, sheet 2, its solution ... each on the next page.
    QCOMPARE(gCalls.size(), pages);
    for (int k = 0; k < pages; ++k) {
        const PageCall &c = gCalls.at(k);
        QCOMPARE(c.pdfPage, qsizetype(k));
        QCOMPARE(c.page, solutions ? k / 2 + 1 : k + 1);
        QCOMPARE(c.solutions, solutions && k % 2 == 1);
        QCOMPARE(c.keep, c.solutions);
        if (c.solutions)
            QCOMPARE(c.problems, gCalls.at(k - 1).problems); // the worksheet's own problems
    }
    if (solutions && pages >= 4)
        QVERIFY(gCalls.at(2).problems != gCalls.at(0).problems); // every sheet gets new ones

    const QByteArray pdf = read(file);
    QCOMPARE(int(pdf.count("/Type /Page ")), pages);
    // Every page has the geometry set before the run.
    QCOMPARE(int(pdf.count("/MediaBox [0 0 612 792]")) + int(pdf.count("/MediaBox [ 0 0 612 792 ]")), pages);
}

void TestSavePDF::cancelDuringSheetTwoOfFiveWritesTwoSheets()
{
    const QString file = mDir.filePath(QStringLiteral("cancelled.pdf"));
    tSavePDF w;
    prepare(w, 5, true, file);
    gCancelAtSheet = 2;
    const QList<Report> reports = run(w);
    QCOMPARE(reports, (QList<Report>{{5, 0}, {5, 1}, {5, 2}, {0, 0}, {0, -1}}));
    // The sheet being drawn is finished, solution and all; the file is written as usual.
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    QCOMPARE(gCalls.size(), 4);
    QCOMPARE(gCalls.last().page, 2);
    QVERIFY(gCalls.last().solutions);
    // Four pages and no empty one after them.
    const QByteArray pdf = read(file);
    QCOMPARE(int(pdf.count("/Type /Page ")), 4);
    QCOMPARE(int(pdf.count("/Count 4")), 1);
}

void TestSavePDF::unwritableTargetNamesTheAbsolutePath_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing folder") << QStringLiteral("no such folder/Orvantos.pdf") << false
                                    << QStringLiteral("The folder \"%1/no such folder\" does not exist.");
    QTest::newRow("a folder of that name") << QStringLiteral("taken.pdf") << true
                                           << QStringLiteral("\"%1/taken.pdf\" is a folder.");
}

void TestSavePDF::unwritableTargetNamesTheAbsolutePath()
{
    QFETCH(QString, target);
    QFETCH(bool, isFolder);
    // A relative name is reported by its absolute path.
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mDir.path()));
    if (isFolder) {
        QVERIFY(QDir(mDir.path()).mkpath(target));
        QFile keep(QDir(target).filePath(QStringLiteral("inside.txt")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("kept");
    }
    tSavePDF w;
    prepare(w, 2, true, target);
    const QList<Report> reports = run(w);
    QDir::setCurrent(old);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QFETCH(QString, cause);
    // The box's own text first, then on a line of its own what the writer found.
    QCOMPARE(w.result().message, QStringLiteral("An error occurred while saving the PDF\n\nCould not save the PDF to ")
                                     + QDir(mDir.path()).filePath(target) + QStringLiteral(". Maybe the file is open?\n")
                                     + cause.arg(mDir.path()));
    // The bar stays indeterminate: no report after the write began.
    QCOMPARE(reports.last(), Report(0, 0));
    if (isFolder)
        QCOMPARE(read(QDir(mDir.filePath(target)).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
}

void TestSavePDF::anErrorWhileDrawingEndsTheRunAndKeepsTheOldFile()
{
    const QString file = mDir.filePath(QStringLiteral("old-drawing.pdf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    tSavePDF w;
    prepare(w, 5, false, file);
    gThrowAtSheet = 3;
    const QList<Report> reports = run(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QCOMPARE(w.result().message,
             QStringLiteral("An error occurred while saving the PDF\n\nCould not find font \"Nowhere Sans.\""));
    QCOMPARE(reports, (QList<Report>{{5, 0}, {5, 1}, {5, 2}}));
    QCOMPARE(read(file), QByteArray("old contents"));
}

void TestSavePDF::anErrorWhileWritingKeepsTheOldFile()
{
    const QString file = mDir.filePath(QStringLiteral("old-writing.pdf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    tSavePDF w;
    prepare(w, 2, false, file);
    gUnwritableContent = true;
    run(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QCOMPARE(w.result().message, QStringLiteral("An error occurred while saving the PDF\n\nThis picture is damaged."));
    QCOMPARE(read(file), QByteArray("old contents"));
    // Nothing is left behind beside it.
    QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("old-writing*")}, QDir::Files).size(), 1);
}

void TestSavePDF::noAdapterOrFileDoesNothing()
{
    tSavePDF w;
    prepare(w, 2, false, QString());
    QCOMPARE(run(w), QList<Report>());
    QCOMPARE(w.result().outcome, ExportResult::Outcome::NothingToDo);
    QVERIFY(gCalls.isEmpty());
}

void TestSavePDF::fileSizeLimitIsReportedNotFatal_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("as the program starts") << true;
    QTest::newRow("without the start-up's preparation") << false;
}

// Under a file-size limit (ulimit -f 100) a save that grows beyond it fails with "File too
// large" and the program goes on; the old file stays. In a child process of its own, which the
// limit and the signal's handling cannot leave.
void TestSavePDF::fileSizeLimitIsReportedNotFatal()
{
    QFETCH(bool, prepared);
    const QString file = mDir.filePath(QStringLiteral("limited.pdf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    const ChildOutcome child = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (prepared)
            PrepareProcess();
        const rlimit limit{100 * 1024, 100 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        tSavePDF w;
        prepare(w, 4, false, file);
        w.DrawPage = &busyLayout;
        w.start();
        w.wait();
        return w.result().message.toUtf8();
    });
    QVERIFY(child.started);
    const int status = child.status;
    const QByteArray &report = child.report;
    QCOMPARE(read(file), QByteArray("old contents"));
    if (!prepared) {
        // What the start-up prevents: the system ends the process at the first write too many.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        return;
    }
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program did not stay up");
    QCOMPARE(QString::fromUtf8(report),
             tSavePDF::SaveFailedMessage(file) + QStringLiteral("\nFile too large."));
}

QTEST_GUILESS_MAIN(TestSavePDF)
#include "tst_SavePDF.moc"
