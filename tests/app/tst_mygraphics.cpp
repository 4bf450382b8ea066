/*
 * Tests MyGraphics drawing through a Graphics context onto QImages, a scaled QPainter and a PDF
 * QPrinter. The tests cover pen rounding, text state kept in the context and shared by every
 * wrapper on it, text measurement, and a null context that draws nothing and reports zeros. They
 * also cover exact pixel placement of baselines, frames and lines, thin rules kept under
 * downscaling, cropped picture scaling, context switching, a MathProblem drawn in its error
 * colour, and paging on a printer. Drawing tests work in an inner scope, so the wrapper and its
 * context are destroyed before pixels or files are read.
 */
#include "Graphics.h"
#include "MathProblem.h"
#include "MyGraphics.h"
#include "Random.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// RGB32 has no alpha, so a plain white fill makes every non-white pixel something that was drawn.
QImage whitePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// How many pixels are near the colour (antialiased edges count when close enough).
int countNear(const QImage &img, const QColor &c, int tolerance = 60)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Distance is the sum of the three channel differences. For example, (230, 20, 20) is
            // 25 + 20 + 20 = 65 from pure red, outside the default 60.
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace

// MyGraphics over the Graphics context, on pictures and a printer.
class TestMyGraphics : public QObject
{
    Q_OBJECT
private slots:
    // The rows expect pen sizes rounded to the nearest whole unit and never below zero: 2.6 reads
    // 3, 1.2 reads 1, 0.4 reads 0 and -2 reads 0.
    void pens_data()
    {
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("read");
        QTest::newRow("whole") << 1.0 << 1.0;
        QTest::newRow("fraction rounds up") << 2.6 << 3.0;
        QTest::newRow("fraction rounds down") << 1.2 << 1.0;
        QTest::newRow("below half a unit") << 0.4 << 0.0;
        QTest::newRow("negative") << -2.0 << 0.0;
    }

    // Height and width follow the same rule, so one table serves both setters.
    void pens()
    {
        QFETCH(double, set);
        QImage img = whitePicture(10, 10);
        Graphics ctx(&img);
        MyGraphics g(&ctx);
        g.PenHeight(set);
        QTEST(g.PenHeight(), "read");
        g.PenWidth(set);
        QTEST(g.PenWidth(), "read");
    }

