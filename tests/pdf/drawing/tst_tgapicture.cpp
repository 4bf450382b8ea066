/*
 * Runs Qt Test cases against the TGA reader. Reader copies a byte array into a QBuffer, calls the
 * protected Load and returns its result code; it also exposes GetBGRMemoryBlock. Test files are
 * built with TGABuilder's header and bytes helpers. The cases cover the result codes for short,
 * unsupported and oversized input, and the decoded bytes and flags for uncompressed type 2 and
 * run-length type 10. They also cover pixel lookup under the descriptor's order bits, the red and
 * blue swap, loading from disk, and a child process that shows a header claiming a huge picture is
 * refused under a capped address space.
 */
#include <QtTest>

#include "TGABuilder.h"
#include "TGAPicture.h"
#include "support/ChildProcess.h"

#include <sys/resource.h>

using namespace TGABuilder;

namespace {

// Opens the protected parts for the test.
class Reader : public TGAPicture
{
public:
    qint32 load(const QByteArray &file, bool dropAlpha = false)
    {
        // QBuffer takes a pointer to a non-const QByteArray, so the const input is copied first.
        QByteArray copy = file;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return Load(buffer, dropAlpha);
    }
    using TGAPicture::GetBGRMemoryBlock;
};

} // namespace

class tst_TGAPicture : public QObject
{
    Q_OBJECT

private slots:
    void fresh();
    void results_data();
    void results();
    void pixels();
    void rightToLeft_data();
    void rightToLeft();
    void swapTwiceRestores();
    void bgrBlocks();
    void files();
    void claimsCostNoMemory_data();
    void claimsCostNoMemory();
};

void tst_TGAPicture::fresh()
{
    TGAPicture t;
    QCOMPARE(t.Width(), 0);
    QCOMPARE(t.Height(), 0);
    QVERIFY(!t.HasAlphaChannel());
    QVERIFY(!t.InRGBOrder());
    QVERIFY(!t.FlipVertical());
    QVERIFY(t.Data().isEmpty());
    // Pixel on a picture with no data returns black.
    QCOMPARE(t.Pixel(0, 0), QColor(0, 0, 0));
}

