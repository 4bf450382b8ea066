#pragma once

#include <memory>

#include "PDFPageContentObject.h"
#include "PDFVector.h"

// The base of every page content object. It keeps the placement settings (rotation, colour
// space, point of rotation, scale, point of scale) and implements the page-content interface.
// What depends on the kind of object is asked of the subclass through the protected "event"
// functions below; their defaults are the answers of an object that handles nothing (empty
// text, null point, 0, no effect), so a subclass overrides only the events it answers.
class PDFContentBase : public PDFPageContentObject
{
public:
    double Rotation() const final;
    void setRotation(double radians) final;
    qint32 ColorSpace() const final;
    void setColorSpace(qint32 space) final;
    PDFVectorPtr PointOfRotation() const final;
    void setPointOfRotation(PDFVectorPtr point) final;
    PDFVectorPtr Scale() const final;
    void setScale(PDFVectorPtr scale) final;
    PDFVectorPtr PointOfScale() const final;
    void setPointOfScale(PDFVectorPtr point) final;

    QByteArray _GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                           PDFGraphicsState &state) final;
    void _AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects, double pageHeight,
                        PDFGraphicsState &state) final;
    void _AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                     bool embedFonts) final;
    void AdjustTop(double delta) final;
    void AdjustLeft(double delta) final;
    PDFVectorPtr GetTopRightPoint() final;
    PDFVectorPtr GetTopLeftPoint() final;
    PDFVectorPtr GetCenterPoint() final;
    PDFVectorPtr GetBottomLeftPoint() final;
    PDFVectorPtr GetBottomRightPoint() final;
    void _ClearReferences() final;
    double GetWidth() final;
    double GetHeight() final;
    double GetLeft() final;
    double GetTop() final;

protected:
    // Rotation 0, colour space RGB, scale (1, 1), no point of rotation or of scale.
    PDFContentBase();
    // A copy shares the points and the scale of `other`, as its pointers do.
    PDFContentBase(const PDFContentBase &other);
    PDFContentBase &operator=(const PDFContentBase &other);
    ~PDFContentBase() override;

    // True when the scale is unset or (1, 1); asks without making the points.
    bool Unscaled() const;

    // Events. Each public operation above hands its arguments to one of these and returns
    // the answer unchanged.
    virtual void AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                            bool embedFonts);
    virtual void AdjustLeftEvent(double delta);
    virtual void AdjustTopEvent(double delta);
    virtual PDFVectorPtr GetPointTopRight();
    virtual PDFVectorPtr GetPointTopLeft();
    virtual PDFVectorPtr GetPointBottomLeft();
    virtual PDFVectorPtr GetPointBottomRight();
    virtual PDFVectorPtr GetPointCenter();
    // The object's whole content-stream text, ending with a line feed.
    virtual QByteArray GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                  PDFGraphicsState &state);
    // The same text appended to the page's buffer; by default what GetPDFCode returns. A class
    // that writes its text here answers GetPDFCode with textOf, so both give the same bytes.
    virtual void AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects,
                               double pageHeight, PDFGraphicsState &state);
    QByteArray textOf(const PDFXObjectList &xobjects, double pageHeight, PDFGraphicsState &state);
    virtual void ClearReferences();
    virtual double GetObjectHeight();
    virtual double GetObjectWidth();
    virtual double GetObjectLeft();
    virtual double GetObjectTop();

    double mRotation = 0.0;
    qint32 mColorSpace = 0;

private:
    struct Placement
    {
        PDFVectorPtr pointOfRotation;
        PDFVectorPtr scale;
        PDFVectorPtr pointOfScale;
    };
    // The points, made when first asked for or set: a page holds thousands of objects, and
    // almost none of them is rotated or scaled.
    Placement &placement() const;
    mutable std::unique_ptr<Placement> mPlacement;
};
