#pragma once

#include <QImage>

#include "PDFPictureImage.h"

class PDFPage;

// Placing a region of a picture on a PDF page, as the screen's picture drawing does it.
namespace PDFGUIOnlyFunctions {

// The region (sx, sy, sw, sh) of p, in pixels, scaled into a new white 32-bit picture of
// w x h pixels and placed with its top-left corner at (x, y) in points, at one pixel per
// point. w or h of 0 or less stands for p's own width or height; sw or sh below 0 for p's own
// width or height (0 stays an empty region, which leaves the picture white). Throws
// PDFNullObjectError when the picture cannot be made (more than 256 MiB of pixels, or no memory).
PDFPictureImagePtr MakePictureRegionImage(const QImage &p, qint32 x, qint32 y, qint32 w, qint32 h,
                                          qint32 sx, qint32 sy, qint32 sw, qint32 sh);

// The same image, appended to `page`. Every call makes a picture of its own, so two calls
// never share an image object.
void DrawPicture(PDFPage &page, const QImage &p, qint32 x, qint32 y, qint32 w, qint32 h,
                 qint32 sx, qint32 sy, qint32 sw, qint32 sh);

} // namespace PDFGUIOnlyFunctions
