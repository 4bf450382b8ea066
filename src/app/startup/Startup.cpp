#include "Startup.h"

#include "App.h"
#include "DefaultView.h"
#include "FileTypes1.h"
#include "MenuBar1.h"
#include "PrinterSetup.h"
#include "SettingsDocument.h"
#include "AboutWindow.h"
#include "WinSplash.h"
#include "winHelp.h"
#include "winMain.h"
#include "winPrefs.h"

#include <QApplication>
#include <QMainWindow>
#include <csignal>
#include <memory>

namespace {

// The program's two document types, made before anything can ask for them.
void InitFileTypes()
{
    FileTypes1::Initialize();
}

// The application's commands, bound by menu item name to the bar of each main window as it is
// made. The bar belongs to its window, so the commands it holds never outlive what they act on.
void BindCommands(App &application, MenuBar1 &bar)
{
    App *a = &application;
    bar.Bind(QStringLiteral("AppleAbout"), [a] { return a->AppleAbout_Action(); });
    bar.Bind(QStringLiteral("HelpHelp"), [a] { return a->HelpHelp_Action(); });
    bar.Bind(QStringLiteral("HelpDonate"), [a] { return a->HelpDonate_Action(); });
    bar.Bind(QStringLiteral("HelpVisitWebsite"), [a] { return a->HelpVisitWebsite_Action(); });
    bar.Bind(QStringLiteral("HelpCheckforUpdate"), [a] { return a->HelpCheckforUpdate_Action(); });
    MenuBar1 *owner = &bar;
    // File > Preferences: the Preferences window as a sheet of the bar's main window. Its OK
    // writes the preferences, then has the main window redraw with the new font and signs, then
    // rebuild its operator rows.
    bar.Bind(QStringLiteral("FilePreferences"), [a, owner] {
        if (auto *window = qobject_cast<winMain *>(owner->window())) {
            const bool fresh = !winPrefs::Existing();
            winPrefs *prefs = winPrefs::Instance(window);
            if (fresh) {
                QObject::connect(prefs, &winPrefs::PrefsChosen, a, [a] { a->WritePrefs(); });
                QObject::connect(prefs, &winPrefs::PrintSettingsChanged, window, &winMain::PrintSettingsChanged);
                QObject::connect(prefs, &winPrefs::OperatorSignsChanged, window, &winMain::Set_pOperator);
            }
            prefs->open();
        }
        return true;
    });
    // File > Save Settings and Load Settings act on the bar's main window.
    bar.Bind(QStringLiteral("FileSaveSettings"), [owner] {
        if (auto *window = qobject_cast<winMain *>(owner->window()))
            SettingsDocument::SaveSettings(*window);
        return true;
    });
    bar.Bind(QStringLiteral("FileLoadSettings"), [owner] {
        if (auto *window = qobject_cast<winMain *>(owner->window()))
            SettingsDocument::LoadSettings(*window);
        return true;
    });
}

} // namespace

void ConnectApplication(App &application)
{
    application.SetSplashMaker([] {
        auto splash = std::make_unique<WinSplash>();
        splash->Show(false);
        splash->repaint();
        return std::unique_ptr<QWidget>(std::move(splash));
    });
    // Wiring again replaces the earlier wiring.
    QObject::disconnect(&application, &App::DocumentHandedOver, nullptr, nullptr);
    QObject::disconnect(&application, &App::AboutWanted, nullptr, nullptr);
    QObject::disconnect(&application, &App::HelpWanted, nullptr, nullptr);
    QObject::disconnect(&application, &App::MenuBarMade, nullptr, nullptr);
    // A document handed over by the system opens in the main window, which is opened first
    // when none is open.
    QObject::connect(&application, &App::DocumentHandedOver, &application, [](const QString &path) {
        if (winMain *window = MainWindow())
            SettingsDocument::LoadSettings(*window, path);
    });
    QObject::connect(&application, &App::AboutWanted, &application, [] { AboutWindow::Instance()->Show(true); });
    QObject::connect(&application, &App::HelpWanted, &application, [] {
        winHelp *help = winHelp::Instance();
        const bool wasOpen = help->isVisible();
        help->show();
        if (wasOpen) {
            help->raise();
            help->activateWindow();
        }
    });
    application.SetPageSetupCheck(&PrinterSetup::WhyNotUsable);
    App *a = &application;
    QObject::connect(&application, &App::MenuBarMade, &application, [a](MenuBar1 *bar) { BindCommands(*a, *bar); });
}

void PrepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int runApplication(int argc, char **argv)
{
    PrepareProcess();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanto"));

    // Settings documents named on the command line are opened once the main window is up.
    QStringList documents = QApplication::arguments();
    if (!documents.isEmpty())
        documents.removeFirst();

    InitFileTypes();
    App application;
    ConnectApplication(application);

    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &application, &App::Event_Close);

    // The application opens first (splash, preferences); the main window follows once the
    // splash has had its time.
    application.Event_Open([&application, documents] {
        DefaultView();
        for (const QString &path : documents)
            application.Event_OpenDocument(path);
    });

    const int status = qapp.exec();

    delete AboutWindow::Existing();
    delete winHelp::Existing();
    delete ExistingDefaultView();
    return status;
}
