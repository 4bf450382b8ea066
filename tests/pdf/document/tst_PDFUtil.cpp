/*
 * Checks the helpers that write PDF syntax: FStr and AppendFStr turn doubles into PDF numbers,
 * FHex and HexString write hexadecimal, and EncodeStringForPDF turns text into an escaped UTF-16
 * literal-string body. Table rows pin exact outputs. A seeded random sweep compares FStr with
 * std::to_chars. A round trip reads encoded strings back through unescapeLiteral. The locale test
 * switches the process-wide C and Qt locales and must restore both before it asserts anything.
 */
#include <QtTest>

#include <charconv>
#include <clocale>
#include <cmath>
#include <string_view>
#include <limits>

#include "PDFDocumentException.h"
#include "PDFUtil.h"

// Reads a literal-string body back as a PDF reader does: "\x" escapes give x, "\r" gives 13.
static QByteArray unescapeLiteral(const QByteArray &body)
{
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        char c = body.at(i);
        if (c == '\r' || c == '\n')
            c = '\n'; // any raw end-of-line in a literal string reads as a line feed
        // A backslash takes the next byte: "\r" and "\n" give CR and LF, and any other byte gives
        // itself, so "\(" gives "(" and "\\" gives one backslash. A lone trailing backslash fails
        // the bounds check and is copied as it is.
        if (c == '\\' && i + 1 < body.size()) {
            const char e = body.at(++i);
            out.append(e == 'r' ? '\r' : e == 'n' ? '\n' : e);
        } else {
            out.append(c);
        }
    }
    return out;
}

class tst_PDFUtil : public QObject
{
    Q_OBJECT

private slots:
    void fstr_data();
    void fstr();
    void fstrRefusesWhatReadersCannotRead_data();
    void fstrRefusesWhatReadersCannotRead();
    void fstrIsTheExactRounding();
    void fstrUnderDecimalCommaLocale();
    void fhex_data();
    void fhex();
    void hexString();
    void encodeString_data();
    void encodeString();
    void encodeStringRoundTrip_data();
    void encodeStringRoundTrip();
    void lineFeed();
};

void tst_PDFUtil::fstr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");
    // The rows show the rules. Trailing zeros and a bare point are dropped (1.25 with 12 decimals
    // gives "1.25"). A negative count acts as 0 (1.23456 with -2 gives "1"). More than ten
    // decimals give ten (0.12345678912 with 11 gives "0.1234567891"). A result that rounds to zero
    // has no sign (-0.0001, and -0.4 with 0). Exact ties go to the even digit: 2.5 gives "2", 3.5
    // gives "4" and 0.0625 gives "0.062". 0.0005 gives "0.001" because its nearest double lies
    // just above the tie.
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } rows[] = {
        {612, 3, "612"},          {12.5, 3, "12.5"},       {1.23456, 3, "1.235"},   {-3.75, 3, "-3.75"},
        {72.0001, 3, "72"},       {999.9996, 3, "1000"},   {10000, 3, "10000"},     {0, 3, "0"},
        {-0.0001, 3, "0"},        {2.4, 0, "2"},           {1234.5678, 0, "1235"},  {1.25, 12, "1.25"},
        {-0.4, 0, "0"},           {-12, 3, "-12"},         {0.25, 3, "0.25"},       {1.23456, -2, "1"},
        {0.12345678912, 11, "0.1234567891"},                 {2147483647.0, 3, "2147483647"},
        {-2147483647.0, 0, "-2147483647"},
        // Whole numbers beyond the readers' 32-bit integers are written as reals ("4." is a
        // PDF real), so that no reader overflows its integers.
        {2147483648.0, 3, "2147483648."},                    {1e12, 3, "1000000000000."},
        {9999999999.0, 3, "9999999999."},                    {-3e9, 0, "-3000000000."},
        {3000000000.5, 3, "3000000000.5"},                   {1e20, 3, "100000000000000000000."},
        {3.4e38, 3, "339999999999999996123846586046231871488."},
        {-0.0, 3, "0"},           {0.0005, 3, "0.001"},    {0.0625, 3, "0.062"},    {2.5, 0, "2"},
        {3.5, 0, "4"},            {-2.5, 0, "-2"},         {1e-300, 3, "0"},        {123456.78949999, 3, "123456.789"},
    };
    // The expected text doubles as the row name, so a failing row is reported by the output it
    // should have given.
    for (const auto &r : rows)
        QTest::addRow("%s", r.text) << r.value << r.decimals << QByteArray(r.text);
}

void tst_PDFUtil::fstr()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    QCOMPARE(PDFUtil::FStr(value, decimals), text);
}

void tst_PDFUtil::fstrRefusesWhatReadersCannotRead_data()
{
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("infinity") << inf;
    QTest::newRow("minus infinity") << -inf;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    // 3.5e38 lies just past 3.4e38, the largest magnitude that fstr_data still sees written, so it
    // marks the upper edge of what is refused.
    QTest::newRow("3.5e38") << 3.5e38;
    QTest::newRow("-1e300") << -1e300;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
}

