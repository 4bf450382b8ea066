#include <QtTest>

#include <clocale>
#include <string_view>
#include <limits>

#include "PDFUtil.h"

// Reads a literal-string body back as a PDF reader does: "\x" escapes give x, "\r" gives 13.
static QByteArray unescapeLiteral(const QByteArray &body)
{
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        char c = body.at(i);
        if (c == '\r' || c == '\n')
            c = '\n'; // any raw end-of-line in a literal string reads as a line feed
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
    const double inf = std::numeric_limits<double>::infinity();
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
        {0.12345678912, 11, "0.1234567891"},                 {1e12, 3, "1000000000000"},
        {9999999999.0, 3, "9999999999"},                     {inf, 3, "0"},
        {-inf, 3, "0"},           {std::numeric_limits<double>::quiet_NaN(), 3, "0"},
    };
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

void tst_PDFUtil::fstrUnderDecimalCommaLocale()
{
    // The set-up (scripts/deps.sh) generates de_DE.UTF-8; without it this test would prove
    // nothing, so it fails rather than run in the C locale.
    const QLocale previous;
    const char *cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QVERIFY2(cLocale, "the locale de_DE.UTF-8 is not generated: run scripts/test, or locale-gen de_DE.UTF-8");
    const bool comma = std::localeconv()->decimal_point == std::string_view(",");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray a = PDFUtil::FStr(1234.5, 3);
    const QByteArray b = PDFUtil::FStr(-0.125, 3);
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
    QCOMPARE(PDFUtil::HexString(QByteArray("\x00\xff", 2)), QByteArray("00FF"));
    QCOMPARE(PDFUtil::HexString(QByteArray()), QByteArray());
}

void tst_PDFUtil::encodeString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("A") << QStringLiteral("A") << QByteArray::fromHex("FEFF0041");
    QTest::newRow("A(") << QStringLiteral("A(") << QByteArray::fromHex("FEFF0041005C28");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("FEFF");
    QTest::newRow("backslash and parentheses")
        << QStringLiteral("\\()") << QByteArray::fromHex("FEFF005C5C005C28005C29");
    QTest::newRow("carriage return") << QStringLiteral("\r") << QByteArray::fromHex("FEFF005C72");
    QTest::newRow("U+0D29 gives two escapes") << QString(QChar(0x0D29)) << QByteArray::fromHex("FEFF5C725C29");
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
    QTest::newRow("code units with 0x0D and 0x5C") << QString::fromUcs4(U"\u0D0D\u5C28\u285C\u0A0D");
    QTest::newRow("accents and emoji") << QString::fromUcs4(U"\u00E9\u00F7\u00D7 \U0001F600");
}

void tst_PDFUtil::encodeStringRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray read = unescapeLiteral(PDFUtil::EncodeStringForPDF(text));
    QVERIFY(read.startsWith("\xFE\xFF"));
    QString back;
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
