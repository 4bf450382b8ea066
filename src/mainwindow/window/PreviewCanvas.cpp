#include "PreviewCanvas.h"

#include "Globals.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "MyGraphicsInterface.h"
#include "PrinterSetup.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <vector>

// A page laid out once and drawn again at any scale: the drawing calls of the layout, kept in
// order. Measures (text widths and heights) are answered at the printed size, so the layout is the
// one a printout gets, whatever size the page is later shown at.
class PageRecording : public MyGraphicsInterface
{
public:
    PageRecording(qint32 width, qint32 height) : mContext(nullptr, width, height), mMeasure(&mContext) {}

    // Draws every kept call on `g`, in the order they were made.
    void Replay(MyGraphicsInterface &g) const
    {
        for (const auto &call : mCalls)
            call(g);
    }

    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) override
    {
        keep([=](MyGraphicsInterface &g) { g.DrawLine(x1, y1, x2, y2); });
    }
    void DrawString(const QString &text, qint32 x, qint32 y) override
    {
        keep([=](MyGraphicsInterface &g) { g.DrawString(text, x, y); });
    }
    qint32 StringWidth(const QString &text) const override { return mMeasure.StringWidth(text); }

    void Bold(bool value) override { set(&MyGraphicsInterface::Bold, value); }
    bool Bold() const override { return mMeasure.Bold(); }
    void Italic(bool value) override { set(&MyGraphicsInterface::Italic, value); }
    bool Italic() const override { return mMeasure.Italic(); }
    void ForeColor(const QColor &value) override
    {
        mMeasure.ForeColor(value);
        keep([=](MyGraphicsInterface &g) { g.ForeColor(value); });
    }
    QColor ForeColor() const override { return mMeasure.ForeColor(); }
    void PenWidth(double value) override { set(&MyGraphicsInterface::PenWidth, value); }
    double PenWidth() const override { return mMeasure.PenWidth(); }
    void PenHeight(double value) override { set(&MyGraphicsInterface::PenHeight, value); }
    double PenHeight() const override { return mMeasure.PenHeight(); }
    void TextFont(const QString &value) override
    {
        mMeasure.TextFont(value);
        keep([=](MyGraphicsInterface &g) { g.TextFont(value); });
    }
    QString TextFont() const override { return mMeasure.TextFont(); }
    void TextSize(qint32 value) override { set(&MyGraphicsInterface::TextSize, value); }
    qint32 TextSize() const override { return mMeasure.TextSize(); }
    qint32 TextHeight() const override { return mMeasure.TextHeight(); }
    qint32 Width() const override { return mMeasure.Width(); }
    qint32 Height() const override { return mMeasure.Height(); }

    void FillRect(qint32 x, qint32 y, qint32 width, qint32 height) override
    {
        keep([=](MyGraphicsInterface &g) { g.FillRect(x, y, width, height); });
    }
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height) override
    {
        keep([=](MyGraphicsInterface &g) { g.DrawRect(x, y, width, height); });
    }
    void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height, qint32 sx,
                     qint32 sy, qint32 sw, qint32 sh) override
    {
        keep([=](MyGraphicsInterface &g) { g.DrawPicture(picture, x, y, width, height, sx, sy, sw, sh); });
    }
    // A preview shows one page.
    void NextPage() override {}
    void Graphics(::Graphics *) override {}
    void PDFGraphics(::PDFGraphics *) override {}

private:
    template <typename Value>
    void set(void (MyGraphicsInterface::*setter)(Value), Value value)
    {
        (mMeasure.*setter)(value);
        keep([=](MyGraphicsInterface &g) { (g.*setter)(value); });
    }
    void keep(std::function<void(MyGraphicsInterface &)> call) { mCalls.push_back(std::move(call)); }

    ::Graphics mContext; // no painter: measures only
    MyGraphics mMeasure;
    std::vector<std::function<void(MyGraphicsInterface &)>> mCalls;
};