void tst_TGAPicture::results_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("dropAlpha");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("data"); // checked when the result is 0
    QTest::addColumn<bool>("rgbOrder");
    QTest::addColumn<bool>("alpha");

    const QByteArray none;
    // Seventeen bytes is one short of the 18-byte header, so Load returns 2, as it does for any
    // input that ends early.
    QTest::newRow("17 bytes") << QByteArray(17, '\0') << false << 2 << none << false << false;
    QTest::newRow("empty") << QByteArray() << false << 2 << none << false << false;
    // An otherwise valid 1 x 1 file with any of these image types returns 3.
    for (int type : {0, 1, 3, 9, 11, 255})
        QTest::addRow("type %d", type) << header(type, 1, 1, 24) + bytes({1, 2, 3}) << false << 3 << none << false << false;
    // Result 4 covers a zero width or height, a depth other than 24 or 32, and a picture over the
    // size cap.
    QTest::newRow("width 0") << header(2, 0, 1, 24) << false << 4 << none << false << false;
    QTest::newRow("height 0") << header(10, 1, 0, 24) << false << 4 << none << false << false;
    QTest::newRow("16 bits") << header(2, 1, 1, 16) + bytes({1, 2}) << false << 4 << none << false << false;
    QTest::newRow("25 bits") << header(2, 1, 1, 25) + bytes({1, 2, 3, 4}) << false << 4 << none << false << false;
    QTest::newRow("over the size cap") << header(2, 65535, 65535, 32) << false << 4 << none << false << false;
    // The size cap is checked for run-length files too, even with a packet present.
    QTest::newRow("cap for run-length") << header(10, 65535, 65535, 24) + bytes({0xFF, 1, 2, 3}) << false << 4 << none
                                        << false << false;

    // Uncompressed: the stored blue, green, red bytes as they are.
    QTest::newRow("2x1 24-bit") << header(2, 2, 1, 24) + bytes({1, 2, 3, 4, 5, 6}) << false << 0
                                << bytes({1, 2, 3, 4, 5, 6}) << false << false;
    // The data is one byte short of 2 x 3 bytes.
    QTest::newRow("2x1 24-bit, one byte short") << header(2, 2, 1, 24) + bytes({1, 2, 3, 4, 5}) << false << 2 << none
                                                << false << false;
    QTest::newRow("32-bit keeps alpha") << header(2, 1, 2, 32) + bytes({1, 2, 3, 4, 5, 6, 7, 8}) << false << 0
                                        << bytes({1, 2, 3, 4, 5, 6, 7, 8}) << false << true;
    // Dropping alpha removes every fourth byte, so 8 bytes become 6, and HasAlphaChannel reads
    // false.
    QTest::newRow("32-bit drops alpha") << header(2, 1, 2, 32) + bytes({1, 2, 3, 4, 5, 6, 7, 8}) << true << 0
                                        << bytes({1, 2, 3, 5, 6, 7}) << false << false;
    QTest::newRow("32-bit drops alpha, short") << header(2, 1, 2, 32) + bytes({1, 2, 3, 4, 5, 6, 7}) << true << 2
                                               << none << false << false;
    // Five ID bytes and two 24-bit map entries, 5 + 6 bytes in all, lie before the pixels and are
    // skipped.
    QTest::newRow("ID and colour map skipped")
        << header(2, 1, 1, 24, 0x20, 5, 2, 24) + QByteArray(5 + 6, 'x') + bytes({7, 8, 9}) << false << 0
        << bytes({7, 8, 9}) << false << false;
    // Each 15-bit entry takes (15 + 7) / 8 = 2 whole bytes, so three entries skip 6 bytes.
    QTest::newRow("15-bit map rounds up") << header(2, 1, 1, 24, 0x20, 0, 3, 15) + QByteArray(6, 'x') + bytes({7, 8, 9})
                                          << false << 0 << bytes({7, 8, 9}) << false << false;
    // The ID length reaches past the end of the file.
    QTest::newRow("ID past the end") << header(2, 1, 1, 24, 0x20, 200) + bytes({1, 2, 3}) << false << 2 << none
                                     << false << false;

    // Run-length: red, green, blue out.
    QTest::newRow("run of 2") << header(10, 2, 1, 24) + bytes({0x81, 0x10, 0x20, 0x30}) << false << 0
                              << bytes({0x30, 0x20, 0x10, 0x30, 0x20, 0x10}) << true << false;
    // With the high bit clear, 0x01 means two literal pixels follow.
    QTest::newRow("raw of 2") << header(10, 2, 1, 24) + bytes({0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60}) << false << 0
                              << bytes({0x30, 0x20, 0x10, 0x60, 0x50, 0x40}) << true << false;
    QTest::newRow("run of 1 then raw of 1") << header(10, 2, 1, 24) + bytes({0x80, 1, 2, 3, 0x00, 4, 5, 6}) << false << 0
                                            << bytes({3, 2, 1, 6, 5, 4}) << true << false;
    QTest::newRow("32-bit run keeps alpha") << header(10, 2, 1, 32) + bytes({0x81, 1, 2, 3, 4}) << false << 0
                                            << bytes({3, 2, 1, 4, 3, 2, 1, 4}) << true << true;
    QTest::newRow("32-bit raw drops alpha") << header(10, 2, 1, 32) + bytes({0x01, 1, 2, 3, 4, 5, 6, 7, 8}) << true << 0
                                            << bytes({3, 2, 1, 7, 6, 5}) << true << false;
    // 0xFF asks for 128 copies, but decoding stops once the 2 pixels are filled, and the result is
    // still 0.
    QTest::newRow("run past the picture stops") << header(10, 2, 1, 24) + bytes({0xFF, 1, 2, 3}) << false << 0
                                                << bytes({3, 2, 1, 3, 2, 1}) << true << false;
    // 0x7F announces 128 literal pixels, but the single pixel the picture needs is read and
    // decoding stops there.
    QTest::newRow("raw past the picture stops") << header(10, 1, 1, 24) + bytes({0x7F, 1, 2, 3}) << false << 0
                                                << bytes({3, 2, 1}) << true << false;
    // Bytes after the last needed pixel are ignored.
    QTest::newRow("footer after the data") << header(10, 1, 1, 24) + bytes({0x80, 1, 2, 3}) + QByteArray(26, 'F')
                                           << false << 0 << bytes({3, 2, 1}) << true << false;
    QTest::newRow("raw packet cut short") << header(10, 2, 1, 24) + bytes({0x01, 1, 2, 3, 4}) << false << 2 << none
                                          << false << false;
    QTest::newRow("run cut short") << header(10, 1, 1, 24) + bytes({0x80, 1, 2}) << false << 2 << none << false << false;
    // One run of 2 cannot fill 3 pixels, and the data ends there.
    QTest::newRow("data ends before the picture is full") << header(10, 3, 1, 24) + bytes({0x81, 1, 2, 3}) << false << 2
                                                          << none << false << false;
    QTest::newRow("no data at all") << header(10, 1, 1, 24) << false << 2 << none << false << false;
    // A 5-byte run cannot fill 8000 x 8000 pixels, so this is refused with 2 rather than 4.
    QTest::newRow("tiny file claims a huge picture") << header(10, 8000, 8000, 32) + bytes({0xFF, 1, 2, 3, 4}) << false
                                                     << 2 << none << false << false;

    // Two rows of 128 pixels: 0x7F is the longest literal packet (128 pixels) and 0xFF the longest
    // run (128 copies). Together they fill all 256 pixels.
    QByteArray many = header(10, 128, 2, 24) + bytes({0x7F});
    QByteArray expected;
    for (int i = 0; i < 128; ++i) {
        many += bytes({i, i + 1, i + 2});
        expected += bytes({i + 2, i + 1, i});
    }
    many += bytes({0xFF, 9, 8, 7});
    for (int i = 0; i < 128; ++i)
        expected += bytes({7, 8, 9});
    QTest::newRow("0x7F raw of 128, 0xFF run of 128") << many << false << 0 << expected << true << false;
}

