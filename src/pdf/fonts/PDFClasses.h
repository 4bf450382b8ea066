#pragma once

#include <QString>

namespace PDFClasses {

// Why a font of that family and style cannot be used for a PDF, the check made before an export:
// one line naming the font and the reason ("Cantarell" has PostScript outlines; choose a TrueType
// font), empty when the font can be written. A family that is not installed, or a face whose file
// is not a readable TrueType font (CFF-based .otf, a collection, with a line in the debug log),
// is refused. With `drawn`, the characters the document will show, the face found must also have a
// glyph of its own for each of them as the PDF writes it (a reader shows the missing glyph, a box,
// for any other), and one that PDF readers agree on: a face without a Windows Unicode map, which
// a PDF draws through its Macintosh one, passes beyond ASCII with none, and the refusal offers the
// signs within ASCII. The reason names the characters: digits and letters as they are, any other
// character by its name with the character in brackets; a character the PDF writes for another
// one drawn says so ("Noto Sans Math" has no middle dot (·), which a PDF writes for the bullet
// operator (∙); choose a font that has it). White space is not looked at. A reason that speaks of
// the family holds for every face it has, those of a style no choice of bold and italic finds
// included, and is said whenever it holds ("Cantarell" has PostScript outlines; choose a TrueType
// font, for a family whose every face has them). Where the faces fail for different reasons,
// each face a choice finds is named with its own, and the styles no choice finds are named
// beside them; where another choice passes, the face refused is named and the choices that pass
// are offered. A reader's message is given without its closing full stop.
QString FontProblem(const QString &name, bool bold, bool italic, const QString &drawn = QString());

} // namespace PDFClasses
