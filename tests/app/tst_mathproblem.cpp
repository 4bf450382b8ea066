/*
 * Tests MathProblem, which draws an operator and then pairs of operands from a random source until
 * the result fits the set ranges, and which then measures and draws the problem on a graphics
 * surface. Generation runs on ScriptedRandom, which hands out the listed values in order and
 * records its draws and the bounds of each call. Each case can therefore state which operator and
 * operands are tried and how many draws are made. The drawing cases use RecordingGraphics with
 * fixed character widths to check sizes and coordinates. OperatorsForRow, AutoResult, MultiplySign
 * and DivideSign are checked without any problem object or window.
 */
#include "ScriptedRandom.h"
#include "RecordingGraphics.h"
#include "Globals.h"
#include "MathProblem.h"
#include "Random.h"

#include <QtTest>
#include <limits>

namespace {

// A surface whose characters are 10 wide and whose lines are `lineHeight` high at any text size.
RecordingGraphics FixedMetrics(qint32 lineHeight)
{
    RecordingGraphics g;
    // Turning off scaling keeps characters 10 wide and lines `lineHeight` high whatever text size
    // the problem sets.
    g.scaleWithSize = false;
    g.charWidth = 10;
    g.lineHeight = lineHeight;
    return g;
}
constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

struct Bounds
{
    // The order matches setBounds: operand 1 range, operand 2 range, then result range.
    qint32 o1Min, o1Max, o2Min, o2Max, rMin, rMax;
};

void setBounds(MathProblem &p, const Bounds &b)
{
    p.Operand1_Min = b.o1Min;
    p.Operand1_Max = b.o1Max;
    p.Operand2_Min = b.o2Min;
    p.Operand2_Max = b.o2Max;
    p.Result_Min = b.rMin;
    p.Result_Max = b.rMax;
}
} // namespace

Q_DECLARE_METATYPE(Bounds)

