#pragma once

#include "App.h"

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

} // namespace TestSupport
