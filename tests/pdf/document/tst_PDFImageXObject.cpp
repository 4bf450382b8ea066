#include <QtTest>

#include <QImage>
#include <QTemporaryDir>

#include "FakeContent.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFImageXObject.h"
#include "PDFPage.h"
#include "PDFReaders.h"
#include "RecordingListener.h"

namespace {

// An image XObject numbered 5, as the fifth object of an array.
std::shared_ptr<PDFImageXObject> numbered(const std::shared_ptr<FakePicture> &picture, int w, int h)
{
    auto x = std::make_shared<PDFImageXObject>(picture, w, h);
    PDFObjectArray objects(5);
    x->_AddObjects(objects, nullptr);
    return x;
}

// A file of the test data. The test picture, picture.jpg, is a JPEG of 40 x 30 pixels in three
// components, red at the top and blue at the bottom; the others are that picture recoded by
// libjpeg without loss, as jpegtran does: progressive, with arithmetic coding, both, with the
// standard Huffman tables, and with a restart marker after every MCU (picture-restart.jpg).
QByteArray testFile(const char *name)
{
    QFile f(qEnvironmentVariable("ORVANTO_TEST_DATA") + "/pdf/document/" + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the test file %s is missing", name);
    return f.readAll();
}

QByteArray picture()
{
    return testFile("picture.jpg");
}

// A picture whose frame gives two components id 1, with a stray marker code (0xFF 0x05) put in
// its scan data at `strayAt`. The pictures halves-*.jpg are 40 x 30 pixels in three components,
// red in the top 16 rows and blue below, made with
//   cjpeg -sample 2x2,1x1,1x1 -restart 1B -scans S (and -sample 1x1,2x2,1x1)
// where S holds "0,1,2: 0-0, 0, 0; 0: 1-63, 0, 0; 2: 1-63, 0, 0;": progressive, a restart marker
// after every MCU, a scan of the DC coefficients of all three components (its header at 231),
// then the AC scan of the first component alone (its data from 311, a restart marker every
// three bytes from 312) and that of the third. The second component needs no AC scan: its
// blocks are flat. The second id of the frame (at 171) and of the DC scan (at 238) made 1, the
// decoder takes the AC scan of id 1 as one of the first component, the first of that id, and
// the DC scan as one of all three.
QByteArray repeatedId(const char *name, qsizetype strayAt)
{
    QByteArray data = testFile(name);
    data[171] = 1;
    data[238] = 1;
    return data.insert(strayAt, "\xFF\x05", 2);
}

// The data with the byte at `at` set to `value`.
QByteArray patched(QByteArray data, qsizetype at, int value)
{
    data[at] = char(value);
    return data;
}

// Quantisation tables 0 and 1, every step 1.
const QByteArray kQuantisationTables = QByteArray("\xFF\xDB\x00\x84\x00", 5) + QByteArray(64, 1) + char(1) + QByteArray(64, 1);

// A page with the JPEG data as a picture of width x height pixels, 200 x 150 points at (72, 72).
std::unique_ptr<PDFDocument> pictureDocument(const QByteArray &data, int width, int height, int colorSpace)
{
    auto doc = std::make_unique<PDFDocument>();
    auto page = std::make_shared<PDFPage>(612, 792);
    doc->AppendPage(page);
    auto item = std::make_shared<FakePicture>(data, 1, width, height);
    item->setColorSpace(colorSpace);
    item->setLeft(72);
    item->setTop(72);
    item->setDisplayWidth(200);
    item->setDisplayHeight(150);
    page->Append(item);
    return doc;
}

// What poppler, MuPDF and Ghostscript draw where the test picture lies on the page: empty when
// each draws it, red at the top and blue at the bottom (a reader that cannot decode the data
// draws nothing there, or grey).
QString undrawn(const QString &pdf, const QString &scratch)
{
    const QDir dir(scratch);
    const struct
    {
        const char *program;
        QStringList args;
        QString picture;
    } readers[] = {
        {"pdftoppm", {"-r", "18", "-png", "-singlefile", pdf, dir.filePath("poppler")}, dir.filePath("poppler.png")},
        {"mutool", {"draw", "-q", "-r", "18", "-o", dir.filePath("mupdf.png"), pdf}, dir.filePath("mupdf.png")},
        {"gs",
         {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=png16m", "-r18", "-sOutputFile=" + dir.filePath("gs.png"), pdf},
         dir.filePath("gs.png")},
    };
    QString complaints;
    for (const auto &reader : readers) {
        int code = 0;
        PDFReaders::Run(QString::fromLatin1(reader.program), reader.args, &code);
        // At 18 dpi the picture covers the pixels from (18, 18) to (68, 55).
        const QImage page(reader.picture);
        const QColor top = page.pixelColor(43, 21);
        const QColor bottom = page.pixelColor(43, 52);
        if (page.isNull() || top.red() < 160 || top.blue() > 96 || bottom.blue() < 160 || bottom.red() > 96)
            complaints += QStringLiteral("%1 draws %2 at the top and %3 at the bottom. ")
                              .arg(QString::fromLatin1(reader.program), top.name(), bottom.name());
    }
    return complaints;
}

} // namespace

class tst_PDFImageXObject : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void errors_data();
    void errors();
    void refusedData_data();
    void refusedData();
    void jpegProblem_data();
    void jpegProblem();
    void realJPEGCutShort();
    void readersShowWhatIsWritten_data();
    void readersShowWhatIsWritten();
    void decoderStopsAreRefused_data();
    void decoderStopsAreRefused();
    void largeFrames_data();
    void largeFrames();
    void numberedOnce();
    void matching();
    void clearing();
};

void tst_PDFImageXObject::text_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("colorSpace");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("text");
    // Start, quantisation tables, a frame of 100 x 50 pixels in three components, a scan and the
    // end.
    const QByteArray jpeg = "\xFF\xD8" + kQuantisationTables
        + QByteArray("\xFF\xC0\x00\x11\x08\x00\x32\x00\x64\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                     "\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00" "\x12\xFF\xD9",
                     32);
    QTest::newRow("JPEG RGB 100x50")
        << 1 << 0 << jpeg
        << QByteArray("5 0 obj << /Type /XObject /Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceRGB "
                      "/BitsPerComponent 8 /Filter /DCTDecode /Length 168 >>\nstream\n")
               + jpeg + "\nendstream\nendobj\n";
    const QByteArray cmyk(100 * 50 * 4, 'c');
    QTest::newRow("raw CMYK")
        << 0 << 1 << cmyk
        << QByteArray("5 0 obj << /Type /XObject /Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceCMYK "
                      "/BitsPerComponent 8 /Length 20000 >>\nstream\n") + cmyk + "\nendstream\nendobj\n";
    const QByteArray rgb(100 * 50 * 3, 'r');
    QTest::newRow("raw RGB")
        << 0 << 0 << rgb
        << QByteArray("5 0 obj << /Type /XObject /Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceRGB "
                      "/BitsPerComponent 8 /Length 15000 >>\nstream\n") + rgb + "\nendstream\nendobj\n";
}

