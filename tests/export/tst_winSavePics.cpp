/*
 * Tests for the save-as-images sheet, driven through its public widgets while fakes stand in for
 * message boxes, URL opening and file dialogs, so every prompt, folder choice and opened folder is
 * recorded instead of shown. Each test opens the sheet with ShowModalWithin and the services built
 * by services(), presses OK, Cancel, Escape or the close box, then checks the image files in a
 * temporary folder and the recorded boxes. init installs the fakes and a visible parent widget
 * before each test, and cleanup takes them down again, resetting each scoped installer before
 * deleting the fake it was given.
 */
#include "PlatformFakes.h"
#include "TestPageLayout.h"
#include "tSavePics.h"
#include "winSavePics.h"

#include "MessageBoxes.h"
#include "Platform.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Settings for three sheets with solution sheets, so a finished run writes six images: each sheet
// and its solution.
SheetSettings threeSheets()
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 3;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Min = 10;
    s.operand1Max = 99;
    s.operand2Min = 2;
    s.operand2Max = 9;
    s.resultMin = 0;
    s.resultMax = 999;
    s.operators = {0, 1, 2};
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    // Tests that need a shorter or longer run change sheets in mSettings before the sheet is
    // opened, since the services read mSettings on each call.
    s.sheets = 3;
    s.solutions = true;
    return s;
}

} // namespace

// The fakes and scoped installers are rebuilt for every test function, so recorded answers, boxes
// and dialog calls never carry over from one test to the next.
class TestWinSavePics : public QObject
{
    Q_OBJECT
private:
    // Raw fakes owned by the test; cleanup deletes them only after the scoped installers holding
    // them are reset.
    RecordingMessageBoxes *mBoxes = nullptr;
    RecordingUrlOpener *mOpener = nullptr;
    std::unique_ptr<Platform::ScopedMessageBoxes> mScopedBoxes;
    std::unique_ptr<Platform::ScopedUrlOpener> mScopedOpener;
    // Visible parent widget, needed because the sheet is window-modal within it; deleting it in
    // cleanup also disposes of a sheet a test left open.
    QWidget *mMain = nullptr;
    QTemporaryDir *mDir = nullptr;
    RecordingFileDialogs *mDialogs = nullptr;
    std::unique_ptr<Platform::ScopedFileDialogs> mScopedDialogs;
    // Read through the settings callback at call time, so changes a test makes before opening the
    // sheet are what the run uses.
    SheetSettings mSettings;

    // The folder becomes the fake file dialog's answer to the folder prompt after OK; an empty
    // string plays a user who picks no folder. The printable size 576 by 756 is what the width and
    // height fields start with, and the seed is fixed at 7.
    winSavePics::Services services(const QString &folder)
    {
        winSavePics::Services s;
        s.drawPage = &testPageLayout;
        s.printableSize = QSize(576, 756);
        s.settings = [this] { return mSettings; };
        s.seed = [] { return 7u; };
        mDialogs->answer = folder;
        return s;
    }

    // Presses OK and waits until the sheet has closed.
    bool runToClose(winSavePics *sheet)
    {
        // The sheet can delete itself once closed; the guard keeps the wait from touching a
        // destroyed sheet.
        QPointer<winSavePics> guard(sheet);
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->pOK->click();
        // A finished signal already emitted during the click needs no wait; otherwise up to two
        // minutes are allowed for the run.
        if (guard && finished.isEmpty())
            finished.wait(120000);
        // Lets posted events, such as deferred deletion, run before the caller inspects the
        // result.
        QTest::qWait(0);
        return !finished.isEmpty();
    }

private slots:
    void init()
    {
        mBoxes = new RecordingMessageBoxes;
        mOpener = new RecordingUrlOpener;
        mScopedBoxes = std::make_unique<Platform::ScopedMessageBoxes>(mBoxes);
        mScopedOpener = std::make_unique<Platform::ScopedUrlOpener>(mOpener);
        mMain = new QWidget;
        mMain->resize(600, 400);
        mMain->show();
        mDir = new QTemporaryDir;
        mDialogs = new RecordingFileDialogs;
        mScopedDialogs = std::make_unique<Platform::ScopedFileDialogs>(mDialogs);
        mSettings = threeSheets();
    }
    void cleanup()
    {
        delete mMain; // takes an open sheet with it
        mScopedDialogs.reset();
        delete mDialogs;
        mScopedOpener.reset();
        mScopedBoxes.reset();
        delete mBoxes;
        delete mOpener;
        delete mDir;
    }