void tst_TGAPicture::results()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, dropAlpha);
    QFETCH(int, result);
    QFETCH(QByteArray, data);
    QFETCH(bool, rgbOrder);
    QFETCH(bool, alpha);
    Reader t;
    QCOMPARE(t.load(file, dropAlpha), result);
    // The data and flags are meaningful only after a successful load.
    if (result != 0)
        return;
    QCOMPARE(t.Data(), data);
    QCOMPARE(t.InRGBOrder(), rgbOrder);
    QCOMPARE(t.HasAlphaChannel(), alpha);
}

void tst_TGAPicture::pixels()
{
    // 1 x 2, uncompressed: stored blue, green, red; row order from the descriptor.
    const QByteArray rows = bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}); // red, then blue
    for (int descriptor : {0x00, 0x08, 0x20}) {
        Reader t;
        QCOMPARE(t.load(header(2, 1, 2, 24, descriptor) + rows), 0);
        // Rows are stored bottom up unless bit 0x20 is set, and 0x08 does not affect this. In a
        // bottom-up picture the first stored row (red) is the bottom one, so Pixel(0, 0) is blue.
        const bool bottomUp = descriptor != 0x20;
        QCOMPARE(t.FlipVertical(), bottomUp);
        QCOMPARE(t.Pixel(0, 0), bottomUp ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(t.Pixel(0, 1), bottomUp ? QColor(Qt::red) : QColor(Qt::blue));
        // Coordinates outside the picture return black.
        QCOMPARE(t.Pixel(1, 0), QColor(0, 0, 0)); // outside
        QCOMPARE(t.Pixel(0, -1), QColor(0, 0, 0));
    }
    // The same colours run-length encoded come out the same.
    Reader r;
    // One literal packet of 2 pixels covers both pixels of the top-down picture.
    QCOMPARE(r.load(header(10, 1, 2, 24, 0x20) + bytes({0x01}) + rows), 0);
    QCOMPARE(r.Pixel(0, 0), QColor(Qt::red));
    QCOMPARE(r.Pixel(0, 1), QColor(Qt::blue));
}

