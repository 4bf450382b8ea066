/*
 * Checks StringBuffer, a growable byte buffer with an optional text encoding and 1-based
 * positions. The tests pin how capacity grows and shrinks and how appended or inserted bytes are
 * converted between encodings. They also cover Insert, Remove and Find with their clipping and
 * refusal rules, then replacement, equality and re-encoding. TestBuffer makes Resize reachable so
 * its capacity rules can be checked directly. The last test feeds extreme sizes and positions and
 * expects them to be refused or clipped.
 */
#include <QtTest>

#include <stdexcept>

#include "StringBuffer.h"

// Exposes the capacity helpers to the tests.
class TestBuffer : public StringBuffer
{
public:
    using StringBuffer::StringBuffer;
    using StringBuffer::Resize;
};

class tst_StringBuffer : public QObject
{
    Q_OBJECT

private slots:
    void newBuffer();
    void capacity_data();
    void capacity();
    void resize_data();
    void resize();
    void encodings();
    void insert();
    void remove_data();
    void remove();
    void find_data();
    void find();
    void replace();
    void equals();
    void setEncoding();
    void appendToItself();
    void hugeSizesAreRefused();
};

void tst_StringBuffer::newBuffer()
{
    // A new buffer is empty, has 16 bytes of capacity and uses UTF-8.
    StringBuffer b;
    QCOMPARE(b.ByteLength(), 0);
    QCOMPARE(b.BufferSize(), 16);
    QCOMPARE(b.Encoding(), StringBuffer::TextEncoding(QStringConverter::Utf8));
    QCOMPARE(b.data(), QByteArray());
}

void tst_StringBuffer::capacity_data()
{
    QTest::addColumn<QByteArray>("initial"); // empty: the default constructor
    QTest::addColumn<int>("appended");
    QTest::addColumn<int>("capacity");
    // Growth doubles the capacity from 16 until the content fits: 17 bytes need 32, and 100 bytes
    // go through 32 and 64 to 128.
    QTest::newRow("16 fit") << QByteArray() << 16 << 16;
    QTest::newRow("17 double") << QByteArray() << 17 << 32;
    QTest::newRow("100 -> 128") << QByteArray() << 100 << 128;
    // A buffer built from bytes starts at exactly their length (100 here), though never below 16,
    // as the three-byte row shows. The next growth doubles that 100 to 200.
    QTest::newRow("from 100 bytes, +0") << QByteArray(100, 'x') << 0 << 100;
    QTest::newRow("from 100 bytes, +1") << QByteArray(100, 'x') << 1 << 200;
    QTest::newRow("from 3 bytes") << QByteArray("abc") << 0 << 16;
}

void tst_StringBuffer::capacity()
{
    QFETCH(QByteArray, initial);
    QFETCH(int, appended);
    QFETCH(int, capacity);
    // Choosing the constructor by emptiness gives the empty rows the default 16-byte buffer.
    StringBuffer b = initial.isEmpty() ? StringBuffer() : StringBuffer(initial);
    b.Append(QByteArray(appended, 'y'));
    QCOMPARE(b.BufferSize(), capacity);
    QCOMPARE(b.data(), initial + QByteArray(appended, 'y'));
}

void tst_StringBuffer::resize_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("capacity");
    // Shrinking is not the reverse of growth: 512 down to 50 lands on 128 and down to 0 on 16, but
    // a request of 128 keeps all 512 bytes.
    QTest::newRow("16 -> 17") << 16 << 17 << 32;
    QTest::newRow("16 -> 100") << 16 << 100 << 128;
    QTest::newRow("512 -> 50") << 512 << 50 << 128;
    QTest::newRow("512 -> 0") << 512 << 0 << 16;
    QTest::newRow("512 -> 128 stays") << 512 << 128 << 512;
    QTest::newRow("negative is 0") << 512 << -5 << 16;
}

void tst_StringBuffer::resize()
{
    QFETCH(int, from);
    QFETCH(int, newSize);
    QFETCH(int, capacity);
    TestBuffer b;
    // setBufferSize gives the starting capacity that Resize then works from.
    b.setBufferSize(from);
    b.Resize(newSize);
    QCOMPARE(b.BufferSize(), capacity);
}

