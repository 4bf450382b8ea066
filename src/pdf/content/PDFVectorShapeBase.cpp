/*
 * Stores the paint settings and turns them into PDF content. The setters refuse values that
 * readers reject. AppendCommonPDFCode writes colour, dash, width, cap and join operators only when
 * PDFGraphicsState does not already hold them, and DrawCommand picks the path-painting operator.
 * Each operator is identified by a numeric key and a Source pair made of a value and a kind tag,
 * so equal numbers of different settings never match. For paths, placePoints maps layout points
 * into PDF space in place, by a y flip or by the placement matrix, and appendPoint formats them.
 */
#include "PDFVectorShapeBase.h"

#include <cmath>
#include <cstring>

#include "PDFContentUtil.h"
#include "PDFDocumentException.h"
#include "PDFGraphicsState.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

PDFVectorShapeBase::PDFVectorShapeBase()
    : mLineCapStyle(0),
      mLineJoinStyle(0),
      mStrokeColor(0, 0, 0),
      mStrokeWidth(1.0),
      mStroke(true),
      mFill(false),
      mFillColor(255, 255, 255),
      mFillRule(0)
{
}

namespace {

// Line caps and joins are 0, 1 or 2; readers refuse any other.
qint32 checkedStyle(qint32 style, const char *what)
{
    // Example: 3 or -1 throws UnwritableValue with a message naming "cap" or "join". Values 0, 1
    // and 2 are returned unchanged, so a setter can assign in one expression.
    if (style < 0 || style > 2)
        throw PDFDocumentException(QStringLiteral("A line %1 style of %2 cannot be written: PDF readers take 0, 1 "
                                                  "and 2.")
                                       .arg(QLatin1String(what))
                                       .arg(style),
                                   PDFDocumentException::UnwritableValue);
    return style;
}

} // namespace

PDFDashPatternPtr PDFVectorShapeBase::DashPattern() const { return mDashPattern; }
void PDFVectorShapeBase::setDashPattern(PDFDashPatternPtr pattern)
{
    // The pattern is checked before it is stored, so a Check that throws leaves the previous
    // pattern in place; a null pattern skips the check and later yields a solid dash.
    if (pattern)
        pattern->Check();
    mDashPattern = std::move(pattern);
}
bool PDFVectorShapeBase::Fill() const { return mFill; }
void PDFVectorShapeBase::setFill(bool fill) { mFill = fill; }
QColor PDFVectorShapeBase::FillColor() const { return mFillColor; }
void PDFVectorShapeBase::setFillColor(const QColor &color) { mFillColor = color; }
qint32 PDFVectorShapeBase::FillRule() const { return mFillRule; }
void PDFVectorShapeBase::setFillRule(qint32 rule) { mFillRule = rule; }
qint32 PDFVectorShapeBase::LineCapStyle() const { return mLineCapStyle; }
void PDFVectorShapeBase::setLineCapStyle(qint32 style) { mLineCapStyle = checkedStyle(style, "cap"); }
qint32 PDFVectorShapeBase::LineJoinStyle() const { return mLineJoinStyle; }
void PDFVectorShapeBase::setLineJoinStyle(qint32 style) { mLineJoinStyle = checkedStyle(style, "join"); }
bool PDFVectorShapeBase::Stroke() const { return mStroke; }
void PDFVectorShapeBase::setStroke(bool stroke) { mStroke = stroke; }
QColor PDFVectorShapeBase::StrokeColor() const { return mStrokeColor; }
void PDFVectorShapeBase::setStrokeColor(const QColor &color) { mStrokeColor = color; }
double PDFVectorShapeBase::StrokeWidth() const { return mStrokeWidth; }
void PDFVectorShapeBase::setStrokeWidth(double width)
{
    // Widths are never negative in PDF. A width that is not finite leaves the outline out
    // when the shape is written.
    if (std::isfinite(width) && width < 0)
        throw PDFDocumentException(QStringLiteral("A line width of %1 points cannot be written: line widths are "
                                                  "never negative.")
                                       .arg(width, 0, 'g', 17),
                                   PDFDocumentException::UnwritableValue);
    mStrokeWidth = width;
}

// Builds the operators into a fresh buffer through the same state as AppendCommonPDFCode, so
// calling it also records those operators as in force.
QByteArray PDFVectorShapeBase::CommonPDFCode(PDFGraphicsState &state)
{
    StringBuffer code;
    AppendCommonPDFCode(code, state);
    return code.data();
}

