#pragma once

#include "PDFVectorShapeBase.h"

// An ellipse inscribed in an axis-parallel box (layout coordinates), drawn as four cubic
// Bezier curves from the middle of the left side over the top, right and bottom.
class PDFOval : public PDFVectorShapeBase
{
public:
    PDFOval(double left, double top, double width, double height);

    double Width = 0.0;
    double Height = 0.0;
    double Left = 0.0;
    double Top = 0.0;
    // Where the control points sit along the box's sides, as a share of its width or height
    // from the nearest corner.
    double CurveFactor = 0.225;

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    PDFVectorPtr GetPointBottomLeft() override;
    PDFVectorPtr GetPointBottomRight() override;
    PDFVectorPtr GetPointCenter() override;
    PDFVectorPtr GetPointTopLeft() override;
    PDFVectorPtr GetPointTopRight() override;
    QByteArray GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                          PDFGraphicsState &state) final;
    void AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects, double pageHeight,
                       PDFGraphicsState &state) override;
};
