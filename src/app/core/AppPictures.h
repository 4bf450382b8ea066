#pragma once

#include <QImage>
#include <QString>

#include "Platform.h"

// The program's own pictures. Each accessor loads its picture once and keeps it for the whole
// run; a missing or unreadable picture gives a null image and is tried again at the next call.
namespace AppPictures {

// The About window's icon.
QImage AboutIcon();
// The splash window's icon.
QImage SplashIcon();
// The About window's badge.
QImage MwVx();

// The path of the settings document's icon among the built-in resources (for the file-type
// registration, which installs it into the desktop's icon theme).
QString DocumentIconPath();

// Where the pictures are looked for: the built-in resources unless a test points elsewhere.
// Installing a folder forgets the pictures loaded so far; an empty text goes back to the
// built-in ones. Returns the folder it replaced.
QString InstallFolder(QString folder);
// A test's folder, in place for the lifetime of this object.
using ScopedFolder = Platform::ScopedInstall<QString, &InstallFolder>;

} // namespace AppPictures
