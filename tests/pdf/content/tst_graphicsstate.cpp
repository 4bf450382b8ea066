/*
 * Covers the PDF graphics-state tracker, which leaves out operators already in force at the
 * current q/Q level, and the colour and dash-pattern helpers that write through it. Process(text,
 * key) returns the trimmed text plus a space when it differs, ignoring case, from the value in
 * force for that key, and records it on the current level. Push and Pop return "q" and "Q" and
 * open or drop a level. GetPDFColorCode and PDFDashPattern produce operator texts that go through
 * the same check.
 */
#include <QtTest>

#include <stdexcept>

#include "PDFContentUtil.h"
#include "PDFDashPattern.h"
#include "PDFGraphicsState.h"

class TestGraphicsState : public QObject
{
    Q_OBJECT

private slots:
    void processLeavesOutWhatIsInForce()
    {
        PDFGraphicsState s;
        QCOMPARE(s.Process("0 0 0 rg", 2), QByteArray("0 0 0 rg "));
        // Same key and same text: already in force, so nothing is written.
        QCOMPARE(s.Process("0 0 0 rg", 2), QByteArray());
        // Keys are separate.
        QCOMPARE(s.Process("0 0 0 rg", 1), QByteArray("0 0 0 rg "));
        // Only the value in force suppresses, not an older one.
        QCOMPARE(s.Process("1 w", 11), QByteArray("1 w "));
        // Only the latest value counts, so "1 w", "2 w", "1 w" are each written.
        QCOMPARE(s.Process("2 w", 11), QByteArray("2 w "));
        QCOMPARE(s.Process("1 w", 11), QByteArray("1 w "));
        // Letter case is ignored, and the stored text stays as it was.
        QCOMPARE(s.Process("0 0 0 RG", 2), QByteArray());
        QCOMPARE(s.CurrentState().value(2), QByteArray("0 0 0 rg"));
        // Written trimmed, stored as given.
        QCOMPARE(s.Process("  [ ] 0 d ", 3), QByteArray("[ ] 0 d "));
        // Stored untrimmed, so the trimmed "[ ] 0 d" that follows differs from "  [ ] 0 d " and is
        // written again.
        QCOMPARE(s.Process("  [ ] 0 d ", 3), QByteArray());
        QCOMPARE(s.Process("[ ] 0 d", 3), QByteArray("[ ] 0 d "));
        // Empty text still gets its trailing space.
        QCOMPARE(s.Process("", 9), QByteArray(" "));
    }

    void suppressionAcrossPushAndPop()
    {
        PDFGraphicsState s;
        QCOMPARE(s.Process("1 0 0 RG", 1), QByteArray("1 0 0 RG "));
        QCOMPARE(s.Push(), QByteArray("q"));
        QCOMPARE(s.Process("1 0 0 RG", 1), QByteArray()); // the copy holds it
        // A different value on the pushed level is written and replaces the copy's entry.
        QCOMPARE(s.Process("0 0 1 RG", 1), QByteArray("0 0 1 RG "));
        QCOMPARE(s.Process("/F1 12 Tf", 6), QByteArray("/F1 12 Tf "));
        QCOMPARE(s.Push(), QByteArray("q"));
        QCOMPARE(s.Process("0 0 1 RG", 1), QByteArray());
        QCOMPARE(s.Pop(), QByteArray("Q"));
        // Two pops return to the base level, dropping both pushed levels.
        QCOMPARE(s.Pop(), QByteArray("Q"));
        // The outer value is in force again; the inner ones were dropped with their level.
        QCOMPARE(s.Process("1 0 0 RG", 1), QByteArray());
        QCOMPARE(s.Process("0 0 1 RG", 1), QByteArray("0 0 1 RG "));
        QCOMPARE(s.Process("/F1 12 Tf", 6), QByteArray("/F1 12 Tf "));
    }

