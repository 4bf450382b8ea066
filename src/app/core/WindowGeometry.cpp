/*
 * Copies a window's geometry into a WindowSettings record and puts a record back on a window. The
 * saved top-left point is applied only when it lies on some screen's available area, and the width
 * and height only when they fall within the window's minimum and maximum. The two-argument form
 * collects the areas from QGuiApplication's screens; the three-argument form takes them from the
 * caller's function.
 */
#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowGeometry {

WindowSettings CreateWindowSettings(const QWidget *window)
{
    WindowSettings record;
    const QRect g = window->geometry();
    record.Top = g.y();
    record.Left = g.x();
    record.Width = g.width();
    record.Height = g.height();
    return record;
}

void ApplyWindowSettings(const WindowSettings &record, QWidget *window)
{
    ApplyWindowSettings(record, window, [] {
        QList<QRect> areas;
        for (const QScreen *screen : QGuiApplication::screens())
            areas << screen->availableGeometry();
        return areas;
    });
}

void ApplyWindowSettings(const WindowSettings &record, QWidget *window,
                         const std::function<QList<QRect>()> &availableAreas)
{
    // The saved top-left point must lie on some screen's available area (left and top edges
    // in, right and bottom edges out); the rest of the window is not checked.
    for (qsizetype i = 0;; ++i) {
        // The list is fetched anew on each pass, and the loop ends once the index reaches the
        // current list's size.
        const QList<QRect> areas = availableAreas();
        if (i >= areas.size())
            break;
        const QRect a = areas.at(i);
        // 64-bit values keep x + width exact near the int limit. For an area at (0,0) sized
        // 1920x1080, Left 1919 passes and Left 1920 fails.
        const qint64 l = a.x(), t = a.y();
        const qint64 r = l + a.width(), b = t + a.height();
        if (l <= record.Left && record.Left < r && t <= record.Top && record.Top < b) {
            QRect g = window->geometry();
            g.moveTo(record.Left, record.Top);
            window->setGeometry(g);
            break;
        }
    }
    // The move is applied first, so resizing keeps the new top-left. Width and height are checked
    // on their own: a width below minimumWidth leaves the current width while the height can still
    // change.
    if (window->minimumWidth() <= record.Width && record.Width <= window->maximumWidth()) {
        QRect g = window->geometry();
        g.setWidth(record.Width);
        window->setGeometry(g);
    }
    if (window->minimumHeight() <= record.Height && record.Height <= window->maximumHeight()) {
        QRect g = window->geometry();
        g.setHeight(record.Height);
        window->setGeometry(g);
    }
}

} // namespace WindowGeometry