void tst_PDFUtil::fstrRefusesWhatReadersCannotRead()
{
    QFETCH(double, value);
    // Each value must be refused at every decimal count, with error number 15 and a message that
    // names the 3.4e38 limit.
    for (const int decimals : {0, 3, 10}) {
        try {
            PDFUtil::FStr(value, decimals);
            QFAIL("the number was written");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), 15);
            QVERIFY2(e.Message().startsWith(QStringLiteral("The number ")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("3.4e38")), qPrintable(e.Message()));
        }
        // AppendFStr must throw before touching its output, so bytes already in the buffer survive
        // a refused number.
        QByteArray out("kept");
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, PDFUtil::AppendFStr(out, value, decimals));
        QCOMPARE(out, QByteArray("kept"));
    }
}

// The numbers that the shapes and pages write take a fast path; whatever the path, the text
// is the exact rounding of the binary value that std::to_chars gives, trimmed as FStr trims.
void tst_PDFUtil::fstrIsTheExactRounding()
{
    // Adds FStr's trimming on top of std::to_chars. Trailing zeros and the point are dropped only
    // when d > 0, so "10000" with 0 decimals keeps its zeros. "-0" becomes "0", and a whole number
    // above 2147483647 gets a trailing point.
    auto reference = [](double value, int d) {
        char buf[512];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, d);
        QByteArray t(buf, r.ptr - buf);
        if (d > 0) {
            while (t.endsWith('0'))
                t.chop(1);
            if (t.endsWith('.'))
                t.chop(1);
        }
        if (t == "-0")
            t = "0";
        const QByteArray digits = t.startsWith('-') ? t.mid(1) : t;
        if (!t.contains('.') && digits.size() >= 10 && digits.toDouble() > 2147483647.0)
            t += '.';
        return t;
    };
    // The fixed seed makes every run check the same 200000 values, so a failure repeats.
    QRandomGenerator random(18);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // d runs from 0 to 10, the range in which fstr_data shows FStr honouring the count.
        const int d = int(random.bounded(11));
        double value = 0;
        switch (i % 4) {
        case 0: // page coordinates
            value = random.bounded(20000.0) - 10000.0;
            break;
        case 1: // near a tie of d decimals, a few units in the last place either side
            // (n + 0.5) / 10^d is a decimal tie at d decimals; for example, n = 7 and d = 2 give
            // 0.075. Stepping a few doubles away puts the value on one side of the tie, where any
            // rounding that is not exact goes wrong.
            value = std::nextafter((std::floor(random.bounded(2000.0)) + 0.5) / std::pow(10.0, d),
                                   random.bounded(2) ? 1e9 : -1e9);
            for (int k = int(random.bounded(4)); k > 0; --k)
                value = std::nextafter(value, random.bounded(2) ? 1e9 : -1e9);
            break;
        case 2: // any magnitude the file may hold
            // generateDouble() - 0.5 lies in [-0.5, 0.5) and is scaled by 2^-120 up to 2^129. The
            // magnitudes therefore run from far below the last decimal to past the writable limit.
            value = std::ldexp(random.generateDouble() - 0.5, int(random.bounded(250)) - 120);
            break;
        default: // exact ties and whole numbers
            // Eighths are exact in binary, so values such as x.125 and x.5 are true ties at 2 and
            // 0 decimals, and multiples of 8 give whole numbers.
            value = double(qint64(random.bounded(100000)) - 50000) / 8.0;
            break;
        }
        // Values beyond the limit would throw. They are skipped, and the final check demands that
        // fewer than 10000 of the 200000 were.
        if (std::fabs(value) > PDFUtil::kLargestNumber)
            continue;
        const QByteArray text = PDFUtil::FStr(value, d);
        if (text != reference(value, d))
            QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals: %3, not %4")
                                 .arg(value, 0, 'g', 17)
                                 .arg(d)
                                 .arg(QString::fromLatin1(text), QString::fromLatin1(reference(value, d)))));
        ++checked;
    }
    QVERIFY(checked > 190000);
}

void tst_PDFUtil::fstrUnderDecimalCommaLocale()
{
    // The set-up (scripts/deps.sh) generates de_DE.UTF-8; without it this test would prove
    // nothing, so it fails rather than run in the C locale.
    const QLocale previous;
    const char *cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QVERIFY2(cLocale, "the locale de_DE.UTF-8 is not generated: run scripts/test, or locale-gen de_DE.UTF-8");
    // Reads the C library's own decimal point, so the test can tell whether the switch to the
    // German locale took effect.
    const bool comma = std::localeconv()->decimal_point == std::string_view(",");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Both numbers are formatted while the C locale and the Qt default both use a decimal comma;
    // FStr must still write a point.
    const QByteArray a = PDFUtil::FStr(1234.5, 3);
    const QByteArray b = PDFUtil::FStr(-0.125, 3);
    // Both locales are restored before any check. A failing QVERIFY returns at once and would
    // otherwise leave the German locale for later tests.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    QVERIFY2(comma, "de_DE.UTF-8 does not write a decimal comma here");
    QCOMPARE(a, QByteArray("1234.5"));
    QCOMPARE(b, QByteArray("-0.125"));
}

