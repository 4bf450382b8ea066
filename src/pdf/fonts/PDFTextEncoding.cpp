/*
 * Converts between single bytes and Unicode characters for Windows ANSI and Mac Roman. Decoding
 * reads a fixed table for the high codes. Encoding answers characters below 0x7F directly and
 * otherwise looks them up in a hash that inverts the decoder over codes 0x80..0xFF; the hash is
 * built on first use. The ...ByteFor functions sit on top of the encoders: they map the bullet
 * operator first and fall back to '?'.
 */
#include "PDFTextEncoding.h"

#include <QHash>

namespace {

constexpr char32_t kBulletOperator = 0x2219;
constexpr char32_t kMiddleDot = 0x00B7;

// Code page 1252 from 0x80 to 0x9F; 0 where it defines nothing.
const char16_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Mac Roman from 0x80 to 0xFF.
const char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
    0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
    0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
    0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
    0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
    0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
    0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
    0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
    0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
    0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Codes are inserted in ascending order and a later insert replaces an earlier one, so a character
// that two codes decode to maps to the higher code. With skipUndefined, codes 0x80..0x9F that
// decode to themselves (a 0 entry in the table) are left out, so those characters get no Windows
// ANSI code.
QHash<char32_t, quint8> inverse(char32_t (*decode)(quint8), bool skipUndefined)
{
    QHash<char32_t, quint8> table;
    for (int code = 0x80; code < 0x100; ++code) {
        const char32_t character = decode(quint8(code));
        if (skipUndefined && character == char32_t(code) && code < 0xA0)
            continue;
        table.insert(character, quint8(code));
    }
    return table;
}

} // namespace

namespace PDFTextEncoding {

char32_t WinAnsiToUnicode(quint8 code)
{
    // Only codes 0x80..0x9F are looked up, at index code - 0x80. Every code from 0xA0 on is the
    // Unicode character of the same number.
    if (code >= 0x80 && code < 0xA0 && kWinAnsiHigh[code - 0x80] != 0)
        return kWinAnsiHigh[code - 0x80];
    return code;
}

char32_t WinAnsiDrawnCharacter(quint8 code)
{
    switch (code) {
    case 0xA0: return U' ';
    case 0xAD: return U'-';
    default: return WinAnsiToUnicode(code);
    }
}

char32_t MacRomanToUnicode(quint8 code)
{
    return code < 0x80 ? char32_t(code) : char32_t(kMacRomanHigh[code - 0x80]);
}

qint32 UnicodeToWinAnsi(char32_t character)
{
    // The table is built once, on the first call, and holds only the codes 0x80..0xFF.
    static const QHash<char32_t, quint8> table = inverse(WinAnsiToUnicode, true);
    if (character < 0x7F)
        return qint32(character);
    const auto it = table.constFind(character);
    return it == table.constEnd() ? -1 : *it;
}

qint32 UnicodeToMacRoman(char32_t character)
{
    static const QHash<char32_t, quint8> table = inverse(MacRomanToUnicode, false);
    if (character < 0x7F)
        return qint32(character);
    const auto it = table.constFind(character);
    return it == table.constEnd() ? -1 : *it;
}

quint8 WinAnsiByteFor(char32_t character)
{
    // The bullet operator is mapped before the lookup because no Windows ANSI code decodes to it.
    // The middle dot then finds code 0xB7, which decodes to itself.
    if (character == kBulletOperator)
        character = kMiddleDot;
    const qint32 code = UnicodeToWinAnsi(character);
    return code < 0 ? quint8('?') : quint8(code);
}

quint8 MacRomanByteFor(char32_t character)
{
    if (character == kBulletOperator)
        character = kMiddleDot;
    const qint32 code = UnicodeToMacRoman(character);
    return code < 0 ? quint8('?') : quint8(code);
}

} // namespace PDFTextEncoding
