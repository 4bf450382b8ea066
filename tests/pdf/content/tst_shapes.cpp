/*
 * Unit tests for the line, rectangle, oval and rounded-rectangle content objects and their shared
 * shape base, checking the exact PDF content text each one writes. A PDFGraphicsState is passed
 * between writes and holds the operators already in force. The first write of an object emits its
 * colour, dash, width, cap and join settings, and later writes emit only the settings that differ.
 * Layout y grows downward and is flipped against the page height, so y 20 on a 792 page becomes
 * 772. The tests also cover rejected settings, the choice of paint operator, rotation and scaling,
 * and non-finite geometry.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "PDFContentUtil.h"
#include "PDFDashPattern.h"
#include "PDFDocumentException.h"
#include "PDFGraphicsState.h"
#include "PDFLine.h"
#include "PDFMatrix.h"
#include "PDFOval.h"
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"

namespace {

// Shorthand for a shared vector, used for point comparisons with Equals and for setters that take
// a point.
PDFVectorPtr vec(double x, double y) { return std::make_shared<PDFVector>(x, y); }

// The text of an object whose settings are already in force: written once to prime the
// state, then again.
QByteArray pathOnly(PDFPageContentObject &o, double pageHeight = 792)
{
    PDFGraphicsState s;
    // The first write records the object's settings in s. The second write then finds them already
    // in force, so it returns only the path and the paint operator.
    o._GetPDFCode({}, pageHeight, s);
    return o._GetPDFCode({}, pageHeight, s);
}

// A content object that answers no event.
class Bare : public PDFContentBase
{
};

// A shape that exposes the shape base's two protected operations.
class Probe : public PDFVectorShapeBase
{
public:
    using PDFVectorShapeBase::CommonPDFCode;
    using PDFVectorShapeBase::DrawCommand;
};

// The settings text a default shape writes into an empty state: black stroke, solid dash, width 1,
// cap 0 and join 0, in that order.
const QByteArray kDefaults = "0 0 0 RG [ ] 0 d 1 w 0 J 0 j ";

// A line that counts how often its centre is asked for.
class CountingLine : public PDFLine
{
public:
    using PDFLine::PDFLine;
    // Counts calls to GetPointCenter. A test resets it to 0 before the writes it measures.
    int centres = 0;

protected:
    // Counts each call and then delegates, so a test can see whether writing asked for the centre
    // at all.
    PDFVectorPtr GetPointCenter() override
    {
        ++centres;
        return PDFLine::GetPointCenter();
    }
};

// The text a line must give when written through the placement matrix of the transform, point
// by point as a vector (x, -y) times that matrix.
QByteArray lineThroughMatrix(PDFLine &l, double pageHeight)
{
    const PDFVectorPtr centre = l.GetCenterPoint();
    // Rotation and scale pivot on the line's centre when no explicit point is set. Position and
    // size are null, so the matrix holds only the page flip, the rotation and the scaling.
    const PDFMatrix m = PDFUtil::GetTransformMatrix(nullptr, pageHeight, l.Rotation(),
                                                    l.PointOfRotation() ? l.PointOfRotation() : centre, l.Scale(),
                                                    l.PointOfScale() ? l.PointOfScale() : centre, nullptr);
    // Points enter with y negated: layout (10, 20) enters as (10, -20), and the matrix lifts it
    // onto the page.
    const auto a = l.PointA->_InvertedY()->Operator_Multiply(m);
    const auto b = l.PointB->_InvertedY()->Operator_Multiply(m);
    return a->_ToString() + " m " + b->_ToString() + " l S\n";
}

} // namespace

class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    // A content base with no overrides gives empty text, null corner points and zero sizes, and
    // its adjust and clear calls change nothing.
    void contentBaseWithoutAnswers()
    {
        Bare b;
        PDFGraphicsState s;
        PDFObjectArray objects;
        QCOMPARE(b._GetPDFCode({}, 792, s), QByteArray());
        QVERIFY(!b.GetTopLeftPoint() && !b.GetTopRightPoint() && !b.GetCenterPoint()
                && !b.GetBottomLeftPoint() && !b.GetBottomRightPoint());
        QCOMPARE(b.GetWidth() + b.GetHeight() + b.GetLeft() + b.GetTop(), 0.0);
        b.AdjustTop(3);
        b.AdjustLeft(3);
        b._ClearReferences();
        // Nothing was written, so nothing was recorded in the state.
        QVERIFY(s.CurrentState().isEmpty());
        // Fresh settings, handed out and stored by reference.
        QCOMPARE(b.Rotation(), 0.0);
        QCOMPARE(b.ColorSpace(), 0);
        QVERIFY(!b.PointOfRotation() && !b.PointOfScale());
        QVERIFY(b.Scale()->Equals(vec(1, 1)));
        const auto p = vec(4, 5);
        b.setPointOfRotation(p);
        // QCOMPARE on shared pointers compares identity, so the stored point is the very object
        // that was passed in.
        QCOMPARE(b.PointOfRotation(), p);
    }

    // Scale() hands out the stored vector itself, so changing its X changes the next write, and
    // setScale(nullptr) removes the scaling.
    void scaleIsShared()
    {
        PDFRectangle r(10, 20, 100, 50);
        r.Scale()->X = 2; // about the centre (60, 45): the box now spans 10 - 100 = -40 .. 160
        QCOMPARE(pathOnly(r), QByteArray("-40 772 m 160 772 l 160 722 l -40 722 l h S\n"));
        r.setScale(nullptr);
        // With no scale the box spans x 10 to 110 again, and layout y 20 and 70 map to 772 and
        // 722.
        QCOMPARE(pathOnly(r), QByteArray("10 772 m 110 772 l 110 722 l 10 722 l h S\n"));
    }

    void shapeBaseWorkedExamples()
    {
        // One state is shared by every probe below, so each probe writes only what differs from
        // the settings the earlier probes left in force.
        PDFGraphicsState s;
        Probe a;
        QCOMPARE(a.CommonPDFCode(s), kDefaults);
        QCOMPARE(a.DrawCommand(), QByteArray("S"));
        Probe again;
        // An identical second shape finds every setting already in force and writes nothing.
        QCOMPARE(again.CommonPDFCode(s), QByteArray());
        Probe wide;
        wide.setStrokeWidth(2.25);
        QCOMPARE(wide.CommonPDFCode(s), QByteArray("2.25 w "));
        Probe filled;
        filled.setStroke(false);
        filled.setFill(true);
        // With stroking off, the default white fill colour is written and no stroke colour is
        // written.
        QCOMPARE(filled.CommonPDFCode(s), QByteArray("1 1 1 rg "));
        Probe joined;
        joined.setStrokeWidth(2.25);
        joined.setLineJoinStyle(1);
        // Width 2.25 is already in force from the wide probe, so only the join style is written.
        QCOMPARE(joined.CommonPDFCode(s), QByteArray("1 j "));
    }

    void commonCodeCases()
    {
        {
            // Each block below starts from its own empty state.
            PDFGraphicsState s;
            Probe none;
            none.setStroke(false);
            QCOMPARE(none.CommonPDFCode(s), QByteArray("[ ] 0 d ")); // dash all the same
            // With neither fill nor stroke the operator is n, which ends the path without painting
            // it.
            QCOMPARE(none.DrawCommand(), QByteArray("n"));
        }
        {
            PDFGraphicsState s;
            Probe odd;
            odd.setColorSpace(2);
            odd.setLineCapStyle(2);
            // With colour space 2, no colour operator appears at all, and cap style 2 is written
            // as "2 J".
            QCOMPARE(odd.CommonPDFCode(s), QByteArray("[ ] 0 d 1 w 2 J 0 j "));
        }
        {
            PDFGraphicsState s;
            Probe cmyk;
            cmyk.setColorSpace(1);
            cmyk.setFill(true);
            cmyk.setFillColor(QColor(255, 0, 0));
            // In colour space 1, red (255, 0, 0) is written as CMYK 0 1 1 0 with k, and black
            // stroke as 0 0 0 1 with K. The fill colour comes before the stroke colour.
            QCOMPARE(cmyk.CommonPDFCode(s), QByteArray("0 1 1 0 k 0 0 0 1 K [ ] 0 d 1 w 0 J 0 j "));
        }
        {
            // The pattern is shared: a later change is written next time.
            PDFGraphicsState s;
            Probe dashed;
            auto pattern = std::make_shared<PDFDashPattern>(3, 2, 0, 0);
            dashed.setDashPattern(pattern);
            QCOMPARE(dashed.CommonPDFCode(s), "0 0 0 RG [ 3 2 ] 0 d 1 w 0 J 0 j ");
            pattern->OnLength = 6;
            // Only the dash differs from what s now holds, so only the dash is rewritten.
            QCOMPARE(dashed.CommonPDFCode(s), QByteArray("[ 6 2 ] 0 d "));
        }
    }

    void valuesNoReaderTakes_data()
    {
        // Each row sets exactly one value that the setter must refuse.
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("join");
        QTest::addColumn<QList<double>>("dash"); // on, off, offset; empty for none
        QTest::newRow("cap 7") << 7 << 0 << QList<double>{};
        QTest::newRow("cap -1") << -1 << 0 << QList<double>{};
        QTest::newRow("join 3") << 0 << 3 << QList<double>{};
        QTest::newRow("dash -3 2") << 0 << 0 << QList<double>{-3, 2, 0};
        QTest::newRow("dash 3 -0.5") << 0 << 0 << QList<double>{3, -0.5, 0};
        QTest::newRow("dash 0.0004 0.0004") << 0 << 0 << QList<double>{0.0004, 0.0004, 0};
        QTest::newRow("dash 0 of a denormal") << 0 << 0 << QList<double>{0, 4.9e-324, 0};
        QTest::newRow("dash of NaN") << 0 << 0 << QList<double>{std::nan(""), 2, 0};
    }
    // Only the setter for the row's non-default value runs, and it must throw error number 15. The
    // default text written afterwards shows that nothing was stored.
    void valuesNoReaderTakes()
    {
        // Refused where they are set, with the writer's error for values no reader takes; the
        // shape keeps what it had.
        QFETCH(int, cap);
        QFETCH(int, join);
        QFETCH(QList<double>, dash);
        Probe p;
        try {
            if (cap != 0)
                p.setLineCapStyle(cap);
            if (join != 0)
                p.setLineJoinStyle(join);
            if (!dash.isEmpty())
                p.setDashPattern(std::make_shared<PDFDashPattern>(dash[0], dash[1], dash[2]));
            QFAIL("the value was taken");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), 15);
        }
        PDFGraphicsState s;
        QCOMPARE(p.CommonPDFCode(s), QByteArray("0 0 0 RG [ ] 0 d 1 w 0 J 0 j "));
    }

    void dashChangedAfterItWasSet()
    {
        // The pattern is shared: a change that no reader takes is refused when it is written.
        Probe p;
        // The pattern is shared, so it can be changed after it passed the setter's check. The
        // write itself must then throw.
        auto pattern = std::make_shared<PDFDashPattern>(3, 2, 0, 0);
        p.setDashPattern(pattern);
        pattern->OnLength = -3;
        PDFGraphicsState s;
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, p.CommonPDFCode(s));
        pattern->OnLength = 0;
        pattern->OffLength = 0; // exactly 0 and 0: a solid line
        // A fresh state keeps the expected text independent of anything the throwing call may have
        // left in s.
        PDFGraphicsState fresh;
        QCOMPARE(p.CommonPDFCode(fresh), QByteArray("0 0 0 RG [ ] 0 d 1 w 0 J 0 j "));
    }

    // Rule 1 gives the even-odd (starred) fill operators, while rules 0 and 2 give the plain ones.
    // Stroke-only ignores the rule, and a shape with neither fill nor stroke gets n.
    void drawCommand_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QByteArray>("op");
        QTest::newRow("both") << true << true << 0 << QByteArray("B");
        QTest::newRow("both even-odd") << true << true << 1 << QByteArray("B*");
        QTest::newRow("both rule 2") << true << true << 2 << QByteArray("B");
        QTest::newRow("fill even-odd") << true << false << 1 << QByteArray("f*");
        QTest::newRow("fill") << true << false << 0 << QByteArray("f");
        QTest::newRow("stroke ignores rule") << false << true << 1 << QByteArray("S");
        QTest::newRow("neither") << false << false << 1 << QByteArray("n");
    }

    void drawCommand()
    {
        QFETCH(bool, fill);
        QFETCH(bool, stroke);
        QFETCH(int, rule);
        QFETCH(QByteArray, op);
        PDFRectangle r(10, 20, 100, 50);
        r.setFill(fill);
        r.setStroke(stroke);
        r.setFillRule(rule);
        // The rectangle path is closed with h before the paint operator.
        QCOMPARE(pathOnly(r), "10 772 m 110 772 l 110 722 l 10 722 l h " + op + "\n");
    }

    void line_data()
    {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<QByteArray>("text");
        // The ends are written in the order given, with y flipped against 792; for example, 100
        // becomes 692.
        QTest::newRow("left to right") << 10.0 << 20.0 << 110.0 << 20.0 << QByteArray("10 772 m 110 772 l S\n");
        QTest::newRow("ends keep order") << 110.0 << 20.0 << 10.0 << 20.0 << QByteArray("110 772 m 10 772 l S\n");
        QTest::newRow("vertical") << 50.25 << 100.0 << 50.25 << 300.0 << QByteArray("50.25 692 m 50.25 492 l S\n");
    }

    void line()
    {
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(QByteArray, text);
        PDFLine l(x1, y1, x2, y2);
        QCOMPARE(pathOnly(l), text);
        // A line is always stroked.
        l.setFill(true);
        // Turning fill on does not change a line's paint operator.
        QVERIFY(pathOnly(l).endsWith(" l S\n"));
    }

    void lineFullTextAndPoints()
    {
        PDFGraphicsState s;
        PDFLine l(nullptr, nullptr);
        // Null ends are written as layout (0, 0), that is 0 792 on the page.
        QCOMPARE(l._GetPDFCode({}, 792, s), kDefaults + "0 792 m 0 792 l S\n");

        const auto a = vec(110, 40), b = vec(10, 20);
        PDFLine shared(a, b);
        // The corners come from the smaller and larger coordinates of the two ends, so TopRight is
        // (110, 20) although neither end lies there. The centre is the midpoint (60, 30), and the
        // width is reported as 0.
        QVERIFY(shared.GetTopLeftPoint()->Equals(vec(10, 20)));
        QVERIFY(shared.GetBottomRightPoint()->Equals(vec(110, 40)));
        QVERIFY(shared.GetTopRightPoint()->Equals(vec(110, 20)));
        QVERIFY(shared.GetBottomLeftPoint()->Equals(vec(10, 40)));
        QVERIFY(shared.GetCenterPoint()->Equals(vec(60, 30)));
        QCOMPARE(shared.GetWidth(), 0.0);
        // The line keeps the vectors it was given, so setX1 writes into a, and a change to b shows
        // up through Y2.
        shared.setX1(7);
        QCOMPARE(a->X, 7.0);
        b->Y = 99;
        QCOMPARE(shared.Y2(), 99.0);

        // With PointA cleared, X1 reads 0 without creating a point. setX1 then creates a new point
        // at (7, 0).
        shared.PointA = nullptr;
        QCOMPARE(shared.X1(), 0.0);
        QVERIFY(!shared.PointA);
        shared.setX1(7);
        QVERIFY(shared.PointA->Equals(vec(7, 0)));

        PDFLine moved(10, 20, 110, 20);
        moved.AdjustLeft(-5);
        moved.AdjustTop(2);
        // Both ends move: (10, 20)-(110, 20) shifted by -5 in x and +2 in y gives (5, 22)-(105,
        // 22).
        QVERIFY(moved.PointA->Equals(vec(5, 22)) && moved.PointB->Equals(vec(105, 22)));
    }

    void rectangle()
    {
        PDFRectangle drawn(10, 20, 100, 50);
        QCOMPARE(pathOnly(drawn), QByteArray("10 772 m 110 772 l 110 722 l 10 722 l h S\n"));
        PDFRectangle filled(10, 20, 100, 50);
        filled.setFill(true);
        filled.setStroke(false);
        QCOMPARE(pathOnly(filled), QByteArray("10 772 m 110 772 l 110 722 l 10 722 l h f\n"));
        PDFRectangle backwards(110, 20, -100, 50);
        // A negative width is kept as given, not normalised, so the path starts at 110 and runs
        // left, and TopRight lies left of TopLeft.
        QCOMPARE(pathOnly(backwards), QByteArray("110 772 m 10 772 l 10 722 l 110 722 l h S\n"));
        QVERIFY(backwards.GetTopRightPoint()->X < backwards.GetTopLeftPoint()->X);
        PDFRectangle dot(5, 5, 0, 0);
        // A zero-size rectangle still writes four equal points and closes the path.
        QCOMPARE(pathOnly(dot), QByteArray("5 787 m 5 787 l 5 787 l 5 787 l h S\n"));

        PDFRectangle r(10, 20, 100, 50);
        r.AdjustLeft(5);
        r.AdjustTop(-5);
        QCOMPARE(r.Left, 15.0);
        QCOMPARE(r.Top, 15.0);
        QCOMPARE(r.Width, 100.0);
        // The adjustments move Left and Top and leave Width at 100. GetWidth and GetHeight still
        // report 0.
        QVERIFY(r.GetCenterPoint()->Equals(vec(65, 40)));
        QVERIFY(r.GetBottomRightPoint()->Equals(vec(115, 65)));
        QCOMPARE(r.GetWidth(), 0.0);
        QCOMPARE(r.GetHeight(), 0.0);
    }

    void rotatedAboutTheCentre()
    {
        // A quarter turn (counter-clockwise on paper) about the centre (60, 45) -> PDF (60, 747).
        PDFRectangle r(10, 20, 100, 50);
        r.setRotation(M_PI / 2);
        // Worked example: corner (10, 20) is PDF (10, 772), which is (-50, 25) from the centre. A
        // quarter turn gives (-25, -50), so the path starts at 35 697.
        QCOMPARE(pathOnly(r), QByteArray("35 697 m 35 797 l 85 797 l 85 697 l h S\n"));
        QVERIFY(!r.PointOfRotation());
        // An explicit point of rotation is used instead.
        r.setPointOfRotation(vec(10, 20));
        // About layout (10, 20), which is PDF (10, 772), the first corner stays put. The next
        // corner, at offset (100, 0), turns to (0, 100) and lands at 10 872.
        QCOMPARE(pathOnly(r), QByteArray("10 772 m 10 872 l 60 872 l 60 772 l h S\n"));
    }

    void oval()
    {
        PDFGraphicsState s;
        PDFOval o(10, 20, 100, 50);
        // Four curves run from the left middle over the top, right and bottom middles and back.
        // The first control point lies 13.75 above 747, a fraction 0.55 of the half height 25.
        const QByteArray path = "10 747 m 10 760.75 32.5 772 60 772 c 87.5 772 110 760.75 110 747 c "
                                "110 733.25 87.5 722 60 722 c 32.5 722 10 733.25 10 747 c S\n";
        QCOMPARE(o._GetPDFCode({}, 792, s), kDefaults + path);
        QCOMPARE(o._GetPDFCode({}, 792, s), path);

        // With CurveFactor 0.5, each control point coincides with a curve end, so the outline is a
        // rhombus through the side midpoints. Page height 100 maps layout y 0 to 100.
        PDFOval rhombus(0, 0, 100, 100);
        rhombus.CurveFactor = 0.5;
        QCOMPARE(pathOnly(rhombus, 100), QByteArray("0 50 m 0 50 50 100 50 100 c 50 100 100 50 100 50 c "
                                                    "100 50 50 0 50 0 c 50 0 0 50 0 50 c S\n"));
        o.AdjustLeft(5);
        o.AdjustTop(5);
        // Every x grows by 5 and every page y falls by 5.
        QVERIFY(pathOnly(o).startsWith("15 742 m 15 755.75 37.5 767 65 767 c "));
        QVERIFY(o.GetTopLeftPoint()->Equals(vec(15, 25)));
    }

    void roundRectangle()
    {
        PDFGraphicsState s;
        PDFRoundRectangle r(10, 20, 100, 50);
        const QByteArray path =
            "94 772 m 106.4 772 110 768.4 110 756 c 110 738 l 110 725.6 106.4 722 94 722 c "
            "26 722 l 13.6 722 10 725.6 10 738 c 10 756 l 10 768.4 13.6 772 26 772 c h S\n";
        QCOMPARE(r._GetPDFCode({}, 792, s), kDefaults + path);
        QCOMPARE(r._GetPDFCode({}, 792, s), path);

        PDFRoundRectangle square(10, 20, 100, 50);
        square.CornerWidth = 0;
        square.CornerHeight = 0;
        // With zero corners, each curve collapses onto its corner point. The path then starts at
        // the top-right corner, and only the straight sides remain.
        QCOMPARE(pathOnly(square),
                 QByteArray("110 772 m 110 772 110 772 110 772 c 110 722 l 110 722 110 722 110 722 c "
                            "10 722 l 10 722 10 722 10 722 c 10 772 l 10 772 10 772 10 772 c h S\n"));
        r.setRotation(1);
        // Rotation does not change the reported corner: TopRight stays at layout (110, 20).
        QVERIFY(r.GetTopRightPoint()->Equals(vec(110, 20)));
    }

    // Operators in force are known from what they were made of; anything else that changes
    // the state (another object's operator, a direct change, a saved level) is seen.
    void operatorsInForceFollowTheState_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing changed") << 0 << QByteArray();
        QTest::newRow("another stroke colour") << 1 << QByteArray("0 0 0 RG ");
        QTest::newRow("same colour, other letter case") << 2 << QByteArray();
        QTest::newRow("direct change of the level") << 3 << QByteArray("0 0 0 RG [ ] 0 d 1 w 0 J 0 j ");
        QTest::newRow("other width inside q, back after Q") << 4 << QByteArray();
        QTest::newRow("other width inside q, still inside") << 5 << QByteArray("1 w ");
        QTest::newRow("a dash pattern of the same text") << 6 << QByteArray();
        QTest::newRow("width written by text code") << 7 << QByteArray("1 w ");
    }

    void operatorsInForceFollowTheState()
    {
        QFETCH(int, change);
        QFETCH(QByteArray, expected);
        PDFGraphicsState s;
        PDFLine first(10, 20, 110, 20);
        // The first line fills the state with the defaults. Each case below changes s, and the
        // second line then rewrites only the operators that no longer match.
        QCOMPARE(first._GetPDFCode({}, 792, s), kDefaults + "10 772 m 110 772 l S\n");
        switch (change) {
        case 1: s.Process("1 0 0 RG", 1); break;
        // The lowercase rg operator is the fill colour, so the stroke colour in force is
        // unchanged.
        case 2: s.Process("0 0 0 rg", 1); break;
        case 3: s.CurrentState().clear(); break;
        // A width set inside q and then undone by Q leaves width 1 in force. In case 5 the level
        // is still open, so the second line must rewrite it.
        case 4: s.Push(); s.Process("2 w", 11); s.Pop(); break;
        case 5: s.Push(); s.Process("2 w", 11); break;
        case 6: s.Process("[ ] 0 d", 3); break;
        case 7: s.Process("0.5 w", 11); break;
        default: break;
        }
        PDFLine second(10, 30, 110, 30);
        QCOMPARE(second._GetPDFCode({}, 792, s), expected + "10 762 m 110 762 l S\n");
    }

    // Unrotated, unscaled shapes are placed without the transform; the others go through it.
    void placementWithAndWithoutTheMatrix_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<int>("centres");
        QTest::newRow("as laid out") << 0.0 << 1.0 << 0;
        QTest::newRow("rotated") << 0.7 << 1.0 << 2;
        QTest::newRow("scaled") << 0.0 << 2.5 << 2;
        QTest::newRow("rotated and scaled") << -1.3 << 0.5 << 2;
    }

    void placementWithAndWithoutTheMatrix()
    {
        QFETCH(double, rotation);
        QFETCH(double, scaleX);
        QFETCH(int, centres);
        // The page heights include a non-integral and a negative value, so the flip is checked
        // beyond the usual 792.
        for (const double pageHeight : {792.0, 756.25, -3.0}) {
            CountingLine l(10.125, 20.5, 110.0625, 47.3);
            l.setRotation(rotation);
            l.Scale()->X = scaleX;
            const QByteArray expected = lineThroughMatrix(l, pageHeight);
            // The counter is reset after the expected text is built, so only calls made by the two
            // writes are counted.
            l.centres = 0;
            QCOMPARE(pathOnly(l, pageHeight), expected);
            // An unrotated, unscaled line never asks for its centre. Otherwise each write asks
            // twice.
            QCOMPARE(l.centres, 2 * centres); // pathOnly writes the line twice
        }
    }

    void nonFiniteGeometryIsLeftOut_data()
    {
        QTest::addColumn<double>("bad");
        QTest::newRow("inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::nan("");
    }

    void nonFiniteGeometryIsLeftOut()
    {
        // Infinity or NaN in any coordinate, size or rotation makes the write return empty text.
        QFETCH(double, bad);
        PDFGraphicsState s;
        PDFLine l(10, 20, bad, 20);
        PDFRectangle r(10, 20, bad, 50);
        PDFOval o(10, 20, 100, bad);
        PDFRoundRectangle rr(bad, 20, 100, 50);
        PDFRectangle rotated(10, 20, 100, 50);
        rotated.setRotation(bad);
        for (PDFPageContentObject *obj : std::initializer_list<PDFPageContentObject *>{ &l, &r, &o, &rr, &rotated })
            QCOMPARE(obj->_GetPDFCode({}, 792, s), QByteArray());
        // Nothing was recorded either, so the next shape writes its settings in full.
        QVERIFY(s.CurrentState().isEmpty());
        PDFRectangle bigPage(10, 20, 100, 50);
        // A non-finite page height also produces no text.
        QCOMPARE(bigPage._GetPDFCode({}, bad, s), QByteArray());
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestShapes)
#include "tst_shapes.moc"