void tst_PDFImageXObject::text()
{
    QFETCH(int, format);
    QFETCH(int, colorSpace);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, text);
    auto picture = std::make_shared<FakePicture>(data, format, 100, 50);
    picture->setColorSpace(colorSpace);
    auto x = numbered(picture, 100, 50);
    QCOMPARE(x->_GetPDFCode(1234), text);
    QCOMPARE(x->_GetByteOffset(), 1234);
}

void tst_PDFImageXObject::errors_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("colorSpace");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    QTest::newRow("format 2") << 2 << 0 << 9 << "Invalid image format 2.";
    QTest::newRow("format before colour space") << 7 << 3 << 9 << "Invalid image format 7.";
    QTest::newRow("colour space 3") << 1 << 3 << 11 << "Invalid colorspace 3.";
}

void tst_PDFImageXObject::errors()
{
    QFETCH(int, format);
    QFETCH(int, colorSpace);
    QFETCH(int, number);
    QFETCH(QString, message);
    auto picture = std::make_shared<FakePicture>(QByteArray("d"), format, 1, 1);
    picture->setColorSpace(colorSpace);
    auto x = numbered(picture, 1, 1);
    try {
        x->_GetPDFCode(0);
        QFAIL("no exception");
    } catch (const PDFDocumentException &e) {
        QCOMPARE(e.ErrorNumber(), number);
        QCOMPARE(e.Message(), message);
    }
    QCOMPARE(picture->dataRequests, 0); // format and colour space are checked before the data
}

