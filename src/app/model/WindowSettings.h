#pragma once

#include <QtGlobal>

// A window's place and size as the preferences keep it. -1 in a field means "nothing saved".
struct WindowSettings
{
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Width = 0;
    qint32 Height = 0;

    friend bool operator==(const WindowSettings &, const WindowSettings &) = default;
};
