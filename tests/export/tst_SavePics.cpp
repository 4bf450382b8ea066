/*
 * Drives tSavePics, which renders worksheet and solution pages into JPEG files, through Qt Test.
 * Each test fills the worker's public fields (sizes, sheet count, set name, folder, page drawing
 * function, sheet settings, thread count), runs it until its Done signal and then checks the
 * result record, the progress reports and the folder's files. The helpers in the anonymous
 * namespace build a small sheet, run a worker on this thread's event loop while collecting
 * progress, and list the names a run should leave. Failure tests put a file or folder where a
 * picture must go, or use a scratch disk in a child process, and check the report's wording and
 * that older pictures remain. The static ParseSide and CheckSetName are checked on their own.
 */
#include "tSavePics.h"

#include "TestPageLayout.h"
#include "MathProblem.h"
#include "Startup.h"
#include "support/ChildProcess.h"
#include "support/ScratchDisk.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

// Builds a three-column sheet of two-digit first operands and one-digit second operands under
// operator codes 0 and 1; callers pass the same sheet count they give tSavePics::N, and solutions
// decides whether each sheet also gets a solution page.
SheetSettings smallSheet(qint32 sheets, bool solutions)
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 3;
    s.operand1Min = 10;
    s.operand1Max = 99;
    s.operand2Min = 1;
    s.operand2Max = 9;
    s.resultMin = 0;
    s.resultMax = 999;
    s.operators = {0, 1};
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    s.sheets = sheets;
    s.solutions = solutions;
    return s;
}

// Runs `w` to its end on this thread's event loop and returns the progress pairs it reported.
QList<QPair<qint32, qint32>> runToEnd(tSavePics &w)
{
    QList<QPair<qint32, qint32>> progress;
    // With w as context the lambda runs on w's thread, so reports sent from worker threads are
    // queued and appended while done.wait spins the event loop, in the order they arrived.
    QObject::connect(&w, &tSavePics::UpdateProgress, &w,
                     [&](qint32 max, qint32 value) { progress.append({max, value}); });
    QSignalSpy done(&w, &tSavePics::Done);
    w.start();
    // Done may already be in the spy when start() returns; waiting then would only sit out the
    // two-minute timeout for a signal that does not come again.
    if (done.isEmpty())
        done.wait(120000);
    return progress;
}

QStringList jpegsIn(const QString &folder)
{
    // Only regular files matching *.jpg, sorted by name; a folder named like a picture is not
    // listed, which the blocking tests rely on.
    return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

// Lists names in the order the worker is expected to write them: for sheets 2 with solutions,
// FileName(set,1,false), FileName(set,1,true), FileName(set,2,false), FileName(set,2,true).
QStringList expectedNames(const QString &set, qint32 sheets, bool solutions)
{
    QStringList names;
    for (qint32 i = 1; i <= sheets; ++i) {
        names << tSavePics::FileName(set, i, false);
        if (solutions)
            names << tSavePics::FileName(set, i, true);
    }
    return names;
}

} // namespace

class TestSavePics : public QObject
{
    Q_OBJECT
private slots:
    void namesOrderAndProgress_data();
    void namesOrderAndProgress();
    void picturesHaveTheTypedSize();
    void solutionPageShowsTheWorksheetsProblems();
    void cancelKeepsWhatWasSaved_data();
    void cancelKeepsWhatWasSaved();
    void failedSaveIsReportedNamingTheFile_data();
    void failedSaveIsReportedNamingTheFile();
    void failedSaveNamesItsCause_data();
    void failedSaveNamesItsCause();
    void sidesAreParsedAndCapped_data();
    void sidesAreParsedAndCapped();
    void setNamesThatLeaveTheFolderAreRefused_data();
    void setNamesThatLeaveTheFolderAreRefused();
    void refusedRunsWriteNothing_data();
    void refusedRunsWriteNothing();
    void sheetCountIsClamped_data();
    void sheetCountIsClamped();
    void noFolderDrawsNothing();
    void withTheMainWindowsLayout();
};

// Covers one thread, 0 threads (all cores, by the row name), four threads, no solution pages and
// an empty set name; the expected order is the same for every thread count.
void TestSavePics::namesOrderAndProgress_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<int>("threads");
    QTest::newRow("solutions, one at a time") << "Orvanto" << true << 1;
    QTest::newRow("solutions, all cores") << "Orvanto" << true << 0;
    QTest::newRow("no solutions, four at once") << "Orvanto" << false << 4;
    QTest::newRow("empty set name") << "" << true << 0;
}

