/*
 * Builds one 612 by 792 page that holds every shape kind with fills, a CMYK colour space, a dash,
 * rotation, scaling, and open and closed polygons. initTestCase saves the page through
 * PDFDocument, checks the file with qpdf and renders it with pdftoppm, keeping the image in
 * mImage. Each probes row then samples one layout point and classifies the colour of its pixel.
 * Both tools must be on the PATH, and they run once for the whole test.
 */
#include <QtTest>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "PDFDashPattern.h"
#include "PDFLine.h"
#include "PDFOval.h"
#include "PDFPolygon.h"
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"
#include "PDFDocument.h"
#include "PDFPage.h"

// One page with every shape, written through the PDF writer, checked with qpdf and rendered
// with pdftoppm at 72 dpi, so one pixel is one point. The page has margins of 36 left and 18
// top, so a layout point (x, y) is the pixel (36 + x, 18 + y).
namespace {

const QColor kRed(220, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);
const QColor kOrange(255, 140, 0);

// Makes the shape filled in colour c and stroked only if asked. It returns the same pointer so the
// shape can be appended in one expression.
template<typename T>
std::shared_ptr<T> filled(std::shared_ptr<T> s, const QColor &c, bool stroke = false)
{
    s->setFill(true);
    s->setFillColor(c);
    s->setStroke(stroke);
    return s;
}

QList<PDFPageContentObjectPtr> everyShape()
{
    QList<PDFPageContentObjectPtr> shapes;

    auto frame = std::make_shared<PDFRectangle>(20, 20, 120, 80);
    frame->setStrokeWidth(4);
    shapes << frame;

    shapes << filled(std::make_shared<PDFRectangle>(160, 20, 120, 80), kRed);

    auto cmykOval = filled(std::make_shared<PDFOval>(300, 20, 120, 80), kBlue);
    cmykOval->setColorSpace(1);
    shapes << cmykOval;

    auto dashed = std::make_shared<PDFLine>(20, 140, 420, 140);
    dashed->setStrokeWidth(6);
    // A 20 on, 20 off dash starting at x 20 is dark from 20 to 40 and light from 40 to 60, as the
    // dash and gap probes expect.
    dashed->setDashPattern(std::make_shared<PDFDashPattern>(20, 20, 0, 0));
    shapes << dashed;

    auto round = filled(std::make_shared<PDFRoundRectangle>(20, 180, 160, 100), kGreen, true);
    round->CornerWidth = 30;
    round->CornerHeight = 30;
    round->setStrokeWidth(2);
    shapes << round;

    // A bar turned 30 degrees (counter-clockwise on paper) about its centre (320, 230).
    auto turned = filled(std::make_shared<PDFRectangle>(220, 220, 200, 20), kRed);
    turned->setRotation(M_PI / 6);
    shapes << turned;

    // A circle stretched three times in x about its centre (60, 340).
    auto stretched = filled(std::make_shared<PDFOval>(40, 320, 40, 40), kBlue);
    stretched->setScale(std::make_shared<PDFVector>(3, 1));
    shapes << stretched;

    // The probes rely on the vertices (200, 320), (260, 420) and (320, 320). With CloseShape false
    // there is no side from the last vertex back to the first.
    auto open = std::make_shared<PDFPolygon>(QList<qint32>{ 0, 200, 320, 260, 420, 320, 320 });
    open->CloseShape = false;
    open->setStrokeWidth(4);
    shapes << open;

    shapes << filled(std::make_shared<PDFPolygon>(QList<qint32>{ 0, 350, 320, 450, 320, 400, 420 }),
                     kOrange);
    return shapes;
}

} // namespace

class TestShapesPage : public QObject
{
    Q_OBJECT

private:
    QImage mImage;

    // Adds the left and top margins to a layout point. At 72 dpi, one point is one pixel.
    QColor at(double x, double y) const { return mImage.pixelColor(int(36 + x), int(18 + y)); }

