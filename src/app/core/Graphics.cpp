#include "Graphics.h"

#include "Globals.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

Graphics::Graphics(QPainter *painter, qint32 width, qint32 height)
    : mPainter(painter), mWidth(std::max(0, width)), mHeight(std::max(0, height))
{
}

Graphics::Graphics(QImage *image)
{
    if (image && !image->isNull()) {
        mOwnedPainter = std::make_unique<QPainter>(image);
        mPainter = mOwnedPainter.get();
        mWidth = image->width();
        mHeight = image->height();
    }
}

Graphics::Graphics(QPrinter *printer) : mPrinter(printer)
{
    if (!printer)
        return;
    mOwnedPainter = std::make_unique<QPainter>();
    if (!mOwnedPainter->begin(printer)) {
        mOwnedPainter.reset();
        return;
    }
    mPainter = mOwnedPainter.get();
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    mWidth = area.width();
    mHeight = area.height();
}

Graphics::~Graphics()
{
    if (mOwnedPainter && mOwnedPainter->isActive())
        mOwnedPainter->end();
}

QString Graphics::FamilyFor(const QString &name)
{
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 || name.isEmpty())
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family();
    return name;
}

double Graphics::DefaultSizeFor(const QString &name)
{
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return 10;
    return 12;
}

const Graphics::FontState &Graphics::Current() const
{
    // A page measures and draws hundreds of texts in a handful of fonts: the font and its
    // metrics are made again only when the state they come from has changed.
    if (!mFont || mFont->name != TextFont || mFont->bold != Bold || mFont->italic != Italic
        || mFont->size != TextSize) {
        const QFont font = CurrentFont();
        mFont.emplace(FontState{TextFont, Bold, Italic, TextSize, font, QFontMetricsF(font), {}});
    }
    return *mFont;
}

QFont Graphics::CurrentFont() const
{
    QFont font(FamilyFor(TextFont));
    const double size = TextSize > 0 ? TextSize : DefaultSizeFor(TextFont);
    // Pixel sizes are whole numbers; a size below one pixel still draws at one.
    font.setPixelSize(std::max(1, Globals::ToInt32(size)));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double Graphics::StringWidth(const QString &text) const
{
    // A page measures the same few texts (the widest number, the operands) again and again.
    const FontState &state = Current();
    if (const auto it = state.widths.constFind(text); it != state.widths.constEnd())
        return *it;
    const double width = state.metrics.horizontalAdvance(text);
    if (state.widths.size() >= kMaxRememberedWidths)
        state.widths.clear();
    state.widths.insert(text, width);
    return width;
}

qint32 Graphics::TextHeight() const
{
    return Globals::ToInt32(Current().metrics.lineSpacing());
}

QRectF Graphics::Band(const QRectF &band) const
{
    // Through a painter that shrinks the drawing (a page shown smaller than its print size), a
    // band thinner than a pixel would fall between two pixel rows and vanish: it keeps one
    // pixel of thickness, from where it starts.
    const QTransform t = mPainter->combinedTransform();
    if (t.type() > QTransform::TxScale)
        return band;
    const double sx = std::abs(t.m11());
    const double sy = std::abs(t.m22());
    QRectF out = band;
    if (sx > 0 && band.width() * sx < 1.0)
        out.setWidth(1.0 / sx);
    if (sy > 0 && band.height() * sy < 1.0)
        out.setHeight(1.0 / sy);
    return out;
}

void Graphics::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    if (!mPainter)
        return;
    const int pw = std::max(0, PenWidth);
    const int ph = std::max(0, PenHeight);
    if (pw == 0 || ph == 0)
        return;
    // Horizontal and vertical lines are bands below and right of the path, as thick as the pen.
    if (y1 == y2) {
        const qint64 left = std::min(x1, x2);
        const qint64 length = qint64(std::max(x1, x2)) - left + pw;
        mPainter->fillRect(Band(QRectF(double(left), double(y1), double(length), double(ph))), ForeColor);
        return;
    }
    if (x1 == x2) {
        const qint64 top = std::min(y1, y2);
        const qint64 length = qint64(std::max(y1, y2)) - top + ph;
        mPainter->fillRect(Band(QRectF(double(x1), double(top), double(pw), double(length))), ForeColor);
        return;
    }
    mPainter->save();
    QPen pen(ForeColor);
    pen.setWidthF(std::max(pw, ph));
    pen.setCapStyle(Qt::SquareCap);
    mPainter->setPen(pen);
    // Centre the pen on the path shifted by half a pen, so it hangs right and down.
    const QPointF shift(pw / 2.0, ph / 2.0);
    mPainter->drawLine(QPointF(x1, y1) + shift, QPointF(x2, y2) + shift);
    mPainter->restore();
}

void Graphics::DrawString(const QString &text, qint32 x, qint32 y)
{
    if (!mPainter || text.isEmpty())
        return;
    // Every text sets its own font and colour, so the painter's state need not be saved around it.
    mPainter->setFont(Current().font);
    mPainter->setPen(ForeColor);
    mPainter->drawText(QPointF(x, y), text);
}

void Graphics::FillRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    if (!mPainter || width <= 0 || height <= 0)
        return;
    mPainter->fillRect(Band(QRectF(x, y, width, height)), ForeColor);
}

void Graphics::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    if (!mPainter || width <= 0 || height <= 0)
        return;
    const double pw = std::min<qint64>(std::max(0, PenWidth), width);
    const double ph = std::min<qint64>(std::max(0, PenHeight), height);
    if (pw <= 0 || ph <= 0)
        return;
    const double l = x, t = y, w = width, h = height;
    // The bottom and right edges keep their outer side where the shrinking widens them.
    const QRectF bottom = Band(QRectF(l, t + h - ph, w, ph));
    const QRectF right = Band(QRectF(l + w - pw, t, pw, h));
    mPainter->fillRect(Band(QRectF(l, t, w, ph)), ForeColor);
    mPainter->fillRect(bottom.translated(0, (t + h) - bottom.bottom()), ForeColor);
    mPainter->fillRect(Band(QRectF(l, t, pw, h)), ForeColor);
    mPainter->fillRect(right.translated((l + w) - right.right(), 0), ForeColor);
}

void Graphics::DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                           qint32 sx, qint32 sy, qint32 sw, qint32 sh)
{
    if (!mPainter || picture.isNull() || width <= 0 || height <= 0 || sw <= 0 || sh <= 0)
        return;
    mPainter->save();
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter->drawImage(QRectF(x, y, width, height), picture, QRectF(sx, sy, sw, sh));
    mPainter->restore();
}

void Graphics::NextPage()
{
    if (mPrinter && mPainter)
        mPrinter->newPage();
}
