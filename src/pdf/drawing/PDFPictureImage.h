#pragma once

#include <QImage>
#include <QString>

#include "PDFImageBase.h"

// A picture as the placed images hold it. Two placements show "the same picture" when they
// hold the same picture object (the pointer), not merely equal pixels.
using PDFPicturePtr = std::shared_ptr<QImage>;

// A picture placed on a page, the one concrete placed image. Placements of one picture object
// at one display size share one image object within a resources dictionary. The samples are
// read from the picture when the file is written: raw 8-bit RGB (format 0) or a JPEG file
// (format 1). Made with std::make_shared: it hands itself to its image object.
class PDFPictureImage : public PDFImageBase, public std::enable_shared_from_this<PDFPictureImage>
{
public:
    // Format 0 (raw samples). A display size of 0 or less stands for the picture's own size.
    PDFPictureImage(PDFPicturePtr picture, double left, double top, double displayWidth,
                    double displayHeight);

    // Replaces the picture by the one in a TGA file: 0, or the reader's code (TGAPicture) and
    // no change.
    qint32 LoadTGA(const QString &path);

    // The picture shown; without one the image adds nothing to the file and paints nothing.
    PDFPicturePtr Image;

protected:
    PDFVectorPtr GetPointBottomLeft() override;
    PDFVectorPtr GetPointBottomRight() override;
    PDFVectorPtr GetPointCenter() override;
    PDFVectorPtr GetPointTopLeft() override;
    PDFVectorPtr GetPointTopRight() override;
    void AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                    bool embedFonts) override;
    // Format 0: the raw samples; 1: a JPEG file of the picture; PDFDocumentException 9 for any
    // other format and for a picture the JPEG encoder cannot write.
    QByteArray GetImageData() override;
    // "q <transform>/XObj<n> Do Q" and a line feed, or nothing without a picture.
    QByteArray GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                          PDFGraphicsState &state) override;
    double GetObjectHeight() override;
    double GetObjectLeft() override;
    double GetObjectTop() override;
    double GetObjectWidth() override;
    // The other image is a picture image with the same stored display size and picture object.
    bool Matches(const PDFImage &other) const override;

    // Width x height x 3 bytes: rows from the top, pixels from the left, red, green, blue. The
    // colour only: transparency is not read.
    QByteArray CreateMemoryblockWithBitmapData() const;

    // The painted size in points: the display size when above 0, else the picture's own.
    double effectiveWidth() const;
    double effectiveHeight() const;
};

using PDFPictureImagePtr = std::shared_ptr<PDFPictureImage>;
