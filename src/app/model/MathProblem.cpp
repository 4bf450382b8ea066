#include "MathProblem.h"

#include "Globals.h"
#include "MyGraphicsInterface.h"
#include "Random.h"

#include <algorithm>
#include <limits>

MathProblem::MathProblem(Random *source, qint32 retries)
{
    if (!source) {
        mOwnRandom = std::make_shared<Random>();
        source = mOwnRandom.get();
    }
    r = source;
    Retries = retries;
    OperatorStrings = SignsWith(QStringLiteral("x"), QStringLiteral(":"));
}

MathProblem::~MathProblem() = default;

void MathProblem::UseSigns(const QString &multiply, const QString &divide)
{
    if (OperatorStrings.size() > Division) {
        OperatorStrings[Multiplication] = multiply;
        OperatorStrings[Division] = divide;
    }
}

QStringList MathProblem::SignsWith(const QString &multiply, const QString &divide)
{
    return {QStringLiteral("+"), QStringLiteral("-"), multiply, divide};
}

QString MathProblem::DivisionByZeroText(qint32 operand1)
{
    return operand1 < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

QList<qint32> MathProblem::OperatorsForRow(qint32 row)
{
    switch (row) {
    case 1: return {Subtraction};
    case 2: return {Addition, Subtraction};
    case 3: return {Multiplication};
    case 4: return {Division};
    case 5: return {Multiplication, Division};
    case 6: return {Addition, Subtraction, Multiplication, Division};
    default: return {Addition};
    }
}

namespace {

QString SignAt(const QStringList &signs, qint32 index, const QString &fallback)
{
    if (signs.isEmpty())
        return fallback;
    return signs.at(std::clamp<qint64>(index, 0, signs.size() - 1));
}

// The characters of `value` written in decimal, its minus sign included.
qint32 decimalLength(qint32 value)
{
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    qint32 length = value < 0 ? 2 : 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++length;
    }
    return length;
}

} // namespace

QString MathProblem::MultiplySign(const QStringList &signs, qint32 index)
{
    return SignAt(signs, index, QStringLiteral("x"));
}

QString MathProblem::DivideSign(const QStringList &signs, qint32 index)
{
    return SignAt(signs, index, QStringLiteral(":"));
}

void MathProblem::UpdateProblem(const ProblemSettings &s)
{
    Operand1_Min = s.operand1Min;
    Operand1_Max = s.operand1Max;
    Operand2_Min = s.operand2Min;
    Operand2_Max = s.operand2Max;
    Result_Min = s.resultMin;
    Result_Max = s.resultMax;
    Operators = s.operators.isEmpty() ? QList<qint32>{Addition} : s.operators;
    Generate();
}

std::optional<ResultRange> MathProblem::AutoResult(const ProblemSettings &settings)
{
    // The scratch problem, with a source of its own, supplies the operand bounds and the
    // operator set.
    MathProblem scratch(nullptr, 100);
    scratch.UpdateProblem(settings);
    const qint64 a1 = scratch.Operand1_Min, a2 = scratch.Operand1_Max;
    const qint64 b1 = scratch.Operand2_Min, b2 = scratch.Operand2_Max;

    // The value of each operator at the four corners of the operand ranges, exact in 64 bits and
    // saturated to 32 bits: a wrapped corner would give a range that misses the real results.
    QList<qint32> candidates;
    const auto add = [&](qint64 value) { candidates.append(Globals::ClampInt32(value)); };
    const auto quotient = [](qint64 x, qint64 d) { return Globals::ToInt32(double(x) / double(d)); };
    for (qint32 op : scratch.Operators) {
        switch (op) {
        case Addition: add(a1 + b1); add(a1 + b2); add(a2 + b1); add(a2 + b2); break;
        case Subtraction: add(a1 - b1); add(a1 - b2); add(a2 - b1); add(a2 - b2); break;
        case Multiplication: add(a1 * b1); add(a1 * b2); add(a2 * b1); add(a2 * b2); break;
        case Division: {
            const qint64 d1 = b1 == 0 ? 1 : b1;
            const qint64 d2 = b2 == 0 ? 1 : b2;
            add(quotient(a1, d1)); add(quotient(a1, d2)); add(quotient(a2, d1)); add(quotient(a2, d2));
            break;
        }
        default: break;
        }
    }
    if (candidates.isEmpty())
        return std::nullopt;
    ResultRange range{std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()};
    for (qint32 c : candidates) {
        range.minimum = std::min(range.minimum, c);
        range.maximum = std::max(range.maximum, c);
    }
    return range;
}

QString MathProblem::OperatorStr() const
{
    if (Operator >= 0 && Operator < OperatorStrings.size())
        return OperatorStrings.at(Operator);
    return QString();
}

