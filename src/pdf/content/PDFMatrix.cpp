/*
 * Implements the affine matrix in PDF operand layout. The default constructor gives the identity,
 * composition is a full 3x3 product, and PDFCode turns the matrix into cm or Tm operator text,
 * writing nothing when IsIdentity holds.
 */
#include "PDFMatrix.h"

#include "PDFUtil.h"

PDFMatrix::PDFMatrix()
{
    // Off-diagonal elements stay zero from the member initialiser.
    values[0][0] = values[1][1] = values[2][2] = 1.0;
}

PDFMatrix::PDFMatrix(double a, double b, double c, double d, double e, double f)
{
    values[0][0] = a;
    values[0][1] = b;
    values[0][2] = 0.0;
    values[1][0] = c;
    values[1][1] = d;
    values[1][2] = 0.0;
    values[2][0] = e;
    values[2][1] = f;
    values[2][2] = 1.0;
}

PDFMatrix PDFMatrix::Operator_Multiply(const PDFMatrix &other) const
{
    PDFMatrix result;
    // Example: translate (1, 0, 0, 1, 5, 0) times scale (2, 0, 0, 2, 0, 0) gives row 2 = (10, 0,
    // 1), so the offset is scaled too.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.values[i][j] = (values[i][0] * other.values[0][j]
                                   + values[i][1] * other.values[1][j])
                + values[i][2] * other.values[2][j];
    return result;
}

QByteArray PDFMatrix::PDFCode(bool textMatrix) const
{
    if (IsIdentity())
        return {};
    QByteArray code;
    for (const double v : { values[0][0], values[0][1], values[1][0], values[1][1], values[2][0],
                            values[2][1] }) {
        code += PDFUtil::FStr(v, 3);
        code += ' ';
    }
    code += textMatrix ? "Tm " : "cm ";
    return code;
}

bool PDFMatrix::IsIdentity() const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (values[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}