    void opensWithThePrintableSizeAndTheSetName()
    {
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        // While a sheet is open, a second call returns the same sheet instead of opening another.
        QCOMPARE(winSavePics::ShowModalWithin(mMain, services(mDir->path())), sheet); // one at a time
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Save as Images"));
        QCOMPARE(sheet->size(), QSize(213, 201));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->StaticText1->text(), QStringLiteral("Image Width:"));
        QCOMPARE(sheet->StaticText2->text(), QStringLiteral("Image Height:"));
        QCOMPARE(sheet->StaticText3->text(), QStringLiteral("Image Set Name:"));
        QCOMPARE(sheet->eWidth->text(), QStringLiteral("576"));
        QCOMPARE(sheet->eHeight->text(), QStringLiteral("756"));
        QCOMPARE(sheet->eName->text(), QStringLiteral("Orvanto"));
        // The set name starts fully selected, so typing replaces it.
        QCOMPARE(sheet->eName->selectedText(), QStringLiteral("Orvanto"));
        QVERIFY(!sheet->pbProgress->isVisible());
        QVERIFY(sheet->pOK->isDefault());

        // Screenshots are taken only when this environment variable names a folder.
        if (const QByteArray shots = qgetenv("ORVANTO_SCREENSHOTS"); !shots.isEmpty())
            QVERIFY(sheet->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("savepics-sheet.png"))));

        // Cancel before OK: the sheet goes and nothing is written.
        QPointer<winSavePics> guard(sheet);
        sheet->pCancel->click();
        QTest::qWait(0);
        QVERIFY(!guard);
        // Cancel before OK never asks for a folder.
        QCOMPARE(mDialogs->asked.size(), 0);
        QVERIFY(QDir(mDir->path()).isEmpty());
    }

    void savesTheSetAndReportsSuccess()
    {
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        sheet->eWidth->setText(QStringLiteral("400"));
        sheet->eHeight->setText(QStringLiteral("500"));

        // While the run goes on, OK is off and the fields are locked.
        bool lockedWhileRunning = false;
        // Runs on every progress report and keeps the state seen on the last one; a value of 1
        // marks the first sheet.
        connect(sheet->tSavePics1, &tSavePics::UpdateProgress, this, [&, sheet](qint32, qint32 value) {
            lockedWhileRunning = !sheet->pOK->isEnabled() && sheet->eWidth->isReadOnly()
                                 && sheet->eHeight->isReadOnly() && sheet->eName->isReadOnly()
                                 && sheet->pbProgress->isVisible();
            const QByteArray shots = qgetenv("ORVANTO_SCREENSHOTS");
            if (value == 1 && !shots.isEmpty()) // the sheet's own handler has set the bar already
                sheet->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("savepics-sheet-running.png")));
        });
        // Answers the result box with its alternate button, which should make the opener show the
        // destination folder (checked below).
        mBoxes->answers = {MessageBoxes::Button::Alternate}; // "Show Destination Folder..."
        QVERIFY(runToClose(sheet));
        QVERIFY(lockedWhileRunning);

        const QStringList expected{"Orvanto001.jpg", "Orvanto001_Solution.jpg", "Orvanto002.jpg",
                                   "Orvanto002_Solution.jpg", "Orvanto003.jpg", "Orvanto003_Solution.jpg"};
        // Names are the set name, a three-digit sheet number, and a solution suffix for solution
        // sheets; sorting by name interleaves each sheet with its solution.
        QCOMPARE(QDir(mDir->path()).entryList(QDir::Files, QDir::Name), expected);
        for (const QString &name : expected)
            QCOMPARE(QImage(QDir(mDir->path()).filePath(name)).size(), QSize(400, 500));

        QCOMPARE(mBoxes->shown.size(), 1);
        const MessageBoxes::Message &m = mBoxes->shown.first();
        QCOMPARE(m.icon, MessageBoxes::Icon::Information);
        QCOMPARE(m.message, QStringLiteral("Image creation successful."));
        // The explanation names the folder by its last path part, not the full path.
        QCOMPARE(m.explanation, QStringLiteral("The image set \"Orvanto\" was successfully created in  \"%1\".")
                                    .arg(QDir(mDir->path()).dirName()));
        QCOMPARE(m.actionCaption, QStringLiteral("OK"));
        QCOMPARE(m.alternateCaption, QStringLiteral("Show Destination Folder..."));
        QVERIFY(m.cancelCaption.isEmpty());
        QCOMPARE(mOpener->opened, QList<QUrl>{QUrl::fromLocalFile(mDir->path())});

    }

    void refusesBadFieldsBeforeAskingForAFolder_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("complaint");
        // Each row has one bad field and the word the warning must contain to name it.
        QTest::newRow("width not a number") << "wide" << "500" << "Orvanto" << "width";
        QTest::newRow("width zero") << "0" << "500" << "Orvanto" << "width";
        QTest::newRow("height negative") << "400" << "-3" << "Orvanto" << "height";
        QTest::newRow("height fractional") << "400" << "500.5" << "Orvanto" << "height";
        QTest::newRow("too large") << "400" << "20001" << "Orvanto" << "height";
        QTest::newRow("name with a folder") << "400" << "500" << "../Orvanto" << "name";
    }
    void refusesBadFieldsBeforeAskingForAFolder()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, name);
        QFETCH(QString, complaint);
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        sheet->eWidth->setText(width);
        sheet->eHeight->setText(height);
        sheet->eName->setText(name);
        sheet->pOK->click();
        QTest::qWait(0);

        QCOMPARE(mBoxes->shown.size(), 1);
        QCOMPARE(mBoxes->shown.first().icon, MessageBoxes::Icon::Warning);
        QVERIFY2(mBoxes->shown.first().message.contains(complaint), qPrintable(mBoxes->shown.first().message));
        QCOMPARE(mDialogs->asked.size(), 0);
        // A rejected field stops the run before it starts and leaves the sheet open.
        QVERIFY(!sheet->isRunning());
        QVERIFY(sheet->isVisible()); // the user corrects the field
        QVERIFY(QDir(mDir->path()).isEmpty());
    }

    void asksBeforeReplacingASet_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void asksBeforeReplacingASet()
    {
        QFETCH(bool, replace);
        // A file with the first image's name makes the set look existing, which triggers the
        // replace prompt.
        QFile old(QDir(mDir->path()).filePath(QStringLiteral("Orvanto001.jpg")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // One sheet keeps the run short; only the first file matters here.
        mSettings.sheets = 1;

        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        // Action answers OK to the replace prompt; Cancel keeps the old set.
        mBoxes->answers = {replace ? MessageBoxes::Button::Action : MessageBoxes::Button::Cancel};
        if (replace) {
            QVERIFY(runToClose(sheet));
        } else {
            sheet->pOK->click();
            QTest::qWait(0);
        }

        const MessageBoxes::Message &q = mBoxes->shown.first();
        QCOMPARE(q.message, QStringLiteral("Image Set \"Orvanto\" already exists.\nDo you want to replace it?\n\n"
                                           "An image set with the same name seems to exist already in this "
                                           "location. Replacing it will overwrite the current set."));
        QCOMPARE(q.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(q.actionCaption, QStringLiteral("OK"));
        QCOMPARE(q.cancelCaption, QStringLiteral("Cancel"));
        // Cancel is the default button, so pressing Enter on the prompt keeps the old set.
        QCOMPARE(q.defaultButton, MessageBoxes::Button::Cancel);
        QVERIFY(q.title.isEmpty());

        QVERIFY(old.open(QIODevice::ReadOnly));
        if (replace) {
            QVERIFY(old.readAll() != "old");
            QCOMPARE(mBoxes->shown.last().message, QStringLiteral("Image creation successful."));
        } else {
            QCOMPARE(old.readAll(), QByteArray("old"));
            QCOMPARE(mBoxes->shown.size(), 1);
            QVERIFY(sheet->isVisible());
            QVERIFY(!sheet->pbProgress->isVisible());
            QVERIFY(!sheet->isRunning());
        }
    }

    void escapeDuringARunCancelsAndKeepsWhatWasSaved()
    {
        // Ninety-nine sheets keep the run going long enough for Escape to arrive partway through.
        mSettings.sheets = 99;
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        QPointer<winSavePics> guard(sheet);
        QSignalSpy finished(sheet, &QDialog::finished);
        // Escape as soon as the first sheet is reported.
        connect(sheet->tSavePics1, &tSavePics::UpdateProgress, this, [sheet](qint32, qint32 value) {
            if (value == 1)
                QTest::keyClick(sheet, Qt::Key_Escape);
        });
        sheet->pOK->click();
        // The run goes on after the click returns; the sheet reports it as running.
        QVERIFY(sheet->isRunning());
        // The close box, too, only asks the worker to stop.
        QTest::qWait(0);
        QVERIFY(finished.wait(120000));
        QTest::qWait(0);
        QVERIFY(!guard);
        QVERIFY(mBoxes->shown.isEmpty()); // no result dialog after a cancel
        const QStringList saved = QDir(mDir->path()).entryList(QDir::Files, QDir::Name);
        // At least the first pair is saved, and fewer than all 198 files of 99 sheets with
        // solutions.
        QVERIFY(saved.size() >= 2 && saved.size() < 198);
        QCOMPARE(saved.first(), QStringLiteral("Orvanto001.jpg"));
        QCOMPARE(saved.size() % 2, 0); // every saved sheet has its solution sheet
    }

    void closeBoxDuringARunOnlyCancels()
    {
        mSettings.sheets = 99;
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->pOK->click();
        // During a run, close() is refused and only marks the worker as asked to cancel.
        QVERIFY(!sheet->close()); // refused while running
        QVERIFY(sheet->isVisible());
        QVERIFY(sheet->tSavePics1->cancelRequested());
        QVERIFY(finished.wait(120000));
        QVERIFY(mBoxes->shown.isEmpty());
    }

    void aFailedSaveIsReportedNamingTheFile()
    {
        // A plain file named plain makes the folder plain/sub impossible to create, so saving the
        // first image fails.
        QFile plain(mDir->filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(mDir->filePath(QStringLiteral("plain/sub"))));
        QVERIFY(runToClose(sheet));
        QCOMPARE(mBoxes->shown.size(), 1);
        const MessageBoxes::Message &m = mBoxes->shown.first();
        QCOMPARE(m.icon, MessageBoxes::Icon::Warning);
        QVERIFY(m.message != QStringLiteral("Image creation successful."));
        // The failure report names the file that could not be saved.
        QVERIFY2(m.explanation.contains(QStringLiteral("Orvanto001.jpg")), qPrintable(m.explanation));
        QVERIFY(mOpener->opened.isEmpty());
    }

    void noFolderClosesTheSheet()
    {
        // An empty folder answer closes the sheet with no message box.
        winSavePics *sheet = winSavePics::ShowModalWithin(mMain, services(QString()));
        QVERIFY(runToClose(sheet));
        QCOMPARE(mDialogs->asked.size(), 1);
        QVERIFY(mBoxes->shown.isEmpty());
        // A fresh sheet afterwards.
        winSavePics *again = winSavePics::ShowModalWithin(mMain, services(mDir->path()));
        QCOMPARE(again->eName->text(), QStringLiteral("Orvanto"));
    }
};

QTEST_MAIN(TestWinSavePics)
#include "tst_winSavePics.moc"