void TestSavePics::namesOrderAndProgress()
{
    QFETCH(QString, set);
    QFETCH(bool, solutions);
    QFETCH(int, threads);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    tSavePics w;
    w.SizeX = 200;
    w.SizeY = 260;
    w.N = 3;
    w.SetName = set;
    w.f = dir.path();
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(3, solutions);
    w.Threads = threads;
    const auto progress = runToEnd(w);

    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    const QStringList names = expectedNames(set, 3, solutions);
    QStringList written;
    // result().written holds full paths in writing order, so comparing their file names with
    // expectedNames checks order and names; the folder listing then checks that nothing else was
    // left there.
    for (const QString &path : w.result().written)
        written << QFileInfo(path).fileName();
    QCOMPARE(written, names); // the order the files were written in
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(jpegsIn(dir.path()), sorted);
    if (solutions && set == QLatin1String("Orvanto")) {
        const QStringList literal{"Orvanto001.jpg", "Orvanto001_Solution.jpg", "Orvanto002.jpg",
                                  "Orvanto002_Solution.jpg", "Orvanto003.jpg", "Orvanto003_Solution.jpg"};
        QCOMPARE(names, literal);
    }
    // With an empty set name the file name is the three-digit sheet number alone.
    if (set.isEmpty())
        QCOMPARE(names.first(), QStringLiteral("001.jpg"));
    // One report before any sheet is saved (value 0), then one after each of the three sheets;
    // solution pages add no reports of their own.
    const QList<QPair<qint32, qint32>> expected{{3, 0}, {3, 1}, {3, 2}, {3, 3}};
    QCOMPARE(progress, expected);
}

void TestSavePics::picturesHaveTheTypedSize()
{
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = 640;
    w.SizeY = 480;
    w.N = 2;
    w.SetName = QStringLiteral("Size");
    w.f = dir.path();
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(2, true);
    runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    // Two sheets with solutions give four pictures.
    QCOMPARE(jpegsIn(dir.path()).size(), 4);
    for (const QString &name : jpegsIn(dir.path())) {
        QImageReader reader(dir.filePath(name));
        // The reader takes the format from the file's content, so this checks the pictures really
        // are JPEG and not only named so.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(640, 480));
        // Drawn on: neither blank nor black.
        QCOMPARE(image.pixelColor(0, 0).lightness() > 240, true);
        // Every second pixel in each direction is sampled; more than 100 dark samples show the
        // layout actually drew on the page.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += image.pixelColor(x, y).lightness() < 100;
        QVERIFY2(dark > 100, qPrintable(name));
    }
}

void TestSavePics::solutionPageShowsTheWorksheetsProblems()
{
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = 600;
    w.SizeY = 800;
    w.N = 2;
    w.SetName = QStringLiteral("P");
    w.f = dir.path();
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(2, true);
    // Two threads, so PageDrawn can be called from two threads at once; the mutex guards shown.
    w.Threads = 2;

    // What each page showed: operands and operators of every cell, per sheet and kind of page.
    QMutex mutex;
    QMap<QPair<qint32, bool>, QList<QList<qint32>>> shown;
    // Each page's grid is recorded as one list per non-null cell: operand 1, operand 2, operator,
    // result, keyed by sheet and page kind.
    w.PageDrawn = [&](qint32 sheet, bool solution, const ProblemGrid &grid) {
        QList<QList<qint32>> cells;
        for (const auto &row : grid)
            for (const auto &p : row)
                if (p)
                    cells.append({p->Operand1, p->Operand2, p->Operator, p->Result});
        QMutexLocker lock(&mutex);
        shown[{sheet, solution}] = cells;
    };
    runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);

    for (qint32 sheet = 1; sheet <= 2; ++sheet) {
        QVERIFY(!shown.value({sheet, false}).isEmpty());
        // A sheet's solution page must show exactly the worksheet's cells, in the same order.
        QCOMPARE(shown.value({sheet, true}), shown.value({sheet, false}));
    }
    QVERIFY(shown.value({1, false}) != shown.value({2, false})); // each sheet has problems of its own

    // As a reader sees it: every stroke of the worksheet is on the solution page, which adds the results.
    const QImage work(dir.filePath(QStringLiteral("P001.jpg")));
    const QImage solution(dir.filePath(QStringLiteral("P001_Solution.jpg")));
    QCOMPARE(work.size(), solution.size());
    int workInk = 0, solutionInk = 0, lost = 0;
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x) {
            // A worksheet pixel counts as ink below lightness 80, but on the solution page the
            // same spot need only be below 160, which leaves room for JPEG blur around strokes.
            const bool a = work.pixelColor(x, y).lightness() < 80;
            const bool b = solution.pixelColor(x, y).lightness() < 160;
            workInk += a;
            solutionInk += solution.pixelColor(x, y).lightness() < 80;
            lost += a && !b;
        }
    QVERIFY(workInk > 200);
    // Fewer than 1% of worksheet ink may be missing: with workInk 2000, lost*100 < 2000 allows at
    // most 19 pixels.
    QVERIFY2(lost * 100 < workInk, qPrintable(QStringLiteral("%1 of %2 worksheet pixels missing").arg(lost).arg(workInk)));
    // The results add more than a tenth again of ink: with workInk 2000, solutionInk must exceed
    // 2200.
    QVERIFY(solutionInk > workInk + workInk / 10);
}

