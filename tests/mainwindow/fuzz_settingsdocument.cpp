// libFuzzer target for the settings document reader: every input is a settings document, read
// from a file and taken into the settings as Load Settings does (missing fonts are answered by a
// recording message box). A fuzzer with -DORVANTO_FUZZ=ON and clang (scripts/fuzz); in every
// other build a test that replays its seeds.

#include "PlatformFakes.h"
#include "SettingsDocument.h"

#include "App.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gFolder;
RecordingMessageBoxes *gBoxes = nullptr;
App *gApp = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv); // lives for the whole run
    gFolder = std::make_unique<QTemporaryDir>();
    if (!gFolder->isValid())
        std::abort();
    // Whole-run objects are statics or reachable from globals, so the leak check at the end
    // of a run does not count them.
    static RecordingMessageBoxes boxes;
    static Platform::ScopedMessageBoxes installed(&boxes);
    gBoxes = &boxes;
    gApp = new App;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QDir(gFolder->path()).filePath(QStringLiteral("fuzz.ovs"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    gBoxes->shown.clear();
    QString text;
    if (SettingsDocument::Read(path, &text)) {
        SettingsDocument::Apply(text, *gApp);
        // A document can never bury the user in boxes.
        if (gBoxes->shown.size() > 1)
            std::abort();
        // What was taken writes out again as a document of ours.
        (void)SettingsDocument::Text(*gApp);
    }
    return 0;
}
