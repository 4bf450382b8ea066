#pragma once

#include <utility>

// The one way a stand-in for a service is put in place. A service that tests replace offers an
// installer, a function that puts a value in place and returns the one it replaced (a null
// pointer or an empty value meaning the real service), and names a ScopedInstall over it; a test
// holds that guard for as long as its stand-in should serve. Free of Qt, so that every library
// down to the PDF writer can offer it.
namespace Platform {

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

} // namespace Platform
