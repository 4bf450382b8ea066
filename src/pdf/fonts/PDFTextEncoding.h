#pragma once

#include <QtGlobal>

// The two 8-bit encodings of the font code: Windows ANSI (code page 1252, the PDF WinAnsiEncoding
// of simple fonts) and Mac Roman (the code of a font's (1,0) cmap subtable).
namespace PDFTextEncoding {

// The Unicode character of a Windows ANSI code; codes that code page 1252 leaves undefined (and
// the control codes) stand for themselves.
char32_t WinAnsiToUnicode(quint8 code);
// The character whose glyph a reader draws for a Windows ANSI code of a simple font that is not
// embedded: the character of the code, but for the two codes Windows ANSI names after another
// code's glyph: the no-break space 0xA0 ("space") and the soft hyphen 0xAD ("hyphen") are drawn
// as the space and the hyphen-minus. A reader that draws a face of its own sizes that glyph to the
// width the PDF gives either code, so both must be the same.
char32_t WinAnsiDrawnCharacter(quint8 code);
// The Unicode character of a Mac Roman code.
char32_t MacRomanToUnicode(quint8 code);
// The Windows ANSI code of a character, or -1 when it has none.
qint32 UnicodeToWinAnsi(char32_t character);
// The Mac Roman code of a character, or -1 when it has none.
qint32 UnicodeToMacRoman(char32_t character);

// The byte a simple font shows for a character: its Windows ANSI code; the bullet operator
// "∙" (U+2219, one of the multiply signs) becomes the middle dot 0xB7; anything else without a
// code becomes "?".
quint8 WinAnsiByteFor(char32_t character);
// The same for a Mac Roman subtable (the middle dot is 0xE1 there).
quint8 MacRomanByteFor(char32_t character);

} // namespace PDFTextEncoding
