#include "WinSplash.h"

#include "AppPictures.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "AboutModule.h"
#include "WindowParts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace {

// The icon canvas: the splash picture stretched over the whole canvas; empty without one.
class SplashIconCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage picture = AppPictures::SplashIcon();
        if (picture.isNull())
            return;
        QPainter painter(this);
        Graphics context(&painter, width(), height());
        MyGraphics g(&context);
        // The whole picture is the source rectangle and the whole canvas is the target, so the
        // picture is stretched without keeping its proportions.
        g.DrawPicture(picture, 0, 0, width(), height(), 0, 0, picture.width(), picture.height());
    }
};

QFont systemFont(int pointSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A size of 0 keeps the system font's own size.
    if (pointSize > 0)
        f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

QFont smallSystemFont(int pointSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

WinSplash::WinSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WinSplash"));
    setWindowTitle(QString());
    // The splash never ends the program by closing.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 200);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    cvSplashIcon = new SplashIconCanvas(this);
    cvSplashIcon->setObjectName(QStringLiteral("cvSplashIcon"));
    cvSplashIcon->setGeometry(35, 35, 128, 128);
    cvSplashIcon->setFocusPolicy(Qt::NoFocus);

    // Open replaces these label texts at the end of the constructor.
    StatAppName = WindowParts::MakeLabel(this, QStringLiteral("StatAppName"), QStringLiteral("kAppName"), QRect(175, 35, 289, 46),
                            systemFont(24, true), false);
    StatAppCopyright = WindowParts::MakeLabel(this, QStringLiteral("StatAppCopyright"), QStringLiteral("kAppCopyright"),
                                 QRect(175, 131, 289, 32), smallSystemFont(0, false), true);
    StatAppVersion = WindowParts::MakeLabel(this, QStringLiteral("StatAppVersion"), QStringLiteral("kAppVersion"),
                               QRect(175, 93, 289, 21), smallSystemFont(12, true), false);

    pProgress = new QProgressBar(this);
    pProgress->setObjectName(QStringLiteral("pProgress"));
    // Placed at 258, below the 200-pixel window, until Show moves it up for the progress layout.
    pProgress->setGeometry(175, 258, 289, 20);
    // A range of 0 to 0 shows a busy bar until UpdateProgress supplies a percentage.
    pProgress->setRange(0, 0);
    pProgress->setValue(0);
    pProgress->setTextVisible(false);
    pProgress->hide();

    StatActivity = WindowParts::MakeLabel(this, QStringLiteral("StatActivity"), QStringLiteral("kActivity"), QRect(175, 238, 289, 18),
                             smallSystemFont(0, true), false);
    StatActivity->hide();

    Open();
}

WinSplash::~WinSplash() = default;

int WinSplash::FitNameSize(const QFont &font, const QString &name, double width, int startSize, int minSize)
{
    QFont f = font;
    int size = startSize;
    for (;;) {
        f.setPointSize(size);
        // Example with the defaults 24 and 12: a name that first fits at 20 points is tested at
        // 24, 23, 22, 21 and 20 and gets 20. A name still too wide at 13 drops to 12 and gets 12
        // without being tested there.
        if (QFontMetricsF(f).horizontalAdvance(name) < width)
            break;
        --size;
        if (size <= minSize)
            break;
    }
    return size;
}

void WinSplash::Open()
{
    cvSplashIcon->update();

    const QString name = QStringLiteral("Orvanto");
    QFont nameFont = StatAppName->font();
    // Sized against the label's 289-pixel width.
    nameFont.setPointSize(FitNameSize(nameFont, name, StatAppName->width(), 24, 12));
    StatAppName->setText(name);
    StatAppName->setFont(nameFont);

    StatAppVersion->setText(QStringLiteral("Version ") + AboutModule::VersionString(AboutModule::CurrentVersion()));
    StatAppCopyright->setText(AboutModule::CopyrightString());
}

void WinSplash::Show(bool withProgress)
{
    StatActivity->hide();
    pProgress->hide();
    auto top = [](QWidget *w, int y) { w->move(w->x(), y); };
    top(StatAppName, withProgress ? 14 : 35);
    top(StatAppVersion, withProgress ? 68 : 93);
    top(StatAppCopyright, withProgress ? 104 : 131);
    top(StatActivity, withProgress ? 142 : 236);
    top(pProgress, withProgress ? 161 : 258);
    // In the middle of the main screen, where a start-up window is looked for.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void WinSplash::UpdateProgress(const QString &text, int value)
{
    StatActivity->setText(text);
    // A negative value makes the bar indeterminate; its value then reads as -1 (reset).
    pProgress->setRange(0, value < 0 ? 0 : 100);
    if (value < 0)
        pProgress->reset();
    else
        pProgress->setValue(value);
    StatActivity->show();
    pProgress->show();
    // repaint() paints at once rather than waiting for the event loop, so the text and bar update
    // even while start-up work keeps the loop busy.
    StatActivity->repaint();
    pProgress->repaint();
}
