/*
 * Keeps the position, display size and format of a placed image and answers moves and the
 * end-of-write clean-up. The public underscored calls forward to protected events that subclasses
 * replace.
 */
#include "PDFImageBase.h"

#include "PDFImageXObject.h"

// Called from a constructor, the setters run as this class's own versions even where a subclass
// overrides them.
PDFImageBase::PDFImageBase(double left, double top, double displayWidth, double displayHeight)
{
    setLeft(left);
    setTop(top);
    setDisplayWidth(displayWidth);
    setDisplayHeight(displayHeight);
}

double PDFImageBase::Left() const { return mLeft; }
void PDFImageBase::setLeft(double left) { mLeft = left; }
double PDFImageBase::Top() const { return mTop; }
void PDFImageBase::setTop(double top) { mTop = top; }
double PDFImageBase::DisplayWidth() const { return mDisplayWidth; }
void PDFImageBase::setDisplayWidth(double width) { mDisplayWidth = width; }
double PDFImageBase::DisplayHeight() const { return mDisplayHeight; }
void PDFImageBase::setDisplayHeight(double height) { mDisplayHeight = height; }
qint32 PDFImageBase::ImageFormat() const { return mImageFormat; }
void PDFImageBase::setImageFormat(qint32 format) { mImageFormat = format; }

QByteArray PDFImageBase::_ImageData() { return GetImageData(); }
bool PDFImageBase::_Matches(const PDFImage &other) const { return Matches(other); }

void PDFImageBase::AdjustLeftEvent(double delta) { setLeft(Left() + delta); }
void PDFImageBase::AdjustTopEvent(double delta) { setTop(Top() + delta); }
// Drops the link made during a write, so XObject() is null again afterwards.
void PDFImageBase::ClearReferences() { mXObject.reset(); }

QByteArray PDFImageBase::GetImageData() { return {}; }
bool PDFImageBase::Matches(const PDFImage &) const { return false; }
