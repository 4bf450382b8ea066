/*
 * Gives PDF page content objects their shared base: a rotation, a colour space and a placement
 * (point of rotation, scale, point of scale) created only when first needed. The public and
 * underscore-prefixed calls forward to protected hooks that derived classes override. A class that
 * handles no hook adds no objects, gets no points, zero sizes and no code. Content code comes
 * either as one QByteArray (GetPDFCode) or appended to a StringBuffer (AppendPDFCode), and textOf
 * turns the appended form back into bytes.
 */
#include "PDFContentBase.h"

PDFContentBase::PDFContentBase() = default;

// The copy gets its own Placement built from other.placement(), which gives the source a default
// one if it had none. The vectors themselves stay shared, because copying the struct copies their
// shared_ptrs.
PDFContentBase::PDFContentBase(const PDFContentBase &other)
    : PDFPageContentObject(other), mRotation(other.mRotation), mColorSpace(other.mColorSpace),
      mPlacement(std::make_unique<Placement>(other.placement()))
{
}

PDFContentBase &PDFContentBase::operator=(const PDFContentBase &other)
{
    // Assigning an object to itself leaves it unchanged.
    if (this != &other) {
        PDFPageContentObject::operator=(other);
        mRotation = other.mRotation;
        mColorSpace = other.mColorSpace;
        mPlacement = std::make_unique<Placement>(other.placement());
    }
    return *this;
}

PDFContentBase::~PDFContentBase() = default;

// Although it is const, this creates the default placement on first use: scale (1, 1) and no
// points. Scale() goes through it and so never returns null on a fresh object, while
// PointOfRotation and PointOfScale return null without creating one.
PDFContentBase::Placement &PDFContentBase::placement() const
{
    if (!mPlacement)
        mPlacement = std::make_unique<Placement>(Placement{nullptr, std::make_shared<PDFVector>(1.0, 1.0), nullptr});
    return *mPlacement;
}

// Compares exactly: with scale (1, 0.5) the result is false. With no placement or a null scale the
// result is true.
bool PDFContentBase::Unscaled() const
{
    if (!mPlacement)
        return true;
    const PDFVectorPtr &scale = mPlacement->scale;
    return !scale || (scale->X == 1.0 && scale->Y == 1.0);
}

double PDFContentBase::Rotation() const { return mRotation; }
void PDFContentBase::setRotation(double radians) { mRotation = radians; }
qint32 PDFContentBase::ColorSpace() const { return mColorSpace; }
void PDFContentBase::setColorSpace(qint32 space) { mColorSpace = space; }
PDFVectorPtr PDFContentBase::PointOfRotation() const { return mPlacement ? mPlacement->pointOfRotation : nullptr; }
void PDFContentBase::setPointOfRotation(PDFVectorPtr point) { placement().pointOfRotation = std::move(point); }
PDFVectorPtr PDFContentBase::Scale() const { return placement().scale; }
void PDFContentBase::setScale(PDFVectorPtr scale) { placement().scale = std::move(scale); }
PDFVectorPtr PDFContentBase::PointOfScale() const { return mPlacement ? mPlacement->pointOfScale : nullptr; }
void PDFContentBase::setPointOfScale(PDFVectorPtr point) { placement().pointOfScale = std::move(point); }

// Each underscore or Get method forwards to the protected hook that subclasses override.
QByteArray PDFContentBase::_GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                       PDFGraphicsState &state)
{
    return GetPDFCode(xobjects, pageHeight, state);
}

void PDFContentBase::_AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects,
                                    double pageHeight, PDFGraphicsState &state)
{
    AppendPDFCode(out, xobjects, pageHeight, state);
}

void PDFContentBase::_AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                                 bool embedFonts)
{
    AddObjects(objects, resources, embedFonts);
}

void PDFContentBase::AdjustTop(double delta) { AdjustTopEvent(delta); }
void PDFContentBase::AdjustLeft(double delta) { AdjustLeftEvent(delta); }
PDFVectorPtr PDFContentBase::GetTopRightPoint() { return GetPointTopRight(); }
PDFVectorPtr PDFContentBase::GetTopLeftPoint() { return GetPointTopLeft(); }
PDFVectorPtr PDFContentBase::GetCenterPoint() { return GetPointCenter(); }
PDFVectorPtr PDFContentBase::GetBottomLeftPoint() { return GetPointBottomLeft(); }
PDFVectorPtr PDFContentBase::GetBottomRightPoint() { return GetPointBottomRight(); }
void PDFContentBase::_ClearReferences() { ClearReferences(); }
double PDFContentBase::GetWidth() { return GetObjectWidth(); }
double PDFContentBase::GetHeight() { return GetObjectHeight(); }
double PDFContentBase::GetLeft() { return GetObjectLeft(); }
double PDFContentBase::GetTop() { return GetObjectTop(); }

// The answers of an object whose class handles none of the events.
void PDFContentBase::AddObjects(PDFObjectArray &, PDFResourcesDictionary &, bool) { }
void PDFContentBase::AdjustLeftEvent(double) { }
void PDFContentBase::AdjustTopEvent(double) { }
PDFVectorPtr PDFContentBase::GetPointTopRight() { return nullptr; }
PDFVectorPtr PDFContentBase::GetPointTopLeft() { return nullptr; }
PDFVectorPtr PDFContentBase::GetPointBottomLeft() { return nullptr; }
PDFVectorPtr PDFContentBase::GetPointBottomRight() { return nullptr; }
PDFVectorPtr PDFContentBase::GetPointCenter() { return nullptr; }
// By default the object writes no content code.
QByteArray PDFContentBase::GetPDFCode(const PDFXObjectList &, double, PDFGraphicsState &)
{
    return {};
}
// A subclass that overrides only GetPDFCode still appends its code through this.
void PDFContentBase::AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects,
                                   double pageHeight, PDFGraphicsState &state)
{
    out.Append(GetPDFCode(xobjects, pageHeight, state));
}

// Builds the code through AppendPDFCode, so it also picks up a subclass that overrides only the
// appending form. _GetPDFCode calls GetPDFCode and would not pick that subclass up.
QByteArray PDFContentBase::textOf(const PDFXObjectList &xobjects, double pageHeight,
                                  PDFGraphicsState &state)
{
    StringBuffer text;
    AppendPDFCode(text, xobjects, pageHeight, state);
    return text.data();
}

// With no override, an object holds no references to clear and measures zero at the origin.
void PDFContentBase::ClearReferences() { }
double PDFContentBase::GetObjectHeight() { return 0.0; }
double PDFContentBase::GetObjectWidth() { return 0.0; }
double PDFContentBase::GetObjectLeft() { return 0.0; }
double PDFContentBase::GetObjectTop() { return 0.0; }
