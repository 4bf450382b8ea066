#pragma once

#include <QByteArray>
#include <memory>

#include "PDFPageContentObject.h"

class PDFMatrix;

// A point, offset or pair of scale factors. Vectors are shared by reference (PDFVectorPtr):
// Copy, Add, Subtract, MultiplyBy and DivideBy change the vector for every holder; every
// other operation leaves its operands alone and returns a new vector.
class PDFVector
{
public:
    double X = 0.0;
    double Y = 0.0;

    PDFVector();
    PDFVector(double x, double y);
    // Copies the other vector; a null one leaves (0, 0).
    explicit PDFVector(const PDFVectorPtr &other);

    // Operator forms: a null vector operand is accepted (see each for the result).
    PDFVectorPtr Operator_Divide(double s) const;
    PDFVectorPtr Operator_Divide(const PDFVectorPtr &other) const;      // null: (+inf, +inf)
    PDFVectorPtr Operator_Multiply(double s) const;
    PDFVectorPtr Operator_Multiply(const PDFVectorPtr &other) const;    // null: (0, 0)
    PDFVectorPtr Operator_MultiplyRight(double s) const;
    PDFVectorPtr Operator_Add(const PDFVectorPtr &other) const;         // null: copy of self
    PDFVectorPtr Operator_Subtract(const PDFVectorPtr &other) const;    // null: copy of self
    // The point transformed by the matrix, taken as the row vector (x, y, 1).
    PDFVectorPtr Operator_Multiply(const PDFMatrix &m) const;

    void Copy(const PDFVectorPtr &other);
    bool Equals(const PDFVectorPtr &other) const;
    // 0 for equal components, else the sign of the difference of the lengths; 1 for null.
    qint32 Operator_Compare(const PDFVectorPtr &other) const;
    double Length() const;

    // Named forms: a null operand raises PDFNullObjectError before anything changes.
    PDFVectorPtr Minus(const PDFVectorPtr &other) const;
    void Subtract(const PDFVectorPtr &other);
    void Add(const PDFVectorPtr &other);
    PDFVectorPtr Plus(const PDFVectorPtr &other) const;
    PDFVectorPtr Times(const PDFVectorPtr &other) const;
    void MultiplyBy(const PDFVectorPtr &other);
    void DivideBy(const PDFVectorPtr &other);
    PDFVectorPtr DividedBy(const PDFVectorPtr &other) const;

    // (x, -y): a layout point turned towards PDF space before the placement matrix.
    PDFVectorPtr _InvertedY() const;
    // "x y" as path operands, three decimals at most.
    QByteArray _ToString() const;
};
