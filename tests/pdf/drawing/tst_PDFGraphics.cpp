/*
 * Checks PDFGraphics, a drawing surface that keeps a list of pages and appends shape, text and
 * image objects to the current page. Its public drawing fields (colour, pen width, dash, cap,
 * join, font) are copied into each object when it is drawn. Page geometry is read and written
 * through the current page, so the drawing and geometry calls tested fail with PDFNullObjectError
 * once no page is current. item and shapeAt fetch a page's objects by index as a given type.
 * FakeImage and LooseOnly are images with and without page-content behaviour. Later tests generate
 * the whole PDF, search its text for operators and coordinates, and measure text in the Liberation
 * fonts.
 */
#include "PDFContentBase.h"
#include "PDFDashPattern.h"
#include "PDFDocumentException.h"
#include "PDFGraphics.h"
#include "PDFGraphicsState.h"
#include "PDFImage.h"
#include "PDFLine.h"
#include "PDFNullObjectError.h"
#include "PDFOval.h"
#include "PDFPage.h"
#include "PDFPolygon.h"
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"
#include "PDFText.h"
#include "PDFVector.h"

#include <QtTest>
#include <typeinfo>

namespace {

// A placed image as far as the surface sees one: an image that is also page content.
class FakeImage : public PDFContentBase, public PDFImage
{
public:
    double Left() const override { return mLeft; }
    void setLeft(double v) override { mLeft = v; }
    double Top() const override { return mTop; }
    void setTop(double v) override { mTop = v; }
    // A fixed 7 by 5 display size; the size setters do nothing, and only the position is kept.
    double DisplayWidth() const override { return 7; }
    void setDisplayWidth(double) override {}
    double DisplayHeight() const override { return 5; }
    void setDisplayHeight(double) override {}
    qint32 ImageFormat() const override { return 0; }
    void setImageFormat(qint32) override {}
    QByteArray _ImageData() override { return {}; }
    bool _Matches(const PDFImage &) const override { return false; }

private:
    double mLeft = 0;
    double mTop = 0;
};

// An image that is not page content.
struct LooseOnly : public PDFImage
{
    double Left() const override { return 0; }
    void setLeft(double) override {}
    double Top() const override { return 0; }
    void setTop(double) override {}
    double DisplayWidth() const override { return 0; }
    void setDisplayWidth(double) override {}
    double DisplayHeight() const override { return 0; }
    void setDisplayHeight(double) override {}
    qint32 ImageFormat() const override { return 0; }
    void setImageFormat(qint32) override {}
    QByteArray _ImageData() override { return {}; }
    bool _Matches(const PDFImage &) const override { return false; }
};

// Casts the object at index on the current page to T. When the object is of another kind, qFatal
// aborts the whole test run, so callers never receive null.
template<typename T>
std::shared_ptr<T> item(const PDFGraphics &g, qsizetype index)
{
    auto p = std::dynamic_pointer_cast<T>(g.CurrentPage()->Item(index));
    if (!p)
        qFatal("item %lld is not of the expected kind", qlonglong(index));
    return p;
}

// Gives null for an object that is not a vector shape, which callers check with QVERIFY.
PDFVectorShapeBase *shapeAt(const PDFGraphics &g, qsizetype index)
{
    return dynamic_cast<PDFVectorShapeBase *>(g.CurrentPage()->Item(index).get());
}

} // namespace

class TestPDFGraphics : public QObject
{
    Q_OBJECT
private slots:
    void constructorMakesOnePageOfTheGivenSize();
    void marginsVisibleAndPhysicalSizes();
    void nextPageCopiesTheCurrentGeometry();
    void wholePointsAreRounded();
    void clearRectIsWhiteWithoutOutline();
    void capAndJoinGoWhereTheyBelong_data();
    void capAndJoinGoWhereTheyBelong();
    void filledShapesIgnorePenAndDash();
    void outlinesTakePenColourAndDash();
    void roundRectCornersPassUnchanged();
    void polygonArraysSkipElementZero();
    void polygonWithoutACornerDrawsNothing();
    void laterStateChangesLeaveDrawnObjectsAlone();
    void drawPictureMovesTheImageAndAppendsIt();
    void drawPictureRefusesNoImageAndNonContent();
    void noPageFailsEveryDrawing();
    void writtenDocumentHasEveryPageAndShape();
    void measuresInThePDFFont_data();
    void measuresInThePDFFont();
    void measuringAMissingFontFails();
    void drawStringMakesOneTextBlock();
    void stringHeightCountsLines();
};

