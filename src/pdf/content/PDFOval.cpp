/*
 * Draws an ellipse inside its box. AppendPDFCode builds twelve layout points: four side midpoints,
 * with two control points between each pair. placePoints turns them into PDF space, and the code
 * writes one moveto and four curveto operators, followed by the draw command. The shift events
 * move only Left and Top, and each corner getter returns a new vector computed from the box
 * fields.
 */
#include "PDFOval.h"

#include "PDFUtil.h"

PDFOval::PDFOval(double left, double top, double width, double height)
    : Width(width), Height(height), Left(left), Top(top), CurveFactor(0.225)
{
}

void PDFOval::AdjustLeftEvent(double delta) { Left = Left + delta; }
void PDFOval::AdjustTopEvent(double delta) { Top = Top + delta; }

PDFVectorPtr PDFOval::GetPointBottomLeft() { return std::make_shared<PDFVector>(Left, Top + Height); }

PDFVectorPtr PDFOval::GetPointBottomRight()
{
    return std::make_shared<PDFVector>(Left + Width, Top + Height);
}

PDFVectorPtr PDFOval::GetPointCenter()
{
    return std::make_shared<PDFVector>(Left + Width / 2, Top + Height / 2);
}

PDFVectorPtr PDFOval::GetPointTopLeft() { return std::make_shared<PDFVector>(Left, Top); }
PDFVectorPtr PDFOval::GetPointTopRight() { return std::make_shared<PDFVector>(Left + Width, Top); }

QByteArray PDFOval::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                              PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

void PDFOval::AppendPDFCode(StringBuffer &out, const PDFXObjectList &, double pageHeight,
                            PDFGraphicsState &state)
{
    const double cf = CurveFactor;
    const double g = 1 - cf;
    // p[0], p[3], p[6] and p[9] are the side midpoints; for a 100 x 100 box at (0, 0) with
    // CurveFactor 0.225, p[1] = (0, 22.5), p[2] = (22.5, 0) and p[3] = (50, 0).
    PathPoint p[] = { { Left, Top + Height / 2 },
                      { Left, Top + Height * cf },
                      { Left + Width * cf, Top },
                      { Left + Width / 2, Top },
                      { Left + Width * g, Top },
                      { Left + Width, Top + Height * cf },
                      { Left + Width, Top + Height / 2 },
                      { Left + Width, Top + Height * g },
                      { Left + Width * g, Top + Height },
                      { Left + Width / 2, Top + Height },
                      { Left + Width * cf, Top + Height },
                      { Left, Top + Height * g } };
    // When placePoints reports failure nothing is appended, not even the common state code.
    if (!placePoints(p, 12, pageHeight))
        return;
    AppendCommonPDFCode(out, state);
    appendPoint(out, p[0], " m ");
    // Four curves, the last one back to the start.
    for (int i = 1; i < 12; i += 3) {
        appendPoint(out, p[i], " ");
        appendPoint(out, p[i + 1], " ");
        // For i = 10 the end index wraps from 12 to 0, which closes the curve at the start point.
        appendPoint(out, p[(i + 2) % 12], " c ");
    }
    out.Append(DrawCommand());
    out.Append("\n");
}
