// Draws the program's own pictures (SplashIcon.png, AboutIcon.png, MwVx.png, DocIcon.png) into the current
// folder. Build and run it by hand when the pictures change:
//   g++ -std=c++20 -fPIC MakePictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/MakePictures
//   QT_QPA_PLATFORM=offscreen /tmp/MakePictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

static QImage sheetIcon(int size, const QColor &accent)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 128.0;
    // A sheet of paper with a folded corner.
    QPainterPath sheet;
    sheet.moveTo(22 * s, 8 * s);
    sheet.lineTo(84 * s, 8 * s);
    sheet.lineTo(106 * s, 30 * s);
    sheet.lineTo(106 * s, 120 * s);
    sheet.lineTo(22 * s, 120 * s);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 2 * s));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(225, 225, 225));
    QPainterPath fold;
    fold.moveTo(84 * s, 8 * s);
    fold.lineTo(84 * s, 30 * s);
    fold.lineTo(106 * s, 30 * s);
    fold.closeSubpath();
    p.drawPath(fold);
    // A column problem on it: 12 over + 7, a rule and the answer in the accent colour.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(22 * s));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(30 * s, 30 * s, 64 * s, 26 * s), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("12"));
    p.drawText(QRectF(30 * s, 54 * s, 64 * s, 26 * s), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("7"));
    p.drawText(QRectF(30 * s, 54 * s, 30 * s, 26 * s), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+"));
    p.fillRect(QRectF(30 * s, 82 * s, 64 * s, 3 * s), QColor(40, 40, 40));
    p.setPen(accent);
    p.drawText(QRectF(30 * s, 86 * s, 64 * s, 26 * s), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("19"));
    return img;
}

static QImage badge()
{
    QImage img(88, 31, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0, QColor(70, 130, 200));
    g.setColorAt(1, QColor(30, 80, 150));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 50, 110), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 87, 30), 5, 5);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 88, 31), Qt::AlignCenter, QStringLiteral("Orvanto"));
    return img;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool ok = sheetIcon(128, QColor(200, 30, 30)).save(QStringLiteral("SplashIcon.png"))
        && sheetIcon(128, QColor(30, 110, 200)).save(QStringLiteral("AboutIcon.png"))
        && badge().save(QStringLiteral("MwVx.png"))
        // The settings document's icon: the sheet with a green answer, at the largest size the
        // desktop's icon theme asks for.
        && sheetIcon(256, QColor(30, 140, 60)).save(QStringLiteral("DocIcon.png"));
    return ok ? 0 : 1;
}