void TestPDFGraphics::constructorMakesOnePageOfTheGivenSize()
{
    PDFGraphics g(595, 842);
    QCOMPARE(g.PageCount(), 1);
    QCOMPARE(g.PhysicalWidth(), 595);
    QCOMPARE(g.PhysicalHeight(), 842);
    QCOMPARE(g.VisibleWidth(), 595);
    QCOMPARE(g.VisibleHeight(), 842);
    // A fresh page has no margins, so its physical and visible sizes match.
    QCOMPARE(g.MarginLeft() + g.MarginRight() + g.MarginTop() + g.MarginBottom(), 0);
    QCOMPARE(g.TextFont, QStringLiteral("Helvetica"));
    QCOMPARE(g.TextSize, 12);
    QCOMPARE(g.PenWidth, 1.0);
    QCOMPARE(g.ForeColor, QColor(0, 0, 0));
    QVERIFY(!g.LineDashPattern);
}

void TestPDFGraphics::marginsVisibleAndPhysicalSizes()
{
    PDFGraphics g(612, 792);
    g.setMarginLeft(36);
    g.setMarginRight(36);
    // The visible width is the physical width less both margins: 612 - 36 - 36 = 540.
    QCOMPARE(g.VisibleWidth(), 540);
    QCOMPARE(g.PhysicalWidth(), 612);
    // Setting the visible width keeps the margins and moves the physical width: 500 + 36 + 36 =
    // 572. Setting the physical width back to 612 gives 540 again.
    g.setVisibleWidth(500);
    QCOMPARE(g.PhysicalWidth(), 572);
    QCOMPARE(g.MarginLeft(), 36);
    QCOMPARE(g.MarginRight(), 36);
    g.setPhysicalWidth(612);
    QCOMPARE(g.VisibleWidth(), 540);

    // The page setup's way: sheet size, then the unprintable borders.
    g.setPhysicalHeight(842);
    g.setMarginTop(18);
    g.setMarginBottom(30);
    // 842 - 18 - 30 = 794.
    QCOMPARE(g.VisibleHeight(), 794);
    QCOMPARE(g.PhysicalHeight(), 842);
}

void TestPDFGraphics::nextPageCopiesTheCurrentGeometry()
{
    PDFGraphics g(612, 792);
    g.setPhysicalWidth(595);
    g.setPhysicalHeight(842);
    g.setMarginLeft(10);
    g.setMarginRight(20);
    g.setMarginTop(30);
    g.setMarginBottom(40);
    const auto first = g.CurrentPage();
    // NextPage starts a page with the current page's physical size and margins: 595 - 10 - 20 =
    // 565 wide and 842 - 30 - 40 = 772 high.
    g.NextPage();
    QCOMPARE(g.PageCount(), 2);
    QVERIFY(g.CurrentPage() != first);
    QCOMPARE(g.PhysicalWidth(), 595);
    QCOMPARE(g.PhysicalHeight(), 842);
    QCOMPARE(g.MarginLeft(), 10);
    QCOMPARE(g.MarginRight(), 20);
    QCOMPARE(g.MarginTop(), 30);
    QCOMPARE(g.MarginBottom(), 40);
    QCOMPARE(g.VisibleWidth(), 565);
    QCOMPARE(g.VisibleHeight(), 772);

    // Only the current page changes afterwards.
    g.setMarginLeft(50);
    // 595 - 50 - 20 = 525 on the new page, while the first page keeps its margin of 10 and its
    // width of 565.
    QCOMPARE(g.VisibleWidth(), 525);
    QCOMPARE(first->MarginLeft(), 10.0);
    QCOMPARE(first->VisibleWidth, 565.0);
}

void TestPDFGraphics::wholePointsAreRounded()
{
    PDFGraphics g(612, 792);
    // The page stores doubles, and the surface reports them rounded to whole points: 100.5 gives
    // 101 and 100.49 gives 100.
    g.CurrentPage()->VisibleWidth = 100.5;
    g.CurrentPage()->VisibleHeight = 100.49;
    QCOMPARE(g.VisibleWidth(), 101);
    QCOMPARE(g.VisibleHeight(), 100);
    // Too large a value clamps to the qint32 maximum, and NaN gives 0.
    g.CurrentPage()->VisibleWidth = 1e12;
    QCOMPARE(g.VisibleWidth(), std::numeric_limits<qint32>::max());
    g.CurrentPage()->VisibleWidth = std::nan("");
    QCOMPARE(g.VisibleWidth(), 0);
}

