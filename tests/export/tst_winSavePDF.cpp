/*
 * Tests winSavePDF, the window-modal sheet that runs a tSavePDF export with a progress bar and a
 * Cancel button and then reports success or failure in a message box. Each test installs recording
 * message boxes, URL opener and file manager through Scoped objects, so shown dialogs, chosen
 * buttons, opened URLs and shown files can be checked without user input. Pages are drawn by a
 * layout that puts one line per sheet number and sleeps briefly, so a long run leaves time to
 * cancel. A test either uses runToEnd, which builds a sheet on the stack and waits for its
 * finished signal, or ShowModalWithin, whose guarded pointer turns null once the sheet is gone.
 */
#include "PlatformFakes.h"
#include "RecordingFileManager.h"
#include "support/ScratchDisk.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "MyPDFGraphics.h"
#include "PDFGraphics.h"
#include "Platform.h"
#include "UrlOpener.h"
#include "tSavePDF.h"
#include "winSavePDF.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// A sheet of lines: one line per sheet number, nothing else; it takes a moment, as a real one.
PageLayout::PageGeometry linesLayout(const PageLayout::PageRequest &r)
{
    // The short sleep keeps a 99-sheet run going long enough for the cancel tests to act mid-run.
    QThread::msleep(3);
    // Page number r.page gives r.page lines ten units apart, so pages differ from one another.
    for (qint32 i = 0; i < r.page; ++i)
        r.g->DrawLine(0, 10 * i, 100, 10 * i);
    return {};
}

} // namespace

class TestWinSavePDF : public QObject
{
    Q_OBJECT
private:
    // Owned by the test and handed to the Scoped objects in init; deleted in cleanup only after
    // those are reset.
    RecordingMessageBoxes *mBoxes = nullptr;
    RecordingUrlOpener *mOpener = nullptr;
    RecordingFileManager *mFiles = nullptr;
    std::unique_ptr<FileManager::Scoped> mScopedFiles;
    std::unique_ptr<Platform::ScopedMessageBoxes> mScopedBoxes;
    std::unique_ptr<Platform::ScopedUrlOpener> mScopedOpener;
    QWidget *mMain = nullptr;
    QTemporaryDir mDir;
    SheetSettings mSettings;

    // The fixed seed 7 gives the same problems on each run; settings is read through a lambda so a
    // test can change mSettings before the export starts.
    winSavePDF::Services services()
    {
        winSavePDF::Services s;
        s.drawPage = &linesLayout;
        s.settings = [this] { return mSettings; };
        s.seed = [] { return 7u; };
        return s;
    }

    static std::shared_ptr<MyPDFGraphics> adapter()
    {
        return std::make_shared<MyPDFGraphics>(std::make_shared<PDFGraphics>(612, 792));
    }

    // Runs an export into `file` on a sheet of the test's own and waits until it has closed;
    // `bar` receives what the progress bar shows after each report.
    void runToEnd(const QString &file, QList<QPair<int, int>> *bar = nullptr, QWidget **shownOver = nullptr)
    {
        // The sheet lives on this stack frame, so *shownOver only serves for comparison after
        // return; tests compare it with the recorded parent and never dereference it.
        winSavePDF sheet(mMain, services());
        if (shownOver)
            *shownOver = &sheet;
        sheet.g = adapter();
        sheet.file = file;
        // The extra handler reads the bar after the sheet's own handler has updated it, -1 marking
        // a hidden bar.
        if (bar)
            connect(sheet.tSavePDF1, &tSavePDF::UpdateProgress, this, [bar, &sheet](qint32, qint32) {
                // Runs right after the sheet's own handler for the same report (connected first).
                bar->append({sheet.pbProgress->isHidden() ? -1 : sheet.pbProgress->maximum(),
                             sheet.pbProgress->value()});
            });
        QSignalSpy finished(&sheet, &QDialog::finished);
        sheet.Start();
        sheet.open();
        // finished comes when the sheet closes, after the message box has been answered.
        QVERIFY(finished.wait(60000));
        QVERIFY(!sheet.isVisible());
        QVERIFY(!sheet.g); // the document goes with the sheet
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mMain = new QWidget;
        mMain->resize(500, 400);
        mMain->show();
    }
    void cleanupTestCase() { delete mMain; }
    // Fresh recorders for each test; three sheets with solutions unless a test raises the count.
    void init()
    {
        mBoxes = new RecordingMessageBoxes;
        mOpener = new RecordingUrlOpener;
        mFiles = new RecordingFileManager;
        mScopedBoxes = std::make_unique<Platform::ScopedMessageBoxes>(mBoxes);
        mScopedOpener = std::make_unique<Platform::ScopedUrlOpener>(mOpener);
        mScopedFiles = std::make_unique<FileManager::Scoped>(mFiles);
        mSettings = SheetSettings();
        mSettings.sheets = 3;
        mSettings.solutions = true;
    }
    // Scoped objects are reset first, so none still points at a recorder when it is deleted.
    void cleanup()
    {
        mScopedFiles.reset();
        mScopedOpener.reset();
        mScopedBoxes.reset();
        delete mBoxes;
        delete mOpener;
        delete mFiles;
    }

