/*
 * Places a QImage on a page. During a write the picture gets an image object in the page
 * resources, shared with an earlier placement that matches, and its content code paints that
 * object by its index in the page's list. Corner points and measures use the painted size, and the
 * image object asks for the bytes, raw RGB or JPEG by format, only when it writes them.
 */
#include "PDFPictureImage.h"

#include <QBuffer>
#include <QImageWriter>

#include "PDFContentUtil.h"
#include "PDFDocumentException.h"
#include "PDFImageXObject.h"
#include "PDFResourcesDictionary.h"
#include "PDFUtil.h"
#include "TGAPicture.h"

PDFPictureImage::PDFPictureImage(PDFPicturePtr picture, double left, double top,
                                 double displayWidth, double displayHeight)
    : PDFImageBase(left, top, displayWidth, displayHeight), Image(std::move(picture))
{
    setImageFormat(0);
}

// Example: a display width of 0 on a 640-pixel-wide picture paints 640 points wide; without a
// picture the stored value is returned as it is.
double PDFPictureImage::effectiveWidth() const
{
    if (DisplayWidth() > 0)
        return DisplayWidth();
    return Image ? double(Image->width()) : DisplayWidth();
}

double PDFPictureImage::effectiveHeight() const
{
    if (DisplayHeight() > 0)
        return DisplayHeight();
    return Image ? double(Image->height()) : DisplayHeight();
}

PDFVectorPtr PDFPictureImage::GetPointTopLeft()
{
    return std::make_shared<PDFVector>(Left(), Top());
}

PDFVectorPtr PDFPictureImage::GetPointTopRight()
{
    return std::make_shared<PDFVector>(Left() + effectiveWidth(), Top());
}

PDFVectorPtr PDFPictureImage::GetPointBottomLeft()
{
    return std::make_shared<PDFVector>(Left(), Top() + effectiveHeight());
}

PDFVectorPtr PDFPictureImage::GetPointBottomRight()
{
    return std::make_shared<PDFVector>(Left() + effectiveWidth(), Top() + effectiveHeight());
}

PDFVectorPtr PDFPictureImage::GetPointCenter()
{
    return std::make_shared<PDFVector>(Left() + effectiveWidth() / 2, Top() + effectiveHeight() / 2);
}

double PDFPictureImage::GetObjectLeft() { return Left(); }
double PDFPictureImage::GetObjectTop() { return Top(); }
double PDFPictureImage::GetObjectWidth() { return effectiveWidth(); }
double PDFPictureImage::GetObjectHeight() { return effectiveHeight(); }

void PDFPictureImage::AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources, bool)
{
    if (!Image)
        return;
    // shared_from_this needs the object to be owned by a shared_ptr already. The own image object
    // is built first because it is the one asked whether an existing entry matches.
    auto own = std::make_shared<PDFImageXObject>(shared_from_this(), Image->width(), Image->height());
    mXObject = own;
    for (const auto &entry : std::as_const(resources.XObjects)) {
        if (entry && own->Matches(*entry)) {
            // A matching entry is reused and nothing is added, so a picture placed twice at one
            // display size is written once.
            mXObject = std::dynamic_pointer_cast<PDFImageXObject>(entry);
            return;
        }
    }
    own->_AddObjects(objects, nullptr);
    resources.XObjects.append(own);
}

bool PDFPictureImage::Matches(const PDFImage &other) const
{
    // Stored sizes are compared, not painted ones: a placement with width 0 and one with the
    // picture's own width paint alike yet do not match.
    const auto *o = dynamic_cast<const PDFPictureImage *>(&other);
    return o && DisplayWidth() == o->DisplayWidth() && DisplayHeight() == o->DisplayHeight()
        && Image == o->Image;
}

QByteArray PDFPictureImage::GetImageData()
{
    const qint32 format = ImageFormat();
    if (format == 0)
        return CreateMemoryblockWithBitmapData();
    if (format != 1)
        throw PDFDocumentException(QStringLiteral("Invalid image format %1.")
                                       .arg(QString::fromLatin1(PDFUtil::FStr(format, 3))),
                                   PDFDocumentException::UnwritableImage);

    // JPEG carries no transparency: the colours are written as they are.
    QByteArray jpeg;
    if (Image && !Image->isNull()) {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        // Converting to RGB32 drops the alpha channel before encoding.
        if (!writer.write(Image->convertToFormat(QImage::Format_RGB32)))
            jpeg.clear();
    }
    // Every JPEG file starts with the marker bytes FF D8. No picture, a null one or a failed write
    // leaves the buffer empty and ends here.
    if (!jpeg.startsWith("\xFF\xD8"))
        throw PDFDocumentException(
            QStringLiteral("The picture could not be encoded as JPEG data."), PDFDocumentException::UnwritableImage);
    return jpeg;
}

