/*
 * Tests how a window's place and size are saved to preferences and put back onto a widget. PutWin
 * and GetWin store a WindowSettings as four keys under one prefix, CreateWindowSettings reads a
 * widget's geometry into such a record, and ApplyWindowSettings moves and sizes a widget from it.
 * ApplyWindowSettings takes the screen list from a callback, so most cases supply the fixed
 * kScreens instead of the machine's screens. The key checks show that the record's first field is
 * the top and its second the left, while QRect takes the left first, so the expected rectangles
 * swap those two numbers.
 */
#include "Preferences.h"
#include "WindowGeometry.h"

#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(WindowSettings)

namespace {

// The first screen covers x 0..999 and y 0..799. The second lies to its right at x 1000..1799 and
// starts 100 higher, covering y -100..499.
const QList<QRect> kScreens = {QRect(0, 0, 1000, 800), QRect(1000, -100, 800, 600)};

} // namespace

class tst_WindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void putWinWritesFourKeys()
    {
        Preferences p;
        p.PutWin(QStringLiteral("Pref_WinMain"), WindowSettings{10, 20, 300, 400});
        // The height key is spelled "_Heigth" here, as the stored keys are.
        QCOMPARE(p.Keys(), (QStringList{"Pref_WinMain_Left", "Pref_WinMain_Top", "Pref_WinMain_Width",
                                        "Pref_WinMain_Heigth"}));
        // Left receives the record's second field, 20, and Top receives its first field, 10.
        QCOMPARE(p.Get(QStringLiteral("Pref_WinMain_Left"), 0).toInt(), 20);
        QCOMPARE(p.Get(QStringLiteral("Pref_WinMain_Top"), 0).toInt(), 10);
        QCOMPARE(p.Get(QStringLiteral("Pref_WinMain_Width"), 0).toInt(), 300);
        QCOMPARE(p.Get(QStringLiteral("Pref_WinMain_Heigth"), 0).toInt(), 400);
    }

    void getWinOfAnEmptyStoreIsUnsaved()
    {
        Preferences p;
        // An unsaved window reads as -1 in every field, and reading it also writes those four -1
        // values into the store, so the count is 4.
        QCOMPARE(p.GetWin(QStringLiteral("Pref_WinHelp")), (WindowSettings{-1, -1, -1, -1}));
        QCOMPARE(p.Count(), 4);
        for (const QString &k : p.Keys())
            QCOMPARE(p.Get(k, 0).toInt(), -1);
    }

    void getWinReadsTexts()
    {
        Preferences p;
        p.Put(QStringLiteral("W_Left"), QStringLiteral("-5"));
        p.Put(QStringLiteral("W_Top"), QStringLiteral("7"));
        p.Put(QStringLiteral("W_Width"), QStringLiteral("abc"));
        p.Put(QStringLiteral("W_Height"), QStringLiteral("99")); // the correct spelling is not ours
        // Top 7 and Left -5 come first in the record, and "abc" reads as width 0. Height stays -1
        // because only "W_Heigth" is read.
        QCOMPARE(p.GetWin(QStringLiteral("W")), (WindowSettings{7, -5, 0, -1}));
    }

    void createReadsTheWindow()
    {
        QWidget w;
        w.setGeometry(30, 40, 320, 240);
        // setGeometry(30, 40, ...) gives left 30 and top 40, which the record holds as {40, 30,
        // ...}.
        QCOMPARE(WindowGeometry::CreateWindowSettings(&w), (WindowSettings{40, 30, 320, 240}));
    }

    void apply_data()
    {
        QTest::addColumn<WindowSettings>("record");
        QTest::addColumn<QRect>("expected");
        // The window starts at (50, 60), 300 by 200; it allows 200..900 by 150..700.
        QTest::newRow("nothing saved") << WindowSettings{-1, -1, -1, -1} << QRect(50, 60, 300, 200);
        QTest::newRow("top-left corner of the first screen") << WindowSettings{0, 0, -1, -1} << QRect(0, 0, 300, 200);
        // The point (999, 799) is the last pixel of the first screen, so it still counts as on a
        // screen.
        QTest::newRow("just inside the right and bottom edges")
            << WindowSettings{799, 999, -1, -1} << QRect(999, 799, 300, 200);
        QTest::newRow("on the second screen, above the first")
            << WindowSettings{-100, 1000, -1, -1} << QRect(1000, -100, 300, 200);
        // Left 1800 is one past the second screen's right edge at 1799, so no screen holds the
        // point and the window stays at (50, 60).
        QTest::newRow("right edge of the second screen is off")
            << WindowSettings{0, 1800, -1, -1} << QRect(50, 60, 300, 200);
        // Top 800 is one past the first screen's bottom at 799, and x 10 lies outside the second
        // screen.
        QTest::newRow("bottom edge of the first screen is off")
            << WindowSettings{800, 10, -1, -1} << QRect(50, 60, 300, 200);
        // A position on no screen is dropped, but a size within the limits is still applied.
        QTest::newRow("screen no longer attached: size still applied")
            << WindowSettings{100, 3000, 400, 500} << QRect(50, 60, 400, 500);
        QTest::newRow("minimum sizes") << WindowSettings{-1, -1, 200, 150} << QRect(50, 60, 200, 150);
        QTest::newRow("maximum sizes") << WindowSettings{-1, -1, 900, 700} << QRect(50, 60, 900, 700);
        // Each size outside 200..900 by 150..700 leaves the current 300 by 200 in place.
        QTest::newRow("below the minimum") << WindowSettings{-1, -1, 199, 149} << QRect(50, 60, 300, 200);
        QTest::newRow("above the maximum") << WindowSettings{-1, -1, 901, 701} << QRect(50, 60, 300, 200);
        QTest::newRow("width and height judged apart") << WindowSettings{-1, -1, 901, 700} << QRect(50, 60, 300, 700);
        // The extreme position is on no screen and both sizes are outside the limits, so the
        // geometry stays unchanged.
        QTest::newRow("extreme numbers") << WindowSettings{2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1}
                                         << QRect(50, 60, 300, 200);
    }
    void apply()
    {
        QFETCH(WindowSettings, record);
        QFETCH(QRect, expected);
        QWidget w;
        w.setMinimumSize(200, 150);
        w.setMaximumSize(900, 700);
        w.setGeometry(50, 60, 300, 200);
        WindowGeometry::ApplyWindowSettings(record, &w, [] { return kScreens; });
        QCOMPARE(w.geometry(), expected);
    }

    void screensAreAskedBeforeEachTest()
    {
        QWidget w;
        w.setGeometry(50, 60, 300, 200);
        // Counts the callback calls, which shows the screen list is fetched again rather than kept
        // from the first call.
        int asked = 0;
        WindowGeometry::ApplyWindowSettings(WindowSettings{0, 5000, -1, -1}, &w, [&] {
            ++asked;
            return kScreens;
        });
        QCOMPARE(asked, 3); // two screens tested in vain, then the count is asked once more
    }

    void applyOnTheRealScreens()
    {
        QWidget w;
        w.setGeometry(50, 60, 300, 200);
        const WindowSettings saved = WindowGeometry::CreateWindowSettings(&w);
        QWidget v;
        v.setGeometry(70, 80, 100, 100);
        // With no callback the real screens are used, so this case depends on (50, 60) lying on a
        // screen of the test machine.
        WindowGeometry::ApplyWindowSettings(saved, &v);
        QCOMPARE(v.geometry(), QRect(50, 60, 300, 200));
    }
};

QTEST_MAIN(tst_WindowGeometry)
#include "tst_WindowGeometry.moc"