namespace {

using Source = PDFGraphicsState::Source;

// What each remembered operator is made from; the tag in `second` keeps kinds apart.
enum SourceKind : quint64 { kColour = 1, kSolidDash, kWidth, kCap, kJoin };

Source colourSource(const QColor &color, qint32 colorSpace)
{
    const QColor rgb = color.toRgb();
    // The colour space goes in the high 32 bits and 8-bit red, green and blue in the low 24, so
    // the same colour in two spaces gives two sources. Example: space 1 with red 255, green 0,
    // blue 128 gives 0x100FF0080. Calling toRgb first makes the value independent of how the
    // QColor was specified.
    const quint64 value = (quint64(quint32(colorSpace)) << 32) | (quint64(rgb.red() & 0xFF) << 16)
        | (quint64(rgb.green() & 0xFF) << 8) | quint64(rgb.blue() & 0xFF);
    return { value, kColour };
}

Source doubleSource(double value, SourceKind kind)
{
    quint64 bits;
    // Copies the double's bits so the comparison is exact: 1.0 and 1.0000001 differ, and +0.0 and
    // -0.0 give different sources.
    std::memcpy(&bits, &value, sizeof bits);
    return { bits, quint64(kind) };
}

// One colour operator, made only when the state does not already hold it from this colour.
void appendColour(StringBuffer &out, PDFGraphicsState &state, qint32 key, const QColor &color,
                  qint32 colorSpace, const char *op)
{
    const Source source = colourSource(color, colorSpace);
    // When the state already holds this colour under this key, nothing is written, so a run of
    // shapes in the same colour sets it once.
    if (state.InForce(key, source))
        return;
    // Written in place: a page of problems sets a colour for every rule and box.
    char code[PDFUtil::kColorRoom + 8];
    char *end = PDFUtil::WriteColorString(code, color, colorSpace);
    *end++ = ' ';
    // Copies the operator after the colour numbers and stops at the buffer's end; the eight bytes
    // beyond kColorRoom hold the space and the operator name.
    for (const char *c = op; *c && end < code + sizeof code; ++c)
        *end++ = *c;
    // Hands the code to the state together with the key and source, the pair that InForce compares
    // on later calls.
    state.ProcessInto(out, QByteArrayView(code, end - code), key, source);
}

void appendStyle(StringBuffer &out, PDFGraphicsState &state, qint32 key, qint32 value,
                 SourceKind kind, const char *op)
{
    // The style is reinterpreted as unsigned and tagged with its kind, so cap 1 and join 1 give
    // different sources as well as different keys.
    const Source source{ quint64(quint32(value)), quint64(kind) };
    if (state.InForce(key, source))
        return;
    // Example: value 1 with op " J" produces "1 J".
    out.Append(state.Process(QByteArray::number(value) + op, key, source));
}

} // namespace

void PDFVectorShapeBase::AppendCommonPDFCode(StringBuffer &out, PDFGraphicsState &state)
{
    // Colours: fill before stroke, each under its own key; no operator for another space.
    if (mColorSpace == PDFUtil::kColorSpaceRGB || mColorSpace == PDFUtil::kColorSpaceCMYK) {
        const bool rgb = mColorSpace == PDFUtil::kColorSpaceRGB;
        // Fill uses key 2 and stroke key 1. A colour is written only for the painting that uses
        // it, so an unfilled shape leaves the fill colour in force untouched.
        if (mFill)
            appendColour(out, state, 2, mFillColor, mColorSpace, rgb ? "rg" : "k");
        if (mStroke)
            appendColour(out, state, 1, mStrokeColor, mColorSpace, rgb ? "RG" : "K");
    }
    // The dash goes out whether the shape is stroked or not.
    if (mDashPattern) {
        // A set pattern is passed to Process without a source, so unlike the solid dash it is
        // never skipped by an InForce check.
        out.Append(state.Process(mDashPattern->_GetDashPatternString() + " d", 3));
    } else {
        // A null pattern means solid. It is recorded as value 0 with kind kSolidDash, so a second
        // solid shape writes no dash.
        const Source solid{ 0, kSolidDash };
        if (!state.InForce(3, solid))
            out.Append(state.Process(QByteArrayLiteral("[ ] 0 d"), 3, solid));
    }
    if (mStroke) {
        const Source width = doubleSource(mStrokeWidth, kWidth);
        // Key 11 holds the width; with the bit-exact source, the width is written again only when
        // its double differs from the one in force.
        if (!state.InForce(11, width)) {
            char code[PDFUtil::kNumberRoom + 2];
            // WriteFStr is called with argument 3 and writes into a stack buffer sized for one
            // number plus " w".
            char *end = PDFUtil::WriteFStr(code, mStrokeWidth, 3);
            *end++ = ' ';
            *end++ = 'w';
            state.ProcessInto(out, QByteArrayView(code, end - code), 11, width);
        }
        // Cap (key 5) and join (key 4) matter only for stroking, so unstroked shapes leave them as
        // they are.
        appendStyle(out, state, 5, mLineCapStyle, kCap, " J");
        appendStyle(out, state, 4, mLineJoinStyle, kJoin, " j");
    }
}

