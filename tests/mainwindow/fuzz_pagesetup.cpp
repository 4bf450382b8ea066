// libFuzzer target for the page-setup text: every input is applied as a stored setup, the way
// the preview, printing and the exports take it, and must give a usable page of real size.
// A fuzzer with -DORVANTO_FUZZ=ON and clang (scripts/fuzz); in every other build a test that
// replays its seeds.

#include "PrinterSetup.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const PrinterSetup setup = PrinterSetup::ForSetupText(text);
    // Whatever the text, the page is usable and no larger than real paper.
    if (setup.Width() < 1 || setup.Height() < 1 || setup.PageWidth() < setup.Width()
        || setup.PageHeight() < setup.Height() || setup.PageWidth() > 7200 || setup.PageHeight() > 7200)
        std::abort();
    // What it applied writes out as a text that reads back to the same setup.
    const QString again = setup.SetupString();
    if (PrinterSetup::ForSetupText(again).SetupString() != again)
        std::abort();
    (void)setup.pageLayout();
    return 0;
}
