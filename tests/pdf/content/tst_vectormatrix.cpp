/*
 * Unit tests that pin down the arithmetic, comparison, text and matrix behaviour of PDFVector and
 * PDFMatrix. Each slot builds small values, calls one family of methods and checks exact results,
 * including IEEE cases such as NaN, signed zero and division by zero. The Operator_ forms are
 * expected to return new vectors and accept null operands. The named forms change the receiver and
 * throw PDFNullObjectError on null. A PDFMatrix acts on row vectors, with e and f stored in the
 * last row as the translation.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "PDFMatrix.h"
#include "PDFNullObjectError.h"
#include "PDFVector.h"

namespace {
// Builds each operand or expected value as a new PDFVectorPtr, because Equals and the operator
// forms take shared pointers.
PDFVectorPtr vec(double x, double y) { return std::make_shared<PDFVector>(x, y); }
// A default-constructed, hence empty, shared pointer that serves as the null operand everywhere.
const PDFVectorPtr kNull;
const double kInf = std::numeric_limits<double>::infinity();
}

class TestVectorMatrix : public QObject
{
    Q_OBJECT

private slots:
    void lengthAndCompare()
    {
        // Length is the Euclidean norm: sqrt(9 + 16) = 5, which is exact in doubles.
        QCOMPARE(PDFVector(3, 4).Length(), 5.0);
        QCOMPARE(PDFVector().Length(), 0.0);
        // Equal length but different components: Compare says 0, Equals says no.
        QVERIFY(!PDFVector(1, 0).Equals(vec(0, 1)));
        QCOMPARE(PDFVector(1, 0).Operator_Compare(vec(0, 1)), 0);
        // Operator_Compare orders by length: 5 against sqrt(2) ≈ 1.414 gives 1, and the swapped
        // call gives -1.
        QCOMPARE(PDFVector(3, 4).Operator_Compare(vec(1, 1)), 1);
        QCOMPARE(PDFVector(1, 1).Operator_Compare(vec(3, 4)), -1);
        // A null right operand compares as smaller, while Equals with null returns false rather
        // than throwing.
        QCOMPARE(PDFVector(1, 1).Operator_Compare(kNull), 1);
        QVERIFY(!PDFVector(1, 1).Equals(kNull));
        // Equals follows IEEE comparison, so a NaN vector is unequal even to itself, while -0.0 ==
        // 0.0 makes the signed-zero pair equal.
        const auto nan = vec(std::nan(""), 0);
        QVERIFY(!nan->Equals(nan));
        QVERIFY(PDFVector(0, 0).Equals(vec(-0.0, 0)));
    }

    void nullOperandsOfOperatorForms()
    {
        const auto self = vec(-1, 0);
        // With a null operand, add and subtract give a copy of self, multiply gives (0,0) and
        // divide gives (+inf,+inf), even though self is (-1,0).
        const auto sum = self->Operator_Add(kNull);
        QVERIFY(sum->Equals(self));
        // Pointer inequality plus the write below show that the sum is a separate object, not self
        // handed back.
        QVERIFY(sum != self);
        sum->X = 9; // a distinct object
        QCOMPARE(self->X, -1.0);
        QVERIFY(self->Operator_Subtract(kNull)->Equals(self));
        QVERIFY(self->Operator_Multiply(kNull)->Equals(vec(0, 0)));
        QVERIFY(self->Operator_Divide(kNull)->Equals(vec(kInf, kInf)));
    }

    void ieeeDivisionNeverRaises()
    {
        // Division follows IEEE per component: 1/0 gives +inf instead of raising, and 4/2 gives 2.
        QVERIFY(PDFVector(1, 4).Operator_Divide(vec(0, 2))->Equals(vec(kInf, 2)));
        // Dividing by the scalar zero gives 0/0 = NaN in X and 1/0 = +inf in Y.
        const auto q = PDFVector(0, 1).Operator_Divide(0.0);
        QVERIFY(std::isnan(q->X));
        QCOMPARE(q->Y, kInf);
        // Scalar multiplication from either side gives the same vector, here (2,4).
        QVERIFY(PDFVector(1, 2).Operator_MultiplyRight(2)->Equals(PDFVector(1, 2).Operator_Multiply(2)));
    }

    void namedFormsRejectNullAndLeaveSelf()
    {
        auto v = vec(1, 2);
        // Each named form must throw before writing anything, since v is still (1,2) after all
        // five throws.
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, v->Add(kNull));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, v->Subtract(kNull));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, v->MultiplyBy(kNull));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, v->DivideBy(kNull));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, v->Plus(kNull));
        QVERIFY(v->Equals(vec(1, 2)));
        v->Add(v); // X first, then Y, each from the current values: doubles both
        QVERIFY(v->Equals(vec(2, 4)));
        // Minus, Times and DividedBy return new vectors and leave v at (2,4): (2,4)-(1,1)=(1,3),
        // (2,4)*(2,3)=(4,12), (2,4)/(2,4)=(1,1).
        QVERIFY(v->Minus(vec(1, 1))->Equals(vec(1, 3)));
        QVERIFY(v->Times(vec(2, 3))->Equals(vec(4, 12)));
        QVERIFY(v->DividedBy(vec(2, 4))->Equals(vec(1, 1)));
    }

    void copyAndConstructFromNull()
    {
        // Constructing from null gives the zero vector, whereas Copy from null leaves the receiver
        // as it was.
        PDFVector a(kNull);
        QVERIFY(a.Equals(vec(0, 0)));
        PDFVector b(5, 6);
        b.Copy(kNull);
        QVERIFY(b.Equals(vec(5, 6)));
        PDFVector c(vec(7, 8));
        QVERIFY(c.Equals(vec(7, 8)));
    }

    void invertedYAndText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QByteArray>("text");
        // _ToString prints x and y separated by one space, with at most three decimals and
        // trailing zeros dropped: 0.12345 becomes 0.123 and 7.0 becomes 7.
        QTest::newRow("plain") << 1.5 << -2.0 << QByteArray("1.5 -2");
        QTest::newRow("three decimals") << 2.125 << 7.0 << QByteArray("2.125 7");
        QTest::newRow("rounded") << 0.12345 << 100.0 << QByteArray("0.123 100");
        // Negative zero prints without a sign.
        QTest::newRow("negative zero") << 2.0 << -0.0 << QByteArray("2 0");
    }

    void invertedYAndText()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QByteArray, text);
        QCOMPARE(PDFVector(x, y)._ToString(), text);
        const auto self = vec(2, 5);
        // _InvertedY negates Y into a new vector without touching self, and negating +0 gives -0,
        // which signbit confirms.
        QVERIFY(self->_InvertedY()->Equals(vec(2, -5)));
        QVERIFY(self->Equals(vec(2, 5)));
        QVERIFY(std::signbit(PDFVector(2, 0)._InvertedY()->Y));
    }

    void vectorTimesMatrix()
    {
        // A row vector maps as (a x + c y + e, b x + d y + f), so the translation (10,20) moves
        // (3,4) to (13,24).
        QVERIFY(PDFVector(3, 4).Operator_Multiply(PDFMatrix())->Equals(vec(3, 4)));
        QVERIFY(PDFVector(3, 4).Operator_Multiply(PDFMatrix(1, 0, 0, 1, 10, 20))->Equals(vec(13, 24)));
        const PDFMatrix quarter(0, 1, -1, 0, 0, 0);
        // The quarter turn sends (1,0) to (a,b) = (0,1) and (0,1) to (c,d) = (-1,0).
        QVERIFY(PDFVector(1, 0).Operator_Multiply(quarter)->Equals(vec(0, 1)));
        QVERIFY(PDFVector(0, 1).Operator_Multiply(quarter)->Equals(vec(-1, 0)));
        PDFMatrix third;
        // The vector product ignores the third column, so (3,4) comes out unchanged.
        third.values[0][2] = 5;
        third.values[2][2] = 9;
        QVERIFY(PDFVector(3, 4).Operator_Multiply(third)->Equals(vec(3, 4)));
    }

    void matrixCode_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("f");
        QTest::addColumn<QByteArray>("cm");
        // An identity matrix writes no operator at all.
        QTest::newRow("identity") << 1.0 << 1.0 << 0.0 << 0.0 << QByteArray();
        // The six values a b c d e f are printed with three decimals at most, so 3.14159 becomes
        // 3.142, followed by the operator and a space.
        QTest::newRow("scale and move") << 2.0 << 2.0 << 10.0 << 20.0 << QByteArray("2 0 0 2 10 20 cm ");
        QTest::newRow("fractions") << 0.5 << 1.0 << 3.14159 << -1.0 << QByteArray("0.5 0 0 1 3.142 -1 cm ");
    }

    void matrixCode()
    {
        QFETCH(double, a);
        QFETCH(double, d);
        QFETCH(double, e);
        QFETCH(double, f);
        QFETCH(QByteArray, cm);
        const PDFMatrix m(a, 0, 0, d, e, f);
        QCOMPARE(m.PDFCode(false), cm);
        QByteArray tm = cm;
        // Passing true writes the same numbers but ends with Tm instead of cm.
        tm.replace("cm ", "Tm ");
        QCOMPARE(m.PDFCode(true), tm);
    }

    void identityIsExact()
    {
        // IsIdentity compares exactly: -0.0 still equals 0, but 1 + 1e-12 differs from 1, and NaN
        // equals nothing.
        QVERIFY(PDFMatrix().IsIdentity());
        PDFMatrix m;
        m.values[1][0] = -0.0;
        QVERIFY(m.IsIdentity());
        m.values[1][1] = 1 + 1e-12;
        QVERIFY(!m.IsIdentity());
        PDFMatrix third;
        // A nonzero third column makes IsIdentity false, so PDFCode writes text even though the
        // six printed entries are those of the identity.
        third.values[0][2] = 5;
        QVERIFY(!third.IsIdentity());
        QCOMPARE(third.PDFCode(false), QByteArray("1 0 0 1 0 0 cm "));
        PDFMatrix nan;
        nan.values[0][0] = std::nan("");
        QVERIFY(!nan.IsIdentity());
    }

    void productOrder()
    {
        const PDFMatrix t(1, 0, 0, 1, 10, 0);
        const PDFMatrix s(2, 0, 0, 2, 0, 0);
        // Left factor first: T x S moves, then scales.
        QVERIFY(PDFVector(1, 1).Operator_Multiply(t.Operator_Multiply(s))->Equals(vec(22, 2)));
        // S x T scales first: (1,1) becomes (2,2) and then moves to (12,2), whereas T x S gave
        // (11,1) and then (22,2).
        QVERIFY(PDFVector(1, 1).Operator_Multiply(s.Operator_Multiply(t))->Equals(vec(12, 2)));
        // Same as transforming step by step.
        const auto stepwise = PDFVector(1, 1).Operator_Multiply(t)->Operator_Multiply(s);
        QVERIFY(stepwise->Equals(vec(22, 2)));

        const PDFMatrix m(1.5, -2, 0.25, 3, 7, -9);
        // The identity is neutral from both sides, entry by entry and exactly.
        for (const PDFMatrix &p : { PDFMatrix().Operator_Multiply(m), m.Operator_Multiply(PDFMatrix()) })
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    QCOMPARE(p.values[i][j], m.values[i][j]);
        const PDFMatrix prod = m.Operator_Multiply(t);
        // The product of two affine matrices keeps the third column at (0,0,1).
        QCOMPARE(prod.values[0][2], 0.0);
        QCOMPARE(prod.values[1][2], 0.0);
        QCOMPARE(prod.values[2][2], 1.0);
        QCOMPARE(m.values[2][0], 7.0); // operands unchanged
    }
};

QTEST_APPLESS_MAIN(TestVectorMatrix)
#include "tst_vectormatrix.moc"