void tst_PDFUtil::fhex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");
    // FHex pads with zeros to the digit count and keeps only the low digits of a wider value:
    // 74565 is 0x12345, so four digits give "2345". A count of 0 or below adds no padding, and 12
    // yields eleven characters in all.
    QTest::newRow("65/4") << 65 << 4 << QByteArray("0041");
    QTest::newRow("65535/4") << 65535 << 4 << QByteArray("FFFF");
    QTest::newRow("74565/4") << 74565 << 4 << QByteArray("2345");
    QTest::newRow("255/0") << 255 << 0 << QByteArray("FF");
    QTest::newRow("255/-1") << 255 << -1 << QByteArray("FF");
    QTest::newRow("1/12 pads to ten zeros only") << 1 << 12 << QByteArray("00000000001");
}

void tst_PDFUtil::fhex()
{
    QFETCH(int, value);
    QFETCH(int, digits);
    QFETCH(QByteArray, text);
    QCOMPARE(PDFUtil::FHex(value, digits), text);
}

void tst_PDFUtil::hexString()
{
    // Two uppercase digits per byte, a zero byte included; no bytes give an empty result.
    QCOMPARE(PDFUtil::HexString(QByteArray("\x00\xff", 2)), QByteArray("00FF"));
    QCOMPARE(PDFUtil::HexString(QByteArray()), QByteArray());
}

void tst_PDFUtil::encodeString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Output begins with the FEFF byte-order mark and continues in UTF-16BE. Each byte 0x5C, 0x28
    // or 0x29 gets a backslash, and a 0x0D byte becomes "\r". For "A(" the code units 0041 0028
    // give 00 41 00 5C 28.
    QTest::newRow("A") << QStringLiteral("A") << QByteArray::fromHex("FEFF0041");
    QTest::newRow("A(") << QStringLiteral("A(") << QByteArray::fromHex("FEFF0041005C28");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("FEFF");
    QTest::newRow("backslash and parentheses")
        << QStringLiteral("\\()") << QByteArray::fromHex("FEFF005C5C005C28005C29");
    QTest::newRow("carriage return") << QStringLiteral("\r") << QByteArray::fromHex("FEFF005C72");
    // U+0D29 is the bytes 0D 29, and each byte is escaped on its own, giving 5C 72 then 5C 29,
    // although the code unit is neither a carriage return nor a parenthesis.
    QTest::newRow("U+0D29 gives two escapes") << QString(QChar(0x0D29)) << QByteArray::fromHex("FEFF5C725C29");
    // The surrogates D83D and DE00 contain no syntax bytes, so they pass unescaped.
    QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F600") << QByteArray::fromHex("FEFFD83DDE00");
}

void tst_PDFUtil::encodeString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PDFUtil::EncodeStringForPDF(text), bytes);
}

void tst_PDFUtil::encodeStringRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Arithmetic sheets");
    QTest::newRow("syntax") << QStringLiteral("a\\b(c)d((");
    QTest::newRow("line ends") << QStringLiteral("one\rtwo\r\nthree\n");
    // Each code unit pairs a syntax byte with another byte, in the high half or the low half, so
    // escapes are checked in both positions.
    QTest::newRow("code units with 0x0D and 0x5C") << QString::fromUcs4(U"\u0D0D\u5C28\u285C\u0A0D");
    QTest::newRow("accents and emoji") << QString::fromUcs4(U"\u00E9\u00F7\u00D7 \U0001F600");
}

void tst_PDFUtil::encodeStringRoundTrip()
{
    QFETCH(QString, text);
    // unescapeLiteral reads a raw 0x0D back as a line feed, so this round trip fails unless every
    // such byte was escaped.
    const QByteArray read = unescapeLiteral(PDFUtil::EncodeStringForPDF(text));
    QVERIFY(read.startsWith("\xFE\xFF"));
    QString back;
    // Bytes after the two-byte mark are paired high byte first into code units; a surrogate pair
    // comes back as two QChars, as QString holds it.
    for (qsizetype i = 2; i + 1 < read.size(); i += 2)
        back.append(QChar(char16_t((uchar(read.at(i)) << 8) | uchar(read.at(i + 1)))));
    QCOMPARE(back, text);
}

void tst_PDFUtil::lineFeed()
{
    QCOMPARE(PDFUtil::kLF(), QByteArray("\n"));
}

QTEST_APPLESS_MAIN(tst_PDFUtil)
#include "tst_PDFUtil.moc"
