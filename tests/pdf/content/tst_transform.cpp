/*
 * Tests PDFUtil's placement helpers. GetTransformCode writes the cm text for a position, rotation,
 * scale and size on a page of given height, and GetTransformMatrix returns the same transform as a
 * matrix. The Append helpers add rotation and scaling steps to a list. Layout positions are
 * flipped against the page height, 792 in most cases. Rotation and scaling take effect only with
 * both a non-neutral amount and a point.
 */
#include <QtTest>

#include <cmath>

#include "PDFContentUtil.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

namespace {
PDFVectorPtr vec(double x, double y) { return std::make_shared<PDFVector>(x, y); }
using V = PDFVectorPtr;

// Rebuilds a six-value matrix from the a b c d e f entries, so a full matrix can be compared as
// its "a b c d e f cm " text.
QByteArray operands(const PDFMatrix &m)
{
    return PDFMatrix(m.values[0][0], m.values[0][1], m.values[1][0], m.values[1][1],
                     m.values[2][0], m.values[2][1])
        .PDFCode(false);
}
}

// Lets PDFVectorPtr serve as a data column type.
Q_DECLARE_METATYPE(PDFVectorPtr)

class TestTransform : public QObject
{
    Q_OBJECT

private slots:
    // Every case as the exact "cm" text that GetTransformCode writes.
    void transformCode_data()
    {
        QTest::addColumn<V>("position");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<V>("pointOfRotation");
        QTest::addColumn<V>("scale");
        QTest::addColumn<V>("pointOfScale");
        QTest::addColumn<V>("size");
        QTest::addColumn<QByteArray>("code");
        // The null pointer passed for every absent argument.
        const V none;
        QTest::newRow("no position: flip only") << none << 0.0 << none << none << none << none
                                                << QByteArray("1 0 0 1 0 792 cm ");
        // Layout (0, 792) flips to PDF (0, 0), the identity, so nothing is written.
        QTest::newRow("position at the PDF origin") << vec(0, 792) << 0.0 << none << none << none
                                                    << none << QByteArray();
        QTest::newRow("position") << vec(10, 20) << 0.0 << none << none << none << none
                                  << QByteArray("1 0 0 1 10 772 cm ");
        // Rotation without a pivot, scale without a point, and scale (1, 1) each leave only the
        // translation.
        QTest::newRow("rotation without a point") << vec(10, 20) << 1.0 << none << none << none
                                                  << none << QByteArray("1 0 0 1 10 772 cm ");
        QTest::newRow("scale (1, 1)") << vec(10, 20) << 0.0 << none << vec(1, 1) << vec(5, 5)
                                      << none << QByteArray("1 0 0 1 10 772 cm ");
        QTest::newRow("scale without a point") << vec(10, 20) << 0.0 << none << vec(2, 2) << none
                                               << none << QByteArray("1 0 0 1 10 772 cm ");
        QTest::newRow("scale about the position") << vec(10, 20) << 0.0 << none << vec(2, 3)
                                                  << vec(10, 20) << none
                                                  << QByteArray("2 0 0 3 10 772 cm ");
        // Worked example: scaling by 2 about PDF (0, 0) doubles the position's PDF (10, 772) to
        // (20, 1544).
        QTest::newRow("scale about the PDF origin") << vec(10, 20) << 0.0 << none << vec(2, 2)
                                                    << vec(0, 792) << none
                                                    << QByteArray("2 0 0 2 20 1544 cm ");
        // The size becomes the a and d entries, and position (10, 70) flips to (10, 722).
        QTest::newRow("size") << vec(10, 70) << 0.0 << none << none << none << vec(100, 50)
                              << QByteArray("100 0 0 50 10 722 cm ");
        QTest::newRow("quarter turn about the position")
            << vec(10, 20) << M_PI / 2 << vec(10, 20) << none << none << none
            << QByteArray("0 1 -1 0 10 772 cm ");
        // Quarter turn about (0, 792) (PDF origin), object at P = (10, 772): ends at (-772, 10).
        QTest::newRow("quarter turn about the PDF origin")
            << vec(10, 20) << M_PI / 2 << vec(0, 792) << none << none << none
            << QByteArray("0 1 -1 0 -772 10 cm ");
        // Rotation and scaling about the same point: no move between them.
        QTest::newRow("turn and scale about one point")
            << vec(10, 20) << M_PI << vec(10, 20) << vec(2, 2) << vec(10, 20) << none
            << QByteArray("-2 0 0 -2 10 772 cm ");
    }

