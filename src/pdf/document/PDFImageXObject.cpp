#include "PDFImageXObject.h"

#include "PDFPageContentObject.h"
#include "PDFDocumentException.h"
#include "PDFUtil.h"

PDFImageXObject::PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height)
    : mImage(std::move(image)), mWidth(width), mHeight(height)
{
}

QByteArray PDFImageXObject::GetPDFCode()
{
    if (!mImage)
        throw PDFDocumentException(QStringLiteral("An image object has no image."), 9);

    const qint32 format = mImage->ImageFormat();
    QByteArray filter;
    if (format == 1)
        filter = "/Filter /DCTDecode ";
    else if (format != 0)
        throw PDFDocumentException(
            QStringLiteral("Invalid image format %1.").arg(QString::fromLatin1(PDFUtil::FStr(format, 3))), 9);

    const auto *content = dynamic_cast<const PDFPageContentObject *>(mImage.get());
    const qint32 space = content ? content->ColorSpace() : 0;
    QByteArray colorSpace;
    if (space == 0)
        colorSpace = "DeviceRGB";
    else if (space == 1)
        colorSpace = "DeviceCMYK";
    else
        throw PDFDocumentException(
            QStringLiteral("Invalid colorspace %1.").arg(QString::fromLatin1(PDFUtil::FStr(space, 3))), 11);

    // No reader can show an image without pixels, raw samples that stop short, or data under
    // the DCT filter that is not a JPEG file: such an image is an error, not a broken file.
    if (mWidth <= 0 || mHeight <= 0)
        throw PDFDocumentException(QStringLiteral("An image of %1 x %2 pixels cannot be written.")
                                       .arg(mWidth)
                                       .arg(mHeight),
                                   9);
    const QByteArray data = mImage->_ImageData();
    if (format == 0) {
        const qint64 needed = qint64(mWidth) * mHeight * (space == 1 ? 4 : 3);
        if (data.size() < needed)
            throw PDFDocumentException(
                QStringLiteral("The image data holds %1 bytes, but %2 x %3 pixels need %4.")
                    .arg(data.size())
                    .arg(mWidth)
                    .arg(mHeight)
                    .arg(needed),
                9);
    } else if (!data.startsWith("\xFF\xD8\xFF")) {
        throw PDFDocumentException(QStringLiteral("The image data is not a JPEG file."), 9);
    }
    const QByteArray lf = PDFUtil::kLF();
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /XObject /Subtype /Image /Width "
        + PDFUtil::FStr(mWidth, 3) + " /Height " + PDFUtil::FStr(mHeight, 3) + " /ColorSpace /" + colorSpace
        + " /BitsPerComponent 8 " + filter + "/Length " + PDFUtil::FStr(double(data.size()), 3) + " >>" + lf
        + "stream" + lf + data + lf + "endstream" + lf + "endobj" + lf;
}

void PDFImageXObject::ClearReferences()
{
    if (mImage) {
        PDFImagePtr image = std::move(mImage); // dropped even if the image's clean-up throws
        mImage.reset();
        if (auto *content = dynamic_cast<PDFPageContentObject *>(image.get()))
            content->_ClearReferences();
    }
}

bool PDFImageXObject::DoesMatch(const PDFXObject &other) const
{
    const auto *o = dynamic_cast<const PDFImageXObject *>(&other);
    if (!o || o->mWidth != mWidth || o->mHeight != mHeight)
        return false;
    if (!mImage && !o->mImage)
        return true;
    if (mImage && o->mImage)
        return mImage->_Matches(*o->mImage);
    return false;
}