QString MathProblem::Operand1Str() const
{
    return Globals::fmt(Operand1);
}

QString MathProblem::Operand2Str() const
{
    return Globals::fmt(Operand2);
}

QString MathProblem::ResultStr() const
{
    if (mInf)
        return DivisionByZeroText(Operand1);
    return Globals::fmt(Result);
}

void MathProblem::Generate()
{
    Error = false;
    qint32 tries = 0;

    // An empty operator set has nothing to draw from: the problem cannot be made.
    if (Operators.isEmpty()) {
        Error = true;
        return;
    }
    // One operator for the whole call.
    const qint32 k = r->InRange(0, qint32(Operators.size() - 1));
    Operator = Operators.at(qBound(qsizetype(0), qsizetype(k), Operators.size() - 1));

    for (;;) {
        if (Retries <= tries) {
            Error = true;
            return;
        }
        ++tries;
        mInf = false;

        Operand1 = r->InRange(Operand1_Min, Operand1_Max);
        Operand2 = r->InRange(Operand2_Min, Operand2_Max);

        // Exact results in 64 bits; one that does not fit 32 bits is kept saturated and refused.
        bool fits = true;
        const qint64 a = Operand1;
        const qint64 b = Operand2;
        qint64 exact = 0;
        switch (Operator) {
        case Addition: exact = a + b; break;
        case Subtraction: exact = a - b; break;
        case Multiplication: exact = a * b; break;
        case Division:
            if (b == 0) {
                mInf = true;
                exact = 0;
            } else {
                // Truncated toward zero; the top operand becomes the exact multiple. Only the
                // smallest value divided by -1 leaves the 32-bit range.
                exact = a / b;
            }
            break;
        default: exact = 0; break;
        }
        if (exact > std::numeric_limits<qint32>::max() || exact < std::numeric_limits<qint32>::min())
            fits = false;
        Result = Globals::ClampInt32(exact);
        if (Operator == Division && !mInf)
            Operand1 = Globals::ClampInt32(qint64(Result) * b);

        const bool accepted = fits && !mInf && Result_Min <= Result && Result <= Result_Max
            && Operand1_Min <= Operand1 && Operand1 <= Operand1_Max
            && Operand2_Min <= Operand2 && Operand2 <= Operand2_Max;
        if (accepted)
            return;
    }
}

qint32 MathProblem::TextWidth() const
{
    // Counted, not written out: a page asks it twice for every problem.
    qint32 widest = 1;
    for (qint32 bound : {Operand1_Min, Operand1_Max, Operand2_Min, Operand2_Max, Result_Min, Result_Max})
        widest = std::max(widest, decimalLength(bound));
    return widest;
}

qint32 MathProblem::Width(const MyGraphicsInterface *g) const
{
    if (!g)
        return 0;
    const qint32 n = TextWidth();
    // n eights; at most 11 digits, so 64 bits always hold it.
    qint64 template8 = 0;
    for (qint32 i = 0; i < n; ++i)
        template8 = template8 * 10 + 8;
    return g->StringWidth(QStringLiteral("+ ") + Globals::fmt(template8));
}

qint32 MathProblem::Height(const MyGraphicsInterface *g) const
{
    if (!g)
        return 0;
    return Globals::ToInt32(3.5 * g->TextHeight());
}

void MathProblem::Draw(MyGraphicsInterface *g, qint32 x, qint32 y, bool showResult)
{
    if (!g)
        return;
    // Sums of coordinates in 64 bits, saturated where they are handed on.
    auto at = [](qint64 v) { return Globals::ClampInt32(v); };
    // The font does not change while the problem is drawn: its width is measured once.
    const qint32 width = Width(g);

    const QString top = Operand1Str();
    g->DrawString(top, at(qint64(x) + width - g->StringWidth(top)), at(qint64(y) + g->TextHeight()));

    const QString bottom = Operand2Str();
    g->DrawString(bottom, at(qint64(x) + width - g->StringWidth(bottom)), at(qint64(y) + 2 * qint64(g->TextHeight())));

    g->DrawString(OperatorStr(), x, at(qint64(y) + 2 * qint64(g->TextHeight())));

    if (showResult) {
        const QString result = ResultStr();
        g->DrawString(result, at(qint64(x) + width - g->StringWidth(result)),
                      Globals::ToInt32(double(y) + 3.5 * g->TextHeight()));
    }

    g->PenHeight(std::max(1.0, g->TextHeight() / 10.0));

    const qint32 ry = Globals::ToInt32(double(y) + 2.5 * g->TextHeight());
    g->DrawLine(x, ry, at(qint64(x) + width), ry);
}