    // The kind of colour a pixel shows; the renderer's own colour conversion (CMYK in
    // particular) and anti-aliasing make exact values unreliable.
    static QString kind(const QColor &c)
    {
        const int r = c.red(), g = c.green(), b = c.blue();
        if (r > 200 && g > 200 && b > 200)
            return "white";
        if (r < 80 && g < 80 && b < 80)
            return "black";
        if (r > 150 && g < 80 && b < 80)
            return "red";
        if (g > 100 && r < 80 && b < 80)
            return "green";
        if (b > 120 && r < 80 && g < 80)
            return "blue";
        if (r > 200 && g > 100 && g < 180 && b < 80)
            return "orange";
        // An unclassified pixel yields its hex name, so a failing comparison shows the actual
        // colour.
        return c.name();
    }

private slots:
    void initTestCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("shapes.pdf");

        PDFDocument doc;
        auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
        for (const auto &s : everyShape())
            page->Append(s);
        doc.AppendPage(page);
        QVERIFY(doc.SavePDF(pdf));

        QProcess qpdf;
        qpdf.start("qpdf", { "--check", pdf });
        // Each tool gets up to 60 seconds. If the check fails, qpdf's output becomes the failure
        // message.
        QVERIFY(qpdf.waitForFinished(60000));
        QVERIFY2(qpdf.exitCode() == 0, qpdf.readAll().constData());

        QProcess render;
        render.start("pdftoppm", { "-r", "72", "-png", "-singlefile", pdf, dir.filePath("shapes") });
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        QVERIFY(mImage.load(dir.filePath("shapes.png")));
        QCOMPARE(mImage.size(), QSize(612, 792));
        // When this environment variable names a path, the rendered page is also saved there for
        // inspection.
        const QString keep = qEnvironmentVariable("ORVANTO_SHAPES_PNG");
        if (!keep.isEmpty())
            mImage.save(keep);
    }

    void probes_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("expected");
        QTest::newRow("frame edge") << 20.0 << 60.0 << "black";
        QTest::newRow("frame inside") << 80.0 << 60.0 << "white";
        QTest::newRow("red rectangle") << 220.0 << 60.0 << "red";
        QTest::newRow("cmyk oval centre") << 360.0 << 60.0 << "blue";
        // The box corner (304, 24) lies inside the oval's bounding box but outside the ellipse.
        QTest::newRow("cmyk oval box corner") << 304.0 << 24.0 << "white";
        QTest::newRow("dash") << 30.0 << 140.0 << "black";
        QTest::newRow("gap") << 50.0 << 140.0 << "white";
        QTest::newRow("round rectangle") << 100.0 << 230.0 << "green";
        // (23, 183) is inside the rectangle's box but cut off by the 30-point rounding.
        QTest::newRow("rounded-off corner") << 23.0 << 183.0 << "white";
        // Worked example: 80 along the bar from (320, 230) at 30 degrees gives about (389.3, 190).
        // y falls because layout y grows downward.
        QTest::newRow("turned bar, along 30 degrees") << 320 + 80 * std::cos(M_PI / 6)
                                                      << 230 - 80 * std::sin(M_PI / 6) << "red";
        QTest::newRow("turned bar, unturned place") << 400.0 << 230.0 << "white";
        // The 40-wide circle about x 60, stretched three times, spans x 0 to 120, so x 110 lies
        // inside it.
        QTest::newRow("stretched oval, far right") << 110.0 << 340.0 << "blue";
        QTest::newRow("stretched oval, above") << 60.0 << 316.0 << "white";
        QTest::newRow("open polygon side") << 230.0 << 370.0 << "black";
        QTest::newRow("open polygon, no closing side") << 260.0 << 320.0 << "white";
        QTest::newRow("closed polygon") << 400.0 << 350.0 << "orange";
        QTest::newRow("outside everything") << 500.0 << 600.0 << "white";
    }

    void probes()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, expected);
        QCOMPARE(kind(at(x, y)), expected);
    }
};

QTEST_MAIN(TestShapesPage)
#include "tst_shapespage.moc"
