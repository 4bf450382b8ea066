// Page setup and printing through a real print queue: a CUPS scheduler of the test's own (its
// own folder, its own socket, nothing shared with the machine's) with one queue that takes the
// cups-pdf driver and writes each job as PostScript into a file. The queue's driver has A4 as its
// default paper, so a stored Letter setup shows at once whether the printer's default wins.
//
// Where cupsd, lpadmin or the cups-pdf driver are missing, or the scheduler cannot start, the
// test is skipped with the reason (scripts/deps.sh installs cups and printer-driver-cups-pdf).

#include "winMain.h"

#include "App.h"
#include "PrinterSetup.h"
#include "TestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cctype>
#include <functional>

namespace {

const QString kQueue = QStringLiteral("OrvantoTestPDF");
const QString kDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Runs `look` on the next modal dialog once it is up, then presses its OK.
void whenDialogShows(const std::function<void(QDialog &)> &look)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        look(*dialog);
        dialog->accept();
    });
    timer->start();
}

// The paper size of every page of a PostScript job, as "W x H" in points.
QStringList pageSizes(const QByteArray &postscript)
{
    QStringList sizes;
    static const QRegularExpression box(QStringLiteral("^%%PageBoundingBox: 0 0 (\\d+) (\\d+)"),
                                        QRegularExpression::MultilineOption);
    auto it = box.globalMatch(QString::fromLatin1(postscript));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << m.captured(1) + QStringLiteral(" x ") + m.captured(2);
    }
    return sizes;
}

// A whole PostScript job ends with its end-of-file comment (and, from some filters, a Ctrl-D).
bool finished(const QByteArray &job)
{
    QByteArray end = job;
    while (!end.isEmpty() && (end.back() == '\x04' || std::isspace(static_cast<unsigned char>(end.back()))))
        end.chop(1);
    return end.endsWith("%%EOF");
}

} // namespace

class TestCupsPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageSetupOpensOnTheStoredSetup_data();
    void pageSetupOpensOnTheStoredSetup();
    void printsOnTheStoredPaper();

private:
    QString outputFile() const { return mDir.filePath(QStringLiteral("out/job.ps")); }
    bool run(const QString &program, const QStringList &arguments, QString *error);

    QTemporaryDir mDir{QStringLiteral("/tmp/orvanto-cups-XXXXXX")}; // a socket path must stay short
    QProcess mCupsd;
    std::unique_ptr<App> mApp;
};

bool TestCupsPrinting::run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

void TestCupsPrinting::initTestCase()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (cupsd.isEmpty() || lpadmin.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
        QSKIP("No CUPS scheduler here (cupsd, lpadmin, lpstat): install the cups package to print through a real queue.");
    if (!QFileInfo::exists(kDriver))
        QSKIP("No cups-pdf driver here: install printer-driver-cups-pdf to print through a real queue.");
    QVERIFY(mDir.isValid());

    const QString root = mDir.path();
    // The scheduler runs its filters as its own user: they must reach the folder.
    QFile::setPermissions(root, QFileDevice::Permissions(0x7755));
    for (const char *sub : {"etc", "spool", "state", "cache", "log", "out", "tmp"})
        QVERIFY(QDir(root).mkpath(QLatin1String(sub)));
    // The scheduler's filters run as its own user: they must be able to write the job and their
    // temporary files.
    for (const char *sub : {"out", "tmp"})
        QFile::setPermissions(QDir(root).filePath(QLatin1String(sub)),
                              QFileDevice::Permissions(0x7777));
    const QString socket = QDir(root).filePath(QStringLiteral("cups.sock"));
    QFile conf(QDir(root).filePath(QStringLiteral("etc/cupsd.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                   .arg(socket).toUtf8());
    conf.close();
    QFile files(QDir(root).filePath(QStringLiteral("etc/cups-files.conf")));
    QVERIFY(files.open(QIODevice::WriteOnly));
    files.write(QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nStateDir %1/state\nCacheDir %1/cache\n"
                               "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                               "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\nSandboxing Relaxed\n")
                    .arg(root).toUtf8());
    files.close();

    mCupsd.setProcessChannelMode(QProcess::MergedChannels);
    mCupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"), files.fileName()});
    if (!mCupsd.waitForStarted(10000))
        QSKIP(qPrintable(QStringLiteral("The CUPS scheduler could not be started: ") + mCupsd.errorString()));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(socket) && mCupsd.state() == QProcess::Running && waited.elapsed() < 15000)
        QTest::qWait(50);
    if (!QFileInfo::exists(socket))
        QSKIP(qPrintable(QStringLiteral("The CUPS scheduler did not come up: ") + QString::fromLocal8Bit(mCupsd.readAll())));

    // Every print-system call of this process goes to our scheduler. Nothing has asked the print
    // system anything before this point.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    QString error;
    if (!run(lpadmin, {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("file://") + outputFile(), QStringLiteral("-P"), kDriver}, &error)
        || !run(lpadmin, {QStringLiteral("-d"), kQueue}, &error))
        QSKIP(qPrintable(QStringLiteral("No print queue could be added: ") + error));
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(kQueue), "the queue is not seen by Qt");
    QCOMPARE(QPrinterInfo::defaultPrinterName(), kQueue);
    // The queue's own default is A4: what these tests keep out.
    QVERIFY(QPrinterInfo::printerInfo(kQueue).defaultPageSize().isEquivalentTo(QPageSize(QPageSize::A4)));

    mApp = TestSupport::StartApp();
}

void TestCupsPrinting::cleanupTestCase()
{
    mApp.reset();
    if (mCupsd.state() != QProcess::NotRunning) {
        mCupsd.terminate();
        if (!mCupsd.waitForFinished(10000))
            mCupsd.kill();
    }
}

void TestCupsPrinting::pageSetupOpensOnTheStoredSetup_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QMarginsF>("margins");
    QTest::newRow("Letter") << int(QPageSize::Letter) << false << QMarginsF(18, 18, 18, 18);
    QTest::newRow("Legal, wide margins") << int(QPageSize::Legal) << false << QMarginsF(36, 54, 36, 72);
    QTest::newRow("A5 landscape") << int(QPageSize::A5) << true << QMarginsF(20, 20, 20, 20);
}

