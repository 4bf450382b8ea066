#pragma once

#include <QString>

namespace PDFClasses {

// Why a font of that family and style cannot be used for a PDF, the check made before an export:
// one line naming the font and the reason ("Cantarell" has PostScript outlines; choose a TrueType
// font), empty when the font can be written. A family that is not installed, or a face whose file
// is not a readable TrueType font (CFF-based .otf, a collection, with a line in the debug log),
// is refused. With `drawn`, the characters the document will show, the face found must also have a
// glyph of its own for each of them as the PDF writes it (a reader shows the missing glyph, a box,
// for any other); the reason then names those it lacks: digits and letters as they are, any other
// character by its name with the character in brackets, and what the PDF writes it as where that
// is another character ("Noto Sans Math" has no bullet operator (∙, written in a PDF as middle dot
// ·); choose a font that has it). White space is not looked at. Where no face of the style is
// installed, the reason is what no other style can give either.
QString FontProblem(const QString &name, bool bold, bool italic, const QString &drawn = QString());

} // namespace PDFClasses