// The problem generator, drawn from a scripted source so every draw is known.
class TestMathProblem : public QObject
{
    Q_OBJECT
private slots:
    void generate_data()
    {
        QTest::addColumn<QList<qint32>>("operators");
        QTest::addColumn<Bounds>("bounds");
        QTest::addColumn<qint32>("retries");
        // The operator index, then pairs of operands.
        QTest::addColumn<QList<qint32>>("script");
        QTest::addColumn<bool>("error");
        QTest::addColumn<qint32>("operand1");
        QTest::addColumn<qint32>("operand2");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QString>("resultStr");
        QTest::addColumn<int>("draws");

        const Bounds wide{0, 999, 0, 999, 0, 999};
        const QList<qint32> div{MathProblem::Division};
        // The operator index 0 picks addition, and 12 + 7 = 19 fits 0..999. That is one operator
        // draw plus one operand pair, 3 draws.
        QTest::newRow("sum accepted at once") << QList<qint32>{0} << wide << 100 << QList<qint32>{0, 12, 7}
                                              << false << 12 << 7 << 19 << "19" << 3;
        // 9 + 9 = 18 is outside 0..5. With one retry there is a single try, so Error is set and
        // the last try's numbers remain.
        QTest::newRow("one retry makes one try") << QList<qint32>{0} << Bounds{0, 9, 0, 9, 0, 5} << 1
                                                 << QList<qint32>{0, 9, 9} << true << 9 << 9 << 18 << "18" << 3;
        // With 0 retries only the operator is drawn, here index 1, and the operands stay 0.
        QTest::newRow("no retries picks only the operator")
            << QList<qint32>{0, 1} << wide << 0 << QList<qint32>{1} << true << 0 << 0 << 0 << "0" << 1;
        // The operator is drawn once per Generate. 3 - 5 = -2 is refused, then 5 - 3 = 2 fits,
        // giving 1 + 2 + 2 = 5 draws.
        QTest::newRow("second try fits") << QList<qint32>{1} << wide << 100 << QList<qint32>{0, 3, 5, 5, 3}
                                         << false << 5 << 3 << 2 << "2" << 5;
        // 5 : 0 is refused. 17 is then cut to the multiple 15 of 5, so 15 : 5 = 3 is exact.
        QTest::newRow("division by zero rejected, next exact")
            << div << wide << 100 << QList<qint32>{0, 5, 0, 17, 5} << false << 15 << 5 << 3 << "3" << 5;
        // The remainder keeps the sign of the top number: -17 % 5 = -2, so the top becomes -15 and
        // the result -3.
        QTest::newRow("negative top made exact") << div << Bounds{-20, 20, -20, 20, -20, 20} << 1
                                                 << QList<qint32>{0, -17, 5} << false << -15 << 5 << -3 << "-3" << 3;
        // 3 % 5 = 3 takes the top down to 0, and 0 : 5 = 0 is in range.
        QTest::newRow("top smaller than bottom gives zero") << div << wide << 1 << QList<qint32>{0, 3, 5}
                                                            << false << 0 << 5 << 0 << "0" << 3;
        // -7 % 2 = -1, so the top becomes -6 and -6 : 2 = -3.
        QTest::newRow("-7 : 2") << div << Bounds{-10, 10, -10, 10, -10, 10} << 1 << QList<qint32>{0, -7, 2}
                                << false << -6 << 2 << -3 << "-3" << 3;
        // A division by zero left on the last try sets Error with Result 0, and its text is "-Inf"
        // for a negative top.
        QTest::newRow("last try by zero, negative top") << div << Bounds{-10, 10, -10, 10, -10, 10} << 1
                                                        << QList<qint32>{0, -5, 0} << true << -5 << 0 << 0 << "-Inf" << 3;
        // A zero top divided by zero shows "Inf", as a positive top does.
        QTest::newRow("last try by zero, zero top") << div << wide << 1 << QList<qint32>{0, 0, 0}
                                                    << true << 0 << 0 << 0 << "Inf" << 3;
        QTest::newRow("last try by zero, positive top") << div << wide << 1 << QList<qint32>{0, 5, 0}
                                                        << true << 5 << 0 << 0 << "Inf" << 3;
        // Every top in 10..12 cuts down to 7, below 10, so all three tries fail. The last try, 7 :
        // 7 = 1, is kept with Error set.
        QTest::newRow("division leaves the top range") << div << Bounds{10, 12, 7, 7, 0, 999} << 3
                                                       << QList<qint32>{0, 10, 7, 11, 7, 12, 7} << true << 7 << 7
                                                       << 1 << "1" << 7;
        // An unknown operator gives result 0, which fits 0..999, so no error is raised.
        QTest::newRow("operator beyond the texts") << QList<qint32>{4} << wide << 1 << QList<qint32>{0, 3, 4}
                                                   << false << 3 << 4 << 0 << "0" << 3;
        // Nothing is scripted, and no value lies in the empty range 5..3, so both tries fail after
        // 1 + 2 + 2 draws.
        QTest::newRow("empty operand range never fits") << QList<qint32>{0} << Bounds{5, 3, 0, 9, kMin, kMax} << 2
                                                        << QList<qint32>{} << true << 5 << 0 << 5 << "5" << 5;
        // Exact results beyond 32 bits are refused rather than wrapped.
        QTest::newRow("product beyond 32 bits") << QList<qint32>{2} << Bounds{0, kMax, 0, kMax, kMin, kMax} << 1
                                                << QList<qint32>{0, 65536, 65536} << true << 65536 << 65536 << kMax
                                                << "2,147,483,647" << 3;
        QTest::newRow("product at the end fits") << QList<qint32>{2} << Bounds{0, kMax, 0, kMax, kMin, kMax} << 1
                                                 << QList<qint32>{0, 46340, 46340} << false << 46340 << 46340
                                                 << 2147395600 << "2,147,395,600" << 3;
        QTest::newRow("sum beyond 32 bits") << QList<qint32>{0} << Bounds{0, kMax, 0, kMax, kMin, kMax} << 1
                                            << QList<qint32>{0, kMax, 1} << true << kMax << 1 << kMax << "2,147,483,647" << 3;
        QTest::newRow("difference below 32 bits") << QList<qint32>{1} << Bounds{kMin, kMax, kMin, kMax, kMin, kMax} << 1
                                                  << QList<qint32>{0, kMin, 1} << true << kMin << 1 << kMin
                                                  << "-2,147,483,648" << 3;
        QTest::newRow("smallest divided by -1") << div << Bounds{kMin, kMax, kMin, kMax, kMin, kMax} << 1
                                                << QList<qint32>{0, kMin, -1} << true << -kMax << -1 << kMax
                                                << "2,147,483,647" << 3;
    }

