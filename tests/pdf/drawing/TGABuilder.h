#pragma once

// Builds TGA files byte by byte for the reader's tests and the fuzzer's seeds.

#include <QByteArray>

namespace TGABuilder {

// An 18-byte header: image type, width, height, depth, descriptor, ID length, colour map.
inline QByteArray header(int type, int width, int height, int depth, int descriptor = 0x20,
                         int idLength = 0, int mapEntries = 0, int mapBits = 0)
{
    QByteArray h(18, '\0');
    h[0] = char(idLength);
    h[1] = char(mapEntries > 0 ? 1 : 0);
    h[2] = char(type);
    h[5] = char(mapEntries & 0xFF);
    h[6] = char(mapEntries >> 8);
    h[7] = char(mapBits);
    h[12] = char(width & 0xFF);
    h[13] = char(width >> 8);
    h[14] = char(height & 0xFF);
    h[15] = char(height >> 8);
    h[16] = char(depth);
    h[17] = char(descriptor);
    return h;
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace TGABuilder
