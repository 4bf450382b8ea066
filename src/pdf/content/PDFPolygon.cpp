/*
 * Keeps the corners as shared vectors in mPoints. The list constructors read x, y pairs, and index
 * operations are range-checked. The shift events move every corner object in place, and the
 * bounding-box getters derive from PDFUtil's min and max helpers. AppendPDFCode copies the corners
 * into path points, places them in PDF space, and writes moveto, lineto and an optional closepath
 * before the draw command, raising PDFNullObjectError on a null corner.
 */
#include "PDFPolygon.h"

#include <stdexcept>
#include <vector>

#include "Globals.h"
#include "PDFContentUtil.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

namespace {

// A corner of reals: towards zero, saturating at the 32-bit range; NaN gives 0.
qint32 toInt32(double v) { return Globals::TruncInt32(v); }

qint32 toInt32(qint32 v) { return v; }

PDFVector &need(const PDFVectorPtr &p)
{
    if (!p)
        throw PDFNullObjectError("PDFPolygon: null corner");
    return *p;
}

// Checked before a move so that a failing move changes no corner.
void checkNoNullCorner(const QList<PDFVectorPtr> &points)
{
    for (const PDFVectorPtr &p : points)
        need(p);
}

void checkIndex(qsizetype index, qsizetype size)
{
    if (index < 0 || index >= size)
        throw std::out_of_range("PDFPolygon: corner index out of range");
}

} // namespace

PDFPolygon::PDFPolygon() = default;

template<typename T>
void PDFPolygon::appendPairsFromIndex1(const QList<T> &values)
{
    // Starting at 1 skips the placeholder; {9, 1, 2, 3, 4, 5} gives corners (1, 2) and (3, 4), and
    // the lone 5 fails i + 1 < 6.
    for (qsizetype i = 1; i + 1 < values.size(); i += 2)
        AppendPoint(toInt32(values[i]), toInt32(values[i + 1]));
    // Every list constructor closes the shape, even when the list yields no corner.
    CloseShape = true;
}

PDFPolygon::PDFPolygon(const QList<qint32> &values) { appendPairsFromIndex1(values); }
PDFPolygon::PDFPolygon(const QList<float> &values) { appendPairsFromIndex1(values); }
PDFPolygon::PDFPolygon(const QList<double> &values) { appendPairsFromIndex1(values); }

void PDFPolygon::AppendPoint(const PDFVectorPtr &p) { mPoints.append(p); }

void PDFPolygon::AppendPoint(qint32 x, qint32 y)
{
    AppendPoint(std::make_shared<PDFVector>(double(x), double(y)));
}

PDFVectorPtr PDFPolygon::Point(qsizetype index) const
{
    checkIndex(index, mPoints.size());
    return mPoints.at(index);
}

void PDFPolygon::setPoint(qsizetype index, const PDFVectorPtr &p)
{
    checkIndex(index, mPoints.size());
    // The pointer is stored as given; a null stored here makes later moves and drawing throw.
    mPoints[index] = p;
}

void PDFPolygon::RemovePoint(qsizetype index)
{
    checkIndex(index, mPoints.size());
    mPoints.removeAt(index);
}

void PDFPolygon::RemovePoint(const PDFVectorPtr &p)
{
    // indexOf compares pointers, so an equal vector at another address is not found.
    const qsizetype i = mPoints.indexOf(p);
    if (i >= 0)
        RemovePoint(i);
}

void PDFPolygon::RemovePoint(double x, double y)
{
    qsizetype i = 0;
    // The index advances only when nothing was removed, because removeAt shifts the next corner
    // into position i; a null corner throws after earlier matches are already gone.
    while (i < mPoints.size()) {
        const PDFVector &p = need(mPoints.at(i));
        if (p.X == x && p.Y == y)
            mPoints.removeAt(i);
        else
            ++i;
    }
}

qint32 PDFPolygon::PointCount() const { return qint32(mPoints.size()); }

void PDFPolygon::AdjustLeftEvent(double delta)
{
    checkNoNullCorner(mPoints);
    // The vectors themselves change, so every other holder of a corner sees the shift.
    for (const PDFVectorPtr &p : std::as_const(mPoints))
        p->X = p->X + delta;
}

void PDFPolygon::AdjustTopEvent(double delta)
{
    checkNoNullCorner(mPoints);
    for (const PDFVectorPtr &p : std::as_const(mPoints))
        p->Y = p->Y + delta;
}

PDFVectorPtr PDFPolygon::GetPointBottomLeft()
{
    if (mPoints.isEmpty())
        return nullptr;
    return std::make_shared<PDFVector>(PDFUtil::MinX(mPoints, false)->X,
                                       PDFUtil::MaxY(mPoints, false)->Y);
}

PDFVectorPtr PDFPolygon::GetPointBottomRight()
{
    if (mPoints.isEmpty())
        return nullptr;
    return std::make_shared<PDFVector>(PDFUtil::MaxX(mPoints, false)->X,
                                       PDFUtil::MaxY(mPoints, false)->Y);
}

PDFVectorPtr PDFPolygon::GetPointCenter()
{
    if (mPoints.isEmpty())
        return nullptr;
    // Centre of the bounding box, not of the corners: (0, 0), (10, 4) and (2, 8) give (5, 4).
    return std::make_shared<PDFVector>(
        (PDFUtil::MinX(mPoints, false)->X + PDFUtil::MaxX(mPoints, false)->X) / 2,
        (PDFUtil::MinY(mPoints, false)->Y + PDFUtil::MaxY(mPoints, false)->Y) / 2);
}

PDFVectorPtr PDFPolygon::GetPointTopLeft()
{
    if (mPoints.isEmpty())
        return nullptr;
    return std::make_shared<PDFVector>(PDFUtil::MinX(mPoints, false)->X,
                                       PDFUtil::MinY(mPoints, false)->Y);
}

PDFVectorPtr PDFPolygon::GetPointTopRight()
{
    if (mPoints.isEmpty())
        return nullptr;
    return std::make_shared<PDFVector>(PDFUtil::MaxX(mPoints, false)->X,
                                       PDFUtil::MinY(mPoints, false)->Y);
}

QByteArray PDFPolygon::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                  PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

void PDFPolygon::AppendPDFCode(StringBuffer &out, const PDFXObjectList &, double pageHeight,
                               PDFGraphicsState &state)
{
    // A polygon without corners has no path to draw; it must not leave a stray operator.
    if (mPoints.isEmpty())
        return;
    // placePoints works on these copies, so the shared corners keep their layout values.
    std::vector<PathPoint> p;
    p.reserve(size_t(mPoints.size()));
    for (const PDFVectorPtr &corner : std::as_const(mPoints)) {
        // A null corner throws before anything has been appended to out.
        if (!corner)
            throw PDFNullObjectError("shape: null point");
        p.push_back({ corner->X, corner->Y });
    }
    if (!placePoints(p.data(), qsizetype(p.size()), pageHeight))
        return;
    AppendCommonPDFCode(out, state);
    appendPoint(out, p.front(), " m ");
    // A single corner gives only the moveto, and since it is both first and last, a closepath as
    // well.
    for (size_t i = 1; i < p.size(); ++i)
        appendPoint(out, p[i], " l ");
    // Closed when asked, or when the first and last corners coincide exactly.
    if (CloseShape || (p.front().x == p.back().x && p.front().y == p.back().y))
        out.Append("h ");
    out.Append(DrawCommand());
    out.Append("\n");
}
