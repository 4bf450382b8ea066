/*
 * Data-driven checks of VersionFile::Parse, which turns a six-field dotted text into a Record or
 * no value, and of VersionFile::Number, which ranks a Record as a qint64. Each parse_data row
 * pairs an input with whether a record should come out and, if so, which one. parse fetches the
 * row, compares has_value with that flag, and only then reads the record. The Number test puts the
 * qint32 extremes into every field to show the ranking stays signed and ordered.
 */
#include "VersionFile.h"

#include <QtTest>

#include <limits>

using VersionFile::Record;

// The reading of the online version file and the comparable number of a record.
class TestVersionFile : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Record>("record");
        // The saturation rows expect out-of-range fields to clamp to these qint32 ends rather than
        // be refused.
        const qint32 most = std::numeric_limits<qint32>::max();
        const qint32 least = std::numeric_limits<qint32>::min();
        QTest::newRow("plain") << QByteArray("1.2.0.3.1.45") << true << Record{1, 2, 0, 3, 1, 45};
        QTest::newRow("final line end") << QByteArray("1.2.0.3.1.46\n") << true << Record{1, 2, 0, 3, 1, 46};
        // Blanks before and after the record and one final CRLF are trimmed, but a blank inside a
        // field is refused, as the "blank inside" row shows.
        QTest::newRow("blanks around") << QByteArray(" \t1.2.0.3.1.46 \r\n") << true << Record{1, 2, 0, 3, 1, 46};
        QTest::newRow("negative") << QByteArray("1.-2.3.3.1.4") << true << Record{1, -2, 3, 3, 1, 4};
        QTest::newRow("leading zeros") << QByteArray("01.002.0.3.1.045") << true << Record{1, 2, 0, 3, 1, 45};
        QTest::newRow("huge numbers saturate")
            << QByteArray("99999999999999999999.1.0.3.1.-99999999999999999999") << true
            << Record{most, 1, 0, 3, 1, least};
        QTest::newRow("32-bit ends") << QByteArray("2147483647.0.0.0.0.-2147483648") << true
                                     << Record{most, 0, 0, 0, 0, least};
        QTest::newRow("empty") << QByteArray() << false << Record{};
        QTest::newRow("blanks only") << QByteArray(" \n") << false << Record{};
        QTest::newRow("three fields") << QByteArray("1.2.0") << false << Record{};
        QTest::newRow("seven fields") << QByteArray("1.2.0.3.1.45.7") << false << Record{};
        QTest::newRow("empty field") << QByteArray("1..0.3.1.45") << false << Record{};
        QTest::newRow("final dot") << QByteArray("1.2.0.3.1.45.") << false << Record{};
        QTest::newRow("letters") << QByteArray("x.y.z.a.b.c") << false << Record{};
        QTest::newRow("number with text") << QByteArray("1.2.0.3.1.45abc") << false << Record{};
        QTest::newRow("blank inside") << QByteArray("1.2.0.3.1. 45") << false << Record{};
        QTest::newRow("two lines") << QByteArray("1.2.0.3.1.45\n1.2.0.3.1.46") << false << Record{};
        QTest::newRow("plus sign") << QByteArray("+1.2.0.3.1.45") << false << Record{};
        QTest::newRow("lone minus") << QByteArray("-.2.0.3.1.45") << false << Record{};
        QTest::newRow("a web page") << QByteArray("<html>1.2.0.3.1.45</html>") << false << Record{};
        // The explicit length 13 keeps the embedded nul and the 5 after it; without it QByteArray
        // would stop at the nul, and "1.2.0.3.1.4" would parse as valid.
        QTest::newRow("nul byte") << QByteArray("1.2.0.3.1.4\0" "5", 13) << false << Record{};
        // 1012 blanks plus the 12-byte record make 1024 bytes, still accepted; the next row's 1013
        // blanks make 1025 bytes and are refused, so the limit lies between them.
        QTest::newRow("at the size limit") << QByteArray(1012, ' ') + QByteArray("1.2.0.3.1.45") << true
                                           << Record{1, 2, 0, 3, 1, 45};
        QTest::newRow("over the size limit") << QByteArray(1013, ' ') + QByteArray("1.2.0.3.1.45") << false
                                             << Record{};
    }

    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, valid);
        const std::optional<Record> record = VersionFile::Parse(file);
        QCOMPARE(record.has_value(), valid);
        // The record is read only when one is expected; with valid false the optional is empty and
        // dereferencing it would be undefined.
        if (valid)
            QTEST(*record, "record");
    }

    void hugeNumbersCompareWithoutOverflow()
    {
        const qint32 most = std::numeric_limits<qint32>::max();
        const qint32 least = std::numeric_limits<qint32>::min();
        // Six maximal fields test that combining them does not wrap: a wrapped result could turn
        // top negative and fail the sign checks below.
        const qint64 top = VersionFile::Number({most, most, most, most, most, most});
        const qint64 bottom = VersionFile::Number({least, least, least, least, least, least});
        QVERIFY(top > 0);
        QVERIFY(bottom < 0);
        // A larger major number still ranks higher; so does a larger build with the rest equal.
        QVERIFY(top > VersionFile::Number({1, 2, 0, 3, 1, 45}));
        QVERIFY(bottom < VersionFile::Number({0, 0, 0, 0, 0, 0}));
        QVERIFY(VersionFile::Number({1, 2, 0, 3, 1, most}) > VersionFile::Number({1, 2, 0, 3, 1, most - 1}));
        QVERIFY(VersionFile::Number({1, 2, most, 3, 1, 45}) > VersionFile::Number({1, 2, most - 1, 3, 1, 45}));
        // The major and minor numbers count at most 6000 either way.
        QCOMPARE(VersionFile::Number({most, 0, 0, 0, 0, 0}), VersionFile::Number({6000, 0, 0, 0, 0, 0}));
        QCOMPARE(VersionFile::Number({0, least, 0, 0, 0, 0}), VersionFile::Number({0, -6000, 0, 0, 0, 0}));
    }
};

// QTEST_APPLESS_MAIN runs the slots without a QApplication, which is enough for parsing and
// arithmetic.
QTEST_APPLESS_MAIN(TestVersionFile)
#include "tst_VersionFile.moc"
