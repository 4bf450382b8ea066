#pragma once

#include "PDFXObject.h"
#include "PDFImage.h"

// An image XObject: the samples of a placed picture, as JPEG data (DCT filter) or raw 8-bit
// samples. The image must also be a PDFPageContentObject (for its colour space).
class PDFImageXObject : public PDFXObject
{
public:
    PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height);

    // Why a reader could not show the data as an image of width x height pixels with
    // `components` colour components (1 grey, 3 RGB, 4 CMYK), or an empty text when it can.
    // The data must be one whole JPEG image: the start-of-image marker, marker segments with
    // one frame and at least one scan after it, and the end-of-image marker, none of them cut
    // short; the frame must give the image's width, height and components, at 8 bits each.
    // Stray bytes between segments, empty comment and APP segments (of length 0 or 1) and
    // marker codes in scan data that the decoder drops at a restart are passed over, as decoders
    // do; bytes after the end-of-image marker are not looked at. What libjpeg, the decoder the
    // readers use, stops on is refused with its own message; what it only warns about is let
    // pass. Arithmetic-coded data is refused as well, as some readers draw it wrong. The check
    // takes time in proportion to the data and memory for one copy of it, whatever size the
    // frame claims.
    // Safe to call on several threads at once.
    static QString JPEGProblem(const QByteArray &data, qint32 width, qint32 height, qint32 components);

protected:
    // Throws PDFDocumentException 9 for an unknown image format, a width or height below 1,
    // raw samples shorter than width x height x components or JPEG data that JPEGProblem finds
    // fault with; 11 for an unknown colour space.
    QByteArray GetPDFCode() override;
    // The same text, written as the object's dictionary, its samples as the image gave them, and
    // the stream's end, so the samples are never copied into a larger text.
    qint64 WritePDFCode(Writeable &out) override;
    // Lets the image drop its link to this object, then drops the image.
    void ClearReferences() override;
    bool DoesMatch(const PDFXObject &other) const override;

    PDFImagePtr mImage;
    qint32 mWidth = 0;
    qint32 mHeight = 0;
};
