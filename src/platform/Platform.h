#pragma once

#include <utility>

class Beeper;
class Clock;
class Keyboard;
class MessageBoxes;
class UrlOpener;

// Where the program finds the platform's services. Each accessor returns the real service
// unless a test has put a fake in its place; setting null puts the real one back.
namespace Platform {

Beeper &beeper();
void setBeeper(Beeper *service);

Clock &clock();
void setClock(Clock *service);

Keyboard &keyboard();
void setKeyboard(Keyboard *service);

MessageBoxes &messageBoxes();
void setMessageBoxes(MessageBoxes *service);

UrlOpener &urlOpener();
void setUrlOpener(UrlOpener *service);

// Puts a fake in place for the lifetime of this object, then the earlier service back.
template <typename Service, Service &(*Get)(), void (*Set)(Service *)>
class Scoped
{
public:
    explicit Scoped(Service *fake) : mEarlier(&Get()) { Set(fake); }
    ~Scoped() { Set(mEarlier); }
    Scoped(const Scoped &) = delete;
    Scoped &operator=(const Scoped &) = delete;

private:
    Service *mEarlier;
};

// The same for a service an upper library keeps: Install puts a value in place and returns the
// one it replaced (a null pointer or an empty value meaning the real service).
template <typename Value, Value (*Install)(Value)>
class ScopedInstall
{
public:
    explicit ScopedInstall(Value fake) : mEarlier(Install(std::move(fake))) {}
    ~ScopedInstall() { Install(std::move(mEarlier)); }
    ScopedInstall(const ScopedInstall &) = delete;
    ScopedInstall &operator=(const ScopedInstall &) = delete;

private:
    Value mEarlier;
};

using ScopedBeeper = Scoped<Beeper, &beeper, &setBeeper>;
using ScopedClock = Scoped<Clock, &clock, &setClock>;
using ScopedKeyboard = Scoped<Keyboard, &keyboard, &setKeyboard>;
using ScopedMessageBoxes = Scoped<MessageBoxes, &messageBoxes, &setMessageBoxes>;
using ScopedUrlOpener = Scoped<UrlOpener, &urlOpener, &setUrlOpener>;

} // namespace Platform
