/*
 * Gives a straight line between PointA and PointB its measures, corner points, shifts and PDF
 * stroke. The adjust and corner events go through the X/Y accessors, which make a missing end at
 * (0, 0). AppendPDFCode writes the path, and GetPDFCode returns the same bytes through textOf.
 */
#include "PDFLine.h"

#include <algorithm>
#include <array>

#include "PDFUtil.h"

PDFLine::PDFLine(PDFVectorPtr a, PDFVectorPtr b)
    : PointA(a ? std::move(a) : std::make_shared<PDFVector>(0.0, 0.0)),
      PointB(b ? std::move(b) : std::make_shared<PDFVector>(0.0, 0.0))
{
}

// The two ends of a new line are made in one allocation; each end is still a vector of its
// own that any holder keeps alive.
PDFLine::PDFLine(double x1, double y1, double x2, double y2)
    : PDFLine(std::make_shared<std::array<PDFVector, 2>>(std::array<PDFVector, 2>{ PDFVector(x1, y1), PDFVector(x2, y2) }))
{
}

// Each end is an aliasing pointer into the shared array, so the array lives while either end is
// held.
PDFLine::PDFLine(const std::shared_ptr<std::array<PDFVector, 2>> &ends)
    : PDFLine(PDFVectorPtr(ends, &(*ends)[0]), PDFVectorPtr(ends, &(*ends)[1]))
{
}

namespace {

PDFVector &ensure(PDFVectorPtr &p)
{
    if (!p)
        p = std::make_shared<PDFVector>(0.0, 0.0);
    return *p;
}

} // namespace

double PDFLine::X1() const { return PointA ? PointA->X : 0.0; }
// A setter changes the vector itself, so any other holder of the same end sees the new value.
void PDFLine::setX1(double value) { ensure(PointA).X = value; }
double PDFLine::X2() const { return PointB ? PointB->X : 0.0; }
void PDFLine::setX2(double value) { ensure(PointB).X = value; }
double PDFLine::Y1() const { return PointA ? PointA->Y : 0.0; }
void PDFLine::setY1(double value) { ensure(PointA).Y = value; }
double PDFLine::Y2() const { return PointB ? PointB->Y : 0.0; }
void PDFLine::setY2(double value) { ensure(PointB).Y = value; }

void PDFLine::AdjustLeftEvent(double delta)
{
    setX1(X1() + delta);
    setX2(X2() + delta);
}

void PDFLine::AdjustTopEvent(double delta)
{
    setY1(Y1() + delta);
    setY2(Y2() + delta);
}

PDFVectorPtr PDFLine::GetPointBottomLeft()
{
    // Layout y grows downward, so the bottom corners take the larger Y. Ends (10, 40) and (30, 20)
    // give bottom-left (10, 40) and top-right (30, 20).
    return std::make_shared<PDFVector>(std::min(X1(), X2()), std::max(Y1(), Y2()));
}

PDFVectorPtr PDFLine::GetPointBottomRight()
{
    return std::make_shared<PDFVector>(std::max(X1(), X2()), std::max(Y1(), Y2()));
}

PDFVectorPtr PDFLine::GetPointCenter()
{
    return std::make_shared<PDFVector>((X1() + X2()) / 2, (Y1() + Y2()) / 2);
}

PDFVectorPtr PDFLine::GetPointTopLeft()
{
    return std::make_shared<PDFVector>(std::min(X1(), X2()), std::min(Y1(), Y2()));
}

PDFVectorPtr PDFLine::GetPointTopRight()
{
    return std::make_shared<PDFVector>(std::max(X1(), X2()), std::min(Y1(), Y2()));
}

QByteArray PDFLine::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                              PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

void PDFLine::AppendPDFCode(StringBuffer &out, const PDFXObjectList &, double pageHeight,
                            PDFGraphicsState &state)
{
    ensure(PointA);
    ensure(PointB);
    PathPoint p[] = { { PointA->X, PointA->Y }, { PointB->X, PointB->Y } };
    // When placePoints returns false nothing is written, not even the colour and line settings.
    if (!placePoints(p, 2, pageHeight))
        return;
    // A line is always stroked, whatever its fill and stroke settings say.
    AppendCommonPDFCode(out, state);
    // m moves to the first end, l draws to the second, and S strokes the path.
    appendPoint(out, p[0], " m ");
    appendPoint(out, p[1], " l S\n");
}
