#pragma once

#include "ContentPool.h"
#include "PDFDashPattern.h"
#include "PDFDocument.h"
#include "PDFImage.h"
#include "PDFPageContentObject.h"

#include <QColor>
#include <QList>
#include <QString>
#include <memory>

class PDFFont;
class PDFFontCache;
class PDFPage;
class PDFVectorShapeBase;

// The drawing surface of the PDF writer: a document that takes the calls of a screen or printer
// context (lines, rectangles, ovals, polygons, strings, pictures, pages) and turns each into one
// new content object on its current page, the last one. Nothing is rendered while drawing: the
// objects keep their values and write themselves when the document is saved.
//
// Positions and sizes are whole points from the top-left corner of the current page's visible
// area (inside the margins), y growing downward. Every drawing call takes the drawing state as it
// is at that moment; changing the state later leaves objects already drawn alone. A dash pattern
// or image handed in is held, not copied.
//
// One thread at a time.
class PDFGraphics : public PDFDocument
{
public:
    // A document with one page of `width` by `height` points and no margins.
    PDFGraphics(qint32 width, qint32 height);
    ~PDFGraphics() override;

    // Drawing state.
    bool Bold = false;
    QColor ForeColor = QColor(0, 0, 0); // outline colour; fill colour of filled shapes and text
    bool Italic = false;
    double PenWidth = 1.0;              // outline width in points
    QString TextFont = QStringLiteral("Helvetica");
    qint32 TextSize = 12;               // points
    bool Underline = false;
    qint32 LineJoinStyle = 0;           // 0 miter, 1 round, 2 bevel
    qint32 LineCapStyle = 0;            // 0 butt, 1 round, 2 projecting square
    PDFDashPatternPtr LineDashPattern;  // none: solid
    bool StrikeThrough = false;

    // Shapes. Outlines take ForeColor, PenWidth and LineDashPattern; lines and polygons the cap
    // style, rectangles, rounded rectangles and polygons the join style. Filled shapes take only
    // ForeColor. Nothing is validated: negative sizes pass into the objects as they are.
    void ClearRect(qint32 x, qint32 y, qint32 width, qint32 height); // white, whatever ForeColor is
    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    void DrawOval(qint32 x, qint32 y, qint32 width, qint32 height);
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height);
    void DrawRoundRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 cornerWidth,
                       qint32 cornerHeight);
    void FillOval(qint32 x, qint32 y, qint32 width, qint32 height);
    void FillRect(qint32 x, qint32 y, qint32 width, qint32 height);
    void FillRoundRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 cornerWidth,
                       qint32 cornerHeight);
    // Closed polygons. Element 0 of `points` is not a coordinate: elements 1, 2 are the first
    // corner, 3, 4 the second, and so on; a lone last element is ignored, fractions are cut
    // toward zero. A list without a whole corner draws nothing.
    void DrawPolygon(const QList<qint32> &points);
    void DrawPolygon(const QList<float> &points);
    void DrawPolygon(const QList<double> &points);
    void FillPolygon(const QList<qint32> &points);
    void FillPolygon(const QList<float> &points);
    void FillPolygon(const QList<double> &points);

    // A text block in TextFont, TextSize, Bold, Italic, Underline and StrikeThrough, filled with
    // ForeColor. (x, y) is the left end of the first line's baseline. A wrapWidth of 0 or less
    // keeps each line of `text` as one line; a positive one also wraps at spaces to that width.
    // The font is not looked up here: a missing font shows when the text is measured or written.
    void DrawString(const QString &text, qint32 x, qint32 y, qint32 wrapWidth = 0);

    // Places `image` with its top-left corner at (x, y); its display size and format stay as
    // they are. Throws PDFNullObjectError for no image and std::bad_cast for an image that is
    // not page content; nothing is drawn then.
    void DrawPicture(const PDFImagePtr &image, qint32 x, qint32 y);
    // Appends `item` to the current page. Throws PDFNullObjectError for no item or no page.
    void DrawObject(const PDFPageContentObjectPtr &item);

    // Starts a new last page with the current page's sheet size and margins.
    void NextPage();
    // The last page, or null when every page has been removed.
    std::shared_ptr<PDFPage> CurrentPage() const;

    // Geometry of the current page in whole points (fractions rounded half away from zero).
    // A margin setter keeps the sheet size; a visible-size setter keeps the margins; a sheet-size
    // setter keeps the margins and changes the visible size. Pages already finished keep theirs.
    // Throws PDFNullObjectError when there is no current page.
    qint32 MarginLeft() const;
    qint32 MarginRight() const;
    qint32 MarginTop() const;
    qint32 MarginBottom() const;
    void setMarginLeft(qint32 value);
    void setMarginRight(qint32 value);
    void setMarginTop(qint32 value);
    void setMarginBottom(qint32 value);
    qint32 VisibleWidth() const;
    qint32 VisibleHeight() const;
    void setVisibleWidth(qint32 value);
    void setVisibleHeight(qint32 value);
    qint32 PhysicalWidth() const;
    qint32 PhysicalHeight() const;
    void setPhysicalWidth(qint32 value);
    void setPhysicalHeight(qint32 value);

    // Measures in the PDF font of TextFont, Bold and Italic at TextSize, in whole points. A font
    // that cannot be found throws PDFDocumentException 7; a font file that cannot be read, its
    // own error.
    qint32 StringWidth(const QString &text);
    // The height of `text` laid out as a text block at wrapWidth (0 or less: no wrapping).
    qint32 StringHeight(const QString &text, qint32 wrapWidth);
    qint32 TextAscent();
    // Ascent plus the depth of the descent; no line gap.
    qint32 TextHeight();

protected:
    // The loaded font of the drawing state.
    std::shared_ptr<PDFFont> GetCurrentFont();
    // The fonts this surface measures with (and hands to its text blocks), made on first use.
    PDFFontCache &measuringFonts();

    std::shared_ptr<PDFFontCache> mFontCache;

    // A new content object of this surface, made in its pool.
    template<typename T, typename... Args>
    std::shared_ptr<T> make(Args &&...args)
    {
        return std::allocate_shared<T>(ContentPoolAllocator<T>(mPool), std::forward<Args>(args)...);
    }

    // Points as whole points: rounded half away from zero, saturated, NaN as 0.
    static qint32 toWhole(double value);

private:
    // The memory of the objects this surface draws (the objects keep it alive).
    std::shared_ptr<ContentPool> mPool = std::make_shared<ContentPool>();

    PDFPage &page() const;
    // What of the pen an outline takes beside ForeColor, PenWidth and LineDashPattern: lines
    // their cap style, rectangles and rounded rectangles their join style, polygons both, ovals
    // neither (a style a shape does not take stays at its default, and is so written).
    enum class PenEnds { None, Cap, Join, CapAndJoin };
    // The pen of the drawing state on a shape drawn as an outline.
    void stroked(PDFVectorShapeBase &shape, PenEnds ends) const;
    // A shape filled with `color` and not outlined.
    static void filled(PDFVectorShapeBase &shape, const QColor &color);
    template<typename T>
    void drawPolygon(const QList<T> &points, bool fill);
};
