#pragma once

// Real faces with character maps of the tests' making: DejaVu Sans (fonts-dejavu-core) that lacks
// chosen characters, or whose only character map is a Macintosh one, as users meet in families
// put together by hand and in old Mac fonts.

#include "FontBuilder.h"

#include "PDFTextEncoding.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"

#include <QFile>

namespace FontVariants {

inline const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Every character a sheet can draw, and the few the tests ask besides: printable ASCII, the
// multiplication and division signs, the middle dot, the bullet operator and the minus sign.
inline QString SheetCharacters()
{
    QString characters;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        characters += QChar(c);
    return characters + QStringLiteral("\u00D7\u00F7\u00B7\u2219\u2212");
}

// DejaVu Sans with a character map of its own: the characters of SheetCharacters() less those of
// `dropped`, in a (3,1) subtable; with `macintosh`, a (1,0) subtable instead, which maps each Mac
// Roman code to the glyph of its character (format 6: the glyph numbers pass 255), alone or, with
// `unicodeBeside`, after a (0,3) Unicode subtable of the characters, as in fonts made for the Mac
// alone. Empty when the face is not installed.
inline QByteArray DejaVuSans(const QString &dropped, bool macintosh = false, bool unicodeBeside = false)
{
    QFile file(kDejaVuSans);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray font = file.readAll();
    PDFTrueTypeCMap cmap;
    for (const auto &[tag, data] : FontBuilder::TablesOf(font)) {
        if (tag == "cmap")
            cmap.ParseData(data);
    }
    const auto unicode = cmap.GetEncodingTable(3, 1);
    if (!unicode)
        return {};
    QList<QPair<int, int>> glyphs;
    for (const QChar c : SheetCharacters()) {
        if (!dropped.contains(c))
            glyphs.append({c.unicode(), unicode->GetGlyphIndex(c.unicode())});
    }
    if (macintosh) {
        QList<int> macGlyphs;
        for (int code = 0; code < 256; ++code) {
            const char32_t c = PDFTextEncoding::MacRomanToUnicode(quint8(code));
            macGlyphs.append(code >= 0x20 && !dropped.contains(QChar(c)) ? unicode->GetGlyphIndex(qint32(c)) : 0);
        }
        QList<FontBuilder::Record> subtables;
        if (unicodeBeside)
            subtables.append({0, 3, FontBuilder::Format4Of(glyphs)});
        subtables.append({1, 0, FontBuilder::Format6(0, macGlyphs)});
        return FontBuilder::WithCMap(font, FontBuilder::CMap(subtables));
    }
    return FontBuilder::WithCMap(font, FontBuilder::CMap({{3, 1, FontBuilder::Format4Of(glyphs)}}));
}

} // namespace FontVariants