    void sheetLooksAsDesigned();
    void successDialogAndItsButtons_data();
    void successDialogAndItsButtons();
    void failureNamesTheFile();
    void diskTroubleSaysSoAndKeepsTheOldFile_data();
    void diskTroubleSaysSoAndKeepsTheOldFile();
    void cancelStopsAfterTheSheetAndStillWrites();
    void oneExportAtATime();
};

void TestWinSavePDF::sheetLooksAsDesigned()
{
    winSavePDF sheet(mMain, services());
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Saving PDF"));
    QCOMPARE(sheet.size(), QSize(213, 86));
    QCOMPARE(sheet.pCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(sheet.pCancel->geometry(), QRect(66, 46, 80, 20));
    QVERIFY(!sheet.pCancel->isDefault());
    QCOMPARE(sheet.pbProgress->geometry(), QRect(20, 14, 172, 20));
    // Open: the bar shows indeterminate progress until the first report.
    QVERIFY(!sheet.pbProgress->isHidden());
    QCOMPARE(sheet.pbProgress->maximum(), 0);
    QVERIFY(sheet.windowModality() == Qt::WindowModal);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    const QImage shot = sheet.grab().toImage();
    QCOMPARE(shot.size(), QSize(213, 86));
    // ORVANTO_SHOTS names a folder for the pictures of the documentation.
    if (const QString shots = qEnvironmentVariable("ORVANTO_SHOTS"); !shots.isEmpty())
        QVERIFY(shot.save(QDir(shots).filePath(QStringLiteral("savepdf-sheet.png"))));
}

void TestWinSavePDF::successDialogAndItsButtons_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(MessageBoxes::Button::Action);
    // The Cancel button carries the caption "Open PDF" and opens the file; Alternate shows it in
    // the file manager; Action is plain OK.
    QTest::newRow("Open PDF") << int(MessageBoxes::Button::Cancel);
    QTest::newRow("Show File...") << int(MessageBoxes::Button::Alternate);
}

void TestWinSavePDF::successDialogAndItsButtons()
{
    QFETCH(int, answer);
    mBoxes->answers << MessageBoxes::Button(answer);
    const QString file = mDir.filePath(QStringLiteral("Orvantos.pdf"));
    QList<QPair<int, int>> bar;
    runToEnd(file, &bar);
    QVERIFY(QFileInfo(file).size() > 0);

    QCOMPARE(mBoxes->shown.size(), 1);
    const MessageBoxes::Message &m = mBoxes->shown.first();
    QCOMPARE(m.title, QString());
    QCOMPARE(m.icon, MessageBoxes::Icon::Information);
    QCOMPARE(m.message, QStringLiteral("PDF creation successful."));
    QCOMPARE(m.explanation, QStringLiteral("The file \"Orvantos.pdf\" was successfully created in  \"")
                                + QDir(mDir.path()).dirName() + QStringLiteral("\"."));
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    QCOMPARE(m.cancelCaption, QStringLiteral("Open PDF"));
    QCOMPARE(m.alternateCaption, QStringLiteral("Show File..."));
    QCOMPARE(m.defaultButton, MessageBoxes::Button::Action);
    // Escape dismisses the dialog as OK does; it never opens the file.
    QCOMPARE(m.escapeButton, MessageBoxes::Button::Action);

    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    QCOMPARE(mOpener->opened, answer == int(MessageBoxes::Button::Cancel) ? QList<QUrl>{url} : QList<QUrl>());
    QCOMPARE(mFiles->shown, answer == int(MessageBoxes::Button::Alternate) ? QList<QUrl>{url} : QList<QUrl>());

    // 0 of 3 ... 3 of 3, indeterminate while writing, hidden (-1) before the dialog.
    QCOMPARE(bar, (QList<QPair<int, int>>{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {0, 0}, {-1, 0}}));
}