QByteArray PDFPictureImage::CreateMemoryblockWithBitmapData() const
{
    if (!Image || Image->isNull())
        return {};
    // Non-premultiplied 32-bit pixels give every pixel's colour as it was set. Pictures in
    // another format are converted a band of rows at a time, so no second whole picture is made.
    const QImage &source = *Image;
    // In these two formats a scan line already holds non-premultiplied QRgb values, read in place.
    const bool direct = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    const qsizetype width = source.width();
    const qsizetype height = source.height();
    constexpr int kBand = 64;
    // Example: 100 × 50 pixels give 15000 bytes.
    QByteArray data(width * height * 3, Qt::Uninitialized);
    char *out = data.data();
    QImage band;
    for (qsizetype y = 0; y < height; ++y) {
        const QRgb *row = nullptr;
        if (direct) {
            row = reinterpret_cast<const QRgb *>(source.constScanLine(int(y)));
        } else {
            // Example: 150 rows are converted as bands starting at rows 0, 64 and 128, the last of
            // 22 rows; row y is line y % 64 of its band.
            if (y % kBand == 0)
                band = source.copy(0, int(y), int(width), int(qMin<qsizetype>(kBand, height - y)))
                           .convertToFormat(QImage::Format_ARGB32);
            row = reinterpret_cast<const QRgb *>(band.constScanLine(int(y % kBand)));
        }
        for (qsizetype x = 0; x < width; ++x) {
            *out++ = char(qRed(row[x]));
            *out++ = char(qGreen(row[x]));
            *out++ = char(qBlue(row[x]));
        }
    }
    return data;
}

QByteArray PDFPictureImage::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                                       PDFGraphicsState &)
{
    if (!Image)
        return {};
    // The index in the page's image list names the object. Without a linked object, or with one
    // missing from the list, this throws.
    const qsizetype n = mXObject ? xobjects.indexOf(mXObject) : -1;
    if (n < 0)
        throw PDFDocumentException(
            QStringLiteral("A placed picture has no image object in the page resources."), PDFDocumentException::InternalError);

    const double w = effectiveWidth();
    const double h = effectiveHeight();
    // The bottom-left corner is handed over with the painted size. Rotation defaults to the
    // centre, and scaling to 1 by 1 about the top-left corner.
    const auto corner = std::make_shared<PDFVector>(Left(), Top() + h);
    const auto size = std::make_shared<PDFVector>(w, h);
    const PDFVectorPtr pointOfRotation = PointOfRotation() ? PointOfRotation() : GetCenterPoint();
    const PDFVectorPtr scale = Scale() ? Scale() : std::make_shared<PDFVector>(1.0, 1.0);
    const PDFVectorPtr pointOfScale = PointOfScale() ? PointOfScale() : GetTopLeftPoint();
    const QByteArray transform = PDFUtil::GetTransformCode(corner, pageHeight, Rotation(),
                                                           pointOfRotation, scale, pointOfScale, size);
    return "q " + transform + "/XObj" + PDFUtil::FStr(double(n), 3) + " Do Q" + PDFUtil::kLF();
}

qint32 PDFPictureImage::LoadTGA(const QString &path)
{
    TGAPicture tga;
    const qint32 result = tga.LoadFile(path, false);
    if (result != 0)
        return result;
    auto picture = std::make_shared<QImage>(tga.Width(), tga.Height(), QImage::Format_RGB32);
    // A null QImage means the size could not be allocated or is invalid. The old picture is kept
    // on every failure.
    if (picture->isNull())
        return TGAPicture::kBadSize;
    for (qint32 y = 0; y < tga.Height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture->scanLine(y));
        for (qint32 x = 0; x < tga.Width(); ++x)
            row[x] = tga.Pixel(x, y).rgb();
    }
    Image = std::move(picture);
    return 0;
}
