/*
 * Shared test set-up that puts preferences, data and the file-type registry into test locations,
 * then builds an App the way the application's opening would.
 */
#include "TestApp.h"

#include "MemoryRegistry.h"
#include "Random.h"

#include <QStandardPaths>

#include <optional>

namespace TestSupport {

void UseTestFolders()
{
    QStandardPaths::setTestModeEnabled(true);
    static MemoryRegistry registry;
    static std::optional<RegistryWriter::Scoped> scoped; // for the whole run
    // Installs the memory registry only when no override is already reported, so that a later call
    // keeps the existing one.
    if (!RegistryWriter::Override())
        scoped.emplace(&registry);
}

std::unique_ptr<App> StartApp()
{
    UseTestFolders();
    auto application = std::make_unique<App>();
    application->ReadPrefs();
    // A fixed seed makes every draw repeat from run to run.
    application->rand = std::make_unique<Random>(20261212);
    application->DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
    application->MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"),
                                    QStringLiteral("*"), QStringLiteral("x")};
    return application;
}

} // namespace TestSupport
