#pragma once

#include "App.h"
#include "Preferences.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Set-up that many tests share.
namespace TestSupport {

// Puts the program's folders (preferences, data) into the test locations and, for the whole run,
// the desktop's file-type registry into memory, so that no test touches the user's files or
// starts a desktop tool. A test may still put a registry of its own in place.
void UseTestFolders();

// The application object with its defaults read and its sign lists filled, as after the
// application's opening, drawing from a fixed random seed.
std::unique_ptr<App> StartApp();

// A fresh temporary folder that is the preferences folder while this object lives; removed with
// it.
class PrefsFolder
{
public:
    PrefsFolder() : mInstalled(mDir.path()) {}
    bool isValid() const { return mDir.isValid(); }
    QString path() const { return mDir.path(); }
    QString filePath(const QString &name) const { return QDir(mDir.path()).filePath(name); }

private:
    QTemporaryDir mDir;
    Preferences::ScopedFolder mInstalled;
};

} // namespace TestSupport
