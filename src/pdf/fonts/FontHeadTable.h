#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace FontHeadTable {

// The bytes of the 'head' table of an installed plain TrueType or OpenType file, read through
// its table directory alone, as the locator reads it to tell which of several files of one face
// the screen draws: nothing where that cannot be told for certain (another kind of file, a
// directory that does not lie inside the file, a 'head' entry that is missing, repeated, empty,
// out of the file or larger than any head table).
std::optional<QByteArray> OfPlainFile(const QString &path);

} // namespace FontHeadTable
