#include "TestApp.h"
#include "PlatformFakes.h"
#include "AboutModule.h"
#include "AboutWindow.h"
#include "App.h"
#include "DefaultView.h"
#include "MenuBar1.h"
#include "Startup.h"
#include "Clock.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "UpdateCheck.h"
#include "UrlOpener.h"
#include "winHelp.h"
#include "winPrefs.h"
#include "support/LocalHttpServer.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

// What the running program looked like once its event loop ran.
struct Seen
{
    bool ran = false;
    bool hasApp = false;
    bool mainWindowShown = false;
    bool menuBarOnMainWindow = false;
    bool splashGone = false;
    QString aboutCaption;
    // The program's commands on the menu bar that are disabled.
    QStringList disabled;
    int commands = 0;
    // What each command opened.
    bool aboutShown = false;
    bool aboutWithCredits = false;
    bool helpShown = false;
    bool preferencesShown = false;
    bool preferencesIsSheet = false;
    QList<QUrl> urls;
    int versionRequests = 0;
    QString updateMessage;
    int symbols = 0;
};

Seen seen;
RecordingUrlOpener urlOpener;
RecordingMessageBoxes messageBoxes;
LocalHttpServer *versionServer = nullptr;
std::optional<UpdateCheckSocket::ScopedBaseAddress> versionAddress;
int waits = 0;

void waitForUpdateAnswer();

// Runs inside the program as soon as its QApplication exists: look around once the event loop
// runs, then quit through the menu, as a user would.
void lookAround();

// Showing the first windows may already deliver posted events, so wait until the application
// has opened before looking.
void whenOpened()
{
    if (app() && !app()->splash() && ExistingDefaultView())
        lookAround();
    else
        QTimer::singleShot(0, whenOpened);
}

void lookAroundThenQuit()
{
    TestSupport::UseTestFolders();
    QTimer::singleShot(0, whenOpened);
}

void lookAround()
{
    seen.ran = true;
    seen.hasApp = app() != nullptr;
    QMainWindow *view = ExistingDefaultView();
    seen.mainWindowShown = view && view->isVisible();
    auto *bar = view ? qobject_cast<MenuBar1 *>(view->menuWidget()) : nullptr;
    seen.menuBarOnMainWindow = bar != nullptr;
    if (!bar) {
        QCoreApplication::quit();
        return;
    }
    seen.splashGone = app() && !app()->splash();
    seen.aboutCaption = bar->Item(QStringLiteral("AppleAbout"))->text();
    seen.symbols = app() ? int(app()->DivideSymbols.size() + app()->MultiplySymbols.size()) : 0;
    for (QAction *item : bar->findChildren<QAction *>()) {
        if (!item->property("orvantoProgramCommand").toBool())
            continue;
        ++seen.commands;
        if (!item->isEnabled())
            seen.disabled.append(item->objectName());
    }

    bar->Item(QStringLiteral("AppleAbout"))->trigger();
    seen.aboutShown = AboutWindow::Existing() && AboutWindow::Existing()->isVisible();
    seen.aboutWithCredits = seen.aboutShown && AboutWindow::Existing()->UseCredits();

    bar->Item(QStringLiteral("HelpHelp"))->trigger();
    seen.helpShown = winHelp::Existing() && winHelp::Existing()->isVisible();

    bar->Item(QStringLiteral("FilePreferences"))->trigger();
    if (winPrefs *prefs = winPrefs::Existing()) {
        seen.preferencesShown = prefs->isVisible();
        seen.preferencesIsSheet = prefs->parentWidget() == view && prefs->windowModality() == Qt::WindowModal;
        prefs->btnCancel_Action();
    }

    bar->Item(QStringLiteral("HelpDonate"))->trigger();
    bar->Item(QStringLiteral("HelpVisitWebsite"))->trigger();

    versionServer = new LocalHttpServer;
    versionServer->Answer(200, AboutModule::ShortVersionString().toLatin1());
    versionAddress.emplace(versionServer->url());
    bar->Item(QStringLiteral("HelpCheckforUpdate"))->trigger();
    waitForUpdateAnswer();
}

// The update check answers later: look again until its dialog came (or long enough), then quit
// through the menu, as a user would.
void waitForUpdateAnswer()
{
    if (messageBoxes.shown.isEmpty() && ++waits < 500) {
        QTimer::singleShot(10, waitForUpdateAnswer);
        return;
    }
    seen.versionRequests = int(versionServer->requests.size());
    if (!messageBoxes.shown.isEmpty())
        seen.updateMessage = messageBoxes.shown.first().message;
    seen.urls = urlOpener.opened;
    delete versionServer;
    versionServer = nullptr;
    versionAddress.reset();
    if (auto *bar = qobject_cast<MenuBar1 *>(ExistingDefaultView()->menuWidget()))
        bar->Item(QStringLiteral("FileQuit"))->trigger();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(lookAroundThenQuit)

// The whole start-up: application object, menu bar, commands, main window, and quitting.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void startAndQuit()
    {
        // A start-up that took its 2000 ms already: the splash closes at once.
        FakeClock clock;
        clock.step = 2500;
        Platform::ScopedClock useClock(&clock);
        Platform::ScopedUrlOpener useOpener(&urlOpener);
        Platform::ScopedMessageBoxes useBoxes(&messageBoxes);

        char name[] = "orvanto";
        char *argv[] = {name, nullptr};
        const int status = runApplication(1, argv);

        QCOMPARE(status, 0);
        QVERIFY(seen.ran);
        QVERIFY(seen.hasApp);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(seen.menuBarOnMainWindow);
        QVERIFY(seen.splashGone);
        QCOMPARE(seen.aboutCaption, QStringLiteral("&About Orvanto"));
        // Every command of the program's on the menu bar is there to use, and each starts its own.
        QCOMPARE(seen.commands, 10);
        QCOMPARE(seen.disabled, QStringList());
        QVERIFY(seen.aboutShown);
        QVERIFY(seen.aboutWithCredits);
        QVERIFY(seen.helpShown);
        QVERIFY(seen.preferencesShown);
        QVERIFY(seen.preferencesIsSheet);
        QCOMPARE(seen.urls, (QList<QUrl>{QUrl(App::DonationAddress(), QUrl::StrictMode),
                                         QUrl(App::HomePageAddress(), QUrl::StrictMode)}));
        QCOMPARE(seen.versionRequests, 1);
        QCOMPARE(seen.updateMessage, QStringLiteral("Your Version is up to date."));
        QCOMPARE(seen.symbols, 7);
        // Everything is gone again after the run.
        QVERIFY(!app());
        QVERIFY(!ExistingDefaultView());
        QVERIFY(!AboutWindow::Existing());
        QVERIFY(!winHelp::Existing());
        QVERIFY(!winPrefs::Existing());
    }
};

int main(int argc, char **argv)
{
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
