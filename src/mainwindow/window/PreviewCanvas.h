#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class MyGraphicsInterface;
class PageRecording;
class PrinterSetup;

// The main window's page preview: a picture of the first sheet on its paper, scaled into the
// canvas. The page is laid out when the settings change (Refresh) and kept as the list of its
// drawing calls; a paint only shows it, and draws the kept page anew at the canvas's scale when the
// canvas has changed size. A paint never lays out a page, so it never makes a problem.
//
// The page is drawn through a painter scaled to the canvas, never at print size and shrunk: so
// every rule, the paper's edge and the frame of the printable area stay visible.
class PreviewCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget *parent = nullptr);

    // A page laid out on its paper, ready to be shown at any size: the paper's geometry in points
    // and the page's drawing calls. Null when the setup has no paper.
    struct Paper
    {
        qint32 pageWidth = 0, pageHeight = 0;   // the whole sheet of paper
        qint32 areaWidth = 0, areaHeight = 0;   // the printable area
        qint32 left = 0, top = 0;               // where the printable area lies on the paper
        std::shared_ptr<const PageRecording> page;
        bool isNull() const { return !page; }
    };

    // Draws the preview on `g`, in its whole size: a grey canvas, and on it the paper of `setup`
    // with the page that `drawPage` lays out at the printable size, scaled to 95 % of the largest
    // size that fits and centred. Only the grey canvas when the setup has no paper.
    static void DrawPreview(MyGraphicsInterface &g, const PrinterSetup &setup,
                            const std::function<void(MyGraphicsInterface &page)> &drawPage);
    // The two halves of DrawPreview. The page that `drawPage` lays out on the printable area of
    // `setup`, at its printed size, kept on its paper.
    static Paper LayOut(const PrinterSetup &setup, const std::function<void(MyGraphicsInterface &page)> &drawPage);
    // The grey canvas over the whole of `g`, and on it the paper (when not null) scaled to 95 % of
    // the largest size that fits and centred: white, a black edge, the page, and the light grey
    // frame of the printable area over the page's edge. On a painter the page is drawn at the
    // canvas's scale; any other surface gets the paper as one picture of one pixel a point.
    static void ShowPaper(MyGraphicsInterface &g, const Paper &paper);

    // Lays out the page on its paper (see LayOut): `keep` set shows the problems the page has,
    // clear gives it new ones.
    std::function<Paper(bool keep)> paperHandler;

    // Lays out the page anew now and shows it at the next paint.
    void Refresh(bool keep);

    // The picture shown; white until first drawn.
    const QImage &picture() const { return mPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The canvas's picture: the kept page drawn at the canvas's size.
    void Compose();

    Paper mPaper;
    QImage mPicture;
};
