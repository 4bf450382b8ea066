#pragma once

// Builds small TrueType data by hand for the tests: byte runs, cmap subtables, whole fonts and
// data-fork suitcases.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include <algorithm>

struct Bytes
{
    QByteArray b;
    Bytes &u8(int v) { b.append(char(v)); return *this; }
    Bytes &u16(int v)
    {
        b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
        return *this;
    }
    Bytes &u32(quint32 v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
    Bytes &raw(const QByteArray &r) { b.append(r); return *this; }
    Bytes &zeros(int n) { b.append(QByteArray(n, '\0')); return *this; }
    operator QByteArray() const { return b; }
};

namespace FontBuilder {

struct Record
{
    int platform;
    int encoding;
    QByteArray subtable;
};

// A cmap table: the records, then each subtable in record order.
inline QByteArray CMap(const QList<Record> &records)
{
    Bytes head;
    head.u16(0).u16(int(records.size()));
    QByteArray tail;
    const int start = 4 + 8 * int(records.size());
    for (const Record &r : records) {
        head.u16(r.platform).u16(r.encoding).u32(quint32(start + tail.size()));
        tail += r.subtable;
    }
    return head.b + tail;
}

inline QByteArray Format0(const QList<int> &glyphs)
{
    Bytes s;
    s.u16(0).u16(262).u16(0);
    for (int c = 0; c < 256; ++c)
        s.u8(c < glyphs.size() ? glyphs[c] : 0);
    return s;
}

inline QByteArray Format6(int firstCode, const QList<int> &glyphs)
{
    Bytes s;
    s.u16(6).u16(10 + 2 * int(glyphs.size())).u16(0).u16(firstCode).u16(int(glyphs.size()));
    for (int g : glyphs)
        s.u16(g);
    return s;
}

struct Segment
{
    int start;
    int end;
    int delta;
    int rangeOffset;
};

inline QByteArray Format4(const QList<Segment> &segments, const QList<int> &glyphArray = {})
{
    const int segCount = int(segments.size());
    Bytes s;
    s.u16(4).u16(16 + 8 * segCount + 2 * int(glyphArray.size())).u16(0);
    s.u16(2 * segCount).u16(0).u16(0).u16(0);
    for (const Segment &g : segments)
        s.u16(g.end);
    s.u16(0);
    for (const Segment &g : segments)
        s.u16(g.start);
    for (const Segment &g : segments)
        s.u16(g.delta & 0xFFFF);
    for (const Segment &g : segments)
        s.u16(g.rangeOffset);
    for (int v : glyphArray)
        s.u16(v);
    return s;
}

// A subtable of format 8, 10, 12 or 13: 32-bit header and `extra` bytes.
inline QByteArray LongFormat(int format, quint32 length, quint32 language)
{
    Bytes s;
    s.u16(format).u16(0).u32(length).u32(language);
    if (length > 12)
        s.zeros(int(length) - 12);
    return s;
}

// An sfnt: offset table, directory (in the given order) and the tables, each padded to 4.
inline QByteArray Sfnt(const QList<QPair<QByteArray, QByteArray>> &tables,
                       quint32 scaler = 0x00010000)
{
    Bytes out;
    out.u32(scaler).u16(int(tables.size())).u16(0).u16(0).u16(0);
    QByteArray data;
    const int start = 12 + 16 * int(tables.size());
    for (const auto &t : tables) {
        out.raw(t.first.leftJustified(4, ' ', true)).u32(0).u32(quint32(start + data.size()));
        out.u32(quint32(t.second.size()));
        data += t.second;
        data += QByteArray((4 - data.size() % 4) % 4, '\0');
    }
    return out.b + data;
}

// A tiny but complete font: its values, then its tables. The (3,1) format 4 cmap maps 'A'..'Z'
// onto glyphs 1..26 and 'a'..'z' onto 1..26; "hmtx" lists three glyphs (500, 600, 700 units).
struct TinyFont
{
    int unitsPerEm = 1000;
    QString psName = QStringLiteral("Tiny-Regular");
    int ascender = 800;
    int descender = -200;
    int lineGap = 90;
    quint32 italicAngle = 0xFFF48000; // -11.5 degrees
    int underlinePosition = -100;
    int underlineThickness = 50;
    bool os2 = false;
    bool post = true;

    QList<QPair<QByteArray, QByteArray>> Tables() const
    {
        Bytes head;
        head.u32(0x00010000).u32(0).u32(0).u32(0x5F0F3CF5).u16(0).u16(unitsPerEm).zeros(16);
        head.zeros(18); // to 54 bytes
        Bytes hhea;
        hhea.u32(0x00010000).u16(ascender & 0xFFFF).u16(descender & 0xFFFF).u16(lineGap & 0xFFFF);
        hhea.u16(1000).u16(-50 & 0xFFFF).u16(-60 & 0xFFFF).u16(900).zeros(16).u16(3);
        Bytes hmtx;
        hmtx.u16(500).u16(0).u16(600).u16(10).u16(700).u16(20);
        Bytes postTable;
        postTable.u32(0x00030000).u32(italicAngle).u16(underlinePosition & 0xFFFF);
        postTable.u16(underlineThickness & 0xFFFF).u32(0).zeros(16);
        QByteArray be;
        for (QChar c : psName)
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        Bytes name;
        name.u16(0).u16(1).u16(6 + 12).u16(3).u16(1).u16(0x409).u16(6).u16(int(be.size())).u16(0);
        name.raw(be);
        const QByteArray cmap = CMap({{3, 1, Format4({{65, 90, -64, 0}, {97, 122, -96, 0},
                                                      {0xFFFF, 0xFFFF, 1, 0}})}});
        QList<QPair<QByteArray, QByteArray>> tables{
            {"cmap", cmap}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"name", name}};
        if (post)
            tables.append({"post", postTable});
        if (os2)
            tables.append({"OS/2", Bytes().zeros(26).u16(70).u16(300).zeros(70).b});
        return tables;
    }

