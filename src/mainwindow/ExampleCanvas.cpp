/*
 * A widget that never takes focus and paints only through its optional paintHandler callback.
 */
#include "mainwindow/ExampleCanvas.h"

#include <QPainter>

ExampleCanvas::ExampleCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ExampleCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (paintHandler)
        paintHandler(painter);
}
