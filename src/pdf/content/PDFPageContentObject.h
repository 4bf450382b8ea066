#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

#include "PDFObject.h"
#include "StringBuffer.h"

class PDFGraphicsState;
class PDFResourcesDictionary;
class PDFVector;
class PDFXObject;

using PDFVectorPtr = std::shared_ptr<PDFVector>;
using PDFXObjectList = QList<std::shared_ptr<PDFXObject>>;

// Everything drawn on a PDF page. A page asks each item, in drawing order, first for the
// document objects it needs (fonts, image objects) and then for its piece of the content stream.
class PDFPageContentObject
{
public:
    virtual ~PDFPageContentObject() = default;

    virtual QByteArray _GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                   PDFGraphicsState &state) = 0;
    // Appends exactly what _GetPDFCode returns to the page's content text. Content classes that
    // can write their text straight into the buffer do so, without a string of their own.
    virtual void _AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects,
                                double pageHeight, PDFGraphicsState &state)
    {
        out.Append(_GetPDFCode(xobjects, pageHeight, state));
    }
    virtual void _AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                             bool embedFonts) = 0;
    virtual void AdjustTop(double delta) = 0;
    virtual void AdjustLeft(double delta) = 0;
    virtual double Rotation() const = 0;
    virtual void setRotation(double radians) = 0;
    virtual qint32 ColorSpace() const = 0;
    virtual void setColorSpace(qint32 space) = 0;
    virtual PDFVectorPtr PointOfRotation() const = 0;
    virtual void setPointOfRotation(PDFVectorPtr point) = 0;
    virtual PDFVectorPtr GetTopRightPoint() = 0;
    virtual PDFVectorPtr GetTopLeftPoint() = 0;
    virtual PDFVectorPtr GetCenterPoint() = 0;
    virtual PDFVectorPtr GetBottomLeftPoint() = 0;
    virtual PDFVectorPtr GetBottomRightPoint() = 0;
    virtual PDFVectorPtr Scale() const = 0;
    virtual void setScale(PDFVectorPtr scale) = 0;
    virtual PDFVectorPtr PointOfScale() const = 0;
    virtual void setPointOfScale(PDFVectorPtr point) = 0;
    virtual void _ClearReferences() = 0;
    virtual double GetWidth() = 0;
    virtual double GetHeight() = 0;
    virtual double GetLeft() = 0;
    virtual double GetTop() = 0;
};

using PDFPageContentObjectPtr = std::shared_ptr<PDFPageContentObject>;
