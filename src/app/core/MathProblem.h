#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class MyGraphicsInterface;
class Random;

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
    // The text drawn for each operator: "+", "-", "x", ":"; callers replace 2 and 3 with the
    // chosen signs.
    QStringList OperatorStrings;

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

    // True when the last try divided by zero.
    bool DividedByZero() const { return mInf; }

private:
    bool mInf = false;
    // The source made for a problem that was given none; shared by copies.
    std::shared_ptr<Random> mOwnRandom;
};
