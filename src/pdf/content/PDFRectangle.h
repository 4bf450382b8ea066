#pragma once

#include "PDFVectorShapeBase.h"

// An axis-parallel rectangle in layout coordinates, written as a closed four-corner path.
// Width and Height may be negative; the corners are then visited the other way round.
class PDFRectangle : public PDFVectorShapeBase
{
public:
    PDFRectangle(double left, double top, double width, double height);

    double Width = 0.0;
    double Top = 0.0;
    double Left = 0.0;
    double Height = 0.0;

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    // The corners as the fields define them (no normalising of negative sizes).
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
