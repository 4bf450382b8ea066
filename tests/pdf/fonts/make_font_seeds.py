#!/usr/bin/env python3
"""Writes the hand-made seed fonts of the font-file fuzzer (fuzz_fontfile.cpp beside this
script) into tests/data/pdf/fonts, where the fuzzer's corpus starts and the test run replays them.

Each seed is small and exercises one part of the reader: a complete tiny TrueType font, cmaps
of the less common formats, a cmap whose many encoding records share one subtable, and two
data-fork suitcases (.dfont). Run it again only to change the seeds: it writes the same bytes
every time."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'pdf', 'fonts')


def u16(v): return struct.pack('>H', v & 0xFFFF)
def u32(v): return struct.pack('>I', v & 0xFFFFFFFF)


def cmap(records):
    head = u16(0) + u16(len(records))
    tail = b''
    start = 4 + 8 * len(records)
    for platform, encoding, sub in records:
        head += u16(platform) + u16(encoding) + u32(start + len(tail))
        tail += sub
    return head + tail


def format0(glyphs):
    return u16(0) + u16(262) + u16(0) + bytes(glyphs[c] if c < len(glyphs) else 0 for c in range(256))


def format4(segments):
    # segments: (start, end, delta); the last must end at 0xFFFF
    n = len(segments)
    s = u16(4) + u16(16 + 8 * n) + u16(0) + u16(2 * n) + u16(0) + u16(0) + u16(0)
    s += b''.join(u16(e) for _, e, _ in segments) + u16(0)
    s += b''.join(u16(b) for b, _, _ in segments)
    s += b''.join(u16(d) for _, _, d in segments)
    s += b''.join(u16(0) for _ in segments)
    return s


def format6(first, glyphs):
    return u16(6) + u16(10 + 2 * len(glyphs)) + u16(0) + u16(first) + u16(len(glyphs)) + b''.join(u16(g) for g in glyphs)


def format12(groups):
    s = u16(12) + u16(0) + u32(16 + 12 * len(groups)) + u32(0) + u32(len(groups))
    return s + b''.join(u32(a) + u32(b) + u32(g) for a, b, g in groups)


def format2():
    # one sub-header: every high byte uses it; codes 0x41..0x43 map to glyphs 1..3
    keys = b''.join(u16(0) for _ in range(256))
    sub = u16(0x41) + u16(3) + u16(0) + u16(2)
    arr = u16(1) + u16(2) + u16(3)
    body = keys + sub + arr
    return u16(2) + u16(6 + len(body)) + u16(0) + body


def format8(groups):
    # is32 all zero: every code is 16-bit; groups map runs of codes to runs of glyphs
    s = u16(8) + u16(0) + u32(12 + 8192 + 4 + 12 * len(groups)) + u32(0) + b'\0' * 8192
    return s + u32(len(groups)) + b''.join(u32(a) + u32(b) + u32(g) for a, b, g in groups)


def format10(first, glyphs):
    return (u16(10) + u16(0) + u32(20 + 2 * len(glyphs)) + u32(0) + u32(first) + u32(len(glyphs))
            + b''.join(u16(g) for g in glyphs))


def shared_cmap(platforms, sub):
    # every encoding record points at the one subtable
    head = u16(0) + u16(len(platforms))
    for platform, encoding in platforms:
        head += u16(platform) + u16(encoding) + u32(4 + 8 * len(platforms))
    return head + sub


def format14():
    return u16(14) + u32(10) + u32(0)


def sfnt(tables):
    out = u32(0x00010000) + u16(len(tables)) + u16(0) + u16(0) + u16(0)
    data = b''
    start = 12 + 16 * len(tables)
    for tag, body in tables:
        out += tag.ljust(4, b' ') + u32(0) + u32(start + len(data)) + u32(len(body))
        data += body + b'\0' * ((4 - len(body) % 4) % 4)
    return out + data


def tiny(cmap_table, ps_name='Tiny-Regular', program=False):
    head = u32(0x00010000) + u32(0) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000) + b'\0' * 34
    hhea = u32(0x00010000) + u16(800) + u16(-200) + u16(90) + u16(1000) + u16(-50) + u16(-60) + u16(900) + b'\0' * 16 + u16(3)
    hmtx = u16(500) + u16(0) + u16(600) + u16(10) + u16(700) + u16(20)
    post = u32(0x00030000) + u32(0xFFF48000) + u16(-100) + u16(50) + u32(0) + b'\0' * 16
    be = ps_name.encode('utf-16-be')
    name = u16(0) + u16(1) + u16(18) + u16(3) + u16(1) + u16(0x409) + u16(6) + u16(len(be)) + u16(0) + be
    os2 = b'\0' * 8 + u16(0) + b'\0' * 15 + b'\0' + u16(70) + u16(300) + b'\0' * 70
    tables = [(b'OS/2', os2), (b'cmap', cmap_table), (b'head', head), (b'hhea', hhea),
              (b'hmtx', hmtx), (b'name', name), (b'post', post)]
    if program:
        # what an embedded font needs besides: three glyphs, the first a box with no contours
        glyf = u16(0) + u16(0) + u16(0) + u16(500) + u16(700) + u16(0)
        loca = u16(0) + u16(len(glyf) // 2) * 3  # short offsets (head's indexToLocFormat 0)
        maxp = u32(0x00010000) + u16(3) + b'\0' * 26
        tables = sorted(tables + [(b'glyf', glyf), (b'loca', loca), (b'maxp', maxp)])
    return sfnt(tables)


def dfont(fonts):
    data = b''
    offsets = []
    names = b''
    name_offsets = []
    for name, body in fonts:
        offsets.append(len(data))
        data += u32(len(body)) + body
        if name is None:
            name_offsets.append(0xFFFF)
        else:
            name_offsets.append(len(names))
            names += bytes([len(name)]) + name.encode('latin-1')
    fond = len(data)
    data += u32(4) + u32(0)
    type_list = 2 + 8 * 2
    m = b'\0' * 16 + u32(0) + u16(0) + u16(0) + u16(28) + u16(28 + type_list + 12 * len(fonts) + 12)
    m += u16(1) + b'FOND' + u16(0) + u16(type_list) + b'sfnt' + u16(len(fonts) - 1) + u16(type_list + 12)
    m += u16(128) + u16(0xFFFF) + bytes([0, fond >> 16]) + u16(fond & 0xFFFF) + u32(0)
    for i, off in enumerate(offsets):
        m += u16(1000 + i) + u16(name_offsets[i]) + bytes([0, off >> 16]) + u16(off & 0xFFFF) + u32(0)
    m += names
    start = 256
    return u32(start) + u32(start + len(data)) + u32(len(data)) + u32(len(m)) + b'\0' * (start - 16) + data + m


def main():
    latin = format4([(65, 90, -64), (97, 122, -96), (0xFFFF, 0xFFFF, 1)])
    seeds = {
        'tiny.ttf': tiny(cmap([(3, 1, latin)])),
        'tiny-mac-format0.ttf': tiny(cmap([(1, 0, format0([0] * 65 + [1, 2, 2]))])),
        'tiny-format6-format12.ttf': tiny(cmap([(3, 1, format6(65, [1, 2, 1])), (3, 10, format12([(65, 90, 1)]))])),
        'tiny-format2-format14.ttf': tiny(cmap([(3, 1, latin), (1, 0, format2()), (0, 5, format14())])),
        'tiny-two-faces.dfont': dfont([('Tiny', tiny(cmap([(3, 1, latin)]))),
                                       ('Tiny Bold', tiny(cmap([(3, 1, latin)]), 'Tiny-Bold'))]),
        'tiny-unnamed.dfont': dfont([(None, tiny(cmap([(1, 0, format0([0] * 65 + [1, 2]))])))]),
    }
    # formats 8 and 10 as the writer's encoding (3, 1), complete fonts that can be embedded;
    # the second record of each shares the subtable
    seeds['tiny-format8.ttf'] = tiny(shared_cmap([(3, 1), (3, 10)], format8([(65, 90, 1)])),
                                     program=True)
    seeds['tiny-format10.ttf'] = tiny(shared_cmap([(0, 4), (3, 1)], format10(65, [1, 2, 1])),
                                      program=True)
    # many encoding records that all point at one format 4 subtable
    records = 300
    head = u16(0) + u16(records)
    start = 4 + 8 * records
    for i in range(records):
        head += u16(3) + u16(1 if i == 0 else 0) + u32(start)
    seeds['tiny-shared-records.ttf'] = tiny(head + latin)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
