/*
 * Tests the About window, reached through AboutWindow::Instance and shown with or without credits.
 * The tests cover its fixed geometry in each layout, its labels and fonts, the formats of the
 * styled credits, a second Show refilling the window, the badge opening its address through a
 * recording opener, the close command, missing pictures and a screenshot. init loads the built-in
 * pictures for each test, and cleanup deletes any existing window, so that each test starts from a
 * new one.
 */
#include "PlatformFakes.h"
#include "Screenshot.h"
#include "AboutModule.h"
#include "AboutWindow.h"
#include "AppPictures.h"
#include "Platform.h"
#include "StyledTextArea.h"
#include "UrlOpener.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include "TextFormatAt.h"

// The About window: its two layouts, the styled credits, the texts and the badge.
class TestAboutWindow : public QObject
{
    Q_OBJECT
    // The built-in pictures, freshly loaded in every test.
    std::optional<AppPictures::ScopedFolder> mBuiltIn;

private slots:
    void init() { mBuiltIn.emplace(QString()); }

    void cleanup()
    {
        // After the delete, the next Instance() builds a new window, as closeCommand shows, so no
        // geometry or text carries over between tests.
        if (AboutWindow *w = AboutWindow::Existing())
            delete w;
        mBuiltIn.reset();
    }

    void layouts_data()
    {
        QTest::addColumn<bool>("useCredits");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("copyrightTop");
        QTest::addColumn<int>("badgeTop");
        QTest::newRow("with credits") << true << 366 << 280 << 324;
        QTest::newRow("without credits") << false << 218 << 132 << 176;
    }

