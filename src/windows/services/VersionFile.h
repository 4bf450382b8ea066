#pragma once

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>
#include <optional>

// The version record (major, minor, third number, stage code, stage number, build) as one
// comparable number, and the reading of the version file that the program's web site publishes:
// one line of six decimal integers separated by ".". Both are plain functions of their input.
namespace VersionFile {

using Record = QList<qint32>;

// The file is never larger than this; a longer answer is not a version file.
constexpr qsizetype kMaxSize = 1024;

// Limits of the major and minor numbers in comparisons. With these, and the other four numbers
// at any 32-bit value, the comparable number stays well inside the 64-bit range.
constexpr qint32 kTopLimit = 6000;

// The record as one comparable number: each element weighs 1000 times the next (so an element of
// 1000 or more carries into the next higher place). The major and minor numbers count at most
// kTopLimit either way. 0 for a list that does not hold exactly six numbers.
qint64 Number(const Record &record);

// The record a version file holds, or nothing when it is not one: at most kMaxSize bytes; after
// white space is trimmed from both ends, exactly six fields separated by ".", each an optional
// "-" followed by decimal digits and nothing else. A number beyond the 32-bit range counts as
// the range's end.
std::optional<Record> Parse(QByteArrayView bytes);

} // namespace VersionFile