void tst_TGAPicture::rightToLeft_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<QByteArray>("data");
    // 2 x 2: stored red, green in the first stored row, blue, white in the second.
    const QByteArray raw = bytes({0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
    // Two literal packets of two pixels each, one per stored row.
    const QByteArray rle = bytes({0x01}) + raw.left(6) + bytes({0x01}) + raw.mid(6);
    QTest::newRow("raw, left to right, top down") << 2 << 0x20 << raw;
    QTest::newRow("raw, right to left, top down") << 2 << 0x30 << raw;
    QTest::newRow("raw, right to left, bottom up") << 2 << 0x10 << raw;
    QTest::newRow("raw, left to right, bottom up") << 2 << 0x00 << raw;
    QTest::newRow("run-length, right to left, top down") << 10 << 0x30 << rle;
}

void tst_TGAPicture::rightToLeft()
{
    // Bit 0x10 of the descriptor stores each row right to left, as bit 0x20 stores the rows
    // top down: the picture as seen is the same whatever the order.
    QFETCH(int, type);
    QFETCH(int, descriptor);
    QFETCH(QByteArray, data);
    Reader t;
    QCOMPARE(t.load(header(type, 2, 2, 24, descriptor) + data), 0);
    QCOMPARE(t.FlipHorizontal(), (descriptor & 0x10) != 0);
    const bool mirrored = descriptor & 0x10;
    const bool bottomUp = !(descriptor & 0x20);
    // stored holds the colours in their stored order, indexed by row and then column.
    const QColor stored[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::white}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Each axis is flipped when its bit says so. For descriptor 0x10, right to left and
            // bottom up, Pixel(0, 0) is stored[1][1], which is white.
            const QColor expected = stored[bottomUp ? 1 - y : y][mirrored ? 1 - x : x];
            QCOMPARE(t.Pixel(x, y), expected);
        }
    }
}

