#pragma once

#include "WindowSettings.h"

#include <QList>
#include <QRect>
#include <functional>

class QWidget;

// A window's place and size as the preferences keep it (a WindowSettings record), taken from a
// window and put back on one.
namespace WindowGeometry {

// The window's place and size now.
WindowSettings CreateWindowSettings(const QWidget *window);
// Moves the window to the record's place when that lies on a screen, and gives it the record's
// width and height where the window allows them.
void ApplyWindowSettings(const WindowSettings &record, QWidget *window);
// The same, with the screens' available areas from a function asked anew before each screen is
// tested.
void ApplyWindowSettings(const WindowSettings &record, QWidget *window,
                         const std::function<QList<QRect>()> &availableAreas);

} // namespace WindowGeometry
