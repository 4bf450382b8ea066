#pragma once

#include <QString>

namespace PDFClasses {

// Whether a font of that family and style can be found and its file read: the check made before
// an export. A family that is not installed gives false; a face whose file is not a readable
// TrueType font (CFF-based .otf, a collection) also gives false, with a line in the debug log.
bool IsFontAvailable(const QString &name, bool bold, bool italic);

// The same check, answered with why the font cannot be used: one line naming the font and the
// reason ("Cantarell" has PostScript outlines; choose a TrueType font), empty when the font
// can be written.
QString FontProblem(const QString &name, bool bold, bool italic);

} // namespace PDFClasses
