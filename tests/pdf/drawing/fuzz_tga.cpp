// libFuzzer target for the TGA reader: every input is read as a TGA file with and without its
// alpha channel, and a loaded picture is read back pixel by pixel. A fuzzer with
// -DORVANTO_FUZZ=ON and clang (scripts/fuzz tga); in every other build a test that replays its
// seeds.

#include <QBuffer>

#include "TGAPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool dropAlpha : {false, true}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TGAPicture picture;
        const qint32 result = picture.Load(buffer, dropAlpha);
        if (result < 0 || result > 4)
            std::abort();
        if (result != 0)
            continue;
        const qint64 expected = qint64(picture.Width()) * picture.Height() * (picture.HasAlphaChannel() ? 4 : 3);
        if (picture.Data().size() != expected || (dropAlpha && picture.HasAlphaChannel()))
            std::abort();
        int sum = 0;
        for (qint32 y = -1; y <= picture.Height(); y += qMax(1, picture.Height() / 8))
            for (qint32 x = -1; x <= picture.Width(); x += qMax(1, picture.Width() / 8))
                sum += picture.Pixel(x, y).red();
        picture.SwapRedAndBlueBytes();
        picture.SwapRedAndBlueBytes();
        if (sum < 0)
            std::abort();
    }
    return 0;
}
