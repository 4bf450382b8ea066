/*
 * Test doubles for page content items that let the document writer run without the drawing side.
 * FakeContent returns a fixed operator text and records the page height it was given and how often
 * its references were cleared; its other geometry overrides do nothing. FakePicture is also a
 * PDFImage. In _AddObjects it shares an image object that already sits in the resources dictionary
 * and matches, or else registers its own. _GetPDFCode then paints that object under the index it
 * has in the list the writer passes. _ClearReferences drops the held object.
 */
#pragma once

// Small stand-ins for the page content items of the drawing side, enough to drive the writer.

#include <QByteArray>

#include "PDFPageContentObject.h"
#include "PDFImageXObject.h"
#include "PDFResourcesDictionary.h"
#include "PDFImage.h"

// A content item that only gives a fixed operator text.
class FakeContent : public PDFPageContentObject
{
public:
    // The code defaults to empty, so a plain FakeContent adds no operators.
    explicit FakeContent(QByteArray code = {}) : mCode(std::move(code)) {}

    QByteArray _GetPDFCode(const PDFXObjectList &, double pageHeight, PDFGraphicsState &) override
    {
        // Kept so tests can see which height the writer passed; -1 means _GetPDFCode was never
        // called.
        lastPageHeight = pageHeight;
        return mCode;
    }
    // Adds no objects, so a plain FakeContent needs no resources.
    void _AddObjects(PDFObjectArray &, PDFResourcesDictionary &, bool) override {}
    void AdjustTop(double) override {}
    void AdjustLeft(double) override {}
    double Rotation() const override { return 0; }
    void setRotation(double) override {}
    qint32 ColorSpace() const override { return mColorSpace; }
    // Stored only so that setting and then reading the colour space round-trips.
    void setColorSpace(qint32 space) override { mColorSpace = space; }
    PDFVectorPtr PointOfRotation() const override { return {}; }
    void setPointOfRotation(PDFVectorPtr) override {}
    PDFVectorPtr GetTopRightPoint() override { return {}; }
    PDFVectorPtr GetTopLeftPoint() override { return {}; }
    PDFVectorPtr GetCenterPoint() override { return {}; }
    PDFVectorPtr GetBottomLeftPoint() override { return {}; }
    PDFVectorPtr GetBottomRightPoint() override { return {}; }
    PDFVectorPtr Scale() const override { return {}; }
    void setScale(PDFVectorPtr) override {}
    PDFVectorPtr PointOfScale() const override { return {}; }
    void setPointOfScale(PDFVectorPtr) override {}
    // Counted so tests can check that the writer released each item's references.
    void _ClearReferences() override { ++clearCount; }
    double GetWidth() override { return 0; }
    double GetHeight() override { return 0; }
    double GetLeft() override { return 0; }
    double GetTop() override { return 0; }

    double lastPageHeight = -1;
    int clearCount = 0;

protected:
    QByteArray mCode;
    qint32 mColorSpace = 0;
};

// A placed picture: shares one image object per resources dictionary with equal pictures and
// paints it as "/XObj<n> Do" into its rectangle.
class FakePicture : public FakeContent, public PDFImage, public std::enable_shared_from_this<FakePicture>
{
public:
    // `picture` stands for the picture object: equal tags count as the same picture.
    FakePicture(QByteArray data, qint32 format, qint32 pixelWidth, qint32 pixelHeight, int picture = 0)
        : mData(std::move(data)), mPixelWidth(pixelWidth), mPixelHeight(pixelHeight), mPicture(picture)
    {
        // The display size starts at the pixel size, which is one unit per pixel until
        // setDisplayWidth or setDisplayHeight changes it.
        mFormat = format;
        mWidth = pixelWidth;
        mHeight = pixelHeight;
    }

    void _AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources, bool) override
    {
        // A candidate object is built first so that Matches can compare it with each registered
        // one; on a match the candidate is dropped and the existing object is shared.
        auto own = std::make_shared<PDFImageXObject>(shared_from_this(), mPixelWidth, mPixelHeight);
        mXObject = own;
        for (const auto &entry : std::as_const(resources.XObjects)) {
            if (own->Matches(*entry)) {
                mXObject = entry;
                return;
            }
        }
        // Only an unmatched picture emits its image objects and joins the dictionary, which fixes
        // its position in the XObjects list.
        own->_AddObjects(objects, nullptr);
        resources.XObjects.append(own);
    }
    QByteArray _GetPDFCode(const PDFXObjectList &xobjects, double pageHeight, PDFGraphicsState &) override
    {
        // The position of the held object in the writer's list names the resource, so index 0
        // gives /XObj0; an object missing from the list gives -1.
        const qsizetype index = xobjects.indexOf(mXObject);
        // PDF y grows upward, so the bottom edge is pageHeight - top - height, for example 792 -
        // 100 - 50 = 642; cm scales the unit square to the display size, and q/Q confine that
        // change.
        return "q " + QByteArray::number(mWidth) + " 0 0 " + QByteArray::number(mHeight) + " "
            + QByteArray::number(mLeft) + " " + QByteArray::number(pageHeight - mTop - mHeight) + " cm /XObj"
            + QByteArray::number(index) + " Do Q\n";
    }
    void _ClearReferences() override
    {
        ++clearCount;
        // Releasing the held object means a later _AddObjects must match or register again.
        mXObject.reset();
    }

    double Left() const override { return mLeft; }
    void setLeft(double v) override { mLeft = v; }
    double Top() const override { return mTop; }
    void setTop(double v) override { mTop = v; }
    double DisplayWidth() const override { return mWidth; }
    void setDisplayWidth(double v) override { mWidth = v; }
    double DisplayHeight() const override { return mHeight; }
    void setDisplayHeight(double v) override { mHeight = v; }
    qint32 ImageFormat() const override { return mFormat; }
    void setImageFormat(qint32 f) override { mFormat = f; }
    QByteArray _ImageData() override
    {
        // Counted so tests can see how often the image bytes were fetched.
        ++dataRequests;
        return mData;
    }
    bool _Matches(const PDFImage &other) const override
    {
        const auto *o = dynamic_cast<const FakePicture *>(&other);
        // Two pictures match only when both are FakePictures with the same tag and display size;
        // pixel size and data are not compared.
        return o && o->mPicture == mPicture && o->mWidth == mWidth && o->mHeight == mHeight;
    }

    std::shared_ptr<PDFXObject> xobject() const { return mXObject; }
    int dataRequests = 0;

private:
    QByteArray mData;
    // The pixel size goes to the image object, while mWidth and mHeight hold the display size.
    qint32 mPixelWidth;
    qint32 mPixelHeight;
    int mPicture;
    double mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    qint32 mFormat = 0;
    std::shared_ptr<PDFXObject> mXObject;
};
