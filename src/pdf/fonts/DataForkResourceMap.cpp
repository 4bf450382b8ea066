/*
 * Reads a resource-fork layout held in ordinary file bytes. The 16-byte header gives the data and
 * map sections, and the map's type list leads to the reference list of the first type matching
 * `wanted`. For each reference it records an ID, an optional name, and where that resource's data
 * lies. Parse must run first: it replaces the state that Resources and Data read.
 */
#include "DataForkResourceMap.h"

#include "PDFFontBytes.h"


namespace {

using B = PDFFontBytes;

} // namespace

bool DataForkResourceMap::Parse(const QByteArray &file, const QByteArray &wanted)
{
    // Kept so Data can later slice a resource's bytes out of it.
    mFile = file;
    mResources.clear();
    const char *p = file.constData();
    if (!B::InRange(file, 0, 16))
        return false;
    const qint64 dataOffset = B::RawU32(p);
    const qint64 mapOffset = B::RawU32(p + 4);
    const qint64 dataLength = B::RawU32(p + 8);
    const qint64 mapLength = B::RawU32(p + 12);
    if (!B::InRange(file, dataOffset, dataLength) || !B::InRange(file, mapOffset, mapLength)
        || mapLength < 30)
        return false;

    // Every offset inside the map is checked against the map, every data offset against the data.
    const QByteArray map = file.mid(mapOffset, mapLength);
    const char *m = map.constData();
    const qint64 typeList = B::RawU16(m + 24);
    const qint64 nameList = B::RawU16(m + 26);
    if (!B::InRange(map, typeList, 2))
        return false;
    // Counts are stored minus one: 0 means one type, 0xFFFF means 65536.
    const qint64 typeCount = qint64(B::RawU16(m + typeList)) + 1;
    if (!B::InRange(map, typeList + 2, 8 * typeCount))
        return false;

    for (qint64 t = 0; t < typeCount; ++t) {
        const char *entry = m + typeList + 2 + 8 * t;
        if (QByteArray(entry, 4) != wanted)
            continue;
        const qint64 count = qint64(B::RawU16(entry + 4)) + 1;
        // The reference list offset is relative to the type list, not to the map.
        const qint64 refList = typeList + B::RawU16(entry + 6);
        if (!B::InRange(map, refList, 12 * count))
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const char *ref = m + refList + 12 * i;
            Resource r;
            r.ID = qint16(B::RawU16(ref));
            const quint16 nameOffset = B::RawU16(ref + 2);
            // The three bytes at 5..7 are the offset from the data section's start, so 01 00 20
            // gives 0x10020 = 65568. Byte 4 is skipped.
            const qint64 offset = (qint64(quint8(ref[5])) << 16) | B::RawU16(ref + 6);
            // 0xFFFF means unnamed; otherwise the name is a length byte followed by that many
            // bytes.
            if (nameOffset != 0xFFFF) {
                const qint64 at = nameList + nameOffset;
                if (!B::InRange(map, at, 1) || !B::InRange(map, at + 1, quint8(m[at])))
                    return false;
                // Names in a suitcase are Mac Roman; the style words compared are ASCII.
                r.Name = QString::fromLatin1(m + at + 1, quint8(m[at]));
            }
            if (!B::InRange(file, dataOffset + offset, 4) || offset + 4 > dataLength)
                return false;
            r.Length = B::RawU32(p + dataOffset + offset);
            // A four-byte length precedes each resource's data, so Offset points past it.
            r.Offset = dataOffset + offset + 4;
            if (r.Length > dataLength - offset - 4)
                return false;
            mResources.append(r);
        }
        break; // a type listed twice: its first list counts
    }
    // Also true when the type is not listed, which leaves the list empty.
    return true;
}
