#include "TestApp.h"

#include "MemoryRegistry.h"
#include "Random.h"

#include <QStandardPaths>

namespace TestSupport {

void UseTestFolders()
{
    QStandardPaths::setTestModeEnabled(true);
    static MemoryRegistry registry;
    if (!RegistryWriter::Override())
        RegistryWriter::Install(&registry); // for the whole run
}

std::unique_ptr<App> StartApp()
{
    UseTestFolders();
    auto application = std::make_unique<App>();
    application->ReadPrefs();
    application->rand = std::make_unique<Random>(20261212);
    application->DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
    application->MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"),
                                    QStringLiteral("*"), QStringLiteral("x")};
    return application;
}

} // namespace TestSupport