    void generate()
    {
        QFETCH(QList<qint32>, operators);
        QFETCH(Bounds, bounds);
        QFETCH(qint32, retries);
        QFETCH(QList<qint32>, script);

        ScriptedRandom r(script);
        MathProblem p(&r, retries);
        setBounds(p, bounds);
        p.Operators = operators;
        p.Generate();

        QTEST(p.Error, "error");
        QTEST(p.Operand1, "operand1");
        QTEST(p.Operand2, "operand2");
        QTEST(p.Result, "result");
        QTEST(p.ResultStr(), "resultStr");
        QTEST(int(r.draws()), "draws");
        // The first draw always chooses an operator index between 0 and the last index in
        // Operators.
        QCOMPARE(r.calls.first(), qMakePair(0, qint32(operators.size() - 1)));
    }

    // Every accepted division is exact, over many real draws.
    void divisionAlwaysExact()
    {
        Random r(42);
        MathProblem p(&r, 100);
        setBounds(p, {0, 999, 0, 999, 0, 999});
        p.Operators = {MathProblem::Division};
        // Over 500 real draws with seed 42, an accepted division never divides by zero and always
        // divides exactly.
        for (int i = 0; i < 500; ++i) {
            p.Generate();
            QVERIFY(!p.Error);
            QVERIFY(p.Operand2 != 0);
            QCOMPARE(p.Operand1, p.Result * p.Operand2);
        }
    }

    // A range that division always leaves ends with the last try: 7 : 7 = 1.
    void divisionOutOfRangeRunsOut()
    {
        Random r(7);
        MathProblem p(&r, 100);
        setBounds(p, {10, 12, 7, 7, 0, 999});
        p.Operators = {MathProblem::Division};
        // Every top in 10..12 cuts down to 7, so all 100 tries fail.
        p.Generate();
        QVERIFY(p.Error);
        QCOMPARE(p.Operand1, 7);
        QCOMPARE(p.Operand2, 7);
        QCOMPARE(p.Result, 1);
    }

    void operatorTexts_data()
    {
        QTest::addColumn<qint32>("op");
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << 0 << "+";
        QTest::newRow("minus") << 1 << "-";
        QTest::newRow("times") << 2 << "x";
        QTest::newRow("divide") << 3 << ":";
        // Indexes outside 0..3 have no text and give an empty string.
        QTest::newRow("negative") << -1 << "";
        QTest::newRow("past the end") << 4 << "";
    }

    void operatorTexts()
    {
        QFETCH(qint32, op);
        MathProblem p(nullptr, 100);
        p.Operator = op;
        QTEST(p.OperatorStr(), "text");
    }

    void emptyOperatorSet()
    {
        ScriptedRandom r;
        MathProblem p(&r, 100);
        // The preset operand is kept, because Generate with no operators draws nothing and only
        // sets Error.
        p.Operand1 = 3;
        p.Generate();
        QVERIFY(p.Error);
        QCOMPARE(p.Operand1, 3);
        QCOMPARE(r.draws(), 0);
    }

    // A problem without a source of its own still draws.
    void ownSource()
    {
        MathProblem p(nullptr, 100);
        // Given a null source, the problem creates one of its own.
        QVERIFY(p.r);
        setBounds(p, {1, 9, 1, 9, 0, 99});
        p.Operators = {0};
        p.Generate();
        QVERIFY(!p.Error);
        QCOMPARE(p.Result, p.Operand1 + p.Operand2);
    }

