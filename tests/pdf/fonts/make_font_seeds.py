#!/usr/bin/env python3
"""Writes the hand-made seed fonts of the font-file fuzzer (fuzz_fontfile.cpp beside this
script) into tests/data/pdf/fonts, where the fuzzer's corpus starts and the test run replays them.

Each seed is small and exercises one part of the reader: a tiny TrueType font, cmaps of the less
common formats, a cmap whose many encoding records share one subtable, data-fork suitcases
(.dfont), and a face with more glyphs than horizontal metrics. Those with the glyph tables an
embedded font needs (tiny-format8, tiny-format10, tiny-few-metrics and the faces of
tiny-complete-faces.dfont) reach the writing of a font with fonts embedded and not, which
tst_fontobjects checks; the others are written as simple fonts only, and refused for the tables
they lack when fonts are embedded. Run it again only to change the seeds: it writes the same
bytes every time."""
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


# OS/2 with fsType 0: the font may be embedded.
OS2 = b'\0' * 8 + u16(0) + b'\0' * 15 + b'\0' + u16(70) + u16(300) + b'\0' * 70


def name_table(ps_name):
    # one record: the PostScript name (name ID 6), Windows Unicode
    be = ps_name.encode('utf-16-be')
    return u16(0) + u16(1) + u16(18) + u16(3) + u16(1) + u16(0x409) + u16(6) + u16(len(be)) + u16(0) + be


def post_table(italic_angle):
    # version 3 (no glyph names); italic angle 16.16; underline at -100, 50 thick
    return u32(0x00030000) + u32(italic_angle) + u16(-100) + u16(50) + u32(0) + b'\0' * 16


def tiny(cmap_table, ps_name='Tiny-Regular', program=False):
    head = u32(0x00010000) + u32(0) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000) + b'\0' * 34
    hhea = u32(0x00010000) + u16(800) + u16(-200) + u16(90) + u16(1000) + u16(-50) + u16(-60) + u16(900) + b'\0' * 16 + u16(3)
    hmtx = u16(500) + u16(0) + u16(600) + u16(10) + u16(700) + u16(20)
    post = post_table(0xFFF48000)
    tables = [(b'OS/2', OS2), (b'cmap', cmap_table), (b'head', head), (b'hhea', hhea),
              (b'hmtx', hmtx), (b'name', name_table(ps_name)), (b'post', post)]
    if program:
        # what an embedded font needs besides: three glyphs, the first a box with no contours
        glyf = u16(0) + u16(0) + u16(0) + u16(500) + u16(700) + u16(0)
        loca = u16(0) + u16(len(glyf) // 2) * 3  # short offsets (head's indexToLocFormat 0)
        maxp = u32(0x00010000) + u16(3) + b'\0' * 26
        tables = sorted(tables + [(b'glyf', glyf), (b'loca', loca), (b'maxp', maxp)])
    return sfnt(tables)


def box(x0, y0, x1, y1):
    # a simple glyph: one clockwise contour of four on-curve points, coordinates as 16-bit deltas
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    s = u16(1) + u16(x0) + u16(y0) + u16(x1) + u16(y1) + u16(len(points) - 1) + u16(0) + bytes([1] * len(points))
    xs = ys = b''
    px = py = 0
    for x, y in points:
        xs += u16(x - px)
        ys += u16(y - py)
        px, py = x, y
    return s + xs + ys


# The glyphs of few_metrics: 0 is .notdef (500 units), 1 the space (250), both blank; 2 to 12 are
# boxes of 500 by 700 units in an advance of 600. "hmtx" holds the advances of glyphs 0 to 2 only
# (hhea's numberOfHMetrics 3, maxp's numGlyphs 13): glyphs 3 to 12 take the last one, 600.
FEW_METRICS_GLYPHS = 13
FEW_METRICS_ADVANCES = [500, 250, 600]
# The characters each cmap maps: the space to glyph 1, '+' to glyph 2 (the last metric) and the
# digits to glyphs 3 to 12, past the last metric.
FEW_METRICS_CODES = {32: 1, 43: 2, **{48 + d: 3 + d for d in range(10)}}


def few_metrics(cmap_table, ps_name, italic=False):
    """A complete face with more glyphs than horizontal metrics and real outlines, that the
    writer writes with fonts embedded and not; with the hinting tables (cvt, fpgm, prep) that
    an embedded font program copies too."""
    metrics = len(FEW_METRICS_ADVANCES)
    head = (u32(0x00010000) + u32(0) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000) + b'\0' * 16
            + u16(50) + u16(0) + u16(550) + u16(700)  # the glyphs' bounding box
            + u16(2 if italic else 0) + u16(8) + u16(2) + u16(0) + u16(0))  # macStyle .. short loca
    hhea = (u32(0x00010000) + u16(800) + u16(-200) + u16(90) + u16(max(FEW_METRICS_ADVANCES))
            + u16(0) + u16(50) + u16(550) + u16(1) + u16(0) + u16(0) + b'\0' * 8 + u16(0) + u16(metrics))
    hmtx = b''.join(u16(a) + u16(50 if g >= 2 else 0) for g, a in enumerate(FEW_METRICS_ADVANCES))
    hmtx += u16(50) * (FEW_METRICS_GLYPHS - metrics)  # left side bearings only
    outlines = [b'', b''] + [box(50, 0, 550, 700)] * (FEW_METRICS_GLYPHS - 2)
    glyf = b''.join(outlines)
    offsets = [0]
    for outline in outlines:
        offsets.append(offsets[-1] + len(outline))
    loca = b''.join(u16(o // 2) for o in offsets)  # short offsets, halved
    # version 1.0: 4 points and 1 contour at most, 2 zones, a stack of 1
    maxp = (u32(0x00010000) + u16(FEW_METRICS_GLYPHS) + u16(4) + u16(1) + u16(0) + u16(0) + u16(2)
            + u16(0) * 4 + u16(1) + u16(0) * 3)
    cvt = u16(700) + u16(0)
    program = bytes([0xB0, 0x00, 0x21])  # PUSHB[0] 0, POP
    tables = [(b'OS/2', OS2), (b'cmap', cmap_table), (b'cvt', cvt), (b'fpgm', program),
              (b'glyf', glyf), (b'head', head), (b'hhea', hhea), (b'hmtx', hmtx), (b'loca', loca),
              (b'maxp', maxp), (b'name', name_table(ps_name)),
              (b'post', post_table(0xFFF48000 if italic else 0)), (b'prep', program)]
    return sfnt(sorted(tables))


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
    # more glyphs than horizontal metrics, the digits drawn past the last metric: alone with a
    # Windows cmap, and in a suitcase whose italic face has a Macintosh cmap only
    windows = format4([(32, 32, 1 - 32), (43, 43, 2 - 43), (48, 57, 3 - 48), (0xFFFF, 0xFFFF, 1)])
    mac = format0([FEW_METRICS_CODES.get(c, 0) for c in range(256)])
    seeds['tiny-few-metrics.ttf'] = few_metrics(cmap([(3, 1, windows)]), 'Tiny-Regular')
    seeds['tiny-complete-faces.dfont'] = dfont([
        ('Tiny', few_metrics(cmap([(3, 1, windows)]), 'Tiny-Regular')),
        ('Tiny Italic', few_metrics(cmap([(1, 0, mac)]), 'Tiny-Italic', italic=True))])
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
