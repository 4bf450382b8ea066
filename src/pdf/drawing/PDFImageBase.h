#pragma once

#include "PDFContentBase.h"
#include "PDFImage.h"

class PDFImageXObject;

// The common part of every placed image: its position, display size and data format, and the
// image object that carries its samples in the file during a write. Moving the image and the
// end-of-write clean-up are answered here; a subclass answers the rest of the content events
// (objects, content text, points and measures) and supplies the data and the match test.
class PDFImageBase : public PDFContentBase, public PDFImage
{
public:
    double Left() const override;
    void setLeft(double left) override;
    double Top() const override;
    void setTop(double top) override;
    double DisplayWidth() const override;
    void setDisplayWidth(double width) override;
    double DisplayHeight() const override;
    void setDisplayHeight(double height) override;
    qint32 ImageFormat() const override;
    void setImageFormat(qint32 format) override;
    QByteArray _ImageData() override;
    bool _Matches(const PDFImage &other) const override;

    // The image object linked during the current write; null before and after a write.
    std::shared_ptr<PDFImageXObject> XObject() const { return mXObject; }

protected:
    // Only subclasses make images. Format 0 (raw samples), no image object.
    PDFImageBase(double left, double top, double displayWidth, double displayHeight);

    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    void ClearReferences() override;

    // Events of the images themselves: the data in the form ImageFormat() names (empty by
    // default), and whether `other` shows the same image (never, by default).
    virtual QByteArray GetImageData();
    virtual bool Matches(const PDFImage &other) const;

    double mLeft = 0;
    double mTop = 0;
    double mDisplayWidth = 0;
    double mDisplayHeight = 0;
    qint32 mImageFormat = 0;
    std::shared_ptr<PDFImageXObject> mXObject;
};