void TestSavePics::cancelKeepsWhatWasSaved_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("cancelAfter"); // the progress report on which the user presses Cancel
    QTest::addColumn<bool>("solutions");
    // Cancel finishes and saves the sheet next in order, and only that one.
    QTest::newRow("one at a time, at the start") << 1 << 0 << true;
    QTest::newRow("one at a time, after 10") << 1 << 10 << true;
    QTest::newRow("four at once, at the start") << 4 << 0 << true;
    QTest::newRow("four at once, after 10") << 4 << 10 << true;
    QTest::newRow("all cores, after 5") << 0 << 5 << true;
    QTest::newRow("all cores, after 5, no solutions") << 0 << 5 << false;
    // Cancel on report 29 of 30: the next sheet in order is the last, so all 30 are saved even
    // though the outcome is Cancelled.
    QTest::newRow("eight at once, before the last") << 8 << 29 << true;
}

void TestSavePics::cancelKeepsWhatWasSaved()
{
    QFETCH(int, threads);
    QFETCH(int, cancelAfter);
    QFETCH(bool, solutions);
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = 120;
    w.SizeY = 160;
    w.N = 30;
    w.SetName = QStringLiteral("C");
    w.f = dir.path();
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(30, solutions);
    w.Threads = threads;
    // The user presses Cancel when the bar shows `cancelAfter` sheets done. The report is taken
    // on the worker's own thread, so the press lands at that exact point of the run.
    QObject::connect(&w, &tSavePics::UpdateProgress, &w, [&w, cancelAfter](qint32, qint32 value) {
        // requestCancel is called inside the report's emission, before the worker goes on, so the
        // cancel point is exact whatever the thread count.
        if (value == cancelAfter)
            w.requestCancel();
    }, Qt::DirectConnection);
    const auto progress = runToEnd(w);

    QCOMPARE(w.result().outcome, ExportResult::Outcome::Cancelled);
    // Exactly one more sheet is saved, worksheet and solution; nothing after it, though later
    // sheets were already drawn on other cores.
    const qint32 saved = cancelAfter + 1;
    // For cancelAfter 10: sheets C001 to C011 are saved, 22 files with solutions, 12 progress
    // reports (values 0 to 11), the last being (30, 11).
    QStringList sorted = expectedNames(QStringLiteral("C"), saved, solutions);
    sorted.sort();
    QCOMPARE(jpegsIn(dir.path()), sorted);
    QCOMPARE(w.result().written.size(), qsizetype(solutions ? 2 * saved : saved));
    QCOMPARE(progress.size(), qsizetype(saved + 1));
    QCOMPARE(progress.last(), qMakePair(qint32(30), saved));
}

