#pragma once

#include <QString>
#include <QtGlobal>

// Small helpers shared by the whole program: the display format of whole numbers and the
// reading of such texts, and the one saturating conversion of reals to 32-bit integers.
#include <QByteArray>
#include <QString>

namespace Globals {

// A whole number as shown to the user: grouped by threes with ",", a leading "-" when negative,
// "0" for zero (1234567 -> "1,234,567", -5 -> "-5").
QString fmt(qint32 n);
// The same format for the wider numbers that a width template may need.
QString fmt(qint64 n);

// The two forms of a whole number in a text. What the user types into a field may be grouped
// by threes as fmt() writes it, and its fraction rounds half away from zero ("1,234" is 1234,
// "2.5" is 3). The program's own files (the preferences file, settings documents) hold plain
// decimal: a "," ends the number and a fraction is dropped ("1,234" is 1, "2.5" is 2), so a
// hand-edited value reads as it always has.
enum class NumberText { Grouped, Plain };

// The number a text spells: optional blanks, an optional sign, digits (with optional ","
// grouping in the grouped form), an optional fraction and exponent. Reading stops at the first
// character that does not belong to the number; a text that spells none (the empty text
// included) reads as 0. Every digit of the exponent counts; a value beyond the double's range
// reads as infinity (by its sign), one too small as 0. The grouped form reads back every text
// that fmt() writes.
double Val(const QString &text, NumberText form = NumberText::Grouped);

// A real as a 32-bit integer: rounded half away from zero, saturated at the ends of the range,
// NaN as 0. Every real-to-integer conversion of the program goes through here (or through
// TruncInt32 where whole counts are wanted).
qint32 ToInt32(double value);
// As ToInt32, but dropping the fraction (toward zero).
qint32 TruncInt32(double value);

// A 64-bit value saturated into the 32-bit range.
qint32 ClampInt32(qint64 value);

// The one reader of whole numbers in texts, saturated at the ends of the 32-bit range: the
// grouped form through Val and ToInt32, the plain form (surrounding white space ignored) through
// Val and TruncInt32.
qint32 ReadInt32(const QString &text, NumberText form);

// A text field's number in two steps: Val, then ToInt32.
inline qint32 ValInt32(const QString &text) { return ReadInt32(text, NumberText::Grouped); }

} // namespace Globals