void TestPDFGraphics::clearRectIsWhiteWithoutOutline()
{
    PDFGraphics g(612, 792);
    g.ForeColor = QColor(200, 10, 10);
    g.PenWidth = 5;
    // ClearRect fills white with no outline, whatever the colour and pen width.
    g.ClearRect(1, 2, 3, 4);
    auto r = item<PDFRectangle>(g, 0);
    QCOMPARE(r->FillColor(), QColor(255, 255, 255));
    QVERIFY(r->Fill());
    QVERIFY(!r->Stroke());
    QCOMPARE(r->Left, 1.0);
    QCOMPARE(r->Top, 2.0);
    QCOMPARE(r->Width, 3.0);
    QCOMPARE(r->Height, 4.0);
}

void TestPDFGraphics::capAndJoinGoWhereTheyBelong_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("join");
    // Cap and join are applied per shape. A line takes only the cap, the rectangle and rounded
    // rectangle take only the join, an oval takes neither and a polygon takes both; a style not
    // taken stays 0.
    QTest::newRow("line") << 0 << 1 << 0;
    QTest::newRow("rectangle") << 1 << 0 << 2;
    QTest::newRow("oval") << 2 << 0 << 0;
    QTest::newRow("polygon") << 3 << 1 << 2;
    QTest::newRow("rounded rectangle") << 4 << 0 << 2;
}

void TestPDFGraphics::capAndJoinGoWhereTheyBelong()
{
    QFETCH(int, kind);
    QFETCH(int, cap);
    QFETCH(int, join);
    PDFGraphics g(612, 792);
    g.LineCapStyle = 1;
    g.LineJoinStyle = 2;
    switch (kind) {
    case 0: g.DrawLine(0, 0, 10, 10); break;
    case 1: g.DrawRect(0, 0, 10, 10); break;
    case 2: g.DrawOval(0, 0, 10, 10); break;
    // Element 0 is skipped, so the six values that follow make three points.
    case 3: g.DrawPolygon(QList<qint32>{0, 1, 2, 3, 4, 5, 6}); break;
    case 4: g.DrawRoundRect(0, 0, 10, 10, 2, 2); break;
    }
    PDFVectorShapeBase *s = shapeAt(g, 0);
    QVERIFY(s);
    QCOMPARE(s->LineCapStyle(), cap);
    QCOMPARE(s->LineJoinStyle(), join);
    QVERIFY(s->Stroke());
    QVERIFY(!s->Fill());
    // And so they are written.
    PDFGraphicsState state;
    const QByteArray code = g.CurrentPage()->Item(0)->_GetPDFCode({}, 792, state);
    // The written content must carry the same values in its J and j operators.
    QVERIFY2(code.contains(QByteArray::number(cap) + " J "), code.constData());
    QVERIFY2(code.contains(QByteArray::number(join) + " j "), code.constData());
}

void TestPDFGraphics::filledShapesIgnorePenAndDash()
{
    PDFGraphics g(612, 792);
    g.ForeColor = QColor(0, 128, 255);
    g.PenWidth = 4.5;
    // The pen width and dash are set only to show that filled shapes don't take them.
    g.LineDashPattern = std::make_shared<PDFDashPattern>(3, 2, 0);
    g.FillRect(0, 0, 10, 10);
    g.FillOval(0, 0, 10, 10);
    g.FillPolygon(QList<double>{0, 1, 2, 3, 4, 5, 6});
    g.FillRoundRect(0, 0, 10, 10, 3, 4);
    // Each filled shape takes ForeColor as its fill colour, keeps a stroke width of 1 and has no
    // dash.
    for (qsizetype i = 0; i < 4; ++i) {
        PDFVectorShapeBase *s = shapeAt(g, i);
        QVERIFY(s);
        QVERIFY(s->Fill());
        QVERIFY(!s->Stroke());
        QCOMPARE(s->FillColor(), QColor(0, 128, 255));
        QCOMPARE(s->StrokeWidth(), 1.0);
        QVERIFY(!s->DashPattern());
    }
}