    void inRange_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::newRow("single value") << 5 << 5;
        QTest::newRow("small") << 0 << 3;
        QTest::newRow("negative") << -3 << -1;
        QTest::newRow("whole range") << kMin << kMax;
        QTest::newRow("minimum above maximum") << 5 << 3;
        QTest::newRow("ends swapped") << kMax << kMin;
    }

    void inRange()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        Random r(1);
        QSet<qint32> seen;
        for (int i = 0; i < 400; ++i) {
            // 400 draws with seed 1. A reversed range returns its first bound every time.
            const qint32 v = r.InRange(a, b);
            if (a <= b)
                QVERIFY(a <= v && v <= b);
            else
                QCOMPARE(v, a);
            seen.insert(v);
        }
        // A small range reaches both of its ends.
        if (a <= b && qint64(b) - a < 10)
            QCOMPARE(seen.size(), qsizetype(b - a + 1));
    }

    void textWidth_data()
    {
        QTest::addColumn<Bounds>("bounds");
        QTest::addColumn<qint32>("textWidth");
        QTest::addColumn<QString>("measured");
        // TextWidth is the character count of the widest bound, here 3. Width measures the
        // operator, a space and that many 8s, grouped as fmt groups them.
        QTest::newRow("0 to 999") << Bounds{0, 999, 0, 999, 0, 999} << 3 << "+ 888";
        QTest::newRow("all zero") << Bounds{0, 0, 0, 0, 0, 0} << 1 << "+ 8";
        // The minus sign counts, so -1000 is 5 characters, measured as "88,888".
        QTest::newRow("-1000") << Bounds{-1000, 999, 0, 999, 0, 999} << 5 << "+ 88,888";
        QTest::newRow("1000000 result") << Bounds{0, 9, 0, 9, 0, 1000000} << 7 << "+ 8,888,888";
        // kMin is a minus plus 10 digits, which gives 11.
        QTest::newRow("smallest bound") << Bounds{kMin, 0, 0, 0, 0, 0} << 11 << "+ 88,888,888,888";
        QTest::newRow("largest bound") << Bounds{0, 0, 0, 0, 0, std::numeric_limits<qint32>::max()} << 10
                                       << "+ 8,888,888,888";
        // -9 and 10 are both 2 characters wide.
        QTest::newRow("-9 and 10") << Bounds{-9, 0, 0, 10, 0, 0} << 2 << "+ 88";
    }

    void textWidth()
    {
        QFETCH(Bounds, bounds);
        QFETCH(QString, measured);
        MathProblem p(nullptr, 100);
        setBounds(p, bounds);
        QTEST(p.TextWidth(), "textWidth");
        RecordingGraphics g = FixedMetrics(12);
        QCOMPARE(p.Width(&g), g.StringWidth(measured));
    }

    void height_data()
    {
        QTest::addColumn<qint32>("lineHeight");
        QTest::addColumn<qint32>("height");
        // The height is 3.5 lines: 3.5 × 12 = 42 and 3.5 × 10 = 35.
        QTest::newRow("12") << 12 << 42;
        QTest::newRow("10") << 10 << 35;
        // 3.5 × 13 = 45.5 rounds up to 46.
        QTest::newRow("odd rounds half up") << 13 << 46;
        QTest::newRow("0") << 0 << 0;
    }

    void height()
    {
        QFETCH(qint32, lineHeight);
        MathProblem p(nullptr, 100);
        RecordingGraphics g = FixedMetrics(lineHeight);
        QTEST(p.Height(&g), "height");
    }

    void operatorRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<qint32>>("operators");
        using M = MathProblem;
        // Rows outside 0..6, such as -1 and 7, fall back to addition alone.
        QTest::newRow("none selected") << -1 << QList<qint32>{M::Addition};
        QTest::newRow("0 +") << 0 << QList<qint32>{M::Addition};
        QTest::newRow("1 -") << 1 << QList<qint32>{M::Subtraction};
        QTest::newRow("2 +, -") << 2 << QList<qint32>{M::Addition, M::Subtraction};
        QTest::newRow("3 x") << 3 << QList<qint32>{M::Multiplication};
        QTest::newRow("4 :") << 4 << QList<qint32>{M::Division};
        QTest::newRow("5 x, :") << 5 << QList<qint32>{M::Multiplication, M::Division};
        QTest::newRow("6 all") << 6 << QList<qint32>{M::Addition, M::Subtraction, M::Multiplication, M::Division};
        QTest::newRow("7 beyond") << 7 << QList<qint32>{M::Addition};
    }

    void operatorRows()
    {
        QFETCH(int, row);
        QTEST(MathProblem::OperatorsForRow(row), "operators");
    }

    // The result range at the corners of the operand ranges, computed without a window.
    void autoResult_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<qint32>>("operands"); // a1, a2, b1, b2
        QTest::addColumn<qint32>("minimum");
        QTest::addColumn<qint32>("maximum");
        // Bounds come from the corners of the operand ranges: 0 + 0 = 0 and 999 + 999 = 1998.
        QTest::newRow("addition") << 0 << QList<qint32>{0, 999, 0, 999} << 0 << 1998;
        // Subtraction adds the corner 0 - 999 = -999 to the addition bounds.
        QTest::newRow("addition and subtraction") << 2 << QList<qint32>{0, 999, 0, 999} << -999 << 1998;
        // The four corner products are -5×-3 = 15, -5×4 = -20, 5×-3 = -15 and 5×4 = 20, giving
        // -20..20.
        QTest::newRow("multiplication") << 3 << QList<qint32>{-5, 5, -3, 4} << -20 << 20;
        // A divisor range 0..10 is read as 1..10 at its zero corner, so 100 : 1 = 100 is the
        // maximum.
        QTest::newRow("division, divisor 0 counts as 1") << 4 << QList<qint32>{0, 100, 0, 10} << 0 << 100;
        // Only the corners -5 and 5 of the divisor are used, never the 0 between them, so the
        // bounds are 20 : -5 = -4 and 20 : 5 = 4.
        QTest::newRow("division, corners only") << 4 << QList<qint32>{10, 20, -5, 5} << -4 << 4;
        // -100000 × 100000 = -10^10, so both ends saturate at the int limits.
        QTest::newRow("products beyond 32 bits saturate")
            << 3 << QList<qint32>{-100000, 100000, 0, 100000} << std::numeric_limits<qint32>::min()
            << std::numeric_limits<qint32>::max();
    }

    void autoResult()
    {
        QFETCH(int, row);
        QFETCH(QList<qint32>, operands);
        ProblemSettings s;
        s.operand1Min = operands[0];
        s.operand1Max = operands[1];
        s.operand2Min = operands[2];
        s.operand2Max = operands[3];
        s.operators = MathProblem::OperatorsForRow(row);
        const std::optional<ResultRange> range = MathProblem::AutoResult(s);
        QVERIFY(range);
        QTEST(range->minimum, "minimum");
        QTEST(range->maximum, "maximum");
    }

    void autoResultOfUnknownOperator()
    {
        ProblemSettings s;
        s.operators = {9};
        // An operator with no known calculation gives no range at all.
        QVERIFY(!MathProblem::AutoResult(s));
    }

    // Filling a problem copies the ranges, gives an empty operator set addition, and keeps the
    // problem's signs.
    void updateProblem()
    {
        ScriptedRandom r({0, 7, 3});
        MathProblem p(&r, 5);
        // These signs must survive UpdateProblem, while plus and minus stay fixed.
        p.UseSigns(QStringLiteral("\u00D7"), QStringLiteral("\u00F7"));
        ProblemSettings s;
        s.operand1Min = 1;
        s.operand1Max = 9;
        s.operand2Min = 2;
        s.operand2Max = 8;
        s.resultMin = 0;
        s.resultMax = 100;
        p.UpdateProblem(s);
        // An empty operator set from the settings becomes addition alone.
        QCOMPARE(p.Operators, QList<qint32>{MathProblem::Addition});
        QCOMPARE(p.Operand1_Max, 9);
        QCOMPARE(p.Operand2_Min, 2);
        QCOMPARE(p.Result_Max, 100);
        QVERIFY(!p.Error);
        QCOMPARE(p.OperatorStrings,
                 (QStringList{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("\u00D7"), QStringLiteral("\u00F7")}));
    }

    void signs_data()
    {
        QTest::addColumn<QStringList>("signs");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("multiply");
        QTest::addColumn<QString>("divide");
        const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("in the list") << three << 1 << "b" << "b";
        // The index is clamped: below the list gives the first sign, beyond it gives the last.
        QTest::newRow("below: the first") << three << -4 << "a" << "a";
        QTest::newRow("beyond: the last") << three << 9 << "c" << "c";
        // An empty list falls back to the plain signs "x" and ":".
        QTest::newRow("empty list: the plain sign") << QStringList() << 0 << "x" << ":";
    }

    void signs()
    {
        QFETCH(QStringList, signs);
        QFETCH(int, index);
        QTEST(MathProblem::MultiplySign(signs, index), "multiply");
        QTEST(MathProblem::DivideSign(signs, index), "divide");
    }

    void nullTarget()
    {
        MathProblem p(nullptr, 100);
        // A null surface measures as 0 by 0, and drawing on it does nothing.
        QCOMPARE(p.Width(nullptr), 0);
        QCOMPARE(p.Height(nullptr), 0);
        p.Draw(nullptr, 0, 0, true); // nothing, no crash
    }

    void drawPositions_data()
    {
        QTest::addColumn<bool>("showResult");
        QTest::addColumn<qint32>("lineHeight");
        QTest::addColumn<double>("penHeight");
        QTest::newRow("worksheet") << false << 12 << 1.2;
        QTest::newRow("solution") << true << 12 << 1.2;
        QTest::newRow("small text keeps a pen of 1") << true << 8 << 1.0;
    }

    // 1,234 - 56 = 1,178 at (100, 200) with characters 10 wide: the box is "+ 8,888" wide.
    void drawPositions()
    {
        QFETCH(bool, showResult);
        QFETCH(qint32, lineHeight);
        QFETCH(double, penHeight);
        MathProblem p(nullptr, 100);
        setBounds(p, {0, 9999, 0, 9999, 0, 9999});
        p.Operator = 1;
        p.Operand1 = 1234;
        p.Operand2 = 56;
        p.Result = 1178;
        RecordingGraphics g = FixedMetrics(lineHeight);
        const qint32 th = lineHeight;
        // "+ 8,888" is 7 characters of width 10, so the box is 70 wide.
        const qint32 w = 70;
        p.Draw(&g, 100, 200, showResult);

        const QList<RecordingGraphics::Call> texts = g.ops(QStringLiteral("DrawString"));
        const QList<RecordingGraphics::Call> lines = g.ops(QStringLiteral("DrawLine"));
        QCOMPARE(texts.size(), showResult ? 4 : 3);
        QCOMPARE(texts[0].text, QStringLiteral("1,234"));
        // Numbers are right-aligned in the box: "1,234" is 50 wide, so it starts at 100 + 70 - 50
        // = 120.
        QCOMPARE(texts[0].args[0], 100 + w - 50);
        QCOMPARE(texts[0].args[1], 200 + th);
        QCOMPARE(texts[1].text, QStringLiteral("56"));
        QCOMPARE(texts[1].args[0], 100 + w - 20);
        QCOMPARE(texts[1].args[1], 200 + 2 * th);
        QCOMPARE(texts[2].text, QStringLiteral("-"));
        // The operator sits at the box's left edge, on the second operand's line.
        QCOMPARE(texts[2].args[0], 100);
        QCOMPARE(texts[2].args[1], 200 + 2 * th);
        if (showResult) {
            QCOMPARE(texts[3].text, QStringLiteral("1,178"));
            QCOMPARE(texts[3].args[0], 100 + w - 50);
            // The result line lies at 3.5 lines, 200 + 42 = 242 for a line height of 12.
            QCOMPARE(texts[3].args[1], Globals::ToInt32(200 + 3.5 * th));
        }
        QCOMPARE(lines.size(), 1);
        // The rule sits halfway between the second operand and the result: 200 + 2.5 × 12 = 230.
        const qint32 ry = Globals::ToInt32(200 + 2.5 * th);
        QCOMPARE(lines[0].args[0], 100);
        QCOMPARE(lines[0].args[1], ry);
        QCOMPARE(lines[0].args[2], 100 + w);
        QCOMPARE(lines[0].args[3], ry);
        // The pen is a tenth of the line height but at least 1: 12 gives 1.2, and 8 gives 0.8,
        // raised to 1.0. The pen stays at that height after drawing.
        QCOMPARE(lines[0].penHeight, penHeight);
        QCOMPARE(g.PenHeight(), penHeight);
    }
};

QTEST_APPLESS_MAIN(TestMathProblem)
#include "tst_mathproblem.moc"
