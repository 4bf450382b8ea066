#include "App.h"
#include "MarkupText.h"
#include "Screenshot.h"
#include "StyledTextArea.h"
#include "winHelp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "TextFormatAt.h"

namespace {

// The format of the character at `index` of the area's text.
int IndexOf(QTextEdit *area, const QString &text)
{
    return int(area->toPlainText().indexOf(text));
}

} // namespace

// The Help window: its text area, the styled help text and the window's place kept between
// openings.
class TestWinHelp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (winHelp *w = winHelp::Existing())
            delete w;
    }

    void design()
    {
        App a;
        a.Pref_WinHelp = {-1, -1, -1, -1};
        winHelp *w = winHelp::Instance();
        QCOMPARE(winHelp::Instance(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
        QCOMPARE(w->size(), QSize(400, 400));
        QCOMPARE(w->minimumSize(), QSize(64, 64));
        QCOMPARE(w->maximumSize(), QSize(32000, 32000));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->HelpField->geometry(), QRect(-1, -1, 402, 402));
        QVERIFY(w->HelpField->isReadOnly());
        QCOMPARE(w->HelpField->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->HelpField->font().pointSize(), 12);

        // The text area follows the window's size.
        w->show();
        w->resize(500, 300);
        QCOMPARE(w->HelpField->geometry(), QRect(-1, -1, 502, 302));
        QVERIFY(!w->HelpField->horizontalScrollBar()->isVisible());
    }

    void styledText()
    {
        App a;
        winHelp *w = winHelp::Instance();
        QTextEdit *area = w->HelpField;
        const QString text = area->toPlainText();
        // No mark-up is left in the text.
        QVERIFY(!text.contains(QLatin1Char('<')));
        QVERIFY(!text.contains(QLatin1String("&lt;")));
        QVERIFY(text.startsWith(QStringLiteral("Orvanto - Help\n")));
        // The title is bold at 14, the text after it plain at the area's 12.
        const QTextCharFormat title = FormatAt(area, 0);
        QVERIFY(title.font().bold());
        QCOMPARE(title.font().pointSize(), 14);
        const int contents = IndexOf(area, QStringLiteral("Contents"));
        QVERIFY(contents > 0);
        QVERIFY(FormatAt(area, contents).font().bold());
        QCOMPARE(FormatAt(area, contents).font().pointSize(), 12);
        const int overview = IndexOf(area, QStringLiteral("Orvanto is a small tool"));
        QVERIFY(overview > 0);
        QVERIFY(!FormatAt(area, overview).font().bold());
        QVERIFY(!FormatAt(area, overview).font().italic());
        // Group headings bold italic, control names italic.
        const int file = IndexOf(area, QStringLiteral("File\n"));
        QVERIFY(FormatAt(area, file).font().bold() && FormatAt(area, file).font().italic());
        const int load = IndexOf(area, QStringLiteral("Load Settings..."));
        QVERIFY(FormatAt(area, load).font().italic() && !FormatAt(area, load).font().bold());
        // Every section of the contents has its heading.
        for (const char *section : {"Overview", "Menus", "User Options", "Preferences", "Examples"})
            QVERIFY2(text.count(QString::fromLatin1(section)) >= 2, section);
        // Loaded: first line at the top, nothing selected.
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QVERIFY(!area->textCursor().hasSelection());
        QCOMPARE(area->textCursor().position(), 0);
    }

    void helpTextConventions()
    {
        const QString help = winHelp::HelpText();
        QVERIFY(help.size() > 3000);
        // Plain ASCII, only the tags the help uses, one title size.
        for (QChar c : help)
            QVERIFY(c.unicode() < 128);
        QCOMPARE(help.count(QStringLiteral("<font size=\"14\">")), 1);
        QCOMPARE(help.count(QStringLiteral("</font>")), 1);
        QCOMPARE(help.count(QStringLiteral("<b>")), help.count(QStringLiteral("</b>")));
        QCOMPARE(help.count(QStringLiteral("<i>")), help.count(QStringLiteral("</i>")));
        // The outside platform's names are not in it.
        QVERIFY(!help.contains(QStringLiteral("Mac")));
    }

    void placeKeptBetweenOpenings()
    {
        App a;
        a.Pref_WinHelp = {-1, -1, -1, -1};
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        winHelp *w = winHelp::Instance();
        w->show();
        w->move(screen.left() + 40, screen.top() + 30);
        w->resize(300, 250);
        QPointer<winHelp> first(w);
        QVERIFY(w->close());
        // Closing stores the place and ends the window.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(a.Pref_WinHelp.Width, 300);
        QCOMPARE(a.Pref_WinHelp.Height, 250);

        winHelp *again = winHelp::Instance();
        QCOMPARE(again->size(), QSize(300, 250));
        QCOMPARE(again->x(), a.Pref_WinHelp.Left);
        QCOMPARE(again->y(), a.Pref_WinHelp.Top);
    }

    // The window as a person sees it (kept in ORVANTO_SCREENSHOT_DIR when that is set).
    void screenshot()
    {
        App a;
        winHelp *w = winHelp::Instance();
        w->resize(480, 560);
        const QString fault = TestSupport::GrabWindow(w, QStringLiteral("help-window.png"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestWinHelp)
#include "tst_winHelp.moc"