// What no reader can show is an error, not a file that claims success.
void tst_PDFImageXObject::refusedData_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("colorSpace");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 0") << 0 << 0 << 0 << 5 << QByteArray() << "An image of 0 x 5 pixels cannot be written.";
    QTest::newRow("height -1") << 1 << 0 << 2 << -1 << QByteArray("\xFF\xD8\xFF")
                               << "An image of 2 x -1 pixels cannot be written.";
    QTest::newRow("empty raw data") << 0 << 0 << 2 << 1 << QByteArray()
                                    << "The image data holds 0 bytes, but 2 x 1 pixels need 6.";
    QTest::newRow("raw RGB one byte short") << 0 << 0 << 2 << 1 << QByteArray(5, 'x')
                                            << "The image data holds 5 bytes, but 2 x 1 pixels need 6.";
    QTest::newRow("raw CMYK needs four") << 0 << 1 << 2 << 1 << QByteArray(6, 'x')
                                         << "The image data holds 6 bytes, but 2 x 1 pixels need 8.";
    QTest::newRow("empty JPEG") << 1 << 0 << 2 << 1 << QByteArray() << "The image data is not a JPEG file.";
    QTest::newRow("raw under DCT") << 1 << 0 << 2 << 1 << QByteArray(6, '\xFF') << "The image data is not a JPEG file.";
    QTest::newRow("JPEG without its end") << 1 << 0 << 2 << 1 << QByteArray("\xFF\xD8\xFF\xE0\x00\x04..", 8)
                                          << "The JPEG data is cut short or damaged.";
}

// The markers of a JPEG stream, walked to its end, and its frame; then what the decoder says.
void tst_PDFImageXObject::jpegProblem_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("components");
    QTest::addColumn<QString>("problem");
    const QByteArray soi("\xFF\xD8", 2);
    const QByteArray eoi("\xFF\xD9", 2);
    const QByteArray app0("\xFF\xE0\x00\x04" "ab", 6);
    // A frame of 8 bits, 3 x 2 pixels, with 3 or 1 components.
    const QByteArray frame("\xFF\xC0\x00\x11\x08\x00\x02\x00\x03\x03" "\x01\x22\x00" "\x02\x11\x01" "\x03\x11\x01", 19);
    const QByteArray greyFrame("\xFF\xC2\x00\x0B\x08\x00\x02\x00\x03\x01" "\x01\x11\x00", 13);
    const QByteArray sos("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    const QByteArray picture = kQuantisationTables + frame + sos + "\x12\x34";
    const QString damaged = QStringLiteral("The JPEG data is cut short or damaged.");
    const QString empty = QStringLiteral("The JPEG data holds no picture: it ends before a frame and a scan.");
    auto size = [](int w, int h, int n, int bits) {
        return QStringLiteral("A JPEG picture of %1 x %2 pixels with %3 components of %4 bits cannot be written as "
                              "an image of 3 x 2 pixels with 3 components of 8 bits.")
            .arg(w).arg(h).arg(n).arg(bits);
    };
    QTest::newRow("frame and scan") << soi + app0 + picture + eoi << 3 << QString();
    QTest::newRow("fill bytes before a marker") << soi + "\xFF\xFF" + app0 + picture + eoi << 3 << QString();
    QTest::newRow("scan with stuffing and a restart")
        << soi + kQuantisationTables + frame + sos + QByteArray("\x12\xFF\x00\x34\xFF\xD3\x56", 7) + eoi << 3 << QString();
    QTest::newRow("bytes after the end") << soi + picture + eoi + "junk" << 3 << QString();
    QTest::newRow("stray bytes between segments") << soi + "ab" + app0 + QByteArray("\x00\xFF\x00", 3) + picture + eoi << 3 << QString();
    QTest::newRow("two scans") << soi + picture + sos + "\x56" + eoi << 3 << QString();
    QTest::newRow("start and end") << soi + eoi << 3 << empty;
    QTest::newRow("tables, then the end") << soi + app0 + eoi << 3 << empty;
    QTest::newRow("frame without a scan") << soi + frame + eoi << 3 << empty;
    QTest::newRow("one component for three") << soi + greyFrame + sos + "\x12" + eoi << 3 << size(3, 2, 1, 8);
    QTest::newRow("three components for four") << soi + picture + eoi << 4 << size(3, 2, 3, 8).replace(
        QStringLiteral("with 3 components of 8 bits."), QStringLiteral("with 4 components of 8 bits."));
    QByteArray wide = frame;
    wide[8] = 4;
    QTest::newRow("frame 4 wide") << soi + wide + sos + eoi << 3 << size(4, 2, 3, 8);
    QByteArray twelve = frame;
    twelve[4] = 12;
    QTest::newRow("12-bit samples") << soi + twelve + sos + eoi << 3 << size(3, 2, 3, 12);
    QTest::newRow("empty") << QByteArray() << 3 << damaged;
    QTest::newRow("start only") << soi << 3 << damaged;
    QTest::newRow("no start") << app0 + picture + eoi << 3 << damaged;
    QTest::newRow("segment longer than the data") << soi + QByteArray("\xFF\xE0\x01\x00" "ab", 6) << 3 << damaged;
    QTest::newRow("APP segment of length 1") << soi + QByteArray("\xFF\xE0\x00\x01", 4) + picture + eoi << 3 << QString();
    QTest::newRow("comment of length 0") << soi + QByteArray("\xFF\xFE\x00\x00", 4) + picture + eoi << 3 << QString();
    QTest::newRow("scan without an end") << soi + picture + QByteArray("\x12\x34\xFF\x00", 4) << 3 << damaged;
    QTest::newRow("scan ends in fill") << soi + picture + QByteArray("\x12\xFF\xFF", 3) << 3 << damaged;
    QTest::newRow("stray bytes at the end") << soi + picture + "ab" << 3 << damaged;
    QTest::newRow("second start") << soi + soi + picture + eoi << 3 << damaged;
    QTest::newRow("scan before the frame") << soi + sos + frame + eoi << 3 << damaged;
    QTest::newRow("two frames") << soi + frame + picture + eoi << 3 << damaged;
    QByteArray fourInThree = frame;
    fourInThree[9] = 4;
    QTest::newRow("frame shorter than its components") << soi + fourInThree + sos + eoi << 3 << damaged;
    QTest::newRow("scan header of 5 components") << soi + frame + QByteArray("\xFF\xDA\x00\x08\x05\x01\x00\x00\x3F\x00", 10) + eoi
                                                 << 3 << damaged;
    // The walk comes first; what it lets pass goes to the decoder.
    QTest::newRow("no quantisation tables") << soi + frame + sos + "\x12" + eoi << 3
                                            << "The JPEG data cannot be decoded: Quantization table 0x00 was not defined.";
    QTest::newRow("lossless frame") << soi + patched(picture, 1 + kQuantisationTables.size(), 0xC3) + eoi << 3
                                    << "The JPEG data cannot be decoded: Unsupported JPEG process: SOF type 0xc3.";
    QTest::newRow("lossless frame of another size") << soi + patched(wide, 1, 0xC3) + sos + eoi << 3 << size(4, 2, 3, 8);
    QTest::newRow("quantisation tables of length 0") << soi + QByteArray("\xFF\xDB\x00\x00", 4) + picture + eoi << 3
                                                     << "The JPEG data cannot be decoded: Bogus marker length.";
    QTest::newRow("unknown marker in scan data without restarts")
        << soi + kQuantisationTables + frame + sos + QByteArray("\x12\xFF\x12\x34", 4) + eoi << 3
        << "The JPEG data cannot be decoded: Unsupported marker type 0x12.";
}

