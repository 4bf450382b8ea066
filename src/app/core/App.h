#pragma once

#include "AppSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class Random;
class MenuBar1;
class QAction;
class QTimer;
class QWidget;

// The application object: every setting of the user as a plain field (its AppSettings base),
// the lists of selectable signs, the shared random source and the printer's page-setup text.
// Exactly one exists while the program runs; app() returns it. Other parts read and write the
// fields directly.
class App : public QObject, public AppSettings
{
    Q_OBJECT
    Q_MOC_INCLUDE("MenuBar1.h")
public:
    App();
    ~App() override;

    // The selectable signs; filled when the application opens.
    QStringList DivideSymbols;
    QStringList MultiplySymbols;
    // The random source shared by the main window's problems and the Preferences window's
    // examples; made when the application opens.
    std::unique_ptr<Random> rand;
    // The printer's page-setup text.
    QString PageSetup;

    // The program's version numbers, fixed when it is built.
    static qint32 MajorVersion();
    static qint32 MinorVersion();
    static qint32 BugVersion();
    // 0 development, 1 alpha, 2 beta, 3 final.
    static qint32 StageCode();
    static qint32 NonReleaseVersion();
    // Absolute path of the running executable.
    static QString ExecutableFile();

    // What the application object has built or answered above itself, handed to it by the
    // start-up: the splash (made shown; null for none), and why a stored page-setup text cannot
    // be used, in a few words (empty when it can: the page layout above this object knows;
    // ReadPrefs tells the user once). What it only announces are the signals below.
    using SplashMaker = std::function<std::unique_ptr<QWidget>()>;
    void SetSplashMaker(SplashMaker maker) { mMakeSplash = std::move(maker); }
    using PageSetupCheck = std::function<QString(const QString &text)>;
    void SetPageSetupCheck(PageSetupCheck check) { mCheckPageSetup = std::move(check); }
    // Every main window has its own menu bar, bound here (MenuBarMade), so a window opened again
    // has every command again.
    void BindMenuBar(MenuBar1 &bar);

    // Starts the application: shows the splash, reads the preferences, fills the sign lists and
    // keeps the splash up until at least 2000 ms have passed since this began (by a timer, never
    // by blocking). `whenDone` runs once the wait is over, just before the splash closes: this
    // is where the main window opens.
    void Event_Open(std::function<void()> whenDone = {});
    // Writes the preferences; runs once when the program quits, after the windows have closed.
    void Event_Close();
    // A settings document handed over by the system: opened in the main window.
    void Event_OpenDocument(const QString &path);

    // Commands that work whatever window is in front; each returns true (handled). About shows
    // the About window with its credits, Help the Help window, Check for Update starts the
    // online check (its answer comes later, or never on failure).
    bool AppleAbout_Action();
    bool HelpHelp_Action();
    bool HelpDonate_Action();
    bool HelpVisitWebsite_Action();
    bool HelpCheckforUpdate_Action();

    // Reads every setting from the preferences file (defaults where a key is missing).
    void ReadPrefs();
    // Writes every setting to the preferences file and the page setup to its own file.
    void WritePrefs();
    // Registers the settings-document type with the desktop; true when the registration was
    // written whole.
    bool AssociateFileType();
    // The preferences file could not be read at start-up: the defaults serve this run, and the
    // file is kept as a backup when the preferences are next written.
    bool PrefsUnreadable() const { return mPrefsUnreadable; }
    // The document icon the registration installs (a picture in the program's resources).
    static QString DocumentIconPath();

    // The address of the donation page, with its query parameters in order.
    static QString DonationAddress();
    // The program's home page.
    static QString HomePageAddress();

    // How long the splash must still stay up when `elapsedMs` have passed since the open began:
    // 2000 ms less the elapsed time, never below 0.
    static qint32 SplashWait(double elapsedMs);
    // The splash window while it is up (null before and after).
    QWidget *splash() const { return mSplash.get(); }
    // The timer that closes the splash, while it runs.
    QTimer *splashTimer() const { return mSplashTimer; }
    // Closes the splash at once (ending its wait) and runs the open's remaining work.
    void FinishOpen();

signals:
    // A settings document handed over by the system, to be opened in the main window (which is
    // opened first when none is open).
    void DocumentHandedOver(const QString &path);
    // The About window, and the Help window, to be shown.
    void AboutWanted();
    void HelpWanted();
    // A main window's menu bar was made: the application's commands are to be bound to it.
    void MenuBarMade(MenuBar1 *bar);

private:
    std::unique_ptr<QWidget> mSplash;
    SplashMaker mMakeSplash;
    PageSetupCheck mCheckPageSetup;
    // The about item's caption once the application has opened.
    QString mAboutCaption;
    QTimer *mSplashTimer = nullptr;
    std::function<void()> mWhenOpened;
    bool mClosed = false;
    bool mPrefsUnreadable = false;
    bool mPrefsUnreadableShown = false;
    bool mPageSetupUnusableShown = false;
};

// The one application object (null while none exists).
App *app();

// The about item of the menu bar of the active main window (else of the first one), or null
// while no main window is open.
QAction *AppleAbout();
