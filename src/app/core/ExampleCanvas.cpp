#include "ExampleCanvas.h"

#include "Globals.h"
#include "MathProblem.h"
#include "MyGraphicsInterface.h"

#include <QPainter>

ExampleCanvas::ExampleCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The example paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ExampleCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (paintHandler)
        paintHandler(painter);
}

qint32 ExampleCanvas::DrawExample(MyGraphicsInterface &g, MathProblem *problem,
                                  const QString &font, bool bold, bool italic, qint32 width,
                                  qint32 height)
{
    g.ForeColor(QColor(255, 255, 255));
    g.FillRect(0, 0, g.Width(), g.Height());
    g.ForeColor(QColor(0, 0, 0));
    g.DrawRect(0, 0, g.Width(), g.Height());
    g.TextFont(font);
    g.Bold(bold);
    g.Italic(italic);
    g.TextSize(0);
    if (!problem)
        return 0;

    // The largest size whose box is smaller than the surface both ways. The box grows with the
    // size (3.5 text heights high), so the surface's larger side bounds the search even for a
    // font whose measures stop growing.
    const qint32 largest = qMax(1, qMax(g.Width(), g.Height()));
    qint32 size = 0;
    qint32 w = 0;
    qint32 h = 0;
    bool fits = true;
    while (fits && size < largest) {
        g.TextSize(size + 1);
        h = problem->Height(&g);
        w = problem->Width(&g);
        fits = h < g.Height() && w < g.Width();
        if (fits)
            ++size;
    }
    // Not even the smallest size fits: nothing is drawn rather than text at some default size.
    if (size == 0)
        return 0;
    g.TextSize(size);
    if (problem->Error)
        g.ForeColor(QColor(255, 0, 0));
    // Centred by the measures of the first size that did not fit, as the example always was.
    const qint32 x = Globals::ToInt32((double(width) - w) / 2.0);
    const qint32 y = Globals::ToInt32((double(height) - h) / 2.0);
    problem->Draw(&g, x, y, true);
    return size;
}