void TestSavePics::failedSaveIsReportedNamingTheFile_data()
{
    QTest::addColumn<QString>("blocker");   // a regular file or a folder put in the way
    QTest::addColumn<bool>("blockerIsFile");
    QTest::addColumn<QString>("folder");    // destination, relative to the temporary folder
    QTest::addColumn<QString>("failing");   // the file named in the report
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("old"); // pictures of an old set of the name, there before
    QTest::addColumn<QString>("note");    // what the report says after the cause
    const QString others = QStringLiteral("The first %1 of the set %2 written. The others were not.");
    // Tests run as root, so a read-only folder would still take the files: a folder below a
    // regular file can never be written.
    QTest::newRow("folder below a regular file")
        << "plain" << true << "plain/sub" << "S001.jpg" << 0 << QStringList() << QString();
    // The folder S002.jpg blocks the third picture in writing order; S001.jpg and
    // S001_Solution.jpg come first, so written is 2.
    QTest::newRow("second worksheet is a folder")
        << "S002.jpg" << false << "." << "S002.jpg" << 2 << QStringList() << others.arg("2 pictures", "were");
    // Only S001.jpg precedes the blocked solution, hence one picture and the singular wording.
    QTest::newRow("first solution is a folder")
        << "S001_Solution.jpg" << false << "." << "S001_Solution.jpg" << 1 << QStringList()
        << others.arg("picture", "was");
    // Over an old set, the folder holds the new set's first pictures beside the old set's later
    // ones: the report says where the old ones begin.
    QTest::newRow("second worksheet is a folder, over an old set")
        << "S002.jpg" << false << "." << "S002.jpg" << 2
        << QStringList{"S001.jpg", "S001_Solution.jpg", "S002_Solution.jpg", "S003.jpg", "S003_Solution.jpg"}
        << QStringLiteral("The first 2 pictures of the new set were written. From \"S002_Solution.jpg\" on, the "
                          "pictures of the set in this folder are still those of the old set, unchanged.");
    // Nothing new comes before the block, so every old picture keeps its content.
    QTest::newRow("first worksheet is a folder, over an old set")
        << "S001.jpg" << false << "." << "S001.jpg" << 0 << QStringList{"S001_Solution.jpg", "S003.jpg"}
        << QStringLiteral("No picture of the new set was written: the old set in this folder is unchanged.");
}

void TestSavePics::failedSaveIsReportedNamingTheFile()
{
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsFile);
    QFETCH(QString, folder);
    QFETCH(QString, failing);
    QFETCH(int, written);
    QFETCH(QStringList, old);
    QFETCH(QString, note);
    QTemporaryDir dir;
    // Old pictures hold the bytes "old", so later reads tell which ones the run replaced.
    for (const QString &name : std::as_const(old)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The blocker is either an empty regular file or a folder under the name a picture or folder
    // needs.
    if (blockerIsFile) {
        QFile file(dir.filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(blocker));
    }

    tSavePics w;
    w.SizeX = 100;
    w.SizeY = 100;
    w.N = 3;
    w.SetName = QStringLiteral("S");
    // cleanPath turns the "." rows into the temporary folder itself.
    w.f = QDir::cleanPath(dir.filePath(folder));
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(3, true);
    w.Threads = 0;
    runToEnd(w);

    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    const QString message = w.result().message;
    QVERIFY2(message.contains(failing), qPrintable(message));
    // Without a note the message is a single line; with one, the note follows the cause after a
    // blank line and ends the message.
    QVERIFY2(note.isEmpty() ? !message.contains('\n') : message.endsWith(QStringLiteral("\n\n") + note),
             qPrintable(message));
    QCOMPARE(w.result().written.size(), written);
    // Nothing after the failing picture is written: the old pictures from there on are as they were.
    const QStringList fresh = expectedNames(QStringLiteral("S"), 3, true).mid(0, written);
    // For the old-set row blocked at S002.jpg: fresh is S001.jpg and S001_Solution.jpg, both
    // already old names, so after removing duplicates the folder must list exactly the five old
    // names.
    QStringList sorted = fresh + old;
    sorted.removeDuplicates();
    sorted.sort();
    QCOMPARE(jpegsIn(w.f), sorted);
    for (const QString &name : std::as_const(old)) {
        QFile file(QDir(w.f).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A name the run rewrote must no longer read "old"; every other old picture still must.
        QCOMPARE(file.readAll() == "old", !fresh.contains(name));
    }
}

void TestSavePics::failedSaveNamesItsCause_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause"); // "%1" is the destination folder
    QTest::newRow("file-size limit") << "limit" << "File too large.";
    QTest::newRow("read-only disk") << "read-only" << "The folder \"%1\" cannot be written: Read-only file system.";
}

