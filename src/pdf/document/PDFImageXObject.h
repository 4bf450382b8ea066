#pragma once

#include "PDFXObject.h"
#include "PDFImage.h"

// An image XObject: the samples of a placed picture, as JPEG data (DCT filter) or raw 8-bit
// samples. The image must also be a PDFPageContentObject (for its colour space).
class PDFImageXObject : public PDFXObject
{
public:
    PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height);

protected:
    // Throws PDFDocumentException 9 for an unknown image format, a width or height below 1,
    // raw samples shorter than width x height x components or JPEG data that does not start
    // as a JPEG file; 11 for an unknown colour space.
    QByteArray GetPDFCode() override;
    // Lets the image drop its link to this object, then drops the image.
    void ClearReferences() override;
    bool DoesMatch(const PDFXObject &other) const override;

    PDFImagePtr mImage;
    qint32 mWidth = 0;
    qint32 mHeight = 0;
};
