#pragma once

#include <QString>

// Small services shared by the windows.
class Misc
{
public:
    // Shows a file selected in the desktop's file manager; nothing for an empty path or a file
    // that no longer exists.
    static void Reveal(const QString &path);
    // True when an installed font family bears this name (letters in any case).
    static bool FontAvailable(const QString &name);
};