// A picture that cannot be saved says why in the words of the PDF save, and the program goes on:
// under a file-size limit (ulimit -f) and on a disk mounted read-only. The old picture stays and
// nothing is left beside it. In a child process of its own, which the limit cannot leave.
void TestSavePics::failedSaveNamesItsCause()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    // A disk of its own can be made read-only without touching anything else, and its final
    // listing sees every file left on it.
    ScratchDisk disk(4 * 1024 * 1024);
    if (!disk.mounted())
        QSKIP("no disk of its own can be mounted here (needs root)");
    const QString old = disk.filePath(QStringLiteral("S001.jpg"));
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the old picture");
    }
    if (kind == "read-only")
        QVERIFY(disk.makeReadOnly());

    // The limit set inside the lambda stays with the child; the bytes the lambda returns come back
    // as child.report.
    const ChildOutcome child = RunInChild([&] {
        // SIGXFSZ goes back to its default disposition, so the child does not inherit a handler
        // from the test process when it writes past the limit.
        std::signal(SIGXFSZ, SIG_DFL);
        PrepareProcess();
        if (kind == "limit") {
            // Far below one picture of this size, far above the old one.
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        tSavePics w; // one sheet, no solution sheet
        w.SizeX = w.SizeY = 600;
        w.SetName = QStringLiteral("S");
        w.f = disk.path();
        w.DrawPage = &testPageLayout;
        // start() and then wait() block until the worker thread ends; only result() is read
        // afterwards.
        w.start();
        w.wait();
        return w.result().message.toUtf8();
    });
    QVERIFY(child.started);
    // Exit status 0 means the child ran to its return, so the failed write did not end the
    // process.
    QVERIFY2(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0, "the program did not stay up");
    QCOMPARE(QString::fromUtf8(child.report),
             QStringLiteral("The picture \"%1\" could not be saved: %2\n\nNo picture of the new set was written: the old "
                            "set in this folder is unchanged.")
                 .arg(old, cause.arg(disk.path())));
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the old picture"));
    // Hidden files are listed too: only the old picture may be on the disk, so no partial or
    // temporary file was left beside it.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("S001.jpg")});
}

// Accepted sides are whole decimal numbers from 1 to 20000 with blanks around allowed; zero,
// signs, fractions, exponents, grouping, words, empty text and anything above 20000 give 0.
void TestSavePics::sidesAreParsedAndCapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("side");
    QTest::newRow("plain") << "640" << 640;
    QTest::newRow("blanks around") << " 480 " << 480;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("cap") << "20000" << 20000;
    QTest::newRow("above the cap") << "20001" << 0;
    QTest::newRow("huge") << "99999999999" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("fraction") << "640.5" << 0;
    QTest::newRow("exponent") << "1e3" << 0;
    QTest::newRow("grouped") << "1,000" << 0;
    QTest::newRow("words") << "wide" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSavePics::sidesAreParsedAndCapped()
{
    QFETCH(QString, text);
    QFETCH(qint32, side);
    QCOMPARE(tSavePics::ParseSide(text), side);
}

// CheckSetName returns empty text for an accepted name; a slash, a backslash or ".." anywhere, as
// in "a..b", is refused, while single dots are accepted.
void TestSavePics::setNamesThatLeaveTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Orvanto" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks and dots") << "Week 3. Sums" << true;
    QTest::newRow("slash") << "sub/Orvanto" << false;
    QTest::newRow("absolute") << "/tmp/Orvanto" << false;
    QTest::newRow("backslash") << "sub\\Orvanto" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("parent prefix") << "../Orvanto" << false;
    QTest::newRow("dots inside") << "a..b" << false;
}

void TestSavePics::setNamesThatLeaveTheFolderAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(tSavePics::CheckSetName(name).isEmpty(), accepted);
}

// Each row must be refused before anything is drawn; the empty name is itself acceptable, so in
// that row the only reason is the absent page layout.
void TestSavePics::refusedRunsWriteNothing_data()
{
    QTest::addColumn<qint32>("width");
    QTest::addColumn<qint32>("height");
    QTest::addColumn<QString>("name");
    QTest::newRow("zero width") << 0 << 100 << "R";
    QTest::newRow("negative height") << 100 << -1 << "R";
    QTest::newRow("too wide") << 20001 << 100 << "R";
    QTest::newRow("name leaves the folder") << 100 << 100 << "../R";
    QTest::newRow("no page layout") << 100 << 100 << "";
}

