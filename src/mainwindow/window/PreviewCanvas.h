#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class MyGraphicsInterface;
class PrinterSetup;

// The main window's page preview: a picture of the first sheet on its paper, scaled into the
// canvas. The page is laid out when the settings change (Refresh) and its paper kept; a paint only
// shows it, and scales the kept paper anew when the canvas has changed size. A paint never lays
// out a page, so it never makes a problem.
class PreviewCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget *parent = nullptr);

    // Draws the preview on `g`, in its whole size: a grey canvas, and on it the paper of `setup`
    // with the page that `drawPage` lays out on a picture of the printable area, scaled to 95 % of
    // the largest size that fits and centred. Only the grey canvas when the setup has no paper.
    static void DrawPreview(MyGraphicsInterface &g, const PrinterSetup &setup,
                            const std::function<void(MyGraphicsInterface &page)> &drawPage);
    // The two halves of DrawPreview. The paper of `setup`, one pixel a point, with the page that
    // `drawPage` lays out on a picture of its printable area; a null picture when the setup has no
    // paper.
    static QImage PaperPicture(const PrinterSetup &setup,
                               const std::function<void(MyGraphicsInterface &page)> &drawPage);
    // The grey canvas over the whole of `g`, and on it `paper` (when not null) scaled to 95 % of
    // the largest size that fits and centred.
    static void ShowPaper(MyGraphicsInterface &g, const QImage &paper);

    // Lays out the page on its paper (see PaperPicture): `keep` set shows the problems the page
    // has, clear gives it new ones.
    std::function<QImage(bool keep)> paperHandler;

    // Lays out the page anew now and shows it at the next paint.
    void Refresh(bool keep);

    // The picture shown; white until first drawn.
    const QImage &picture() const { return mPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The canvas's picture: the kept paper scaled to the canvas's size.
    void Compose();

    QImage mPaper;
    QImage mPicture;
};
