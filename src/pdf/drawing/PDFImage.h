#pragma once

#include <QByteArray>
#include <memory>

// A picture placed on a PDF page. The image XObject of the file asks it for its data format
// and bytes when it writes the image, and for a match when two placements may share one image
// object. A placed image is also a PDFPageContentObject: the XObject reads its colour space
// and clears its references through that side.
class PDFImage
{
public:
    virtual ~PDFImage() = default;

    // Position of the top-left corner and the painted size, in points, top-down from the
    // top-left corner of the page's visible area. A size of 0 or less means the picture's own.
    virtual double Left() const = 0;
    virtual void setLeft(double left) = 0;
    virtual double Top() const = 0;
    virtual void setTop(double top) = 0;
    virtual double DisplayWidth() const = 0;
    virtual void setDisplayWidth(double width) = 0;
    virtual double DisplayHeight() const = 0;
    virtual void setDisplayHeight(double height) = 0;
    // 0 raw 8-bit samples (RGB, rows from the top), 1 a complete JPEG file.
    virtual qint32 ImageFormat() const = 0;
    virtual void setImageFormat(qint32 format) = 0;
    // The bytes of the image stream in the form ImageFormat() names.
    virtual QByteArray _ImageData() = 0;
    // True when `other` shows the same image, so that one image object can serve both.
    virtual bool _Matches(const PDFImage &other) const = 0;
};

using PDFImagePtr = std::shared_ptr<PDFImage>;