void TestSavePics::refusedRunsWriteNothing()
{
    QFETCH(qint32, width);
    QFETCH(qint32, height);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    tSavePics w;
    w.SizeX = width;
    w.SizeY = height;
    w.N = 2;
    w.SetName = name;
    w.f = dir.filePath(QStringLiteral("out"));
    if (!name.isEmpty())
        w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(2, true);
    const auto progress = runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QVERIFY(!w.result().message.isEmpty());
    QVERIFY(progress.isEmpty());
    // Both the parent and the out folder are checked, so the ../R row could not have written
    // beside out either.
    QVERIFY(jpegsIn(dir.path()).isEmpty());
    QVERIFY(jpegsIn(dir.filePath(QStringLiteral("out"))).isEmpty());
}

// N below 1 runs one sheet and N above 99 runs 99.
void TestSavePics::sheetCountIsClamped_data()
{
    QTest::addColumn<qint32>("n");
    QTest::addColumn<qint32>("sheets");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -7 << 1;
    QTest::newRow("above 99") << 150 << 99;
}

void TestSavePics::sheetCountIsClamped()
{
    QFETCH(qint32, n);
    QFETCH(qint32, sheets);
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = 40;
    w.SizeY = 40;
    w.N = n;
    w.SetName = QStringLiteral("N");
    w.f = dir.path();
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(n, false);
    const auto progress = runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    QCOMPARE(jpegsIn(dir.path()), expectedNames(QStringLiteral("N"), sheets, false));
    // For N 150 the last report is (99, 99).
    QCOMPARE(progress.last(), qMakePair(sheets, sheets));
}

// No folder is set, so the run has nothing to do: no progress report and no PageDrawn call.
void TestSavePics::noFolderDrawsNothing()
{
    tSavePics w;
    w.SizeX = 100;
    w.SizeY = 100;
    w.DrawPage = &testPageLayout;
    w.Settings = smallSheet(3, true);
    bool drawn = false;
    w.PageDrawn = [&](qint32, bool, const ProblemGrid &) { drawn = true; };
    const auto progress = runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::NothingToDo);
    QVERIFY(progress.isEmpty());
    QVERIFY(!drawn);
}

// Uses the real PageLayout::DrawPage instead of the test layout, checking that its solution pages
// repeat each sheet's problems and keep the requested size.
void TestSavePics::withTheMainWindowsLayout()
{
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = 576;
    w.SizeY = 756;
    w.N = 3;
    w.SetName = QStringLiteral("Orvanto");
    w.f = dir.path();
    w.Settings = smallSheet(3, true);
    w.DrawPage = &PageLayout::DrawPage;
    QMutex mutex;
    QMap<QPair<qint32, bool>, QList<QList<qint32>>> shown;
    w.PageDrawn = [&](qint32 sheet, bool solution, const ProblemGrid &grid) {
        QList<QList<qint32>> cells;
        for (const auto &row : grid)
            for (const auto &p : row)
                if (p)
                    cells.append({p->Operand1, p->Operand2, p->Operator, p->Result});
        QMutexLocker lock(&mutex);
        shown[{sheet, solution}] = cells;
    };
    runToEnd(w);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    QCOMPARE(jpegsIn(dir.path()).size(), 6);
    for (qint32 sheet = 1; sheet <= 3; ++sheet) {
        QVERIFY(!shown.value({sheet, false}).isEmpty());
        QCOMPARE(shown.value({sheet, true}), shown.value({sheet, false}));
        QCOMPARE(QImage(dir.filePath(tSavePics::FileName(QStringLiteral("Orvanto"), sheet, true))).size(), QSize(576, 756));
    }
    // When ORVANTO_SCREENSHOTS names a folder, the first solution page is also saved there as a
    // PNG.
    if (const QByteArray shots = qgetenv("ORVANTO_SCREENSHOTS"); !shots.isEmpty())
        QVERIFY(QImage(dir.filePath(QStringLiteral("Orvanto001_Solution.jpg")))
                    .save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("savepics-picture.png"))));
}

QTEST_MAIN(TestSavePics)
#include "tst_SavePics.moc"
