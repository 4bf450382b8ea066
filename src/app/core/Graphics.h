#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;
class QPrinter;

// A drawing context over QPainter that keeps the state the way the program's drawing code
// expects it: font name, bold, italic, text size, colour and whole-number pen width and height.
// It works on a widget's paint event, a printer page and a QImage alike.
//
// Text size is a pixel size in the target's units (on a printer at 72 dpi, points), and text is
// measured without hinting so that screen, printer and PDF layouts agree. The font names
// "System" and "SmallSystem" stand for the desktop's default fonts.
class Graphics
{
public:
    // Draws through a painter that someone else owns (a paint event), on an area of the given
    // size in the painter's units.
    Graphics(QPainter *painter, qint32 width, qint32 height);
    // Draws on a picture; the picture must outlive this context.
    explicit Graphics(QImage *image);
    // Draws on a printer's pages, in the printer's device units over its printable area. Set the
    // printer's resolution to 72 first, so that units (and text sizes) are points.
    explicit Graphics(QPrinter *printer);
    ~Graphics();

    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    // Drawing state.
    QString TextFont = QStringLiteral("System");
    bool Bold = false;
    bool Italic = false;
    // 0 means the font's default size.
    double TextSize = 0;
    QColor ForeColor = Qt::black;
    qint32 PenWidth = 1;
    qint32 PenHeight = 1;

    qint32 Width() const { return mWidth; }
    qint32 Height() const { return mHeight; }

    // A line whose pen hangs right of and below the path: PenWidth wide, PenHeight high.
    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    // (x, y) is the left end of the baseline.
    void DrawString(const QString &text, qint32 x, qint32 y);
    double StringWidth(const QString &text) const;
    // Line spacing of the current font, rounded.
    qint32 TextHeight() const;
    void FillRect(qint32 x, qint32 y, qint32 width, qint32 height);
    // An outline wholly inside (x, y, width, height).
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height);
    void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                     qint32 sx, qint32 sy, qint32 sw, qint32 sh);
    // Starts the printer's next page; nothing on other targets.
    void NextPage();

    // The font the current state describes, as used for drawing and measuring.
    QFont CurrentFont() const;
    // The family a font name stands for ("System" and "SmallSystem" resolved).
    static QString FamilyFor(const QString &name);
    // The default size of a font name in pixels, used while TextSize is 0.
    static double DefaultSizeFor(const QString &name);

    QPainter *painter() const { return mPainter; }

private:
    // A band to fill, made at least one pixel thick where the painter shrinks the drawing.
    QRectF Band(const QRectF &band) const;

    // The font of the current state with its metrics, made anew only when the state changes.
    struct FontState
    {
        QString name;
        bool bold;
        bool italic;
        double size;
        QFont font;
        QFontMetricsF metrics;
        mutable QHash<QString, double> widths; // texts measured in this font
    };
    static constexpr qsizetype kMaxRememberedWidths = 4096;
    const FontState &Current() const;
    mutable std::optional<FontState> mFont;

    QPainter *mPainter = nullptr;
    std::unique_ptr<QPainter> mOwnedPainter;
    QPrinter *mPrinter = nullptr;
    qint32 mWidth = 0;
    qint32 mHeight = 0;
};
