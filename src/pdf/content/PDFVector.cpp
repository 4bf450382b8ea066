/*
 * Implements vector arithmetic. The operator forms accept a null operand and return a fixed
 * fallback. The named forms pass the operand through need, which throws PDFNullObjectError before
 * anything is computed or changed. Results are fresh vectors from make, and the in-place forms
 * write X and Y only after the operand has passed need.
 */
#include "PDFVector.h"

#include <cmath>
#include <limits>

#include "PDFMatrix.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

namespace {

const PDFVector &need(const PDFVectorPtr &v)
{
    if (!v)
        throw PDFNullObjectError("PDFVector: null vector operand");
    return *v;
}

PDFVectorPtr make(double x, double y)
{
    return std::make_shared<PDFVector>(x, y);
}

} // namespace

PDFVector::PDFVector() = default;

PDFVector::PDFVector(double x, double y) : X(x), Y(y) { }

// Copy ignores a null operand, so the default (0, 0) stays.
PDFVector::PDFVector(const PDFVectorPtr &other)
{
    Copy(other);
}

PDFVectorPtr PDFVector::Operator_Divide(double s) const
{
    // Division by zero follows floating point: (1, -1) / 0 gives (+inf, -inf), and 0 / 0 gives
    // NaN.
    return make(X / s, Y / s);
}

PDFVectorPtr PDFVector::Operator_Divide(const PDFVectorPtr &other) const
{
    if (!other) {
        const double inf = std::numeric_limits<double>::infinity();
        return make(inf, inf);
    }
    return make(X / other->X, Y / other->Y);
}

PDFVectorPtr PDFVector::Operator_Multiply(double s) const
{
    return make(X * s, Y * s);
}

PDFVectorPtr PDFVector::Operator_Multiply(const PDFVectorPtr &other) const
{
    if (!other)
        return make(0.0, 0.0);
    return make(X * other->X, Y * other->Y);
}

// Gives the same result as Operator_Multiply(double).
PDFVectorPtr PDFVector::Operator_MultiplyRight(double s) const
{
    return make(X * s, Y * s);
}

PDFVectorPtr PDFVector::Operator_Add(const PDFVectorPtr &other) const
{
    if (!other)
        return make(X, Y);
    return make(X + other->X, Y + other->Y);
}

PDFVectorPtr PDFVector::Operator_Subtract(const PDFVectorPtr &other) const
{
    if (!other)
        return make(X, Y);
    return make(X - other->X, Y - other->Y);
}

PDFVectorPtr PDFVector::Operator_Multiply(const PDFMatrix &m) const
{
    const auto &v = m.values;
    // Row-vector product with the translation taken from row 2: (1, 0, 0, 1, 5, 7) moves (2, 3) to
    // (7, 10), and (2, 0, 0, 2, 0, 0) scales it to (4, 6).
    return make((v[0][0] * X + v[1][0] * Y) + v[2][0], (v[0][1] * X + v[1][1] * Y) + v[2][1]);
}

void PDFVector::Copy(const PDFVectorPtr &other)
{
    if (!other)
        return;
    X = other->X;
    Y = other->Y;
}

bool PDFVector::Equals(const PDFVectorPtr &other) const
{
    // Null is never equal, and NaN components make a vector unequal even to itself.
    return other && X == other->X && Y == other->Y;
}

qint32 PDFVector::Operator_Compare(const PDFVectorPtr &other) const
{
    if (!other)
        return 1;
    if (X == other->X && Y == other->Y)
        return 0;
    // Unequal vectors of equal length compare as 0: (3, 4) against (-4, 3), both of length 5.
    const double d = Length() - other->Length();
    if (d < 0)
        return -1;
    if (d > 0)
        return 1;
    return 0; // equal lengths, or a NaN length
}

double PDFVector::Length() const
{
    return std::sqrt(X * X + Y * Y);
}

PDFVectorPtr PDFVector::Minus(const PDFVectorPtr &other) const
{
    const PDFVector &o = need(other);
    return make(X - o.X, Y - o.Y);
}

void PDFVector::Subtract(const PDFVectorPtr &other)
{
    const PDFVector &o = need(other);
    X = X - o.X;
    Y = Y - o.Y;
}

void PDFVector::Add(const PDFVectorPtr &other)
{
    const PDFVector &o = need(other);
    X = X + o.X;
    Y = Y + o.Y;
}

PDFVectorPtr PDFVector::Plus(const PDFVectorPtr &other) const
{
    const PDFVector &o = need(other);
    return make(X + o.X, Y + o.Y);
}

PDFVectorPtr PDFVector::Times(const PDFVectorPtr &other) const
{
    const PDFVector &o = need(other);
    return make(X * o.X, Y * o.Y);
}

void PDFVector::MultiplyBy(const PDFVectorPtr &other)
{
    const PDFVector &o = need(other);
    X = X * o.X;
    Y = Y * o.Y;
}

void PDFVector::DivideBy(const PDFVectorPtr &other)
{
    const PDFVector &o = need(other);
    // A zero component of the divisor gives an infinite or NaN result, not an error.
    X = X / o.X;
    Y = Y / o.Y;
}

PDFVectorPtr PDFVector::DividedBy(const PDFVectorPtr &other) const
{
    const PDFVector &o = need(other);
    return make(X / o.X, Y / o.Y);
}

PDFVectorPtr PDFVector::_InvertedY() const
{
    return make(X, -Y);
}

QByteArray PDFVector::_ToString() const
{
    return PDFUtil::FStr(X, 3) + ' ' + PDFUtil::FStr(Y, 3);
}
