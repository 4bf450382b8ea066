// libFuzzer target for the mark-up passes of the help text and the credits: every input, read as
// UTF-8, goes through the tag pass and through the tag and entity passes; both must end and give
// runs that cover their text exactly. A fuzzer with -DORVANTO_FUZZ=ON and clang (scripts/fuzz
// markup); in every other build a test that replays its seeds.

#include "MarkupText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const MarkupText::Styled &styled, qsizetype inputLength)
{
    if (styled.text.size() > inputLength)
        std::abort();
    qsizetype at = 0;
    for (const MarkupText::Run &run : styled.runs) {
        if (run.start != at || run.length <= 0)
            std::abort();
        if (run.style.size < 0 || run.style.size > MarkupText::kLargestSize)
            std::abort();
        at += run.length;
    }
    if (at != styled.text.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString markup = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(MarkupText::TagPass(markup), markup.size());
    check(MarkupText::StyleHelp(markup), markup.size());
    check(MarkupText::StyleHelp(MarkupText::UnifyLineEnds(markup)), markup.size());
    return 0;
}