void TestCupsPrinting::pageSetupOpensOnTheStoredSetup()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(QMarginsF, margins);
    const QPageSize size{QPageSize::PageSizeId(paper)};
    PrinterSetup stored;
    stored.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                                     QPageLayout::Point));
    stored.setPrinterName(kQueue);
    app()->PageSetup = stored.SetupString();

    winMain w;
    QPageSize shown;
    bool shownLandscape = !landscape;
    // Twice: OK without a change keeps the setup, and the dialog opened again shows it again.
    for (int round = 0; round < 2; ++round) {
        whenDialogShows([&](QDialog &dialog) {
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            auto *wide = dialog.findChild<QRadioButton *>(QStringLiteral("landscape"));
            if (combo)
                shown = combo->currentData().value<QPageSize>();
            if (wide)
                shownLandscape = wide->isChecked();
        });
        w.ShowPageSetup();
        QVERIFY2(shown.isEquivalentTo(size), qPrintable(QStringLiteral("the dialog showed ") + shown.name()));
        QCOMPARE(shownLandscape, landscape);
        const PrinterSetup kept = PrinterSetup::ForSetupText(app()->PageSetup);
        QVERIFY2(kept.pageLayout().pageSize().isEquivalentTo(size),
                 qPrintable(QStringLiteral("OK stored ") + kept.pageLayout().pageSize().name()));
        QCOMPARE(kept.PageWidth(), stored.PageWidth());
        QCOMPARE(kept.PageHeight(), stored.PageHeight());
        QCOMPARE(kept.Width(), stored.Width());
        QCOMPARE(kept.Height(), stored.Height());
        QCOMPARE(kept.PageLeft(), stored.PageLeft());
        QCOMPARE(kept.PageTop(), stored.PageTop());
        QCOMPARE(kept.printerName(), kQueue);
    }
}

void TestCupsPrinting::printsOnTheStoredPaper()
{
    PrinterSetup stored;
    stored.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    stored.setPrinterName(kQueue);
    app()->PageSetup = stored.SetupString();
    app()->Pref_Sheets = 3;
    app()->Pref_Solutions = true;
    QFile::remove(outputFile());

    winMain w;
    QString printer;
    whenDialogShows([&](QDialog &dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(&dialog))
            printer = print->printer()->printerName();
    });
    w.DoPrint();
    QCOMPARE(printer, kQueue);

    // The queue writes the job once its filters are through: wait until the scheduler has no
    // job left that is not completed, then read what it wrote.
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QByteArray job;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000) {
        QProcess p;
        p.start(lpstat, {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), kQueue});
        const bool asked = p.waitForFinished(10000) && p.exitCode() == 0;
        if (asked && p.readAllStandardOutput().trimmed().isEmpty()) {
            QFile out(outputFile());
            if (out.open(QIODevice::ReadOnly))
                job = out.readAll();
            if (finished(job))
                break;
        }
        QTest::qWait(200);
    }
    if (!finished(job)) {
        QFile log(mDir.filePath(QStringLiteral("log/error_log")));
        log.open(QIODevice::ReadOnly);
        QFAIL(qPrintable(QStringLiteral("the queue wrote no finished job (%1 bytes, ending %2); its log:\n")
                             .arg(job.size())
                             .arg(QString::fromLatin1(job.right(40).toPercentEncoding(" %\n")))
                         + QString::fromLocal8Bit(log.readAll().right(4000))));
    }
    // Three sheets with their solution sheets: six Letter pages, none of them the queue's A4.
    QCOMPARE(pageSizes(job), QStringList(6, QStringLiteral("612 x 792")));
}

QTEST_MAIN(TestCupsPrinting)
#include "tst_CupsPrinting.moc"
