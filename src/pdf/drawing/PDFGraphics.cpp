/*
 * Draws onto a list of PDF pages in the manner of a screen graphics object. Each drawing call
 * builds one content object, styles it from the current pen settings (ForeColor, PenWidth, line
 * cap, join and dash) and appends it to the last page through DrawObject. The size and margin
 * accessors read and write the last page, turning its double values into whole numbers on the way
 * out. NextPage starts a page that carries over the last page's sheet size and margins. The
 * constructor makes the first page before sizing it, because every page accessor throws
 * PDFNullObjectError when there is no page.
 */
#include "PDFGraphics.h"

#include "Globals.h"
#include "PDFLine.h"
#include "PDFNullObjectError.h"
#include "PDFOval.h"
#include "PDFPage.h"
#include "PDFPolygon.h"
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"
#include "PDFVector.h"

#include <array>
#include <typeinfo>

// Each whole-number getter below goes through Globals::ToInt32 to turn the page's double into a
// qint32.
qint32 PDFGraphics::toWhole(double value) { return Globals::ToInt32(value); }

PDFGraphics::PDFGraphics(qint32 width, qint32 height)
{
    // The page must exist first: the two setters below write through page(), which throws when
    // there is none.
    NextPage();
    setPhysicalWidth(width);
    setPhysicalHeight(height);
}

PDFGraphics::~PDFGraphics() = default;

// ---- Pages ------------------------------------------------------------------------------------

void PDFGraphics::NextPage()
{
    // 612 x 792 points is US Letter; only the first page keeps this size and zero margins, since
    // there is no page to copy from.
    auto next = make<PDFPage>(612, 792, 0, 0, 0, 0);
    if (const auto current = CurrentPage()) {
        // Sheet size first, then the margins: the new page gets the current one's sheet size,
        // margins and with them its visible size.
        next->setPhysicalWidth(current->PhysicalWidth());
        next->setPhysicalHeight(current->PhysicalHeight());
        next->setMarginLeft(current->MarginLeft());
        next->setMarginRight(current->MarginRight());
        next->setMarginTop(current->MarginTop());
        next->setMarginBottom(current->MarginBottom());
        // Pages of one drawing hold about as many objects each.
        next->ReserveContents(current->Count());
    }
    AppendPage(std::move(next));
}

std::shared_ptr<PDFPage> PDFGraphics::CurrentPage() const
{
    // Unlike page(), this returns null instead of throwing when the list is empty.
    return mPages.isEmpty() ? nullptr : mPages.last();
}

PDFPage &PDFGraphics::page() const
{
    if (mPages.isEmpty())
        throw PDFNullObjectError("PDFGraphics: the document has no page");
    return *mPages.last();
}

// Margins are rounded to whole numbers on the way out and set as exact doubles on the way in.
qint32 PDFGraphics::MarginLeft() const { return toWhole(page().MarginLeft()); }
qint32 PDFGraphics::MarginRight() const { return toWhole(page().MarginRight()); }
qint32 PDFGraphics::MarginTop() const { return toWhole(page().MarginTop()); }
qint32 PDFGraphics::MarginBottom() const { return toWhole(page().MarginBottom()); }
void PDFGraphics::setMarginLeft(qint32 value) { page().setMarginLeft(double(value)); }
void PDFGraphics::setMarginRight(qint32 value) { page().setMarginRight(double(value)); }
void PDFGraphics::setMarginTop(qint32 value) { page().setMarginTop(double(value)); }
void PDFGraphics::setMarginBottom(qint32 value) { page().setMarginBottom(double(value)); }
qint32 PDFGraphics::VisibleWidth() const { return toWhole(page().VisibleWidth); }
qint32 PDFGraphics::VisibleHeight() const { return toWhole(page().VisibleHeight); }
// Set straight on the page's field, while the margins and the sheet size go through the page's
// setters.
void PDFGraphics::setVisibleWidth(qint32 value) { page().VisibleWidth = double(value); }
void PDFGraphics::setVisibleHeight(qint32 value) { page().VisibleHeight = double(value); }
qint32 PDFGraphics::PhysicalWidth() const { return toWhole(page().PhysicalWidth()); }
qint32 PDFGraphics::PhysicalHeight() const { return toWhole(page().PhysicalHeight()); }
void PDFGraphics::setPhysicalWidth(qint32 value) { page().setPhysicalWidth(double(value)); }
void PDFGraphics::setPhysicalHeight(qint32 value) { page().setPhysicalHeight(double(value)); }

// ---- Content ----------------------------------------------------------------------------------

void PDFGraphics::DrawObject(const PDFPageContentObjectPtr &item)
{
    // A null item is refused here, so each draw method that reaches the page hands over a real
    // object.
    if (!item)
        throw PDFNullObjectError("PDFGraphics::DrawObject: no item");
    page().Append(item);
}

