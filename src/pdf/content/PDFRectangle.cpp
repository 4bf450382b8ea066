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

QByteArray PDFRectangle::GetPDFCode(const PDFXObjectList &, double pageHeight,
                                    PDFGraphicsState &state)
{
    const PDFMatrix m = placementMatrix(pageHeight);
    const double right = Left + Width;
    const double bottom = Top + Height;
    const auto p = toPDFSpace({ std::make_shared<PDFVector>(Left, Top),
                                std::make_shared<PDFVector>(right, Top),
                                std::make_shared<PDFVector>(right, bottom),
                                std::make_shared<PDFVector>(Left, bottom) },
                              m);
    if (!allFinite(p))
        return {};
    return CommonPDFCode(state) + p[0]->_ToString() + " m " + p[1]->_ToString() + " l "
        + p[2]->_ToString() + " l " + p[3]->_ToString() + " l h " + DrawCommand()
        + PDFUtil::kLF();
}
