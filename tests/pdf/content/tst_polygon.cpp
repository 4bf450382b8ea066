/*
 * Covers the PDF polygon: constructors that read corner pairs from a list whose first element is
 * skipped, and removal and moving of corners that are shared vector objects. Also covers box
 * queries, turning about the box centre, and the path text it writes with y flipped against a page
 * height of 792. PDFUtil's helpers that pick the extreme vector or value of a list are checked as
 * well. corners() and pathOnly() turn a polygon into text to compare.
 */
#include <QtTest>

#include <cmath>
#include <stdexcept>

#include "PDFContentUtil.h"
#include "PDFGraphicsState.h"
#include "PDFNullObjectError.h"
#include "PDFPolygon.h"

namespace {

PDFVectorPtr vec(double x, double y) { return std::make_shared<PDFVector>(x, y); }

// Corners as text, "x,y x,y ...".
QString corners(const PDFPolygon &p)
{
    QStringList out;
    for (qint32 i = 0; i < p.PointCount(); ++i)
        out << QStringLiteral("%1,%2").arg(p.Point(i)->X, 0, 'g', 12).arg(p.Point(i)->Y, 0, 'g', 12);
    return out.join(' ');
}

QByteArray pathOnly(PDFPolygon &p)
{
    PDFGraphicsState s;
    // The first call writes the colour, dash and line settings into a fresh state; the second
    // finds them in force and returns the path alone.
    p._GetPDFCode({}, 792, s);
    return p._GetPDFCode({}, 792, s);
}

} // namespace