void tst_StringBuffer::encodings()
{
    const QByteArray eAcuteLatin1("\xE9");
    StringBuffer utf8;
    utf8.Append(eAcuteLatin1, QStringConverter::Latin1); // labelled: converted
    QCOMPARE(utf8.data(), QByteArray("\xC3\xA9"));
    utf8.Append(eAcuteLatin1); // unlabelled: byte for byte
    QCOMPARE(utf8.data(), QByteArray("\xC3\xA9\xE9"));

    // A buffer built from bytes alone has no encoding, reported as an empty optional and as code
    // -1.
    StringBuffer raw(QByteArray("ab"));
    QVERIFY(!raw.Encoding());
    QCOMPARE(raw.EncodingCode(), -1);
    raw.Append(QByteArray("\xC3\xA9"), QStringConverter::Utf8); // a buffer without encoding converts nothing
    QCOMPARE(raw.data(), QByteArray("ab\xC3\xA9"));

    StringBuffer latin(QByteArray("x"), QStringConverter::Latin1);
    StringBuffer fromUtf8;
    fromUtf8.Append(QByteArray("\xC3\xA9"));
    latin.Append(fromUtf8); // buffers of two encodings: converted
    QCOMPARE(latin.data(), QByteArray("x\xE9"));
    // Insert converts between encodings as Append does; position 1 puts the é before the x.
    latin.Insert(1, fromUtf8);
    QCOMPARE(latin.data(), QByteArray("\xE9x\xE9"));
}

void tst_StringBuffer::insert()
{
    StringBuffer b(QByteArray("abc"));
    b.Insert(4, "d"); // ByteLength + 1 appends
    QCOMPARE(b.data(), QByteArray("abcd"));
    b.Insert(1, "01");
    QCOMPARE(b.data(), QByteArray("01abcd"));
    b.Insert(3, QByteArray(40, '-'));
    QCOMPARE(b.data(), QByteArray("01") + QByteArray(40, '-') + "abcd");
    const QByteArray before = b.data();
    // Positions 0 and ByteLength + 2 lie outside 1..ByteLength + 1. Both throw std::out_of_range
    // and leave the content unchanged.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.Insert(0, "x"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.Insert(b.ByteLength() + 2, "x"));
    QCOMPARE(b.data(), before);
}

void tst_StringBuffer::remove_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("left");
    // Remove counts from 1: start 3 with length 2 on "0123456789" drops "23". A length past the
    // end is clipped to the end. A start outside 1..10, or a length of zero or less, removes
    // nothing.
    QTest::newRow("clipped") << 3 << 1000 << QByteArray("01");
    QTest::newRow("middle") << 3 << 2 << QByteArray("01456789");
    QTest::newRow("past end") << 11 << 1 << QByteArray("0123456789");
    QTest::newRow("before start") << 0 << 1 << QByteArray("0123456789");
    QTest::newRow("zero length") << 2 << 0 << QByteArray("0123456789");
    QTest::newRow("negative length") << 2 << -3 << QByteArray("0123456789");
    QTest::newRow("last byte") << 10 << 1 << QByteArray("012345678");
}

void tst_StringBuffer::remove()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, left);
    StringBuffer b(QByteArray("0123456789"));
    b.Remove(start, length);
    QCOMPARE(b.data(), left);
}

void tst_StringBuffer::find_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("position");
    // Find returns a 1-based position, or 0 when absent: "ca" in "abcabc" starts at byte 3, and
    // from byte 4 the remaining "abc" holds none. An empty pattern gives 0. A start below 1
    // searches from 1, and a start past the end gives 0, even at INT_MAX.
    QTest::newRow("ca") << QByteArray("abcabc") << QByteArray("ca") << 1 << 3;
    QTest::newRow("ca from 4") << QByteArray("abcabc") << QByteArray("ca") << 4 << 0;
    QTest::newRow("bc from 3") << QByteArray("abcabc") << QByteArray("bc") << 3 << 5;
    QTest::newRow("one byte") << QByteArray("abcabc") << QByteArray("c") << 4 << 6;
    QTest::newRow("empty") << QByteArray("abcabc") << QByteArray() << 1 << 0;
    QTest::newRow("whole") << QByteArray("abcabc") << QByteArray("abcabc") << 1 << 1;
    QTest::newRow("longer than content") << QByteArray("abc") << QByteArray("abcd") << 1 << 0;
    QTest::newRow("start below 1") << QByteArray("abcabc") << QByteArray("ab") << -7 << 1;
    QTest::newRow("start far behind") << QByteArray("abcabc") << QByteArray("ab") << 1000 << 0;
    QTest::newRow("start at the limit") << QByteArray("abcabc") << QByteArray("ab") << INT_MAX << 0;
    QTest::newRow("case-sensitive") << QByteArray("xrefXREF") << QByteArray("XREF") << 1 << 5;
    // High bytes are compared as plain bytes; no encoding takes part in the search.
    QTest::newRow("high bytes") << QByteArray("%\x82\x9D\xF3\xC7") << QByteArray("\xF3\xC7") << 1 << 4;
}

void tst_StringBuffer::find()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, pattern);
    QFETCH(int, start);
    QFETCH(int, position);
    QCOMPARE(StringBuffer(content).Find(pattern, start), position);
}