void TestPDFGraphics::outlinesTakePenColourAndDash()
{
    PDFGraphics g(612, 792);
    g.ForeColor = QColor(255, 0, 0);
    g.PenWidth = 2.4;
    auto dash = std::make_shared<PDFDashPattern>(3, 2, 0);
    g.LineDashPattern = dash;
    g.DrawLine(0, 0, 1, 1);
    g.DrawRect(0, 0, 1, 1);
    g.DrawOval(0, 0, 1, 1);
    // Element 0 is skipped, so the values 1 to 4 give two points.
    g.DrawPolygon(QList<float>{0, 1, 2, 3, 4});
    g.DrawRoundRect(0, 0, 1, 1, 0, 0);
    // Five objects, one per call, the polygon included.
    QCOMPARE(g.CurrentPage()->Count(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        PDFVectorShapeBase *s = shapeAt(g, i);
        QVERIFY(s->Stroke());
        QVERIFY(!s->Fill());
        QCOMPARE(s->StrokeColor(), QColor(255, 0, 0));
        QCOMPARE(s->StrokeWidth(), 2.4);
        QCOMPARE(s->DashPattern(), dash); // the very object: changing it changes them all
    }
}

void TestPDFGraphics::roundRectCornersPassUnchanged()
{
    PDFGraphics g(612, 792);
    // Corner sizes are stored as given, even when negative or far larger than the shape.
    g.DrawRoundRect(5, 6, 70, 80, -3, 900);
    auto r = item<PDFRoundRectangle>(g, 0);
    QCOMPARE(r->CornerWidth, -3);
    QCOMPARE(r->CornerHeight, 900);
    QCOMPARE(r->Left, 5.0);
    QCOMPARE(r->Top, 6.0);
    QCOMPARE(r->Width, 70.0);
    QCOMPARE(r->Height, 80.0);
}

void TestPDFGraphics::polygonArraysSkipElementZero()
{
    PDFGraphics g(612, 792);
    // Element 0 is skipped and pairs follow: 10, 20 and 30, 40 make two points, and the unpaired
    // 50 is dropped.
    g.DrawPolygon(QList<qint32>{0, 10, 20, 30, 40, 50});
    g.DrawPolygon(QList<double>{99, 10.6, 20.2});
    g.DrawPolygon(QList<qint32>{99, 10, 20});
    auto p = item<PDFPolygon>(g, 0);
    QCOMPARE(p->PointCount(), 2);
    QCOMPARE(p->Point(0)->X, 10.0);
    QCOMPARE(p->Point(0)->Y, 20.0);
    QCOMPARE(p->Point(1)->X, 30.0);
    QCOMPARE(p->Point(1)->Y, 40.0);
    QVERIFY(p->CloseShape);
    auto fromDouble = item<PDFPolygon>(g, 1);
    auto fromInt = item<PDFPolygon>(g, 2);
    // The double list must match the integer list, so 10.6 and 20.2 become 10 and 20, cut rather
    // than rounded.
    QCOMPARE(fromDouble->Point(0)->X, fromInt->Point(0)->X);
    QCOMPARE(fromDouble->Point(0)->Y, fromInt->Point(0)->Y);
}

void TestPDFGraphics::polygonWithoutACornerDrawsNothing()
{
    PDFGraphics g(612, 792);
    // An empty list, and lists whose values after element 0 form no complete pair, add no object.
    g.DrawPolygon(QList<qint32>{});
    g.DrawPolygon(QList<qint32>{1, 2});
    g.FillPolygon(QList<float>{1});
    QCOMPARE(g.CurrentPage()->Count(), 0);
}

void TestPDFGraphics::laterStateChangesLeaveDrawnObjectsAlone()
{
    PDFGraphics g(612, 792);
    // Values are copied when the line is drawn, so the changes below leave it black, with width 1
    // and cap 0.
    g.DrawLine(0, 0, 5, 5);
    g.ForeColor = QColor(1, 2, 3);
    g.PenWidth = 9;
    g.LineCapStyle = 2;
    auto line = item<PDFLine>(g, 0);
    QCOMPARE(line->StrokeColor(), QColor(0, 0, 0));
    QCOMPARE(line->StrokeWidth(), 1.0);
    QCOMPARE(line->LineCapStyle(), 0);
}

void TestPDFGraphics::drawPictureMovesTheImageAndAppendsIt()
{
    PDFGraphics g(612, 792);
    auto image = std::make_shared<FakeImage>();
    // DrawPicture sets the image's position and appends the same object each time, not a copy.
    g.DrawPicture(image, 10, 20);
    g.DrawPicture(image, 30, 40);
    QCOMPARE(g.CurrentPage()->Count(), 2);
    // The comparison goes through PDFPageContentObject, the base that the page's items are handed
    // out as.
    QCOMPARE(g.CurrentPage()->Item(0).get(), static_cast<PDFPageContentObject *>(image.get()));
    QCOMPARE(g.CurrentPage()->Item(1).get(), static_cast<PDFPageContentObject *>(image.get()));
    // One object twice: both places show the position given last.
    QCOMPARE(image->Left(), 30.0);
    QCOMPARE(image->Top(), 40.0);
}

void TestPDFGraphics::drawPictureRefusesNoImageAndNonContent()
{
    PDFGraphics g(612, 792);
    // A null image, and an image that is not page content, are both refused; the second gives
    // std::bad_cast from the cast to content. Nothing reaches the page.
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.DrawPicture(nullptr, 1, 2));
    QVERIFY_THROWS_EXCEPTION(std::bad_cast, g.DrawPicture(std::make_shared<LooseOnly>(), 1, 2));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.DrawObject(nullptr));
    QCOMPARE(g.CurrentPage()->Count(), 0);
}

