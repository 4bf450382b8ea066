#include "PDFVectorShapeBase.h"

#include <cmath>

#include "PDFContentUtil.h"
#include "PDFGraphicsState.h"
#include "PDFNullObjectError.h"
#include "PDFUtil.h"

PDFVectorShapeBase::PDFVectorShapeBase()
    : mLineCapStyle(0),
      mLineJoinStyle(0),
      mStrokeColor(0, 0, 0),
      mStrokeWidth(1.0),
      mStroke(true),
      mFill(false),
      mFillColor(255, 255, 255),
      mFillRule(0)
{
}

PDFDashPatternPtr PDFVectorShapeBase::DashPattern() const { return mDashPattern; }
void PDFVectorShapeBase::setDashPattern(PDFDashPatternPtr pattern) { mDashPattern = std::move(pattern); }
bool PDFVectorShapeBase::Fill() const { return mFill; }
void PDFVectorShapeBase::setFill(bool fill) { mFill = fill; }
QColor PDFVectorShapeBase::FillColor() const { return mFillColor; }
void PDFVectorShapeBase::setFillColor(const QColor &color) { mFillColor = color; }
qint32 PDFVectorShapeBase::FillRule() const { return mFillRule; }
void PDFVectorShapeBase::setFillRule(qint32 rule) { mFillRule = rule; }
qint32 PDFVectorShapeBase::LineCapStyle() const { return mLineCapStyle; }
void PDFVectorShapeBase::setLineCapStyle(qint32 style) { mLineCapStyle = style; }
qint32 PDFVectorShapeBase::LineJoinStyle() const { return mLineJoinStyle; }
void PDFVectorShapeBase::setLineJoinStyle(qint32 style) { mLineJoinStyle = style; }
bool PDFVectorShapeBase::Stroke() const { return mStroke; }
void PDFVectorShapeBase::setStroke(bool stroke) { mStroke = stroke; }
QColor PDFVectorShapeBase::StrokeColor() const { return mStrokeColor; }
void PDFVectorShapeBase::setStrokeColor(const QColor &color) { mStrokeColor = color; }
double PDFVectorShapeBase::StrokeWidth() const { return mStrokeWidth; }
void PDFVectorShapeBase::setStrokeWidth(double width) { mStrokeWidth = width; }

QByteArray PDFVectorShapeBase::CommonPDFCode(PDFGraphicsState &state)
{
    QByteArray code = PDFUtil::GetPDFColorCode(mFill, mFillColor, mStroke, mStrokeColor,
                                               mColorSpace, state);
    // The dash goes out whether the shape is stroked or not.
    const QByteArray dash =
        mDashPattern ? mDashPattern->_GetDashPatternString() + " d" : QByteArray("[ ] 0 d");
    code += state.Process(dash, 3);
    if (mStroke) {
        code += state.Process(PDFUtil::FStr(mStrokeWidth, 3) + " w", 11);
        code += state.Process(QByteArray::number(mLineCapStyle) + " J", 5);
        code += state.Process(QByteArray::number(mLineJoinStyle) + " j", 4);
    }
    return code;
}

QByteArray PDFVectorShapeBase::DrawCommand() const
{
    const bool fill = Fill();
    const bool stroke = Stroke();
    QByteArray op = fill ? (stroke ? "B" : "f") : (stroke ? "S" : "n");
    if (fill && FillRule() == 1)
        op += '*';
    return op;
}

PDFMatrix PDFVectorShapeBase::placementMatrix(double pageHeight)
{
    const PDFVectorPtr rotationPoint = mPointOfRotation ? mPointOfRotation : GetCenterPoint();
    const PDFVectorPtr scalePoint = mPointOfScale ? mPointOfScale : GetCenterPoint();
    return PDFUtil::GetTransformMatrix(nullptr, pageHeight, mRotation, rotationPoint, mScale,
                                       scalePoint, nullptr);
}

QList<PDFVectorPtr> PDFVectorShapeBase::toPDFSpace(const QList<PDFVectorPtr> &layoutPoints,
                                                   const PDFMatrix &m)
{
    QList<PDFVectorPtr> out;
    out.reserve(layoutPoints.size());
    for (const PDFVectorPtr &p : layoutPoints) {
        if (!p)
            throw PDFNullObjectError("shape: null point");
        out.append(PDFVector(p->X, -p->Y).Operator_Multiply(m));
    }
    return out;
}

bool PDFVectorShapeBase::allFinite(const QList<PDFVectorPtr> &points)
{
    for (const PDFVectorPtr &p : points)
        if (!std::isfinite(p->X) || !std::isfinite(p->Y))
            return false;
    return true;
}
