/*
 * Tests the application object: the values its fields start with, the splash wait at startup, the
 * defaults it reads from preferences, its help and web commands, and how pictures are loaded from
 * a folder. The clock, the URL opener and the message boxes are replaced by recording fakes
 * through scoped Platform holders that live for one test body. A local HTTP server answers the
 * update check. initTestCase points preference storage at test folders before any case runs, so
 * ReadPrefs finds nothing saved and yields the defaults.
 */
#include "TestApp.h"
#include "PlatformFakes.h"
#include "AboutModule.h"
#include "App.h"
#include "AppPictures.h"
#include "MenuBar1.h"
#include "Random.h"
#include "Clock.h"
#include "Platform.h"
#include "UrlOpener.h"
#include "MessageBoxes.h"
#include "UpdateCheck.h"
#include "support/LocalHttpServer.h"
#include "WinSplash.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

// The application object: its fields, its opening with the splash wait, its commands and its
// pictures.
class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Whatever reads or writes preferences here must not touch the user's own.
        TestSupport::UseTestFolders();
    }

    // Before ReadPrefs every number is zero except the two font sizes, 24 and 12. The window
    // records are all zero, not the -1 that marks an unsaved window.
    void construction()
    {
        App a;
        // Building an App makes it the object that app() returns.
        QCOMPARE(app(), &a);
        QVERIFY(a.DivideSymbols.isEmpty());
        QVERIFY(a.MultiplySymbols.isEmpty());
        QCOMPARE(a.Pref_Bold, false);
        QCOMPARE(a.Pref_Columns, 0);
        QCOMPARE(a.Pref_Font, QString());
        QCOMPARE(a.Pref_Italic, false);
        QCOMPARE(a.Pref_Operand1_Max, 0);
        QCOMPARE(a.Pref_Operand1_Min, 0);
        QCOMPARE(a.Pref_Operand2_Max, 0);
        QCOMPARE(a.Pref_Operand2_Min, 0);
        QCOMPARE(a.Pref_Operator, 0);
        QCOMPARE(a.Pref_Result_Max, 0);
        QCOMPARE(a.Pref_Result_Min, 0);
        QCOMPARE(a.Pref_Sheets, 0);
        QCOMPARE(a.Pref_Solutions, false);
        QVERIFY(!a.rand);
        QCOMPARE(a.PageSetup, QString());
        QCOMPARE(a.Pref_MultiplySymbol, 0);
        QCOMPARE(a.Pref_DivideSymbol, 0);
        QCOMPARE(a.Pref_Max_Iterations, 0);
        QCOMPARE(a.Pref_AutoResult, false);
        QCOMPARE(a.Pref_NameField, false);
        QCOMPARE(a.Pref_NameFontSize, 24);
        QCOMPARE(a.Pref_ExecutableFile, QString());
        QCOMPARE(a.Pref_Version, QString());
        QCOMPARE(a.Pref_PageNumbers, false);
        QCOMPARE(a.Pref_PageNumFontSize, 12);
        QCOMPARE(a.Pref_WinHelp, (WindowSettings{0, 0, 0, 0}));
        QCOMPARE(a.Pref_WinMain, (WindowSettings{0, 0, 0, 0}));
    }

    // The wait is 2000 ms minus the work already done, rounded up and never below 0.
    void splashWait_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<qint32>("wait");
        QTest::newRow("nothing done yet") << 0.0 << 2000;
        QTest::newRow("300 ms of work") << 300.0 << 1700;
        // 2000 - 1999.5 = 0.5, which rounds up to 1 ms, so a fractional remainder still waits.
        QTest::newRow("a fraction rounds up") << 1999.5 << 1;
        QTest::newRow("exactly 2000") << 2000.0 << 0;
        QTest::newRow("2500 ms of work") << 2500.0 << 0;
        // A negative elapsed time is capped at the full 2000 ms, not 2500.
        QTest::newRow("clock went back") << -500.0 << 2000;
    }

    void splashWait()
    {
        QFETCH(double, elapsed);
        QTEST(App::SplashWait(elapsed), "wait");
    }

    // The open: splash up, caption, random source, settings, signs, then the wait by a timer.
    void open_data()
    {
        QTest::addColumn<double>("work");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<int>("interval");
        QTest::newRow("quick start waits the rest") << 300.0 << true << 1700;
        QTest::newRow("slow start closes at once") << 2500.0 << false << 0;
    }

    void open()
    {
        QFETCH(double, work);
        QFETCH(bool, waits);
        FakeClock clock;
        // The fake clock reads 1000 and then 1000 + work, so the elapsed time seen by the open is
        // exactly `work`.
        clock.ms = 1000;
        clock.step = work; // the second reading comes `work` ms after the first
        Platform::ScopedClock useClock(&clock);

        App a;
        // The splash comes from this maker, so the test can look for a visible WinSplash among the
        // top-level widgets.
        a.SetSplashMaker([] {
            auto splash = std::make_unique<WinSplash>();
            splash->Show(false);
            return std::unique_ptr<QWidget>(std::move(splash));
        });
        int opened = 0;
        bool splashGone = false;
        // The callback stands for opening the main window. It records whether the splash was
        // already gone when it ran.
        a.Event_Open([&] {
            ++opened;
            // The open event is over, splash closed, before the main window opens.
            splashGone = !a.splash();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<WinSplash *>(w) && w->isVisible())
                    splashGone = false;
        });
        // The open reads the clock only twice, once at the start of the work and once at its end.
        QCOMPARE(clock.readings, 2);

        QCOMPARE(a.DivideSymbols, (QStringList{QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")}));
        QCOMPARE(a.MultiplySymbols,
                 (QStringList{QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"), QStringLiteral("x")}));
        QVERIFY(a.rand);
        // A main window's menu bar bound from now on shows the caption.
        MenuBar1 bar;
        a.BindMenuBar(bar);
        // The About item's text comes from the caption that the open set.
        QCOMPARE(bar.Item(QStringLiteral("AppleAbout"))->text(), QStringLiteral("&About Orvanto"));
        QVERIFY(QApplication::quitOnLastWindowClosed());
        // The open also reads preferences, so Max_Iterations holds its default of 100 instead of
        // 0.
        QCOMPARE(a.Pref_Max_Iterations, 100);
        QCOMPARE(a.Pref_NameFontSize, 24);
        QCOMPARE(a.Pref_PageNumFontSize, 12);

        // With 300 ms of work the open leaves the splash up behind a single-shot timer of 1700 ms,
        // and the main window is not opened yet. With 2500 ms it finishes at once.
        if (waits) {
            QVERIFY(a.splash() && a.splash()->isVisible());
            QVERIFY(a.splashTimer() && a.splashTimer()->isActive() && a.splashTimer()->isSingleShot());
            QTEST(a.splashTimer()->interval(), "interval");
            QCOMPARE(opened, 0);
            a.FinishOpen(); // what the timer does when it fires
        }
        QCOMPARE(opened, 1);
        QVERIFY(splashGone);
        QVERIFY(!a.splash());
        QVERIFY(!a.splashTimer());
        // A second FinishOpen, such as a timer firing after an early finish, must not open the
        // main window again.
        a.FinishOpen();
        QCOMPARE(opened, 1);
    }

    void defaults()
    {
        App a;
        // The test folders are empty, so every value here is a default, and the window records
        // read as unsaved.
        a.ReadPrefs();
        QCOMPARE(a.Pref_Bold, false);
        QCOMPARE(a.Pref_Columns, 4);
        QCOMPARE(a.Pref_Font, QStringLiteral("System"));
        QCOMPARE(a.Pref_Operand1_Max, 999);
        QCOMPARE(a.Pref_Operand2_Max, 999);
        QCOMPARE(a.Pref_Result_Max, 999);
        QCOMPARE(a.Pref_Sheets, 1);
        QCOMPARE(a.Pref_Solutions, true);
        QCOMPARE(a.Pref_Max_Iterations, 100);
        QCOMPARE(a.Pref_NameField, true);
        QCOMPARE(a.Pref_PageNumbers, true);
        QCOMPARE(a.Pref_WinHelp, (WindowSettings{-1, -1, -1, -1}));
        QCOMPARE(a.Pref_WinMain, (WindowSettings{-1, -1, -1, -1}));
    }

    void donationAddress()
    {
        QCOMPARE(App::DonationAddress(),
                 QStringLiteral("https://donate.orvanto.example/cgi-bin/webscr?cmd=_donations"
                                "&business=donations@orvanto.example&lc=US&item_name=Orvanto%20Development"
                                "&currency_code=USD"));
    }

    void webCommands()
    {
        RecordingUrlOpener opener;
        Platform::ScopedUrlOpener useOpener(&opener);
        App a;
        QVERIFY(a.HelpDonate_Action());
        QVERIFY(a.HelpVisitWebsite_Action());
        QCOMPARE(opener.opened.size(), 2);
        // FullyEncoded keeps the %20 in the item name, so the text matches the address exactly.
        QCOMPARE(opener.opened[0].toString(QUrl::FullyEncoded), App::DonationAddress());
        QCOMPARE(opener.opened[1].toString(), QStringLiteral("https://www.orvanto.example/"));
        // A browser that cannot be opened changes nothing for the command.
        opener.result = false;
        // The command still reports success when the opener returns false.
        QVERIFY(a.HelpDonate_Action());
    }

    void everyCommandStartsItsCommand()
    {
        RecordingUrlOpener opener;
        Platform::ScopedUrlOpener useOpener(&opener);
        RecordingMessageBoxes boxes;
        Platform::ScopedMessageBoxes useBoxes(&boxes);
        LocalHttpServer server;
        // The server answers with the program's own short version, so the check should report that
        // it is up to date.
        server.Answer(200, AboutModule::ShortVersionString().toLatin1());
        // Held in an optional so the base address can be dropped halfway through the test, before
        // the commands that need no server.
        std::optional<UpdateCheckSocket::ScopedBaseAddress> address(std::in_place, server.url());
        App a;
        QStringList opened;
        connect(&a, &App::AboutWanted, this, [&] { opened << QStringLiteral("About"); });
        connect(&a, &App::HelpWanted, this, [&] { opened << QStringLiteral("Help"); });

        QVERIFY(a.AppleAbout_Action());
        QCOMPARE(opened, QStringList{"About"});
        QVERIFY(a.HelpHelp_Action());
        QCOMPARE(opened, (QStringList{"About", "Help"}));
        QVERIFY(a.HelpDonate_Action());
        QVERIFY(a.HelpVisitWebsite_Action());
        QCOMPARE(opener.opened.size(), 2);
        // Check for Update fetches the version file and answers later in a dialog.
        QVERIFY(a.HelpCheckforUpdate_Action());
        // The update answer comes back asynchronously, so QTRY_COMPARE keeps processing events
        // until the dialog is recorded.
        QTRY_COMPARE(boxes.shown.size(), 1);
        QCOMPARE(server.requests, QList<QByteArray>{"GET /version/Orvanto.ver HTTP/1.1"});
        QCOMPARE(boxes.shown.first().message, QStringLiteral("Your Version is up to date."));
        address.reset();

        // Without windows handed to it the application object still handles the commands.
        disconnect(&a, &App::AboutWanted, nullptr, nullptr);
        disconnect(&a, &App::HelpWanted, nullptr, nullptr);
        QVERIFY(a.AppleAbout_Action());
        QVERIFY(a.HelpHelp_Action());
        // With no receivers connected the signals reach nobody, yet each command still returns
        // true and nothing is added to the list.
        QCOMPARE(opened.size(), 2);
    }

    void builtInPictures()
    {
        // An empty folder selects the built-in pictures, whose two icons are 128 by 128.
        const AppPictures::ScopedFolder builtIn{QString()};
        QCOMPARE(AppPictures::SplashIcon().size(), QSize(128, 128));
        QCOMPARE(AppPictures::AboutIcon().size(), QSize(128, 128));
        QVERIFY(!AppPictures::MwVx().isNull());
    }

    // A missing picture gives a null image and is looked for again; a loaded one is kept.
    void missingPictures()
    {
        QTemporaryDir dir;
        // An empty temporary folder makes every picture missing.
        const AppPictures::ScopedFolder scoped(dir.path());
        QVERIFY(AppPictures::AboutIcon().isNull());
        QVERIFY(AppPictures::SplashIcon().isNull());
        QVERIFY(AppPictures::MwVx().isNull());

        QFile junk(dir.filePath(QStringLiteral("MwVx.png")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        // A file that cannot be decoded also gives a null image.
        QVERIFY(AppPictures::MwVx().isNull());

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // The picture appears only after a failed lookup, and the 8 by 8 size shows it is found on
        // the next call.
        QVERIFY(picture.save(dir.filePath(QStringLiteral("AboutIcon.png"))));
        QCOMPARE(AppPictures::AboutIcon().size(), QSize(8, 8));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("AboutIcon.png"))));
        // The file is gone, but the kept picture still has its 8 by 8 size.
        QCOMPARE(AppPictures::AboutIcon().size(), QSize(8, 8));
    }
};

QTEST_MAIN(TestApp)
#include "tst_app.moc"
