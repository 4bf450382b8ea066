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

QByteArray PDFOval::GetPDFCode(const PDFXObjectList &, double pageHeight, PDFGraphicsState &state)
{
    const PDFMatrix m = placementMatrix(pageHeight);
    const double cf = CurveFactor;
    const double g = 1 - cf;
    auto v = [](double x, double y) { return std::make_shared<PDFVector>(x, y); };
    const auto p = toPDFSpace({ v(Left, Top + Height / 2),
                                v(Left, Top + Height * cf),
                                v(Left + Width * cf, Top),
                                v(Left + Width / 2, Top),
                                v(Left + Width * g, Top),
                                v(Left + Width, Top + Height * cf),
                                v(Left + Width, Top + Height / 2),
                                v(Left + Width, Top + Height * g),
                                v(Left + Width * g, Top + Height),
                                v(Left + Width / 2, Top + Height),
                                v(Left + Width * cf, Top + Height),
                                v(Left, Top + Height * g) },
                              m);
    if (!allFinite(p))
        return {};
    auto s = [&p](int i) { return p[i]->_ToString(); };
    return CommonPDFCode(state) + s(0) + " m "
        + s(1) + ' ' + s(2) + ' ' + s(3) + " c "
        + s(4) + ' ' + s(5) + ' ' + s(6) + " c "
        + s(7) + ' ' + s(8) + ' ' + s(9) + " c "
        + s(10) + ' ' + s(11) + ' ' + s(0) + " c "
        + DrawCommand() + PDFUtil::kLF();
}
