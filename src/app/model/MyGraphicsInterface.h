#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

class Graphics;
class PDFGraphics;

// The one drawing interface through which every sheet, preview, example, printout, picture and
// PDF page is drawn. Coordinates and sizes are whole units of the target (pixels or points), the
// origin at the top-left corner of the drawable area, y growing downward; nothing is scaled.
// Drawing state (font, size, style, colour, pen) lives in the target and applies to everything
// drawn after it is set.
class MyGraphicsInterface
{
public:
    virtual ~MyGraphicsInterface() = default;

    virtual void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) = 0;
    // (x, y) is the left end of the text's baseline.
    virtual void DrawString(const QString &text, qint32 x, qint32 y) = 0;
    virtual qint32 StringWidth(const QString &text) const = 0;

    virtual void Bold(bool value) = 0;
    virtual bool Bold() const = 0;
    virtual void Italic(bool value) = 0;
    virtual bool Italic() const = 0;
    virtual void ForeColor(const QColor &value) = 0;
    virtual QColor ForeColor() const = 0;
    virtual void PenWidth(double value) = 0;
    virtual double PenWidth() const = 0;
    // The thickness of horizontal lines, such as a problem's rule.
    virtual void PenHeight(double value) = 0;
    virtual double PenHeight() const = 0;
    virtual void TextFont(const QString &value) = 0;
    virtual QString TextFont() const = 0;
    virtual void TextSize(qint32 value) = 0;
    virtual qint32 TextSize() const = 0;
    // Height of one line of text in the current font and size.
    virtual qint32 TextHeight() const = 0;
    // Size of the drawable area.
    virtual qint32 Width() const = 0;
    virtual qint32 Height() const = 0;

    virtual void FillRect(qint32 x, qint32 y, qint32 width, qint32 height) = 0;
    virtual void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height) = 0;
    // Draws the source region (sx, sy, sw, sh) of the picture scaled into (x, y, width, height).
    virtual void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                             qint32 sx, qint32 sy, qint32 sw, qint32 sh) = 0;
    // Ends the current page and starts the next one (where the target has pages).
    virtual void NextPage() = 0;

    // Hands over a drawing context; an implementation that draws on such contexts uses it from
    // then on, any other ignores it.
    virtual void Graphics(::Graphics *context) = 0;
    // Hands over a PDF surface; likewise ignored by implementations that do not draw on one.
    virtual void PDFGraphics(::PDFGraphics *surface) = 0;
};