void TestWinSavePDF::failureNamesTheFile()
{
    // The folder "missing" does not exist, so the save fails and the message names the full path
    // and the absent folder.
    const QString file = mDir.filePath(QStringLiteral("missing/Orvantos.pdf"));
    QWidget *sheet = nullptr;
    runToEnd(file, nullptr, &sheet);
    QCOMPARE(mBoxes->shown.size(), 1);
    const MessageBoxes::Message &m = mBoxes->shown.first();
    QCOMPARE(m.message, QStringLiteral("An error occurred while saving the PDF\n\nCould not save the PDF to ") + file
                            + QStringLiteral(". Maybe the file is open?\nThe folder \"") + mDir.filePath(QStringLiteral("missing"))
                            + QStringLiteral("\" does not exist."));
    // Over the sheet, which sits window-modally on the main window: not loose on the screen.
    QCOMPARE(mBoxes->parents.value(0), sheet);
    QCOMPARE(m.alternateCaption, QString());
    QCOMPARE(m.cancelCaption, QString());
    QVERIFY(mOpener->opened.isEmpty());
}

void TestWinSavePDF::diskTroubleSaysSoAndKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a full disk") << false;
    QTest::newRow("a read-only disk") << true;
}

// A disk with no room left, or one that may not be written: the box says so under its own text,
// and the old file stays.
void TestWinSavePDF::diskTroubleSaysSoAndKeepsTheOldFile()
{
    QFETCH(bool, readOnly);
    ScratchDisk disk(64 * 1024);
    if (!disk.mounted())
        QSKIP("no disk of its own can be mounted here (needs root)");
    const QString file = disk.filePath(QStringLiteral("Orvantos.pdf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // Filling the disk leaves no room for a new PDF; the read-only row also mounts it read-only.
    QVERIFY(disk.fill(QStringLiteral("filler")));
    if (readOnly)
        QVERIFY(disk.makeReadOnly());
    QWidget *sheet = nullptr;
    runToEnd(file, nullptr, &sheet);
    QCOMPARE(mBoxes->shown.size(), 1);
    const QString cause = readOnly
        ? QStringLiteral("The folder \"%1\" cannot be written: Read-only file system.").arg(disk.path())
        : QStringLiteral("No space left on device.");
    // The cause follows the general failure text after one newline.
    QCOMPARE(mBoxes->shown.first().message, tSavePDF::SaveFailedMessage(file) + QLatin1Char('\n') + cause);
    QCOMPARE(mBoxes->parents.value(0), sheet);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old contents"));
    // Only the filler and the untouched old PDF remain, hidden files included.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("Orvantos.pdf")}));
}

void TestWinSavePDF::cancelStopsAfterTheSheetAndStillWrites()
{
    // 99 sheets keep the run going while Cancel is pressed.
    mSettings.sheets = 99;
    const QString file = mDir.filePath(QStringLiteral("cancelled.pdf"));
    QPointer<winSavePDF> sheet = winSavePDF::ShowModalWithin(mMain, services(), adapter(), file);
    QVERIFY(sheet);
    QSignalSpy progress(sheet->tSavePDF1, &tSavePDF::UpdateProgress);
    // At least two reports make sure the export is under way before Cancel.
    QTRY_VERIFY(progress.size() >= 2);
    sheet->pCancel->click();
    // The button stays as it was; a second press changes nothing.
    QVERIFY(sheet->pCancel->isEnabled());
    QCOMPARE(sheet->pCancel->text(), QStringLiteral("Cancel"));
    sheet->pCancel->click();
    QTest::keyClick(sheet, Qt::Key_Escape); // Escape while running is a Cancel, the sheet stays
    QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 60000);
    QCOMPARE(mBoxes->shown.size(), 1);
    QCOMPARE(mBoxes->shown.first().message, QStringLiteral("PDF creation successful."));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Counts page objects; a run through all 99 sheets with solutions would have 198.
    const qsizetype pages = f.readAll().count("/Type /Page ");
    QVERIFY2(pages >= 2 && pages < 198, qPrintable(QString::number(pages)));
    QCOMPARE(pages % 2, 0); // whole sheets, each with its solution, no empty page
}

void TestWinSavePDF::oneExportAtATime()
{
    mSettings.sheets = 99;
    QPointer<winSavePDF> first =
        winSavePDF::ShowModalWithin(mMain, services(), adapter(), mDir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(first);
    // While the first export runs, a second request returns null and writes no file.
    QVERIFY(!winSavePDF::ShowModalWithin(mMain, services(), adapter(), mDir.filePath(QStringLiteral("b.pdf"))));
    // Calls the Cancel action directly so the first export ends and its sheet closes.
    first->pCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 60000);
    QVERIFY(!QFileInfo::exists(mDir.filePath(QStringLiteral("b.pdf"))));
}

QTEST_MAIN(TestWinSavePDF)
#include "tst_winSavePDF.moc"
