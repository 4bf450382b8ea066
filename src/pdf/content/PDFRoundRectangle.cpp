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

QByteArray PDFRoundRectangle::GetPDFCode(const PDFXObjectList &, double pageHeight,
                                         PDFGraphicsState &state)
{
    const PDFMatrix m = placementMatrix(pageHeight);
    const double r = Left + Width;
    const double b = Top + Height;
    const double cw = CornerWidth;
    const double ch = CornerHeight;
    // Control points at 0.225 of the corner extent from the box corner.
    const double k = 0.225;
    auto v = [](double x, double y) { return std::make_shared<PDFVector>(x, y); };
    const auto p = toPDFSpace({ v(r - cw, Top),
                                v(r - cw * k, Top),
                                v(r, Top + ch * k),
                                v(r, Top + ch),
                                v(r, b - ch),
                                v(r, b - ch * k),
                                v(r - cw * k, b),
                                v(r - cw, b),
                                v(Left + cw, b),
                                v(Left + cw * k, b),
                                v(Left, b - ch * k),
                                v(Left, b - ch),
                                v(Left, Top + ch),
                                v(Left, Top + ch * k),
                                v(Left + cw * k, Top),
                                v(Left + cw, Top) },
                              m);
    if (!allFinite(p))
        return {};
    auto s = [&p](int i) { return p[i]->_ToString(); };
    return CommonPDFCode(state) + s(0) + " m "
        + s(1) + ' ' + s(2) + ' ' + s(3) + " c "
        + s(4) + " l "
        + s(5) + ' ' + s(6) + ' ' + s(7) + " c "
        + s(8) + " l "
        + s(9) + ' ' + s(10) + ' ' + s(11) + " c "
        + s(12) + " l "
        + s(13) + ' ' + s(14) + ' ' + s(15) + " c "
        + "h " + DrawCommand() + PDFUtil::kLF();
}
