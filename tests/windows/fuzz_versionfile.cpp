// libFuzzer target for the reader of the online version file: every input is read as a version
// file; a record read from it must hold six numbers and compare without overflow, and the text
// of the record must read back as the same record. A fuzzer with -DORVANTO_FUZZ=ON and clang
// (scripts/fuzz versionfile); in every other build a test that replays its seeds.

#include "VersionFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<VersionFile::Record> record = VersionFile::Parse(bytes);
    if (!record)
        return 0;
    if (record->size() != 6 || size > size_t(VersionFile::kMaxSize))
        std::abort();
    (void)VersionFile::Number(*record);
    QStringList fields;
    for (qint32 n : *record)
        fields.append(QString::number(n));
    const std::optional<VersionFile::Record> again = VersionFile::Parse(fields.join(QLatin1Char('.')).toLatin1());
    if (!again || *again != *record)
        std::abort();
    return 0;
}
