#pragma once

#include "ScopedInstall.h"

class Beeper;
class Clock;
class FileDialogs;
class Keyboard;
class MessageBoxes;
class UrlOpener;

// Where the program finds the platform's services. Each accessor returns the real service
// unless a test has put a stand-in in its place. Each installer puts a service in place (null:
// the real one) and returns the one it replaced; tests use the Scoped guards below.
namespace Platform {

Beeper &beeper();
Beeper *installBeeper(Beeper *service);

Clock &clock();
Clock *installClock(Clock *service);

FileDialogs &fileDialogs();
FileDialogs *installFileDialogs(FileDialogs *service);

Keyboard &keyboard();
Keyboard *installKeyboard(Keyboard *service);

MessageBoxes &messageBoxes();
MessageBoxes *installMessageBoxes(MessageBoxes *service);

UrlOpener &urlOpener();
UrlOpener *installUrlOpener(UrlOpener *service);

using ScopedBeeper = ScopedInstall<Beeper *, &installBeeper>;
using ScopedClock = ScopedInstall<Clock *, &installClock>;
using ScopedFileDialogs = ScopedInstall<FileDialogs *, &installFileDialogs>;
using ScopedKeyboard = ScopedInstall<Keyboard *, &installKeyboard>;
using ScopedMessageBoxes = ScopedInstall<MessageBoxes *, &installMessageBoxes>;
using ScopedUrlOpener = ScopedInstall<UrlOpener *, &installUrlOpener>;

} // namespace Platform