void TestPDFGraphics::noPageFailsEveryDrawing()
{
    PDFGraphics g(612, 792);
    // Removing the only page leaves no current page.
    g.RemovePage(0);
    QVERIFY(!g.CurrentPage());
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.DrawLine(0, 0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.FillRect(0, 0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.VisibleWidth());
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.setMarginLeft(3));
    auto image = std::make_shared<FakeImage>();
    // The refusal comes before the image is moved, so its position stays 0.
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError, g.DrawPicture(image, 5, 6));
    QCOMPARE(image->Left(), 0.0);
    // A new page makes the surface usable again, at the default size.
    g.NextPage();
    QCOMPARE(g.VisibleWidth(), 612);
    QCOMPARE(g.VisibleHeight(), 792);
}

void TestPDFGraphics::writtenDocumentHasEveryPageAndShape()
{
    PDFGraphics g(612, 792);
    g.setMarginLeft(18);
    g.setMarginTop(18);
    g.DrawLine(0, 10, 100, 10);
    g.NextPage();
    g.FillRect(0, 0, 50, 50);
    g.NextPage();
    g.DrawOval(0, 0, 50, 50);
    // The first page's top margin of 18 puts its line at y 10 at 792 - 18 - 10 = 764 in PDF
    // coordinates.
    const QByteArray pdf = g.GeneratePDFCode();
    QVERIFY(!pdf.isEmpty());
    // The trailing space keeps "/Type /Pages" out of the count, so the three matches are the three
    // pages.
    QCOMPARE(pdf.count("/Type /Page "), 3);
    // Either spacing inside the media box array is accepted.
    QVERIFY(pdf.contains("/MediaBox [ 0 0 612 792 ]") || pdf.contains("/MediaBox [0 0 612 792]"));
    // The line sits 10 points below the visible top, inside the margin shift.
    QVERIFY(pdf.contains("0 764 m 100 764 l S"));
    // " f\n" is the fill operator that the filled rectangle writes.
    QVERIFY(pdf.contains(" f\n"));
}

void TestPDFGraphics::measuresInThePDFFont_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("height");
    // Liberation Sans has Helvetica's widths: H 722, e 556, l 222, o 556 thousandths, so
    // "Hello" is 2278, 27.336 points at 12; ascent 905, descent -212.
    QTest::newRow("12") << QStringLiteral("Liberation Sans") << false << 12 << QStringLiteral("Hello") << 27 << 11 << 13;
    // At 10 points, "Hello" is 22.78 points and is rounded to 23. The ascent of 9.05 gives 9, and
    // ascent plus descent depth, 1117 thousandths, gives 11.17 and so 11. At 12 points the same
    // sum gives 13.4 and so 13.
    QTest::newRow("10") << QStringLiteral("Liberation Sans") << false << 10 << QStringLiteral("Hello") << 23 << 9 << 11;
    // Bold: H 722.2, e 556.2, l 277.8, o 610.8 (font units of 2048 per em): 2444.8.
    QTest::newRow("bold 100") << QStringLiteral("Liberation Sans") << true << 100 << QStringLiteral("Hello") << 244 << 91 << 112;
    // An empty string has width 0, but the font's ascent and height still apply.
    QTest::newRow("empty") << QStringLiteral("Liberation Sans") << false << 12 << QString() << 0 << 11 << 13;
}