void tst_PDFImageXObject::jpegProblem()
{
    QFETCH(QByteArray, data);
    QFETCH(int, components);
    QFETCH(QString, problem);
    QCOMPARE(PDFImageXObject::JPEGProblem(data, 3, 2, components), problem);
}

// A real picture is whole; cut anywhere, it is refused before its image object is written.
void tst_PDFImageXObject::realJPEGCutShort()
{
    const QByteArray jpeg = picture();
    QCOMPARE(PDFImageXObject::JPEGProblem(jpeg, 40, 30, 3), QString());
    for (qsizetype cut : {qsizetype(3), jpeg.size() / 2, jpeg.size() - 1}) {
        auto x = numbered(std::make_shared<FakePicture>(jpeg.left(cut), 1, 40, 30), 40, 30);
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, x->_GetPDFCode(0));
    }
}

// JPEG data that every reader shows is written, and each reader draws the picture; data that
// some reader cannot show is refused with the reason given, and the write leaves no file.
void tst_PDFImageXObject::readersShowWhatIsWritten_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorSpace");
    QTest::addColumn<QString>("refusal"); // empty: written
    // The picture: start, APP0, two quantisation tables, the frame (40 x 30, 3 components) at
    // 158, four Huffman tables, the scan at 276, its data and the end.
    const QByteArray jpeg = picture();
    const QByteArray eoi("\xFF\xD9", 2);
    QTest::newRow("picture") << jpeg << 40 << 30 << 0 << QString();
    QTest::newRow("two stray bytes before the frame") << jpeg.left(158) + "\x12\x34" + jpeg.mid(158) << 40 << 30 << 0 << QString();
    QTest::newRow("two stray bytes before the scan") << jpeg.left(276) + "\x12\x34" + jpeg.mid(276) << 40 << 30 << 0 << QString();
    QTest::newRow("fill bytes before the frame") << jpeg.left(158) + "\xFF\xFF" + jpeg.mid(158) << 40 << 30 << 0 << QString();
    QTest::newRow("bytes after the end") << jpeg + "junk" << 40 << 30 << 0 << QString();
    QTest::newRow("extended sequential frame (SOF1)") << patched(jpeg, 159, 0xC1) << 40 << 30 << 0 << QString();
    QTest::newRow("progressive (SOF2)") << testFile("picture-progressive.jpg") << 40 << 30 << 0 << QString();
    // Comment and APP segments of length 0 or 1: empty, the decoder reads on after the length.
    QTest::newRow("comment of length 0 before the frame") << jpeg.left(158) + QByteArray("\xFF\xFE\x00\x00", 4) + jpeg.mid(158)
                                                          << 40 << 30 << 0 << QString();
    QTest::newRow("comment of length 1 before the frame") << jpeg.left(158) + QByteArray("\xFF\xFE\x00\x01", 4) + jpeg.mid(158)
                                                          << 40 << 30 << 0 << QString();
    QTest::newRow("APP0 of length 0 before the frame") << jpeg.left(158) + QByteArray("\xFF\xE0\x00\x00", 4) + jpeg.mid(158)
                                                       << 40 << 30 << 0 << QString();
    // The picture with restarts: its scan data runs from 296, restart markers at 306, 318, 329,
    // 344 and 359. A marker code below 0xC0 ahead of one is passed over at that restart.
    const QByteArray restart = testFile("picture-restart.jpg");
    QTest::newRow("restarts") << restart << 40 << 30 << 0 << QString();
    QTest::newRow("stray marker in scan data before a restart")
        << restart.left(318) + QByteArray("\xFF\x12", 2) + restart.mid(318) << 40 << 30 << 0 << QString();
    // RST1 repeated: at the next restart the decoder scans past the earlier marker to RST2 (the
    // MCU after it is lost, at the right of the top, away from the pixels looked at). So it passes
    // over a stray marker before the last restart marker; had it taken the repeated one as RST2,
    // it would meet the stray after its last restart and stop.
    QTest::newRow("restart marker repeated, stray marker before a later one")
        << restart.left(320) + QByteArray("\xFF\xD1", 2) + restart.mid(320, 39) + QByteArray("\xFF\x12", 2)
               + restart.mid(359)
        << 40 << 30 << 0 << QString();
    // The AC scan of id 1 has the first component's 20 blocks and 19 restarts (the second
    // component, also id 1, has 6): a stray marker after its tenth restart marker (at 339) is
    // passed over at the eleventh restart.
    QTest::newRow("frame repeating a component id, stray marker before a restart")
        << repeatedId("halves-2x2-1x1-1x1.jpg", 341) << 40 << 30 << 0 << QString();
    QTest::newRow("restart and TEM markers between segments")
        << jpeg.left(158) + QByteArray("\xFF\xD3\xFF\x01", 4) + jpeg.mid(158) << 40 << 30 << 0 << QString();
    QTest::newRow("stray zero-stuffed byte between segments")
        << jpeg.left(158) + QByteArray("\x00\xFF\x00", 3) + jpeg.mid(158) << 40 << 30 << 0 << QString();
    // Its four Huffman tables (the standard ones) run from 159 to 591.
    const QByteArray standard = testFile("picture-standard-tables.jpg");
    QTest::newRow("no Huffman tables: the standard ones") << standard.left(159) + standard.mid(591) << 40 << 30 << 0 << QString();
    QTest::newRow("APP segment of 65,535 bytes")
        << jpeg.left(2) + QByteArray("\xFF\xE5\xFF\xFF", 4) + QByteArray(65533, '\xFF') + jpeg.mid(2) << 40 << 30 << 0 << QString();
    // Exif data in little-endian TIFF: an empty first directory, then one with the thumbnail's
    // offset (44, from the TIFF header) and length.
    const QByteArray tiff = QByteArray("II*\x00\x08\x00\x00\x00" "\x00\x00\x0E\x00\x00\x00"
                                       "\x02\x00" "\x01\x02\x04\x00\x01\x00\x00\x00\x2C\x00\x00\x00"
                                       "\x02\x02\x04\x00\x01\x00\x00\x00",
                                       36)
        + char(jpeg.size() & 0xFF) + char(jpeg.size() >> 8) + QByteArray(6, '\0');
    const QByteArray exif = "Exif" + QByteArray(2, '\0') + tiff + jpeg;
    QTest::newRow("Exif thumbnail JPEG in APP1")
        << jpeg.left(2) + "\xFF\xE1" + char((exif.size() + 2) >> 8) + char((exif.size() + 2) & 0xFF) + exif + jpeg.mid(2)
        << 40 << 30 << 0 << QString();
    QTest::newRow("second JPEG after the end") << jpeg + jpeg << 40 << 30 << 0 << QString();
    const QString empty = QStringLiteral("The JPEG data holds no picture: it ends before a frame and a scan.");
    const auto size = [](int width, int height, int components) {
        return QStringLiteral("A JPEG picture of 40 x 30 pixels with 3 components of 8 bits cannot be written as an "
                              "image of %1 x %2 pixels with %3 components of 8 bits.")
            .arg(width)
            .arg(height)
            .arg(components);
    };
    QTest::newRow("start and end") << jpeg.left(2) + eoi << 40 << 30 << 0 << empty;
    QTest::newRow("tables, then the end") << jpeg.left(158) + eoi << 40 << 30 << 0 << empty;
    QTest::newRow("frame without a scan") << jpeg.left(276) + eoi << 40 << 30 << 0 << empty;
    QTest::newRow("image one pixel wider") << jpeg << 41 << 30 << 0 << size(41, 30, 3);
    QTest::newRow("image one pixel lower") << jpeg << 40 << 29 << 0 << size(40, 29, 3);
    QTest::newRow("RGB picture as CMYK") << jpeg << 40 << 30 << 1 << size(40, 30, 4);
    QTest::newRow("cut short in the scan") << jpeg.left(300) << 40 << 30 << 0
                                           << "The JPEG data is cut short or damaged.";
    // Ghostscript draws arithmetic-coded pictures in part, wrong or white.
    const QString arithmetic = QStringLiteral("The JPEG data is arithmetic-coded, and some PDF readers draw nothing "
                                              "of it; Huffman-coded JPEG is what readers draw.");
    QTest::newRow("arithmetic coding (SOF9)") << testFile("picture-arithmetic.jpg") << 40 << 30 << 0 << arithmetic;
    QTest::newRow("arithmetic coding, progressive (SOF10)")
        << testFile("picture-arithmetic-progressive.jpg") << 40 << 30 << 0 << arithmetic;
}

