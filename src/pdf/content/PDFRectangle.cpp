/*
 * Keeps the rectangle as Left, Top, Width and Height. The shift events change only Left and Top,
 * and each corner getter builds a new vector from the fields. AppendPDFCode places the four
 * corners in PDF space and writes them as a closed path followed by the draw command.
 */
#include "PDFRectangle.h"

#include "PDFUtil.h"

PDFRectangle::PDFRectangle(double left, double top, double width, double height)
    : Width(width), Top(top), Left(left), Height(height)
{
}

void PDFRectangle::AdjustLeftEvent(double delta) { Left = Left + delta; }
void PDFRectangle::AdjustTopEvent(double delta) { Top = Top + delta; }

PDFVectorPtr PDFRectangle::GetPointBottomLeft()
{
    return std::make_shared<PDFVector>(Left, Top + Height);
}

PDFVectorPtr PDFRectangle::GetPointBottomRight()
{
    return std::make_shared<PDFVector>(Left + Width, Top + Height);
}

PDFVectorPtr PDFRectangle::GetPointCenter()
{
    return std::make_shared<PDFVector>(Left + Width / 2, Top + Height / 2);
}

PDFVectorPtr PDFRectangle::GetPointTopLeft()
{
    return std::make_shared<PDFVector>(Left, Top);
}

PDFVectorPtr PDFRectangle::GetPointTopRight()
{
    return std::make_shared<PDFVector>(Left + Width, Top);
}

QByteArray PDFRectangle::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                    PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

void PDFRectangle::AppendPDFCode(StringBuffer &out, const PDFXObjectList &, double pageHeight,
                                 PDFGraphicsState &state)
{
    const double right = Left + Width;
    const double bottom = Top + Height;
    // Top-left, top-right, bottom-right, bottom-left: Left 10, Top 20, Width 30 and Height 40 give
    // (10, 20), (40, 20), (40, 60) and (10, 60).
    PathPoint p[] = { { Left, Top }, { right, Top }, { right, bottom }, { Left, bottom } };
    // When placePoints reports failure nothing is appended.
    if (!placePoints(p, 4, pageHeight))
        return;
    AppendCommonPDFCode(out, state);
    appendPoint(out, p[0], " m ");
    appendPoint(out, p[1], " l ");
    appendPoint(out, p[2], " l ");
    // The fourth side comes from the closepath, not from a lineto.
    appendPoint(out, p[3], " l h ");
    out.Append(DrawCommand());
    out.Append("\n");
}
