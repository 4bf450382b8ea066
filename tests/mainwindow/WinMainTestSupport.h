#pragma once

#include "App.h"
#include "Random.h"

#include <memory>

// What a main-window test needs of the running program: the application object with its
// defaults read and its sign lists filled, as after the application's opening.
namespace WinMainTestSupport {

inline std::unique_ptr<App> StartApp()
{
    auto application = std::make_unique<App>();
    application->ReadPrefs();
    application->rand = std::make_unique<Random>(20261212);
    application->DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
    application->MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"),
                                    QStringLiteral("*"), QStringLiteral("x")};
    return application;
}

} // namespace WinMainTestSupport
