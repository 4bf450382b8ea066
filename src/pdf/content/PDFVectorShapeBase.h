#pragma once

#include <QList>

#include "PDFContentBase.h"
#include "PDFMatrix.h"
#include "PDFVectorShape.h"

// The base of everything painted by stroking and filling: the paint settings, the
// graphics-state operators for them and the matching path-painting operator.
class PDFVectorShapeBase : public PDFContentBase, public PDFVectorShape
{
public:
    PDFDashPatternPtr DashPattern() const final;
    void setDashPattern(PDFDashPatternPtr pattern) final;
    bool Fill() const final;
    void setFill(bool fill) final;
    QColor FillColor() const final;
    void setFillColor(const QColor &color) final;
    qint32 FillRule() const final;
    void setFillRule(qint32 rule) final;
    qint32 LineCapStyle() const final;
    void setLineCapStyle(qint32 style) final;
    qint32 LineJoinStyle() const final;
    void setLineJoinStyle(qint32 style) final;
    bool Stroke() const final;
    void setStroke(bool stroke) final;
    QColor StrokeColor() const final;
    void setStrokeColor(const QColor &color) final;
    double StrokeWidth() const final;
    void setStrokeWidth(double width) final;

protected:
    // Stroked in black at width 1, not filled (white fill), butt caps, miter joins, nonzero
    // winding rule, solid line.
    PDFVectorShapeBase();

    // Colour, dash and (when stroked) width, cap and join operators not yet in force.
    QByteArray CommonPDFCode(PDFGraphicsState &state);
    // "B", "f", "S" or "n", with "*" for an even-odd fill.
    QByteArray DrawCommand() const;

    // The shapes' shared path writing: the placement matrix for this object against the page
    // height, about its point of rotation and of scale (its centre when those are unset).
    PDFMatrix placementMatrix(double pageHeight);
    // Layout points (x, y) in PDF space: (x, -y) times the placement matrix.
    static QList<PDFVectorPtr> toPDFSpace(const QList<PDFVectorPtr> &layoutPoints,
                                          const PDFMatrix &m);
    // A point with an infinite or NaN coordinate cannot be drawn: the shape is left out.
    static bool allFinite(const QList<PDFVectorPtr> &points);

    PDFDashPatternPtr mDashPattern;
    qint32 mLineCapStyle = 0;
    qint32 mLineJoinStyle = 0;
    QColor mStrokeColor;
    double mStrokeWidth = 1.0;
    bool mStroke = true;
    bool mFill = false;
    QColor mFillColor;
    qint32 mFillRule = 0;
};