void tst_PDFImageXObject::readersShowWhatIsWritten()
{
    QFETCH(QByteArray, data);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorSpace);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.pdf");
    auto doc = pictureDocument(data, width, height, colorSpace);
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    const bool done = writer.WriteToFile(path, &listener);
    if (!refusal.isEmpty()) {
        QVERIFY2(!done, "the write took the picture");
        QCOMPARE(listener.number(), 9);
        QCOMPARE(listener.message(), refusal);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QVERIFY2(done, qPrintable(listener.message()));
    if (!PDFReaders::Installed())
        QSKIP("qpdf, poppler-utils, mupdf-tools or Ghostscript is not installed");
    // Decoders note the stray bytes they pass over; only a refusal counts.
    const QString complaints = PDFReaders::Complaints(path, dir.path(), false);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
    const QString undrawnBy = undrawn(path, dir.path());
    QVERIFY2(undrawnBy.isEmpty(), qPrintable(undrawnBy));
}

// JPEG data that libjpeg, the decoder the readers use, stops on is refused with its message. The
// same data written all the same fails qpdf --check with that message (and MuPDF reports it,
// while poppler and Ghostscript draw nothing).
void tst_PDFImageXObject::decoderStopsAreRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    // The picture's frame is at 158: its first component's sampling factors at 169, the third
    // component's quantisation table at 176; its scan at 276 names the second component at 283.
    const QByteArray jpeg = picture();
    for (const int type : {0xC3, 0xC5, 0xC6, 0xC7, 0xCD, 0xCE, 0xCF}) {
        QTest::addRow("frame type SOF%d", type - 0xC0)
            << patched(jpeg, 159, type)
            << QStringLiteral("Unsupported JPEG process: SOF type 0x%1.").arg(type, 2, 16);
    }
    QTest::newRow("frame type SOF11") << patched(testFile("picture-arithmetic.jpg"), 141, 0xCB)
                                      << "Unsupported JPEG process: SOF type 0xcb.";
    QTest::newRow("horizontal sampling factor 0") << patched(jpeg, 169, 0x02) << "Bogus sampling factors.";
    QTest::newRow("vertical sampling factor 5") << patched(jpeg, 169, 0x25) << "Bogus sampling factors.";
    QTest::newRow("more than 10 blocks in an MCU") << patched(jpeg, 169, 0x44)
                                                   << "Sampling factors too large for interleaved scan.";
    QTest::newRow("quantisation table 4") << patched(jpeg, 176, 4) << "Quantization table 0x04 was not defined.";
    QTest::newRow("quantisation table 2, not defined") << patched(jpeg, 176, 2)
                                                       << "Quantization table 0x02 was not defined.";
    QTest::newRow("scan naming a component the frame lacks") << patched(jpeg, 283, 4) << "Invalid component ID 4 in SOS.";
    QTest::newRow("progressive frame, sequential scan") << patched(jpeg, 159, 0xC2)
                                                        << "Invalid progressive parameters Ss=0 Se=63 Ah=0 Al=0.";
    // The progressive picture's fifth scan, at 380, is of the first component alone.
    QTest::newRow("later scan naming a component the frame lacks")
        << patched(testFile("picture-progressive.jpg"), 385, 9) << "Invalid component ID 9 in SOS.";
    // Found only when the decoder reads on after the last scan line, as qpdf's does.
    QTest::newRow("second scan after a picture in one scan") << jpeg.left(jpeg.size() - 2) + jpeg.mid(276)
                                                             << "Didn't expect more than one scan.";
    QTest::newRow("unknown marker after the scan")
        << jpeg.left(jpeg.size() - 2) + QByteArray("\xFF\x02\x00\x04..\xFF\xD9", 8) << "Unsupported marker type 0x02.";
    // After the last restart marker (at 359) no restart passes over it: the decoder reads it
    // after the scan.
    const QByteArray restart = testFile("picture-restart.jpg");
    QTest::newRow("stray marker in scan data after the last restart")
        << restart.left(365) + QByteArray("\xFF\x12", 2) + restart.mid(365) << "Unsupported marker type 0x12.";
    // Without the restart marker at 344 the decoder keeps the next one, at 359, for the last
    // restart: a stray marker after it is read after the scan all the same.
    QTest::newRow("stray marker after the last restart, a restart marker lost")
        << restart.left(344) + restart.mid(346, 19) + QByteArray("\xFF\x12", 2) + restart.mid(365)
        << "Unsupported marker type 0x12.";
    // The AC scan of id 1 has the first component's 6 blocks and 5 restarts (the second
    // component, also id 1, has 20): a stray marker right after its last restart marker (at 324)
    // the decoder reads after the scan.
    QTest::newRow("frame repeating a component id, stray marker after the last restart")
        << repeatedId("halves-1x1-2x2-1x1.jpg", 326) << "Unsupported marker type 0x05.";
}

