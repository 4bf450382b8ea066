/*
 * Tests the number helpers in Globals. fmt writes a 32-bit integer with commas between groups of
 * three digits. Val reads text into a double, ValInt32 and ReadInt32 read it into a 32-bit
 * integer, and ToInt32 and TruncInt32 convert a double. The round-trip cases require each reader
 * to give back exactly what fmt wrote, including both ends of the 32-bit range. The later cases
 * pin down how the readers treat stray characters, signs, exponents, overflow and underflow.
 */
#include "Globals.h"

#include <QtTest>
#include <cmath>
#include <limits>

// The number format of the sheets and range fields, and its reading back.
class TestGlobals : public QObject
{
    Q_OBJECT
private slots:
    void fmtRoundTrip_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("one") << 1 << "1";
        QTest::newRow("minus five") << -5 << "-5";
        QTest::newRow("999") << 999 << "999";
        QTest::newRow("1000") << 1000 << "1,000";
        QTest::newRow("-1000") << -1000 << "-1,000";
        QTest::newRow("1234567") << 1234567 << "1,234,567";
        QTest::newRow("-999999") << -999999 << "-999,999";
        QTest::newRow("largest") << std::numeric_limits<qint32>::max() << "2,147,483,647";
        // The smallest value has no positive counterpart in 32 bits, yet it is written in full.
        QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << "-2,147,483,648";
    }

    void fmtRoundTrip()
    {
        QFETCH(qint32, n);
        QFETCH(QString, text);
        QCOMPARE(Globals::fmt(n), text);
        // Val skips the commas that fmt inserted, so the grouped text reads back to the same
        // number.
        QCOMPARE(Globals::Val(text), double(n));
        QCOMPARE(Globals::ValInt32(text), n);
    }

    void val_data()
    {
        const qint32 kMax = std::numeric_limits<qint32>::max();
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("int32");
        QTest::newRow("empty") << "" << 0.0 << 0;
        QTest::newRow("blanks first") << "  12" << 12.0 << 12;
        QTest::newRow("plain digits") << "0042" << 42.0 << 42;
        // Reading stops at the first character that cannot continue a number, and the commas
        // before it are skipped.
        QTest::newRow("stops at a letter") << "1,234abc" << 1234.0 << 1234;
        QTest::newRow("lone minus") << "-" << 0.0 << 0;
        // A minus sign counts only at the start, so "12-3" reads as 12.
        QTest::newRow("minus after digits") << "12-3" << 12.0 << 12;
        QTest::newRow("two minus signs") << "--3" << 0.0 << 0;
        QTest::newRow("no number") << "abc" << 0.0 << 0;
        // ValInt32 rounds half away from zero, so 2.5 becomes 3.
        QTest::newRow("fraction") << "2.5" << 2.5 << 3;
        QTest::newRow("exponent") << "1e3" << 1000.0 << 1000;
        QTest::newRow("trailing comma") << "12," << 12.0 << 12;
        // The double keeps the full value, while the 32-bit reading saturates at the largest int
        // instead of wrapping.
        QTest::newRow("beyond 32 bits") << "99,999,999,999" << 99999999999.0 << kMax;
        // -0.5 rounds away from zero to -1.
        QTest::newRow("fraction only") << "-.5" << -0.5 << -1;
        QTest::newRow("lone point") << "." << 0.0 << 0;
        // An exponent beyond the double range gives infinity, and the integer reading saturates.
        QTest::newRow("too large") << "1e999" << std::numeric_limits<double>::infinity() << kMax;
        QTest::newRow("too small") << "1e-999" << 0.0 << 0;
        QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::infinity() << kMax;
        // Every exponent digit counts, leading zeros too; a huge exponent saturates.
        const double inf = std::numeric_limits<double>::infinity();
        const qint32 kMin = std::numeric_limits<qint32>::min();
        QTest::newRow("exponent zeros") << "1e00000001" << 10.0 << 10;
        QTest::newRow("negative exponent zeros") << "2.5e-0000001" << 0.25 << 0;
        QTest::newRow("plus exponent zeros") << "7E+00000002x" << 700.0 << 700;
        // Exponent "000...0003" with 1000 zeros is still 3, so 1e3 = 1000.
        QTest::newRow("long run of zeros") << "1e" + QString(1000, QLatin1Char('0')) + "3" << 1000.0 << 1000;
        QTest::newRow("huge exponent") << "1e99999999999999999999999" << inf << kMax;
        QTest::newRow("huge exponent, negative") << "-1e0000000000000000000400" << -inf << kMin;
        QTest::newRow("huge negative exponent") << "5e-99999999999999999999999" << 0.0 << 0;
        // A zero mantissa stays 0 under any exponent, not NaN.
        QTest::newRow("zero, huge exponent") << "0e99999999999999999999999" << 0.0 << 0;
        // 400 nines overflow the double before e-1 could bring them back, so the value stays
        // infinite.
        QTest::newRow("400 digits, negative exponent") << QString(400, QLatin1Char('9')) + "e-1" << inf << kMax;
        QTest::newRow("tiny fraction") << "0." + QString(400, QLatin1Char('0')) + "1" << 0.0 << 0;
        // 1e-401 is below the smallest double, yet times 1e402 it gives 10. The result would be 0
        // if the fraction became a double before the exponent was applied.
        QTest::newRow("tiny fraction, large exponent") << "0." + QString(400, QLatin1Char('0')) + "1e00000000402" << 10.0 << 10;
    }

    void val()
    {
        QFETCH(QString, text);
        QTEST(Globals::Val(text), "value");
        QTEST(Globals::ValInt32(text), "int32");
    }

    // The one whole-number reader: the same text reads by its form, grouped as typed into a field,
    // plain as held in the program's files.
    void readInt32_data()
    {
        const qint32 kMax = std::numeric_limits<qint32>::max();
        const qint32 kMin = std::numeric_limits<qint32>::min();
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("grouped");
        QTest::addColumn<qint32>("plain");
        // Grouped text treats the comma as a thousands separator. Plain text stops at the comma,
        // so it reads 1.
        QTest::newRow("grouping") << "1,234" << 1234 << 1;
        // Grouped rounds 2.5 up to 3, while plain truncates it to 2.
        QTest::newRow("half") << "2.5" << 3 << 2;
        QTest::newRow("negative half") << "-2.5" << -3 << -2;
        // Grouped reading gives 0 for a leading line end, while plain reading skips the whitespace
        // and finds 12.
        QTest::newRow("line end around") << "\n 12 \n" << 0 << 12;
        QTest::newRow("exponent") << "-1e300" << kMin << kMin;
        QTest::newRow("beyond 32 bits") << "99999999999" << kMax << kMax;
        QTest::newRow("leading digits") << "7abc" << 7 << 7;
        QTest::newRow("no number") << "abc" << 0 << 0;
    }

    void readInt32()
    {
        QFETCH(QString, text);
        QTEST(Globals::ReadInt32(text, Globals::NumberText::Grouped), "grouped");
        QTEST(Globals::ReadInt32(text, Globals::NumberText::Plain), "plain");
        // ValInt32 reads text the same way as the grouped form.
        QTEST(Globals::ValInt32(text), "grouped");
    }

    void toInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("rounded");
        QTest::addColumn<qint32>("truncated");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("half up") << 2.5 << 3 << 2;
        QTest::newRow("half away from zero") << -2.5 << -3 << -2;
        // Both conversions saturate at the int limits instead of wrapping 3e9.
        QTest::newRow("above the range") << 3e9 << std::numeric_limits<qint32>::max() << std::numeric_limits<qint32>::max();
        QTest::newRow("below the range") << -3e9 << std::numeric_limits<qint32>::min() << std::numeric_limits<qint32>::min();
        QTest::newRow("infinity") << inf << std::numeric_limits<qint32>::max() << std::numeric_limits<qint32>::max();
        // NaN converts to 0 in both modes.
        QTest::newRow("NaN") << std::nan("") << 0 << 0;
    }

    void toInt32()
    {
        QFETCH(double, value);
        QTEST(Globals::ToInt32(value), "rounded");
        QTEST(Globals::TruncInt32(value), "truncated");
    }
};

QTEST_APPLESS_MAIN(TestGlobals)
#include "tst_globals.moc"
