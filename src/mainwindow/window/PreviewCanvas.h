#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class MyGraphicsInterface;
class PrinterSetup;

// The main window's page preview: a picture of the first sheet on its paper, scaled into the
// canvas. The picture is drawn when the settings change (Refresh) and kept; a paint only shows it,
// and draws it anew (keeping the problems) when the canvas has changed size.
class PreviewCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget *parent = nullptr);

    // Draws the preview on `g`, in its whole size: a grey canvas, and on it the paper of `setup`
    // with the page that `drawPage` lays out at the printable size, scaled to 95 % of the largest
    // size that fits and centred. Only the grey canvas when the setup has no paper. On a painter
    // the page is drawn through a scaled painter straight onto the canvas; any other surface gets
    // the paper as one picture at print size.
    static void DrawPreview(MyGraphicsInterface &g, const PrinterSetup &setup,
                            const std::function<void(MyGraphicsInterface &page)> &drawPage);

    // Draws the preview on the canvas's picture: `keep` set shows the problems the page has,
    // clear gives it new ones.
    std::function<void(MyGraphicsInterface &g, bool keep)> renderHandler;

    // Draws the picture anew now and shows it at the next paint.
    void Refresh(bool keep);

    // The picture shown; white until first drawn.
    const QImage &picture() const { return mPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Render(bool keep);

    QImage mPicture;
};