void tst_StringBuffer::replace()
{
    StringBuffer a(QByteArray("aaa"));
    // Replacements do not rescan the text they insert, so "a" to "aa" doubles "aaa" once instead
    // of looping. An empty pattern changes nothing.
    a.ReplaceAll("a", "aa");
    QCOMPARE(a.data(), QByteArray("aaaaaa"));
    a.ReplaceAll("", "x");
    QCOMPARE(a.data(), QByteArray("aaaaaa"));

    StringBuffer b(QByteArray("one two one"));
    // Replace changes only the first match, and an empty replacement deletes it.
    b.Replace("one", "");
    QCOMPARE(b.data(), QByteArray(" two one"));
    b.Replace("one", "three", 2);
    QCOMPARE(b.data(), QByteArray(" two three"));
    b.ReplaceAll("t", "");
    QCOMPARE(b.data(), QByteArray(" wo hree"));
}

void tst_StringBuffer::equals()
{
    // Equality compares content and encoding, not capacity. Ten bytes in a 1024-byte buffer equal
    // the same bytes in a small one, but a Latin-1 label or one differing byte makes the buffers
    // unequal.
    QVERIFY(StringBuffer().Equals(StringBuffer()));
    StringBuffer small(QByteArray("same bytes"), QStringConverter::Utf8);
    StringBuffer big;
    big.setBufferSize(1024);
    big.Append("same bytes");
    QVERIFY(small.Equals(big));
    QVERIFY(!StringBuffer(QByteArray("same bytes"), QStringConverter::Latin1).Equals(big));
    QVERIFY(!StringBuffer(QByteArray("same byteS"), QStringConverter::Utf8).Equals(big));
    QVERIFY(StringBuffer(QByteArray("x")).Equals(StringBuffer(QByteArray("x"))));
}

void tst_StringBuffer::setEncoding()
{
    StringBuffer b;
    b.Append(QByteArray("\xC3\xA9"));
    // Setting the encoding it already has, or no encoding at all, keeps the bytes as they are.
    b.setEncoding(QStringConverter::Utf8);
    QCOMPARE(b.data(), QByteArray("\xC3\xA9"));
    b.setEncoding(std::nullopt);
    QCOMPARE(b.EncodingCode(), -1);
    QCOMPARE(b.data(), QByteArray("\xC3\xA9"));

    StringBuffer big;
    big.Append(QByteArray(999, 'a') + "\xC3\xA9"); // 1001 bytes, 1000 characters
    big.setEncoding(QStringConverter::Latin1);
    // Re-encoding to Latin-1 turns the two-byte é into 0xE9, so 1001 bytes become 1000, and the
    // capacity is set to exactly that length.
    QCOMPARE(big.ByteLength(), 1000);
    QCOMPARE(big.BufferSize(), 1000);
    QCOMPARE(big.data().right(1), QByteArray("\xE9"));
    QCOMPARE(big.toString().right(1), QString(QChar(0xE9)));
}

void tst_StringBuffer::appendToItself()
{
    StringBuffer b(QByteArray("0123456789abcdef")); // exactly fills its capacity
    // The buffer is full, so appending itself must grow while its own bytes are the source. Both
    // copies must come out intact.
    b.Append(b);
    QCOMPARE(b.data(), QByteArray("0123456789abcdef0123456789abcdef"));
    // Assigning bytes replaces the content and brings the capacity back from 32 to 16.
    b = QByteArray("xy");
    QCOMPARE(b.data(), QByteArray("xy"));
    QCOMPARE(b.BufferSize(), 16);
}

void tst_StringBuffer::hugeSizesAreRefused()
{
    TestBuffer b(QByteArray("keep"));
    // Requests beyond kMaxSize throw std::length_error instead of trying to allocate.
    QVERIFY_THROWS_EXCEPTION(std::length_error, b.Resize(std::numeric_limits<qsizetype>::max()));
    QVERIFY_THROWS_EXCEPTION(std::length_error, b.setBufferSize(StringBuffer::kMaxSize + 1));
    constexpr qsizetype most = std::numeric_limits<qsizetype>::max();
    // A start at the largest qsizetype gives "not found" rather than a wrapped position.
    QCOMPARE(b.Find("ee", most), 0);
    QCOMPARE(b.Find("e", most), 0);
    // The first call removes nothing. The second clips the huge length to the end, so only "k" is
    // kept.
    b.Remove(most, most);
    b.Remove(2, most);
    QCOMPARE(b.data(), QByteArray("k"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.Insert(most, "x"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.Insert(std::numeric_limits<qsizetype>::min(), "x"));
    b.Append("eep");
    b.setBufferSize(0); // never below the content
    QCOMPARE(b.data(), QByteArray("keep"));
    // "keep" fits in 16 bytes, so a request of 0 gives the 16-byte minimum.
    QCOMPARE(b.BufferSize(), 16);
}

QTEST_APPLESS_MAIN(tst_StringBuffer)
#include "tst_StringBuffer.moc"