    void transformCode()
    {
        QFETCH(V, position);
        QFETCH(double, rotation);
        QFETCH(V, pointOfRotation);
        QFETCH(V, scale);
        QFETCH(V, pointOfScale);
        QFETCH(V, size);
        QFETCH(QByteArray, code);
        QCOMPARE(PDFUtil::GetTransformCode(position, 792, rotation, pointOfRotation, scale,
                                           pointOfScale, size),
                 code);
    }

    void layoutPointsLandWhereExpected()
    {
        // A shape's point (x, y) enters as (x, -y).
        const PDFMatrix flip = PDFUtil::GetTransformMatrix(nullptr, 792, 0, nullptr, nullptr,
                                                           nullptr, nullptr);
        // With only the flip, y becomes -100 + 792 = 692.
        QVERIFY(PDFVector(30, -100).Operator_Multiply(flip)->Equals(vec(30, 692)));
        // Object point (1, 1) under scale (2, 3) about the position.
        const PDFMatrix scaled = PDFUtil::GetTransformMatrix(vec(10, 20), 792, 0, nullptr,
                                                             vec(2, 3), vec(10, 20), nullptr);
        // (1, 1) scaled to (2, 3), plus the position's PDF (10, 772), gives (12, 775).
        QVERIFY(PDFVector(1, 1).Operator_Multiply(scaled)->Equals(vec(12, 775)));
        // Scaling happens before rotation: a half turn about (100, 100) of a point that was
        // first doubled about (50, 100) (layout): (60, 100) -> (70, 100) -> (130, 100).
        const PDFMatrix both = PDFUtil::GetTransformMatrix(nullptr, 200, M_PI, vec(100, 100),
                                                           vec(2, 2), vec(50, 100), nullptr);
        const auto p = PDFVector(60, -100).Operator_Multiply(both);
        QCOMPARE(PDFUtil::FStr(p->X, 3) + ' ' + PDFUtil::FStr(p->Y, 3), QByteArray("130 100"));
        // On a page of height 200, the translation (250, -100) takes in the flip as well: (60,
        // -100) maps to (-120 + 250, 200 - 100).
        QCOMPARE(operands(both), QByteArray("-2 0 0 -2 250 -100 cm "));
    }

    void appendSteps()
    {
        QList<PDFMatrix> list;
        // A neutral amount adds nothing and returns null, even with a null point.
        QVERIFY(!PDFUtil::AppendRotationCode(0.0, nullptr, list));
        QVERIFY(!PDFUtil::AppendScalingCode(vec(1, 1), nullptr, list));
        QVERIFY(list.isEmpty());
        const auto origin = vec(0, 0);
        // A non-neutral step returns its point as the same pointer.
        QCOMPARE(PDFUtil::AppendRotationCode(1.0, origin, list), origin); // the same object
        QCOMPARE(list.size(), 1); // no translation for the origin
        const auto p = vec(3, 4);
        QCOMPARE(PDFUtil::AppendScalingCode(vec(2, 2), p, list), p);
        // Scaling about (3, 4) adds two entries: a move to the point and then the scale.
        QCOMPARE(list.size(), 3);
        QCOMPARE(operands(list[1]), QByteArray("1 0 0 1 3 4 cm "));
        QCOMPARE(operands(list[2]), QByteArray("2 0 0 2 0 0 cm "));
        // A non-neutral amount with a null point, or a null scale, throws PDFNullObjectError
        // before touching the list.
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, PDFUtil::AppendRotationCode(1.0, nullptr, list));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, PDFUtil::AppendScalingCode(nullptr, p, list));
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError,
                                 PDFUtil::AppendScalingCode(vec(2, 1), nullptr, list));
        QCOMPARE(list.size(), 3);
    }
};

QTEST_APPLESS_MAIN(TestTransform)
#include "tst_transform.moc"
