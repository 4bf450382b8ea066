/*
 * Draws a rectangle with curved corners. AppendPDFCode builds sixteen layout points, starting on
 * the top side CornerWidth from the right edge, then giving each corner two control points and an
 * end point. It places them in PDF space and writes curveto operators joined by lineto sides,
 * ending with closepath and the draw command.
 */
#include "PDFRoundRectangle.h"

#include "PDFUtil.h"

PDFRoundRectangle::PDFRoundRectangle(double left, double top, double width, double height)
    : Width(width), Height(height), Left(left), Top(top), CornerWidth(16), CornerHeight(16)
{
}

void PDFRoundRectangle::AdjustLeftEvent(double delta) { Left = Left + delta; }
void PDFRoundRectangle::AdjustTopEvent(double delta) { Top = Top + delta; }

PDFVectorPtr PDFRoundRectangle::GetPointBottomLeft()
{
    return std::make_shared<PDFVector>(Left, Top + Height);
}

PDFVectorPtr PDFRoundRectangle::GetPointBottomRight()
{
    return std::make_shared<PDFVector>(Left + Width, Top + Height);
}

PDFVectorPtr PDFRoundRectangle::GetPointCenter()
{
    return std::make_shared<PDFVector>(Left + Width / 2, Top + Height / 2);
}

PDFVectorPtr PDFRoundRectangle::GetPointTopLeft() { return std::make_shared<PDFVector>(Left, Top); }

PDFVectorPtr PDFRoundRectangle::GetPointTopRight()
{
    return std::make_shared<PDFVector>(Left + Width, Top);
}

QByteArray PDFRoundRectangle::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                         PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

void PDFRoundRectangle::AppendPDFCode(StringBuffer &out, const PDFXObjectList &,
                                      double pageHeight, PDFGraphicsState &state)
{
    const double r = Left + Width;
    const double b = Top + Height;
    const double cw = CornerWidth;
    const double ch = CornerHeight;
    // Control points at 0.225 of the corner extent from the box corner.
    const double k = 0.225;
    // For Left 0, Top 0, Width 100 and corners of 16: p[0] = (84, 0), p[1] = (96.4, 0), p[2] =
    // (100, 3.6) and p[3] = (100, 16), since 16 x 0.225 = 3.6.
    PathPoint p[] = { { r - cw, Top },         { r - cw * k, Top },     { r, Top + ch * k },
                      { r, Top + ch },         { r, b - ch },           { r, b - ch * k },
                      { r - cw * k, b },       { r - cw, b },           { Left + cw, b },
                      { Left + cw * k, b },    { Left, b - ch * k },    { Left, b - ch },
                      { Left, Top + ch },      { Left, Top + ch * k },  { Left + cw * k, Top },
                      { Left + cw, Top } };
    // Nothing is written when placePoints reports failure.
    if (!placePoints(p, 16, pageHeight))
        return;
    AppendCommonPDFCode(out, state);
    appendPoint(out, p[0], " m ");
    // Each corner is a curve, each side between them a straight line.
    for (int i = 1; i < 16; i += 4) {
        appendPoint(out, p[i], " ");
        appendPoint(out, p[i + 1], " ");
        appendPoint(out, p[i + 2], " c ");
        // The last curve ends at p[15] = (Left + CornerWidth, Top); no lineto follows, and the
        // closepath draws the top side back to p[0].
        if (i + 3 < 16)
            appendPoint(out, p[i + 3], " l ");
    }
    out.Append("h ");
    out.Append(DrawCommand());
    out.Append("\n");
}
