// libFuzzer target for the font file reader: every input is read as TrueType data and as a
// data-fork suitcase in each style. Built only with -DORVANTO_FUZZ=ON and clang; see
// run_fuzz_fontfile.sh in this folder.

#include "FontPipeline.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FontPipeline::ReadFontData(bytes);
    FontPipeline::ReadSuitcase(bytes, size % 2, size % 3 == 0);
    return 0;
}
