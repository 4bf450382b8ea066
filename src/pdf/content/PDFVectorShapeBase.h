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
    // Throws PDFDocumentException 15 for a pattern no reader takes (PDFDashPattern::Check).
    void setDashPattern(PDFDashPatternPtr pattern) final;
    bool Fill() const final;
    void setFill(bool fill) final;
    QColor FillColor() const final;
    void setFillColor(const QColor &color) final;
    qint32 FillRule() const final;
    void setFillRule(qint32 rule) final;
    qint32 LineCapStyle() const final;
    // Cap and join styles are 0, 1 or 2; any other throws PDFDocumentException 15.
    void setLineCapStyle(qint32 style) final;
    qint32 LineJoinStyle() const final;
    void setLineJoinStyle(qint32 style) final;
    bool Stroke() const final;
    void setStroke(bool stroke) final;
    QColor StrokeColor() const final;
    void setStrokeColor(const QColor &color) final;
    double StrokeWidth() const final;
    // Throws PDFDocumentException 15 for a negative width.
    void setStrokeWidth(double width) final;

protected:
    // Stroked in black at width 1, not filled (white fill), butt caps, miter joins, nonzero
    // winding rule, solid line.
    PDFVectorShapeBase();

    // Colour, dash and (when stroked) width, cap and join operators not yet in force.
    QByteArray CommonPDFCode(PDFGraphicsState &state);
    // The same operators appended to `out`.
    void AppendCommonPDFCode(StringBuffer &out, PDFGraphicsState &state);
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

    // A point of a shape's path as plain numbers.
    struct PathPoint
    {
        double x;
        double y;
    };
    // True when neither rotation nor scale applies: the placement matrix is then the move by
    // (0, pageHeight), and a layout point (x, y) lands at (x, pageHeight - y) exactly.
    bool PlacedAsLaidOut() const;
    // Turns layout points into PDF space in place, as toPDFSpace does (without building the
    // matrix when PlacedAsLaidOut); false when a point is not finite, or when the shape is
    // stroked with a width that is not finite: such a shape is left out.
    bool placePoints(PathPoint *points, qsizetype count, double pageHeight);
    // "x y" of a placed point, then `op` (" m ", " l ", ...).
    static void appendPoint(StringBuffer &out, const PathPoint &p, const char *op);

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