    void currentStateIsTheWholeStateOfItsLevel()
    {
        // A pushed level holds only what changed on it; handed out, it holds everything in force.
        PDFGraphicsState s;
        s.Process("1 0 0 RG", 1);
        s.Push();
        s.Process("2 w", 11);
        s.Push();
        s.Process("/F1 12 Tf", 6);
        // The three levels merged, one entry per key, listed in key order.
        const PDFGraphicsState::Level whole{{1, "1 0 0 RG"}, {6, "/F1 12 Tf"}, {11, "2 w"}};
        QCOMPARE(s.CurrentState(), whole);
        // Changed directly, it decides alone: cleared, nothing below it is in force any more.
        s.CurrentState().clear();
        // CurrentState returns the level itself, so once it is cleared both values are written
        // again although the levels below still hold them.
        QCOMPARE(s.Process("1 0 0 RG", 1), QByteArray("1 0 0 RG "));
        QCOMPARE(s.Process("2 w", 11), QByteArray("2 w "));
        s.Pop();
        // Back on the middle level, which still holds "2 w"; the font set on the cleared inner
        // level is gone.
        QCOMPARE(s.Process("2 w", 11), QByteArray());
        QCOMPARE(s.Process("/F1 12 Tf", 6), QByteArray("/F1 12 Tf "));
        s.Pop();
        QCOMPARE(s.CurrentState(), (PDFGraphicsState::Level{{1, "1 0 0 RG"}}));
    }

    void anyKeyAndValuesSetAgainOnOneLevel()
    {
        // Keys beyond the operator kinds, and values replaced on a pushed level by longer and
        // shorter ones, are remembered and dropped with their level like any other.
        PDFGraphicsState s;
        QCOMPARE(s.Process("a", 42), QByteArray("a "));
        QCOMPARE(s.Process("b", -1), QByteArray("b "));
        QCOMPARE(s.Process("1 w", 11), QByteArray("1 w "));
        s.Push();
        QCOMPARE(s.Process("a", 42), QByteArray());
        QCOMPARE(s.Process("c", 42), QByteArray("c "));
        QCOMPARE(s.Process("10.5 w", 11), QByteArray("10.5 w "));
        QCOMPARE(s.Process("2 w", 11), QByteArray("2 w "));
        QCOMPARE(s.Process("10.5 w", 11), QByteArray("10.5 w "));
        // "10.5 W" matches "10.5 w" in force, ignoring case.
        QCOMPARE(s.Process("10.5 W", 11), QByteArray());
        QCOMPARE(s.CurrentState(), (PDFGraphicsState::Level{{-1, "b"}, {11, "10.5 w"}, {42, "c"}}));
        s.Pop();
        QCOMPARE(s.Process("a", 42), QByteArray());
        QCOMPARE(s.Process("1 w", 11), QByteArray());
        // The base values "a" and "1 w" are back; the pushed level's "c" and "10.5 w" went with
        // it.
        QCOMPARE(s.CurrentState(), (PDFGraphicsState::Level{{-1, "b"}, {11, "1 w"}, {42, "a"}}));
    }