void tst_PDFImageXObject::decoderStopsAreRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.pdf");
    {
        auto doc = pictureDocument(data, 40, 30, 0);
        PDFDocumentWriter writer;
        writer.SourceDocument = doc.get();
        RecordingListener listener;
        QVERIFY2(!writer.WriteToFile(path, &listener), "the write took the picture");
        QCOMPARE(listener.number(), 9);
        QCOMPARE(listener.message(), "The JPEG data cannot be decoded: " + message);
        QVERIFY(!QFile::exists(path));
    }
    if (!PDFReaders::Installed())
        QSKIP("qpdf, poppler-utils, mupdf-tools or Ghostscript is not installed");
    // The file with the picture in the data's place, and then the data put in; the shorter of
    // the two is filled up after its end.
    const QByteArray stand = picture();
    const qsizetype room = qMax(stand.size(), data.size());
    auto doc = pictureDocument(stand + QByteArray(room - stand.size(), ' '), 40, 30, 0);
    QVERIFY(doc->SavePDF(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray pdf = file.readAll();
    const qsizetype at = pdf.indexOf(stand);
    QVERIFY(at > 0);
    pdf.replace(at, room, data + QByteArray(room - data.size(), ' '));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(pdf), pdf.size());
    file.close();
    const QString complaints = PDFReaders::Complaints(path, dir.path(), true);
    message.chop(1);
    QVERIFY2(complaints.contains(message), qPrintable(complaints));
}

