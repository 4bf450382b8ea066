#pragma once

#include "PDFVectorShapeBase.h"

// An axis-parallel rectangle (layout coordinates) whose corners are cubic Bezier curves
// reaching CornerWidth along the top and bottom sides and CornerHeight along the left and
// right sides from each box corner. Corner sizes are not limited by the box.
class PDFRoundRectangle : public PDFVectorShapeBase
{
public:
    PDFRoundRectangle(double left, double top, double width, double height);

    double Width = 0.0;
    double Height = 0.0;
    double Left = 0.0;
    double Top = 0.0;
    qint32 CornerWidth = 16;
    qint32 CornerHeight = 16;

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    // Corners and centre of the box, rounding ignored.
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
