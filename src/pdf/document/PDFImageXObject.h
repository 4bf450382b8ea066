#pragma once

#include "PDFXObject.h"
#include "PDFImage.h"

// An image XObject: the samples of a placed picture, as JPEG data (DCT filter) or raw 8-bit
// samples. The image must also be a PDFPageContentObject (for its colour space).
class PDFImageXObject : public PDFXObject
{
public:
    PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height);

    // Whether the data is one whole JPEG image: the start-of-image marker, then every marker
    // segment and entropy-coded scan in turn up to the end-of-image marker, none of them cut
    // short. Bytes after the end-of-image marker are not looked at.
    static bool IsWholeJPEG(const QByteArray &data);

protected:
    // Throws PDFDocumentException 9 for an unknown image format, a width or height below 1,
    // raw samples shorter than width x height x components or JPEG data that is not one whole
    // JPEG image; 11 for an unknown colour space.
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
