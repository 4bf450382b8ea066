// libFuzzer target for the preference file reader: every input is the preferences file and the
// page-setup file, read as the program reads them at start-up, with every value converted the
// way the settings take it. A fuzzer with -DORVANTO_FUZZ=ON and clang (scripts/fuzz); in every
// other build a test that replays its seeds.

#include "Preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gFolder;

void writeFile(const QString &name, const uint8_t *data, size_t size)
{
    QFile f(QDir(gFolder->path()).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char *>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    gFolder = std::make_unique<QTemporaryDir>();
    if (!gFolder->isValid())
        std::abort();
    Preferences::InstallFolder(gFolder->path()); // for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeFile(QStringLiteral("fuzz_Prefs.plist"), data, size);
    writeFile(QStringLiteral("fuzz_PagePrefs.plist"), data, size);

    Preferences p;
    p.Filename = QStringLiteral("fuzz_Prefs.plist");
    p.PagePrefsFilename = QStringLiteral("fuzz_PagePrefs.plist");
    if (p.ReadFile()) {
        for (const QString &key : p.Keys()) {
            const QVariant value = p.Get(key, QString());
            (void)Preferences::ToInteger(value);
            (void)Preferences::ToBoolean(value);
            (void)Preferences::ToText(value);
        }
        (void)p.GetWin(QStringLiteral("Pref_WinMain"));
    } else {
        (void)p.UnreadableReason();
    }
    (void)p.ReadPagePrefsFile();
    return 0;
}
