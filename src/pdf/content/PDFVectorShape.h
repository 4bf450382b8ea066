/*
 * Declares the abstract interface for a shape's paint settings. It covers the dash pattern, fill
 * on/off with its colour and rule, cap and join styles, and stroke on/off with its colour and
 * width. Each setting is a getter and setter pair that an implementation must supply.
 */
#pragma once

#include <QColor>

#include "PDFDashPattern.h"

// The stroke and fill settings of a shape (and of a text block).
class PDFVectorShape
{
public:
    virtual ~PDFVectorShape() = default;

    // The dash pattern is passed around as a pointer type, so an implementation decides what a
    // null pattern means.
    virtual PDFDashPatternPtr DashPattern() const = 0;
    virtual void setDashPattern(PDFDashPatternPtr pattern) = 0;
    virtual bool Fill() const = 0;
    virtual void setFill(bool fill) = 0;
    virtual QColor FillColor() const = 0;
    virtual void setFillColor(const QColor &color) = 0;
    // Fill rule, cap and join are plain integers here; PDFVectorShapeBase reads a fill rule of 1
    // as even-odd and limits caps and joins to 0, 1 and 2.
    virtual qint32 FillRule() const = 0;
    virtual void setFillRule(qint32 rule) = 0;
    virtual qint32 LineCapStyle() const = 0;
    virtual void setLineCapStyle(qint32 style) = 0;
    virtual qint32 LineJoinStyle() const = 0;
    virtual void setLineJoinStyle(qint32 style) = 0;
    virtual bool Stroke() const = 0;
    virtual void setStroke(bool stroke) = 0;
    virtual QColor StrokeColor() const = 0;
    virtual void setStrokeColor(const QColor &color) = 0;
    virtual double StrokeWidth() const = 0;
    virtual void setStrokeWidth(double width) = 0;
};