// Data far smaller than the frame it claims is checked without time or memory in proportion to
// the frame: that such data is taken at all shows that the decoder never held the whole picture
// (beyond its memory limit it stops). Arithmetic-coded data is refused from its header.
void tst_PDFImageXObject::largeFrames_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("problem");
    // A frame's height and width: at 163 in the picture, at 145 in the others.
    const auto square = [](QByteArray data, qsizetype at, int side) {
        for (const qsizetype field : {at, at + 2}) {
            data[field] = char(side >> 8);
            data[field + 1] = char(side & 0xFF);
        }
        return data;
    };
    const QByteArray jpeg = picture();
    const QByteArray progressive = testFile("picture-progressive.jpg");
    QTest::newRow("baseline") << square(jpeg, 163, 65500) << 65500 << QString();
    QTest::newRow("progressive") << square(progressive, 145, 65500) << 65500 << QString();
    const QString arithmetic = QStringLiteral("The JPEG data is arithmetic-coded, and some PDF readers draw nothing of "
                                              "it; Huffman-coded JPEG is what readers draw.");
    QTest::newRow("arithmetic coding") << square(testFile("picture-arithmetic.jpg"), 145, 65500) << 65500 << arithmetic;
    QTest::newRow("arithmetic coding, progressive")
        << square(testFile("picture-arithmetic-progressive.jpg"), 145, 65500) << 65500 << arithmetic;
    QTest::newRow("restarts") << square(testFile("picture-restart.jpg"), 163, 65500) << 65500 << QString();
    QTest::newRow("in an image of 100 x 100") << square(progressive, 145, 65500) << 100
                                              << "A JPEG picture of 65500 x 65500 pixels with 3 components of 8 bits "
                                                 "cannot be written as an image of 100 x 100 pixels with 3 components "
                                                 "of 8 bits.";
    QTest::newRow("beyond the decoder's largest") << square(jpeg, 163, 65501) << 65501
                                                  << "The JPEG data cannot be decoded: Maximum supported image "
                                                     "dimension is 65500 pixels.";
}

