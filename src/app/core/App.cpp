/*
 * Holds the single application object and runs the program's start. Event_Open makes the splash,
 * reads the preferences and fills the sign lists. It then calls FinishOpen at once or arms a
 * single-shot timer, so the splash stays up 2000 ms in all. FinishOpen closes the splash and runs
 * the caller's callback once. Menu commands either emit signals for the windows to handle or open
 * addresses built from BuildConstants.
 */
#include "App.h"

#include "BuildConstants.h"
#include "MenuBar1.h"
#include "Random.h"
#include "Clock.h"
#include "Platform.h"
#include "UrlOpener.h"
#include "AboutModule.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace {
App *sApp = nullptr;
// How long the splash stays up at least, in milliseconds.
constexpr double kSplashMinimum = 2000.0;
} // namespace

App *app()
{
    return sApp;
}

QAction *AppleAbout()
{
    // Keeps the first main window's MenuBar1 and replaces it with the active window's bar, so the
    // active window wins and otherwise the first one found is used.
    MenuBar1 *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *main = qobject_cast<QMainWindow *>(window);
        auto *bar = main ? qobject_cast<MenuBar1 *>(main->menuWidget()) : nullptr;
        if (!bar)
            continue;
        if (!found || main->isActiveWindow())
            found = bar;
    }
    return found ? found->Item(QStringLiteral("AppleAbout")) : nullptr;
}

void App::BindMenuBar(MenuBar1 &bar)
{
    // Before Event_Open the caption is empty and a bar keeps its own text; afterwards each new bar
    // gets the caption that the bars already open have.
    if (!mAboutCaption.isEmpty())
        if (QAction *about = bar.Item(QStringLiteral("AppleAbout")))
            about->setText(mAboutCaption);
    emit MenuBarMade(&bar);
}

App::App()
{
    // Debug builds stop here if a second App is made while one is registered.
    Q_ASSERT(!sApp);
    sApp = this;
}

App::~App()
{
    mSplash.reset();
    // Only the registered object clears the pointer, so destroying another App leaves app()
    // untouched.
    if (sApp == this)
        sApp = nullptr;
}

qint32 App::MajorVersion() { return BuildConstants::MajorVersion(); }
qint32 App::MinorVersion() { return BuildConstants::MinorVersion(); }
qint32 App::BugVersion() { return BuildConstants::BugVersion(); }
qint32 App::StageCode() { return BuildConstants::StageCode; }
qint32 App::NonReleaseVersion() { return BuildConstants::BuildNumber; }

QString App::ExecutableFile()
{
    return QCoreApplication::applicationFilePath();
}

qint32 App::SplashWait(double elapsedMs)
{
    const double wait = kSplashMinimum - elapsedMs;
    // Written as !(wait > 0) so that a NaN elapsed time also gives 0. For example, 350.4 ms
    // elapsed leaves 1649.6, which rounds up to 1650. A negative elapsed time is capped at 2000.
    if (!(wait > 0))
        return 0;
    // Round up, so the splash never closes a fraction of a millisecond early.
    return qint32(std::ceil(std::min(wait, kSplashMinimum)));
}

void App::Event_Open(std::function<void()> whenDone)
{
    Clock &clock = Platform::clock();
    const double start = clock.milliseconds();
    mWhenOpened = std::move(whenDone);

    // A splash left from an earlier open is destroyed first; without a maker there is no splash,
    // and FinishOpen skips closing it.
    mSplash.reset();
    if (mMakeSplash)
        mSplash = mMakeSplash();

    mAboutCaption = QStringLiteral("&About Orvanto");
    if (QAction *about = AppleAbout())
        about->setText(mAboutCaption);

    QApplication::setQuitOnLastWindowClosed(true);

    rand = std::make_unique<Random>();
    ReadPrefs();
    AboutModule::WriteVersionFile();

    DivideSymbols.append({QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")});
    MultiplySymbols.append({QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"), QStringLiteral("x")});

    // Keep the splash up for 2000 ms in all, counting everything above; the event loop keeps
    // running meanwhile.
    const qint32 wait = SplashWait(clock.milliseconds() - start);
    if (wait <= 0) {
        FinishOpen();
        return;
    }
    // Deleting an earlier timer also removes its connection, so a repeated open cannot finish
    // twice.
    delete mSplashTimer;
    mSplashTimer = new QTimer(this);
    mSplashTimer->setSingleShot(true);
    mSplashTimer->setInterval(wait);
    connect(mSplashTimer, &QTimer::timeout, this, &App::FinishOpen);
    mSplashTimer->start();
}

void App::FinishOpen()
{
    // The timer may call this, or a caller may end the wait early. deleteLater is used rather than
    // delete because this can run inside the timer's own timeout.
    if (mSplashTimer) {
        mSplashTimer->stop();
        mSplashTimer->deleteLater();
        mSplashTimer = nullptr;
    }
    // The open ends with the splash closing; only then does the main window open and load the
    // documents handed over, so no message of theirs is hidden behind the splash. The splash
    // does not count as a last window: closing it never quits.
    if (mSplash) {
        mSplash->close();
        mSplash.reset();
    }
    // std::exchange empties the callback before calling it, so a later FinishOpen, even one made
    // from inside the callback, runs nothing.
    if (auto done = std::exchange(mWhenOpened, nullptr))
        done();
}

void App::Event_Close()
{
    // Only the first call writes the preferences; later calls return at once.
    if (mClosed)
        return;
    mClosed = true;
    WritePrefs();
}

void App::Event_OpenDocument(const QString &path)
{
    emit DocumentHandedOver(path);
}

bool App::AppleAbout_Action()
{
    emit AboutWanted();
    return true;
}

bool App::HelpHelp_Action()
{
    emit HelpWanted();
    return true;
}

bool App::HelpDonate_Action()
{
    // StrictMode turns a malformed address into an invalid QUrl instead of silently correcting it.
    Platform::urlOpener().openUrl(QUrl(DonationAddress(), QUrl::StrictMode));
    return true;
}

bool App::HelpVisitWebsite_Action()
{
    Platform::urlOpener().openUrl(QUrl(HomePageAddress(), QUrl::StrictMode));
    return true;
}

bool App::HelpCheckforUpdate_Action()
{
    AboutModule::CheckUpdate();
    return true;
}

QString App::DonationAddress()
{
    QString name = QStringLiteral("Orvanto");
    // Spaces become %20 for the query; with this name, item_name reads Orvanto%20Development.
    name.replace(QLatin1Char(' '), QLatin1String("%20"));
    return BuildConstants::DonationHost() + QStringLiteral("/cgi-bin/webscr?cmd=_donations&business=")
        + BuildConstants::DonationAccount() + QStringLiteral("&lc=US&item_name=") + name
        + QStringLiteral("%20Development&currency_code=USD");
}

QString App::HomePageAddress()
{
    return BuildConstants::HomePage();
}
