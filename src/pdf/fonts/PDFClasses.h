#pragma once

#include <QString>

namespace PDFClasses {

// Whether a font of that family and style can be found and its file read: the check made before
// an export. A family that is not installed gives false; a face whose file is not a readable
// TrueType font (CFF-based .otf, a collection) also gives false, with a line in the debug log.
bool IsFontAvailable(const QString &name, bool bold, bool italic);

// The same check, answered with why the font cannot be used: one line naming the font and the
// reason ("Cantarell" has PostScript outlines; choose a TrueType font), empty when the font
// can be written. With `drawn`, the characters the document will show, the face found must also
// have a glyph of its own for each of them as the PDF writes it (a reader shows the missing
// glyph, a box, for any other); the reason then names those it lacks, in the order of `drawn`
// ("Noto Sans Linear A" has no 0 1 2 ... N a m e; choose a font that has them). White space
// is not looked at.
QString FontProblem(const QString &name, bool bold, bool italic, const QString &drawn = QString());

} // namespace PDFClasses
