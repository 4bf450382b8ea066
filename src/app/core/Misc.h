#pragma once

#include <QString>
#include <QUrl>

#include "Platform.h"

// The desktop's file manager, as far as the program asks things of it.
class FileManager
{
public:
    virtual ~FileManager() = default;
    // Asks the file manager to show the file selected, in front; false when none answered.
    virtual bool ShowItem(const QUrl &file) = 0;
    // Opens a folder in the desktop's file browser.
    virtual void OpenFolder(const QUrl &folder) = 0;

    // The freedesktop file manager over D-Bus, unless tests installed another.
    static FileManager &Current();
    // Puts another in place (null: the desktop's own) and returns the one it replaced.
    static FileManager *Install(FileManager *fileManager);
    // A test's file manager, in place for the lifetime of this object.
    using Scoped = Platform::ScopedInstall<FileManager *, &FileManager::Install>;
};

// Small services shared by the windows.
class Misc
{
public:
    // Shows a file selected in the desktop's file manager, or failing that opens its folder;
    // nothing for an empty path or a file that no longer exists.
    static void Reveal(const QString &path);
    // True when an installed font family bears this name (letters in any case).
    static bool FontAvailable(const QString &name);
};