void PDFGraphics::stroked(PDFVectorShapeBase &shape, PenEnds ends) const
{
    // Both flags are set, so the shape is outlined only.
    shape.setStroke(true);
    shape.setFill(false);
    shape.setStrokeColor(ForeColor);
    shape.setStrokeWidth(PenWidth);
    // The cap style goes only to shapes with open ends (lines, polygons) and the join style only
    // to shapes with corners (rectangles, polygons); ovals get neither.
    if (ends == PenEnds::Cap || ends == PenEnds::CapAndJoin)
        shape.setLineCapStyle(LineCapStyle);
    if (ends == PenEnds::Join || ends == PenEnds::CapAndJoin)
        shape.setLineJoinStyle(LineJoinStyle);
    // The dash pattern goes to every stroked shape, whatever its ends.
    shape.setDashPattern(LineDashPattern);
}

void PDFGraphics::filled(PDFVectorShapeBase &shape, const QColor &color)
{
    shape.setFillColor(color);
    shape.setFill(true);
    shape.setStroke(false);
}

void PDFGraphics::ClearRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    auto r = make<PDFRectangle>(x, y, width, height);
    // Clearing paints opaque white over the area; objects drawn earlier stay in the page beneath
    // it.
    filled(*r, QColor(255, 255, 255));
    DrawObject(r);
}

void PDFGraphics::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    // The two ends in one piece, each still a vector of its own that any holder keeps alive.
    const auto ends = make<std::array<PDFVector, 2>>(
        std::array<PDFVector, 2>{PDFVector(double(x1), double(y1)), PDFVector(double(x2), double(y2))});
    auto line = make<PDFLine>(PDFVectorPtr(ends, &(*ends)[0]), PDFVectorPtr(ends, &(*ends)[1]));
    // Cap only: a line has two ends and no corner.
    stroked(*line, PenEnds::Cap);
    DrawObject(line);
}

void PDFGraphics::DrawOval(qint32 x, qint32 y, qint32 width, qint32 height)
{
    auto oval = make<PDFOval>(x, y, width, height);
    stroked(*oval, PenEnds::None);
    DrawObject(oval);
}

void PDFGraphics::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    auto r = make<PDFRectangle>(x, y, width, height);
    // A rectangle's outline is closed, so only the join applies.
    stroked(*r, PenEnds::Join);
    DrawObject(r);
}

void PDFGraphics::DrawRoundRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 cornerWidth,
                                qint32 cornerHeight)
{
    auto r = make<PDFRoundRectangle>(x, y, width, height);
    r->CornerWidth = cornerWidth;
    r->CornerHeight = cornerHeight;
    stroked(*r, PenEnds::Join);
    DrawObject(r);
}

void PDFGraphics::FillOval(qint32 x, qint32 y, qint32 width, qint32 height)
{
    auto oval = make<PDFOval>(x, y, width, height);
    filled(*oval, ForeColor);
    DrawObject(oval);
}

void PDFGraphics::FillRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    auto r = make<PDFRectangle>(x, y, width, height);
    filled(*r, ForeColor);
    DrawObject(r);
}

void PDFGraphics::FillRoundRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 cornerWidth,
                                qint32 cornerHeight)
{
    auto r = make<PDFRoundRectangle>(x, y, width, height);
    r->CornerWidth = cornerWidth;
    r->CornerHeight = cornerHeight;
    filled(*r, ForeColor);
    DrawObject(r);
}

namespace {

// A polygon needs one whole corner: element 0 is a placeholder, then an x, y pair.
template<typename T>
bool hasCorner(const QList<T> &points)
{
    // For example, {0, 10, 20} holds one corner at (10, 20), while {0, 10} is refused.
    return points.size() >= 3;
}

} // namespace

template<typename T>
void PDFGraphics::drawPolygon(const QList<T> &points, bool fill)
{
    // A list that is too short draws nothing instead of throwing.
    if (!hasCorner(points))
        return;
    auto polygon = make<PDFPolygon>(points);
    if (fill)
        filled(*polygon, ForeColor);
    else
        stroked(*polygon, PenEnds::CapAndJoin);
    DrawObject(polygon);
}

void PDFGraphics::DrawPolygon(const QList<qint32> &points) { drawPolygon(points, false); }
void PDFGraphics::DrawPolygon(const QList<float> &points) { drawPolygon(points, false); }
void PDFGraphics::DrawPolygon(const QList<double> &points) { drawPolygon(points, false); }
void PDFGraphics::FillPolygon(const QList<qint32> &points) { drawPolygon(points, true); }
void PDFGraphics::FillPolygon(const QList<float> &points) { drawPolygon(points, true); }
void PDFGraphics::FillPolygon(const QList<double> &points) { drawPolygon(points, true); }

void PDFGraphics::DrawPicture(const PDFImagePtr &image, qint32 x, qint32 y)
{
    if (!image)
        throw PDFNullObjectError("PDFGraphics::DrawPicture: no image");
    // The image must also be a page content object; one that is not throws std::bad_cast before
    // anything is changed.
    auto item = std::dynamic_pointer_cast<PDFPageContentObject>(image);
    if (!item)
        throw std::bad_cast();
    page(); // no page: fail before the image is moved
    // x and y become the image's left and top; DrawObject then appends this same image object, not
    // a copy.
    image->setLeft(double(x));
    image->setTop(double(y));
    DrawObject(item);
}