QByteArray PDFVectorShapeBase::DrawCommand() const
{
    const bool fill = Fill();
    const bool stroke = Stroke();
    // Example: fill and stroke give "B", fill only "f", stroke only "S", and neither "n", which
    // ends the path without painting it.
    QByteArray op = fill ? (stroke ? "B" : "f") : (stroke ? "S" : "n");
    // The "*" is added only when filling with rule 1, giving "B*" or "f*". Any other rule value
    // keeps the nonzero operator, and unfilled shapes ignore the rule.
    if (fill && FillRule() == 1)
        op += '*';
    return op;
}

PDFMatrix PDFVectorShapeBase::placementMatrix(double pageHeight)
{
    const PDFVectorPtr pointOfRotation = PointOfRotation();
    const PDFVectorPtr pointOfScale = PointOfScale();
    // An unset point of rotation and an unset point of scale each fall back to the centre on their
    // own, so a shape with only a rotation point still scales about its centre.
    const PDFVectorPtr rotationPoint = pointOfRotation ? pointOfRotation : GetCenterPoint();
    const PDFVectorPtr scalePoint = pointOfScale ? pointOfScale : GetCenterPoint();
    return PDFUtil::GetTransformMatrix(nullptr, pageHeight, mRotation, rotationPoint, Scale(),
                                       scalePoint, nullptr);
}

QList<PDFVectorPtr> PDFVectorShapeBase::toPDFSpace(const QList<PDFVectorPtr> &layoutPoints,
                                                   const PDFMatrix &m)
{
    QList<PDFVectorPtr> out;
    out.reserve(layoutPoints.size());
    for (const PDFVectorPtr &p : layoutPoints) {
        // A null entry throws PDFNullObjectError, so no partial list is returned.
        if (!p)
            throw PDFNullObjectError("shape: null point");
        // y is negated before the matrix is applied, matching the layout's downward y.
        out.append(PDFVector(p->X, -p->Y).Operator_Multiply(m));
    }
    return out;
}

bool PDFVectorShapeBase::PlacedAsLaidOut() const
{
    // The rotation is compared exactly with 0.0, so any nonzero rotation, however small, takes the
    // matrix path.
    return mRotation == 0.0 && Unscaled();
}

bool PDFVectorShapeBase::placePoints(PathPoint *points, qsizetype count, double pageHeight)
{
    if (PlacedAsLaidOut()) {
        // Only y flips here. Example: with page height 792, y 100 becomes 692 and x is unchanged.
        for (qsizetype i = 0; i < count; ++i)
            points[i].y = pageHeight - points[i].y;
    } else {
        // The same arithmetic as a vector (x, -y) times the matrix.
        const auto &v = placementMatrix(pageHeight).values;
        for (qsizetype i = 0; i < count; ++i) {
            const double x = points[i].x;
            const double y = -points[i].y;
            // Row-vector product: x' = v00*x + v10*y + v20 and y' = v01*x + v11*y + v21, with the
            // translation in the third row.
            points[i] = { (v[0][0] * x + v[1][0] * y) + v[2][0], (v[0][1] * x + v[1][1] * y) + v[2][1] };
        }
    }
    // Finiteness is checked after placing, so a finite point that the matrix pushes to infinity
    // also leaves the shape out; the points are already overwritten when false is returned.
    for (qsizetype i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    // A stroke width that is not finite cannot be drawn either: the same rule as a point.
    return !mStroke || std::isfinite(mStrokeWidth);
}

void PDFVectorShapeBase::appendPoint(StringBuffer &out, const PathPoint &p, const char *op)
{
    // Room for two numbers, a space and at most seven bytes of op, so op must fit in that.
    char text[2 * PDFUtil::kNumberRoom + 8];
    char *end = PDFUtil::WriteFStr(text, p.x, 3);
    *end++ = ' ';
    end = PDFUtil::WriteFStr(end, p.y, 3);
    const size_t n = std::strlen(op);
    std::memcpy(end, op, n);
    // Only op's bytes are copied, without its terminating zero; the length counts exactly the
    // bytes written.
    out.AppendBytes(text, qsizetype(end + n - text));
}

bool PDFVectorShapeBase::allFinite(const QList<PDFVectorPtr> &points)
{
    // Entries must be non-null, since no null check is made here as it is in toPDFSpace; an empty
    // list returns true.
    for (const PDFVectorPtr &p : points)
        if (!std::isfinite(p->X) || !std::isfinite(p->Y))
            return false;
    return true;
}