    void popBeyondTheBaseLevelFails()
    {
        PDFGraphicsState s;
        // The base level itself can be popped once and returns "Q"; after that no level remains
        // and every call throws out_of_range.
        QCOMPARE(s.Pop(), QByteArray("Q"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.Pop());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.Process("1 w", 11));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.Push());
    }

    void colourOperators_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QColor>("fillColor");
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<QColor>("strokeColor");
        QTest::addColumn<int>("space");
        QTest::addColumn<QByteArray>("code");
        const QColor black(0, 0, 0), white(255, 255, 255), red(255, 0, 0);
        QTest::newRow("rgb fill black") << true << black << false << red << 0 << QByteArray("0 0 0 rg ");
        // Fill is written before stroke.
        QTest::newRow("rgb fill first") << true << white << true << red << 0
                                        << QByteArray("1 1 1 rg 1 0 0 RG ");
        // 51/255 = 0.2, 102/255 = 0.4 and 128/255 = 0.50196..., written to three decimals as
        // 0.502.
        QTest::newRow("rgb fraction") << true << QColor(51, 102, 128) << false << red << 0
                                      << QByteArray("0.2 0.4 0.502 rg ");
        QTest::newRow("cmyk black") << false << white << true << black << 1 << QByteArray("0 0 0 1 K ");
        QTest::newRow("cmyk red") << true << red << false << black << 1 << QByteArray("0 1 1 0 k ");
        // k = 1 - max(0.2, 0.4, 0.8) = 0.2, then c = 1 - 0.2 - 0.2 = 0.6, m = 1 - 0.4 - 0.2 = 0.4,
        // y = 1 - 0.8 - 0.2 = 0; red gives k = 0 and c m y = 0 1 1.
        QTest::newRow("cmyk grey-blue") << true << QColor(51, 102, 204) << false << black << 1
                                        << QByteArray("0.6 0.4 0 0.2 k ");
        // Spaces other than 0 (RGB) and 1 (CMYK) write nothing.
        QTest::newRow("space 2") << true << white << true << red << 2 << QByteArray();
        QTest::newRow("space -1") << true << white << true << red << -1 << QByteArray();
        QTest::newRow("neither") << false << white << false << red << 0 << QByteArray();
    }

    void colourOperators()
    {
        QFETCH(bool, fill);
        QFETCH(QColor, fillColor);
        QFETCH(bool, stroke);
        QFETCH(QColor, strokeColor);
        QFETCH(int, space);
        QFETCH(QByteArray, code);
        PDFGraphicsState s;
        QCOMPARE(PDFUtil::GetPDFColorCode(fill, fillColor, stroke, strokeColor, space, s), code);
        // A second time nothing is left to write.
        QCOMPARE(PDFUtil::GetPDFColorCode(fill, fillColor, stroke, strokeColor, space, s), QByteArray());
        // ...and record nothing in the state either.
        if (space != 0 && space != 1)
            QVERIFY(s.CurrentState().isEmpty());
    }

    void strokeColourNotSuppressedByFill()
    {
        PDFGraphicsState s;
        const QColor c(0, 0, 0);
        QCOMPARE(PDFUtil::GetPDFColorCode(true, c, false, c, 0, s), QByteArray("0 0 0 rg "));
        // Fill and stroke colours sit under separate keys, so the black fill already in force is
        // left out while the same black for stroking is written.
        QCOMPARE(PDFUtil::GetPDFColorCode(true, c, true, c, 0, s), QByteArray("0 0 0 RG "));
    }

    void dashPattern_data()
    {
        QTest::addColumn<double>("on");
        QTest::addColumn<double>("off");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("dashed") << 3.0 << 2.0 << 0.0 << QByteArray("[ 3 2 ] 0");
        // On and off both zero is a solid line, "[ ] 0" whatever the offset.
        QTest::newRow("solid ignores offset") << 0.0 << 0.0 << 5.0 << QByteArray("[ ] 0");
        QTest::newRow("zero dash") << 0.0 << 4.0 << 1.0 << QByteArray("[ 0 4 ] 1");
        QTest::newRow("fractions") << 1.25 << 0.5 << 0.125 << QByteArray("[ 1.25 0.5 ] 0.125");
    }

    void dashPattern()
    {
        QFETCH(double, on);
        QFETCH(double, off);
        QFETCH(double, offset);
        QFETCH(QByteArray, text);
        // The fourth argument, 99, shows nowhere in the text.
        QCOMPARE(PDFDashPattern(on, off, offset, 99)._GetDashPatternString(), text);
    }

    void dashCompare()
    {
        const PDFDashPattern a(3, 2, 0, 0);
        QCOMPARE(a.Operator_Compare(nullptr), 1);
        // Equal dashes and offset compare as 0 although the fourth arguments differ; null, or
        // swapped on and off, give 1.
        QCOMPARE(a.Operator_Compare(std::make_shared<PDFDashPattern>(3, 2, 0, 7)), 0);
        QCOMPARE(a.Operator_Compare(std::make_shared<PDFDashPattern>(2, 3, 0, 0)), 1);
    }
};

QTEST_APPLESS_MAIN(TestGraphicsState)
#include "tst_graphicsstate.moc"