void tst_PDFImageXObject::largeFrames()
{
    QFETCH(QByteArray, data);
    QFETCH(int, side);
    QFETCH(QString, problem);
    QCOMPARE(PDFImageXObject::JPEGProblem(data, side, side, 3), problem);
}

void tst_PDFImageXObject::refusedData()
{
    QFETCH(int, format);
    QFETCH(int, colorSpace);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    auto picture = std::make_shared<FakePicture>(data, format, width, height);
    picture->setColorSpace(colorSpace);
    auto x = numbered(picture, width, height);
    try {
        x->_GetPDFCode(0);
        QFAIL("no exception");
    } catch (const PDFDocumentException &e) {
        QCOMPARE(e.ErrorNumber(), 9);
        QCOMPARE(e.Message(), message);
    }
}

void tst_PDFImageXObject::numberedOnce()
{
    auto x = std::make_shared<PDFImageXObject>(nullptr, 1, 1);
    PDFObjectArray objects(3);
    x->_AddObjects(objects, nullptr);
    x->_AddObjects(objects, nullptr);
    QCOMPARE(objects.size(), 4);
    QCOMPARE(x->_GetObjectIndex(), 3);
}

void tst_PDFImageXObject::matching()
{
    auto p = std::make_shared<FakePicture>(QByteArray(), 1, 10, 10, 1);
    auto same = std::make_shared<FakePicture>(QByteArray(), 1, 10, 10, 1);
    auto other = std::make_shared<FakePicture>(QByteArray(), 1, 10, 10, 2);
    const PDFImageXObject x(p, 10, 10);
    QVERIFY(x.Matches(PDFImageXObject(same, 10, 10)));
    QVERIFY(!x.Matches(PDFImageXObject(other, 10, 10)));
    QVERIFY(!x.Matches(PDFImageXObject(p, 10, 11))); // same image, other pixel size
    QVERIFY(!x.Matches(PDFImageXObject(nullptr, 10, 10)));
    QVERIFY(PDFImageXObject(nullptr, 3, 3).Matches(PDFImageXObject(nullptr, 3, 3)));
    QVERIFY(!x.Matches(PDFXObject()));
}

void tst_PDFImageXObject::clearing()
{
    auto picture = std::make_shared<FakePicture>(QByteArray("x"), 0, 1, 1);
    PDFObjectArray objects;
    PDFResourcesDictionary resources;
    picture->_AddObjects(objects, resources, false);
    QVERIFY(picture->xobject());
    objects.first()->_ClearReferences();
    QCOMPARE(picture->clearCount, 1);
    QVERIFY(!picture->xobject());
    QVERIFY_THROWS_EXCEPTION(PDFDocumentException, objects.first()->_GetPDFCode(0)); // no image left
}

QTEST_APPLESS_MAIN(tst_PDFImageXObject)
#include "tst_PDFImageXObject.moc"
