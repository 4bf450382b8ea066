/*
 * Turns the text of a version file into a six-number record, and turns a record into one
 * comparable 64-bit number. Parse first trims white space and splits the text on dots. It hands
 * each field to ParseField, which accepts only an optional minus sign and digits and saturates the
 * value to 32 bits. Number then folds the six values in base 1000. Neither function keeps any
 * state between calls.
 */
#include "VersionFile.h"

#include <algorithm>
#include <limits>

namespace VersionFile {

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One field: an optional "-" and at least one decimal digit, saturated to 32 bits.
std::optional<qint32> ParseField(QByteArrayView field)
{
    qsizetype i = 0;
    const bool negative = !field.isEmpty() && field.at(0) == '-';
    if (negative)
        ++i;
    // A lone "-" or an empty field, as in "1..2", has no digits and is rejected here.
    if (i >= field.size())
        return std::nullopt;
    // The magnitude stops growing once it is past every 32-bit value.
    constexpr qint64 kBeyond = qint64(std::numeric_limits<qint32>::max()) + 2;
    qint64 magnitude = 0;
    for (; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = qMin(kBeyond, magnitude * 10 + (c - '0'));
    }
    const qint64 value = negative ? -magnitude : magnitude;
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

qint64 Number(const Record &record)
{
    if (record.size() != 6)
        return 0;
    qint64 value = 0;
    for (qsizetype i = 0; i < record.size(); ++i) {
        qint64 element = record.at(i);
        if (i < 2)
            element = std::clamp<qint64>(element, -kTopLimit, kTopLimit);
        // Example: the record 1.2.3.4.5.6 folds to 1002003004005006.
        value = value * 1000 + element;
    }
    return value;
}

std::optional<Record> Parse(QByteArrayView bytes)
{
    if (bytes.size() > kMaxSize)
        return std::nullopt;
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && IsWhite(bytes.at(begin)))
        ++begin;
    while (end > begin && IsWhite(bytes.at(end - 1)))
        --end;
    const QByteArrayView text = bytes.sliced(begin, end - begin);

    Record record;
    qsizetype from = 0;
    for (;;) {
        qsizetype dot = text.indexOf('.', from);
        const QByteArrayView field = dot < 0 ? text.sliced(from) : text.sliced(from, dot - from);
        const std::optional<qint32> number = ParseField(field);
        // A seventh field fails here before it is appended, so "1.2.3.4.5.6.7" is rejected; fewer
        // than six fields are caught after the loop.
        if (!number || record.size() == 6)
            return std::nullopt;
        record.append(*number);
        if (dot < 0)
            break;
        from = dot + 1;
    }
    if (record.size() != 6)
        return std::nullopt;
    return record;
}

} // namespace VersionFile
