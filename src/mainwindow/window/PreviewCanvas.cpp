#include "PreviewCanvas.h"

#include "Globals.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "MyGraphicsInterface.h"
#include "PrinterSetup.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

// A picture starts white, so the paper shows white under the page.
QImage WhitePicture(qint32 width, qint32 height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

PreviewCanvas::PreviewCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PreviewCanvas::DrawPreview(MyGraphicsInterface &g, const PrinterSetup &setup,
                                const std::function<void(MyGraphicsInterface &page)> &drawPage)
{
    const qint32 cw = g.Width();
    const qint32 ch = g.Height();
    g.ForeColor(QColor(0x7F, 0x7F, 0x7F));
    g.FillRect(0, 0, cw, ch);
    g.ForeColor(QColor(0x00, 0x00, 0x00));
    g.DrawRect(0, 0, cw, ch);

    const qint32 pw = setup.Width();
    const qint32 ph = setup.Height();
    const qint32 PW = setup.PageWidth();
    const qint32 PH = setup.PageHeight();
    const qint32 L = -setup.PageLeft(); // margins are bounded: no overflow
    const qint32 Tp = -setup.PageTop();
    // No page to show: the default setup of a system without paper sizes, or a canvas of no size.
    if (pw < 1 || ph < 1 || PW < 1 || PH < 1 || cw < 1 || ch < 1)
        return;

    const double f = 0.95 * std::min(double(cw) / PW, double(ch) / PH);
    const qint32 dw = Globals::ToInt32(f * PW);
    const qint32 dh = Globals::ToInt32(f * PH);
    const qint32 dx = Globals::ToInt32((cw - dw) / 2.0);
    const qint32 dy = Globals::ToInt32((ch - dh) / 2.0);
    if (dw < 1 || dh < 1)
        return;

    // On a painter (the canvas, a picture) the page is drawn straight at the canvas's scale: the
    // layout still works at the printed size, and every rule keeps at least a pixel. Nothing is
    // drawn at full size and shrunk, which would lose the thin lines and cost two large pictures.
    auto *screen = dynamic_cast<MyGraphics *>(&g);
    QPainter *painter = screen && screen->context() ? screen->context()->painter() : nullptr;
    if (painter) {
        g.ForeColor(QColor(0xFF, 0xFF, 0xFF));
        g.FillRect(dx, dy, dw, dh);
        g.ForeColor(QColor(0x00, 0x00, 0x00));
        g.DrawRect(dx, dy, dw, dh);
        // Paper units onto the canvas.
        QTransform paperToCanvas;
        paperToCanvas.translate(dx, dy);
        paperToCanvas.scale(double(dw) / PW, double(dh) / PH);

        painter->save();
        painter->setTransform(QTransform().translate(L, Tp) * paperToCanvas, true);
        painter->setClipRect(QRect(0, 0, pw, ph), Qt::IntersectClip);
        {
            Graphics area(painter, pw, ph);
            MyGraphics page(&area);
            if (drawPage)
                drawPage(page);
        }
        painter->restore();

        // The frame of the printable area goes over the edge of the page.
        painter->save();
        painter->setTransform(paperToCanvas, true);
        {
            Graphics paper(painter, PW, PH);
            MyGraphics m(&paper);
            m.ForeColor(QColor(0xBF, 0xBF, 0xBF));
            m.DrawRect(L, Tp, pw, ph);
        }
        painter->restore();
        return;
    }

    // Any other surface gets the paper as one picture at print size, placed scaled.
    QImage area = WhitePicture(pw, ph);
    {
        QPainter areaPainter(&area);
        Graphics graphics(&areaPainter, pw, ph);
        MyGraphics page(&graphics);
        if (drawPage)
            drawPage(page);
    }

    QImage paper = WhitePicture(PW, PH);
    {
        QPainter paperPainter(&paper);
        Graphics graphics(&paperPainter, PW, PH);
        MyGraphics m(&graphics);
        m.ForeColor(QColor(0xFF, 0xFF, 0xFF));
        m.FillRect(0, 0, m.Width(), m.Height());
        m.ForeColor(QColor(0x00, 0x00, 0x00));
        m.DrawRect(0, 0, m.Width(), m.Height());
        m.DrawPicture(area, L, Tp, pw, ph, 0, 0, pw, ph);
        m.ForeColor(QColor(0xBF, 0xBF, 0xBF));
        m.DrawRect(L, Tp, pw, ph);
    }
    g.DrawPicture(paper, dx, dy, dw, dh, 0, 0, PW, PH);
}

void PreviewCanvas::Render(bool keep)
{
    mPicture = WhitePicture(std::max(1, width()), std::max(1, height()));
    if (!renderHandler)
        return;
    QPainter painter(&mPicture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Graphics graphics(&painter, mPicture.width(), mPicture.height());
    MyGraphics g(&graphics);
    renderHandler(g, keep);
}

void PreviewCanvas::Refresh(bool keep)
{
    Render(keep);
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent *)
{
    if (mPicture.size() != size())
        Render(true);
    QPainter painter(this);
    painter.drawImage(0, 0, mPicture);
}
