#pragma once

#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class StyledTextArea;

// A canvas that shows a picture as its backdrop: scaled down to fit when larger than the canvas
// (keeping its proportions), centred; empty without a picture.
class PictureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget *parent = nullptr);
    void SetBackdrop(const QImage &picture);
    QImage Backdrop() const { return mPicture; }

signals:
    // A press that began on the canvas was released (wherever the pointer is then).
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage mPicture;
    bool mPressed = false;
};

// The About window: the program's icon, name and version, the credits, the copyright notice and
// a badge that opens the program's web page. One window at a time; it always opens centred on the
// main screen, in the layout with or without credits.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    // The open About window, or a new one (not yet shown) when none is open.
    static AboutWindow *Instance();
    // The open About window, or null.
    static AboutWindow *Existing();

    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    static constexpr int kWidth = 284;
    static constexpr int kHeightWithCredits = 366;
    static constexpr int kHeightWithoutCredits = 218;

    // Sets the pictures, the texts and the layout anew and shows the window (or brings it to the
    // front).
    void Show(bool useCredits);

    // The credits in their mark-up.
    static QString CreditsText();
    // The page the badge opens.
    static QString BadgeAddress();

    PictureCanvas *AppIconCanvas = nullptr;
    QLabel *StatAppName = nullptr;
    QLabel *StatAppVersion = nullptr;
    StyledTextArea *EditAppCredits = nullptr;
    QLabel *StatAppCopyright = nullptr;
    PictureCanvas *VxIconCanvas = nullptr;
    // The window's close command (the platform's close shortcut).
    QAction *FileCloseWindow = nullptr;

    bool UseCredits() const { return mUseCredits; }

    void VxIconCanvas_MouseUp();
    bool _FileCloseWindow_Action();

private:
    void SetCreditsFieldText(const QString &text, bool markup);
    void SetupWindow();

    bool mUseCredits = false;
};