class TestPolygon : public QObject
{
    Q_OBJECT

private slots:
    void constructors_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("expected");
        // form 0: Integer list, 1: Single list, 2: Double list (element 0 is a placeholder)
        QTest::newRow("int pairs") << 0 << QList<double>{ 0, 10, 20, 30, 40 } << "10,20 30,40";
        // Pairs are read from element 1; 30 has no partner and is dropped.
        QTest::newRow("int lone last value") << 0 << QList<double>{ 0, 10, 20, 30 } << "10,20";
        QTest::newRow("int one value") << 0 << QList<double>{ 0, 10 } << "";
        QTest::newRow("int placeholder only") << 0 << QList<double>{ 0 } << "";
        QTest::newRow("int empty") << 0 << QList<double>{} << "";
        // Fractions are cut towards zero, 10.75 to 10 and 20.25 to 20.
        QTest::newRow("single fractions cut") << 1 << QList<double>{ 0, 10.75, 20.25 } << "10,20";
        QTest::newRow("double fractions cut") << 2 << QList<double>{ 0, 10.75, 20.25 } << "10,20";
        QTest::newRow("double negative towards zero") << 2 << QList<double>{ 0, -1.5, 3 } << "-1,3";
        // 1e12 saturates to 2147483647 and NaN becomes 0.
        QTest::newRow("double saturates") << 2 << QList<double>{ 0, 1e12, std::nan("") }
                                          << "2147483647,0";
    }

    void constructors()
    {
        QFETCH(int, form);
        QFETCH(QList<double>, values);
        QFETCH(QString, expected);
        std::unique_ptr<PDFPolygon> p;
        if (form == 0) {
            QList<qint32> ints;
            for (double v : values)
                ints << qint32(v);
            p = std::make_unique<PDFPolygon>(ints);
        } else if (form == 1) {
            QList<float> singles;
            for (double v : values)
                singles << float(v);
            p = std::make_unique<PDFPolygon>(singles);
        } else {
            p = std::make_unique<PDFPolygon>(values);
        }
        QCOMPARE(corners(*p), expected);
        // Every list-built polygon closes its shape; a default-constructed one does not.
        QVERIFY(p->CloseShape);
    }

    void variableArguments()
    {
        const PDFPolygon p(10, 20, 30, 40, 50);
        QCOMPARE(corners(p), QString("10,20 30,40"));
        QVERIFY(p.CloseShape);
        // A single value makes no pair, so no corner.
        const PDFPolygon lone(10);
        QCOMPARE(lone.PointCount(), 0);
        const PDFPolygon bare;
        QCOMPARE(bare.PointCount(), 0);
        QVERIFY(!bare.CloseShape);
    }

    void removal_data()
    {
        QTest::addColumn<QList<qint32>>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        const QList<qint32> three{ 0, 10, 20, 30, 40, 50, 60 };
        // Three corners (10,20), (30,40) and (50,60); index 1 removes (30,40).
        QTest::newRow("by index") << three << "index 1" << "10,20 50,60";
        QTest::newRow("first by index") << three << "index 0" << "30,40 50,60";
        QTest::newRow("every match by coordinates")
            << QList<qint32>{ 0, 10, 20, 10, 20, 30, 40, 10, 20 } << "xy 10 20" << "30,40";
        QTest::newRow("no match by coordinates") << three << "xy 10 40" << "10,20 30,40 50,60";
        // (30,40) is appended again, giving four entries; removing the object takes only its first
        // occurrence, so the appended one stays last.
        QTest::newRow("by object, first occurrence") << three << "object 1 twice" << "10,20 50,60 30,40";
        // Removal by object compares identity, so equal coordinates alone remove nothing.
        QTest::newRow("by object, not stored") << three << "object foreign" << "10,20 30,40 50,60";
    }

    void removal()
    {
        QFETCH(QList<qint32>, start);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        PDFPolygon p(start);
        const QStringList w = how.split(' ');
        if (w[0] == "index") {
            p.RemovePoint(qsizetype(w[1].toInt()));
        } else if (w[0] == "xy") {
            p.RemovePoint(w[1].toDouble(), w[2].toDouble());
        } else if (w[1] == "foreign") {
            p.RemovePoint(vec(10, 20)); // equal coordinates, another object
        } else {
            const PDFVectorPtr twice = p.Point(1);
            p.AppendPoint(twice);
            p.RemovePoint(twice);
        }
        QCOMPARE(corners(p), expected);
        // The count must match the corners left in the expected text.
        QCOMPARE(p.PointCount(), qint32(expected.split(' ').size()));
    }

    void badIndexIsAnError()
    {
        PDFPolygon p(QList<qint32>{ 0, 1, 2 });
        // {0, 1, 2} holds one corner (1,2), so index 1 is out of range; the failed calls leave
        // that corner in place.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.Point(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.setPoint(-1, vec(0, 0)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.RemovePoint(qsizetype(5)));
        QCOMPARE(p.PointCount(), 1);
    }

    void workedExamples_data()
    {
        QTest::addColumn<QList<qint32>>("values");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QByteArray>("text");
        // With height 792, y 20 becomes 772 and 40 becomes 752; "h" closes the path and "S"
        // strokes it.
        QTest::newRow("closed") << QList<qint32>{ 0, 10, 20, 30, 40, 50, 20 } << true
                                << QByteArray("10 772 m 30 752 l 50 772 l h S\n");
        QTest::newRow("open") << QList<qint32>{ 0, 10, 20, 30, 40, 50, 20 } << false
                              << QByteArray("10 772 m 30 752 l 50 772 l S\n");
        // The last corner equals the first, so "h" is written although CloseShape is off.
        QTest::newRow("ends meet") << QList<qint32>{ 0, 10, 20, 30, 40, 10, 20 } << false
                                   << QByteArray("10 772 m 30 752 l 10 772 l h S\n");
        // A single corner is also closed with "h" while CloseShape is off.
        QTest::newRow("one corner") << QList<qint32>{ 0, 10, 20 } << false << QByteArray("10 772 m h S\n");
    }

    void workedExamples()
    {
        QFETCH(QList<qint32>, values);
        QFETCH(bool, close);
        QFETCH(QByteArray, text);
        PDFPolygon p(values);
        p.CloseShape = close;
        QCOMPARE(pathOnly(p), text);
    }

    void filledWritesNoLineSettings()
    {
        PDFGraphicsState s;
        PDFPolygon p(QList<qint32>{ 0, 10, 20, 30, 40, 50, 20 });
        p.setFill(true);
        p.setStroke(false);
        // Filled and not stroked: the white fill and solid dash are written, the path ends in "f",
        // and no stroke colour or width appears.
        QCOMPARE(p._GetPDFCode({}, 792, s), QByteArray("1 1 1 rg [ ] 0 d 10 772 m 30 752 l 50 772 l h f\n"));
    }

    void boundingBoxAndMoves()
    {
        PDFPolygon p(QList<qint32>{ 0, 10, 20, 30, 40, 50, 20 });
        QVERIFY(p.GetTopLeftPoint()->Equals(vec(10, 20)));
        QVERIFY(p.GetTopRightPoint()->Equals(vec(50, 20)));
        QVERIFY(p.GetBottomLeftPoint()->Equals(vec(10, 40)));
        QVERIFY(p.GetBottomRightPoint()->Equals(vec(50, 40)));
        QVERIFY(p.GetCenterPoint()->Equals(vec(30, 30)));
        QCOMPARE(p.GetWidth() + p.GetHeight(), 0.0);
        const PDFVectorPtr kept = p.Point(0);
        // Every corner moves 5 to the left.
        p.AdjustLeft(-5);
        QCOMPARE(corners(p), QString("5,20 25,40 45,20"));
        QCOMPARE(kept->X, 5.0); // moved in place
        // One vector stored twice is moved twice.
        p.AppendPoint(kept);
        // The vector stored twice gets AdjustTop(1) twice: 20 + 1 + 1 = 22.
        p.AdjustTop(1);
        QCOMPARE(kept->Y, 22.0);
    }

    void turnsAboutTheCentreOfItsBox()
    {
        // Half a turn about the box centre (30, 30) swaps top and bottom.
        PDFPolygon p(QList<qint32>{ 0, 10, 20, 30, 40, 50, 20 });
        p.setRotation(M_PI);
        // About (30,30), (10,20) goes to (50,40), written as 50 792 - 40 = 752; (30,40) goes to
        // (30,20), written at 772.
        QCOMPARE(pathOnly(p), QByteArray("50 752 m 30 772 l 10 752 l h S\n"));
        // The stored corners are unchanged; the turn shows only in the written path.
        QVERIFY(p.GetTopLeftPoint()->Equals(vec(10, 20)));
    }

    void withoutCornersNothingIsWrittenOrRead()
    {
        PDFGraphicsState s;
        // {0, 10} gives no corner: nothing is written, no setting is recorded and every box query
        // returns null.
        PDFPolygon p(QList<qint32>{ 0, 10 });
        p.setRotation(1);
        QCOMPARE(p._GetPDFCode({}, 792, s), QByteArray());
        QVERIFY(s.CurrentState().isEmpty());
        QVERIFY(!p.GetTopLeftPoint() && !p.GetTopRightPoint() && !p.GetCenterPoint()
                && !p.GetBottomLeftPoint() && !p.GetBottomRightPoint());
    }

    void nullCornerIsAnError()
    {
        PDFGraphicsState s;
        PDFPolygon p(QList<qint32>{ 0, 10, 20 });
        p.AppendPoint(PDFVectorPtr());
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, p._GetPDFCode({}, 792, s));
        // The null corner is found before anything moves, so no corner shifts.
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, p.AdjustLeft(1));
        QCOMPARE(p.Point(0)->X, 10.0); // no corner moved
        QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, p.GetCenterPoint());
    }

    void nonFiniteCornerIsLeftOut()
    {
        PDFGraphicsState s;
        PDFPolygon p(QList<qint32>{ 0, 10, 20 });
        p.AppendPoint(vec(std::nan(""), 5));
        // One corner that is not finite leaves the whole output empty, settings included.
        QCOMPARE(p._GetPDFCode({}, 792, s), QByteArray());
    }

    void extremes()
    {
        const QList<PDFVectorPtr> list{ vec(5, 0), vec(1, 3), vec(1, 8) };
        for (bool flag : { false, true }) {
            // list[1] and list[2] both have x 1, and the first of them wins; both flag values give
            // the same result.
            QCOMPARE(PDFUtil::MinX(list, flag), list[1]); // first of the equal ones
            QCOMPARE(PDFUtil::MaxX(list, flag), list[0]);
            QCOMPARE(PDFUtil::MinY(list, flag), list[0]);
            QCOMPARE(PDFUtil::MaxY(list, flag), list[2]);
        }
        const QList<PDFVectorPtr> tie{ vec(0, 4), vec(2, 9), vec(5, 9) };
        // Both later entries have y 9; the first of them is returned.
        QCOMPARE(PDFUtil::MaxY(tie, false), tie[1]);
        // The stored pointer is returned, so editing it changes the vector in the list.
        PDFUtil::MinX(list, false)->X = -7; // the entry itself
        QCOMPARE(list[1]->X, -7.0);
        const QList<PDFVectorPtr> nanFirst{ vec(std::nan(""), 0), vec(-1, 0) };
        // Every comparison with NaN is false, so the NaN entry is never replaced by -1.
        QCOMPARE(PDFUtil::MinX(nanFirst, false), nanFirst[0]);

        QCOMPARE(PDFUtil::MaxD({ 3, 7, 7, 2 }, false), 7.0);
        QCOMPARE(PDFUtil::MaxD({ -3, -1, -2 }, false), -1.0);
        QCOMPARE(PDFUtil::MaxD({ 4.5 }, false), 4.5);
        QVERIFY(std::isnan(PDFUtil::MaxD({ std::nan(""), 2 }, false))); // NaN is never replaced
    }

    void extremesOfAnEmptyList()
    {
        // An empty list gives 0.0 from MaxD and null from the point helpers.
        QCOMPARE(PDFUtil::MaxD({}, false), 0.0);
        QVERIFY(!PDFUtil::MinX({}, false));
        QVERIFY(!PDFUtil::MaxX({}, false));
        QVERIFY(!PDFUtil::MinY({}, false));
        QVERIFY(!PDFUtil::MaxY({}, false));
    }
};

QTEST_APPLESS_MAIN(TestPolygon)
#include "tst_polygon.moc"