void TestPDFGraphics::measuresInThePDFFont()
{
    QFETCH(QString, font);
    QFETCH(bool, bold);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, ascent);
    QFETCH(int, height);
    PDFGraphics g(612, 792);
    g.TextFont = font;
    g.Bold = bold;
    g.TextSize = size;
    QCOMPARE(g.StringWidth(text), width);
    QCOMPARE(g.TextAscent(), ascent);
    QCOMPARE(g.TextHeight(), height);
}

void TestPDFGraphics::measuringAMissingFontFails()
{
    PDFGraphics g(612, 792);
    g.TextFont = QStringLiteral("No Such Family Anywhere");
    try {
        g.StringWidth(QStringLiteral("x"));
        QFAIL("no error");
    } catch (const PDFDocumentException &e) {
        // A missing family fails with error 7 and its name in the message. The text is matched
        // exactly, including the period inside the quotes.
        QCOMPARE(e.ErrorNumber(), 7);
        QCOMPARE(e.Message(), QStringLiteral("Could not find font \"No Such Family Anywhere.\""));
    }
}

void TestPDFGraphics::drawStringMakesOneTextBlock()
{
    PDFGraphics g(612, 792);
    g.TextFont = QStringLiteral("Liberation Serif");
    g.TextSize = 17;
    g.Bold = true;
    g.Underline = true;
    g.ForeColor = QColor(200, 0, 0);
    // The last argument, 0, becomes the block's Width. The block copies font, size, style and
    // colour at this call.
    g.DrawString(QStringLiteral("Page 12"), 10, 100, 0);
    g.TextFont = QStringLiteral("Liberation Sans"); // later changes leave the block alone
    auto text = item<PDFText>(g, 0);
    QCOMPARE(text->Text, QStringLiteral("Page 12"));
    QCOMPARE(text->Font, QStringLiteral("Liberation Serif"));
    QCOMPARE(text->Size, 17.0);
    QCOMPARE(text->Left, 10.0);
    QCOMPARE(text->Top, 100.0); // the baseline of the first line
    QCOMPARE(text->Width, 0.0);
    QVERIFY(text->Bold && !text->Italic && text->Underline && !text->StrikeThrough);
    QVERIFY(text->Fill() && !text->Stroke());
    QCOMPARE(text->FillColor(), QColor(200, 0, 0));
    QCOMPARE(text->Alignment, 0);
    // Wrap is on even though the width is 0.
    QVERIFY(text->Wrap);

    // Written: one line, its baseline 100 points below the visible top, 10 from its left edge.
    PDFGraphics one(612, 792);
    one.TextFont = QStringLiteral("Liberation Sans");
    one.DrawString(QStringLiteral("A"), 10, 100, 0);
    const QByteArray pdf = one.GeneratePDFCode();
    // 692 is 792 - 100, the baseline measured from the top turned into PDF's upward y. Any of
    // three ways of placing the text is accepted.
    QVERIFY2(pdf.contains("10 692 Td") || pdf.contains("1 0 0 1 10 692 Tm") || pdf.contains("10 692 cm"),
             pdf.constData());
    // The single character appears in exactly one show operation.
    QCOMPARE(int(pdf.count("(A)Tj")), 1);
}

void TestPDFGraphics::stringHeightCountsLines()
{
    PDFGraphics g(612, 792);
    g.TextFont = QStringLiteral("Liberation Sans");
    g.TextSize = 100;
    const qint32 one = g.StringHeight(QStringLiteral("Name"), 0);
    const qint32 two = g.StringHeight(QStringLiteral("Name\nPage"), 0);
    // "\r\n" counts as one break, as "\n" and "\r" alone do, so three lines add one line height to
    // two.
    const qint32 three = g.StringHeight(QStringLiteral("Name\r\nPage\rMore"), 0);
    QVERIFY(one > 0);
    // A line height is ascent plus descent depth, 111.7 points at 100.
    QVERIFY2(qAbs(two - one - 112) <= 1, qPrintable(QStringLiteral("%1 %2").arg(one).arg(two)));
    QVERIFY(qAbs(three - two - 112) <= 1);
    // An empty string has no lines and so height 0. At size 100, a width of 300 cannot hold both
    // words, so "Name Page" must measure as two lines, within one point of rounding.
    QCOMPARE(g.StringHeight(QString(), 0), 0);
    // A narrow wrap width breaks at the blank.
    QVERIFY(g.StringHeight(QStringLiteral("Name Page"), 300) >= two - 1);
}

QTEST_APPLESS_MAIN(TestPDFGraphics)
#include "tst_PDFGraphics.moc"