    void textState()
    {
        QImage img = whitePicture(10, 10);
        Graphics ctx(&img);
        MyGraphics a(&ctx), b(&ctx);
        a.TextSize(12);
        QCOMPARE(a.TextSize(), 12);
        a.Bold(true);
        a.Italic(true);
        a.TextFont(QStringLiteral("DejaVu Serif"));
        a.ForeColor(Qt::red);
        // State lives in the context: a second wrapper sees it.
        QCOMPARE(b.TextSize(), 12);
        QVERIFY(b.Bold());
        QVERIFY(b.Italic());
        QCOMPARE(b.TextFont(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(b.ForeColor(), QColor(Qt::red));
        // Width and Height report the picture's size through the context.
        QCOMPARE(a.Width(), 10);
        QCOMPARE(a.Height(), 10);
    }

    void measures()
    {
        QImage img = whitePicture(10, 10);
        Graphics ctx(&img);
        MyGraphics g(&ctx);
        g.TextFont(QStringLiteral("DejaVu Sans"));
        g.TextSize(12);
        const qint32 th = g.TextHeight();
        QVERIFY(th >= 12 && th <= 18);
        QCOMPARE(g.StringWidth(QString()), 0);
        const qint32 one = g.StringWidth(QStringLiteral("8"));
        QVERIFY(one > 0);
        // The expected width is built from the context's width of one "8" before rounding. If that
        // were 7.3, eight give qRound(58.4) = 58, whereas adding eight rounded 7s would give 56.
        QCOMPARE(g.StringWidth(QStringLiteral("88888888")), qint32(qRound(8 * ctx.StringWidth(QStringLiteral("8")))));
        g.TextSize(24);
        QVERIFY(g.TextHeight() > th);
        QVERIFY(g.StringWidth(QStringLiteral("8")) > one);
    }

    // Every drawing call must be a harmless no-op without a context, and every query returns 0.
    // Even TextSize reads 0 after being set, so the wrapper keeps no state of its own.
    void nullContext()
    {
        MyGraphics g(nullptr);
        g.DrawLine(0, 0, 5, 5);
        g.DrawString(QStringLiteral("x"), 0, 0);
        g.DrawRect(0, 0, 5, 5);
        g.FillRect(0, 0, 5, 5);
        g.NextPage();
        g.TextSize(12);
        QCOMPARE(g.StringWidth(QStringLiteral("abc")), 0);
        QCOMPARE(g.TextHeight(), 0);
        QCOMPARE(g.Width(), 0);
        QCOMPARE(g.TextSize(), 0);
    }

    // DrawString puts the left end of the text's baseline at (x, y).
    void baseline()
    {
        QImage img = whitePicture(80, 60);
        {
            Graphics ctx(&img);
            MyGraphics g(&ctx);
            g.TextFont(QStringLiteral("DejaVu Sans"));
            g.TextSize(30);
            g.DrawString(QStringLiteral("H"), 20, 40);
        }
        // Rows are scanned top-down, so the first dark row is the glyph's top, the last its
        // bottom, and left is the smallest dark column.
        int top = -1, bottom = -1, left = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    if (left < 0 || x < left)
                        left = x;
                }
        // The H ends on row 39, just above y = 40, so text sits on the baseline rather than
        // hanging below it.
        QCOMPARE(bottom, 39);
        QVERIFY(top > 10 && top < 25);
        QVERIFY(left >= 20 && left <= 24);
    }

    // A frame at (0, 0, W, H) lies wholly inside the picture, as thick as the pen.
    void frameInside_data()
    {
        QTest::addColumn<int>("pen");
        QTest::newRow("pen 1") << 1;
        QTest::newRow("pen 3") << 3;
    }

    // The stroke must lie inside the rectangle rather than straddle its edge.
    void frameInside()
    {
        QFETCH(int, pen);
        const int w = 40, h = 30;
        QImage img = whitePicture(w, h);
        {
            Graphics ctx(&img);
            MyGraphics g(&ctx);
            g.PenWidth(pen);
            g.PenHeight(pen);
            g.DrawRect(0, 0, g.Width(), g.Height());
        }
        const QColor black(Qt::black), white(Qt::white);
        // With pen 3 and width 40, columns 0..2 and 37..39 must be black and columns 3 and 36
        // white. The same holds for the rows and at the four corners.
        for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                         QPoint(pen - 1, h / 2), QPoint(w - pen, h / 2), QPoint(w / 2, pen - 1), QPoint(w / 2, h - pen)})
            QCOMPARE(img.pixelColor(p), black);
        for (QPoint p : {QPoint(pen, h / 2), QPoint(w - pen - 1, h / 2), QPoint(w / 2, pen), QPoint(w / 2, h - pen - 1)})
            QCOMPARE(img.pixelColor(p), white);
    }

    // A horizontal line is as thick as the pen height and hangs below its path.
    void lineThickness()
    {
        QImage img = whitePicture(20, 20);
        {
            Graphics ctx(&img);
            MyGraphics g(&ctx);
            g.PenHeight(3.0);
            g.DrawLine(2, 10, 12, 10);
        }
        // With pen height 3 the line from y = 10 covers rows 10, 11 and 12 exactly.
        for (int y = 0; y < 20; ++y)
            QCOMPARE(img.pixelColor(5, y) == QColor(Qt::black), y >= 10 && y <= 12);
        // The end column 12 is drawn and 13 is not, so the line includes its end point.
        QCOMPARE(img.pixelColor(12, 10), QColor(Qt::black));
        QCOMPARE(img.pixelColor(13, 10), QColor(Qt::white));
    }

    // Drawn through a painter that shrinks the page (a preview), every rule and frame keeps at
    // least one pixel: a thin band never falls between two pixel rows.
    void thinRulesSurviveShrinking_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("offset"); // where the rule lies on the page, in page units
        // At scale 0.25, offset 40 maps to row 10 exactly, while 42 maps to 10.5, between two
        // rows.
        QTest::newRow("a quarter, on a row") << 0.25 << 40;
        QTest::newRow("a quarter, between rows") << 0.25 << 42;
        QTest::newRow("Letter into the preview canvas") << 0.2423 << 517;
        QTest::newRow("a tenth") << 0.1 << 333;
    }
    void thinRulesSurviveShrinking()
    {
        QFETCH(double, scale);
        QFETCH(int, offset);
        QImage img = whitePicture(600, 600);
        {
            QPainter painter(&img);
            painter.scale(scale, scale);
            // The context draws through an existing painter with a 2000 by 2000 page, so the
            // painter's scale shrinks everything. At 0.25 the page takes 500 pixels of the 600.
            Graphics ctx(&painter, 2000, 2000);
            MyGraphics g(&ctx);
            g.DrawLine(0, offset, 1000, offset);     // a horizontal rule
            g.DrawLine(offset, 1200, offset, 1900);  // a vertical rule
            g.DrawRect(1100, 1100, 600, 600);        // a frame
        }
        // Counts dark pixels in an inclusive rectangle, clipped to the picture so that windows
        // near an edge stay valid.
        auto darkIn = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x)
                    n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        // The position is truncated: 42 * 0.25 = 10.5 gives 10, so the rows 9..11 searched below
        // hold both rows a band at 10.5 could touch.
        const int at = int(offset * scale);
        // Each rule is there over most of its length, one or two pixels thick.
        QVERIFY(darkIn(0, at - 1, int(1000 * scale) - 1, at + 1) >= int(1000 * scale * 0.9));
        QVERIFY(darkIn(at - 1, int(1200 * scale), at + 1, int(1900 * scale) - 1) >= int(700 * scale * 0.9));
        // At 0.25 the frame runs from 275 to 424, and the same values serve for rows and columns
        // because the frame is square.
        const int l = int(1100 * scale), r = int(1700 * scale) - 1;
        QVERIFY(darkIn(l, l - 1, r, l + 1) >= int(600 * scale * 0.9)); // the frame's top
        QVERIFY(darkIn(l, r - 1, r, r + 1) >= int(600 * scale * 0.9)); // and its bottom
        QVERIFY(darkIn(l - 1, l, l + 1, r) >= int(600 * scale * 0.9)); // left
        QVERIFY(darkIn(r - 1, l, r + 1, r) >= int(600 * scale * 0.9)); // right
    }

    // The source region of a picture, scaled into the target rectangle.
    void picture()
    {
        // The source's left half (columns 0 and 1) is red and its right half blue.
        QImage source(4, 4, QImage::Format_RGB32);
        source.fill(Qt::red);
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                source.setPixelColor(x, y, Qt::blue);
        QImage img = whitePicture(30, 30);
        {
            Graphics ctx(&img);
            MyGraphics g(&ctx);
            // The checks show the target rectangle (5, 5, 20, 20) receiving the source region
            // starting at column 2, two wide and four high, which is the blue half only.
            g.DrawPicture(source, 5, 5, 20, 20, 2, 0, 2, 4);
            g.DrawPicture(QImage(), 0, 0, 30, 30, 0, 0, 1, 1); // nothing to draw
        }
        QCOMPARE(img.pixelColor(15, 15), QColor(Qt::blue));
        QCOMPARE(img.pixelColor(6, 6), QColor(Qt::blue));
        QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
        // No reddish pixel at all, even at the scaled edges, so only the requested region was
        // drawn.
        QCOMPARE(countNear(img, Qt::red, 30), 0);
    }

    // Handing over a PDF surface changes nothing; a new context takes all later drawing, with
    // its own state.
    void switchingContexts()
    {
        QImage first = whitePicture(10, 10), second = whitePicture(10, 10);
        Graphics a(&first), b(&second);
        // Each context carries its own colour, set directly on it.
        a.ForeColor = Qt::red;
        b.ForeColor = Qt::blue;
        MyGraphics g(&a);
        // A null PDF surface leaves drawing on the first context, as the red fill shows.
        g.PDFGraphics(nullptr);
        g.FillRect(0, 0, 5, 5);
        QCOMPARE(first.pixelColor(1, 1), QColor(Qt::red));
        g.Graphics(&b);
        // After switching, state is read from the new context, so the colour is blue with no new
        // call.
        QCOMPARE(g.ForeColor(), QColor(Qt::blue));
        g.FillRect(5, 5, 5, 5);
        QCOMPARE(second.pixelColor(7, 7), QColor(Qt::blue));
        // The first picture stays white where the second fill went, so nothing was drawn on the
        // old context.
        QCOMPARE(first.pixelColor(7, 7), QColor(Qt::white));
    }

    // A problem drawn into a picture, in red when it found no fitting try, as the sheets do.
    void problemInPicture_data()
    {
        QTest::addColumn<bool>("impossible");
        QTest::newRow("fitting problem") << false;
        QTest::newRow("error problem") << true;
    }

    void problemInPicture()
    {
        QFETCH(bool, impossible);
        Random r(3);
        MathProblem p(&r, 100);
        p.Operand1_Min = 10;
        p.Operand1_Max = 99;
        p.Operand2_Min = 10;
        p.Operand2_Max = 99;
        // With operands 10..99 the test expects Generate to find a fitting result in 0..999 and to
        // set Error when the result must be 1000..2000.
        p.Result_Min = impossible ? 1000 : 0;
        p.Result_Max = impossible ? 2000 : 999;
        p.Operators = {0};
        p.Generate();
        QCOMPARE(p.Error, impossible);

        QImage img = whitePicture(120, 100);
        {
            Graphics ctx(&img);
            MyGraphics g(&ctx);
            g.TextFont(QStringLiteral("DejaVu Sans"));
            g.TextSize(20);
            g.ForeColor(p.Error ? QColor(Qt::red) : QColor(Qt::black));
            // The problem must fit the 120 by 100 picture before it is drawn at (5, 0).
            QVERIFY(p.Width(&g) < 120);
            QVERIFY(p.Height(&g) <= 100);
            p.Draw(&g, 5, 0, true);
        }
        // Only the colour chosen from Error may appear, in more than 50 pixels, so the whole
        // problem takes that colour.
        const int red = countNear(img, Qt::red);
        const int black = countNear(img, Qt::black);
        if (impossible) {
            QVERIFY(red > 50);
            QCOMPARE(black, 0);
        } else {
            QVERIFY(black > 50);
            QCOMPARE(red, 0);
        }
    }

    // On a printer the context draws over the printable area and turns pages.
    void printer()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        // At 72 dpi one unit is one point, so the context's size must equal the printable
        // rectangle in pixels at 72.
        printer.setResolution(72);
        {
            Graphics ctx(&printer);
            MyGraphics g(&ctx);
            const QRect area = printer.pageLayout().paintRectPixels(72);
            QCOMPARE(g.Width(), area.width());
            QCOMPARE(g.Height(), area.height());
            g.DrawString(QStringLiteral("page 1"), 10, 20);
            // NextPage must start a second page, so the PDF holds two page objects.
            g.NextPage();
            g.DrawString(QStringLiteral("page 2"), 10, 20);
        }
        // The inner scope has ended the context, so the file is complete when it is read.
        QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // A space or newline after "/Type /Page" excludes the "/Type /Pages" tree node, so only
        // the two pages are counted.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
    }
};

// QTEST_MAIN creates the application object that fonts and printing need, and runs each private
// slot with its data rows.
QTEST_MAIN(TestMyGraphics)
#include "tst_mygraphics.moc"
