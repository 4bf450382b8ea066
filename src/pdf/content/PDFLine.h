#pragma once

#include <array>

#include "PDFVectorShapeBase.h"

// A straight segment from PointA to PointB, in layout coordinates. Always written stroked.
class PDFLine : public PDFVectorShapeBase
{
public:
    // The ends are shared with the caller; a null end becomes (0, 0).
    PDFLine(PDFVectorPtr a, PDFVectorPtr b);
    PDFLine(double x1, double y1, double x2, double y2);

    PDFVectorPtr PointA;
    PDFVectorPtr PointB;

    // 0 when the point is null; the setters create a missing point as (0, 0) first.
    double X1() const;
    void setX1(double value);
    double X2() const;
    void setX2(double value);
    double Y1() const;
    void setY1(double value);
    double Y2() const;
    void setY2(double value);

private:
    explicit PDFLine(const std::shared_ptr<std::array<PDFVector, 2>> &ends);

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    // The points describe the bounding box of the segment.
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