    void layouts()
    {
        QFETCH(bool, useCredits);
        AboutWindow *w = AboutWindow::Instance();
        // A second Instance call returns the same window.
        QCOMPARE(AboutWindow::Instance(), w);
        w->Show(useCredits);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("About Orvanto"));
        QCOMPARE(w->width(), 284);
        QTEST(w->height(), "height");
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->EditAppCredits->isVisible(), useCredits);
        QTEST(w->StatAppCopyright->y(), "copyrightTop");
        QTEST(w->VxIconCanvas->y(), "badgeTop");
        // Each fixed box is centred on the 284-wide window: 110 + 64/2, 20 + 244/2 and 42 + 200/2
        // all give 142.
        QCOMPARE(w->AppIconCanvas->geometry(), QRect(110, 8, 64, 64));
        QCOMPARE(w->StatAppName->geometry(), QRect(20, 86, 244, 16));
        QCOMPARE(w->StatAppVersion->geometry(), QRect(20, 112, 244, 12));
        QCOMPARE(w->EditAppCredits->geometry(), QRect(0, 132, 284, 140));
        QCOMPARE(w->VxIconCanvas->x(), 42);
        QCOMPARE(w->VxIconCanvas->size(), QSize(200, 32));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Centred on the main screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel of slack allows for rounding when an odd size is halved.
        QVERIFY(qAbs(w->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(w->frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    void texts()
    {
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        QCOMPARE(w->StatAppName->text(), QStringLiteral("Orvanto"));
        QVERIFY(w->StatAppName->font().bold());
        QCOMPARE(w->StatAppName->font().pixelSize(), 14);
        QCOMPARE(w->StatAppVersion->text(),
                 QStringLiteral("Version ") + AboutModule::VersionString(AboutModule::CurrentVersion()));
        QCOMPARE(w->StatAppCopyright->text(), AboutModule::CopyrightString());
        QCOMPARE(w->StatAppCopyright->text().count(QLatin1Char('\n')), 1);
        QVERIFY(w->StatAppCopyright->wordWrap());
        QVERIFY(!w->AppIconCanvas->Backdrop().isNull());
        QVERIFY(!w->VxIconCanvas->Backdrop().isNull());
    }

    void styledCredits()
    {
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        QTextEdit *area = w->EditAppCredits;
        const QString text = area->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Author:\n")));
        // No '<' is left in the plain text, so the tags became formats and were not shown as text.
        QVERIFY(!text.contains(QLatin1Char('<')));
        const int author = 0;
        // Headings are bold at 12 px, while the text under them is plain at 10 px.
        QVERIFY(FormatAt(area, author).font().bold());
        QCOMPARE(FormatAt(area, author).font().pixelSize(), 12);
        const int name = int(text.indexOf(QStringLiteral("The Orvanto Authors")));
        QVERIFY(name > 0);
        QVERIFY(!FormatAt(area, name).font().bold());
        QCOMPARE(FormatAt(area, name).font().pixelSize(), 10);
        const int disclaimer = int(text.indexOf(QStringLiteral("Disclaimer:")));
        QVERIFY(FormatAt(area, disclaimer).font().bold());
        QCOMPARE(FormatAt(area, disclaimer).font().pixelSize(), 12);
        const int paragraph = int(text.indexOf(QStringLiteral("ORVANTO COMES AS IT IS")));
        QVERIFY(paragraph > disclaimer);
        QCOMPARE(FormatAt(area, paragraph).font().pixelSize(), 10);
        QVERIFY(!area->textCursor().hasSelection());
        // Neutral credits: no person's name, only addresses under the reserved domain.
        QVERIFY(!text.contains(QLatin1Char('@')) || text.contains(QStringLiteral("@orvanto.example")));
    }

    void secondShowRefreshes()
    {
        AboutWindow *w = AboutWindow::Instance();
        w->Show(false);
        // Blanking the version and showing again checks that Show refills the texts and lays the
        // window out again, here moving from the 218-high layout to 366.
        w->StatAppVersion->setText(QString());
        w->Show(true);
        QCOMPARE(w->height(), 366);
        QVERIFY(!w->StatAppVersion->text().isEmpty());
        QVERIFY(w->EditAppCredits->isVisible());
    }

    void badgeOpensThePage()
    {
        RecordingUrlOpener opener;
        Platform::ScopedUrlOpener useOpener(&opener);
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        // A press elsewhere in the window opens nothing.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(opener.opened.isEmpty());
        // A press on the badge opens the page, wherever it is released.
        QTest::mousePress(w->VxIconCanvas, Qt::LeftButton, {}, QPoint(10, 10));
        // The release lands outside the badge, at (-50, 200), yet the page still opens.
        QTest::mouseRelease(w->VxIconCanvas, Qt::LeftButton, {}, QPoint(-50, 200));
        // A list of exactly one address shows both that the click at (5, 5) opened nothing and
        // that the badge opened its page once.
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(AboutWindow::BadgeAddress())});
        QCOMPARE(QUrl(AboutWindow::BadgeAddress()).scheme(), QStringLiteral("https"));
    }

    void closeCommand()
    {
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        QPointer<AboutWindow> window(w);
        QCOMPARE(w->FileCloseWindow->shortcut(), QKeySequence(QKeySequence::Close));
        QVERIFY(w->_FileCloseWindow_Action());
        // QTRY_VERIFY polls while events run, until the QPointer clears because the window was
        // destroyed.
        QTRY_VERIFY(window.isNull());
        // A new window is built on demand once the old one is gone.
        QVERIFY(AboutWindow::Instance() != nullptr);
    }

    void missingPictures()
    {
        QTemporaryDir empty;
        // With an empty folder standing in for the pictures, the backdrops are null, yet the
        // window must still show and grab.
        const AppPictures::ScopedFolder scoped(empty.path());
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        QVERIFY(w->isVisible());
        QVERIFY(w->AppIconCanvas->Backdrop().isNull());
        QVERIFY(w->VxIconCanvas->Backdrop().isNull());
        QVERIFY(!w->grab().isNull());
    }

    // The window as a person sees it (kept in ORVANTO_SCREENSHOT_DIR when that is set).
    void screenshot()
    {
        AboutWindow *w = AboutWindow::Instance();
        w->Show(true);
        // The returned text names what went wrong, and QVERIFY2 prints it.
        const QString fault = TestSupport::GrabWindow(w, QStringLiteral("about-window.png"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_AboutWindow.moc"
