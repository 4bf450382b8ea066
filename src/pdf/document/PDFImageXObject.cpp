#include "PDFImageXObject.h"

#include "PDFBufferedStringWriter.h"

#include "PDFPageContentObject.h"
#include "PDFDocumentException.h"
#include "PDFUtil.h"

PDFImageXObject::PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height)
    : mImage(std::move(image)), mWidth(width), mHeight(height)
{
}

bool PDFImageXObject::IsWholeJPEG(const QByteArray &data)
{
    const qsizetype size = data.size();
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    if (size < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype at = 2;
    while (true) {
        // A marker: 0xFF (any number of fill bytes), then its code.
        if (at >= size || byte(at) != 0xFF)
            return false;
        while (at < size && byte(at) == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const int code = byte(at++);
        if (code == 0xD9)
            return true; // end of image
        if (code == 0x00 || code == 0xD8)
            return false;
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers without a segment
        if (at + 2 > size)
            return false;
        const qsizetype length = (qsizetype(byte(at)) << 8) | byte(at + 1);
        if (length < 2 || length > size - at)
            return false;
        at += length;
        if (code != 0xDA)
            continue;
        // Entropy-coded data after a start of scan runs to the next marker other than a stuffed
        // zero or a restart marker.
        while (true) {
            if (at >= size)
                return false;
            if (byte(at) != 0xFF) {
                ++at;
                continue;
            }
            qsizetype next = at + 1;
            while (next < size && byte(next) == 0xFF)
                ++next;
            if (next >= size)
                return false;
            const int following = byte(next);
            if (following == 0x00 || (following >= 0xD0 && following <= 0xD7)) {
                at = next + 1;
                continue;
            }
            break; // `at` is at the next marker
        }
    }
}

QByteArray PDFImageXObject::GetPDFCode()
{
    PDFBufferedStringWriter text;
    WritePDFCode(text);
    return text.DataString();
}

qint64 PDFImageXObject::WritePDFCode(Writeable &out)
{
    if (!mImage)
        throw PDFDocumentException(QStringLiteral("An image object has no image."), PDFDocumentException::UnwritableImage);

    const qint32 format = mImage->ImageFormat();
    QByteArray filter;
    if (format == 1)
        filter = "/Filter /DCTDecode ";
    else if (format != 0)
        throw PDFDocumentException(
            QStringLiteral("Invalid image format %1.").arg(QString::fromLatin1(PDFUtil::FStr(format, 3))), PDFDocumentException::UnwritableImage);

    const auto *content = dynamic_cast<const PDFPageContentObject *>(mImage.get());
    const qint32 space = content ? content->ColorSpace() : 0;
    QByteArray colorSpace;
    if (space == 0)
        colorSpace = "DeviceRGB";
    else if (space == 1)
        colorSpace = "DeviceCMYK";
    else
        throw PDFDocumentException(
            QStringLiteral("Invalid colorspace %1.").arg(QString::fromLatin1(PDFUtil::FStr(space, 3))), PDFDocumentException::UnwritableColourSpace);

    // No reader can show an image without pixels, raw samples that stop short, or data under
    // the DCT filter that is not a whole JPEG image: such an image is an error, not a broken file.
    if (mWidth <= 0 || mHeight <= 0)
        throw PDFDocumentException(QStringLiteral("An image of %1 x %2 pixels cannot be written.")
                                       .arg(mWidth)
                                       .arg(mHeight),
                                   PDFDocumentException::UnwritableImage);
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
                PDFDocumentException::UnwritableImage);
    } else if (!data.startsWith("\xFF\xD8\xFF")) {
        throw PDFDocumentException(QStringLiteral("The image data is not a JPEG file."), PDFDocumentException::UnwritableImage);
    } else if (!IsWholeJPEG(data)) {
        throw PDFDocumentException(QStringLiteral("The JPEG data is cut short or damaged."), PDFDocumentException::UnwritableImage);
    }
    const QByteArray lf = PDFUtil::kLF();
    const QByteArray head = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /XObject /Subtype /Image /Width "
        + PDFUtil::FStr(mWidth, 3) + " /Height " + PDFUtil::FStr(mHeight, 3) + " /ColorSpace /" + colorSpace
        + " /BitsPerComponent 8 " + filter + "/Length " + PDFUtil::FStr(double(data.size()), 3) + " >>" + lf
        + "stream" + lf;
    const QByteArray tail = lf + "endstream" + lf + "endobj" + lf;
    out.Write(head);
    out.Write(data);
    out.Write(tail);
    return head.size() + data.size() + tail.size();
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
