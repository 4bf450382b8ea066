#pragma once

#include <QFont>
#include <QWidget>

class QLabel;
class QProgressBar;

// The window shown while the program starts: white, borderless, 500 x 200, the program's icon on
// the left and its name, version and copyright on the right. It is closed by whoever made it.
class WinSplash : public QWidget
{
    Q_OBJECT
public:
    explicit WinSplash(QWidget *parent = nullptr);
    ~WinSplash() override;

    // Hides the activity text and the progress bar, arranges the texts for the layout with or
    // without progress, and shows the window.
    void Show(bool withProgress);
    // Shows an activity text and a progress percentage (a negative value makes the bar
    // indeterminate).
    void UpdateProgress(const QString &text, int value);

    // The text size at which `name` fits `width` pixels in `font` (bold as given): starting at
    // `startSize`, lowered one point at a time while it does not fit, never below `minSize`.
    // A name fits only when narrower than the width.
    static int FitNameSize(const QFont &font, const QString &name, double width, int startSize = 24,
                           int minSize = 12);

    QWidget *cvSplashIcon = nullptr;
    QLabel *StatAppName = nullptr;
    QLabel *StatAppCopyright = nullptr;
    QLabel *StatAppVersion = nullptr;
    QProgressBar *pProgress = nullptr;
    QLabel *StatActivity = nullptr;

private:
    void Open();
};