    QByteArray Data() const { return Sfnt(Tables()); }
};

// The tiny font with what an embedded font needs besides: "maxp" says it has three glyphs (its
// cmap reaches glyphs up to 26, past them), "loca" and "glyf" hold three empty outlines.
inline QList<QPair<QByteArray, QByteArray>> TinyEmbeddableTables()
{
    auto tables = TinyFont().Tables();
    tables.append({"maxp", Bytes().u32(0x00005000).u16(3).b});
    tables.append({"loca", Bytes().u16(0).u16(6).u16(6).u16(6).b}); // short offsets, halved
    tables.append({"glyf", Bytes().u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).b});
    return tables;
}

inline QByteArray TinyEmbeddableFont() { return Sfnt(TinyEmbeddableTables()); }

// The tables of an sfnt file in directory order; empty when the directory does not lie inside the
// data.
inline QList<QPair<QByteArray, QByteArray>> TablesOf(const QByteArray &font)
{
    const auto u16 = [&](qsizetype at) { return int(quint8(font[at])) << 8 | quint8(font[at + 1]); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) << 16 | quint32(u16(at + 2)); };
    QList<QPair<QByteArray, QByteArray>> tables;
    if (font.size() < 12)
        return tables;
    const int count = u16(4);
    if (font.size() < 12 + 16 * qsizetype(count))
        return {};
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        const quint32 offset = u32(record + 8);
        const quint32 length = u32(record + 12);
        if (offset > quint32(font.size()) || length > quint32(font.size()) - offset)
            return {};
        tables.append({font.mid(record, 4), font.mid(offset, length)});
    }
    return tables;
}

// The font with its cmap table replaced by `cmap`.
inline QByteArray WithCMap(const QByteArray &font, const QByteArray &cmap)
{
    auto tables = TablesOf(font);
    for (auto &table : tables) {
        if (table.first == "cmap")
            table.second = cmap;
    }
    return Sfnt(tables);
}

// A format 4 subtable mapping each character of `glyphs` (below U+FFFF) to its glyph, one
// segment a character.
inline QByteArray Format4Of(const QList<QPair<int, int>> &glyphs)
{
    auto sorted = glyphs;
    std::sort(sorted.begin(), sorted.end());
    QList<Segment> segments;
    for (const auto &[character, glyph] : std::as_const(sorted))
        segments.append({character, character, glyph - character, 0});
    segments.append({0xFFFF, 0xFFFF, 1, 0});
    return Format4(segments);
}

struct SuitcaseFont
{
    QString name;
    QByteArray data;
};

// A data-fork suitcase (.dfont): a resource map holding one "sfnt" resource per font and a
// "FOND" resource that the reader must pass over. At least one font.
inline QByteArray Dfont(const QList<SuitcaseFont> &fonts)
{
    Q_ASSERT(!fonts.isEmpty());
    QByteArray data;
    QList<int> dataOffsets;
    QByteArray names;
    QList<int> nameOffsets;
    for (const SuitcaseFont &f : fonts) {
        dataOffsets.append(int(data.size()));
        data += Bytes().u32(quint32(f.data.size())).raw(f.data).b;
        if (f.name.isNull()) {
            nameOffsets.append(0xFFFF);
        } else {
            nameOffsets.append(int(names.size()));
            names += char(f.name.toLatin1().size());
            names += f.name.toLatin1();
        }
    }
    const int fondOffset = int(data.size());
    data += Bytes().u32(4).u32(0).b;

    const int typeCount = 2;
    const int typeListSize = 2 + 8 * typeCount;
    Bytes map;
    map.zeros(16).u32(0).u16(0).u16(0).u16(28).u16(28 + typeListSize + 12 * int(fonts.size()) + 12);
    map.u16(typeCount - 1);
    map.raw("FOND").u16(0).u16(typeListSize);
    map.raw("sfnt").u16(int(fonts.size()) - 1).u16(typeListSize + 12);
    map.u16(128).u16(0xFFFF).u8(0).u8(fondOffset >> 16).u16(fondOffset & 0xFFFF).u32(0);
    for (int i = 0; i < fonts.size(); ++i) {
        map.u16(1000 + i).u16(nameOffsets[i]).u8(0).u8(dataOffsets[i] >> 16);
        map.u16(dataOffsets[i] & 0xFFFF).u32(0);
    }
    map.raw(names);

    Bytes out;
    const int dataStart = 256;
    out.u32(dataStart).u32(quint32(dataStart + data.size())).u32(quint32(data.size()));
    out.u32(quint32(map.b.size()));
    out.zeros(dataStart - 16).raw(data).raw(map.b);
    return out;
}

} // namespace FontBuilder
