#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

class MyGraphicsInterface;
class Random;

// The ranges and the operator set new problems are drawn with, all bounds inclusive.
struct ProblemSettings
{
    qint32 operand1Min = 0, operand1Max = 0;
    qint32 operand2Min = 0, operand2Max = 0;
    qint32 resultMin = 0, resultMax = 0;
    QList<qint32> operators; // operator indexes: 0 +, 1 -, 2 x, 3 :
};

// The smallest and the largest result of an automatic result range.
struct ResultRange
{
    qint32 minimum = 0;
    qint32 maximum = 0;
};

// One exercise of a worksheet: a top operand, a bottom operand, an operator and its result,
// drawn at random within the caller's ranges, and its drawing in column form.
//
// Sums, differences and products are worked out in 64 bits: a try whose exact result does not
// fit a 32-bit integer is never accepted, so a sheet never shows a wrapped-around answer.
class MathProblem
{
public:
    // Operator indexes of Operators and OperatorStrings.
    enum : qint32 { Addition = 0, Subtraction = 1, Multiplication = 2, Division = 3 };

    // Draws from r, which must outlive the problem (r is not owned); with a null r the problem
    // makes a source of its own. `retries` is the most tries one Generate makes.
    MathProblem(Random *r, qint32 retries);
    virtual ~MathProblem();

    // Bounds, all inclusive.
    qint32 Operand1_Max = 0;
    qint32 Operand1_Min = 0;
    qint32 Operand2_Max = 0;
    qint32 Operand2_Min = 0;
    // The source this problem draws from.
    Random *r = nullptr;
    // The last try.
    qint32 Operand1 = 0;
    qint32 Operand2 = 0;
    // The operator set; Generate picks one entry.
    QList<qint32> Operators;
    qint32 Operator = 0;
    qint32 Result = 0;
    qint32 Result_Min = 0;
    qint32 Result_Max = 0;
    qint32 Retries = 100;
    // Set when the last Generate found no try within the bounds.
    bool Error = false;
    // The text drawn for each operator: "+", "-", "x", ":" until UseSigns gives 2 and 3 the
    // chosen signs.
    QStringList OperatorStrings;

    // Draws multiplication and division with these signs from now on.
    void UseSigns(const QString &multiply, const QString &divide);
    // The text drawn for each operator (OperatorStrings) when multiplication and division show
    // these signs.
    static QStringList SignsWith(const QString &multiply, const QString &divide);
    // What ResultStr shows after a division of `operand1` by zero.
    static QString DivisionByZeroText(qint32 operand1);

    // The operator indexes of a row of the operator-set popup; addition for any row outside the
    // seven, -1 (nothing selected) included.
    static QList<qint32> OperatorsForRow(qint32 row);
    // Entry `index` of a sign list; an index outside the list gives its nearest entry, an empty
    // list the plain sign of the operator.
    static QString MultiplySign(const QStringList &signs, qint32 index);
    static QString DivideSign(const QStringList &signs, qint32 index);

    QString OperatorStr() const;
    QString Operand1Str() const;
    QString Operand2Str() const;
    // "Inf" or "-Inf" after a division by zero.
    QString ResultStr() const;

    // Draws the problem with the top-left corner of its box at (x, y), in g's current state;
    // the result only when asked. Leaves g's pen height at the rule's. Nothing with a null g.
    virtual void Draw(MyGraphicsInterface *g, qint32 x, qint32 y, bool showResult);
    // Width of the box in g's current font: "+ " and the widest number the bounds allow.
    // 0 with a null g.
    virtual qint32 Width(const MyGraphicsInterface *g) const;
    // Characters of the longest bound written as plain decimal text (at least 1).
    virtual qint32 TextWidth() const;
    // 3.5 text heights. 0 with a null g.
    virtual qint32 Height(const MyGraphicsInterface *g) const;
    // Draws an operator, then operands until a try fits every bound or Retries tries are used.
    virtual void Generate();

    // Gives the problem the ranges and the operator set of `settings` (addition for an empty set)
    // and draws its numbers. Its random source, retry limit and signs stay as they are.
    void UpdateProblem(const ProblemSettings &settings);

    // The automatic result range of `settings`: the smallest and the largest value each operator
    // of the set gives at the four corners of the two operand ranges (a divisor of 0 counts as 1).
    // None when the set holds no known operator.
    static std::optional<ResultRange> AutoResult(const ProblemSettings &settings);

    // True when the last try divided by zero.
    bool DividedByZero() const { return mInf; }

private:
    bool mInf = false;
    // The source made for a problem that was given none; shared by copies.
    std::shared_ptr<Random> mOwnRandom;
};
