#pragma once

#include <QByteArray>

// An affine transformation as a full 3x3 matrix in the layout of the PDF operands
// [a b c d e f]: row 0 = (a, b, 0), row 1 = (c, d, 0), row 2 = (e, f, 1). Points are row
// vectors multiplied on the left, so row 2 holds the translation.
class PDFMatrix
{
public:
    double values[3][3] = {};

    // The identity.
    PDFMatrix();
    PDFMatrix(double a, double b, double c, double d, double e, double f);

    // self x other: a point transformed by the product goes through self first, then other.
    PDFMatrix Operator_Multiply(const PDFMatrix &other) const;
    // "a b c d e f cm " ("Tm " for a text matrix), or nothing for the identity.
    QByteArray PDFCode(bool textMatrix) const;
    // Exact comparison with the identity, all nine elements.
    bool IsIdentity() const;
};
