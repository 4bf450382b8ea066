// A session of the whole program on a disk that fills up while it runs, as a user meets it:
// Save Settings over an earlier document, Save as Images over an earlier set, a changed number
// of sheets, then File > Quit. Every old file stays as it was, nothing is left beside it, and
// each failure is told with its cause.

#include "App.h"
#include "Clock.h"
#include "DefaultView.h"
#include "MenuBar1.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "Preferences.h"
#include "Startup.h"
#include "TestApp.h"
#include "winMain.h"
#include "winSavePics.h"

#include "support/PlatformFakes.h"
#include "support/ScratchDisk.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kOld("the old file, as it was before the disk filled up\n");
const QString kFull = QStringLiteral("No space left on device.");



// What the session did and saw.
struct Session
{
    ScratchDisk *disk = nullptr;
    RecordingFileDialogs dialogs;
    RecordingMessageBoxes boxes;
    QByteArray prefsBefore; // the preferences file as the start left it
    bool filled = false;
    bool imagesSheetClosed = false;
    QString step; // where the session stopped, when it did not get through
};
Session *session = nullptr;

void act();

void whenOpened()
{
    if (app() && !app()->splash() && ExistingDefaultView())
        act();
    else
        QTimer::singleShot(0, whenOpened);
}

void start()
{
    if (session) {
        TestSupport::UseTestFolders();
        QTimer::singleShot(0, whenOpened);
    }
}

void act()
{
    Session &s = *session;
    auto *view = qobject_cast<winMain *>(ExistingDefaultView());
    auto *bar = view ? qobject_cast<MenuBar1 *>(view->menuWidget()) : nullptr;
    if (!view || !bar) {
        s.step = QStringLiteral("no main window");
        QCoreApplication::quit();
        return;
    }
    s.prefsBefore = s.disk->read(QStringLiteral("prefs/Orvanto_Prefs.plist"));
    s.filled = s.disk->fill(QStringLiteral("filler"));

    // No. of Sheets changed, as typed.
    view->eSheets->setFocus();
    view->eSheets->selectAll();
    QTest::keyClicks(view->eSheets, QStringLiteral("4"));
    view->eColumns->setFocus();

    // File > Save Settings over the earlier document.
    s.dialogs.answer = s.disk->filePath(QStringLiteral("week.ovs"));
    bar->Item(QStringLiteral("FileSaveSettings"))->trigger();

    // Save as Images over the earlier set, small pictures, the replace question answered OK.
    view->pSaveAsPics->click();
    QPointer<winSavePics> sheet = view->findChild<winSavePics *>();
    if (!sheet) {
        s.step = QStringLiteral("no Save as Images sheet");
    } else {
        sheet->eWidth->setText(QStringLiteral("120"));
        sheet->eHeight->setText(QStringLiteral("90"));
        s.dialogs.answer = s.disk->filePath(QStringLiteral("pictures"));
        QSignalSpy finished(sheet.data(), &QDialog::finished);
        sheet->pOK->click();
        if (sheet && finished.isEmpty())
            finished.wait(60000);
        s.imagesSheetClosed = !finished.isEmpty();
    }

    bar->Item(QStringLiteral("FileQuit"))->trigger();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)

class TestFullDiskSession : public QObject
{
    Q_OBJECT
private slots:
    void oldFilesStayAndEachFailureIsTold()
    {
        ScratchDisk disk(256 * 1024);
        if (!disk.mounted())
            QSKIP("no disk of its own can be mounted here (needs root)");
        QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("prefs")));
        QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("pictures")));
        for (const QString &name : {QStringLiteral("week.ovs"), QStringLiteral("pictures/Orvanto001.jpg")}) {
            QFile f(disk.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(kOld), kOld.size());
        }
        TestSupport::UseTestFolders();
        Preferences::ScopedFolder prefs(disk.filePath(QStringLiteral("prefs")));

        session = new Session;
        session->disk = &disk;
        FakeClock clock;
        clock.step = 2500; // the splash closes at once
        Platform::ScopedClock useClock(&clock);
        Platform::ScopedMessageBoxes useBoxes(&session->boxes);
        Platform::ScopedFileDialogs useDialogs(&session->dialogs);

        char name[] = "orvanto";
        char *argv[] = {name, nullptr};
        const int status = runApplication(1, argv);
        std::unique_ptr<Session> s(std::exchange(session, nullptr));

        QCOMPARE(status, 0);
        QCOMPARE(s->step, QString());
        QVERIFY(s->filled);
        QVERIFY(s->imagesSheetClosed);
        QVERIFY(s->prefsBefore.contains("<key>"));

        QStringList told;
        for (const MessageBoxes::Message &m : std::as_const(s->boxes.shown)) {
            // The replace question of Save as Images is answered OK and is not a failure.
            if (m.message.startsWith(QStringLiteral("Image Set \"")))
                continue;
            told << (m.explanation.isEmpty() ? m.message : m.message + QStringLiteral(" | ") + m.explanation);
        }
        QCOMPARE(told, (QStringList{
                           QStringLiteral("Error writing settings file\n") + kFull,
                           QStringLiteral("The images could not be created. | The picture \"%1\" could not be saved: %2"
                                          "\n\nNo picture of the new set was written: the old set in this folder is "
                                          "unchanged.")
                               .arg(disk.filePath(QStringLiteral("pictures/Orvanto001.jpg")), kFull),
                           QStringLiteral("couldn't write preferences File\n") + kFull,
                       }));
        QCOMPARE(disk.read(QStringLiteral("week.ovs")), kOld);
        QCOMPARE(disk.read(QStringLiteral("pictures/Orvanto001.jpg")), kOld);
        QCOMPARE(disk.read(QStringLiteral("prefs/Orvanto_Prefs.plist")), s->prefsBefore);
        QCOMPARE(disk.files(), (QStringList{QStringLiteral("filler"), QStringLiteral("pictures/Orvanto001.jpg"),
                                                       QStringLiteral("prefs/Orvanto_Prefs.plist"), QStringLiteral("week.ovs")}));
    }
};

int main(int argc, char **argv)
{
    TestFullDiskSession test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_FullDiskSession.moc"
