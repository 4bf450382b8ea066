/*
 * Builds the About window and the clickable picture canvas it uses for its icon and badge.
 * Instance and Existing share one guarded pointer, so the window deletes itself on close and the
 * next Instance call makes a fresh one. Show loads the pictures, lets SetupWindow fill the texts
 * and pick the layout with or without credits, then shows and centres the window, raising it if it
 * was already open. A badge click reaches VxIconCanvas_MouseUp through the canvas's Clicked signal
 * and opens the home page.
 */
#include "AboutWindow.h"

#include "AboutModule.h"
#include "AppPictures.h"
#include "BuildConstants.h"
#include "MarkupText.h"
#include "Platform.h"
#include "StyledTextArea.h"
#include "UrlOpener.h"
#include "WindowParts.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QUrl>

PictureCanvas::PictureCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::SetBackdrop(const QImage &picture)
{
    mPicture = picture;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    if (mPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = mPicture.size();
    // Pictures are only scaled down, never up: a 256 x 256 picture on a 64 x 64 canvas fills it,
    // while a 32 x 32 one keeps its own size and is drawn at (16, 16).
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, mPicture);
}

void PictureCanvas::mousePressEvent(QMouseEvent *event)
{
    // The canvas takes the press, so the release comes here too.
    mPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // std::exchange clears the press flag on every release, so Clicked is emitted only when a left
    // press is followed by a left-button release.
    if (!std::exchange(mPressed, false) || event->button() != Qt::LeftButton)
        return;
    emit Clicked();
}

namespace {

QPointer<AboutWindow> &instanceSlot()
{
    // The QPointer becomes null when the window is deleted on close, which is how Instance knows
    // to build a new window.
    static QPointer<AboutWindow> window;
    return window;
}

// The system font at a pixel size: the window's layout is measured in pixels.
QFont systemFont(int pixelSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

AboutWindow *AboutWindow::Instance()
{
    QPointer<AboutWindow> &window = instanceSlot();
    if (!window)
        window = new AboutWindow;
    return window;
}

AboutWindow *AboutWindow::Existing()
{
    return instanceSlot();
}

QString AboutWindow::CreditsText()
{
    return TextResource(QStringLiteral("Credits.txt"));
}

QString AboutWindow::BadgeAddress()
{
    return BuildConstants::HomePage();
}

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Starts at the credits height; SetupWindow sets the final height each time the window is
    // shown.
    setFixedSize(kWidth, kHeightWithCredits);

    AppIconCanvas = new PictureCanvas(this);
    AppIconCanvas->setObjectName(QStringLiteral("AppIconCanvas"));
    AppIconCanvas->setGeometry(110, 8, 64, 64);

    // The texts stay empty until SetupWindow fills them.
    StatAppName = WindowParts::MakeLabel(this, QStringLiteral("StatAppName"), QString(), QRect(20, 86, 244, 16),
                                         systemFont(14, true), false);
    StatAppVersion = WindowParts::MakeLabel(this, QStringLiteral("StatAppVersion"), QString(),
                                            QRect(20, 112, 244, 12), systemFont(10, false), false);

    EditAppCredits = new StyledTextArea(this);
    EditAppCredits->setObjectName(QStringLiteral("EditAppCredits"));
    EditAppCredits->setGeometry(0, 132, 284, 140);
    EditAppCredits->setFont(systemFont(12, false));

    StatAppCopyright = WindowParts::MakeLabel(this, QStringLiteral("StatAppCopyright"), QString(),
                                              QRect(20, 280, 244, 32), systemFont(10, false), true);

    VxIconCanvas = new PictureCanvas(this);
    VxIconCanvas->setObjectName(QStringLiteral("VxIconCanvas"));
    VxIconCanvas->setGeometry(42, 324, 200, 32);
    VxIconCanvas->setCursor(Qt::PointingHandCursor);
    connect(VxIconCanvas, &PictureCanvas::Clicked, this, &AboutWindow::VxIconCanvas_MouseUp);

    FileCloseWindow = new QAction(this);
    FileCloseWindow->setObjectName(QStringLiteral("FileCloseWindow"));
    FileCloseWindow->setShortcut(QKeySequence::Close);
    connect(FileCloseWindow, &QAction::triggered, this, [this] { _FileCloseWindow_Action(); });
    // Registering the action with the window lets its close shortcut fire while this window is
    // active.
    addAction(FileCloseWindow);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::VxIconCanvas_MouseUp()
{
    // StrictMode makes a malformed address produce an invalid QUrl instead of a repaired one.
    Platform::urlOpener().openUrl(QUrl(BadgeAddress(), QUrl::StrictMode));
}

bool AboutWindow::_FileCloseWindow_Action()
{
    close();
    return true;
}

void AboutWindow::SetCreditsFieldText(const QString &text, bool markup)
{
    // Mark-up goes through MarkupText::TagPass into styled runs; otherwise the text appears
    // exactly as it stands.
    if (markup)
        EditAppCredits->SetStyled(MarkupText::TagPass(text));
    else
        EditAppCredits->SetPlain(text);
}

void AboutWindow::Show(bool useCredits)
{
    AppIconCanvas->SetBackdrop(AppPictures::AboutIcon());
    VxIconCanvas->SetBackdrop(AppPictures::MwVx());
    mUseCredits = useCredits;
    SetupWindow();
    // Read before show(), because afterwards the window is always visible; only a window that was
    // already open needs raising.
    const bool wasOpen = isVisible();
    show();
    // Centred on the main screen, every time, frame included.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (wasOpen) {
        raise();
        activateWindow();
    }
}

void AboutWindow::SetupWindow()
{
    setWindowTitle(QStringLiteral("About Orvanto"));
    StatAppName->setText(QStringLiteral("Orvanto"));
    StatAppVersion->setText(QStringLiteral("Version ") + AboutModule::VersionString(AboutModule::CurrentVersion()));
    StatAppCopyright->setText(AboutModule::CopyrightString());

    int height = kHeightWithoutCredits;
    if (mUseCredits) {
        SetCreditsFieldText(CreditsText(), true);
        EditAppCredits->setVisible(true);
        StatAppCopyright->move(StatAppCopyright->x(), 280);
        VxIconCanvas->move(VxIconCanvas->x(), 324);
        height = kHeightWithCredits;
    } else {
        EditAppCredits->setVisible(false);
        StatAppCopyright->move(StatAppCopyright->x(), 132);
        VxIconCanvas->move(VxIconCanvas->x(), 176);
    }
    setFixedSize(kWidth, height);
}