void tst_TGAPicture::swapTwiceRestores()
{
    Reader t;
    QCOMPARE(t.load(header(2, 2, 1, 32) + bytes({1, 2, 3, 4, 5, 6, 7, 8})), 0);
    const QColor before = t.Pixel(1, 0);
    // Each pixel's first and third bytes trade places and alpha stays put: 1, 2, 3, 4 becomes 3,
    // 2, 1, 4.
    t.SwapRedAndBlueBytes();
    QCOMPARE(t.Data(), bytes({3, 2, 1, 4, 7, 6, 5, 8}));
    QVERIFY(t.InRGBOrder());
    // Pixel reads the colour back the same way, because InRGBOrder flips together with the bytes.
    QCOMPARE(t.Pixel(1, 0), before); // the colour follows the order flag
    t.SwapRedAndBlueBytes();
    QCOMPARE(t.Data(), bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    QVERIFY(!t.InRGBOrder());
}

void tst_TGAPicture::bgrBlocks()
{
    Reader rle;
    QCOMPARE(rle.load(header(10, 2, 1, 32) + bytes({0x01, 1, 2, 3, 4, 5, 6, 7, 8})), 0);
    // Run-length loads hold red-first data, but GetBGRMemoryBlock gives back the stored blue-first
    // bytes, with alpha in place.
    QCOMPARE(rle.GetBGRMemoryBlock(), bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    Reader rle24;
    QCOMPARE(rle24.load(header(10, 2, 1, 24) + bytes({0x01, 1, 2, 3, 4, 5, 6})), 0);
    QCOMPARE(rle24.GetBGRMemoryBlock(), bytes({1, 2, 3, 4, 5, 6}));
    Reader raw;
    QCOMPARE(raw.load(header(2, 1, 1, 24) + bytes({1, 2, 3})), 0);
    QCOMPARE(raw.GetBGRMemoryBlock(), bytes({1, 2, 3}));
}

void tst_TGAPicture::files()
{
    QTemporaryDir dir;
    TGAPicture t;
    // A file that does not exist returns 1.
    QCOMPARE(t.LoadFile(dir.filePath("missing.tga"), false), 1);

    QFile f(dir.filePath("short.tga"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(17, '\0'));
    f.close();
    QCOMPARE(t.LoadFile(f.fileName(), false), 2);

    QFile g(dir.filePath("ok.tga"));
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write(header(2, 2, 1, 24) + bytes({1, 2, 3, 4, 5, 6}));
    g.close();
    QCOMPARE(t.LoadFile(g.fileName(), false), 0);
    QCOMPARE(t.Width(), 2);
    QCOMPARE(t.Height(), 1);
    // The stored bytes 1, 2, 3 are blue, green and red, so the colour is (3, 2, 1).
    QCOMPARE(t.Pixel(0, 0), QColor(3, 2, 1));
}

void tst_TGAPicture::claimsCostNoMemory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("stream");
    QTest::newRow("run-length file") << 10 << false;
    QTest::newRow("run-length stream") << 10 << true;
    QTest::newRow("uncompressed file") << 2 << false;
    QTest::newRow("uncompressed stream") << 2 << true;
}

// An 18-byte header that claims an 8192 x 8192 picture of 32 bits with no pixel data after it is
// refused without asking for the memory of that picture: the load runs in a child process whose
// address space has only 256 MiB to spare, less than the claimed picture's pixels alone.
void tst_TGAPicture::claimsCostNoMemory()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature) && __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer reserves far more address space than any limit the test could set");
#endif
    QFETCH(int, type);
    QFETCH(bool, stream);
    // The header alone, with no pixel data. At 32 bits the claimed picture would need 8192 * 8192
    // * 4 = 268,435,456 bytes.
    const QByteArray file = header(type, 8192, 8192, 32);
    QTemporaryDir dir;
    const QString path = dir.filePath("claim.tga");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(file), qint64(file.size()));
    }
    int ends[2] = {-1, -1};
    // The stream rows send the header through a pipe, which has no file size to query or seek,
    // unlike the file rows.
    if (stream) {
        QVERIFY(::pipe(ends) == 0);
        // The 18 bytes fit in the pipe buffer, so the write finishes before anything reads.
        // Closing the write end lets the reader see the end of the data after the header.
        QCOMPARE(::write(ends[1], file.constData(), size_t(file.size())), ssize_t(file.size()));
        ::close(ends[1]);
    }

    // The lambda runs in the child process, and the bytes it returns come back as child.report.
    const ChildOutcome child = RunInChild([&] {
        // The address space in use now, from the kernel's own count, plus 256 MiB.
        QFile status(QStringLiteral("/proc/self/status"));
        rlim_t inUse = 0;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmSize:"))
                    inUse = rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
            }
        }
        // A report that names what failed makes the final comparison show that text.
        if (inUse == 0)
            return QByteArray("no VmSize");
        const rlim_t limit = inUse + (rlim_t(256) << 20);
        const rlimit space{limit, limit};
        // Both the soft and the hard limit are set, so the address space cannot be raised again in
        // the child. An allocation past the limit then fails as std::bad_alloc.
        if (::setrlimit(RLIMIT_AS, &space) != 0)
            return QByteArray("no limit");
        TGAPicture t;
        qint32 result = -1;
        try {
            if (stream) {
                QFile pipe;
                if (!pipe.open(ends[0], QIODevice::ReadOnly))
                    return QByteArray("no pipe");
                result = t.Load(pipe, false);
            } else {
                result = t.LoadFile(path, false);
            }
        } catch (const std::bad_alloc &) {
            // A failed allocation is reported as text rather than ending the child some other way,
            // so the comparison shows it.
            return QByteArray("out of memory");
        }
        return QByteArray::number(result);
    });
    // The parent's copy of the read end is closed once the child has run.
    if (stream)
        ::close(ends[0]);
    QVERIFY(child.started);
    QVERIFY(WIFEXITED(child.status));
    // Load refused the header with 2, the code for data that ends early, and it did so inside the
    // limit.
    QCOMPARE(child.report, QByteArray("2"));
}

// No Qt application object is needed to read these pictures.
QTEST_APPLESS_MAIN(tst_TGAPicture)
#include "tst_tgapicture.moc"
