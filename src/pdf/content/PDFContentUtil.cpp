/*
 * Turns a content object's colours and placement into content-stream pieces, and picks extreme
 * values out of lists. Colour operators pass through PDFGraphicsState::Process, so an operator
 * already in force yields nothing. GetTransformMatrix flips y against the page height, gathers
 * move, scale, rotation and size matrices through AppendRotationCode and AppendScalingCode, and
 * multiplies them into one. The list helpers share one scan that throws PDFNullObjectError on a
 * null entry.
 */
#include "PDFContentUtil.h"

#include <algorithm>
#include <cmath>

#include "PDFGraphicsState.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

namespace PDFUtil {

QByteArray GetPDFColorCode(bool fill, const QColor &fillColor, bool stroke,
                           const QColor &strokeColor, qint32 colorSpace, PDFGraphicsState &state)
{
    // Any colour space other than RGB or CMYK returns here before the state is asked, so nothing
    // is stored under key 1 or 2.
    QByteArray op;
    if (colorSpace == kColorSpaceRGB)
        op = "rg";
    else if (colorSpace == kColorSpaceCMYK)
        op = "k";
    else
        return {};

    QByteArray code;
    if (fill)
        code += state.Process(GetColorString(fillColor, colorSpace) + ' ' + op, 2);
    if (stroke)
        code += state.Process(GetColorString(strokeColor, colorSpace) + ' ' + op.toUpper(), 1);
    return code;
}

char *WriteColorString(char *out, const QColor &color, qint32 colorSpace)
{
    const QColor rgb = color.toRgb();
    // Writes one value with three decimals, and a blank before every value but the first.
    auto number = [&out](double value, bool first) {
        if (!first)
            *out++ = ' ';
        out = WriteFStr(out, value, 3);
    };
    if (colorSpace == kColorSpaceRGB) {
        number(rgb.red() / 255.0, true);
        number(rgb.green() / 255.0, false);
        number(rgb.blue() / 255.0, false);
    } else if (colorSpace == kColorSpaceCMYK) {
        // The plain complements of red, green and blue, with the common part taken out as
        // black; QColor's own cmyk() already removes black, which would leave K at 0 here.
        const double c = 255 - rgb.red();
        const double m = 255 - rgb.green();
        const double y = 255 - rgb.blue();
        // Grey (128, 128, 128) gives c, m and y of 127, so k is 127 and the output is 0, 0, 0 and
        // 127/255 ≈ 0.498. Orange (255, 128, 0) gives k 0 and the output 0, 127/255, 1, 0.
        const double k = std::min(c, std::min(m, y));
        number((c - k) / 255.0, true);
        number((m - k) / 255.0, false);
        number((y - k) / 255.0, false);
        number(k / 255.0, false);
    }
    return out;
}

QByteArray GetColorString(const QColor &color, qint32 colorSpace)
{
    char text[kColorRoom];
    return QByteArray(text, WriteColorString(text, color, colorSpace) - text);
}

PDFMatrix GetTransformMatrix(const PDFVectorPtr &position, double pageHeight, double rotation,
                             const PDFVectorPtr &pointOfRotation, const PDFVectorPtr &scale,
                             const PDFVectorPtr &pointOfScale, const PDFVectorPtr &size)
{
    // Rotation and scaling count only together with their point, so a rotation with no point of
    // rotation, or a scale with no point of scale, is dropped here and never reaches the throwing
    // checks in the Append functions.
    const bool rotating = pointOfRotation && rotation != 0.0;
    const bool scaling = scale && (scale->X != 1.0 || scale->Y != 1.0) && pointOfScale;

    // Layout y grows downward from the top of the page, and PDF y grows upward, so each point
    // becomes (X, pageHeight - Y).
    const auto p = position ? std::make_shared<PDFVector>(position->X, pageHeight - position->Y)
                            : std::make_shared<PDFVector>(0.0, pageHeight);
    PDFVectorPtr r0;
    PDFVectorPtr s0;
    if (pointOfRotation)
        r0 = std::make_shared<PDFVector>(pointOfRotation->X, pageHeight - pointOfRotation->Y);
    if (pointOfScale)
        s0 = std::make_shared<PDFVector>(pointOfScale->X, pageHeight - pointOfScale->Y);

    QList<PDFMatrix> matrices;
    PDFVectorPtr anchor;
    if (rotating && scaling) {
        AppendRotationCode(rotation, r0, matrices);
        // The scaling matrices follow the rotation in the list, so they act on a point before it.
        // Their point is therefore taken relative to the rotation point, and s0 becomes the
        // anchor.
        AppendScalingCode(scale, s0->Minus(r0), matrices);
        anchor = s0;
    } else if (rotating) {
        anchor = AppendRotationCode(rotation, r0, matrices);
    } else if (scaling) {
        anchor = AppendScalingCode(scale, s0, matrices);
    } else {
        // Position (10, 20), page height 800, size (50, 30) and no rotation or scale give a move
        // to (10, 780) and a stretch of (50, 30), whose product is 50 0 0 30 10 780.
        matrices.append(PDFMatrix(1, 0, 0, 1, p->X, p->Y));
    }

    // The rotation and scale matrices end with a move to the anchor. This move by p minus the
    // anchor acts before them, and it is left out when p equals the anchor.
    if (anchor && !p->Equals(anchor))
        matrices.append(PDFMatrix(1, 0, 0, 1, p->X - anchor->X, p->Y - anchor->Y));
    if (size)
        matrices.append(PDFMatrix(size->X, 0, 0, size->Y, 0, 0));

    // The last matrix appended acts first on a point.
    PDFMatrix product;
    for (const PDFMatrix &m : std::as_const(matrices))
        product = m.Operator_Multiply(product);
    return product;
}

QByteArray GetTransformCode(const PDFVectorPtr &position, double pageHeight, double rotation,
                            const PDFVectorPtr &pointOfRotation, const PDFVectorPtr &scale,
                            const PDFVectorPtr &pointOfScale, const PDFVectorPtr &size)
{
    return GetTransformMatrix(position, pageHeight, rotation, pointOfRotation, scale,
                              pointOfScale, size)
        .PDFCode(false);
}

PDFVectorPtr AppendRotationCode(double rotation, const PDFVectorPtr &point,
                                QList<PDFMatrix> &matrices)
{
    // A zero rotation returns before the point is checked, so a null point is accepted then.
    if (rotation == 0.0)
        return nullptr;
    if (!point)
        throw PDFNullObjectError("AppendRotationCode: no point of rotation");
    const double s = std::sin(rotation);
    const double c = std::cos(rotation);
    if (point->X != 0.0 || point->Y != 0.0)
        matrices.append(PDFMatrix(1, 0, 0, 1, point->X, point->Y));
    // (cos, sin, -sin, cos) turns counterclockwise by `rotation` radians in PDF's upward-y space.
    matrices.append(PDFMatrix(c, s, -s, c, 0, 0));
    return point;
}

PDFVectorPtr AppendScalingCode(const PDFVectorPtr &scale, const PDFVectorPtr &point,
                               QList<PDFMatrix> &matrices)
{
    // Unlike the rotation, a null scale throws even when no scaling would follow; a missing point
    // throws only for a scale other than (1, 1).
    if (!scale)
        throw PDFNullObjectError("AppendScalingCode: no scale");
    if (scale->X == 1.0 && scale->Y == 1.0)
        return nullptr;
    if (!point)
        throw PDFNullObjectError("AppendScalingCode: no point of scale");
    if (point->X != 0.0 || point->Y != 0.0)
        matrices.append(PDFMatrix(1, 0, 0, 1, point->X, point->Y));
    matrices.append(PDFMatrix(scale->X, 0, 0, scale->Y, 0, 0));
    return point;
}

double MaxD(const QList<double> &values, bool unused)
{
    Q_UNUSED(unused);
    if (values.isEmpty())
        return 0.0;
    // Starting from the first value, not from 0, keeps negative lists right: (-3, -1) gives -1.
    double result = values.first();
    for (const double v : values)
        if (result < v)
            result = v;
    return result;
}

namespace {

// Scans from index 0; an entry replaces the best one only when strictly better, so the
// first of equal extremes wins and a NaN coordinate never does.
template<typename Better>
PDFVectorPtr extreme(const QList<PDFVectorPtr> &values, Better better)
{
    if (values.isEmpty())
        return nullptr;
    PDFVectorPtr best = values.first();
    for (const PDFVectorPtr &entry : values) {
        if (!entry || !best)
            throw PDFNullObjectError("PDFUtil: null vector in list");
        if (better(*entry, *best))
            best = entry;
    }
    return best;
}

} // namespace

PDFVectorPtr MinX(const QList<PDFVectorPtr> &values, bool unused)
{
    Q_UNUSED(unused);
    return extreme(values, [](const PDFVector &e, const PDFVector &b) { return e.X < b.X; });
}

PDFVectorPtr MaxX(const QList<PDFVectorPtr> &values, bool unused)
{
    Q_UNUSED(unused);
    return extreme(values, [](const PDFVector &e, const PDFVector &b) { return b.X < e.X; });
}

PDFVectorPtr MinY(const QList<PDFVectorPtr> &values, bool unused)
{
    Q_UNUSED(unused);
    return extreme(values, [](const PDFVector &e, const PDFVector &b) { return e.Y < b.Y; });
}

PDFVectorPtr MaxY(const QList<PDFVectorPtr> &values, bool unused)
{
    Q_UNUSED(unused);
    return extreme(values, [](const PDFVector &e, const PDFVector &b) { return b.Y < e.Y; });
}

} // namespace PDFUtil
