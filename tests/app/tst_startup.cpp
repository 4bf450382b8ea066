#include "App.h"
#include "DefaultView.h"
#include "MenuBar1.h"
#include "Startup.h"
#include "Clock.h"
#include "Platform.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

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
    bool donateEnabled = false;
    bool aboutEnabled = false;
    bool helpEnabled = false;
    bool updateEnabled = false;
    bool prefsEnabled = false;
    int symbols = 0;
};

Seen seen;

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
    QStandardPaths::setTestModeEnabled(true);
    QTimer::singleShot(0, whenOpened);
}

void lookAround()
{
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
        seen.donateEnabled = bar->Item(QStringLiteral("HelpDonate"))->isEnabled();
        seen.aboutEnabled = bar->Item(QStringLiteral("AppleAbout"))->isEnabled();
        seen.helpEnabled = bar->Item(QStringLiteral("HelpHelp"))->isEnabled();
        seen.updateEnabled = bar->Item(QStringLiteral("HelpCheckforUpdate"))->isEnabled();
        seen.prefsEnabled = bar->Item(QStringLiteral("FilePreferences"))->isEnabled();
        seen.symbols = app() ? int(app()->DivideSymbols.size() + app()->MultiplySymbols.size()) : 0;
        bar->Item(QStringLiteral("FileQuit"))->trigger();
    }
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
        QVERIFY(seen.donateEnabled);
        // Commands whose windows are not there yet stay disabled.
        QVERIFY(!seen.aboutEnabled);
        QVERIFY(!seen.helpEnabled);
        QVERIFY(!seen.updateEnabled);
        QVERIFY(!seen.prefsEnabled);
        QCOMPARE(seen.symbols, 7);
        // Everything is gone again after the run.
        QVERIFY(!app());
        QVERIFY(!ExistingDefaultView());
    }
};

int main(int argc, char **argv)
{
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
