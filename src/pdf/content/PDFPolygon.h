#pragma once

#include <QList>
#include <type_traits>

#include "PDFVectorShapeBase.h"

// A path through any number of corners (layout coordinates), closed with "h" when CloseShape
// is set or when the first and last corners coincide. The corners are shared vectors: the
// list holds the very objects handed in.
class PDFPolygon : public PDFVectorShapeBase
{
public:
    // No corners, and not closed.
    PDFPolygon();
    // Coordinate lists in the drawing surface's convention: element 0 is a placeholder, then
    // x, y pairs; a lone last value is ignored. Fractions are cut towards zero.
    explicit PDFPolygon(const QList<qint32> &values);
    explicit PDFPolygon(const QList<float> &values);
    explicit PDFPolygon(const QList<double> &values);
    // x, y pairs written one after the other, starting with the first argument.
    template<typename... Values>
        requires(std::is_integral_v<Values> && ...)
    explicit PDFPolygon(qint32 first, Values... rest) : PDFPolygon()
    {
        const qint32 values[] = { first, qint32(rest)... };
        for (qsizetype i = 0; i + 1 < qsizetype(std::size(values)); i += 2)
            AppendPoint(values[i], values[i + 1]);
        CloseShape = true;
    }

    bool CloseShape = false;

    void AppendPoint(const PDFVectorPtr &p);
    void AppendPoint(qint32 x, qint32 y);
    // Index-taking operations raise std::out_of_range outside 0 .. PointCount() - 1.
    PDFVectorPtr Point(qsizetype index) const;
    void setPoint(qsizetype index, const PDFVectorPtr &p);
    void RemovePoint(qsizetype index);
    // Removes the first occurrence of this very vector object, if any.
    void RemovePoint(const PDFVectorPtr &p);
    // Removes every corner at exactly (x, y).
    void RemovePoint(double x, double y);
    qint32 PointCount() const;

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    // The bounding box of the corners; null for a polygon without corners.
    PDFVectorPtr GetPointBottomLeft() override;
    PDFVectorPtr GetPointBottomRight() override;
    PDFVectorPtr GetPointCenter() override;
    PDFVectorPtr GetPointTopLeft() override;
    PDFVectorPtr GetPointTopRight() override;
    // Nothing at all for a polygon without corners.
    QByteArray GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                          PDFGraphicsState &state) final;
    void AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects, double pageHeight,
                       PDFGraphicsState &state) override;

    QList<PDFVectorPtr> mPoints;

private:
    template<typename T>
    void appendPairsFromIndex1(const QList<T> &values);
};
