/*
 * Builds a page picture from a region of a QImage: it fills in default sizes, refuses pictures
 * beyond a byte cap, paints the scaled region onto a white canvas and places it.
 */
#include "PDFGUIOnlyFunctions.h"

#include <QPainter>

#include "PDFNullObjectError.h"
#include "PDFPage.h"

namespace PDFGUIOnlyFunctions {

PDFPictureImagePtr MakePictureRegionImage(const QImage &p, qint32 x, qint32 y, qint32 w, qint32 h,
                                          qint32 sx, qint32 sy, qint32 sw, qint32 sh)
{
    // Target sizes treat 0 as unset but source sizes do not: an sw or sh of 0 is an empty region,
    // which stays white.
    if (w <= 0)
        w = p.width();
    if (h <= 0)
        h = p.height();
    if (sw < 0)
        sw = p.width();
    if (sh < 0)
        sh = p.height();

    // Pages are points and pictures one pixel per point: anything near the cap is many metres.
    constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;
    // Multiplied in 64 bits so the product cannot overflow; 10000 x 10000 pixels give 400,000,000
    // bytes, above the 268,435,456 cap, so that call throws.
    if (qint64(w) * h * 4 > kMaxPictureBytes)
        throw PDFNullObjectError("DrawPicture: the picture cannot be made");
    // The image receives the painted picture only after every check has passed.
    auto image = std::make_shared<PDFPictureImage>(nullptr, 0, 0, 0, 0);
    auto picture = std::make_shared<QImage>(w, h, QImage::Format_RGB32);
    if (picture->isNull())
        throw PDFNullObjectError("DrawPicture: the picture cannot be made");
    picture->fill(Qt::white);
    if (sw > 0 && sh > 0) {
        QPainter painter(picture.get());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, w, h), p, QRectF(sx, sy, sw, sh));
    }
    image->Image = std::move(picture);
    image->setLeft(double(x));
    image->setTop(double(y));
    return image;
}

void DrawPicture(PDFPage &page, const QImage &p, qint32 x, qint32 y, qint32 w, qint32 h,
                 qint32 sx, qint32 sy, qint32 sw, qint32 sh)
{
    page.Append(MakePictureRegionImage(p, x, y, w, h, sx, sy, sw, sh));
}

} // namespace PDFGUIOnlyFunctions