namespace {

// A picture starts white, so the paper shows white under the page.
QImage WhitePicture(qint32 width, qint32 height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Draws the paper of `paper` on `painter`, whose units are the paper's points: white, a black edge,
// the page at its margins (kept to its printable area), the light grey frame over the page's edge.
void DrawPaper(QPainter &painter, const PreviewCanvas::Paper &paper, bool withSheet)
{
    const qint32 PW = paper.pageWidth, PH = paper.pageHeight;
    if (withSheet) {
        ::Graphics sheet(&painter, PW, PH);
        MyGraphics m(&sheet);
        m.ForeColor(QColor(0xFF, 0xFF, 0xFF));
        m.FillRect(0, 0, PW, PH);
        m.ForeColor(QColor(0x00, 0x00, 0x00));
        m.DrawRect(0, 0, PW, PH);
    }
    painter.save();
    painter.translate(paper.left, paper.top);
    painter.setClipRect(QRect(0, 0, paper.areaWidth, paper.areaHeight), Qt::IntersectClip);
    {
        ::Graphics area(&painter, paper.areaWidth, paper.areaHeight);
        MyGraphics page(&area);
        paper.page->Replay(page);
    }
    painter.restore();
    ::Graphics frame(&painter, PW, PH);
    MyGraphics m(&frame);
    m.ForeColor(QColor(0xBF, 0xBF, 0xBF));
    m.DrawRect(paper.left, paper.top, paper.areaWidth, paper.areaHeight);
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
    // A canvas of no size shows nothing, and nothing is laid out for it.
    if (g.Width() < 1 || g.Height() < 1) {
        ShowPaper(g, Paper());
        return;
    }
    ShowPaper(g, LayOut(setup, drawPage));
}

PreviewCanvas::Paper PreviewCanvas::LayOut(const PrinterSetup &setup,
                                           const std::function<void(MyGraphicsInterface &page)> &drawPage)
{
    Paper paper;
    paper.areaWidth = setup.Width();
    paper.areaHeight = setup.Height();
    paper.pageWidth = setup.PageWidth();
    paper.pageHeight = setup.PageHeight();
    paper.left = -setup.PageLeft(); // margins are bounded: no overflow
    paper.top = -setup.PageTop();
    // No page to show: the default setup of a system without paper sizes.
    if (paper.areaWidth < 1 || paper.areaHeight < 1 || paper.pageWidth < 1 || paper.pageHeight < 1)
        return Paper();
    auto page = std::make_shared<PageRecording>(paper.areaWidth, paper.areaHeight);
    if (drawPage)
        drawPage(*page);
    paper.page = std::move(page);
    return paper;
}

void PreviewCanvas::ShowPaper(MyGraphicsInterface &g, const Paper &paper)
{
    const qint32 cw = g.Width();
    const qint32 ch = g.Height();
    g.ForeColor(QColor(0x7F, 0x7F, 0x7F));
    g.FillRect(0, 0, cw, ch);
    g.ForeColor(QColor(0x00, 0x00, 0x00));
    g.DrawRect(0, 0, cw, ch);
    if (paper.isNull() || cw < 1 || ch < 1)
        return;
    const qint32 PW = paper.pageWidth;
    const qint32 PH = paper.pageHeight;
    const double f = 0.95 * std::min(double(cw) / PW, double(ch) / PH);
    const qint32 dw = Globals::ToInt32(f * PW);
    const qint32 dh = Globals::ToInt32(f * PH);
    const qint32 dx = Globals::ToInt32((cw - dw) / 2.0);
    const qint32 dy = Globals::ToInt32((ch - dh) / 2.0);
    if (dw < 1 || dh < 1)
        return;

    // On a painter (the canvas, a picture) the page is drawn straight at the canvas's scale, so
    // that every rule keeps at least a pixel; nothing is drawn at full size and shrunk.
    auto *screen = dynamic_cast<MyGraphics *>(&g);
    QPainter *painter = screen && screen->context() ? screen->context()->painter() : nullptr;
    if (painter) {
        g.ForeColor(QColor(0xFF, 0xFF, 0xFF));
        g.FillRect(dx, dy, dw, dh);
        g.ForeColor(QColor(0x00, 0x00, 0x00));
        g.DrawRect(dx, dy, dw, dh);
        painter->save();
        painter->setTransform(QTransform::fromScale(double(dw) / PW, double(dh) / PH)
                                  * QTransform::fromTranslate(dx, dy),
                              true);
        DrawPaper(*painter, paper, false);
        painter->restore();
        return;
    }

    // Any other surface gets the paper as one picture, one pixel a point.
    QImage picture = WhitePicture(PW, PH);
    {
        QPainter on(&picture);
        DrawPaper(on, paper, true);
    }
    g.DrawPicture(picture, dx, dy, dw, dh, 0, 0, PW, PH);
}

void PreviewCanvas::Compose()
{
    mPicture = WhitePicture(std::max(1, width()), std::max(1, height()));
    QPainter painter(&mPicture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Graphics graphics(&painter, mPicture.width(), mPicture.height());
    MyGraphics g(&graphics);
    ShowPaper(g, mPaper);
}

void PreviewCanvas::Refresh(bool keep)
{
    mPaper = paperHandler ? paperHandler(keep) : Paper();
    Compose();
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent *)
{
    if (mPicture.size() != size())
        Compose();
    QPainter painter(this);
    painter.drawImage(0, 0, mPicture);
}
