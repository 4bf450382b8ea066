#include <QtTest>

#include "FakeContent.h"
#include "PDFDocumentException.h"
#include "PDFImageXObject.h"

namespace {

// An image XObject numbered 5, as the fifth object of an array.
std::shared_ptr<PDFImageXObject> numbered(const std::shared_ptr<FakePicture> &picture, int w, int h)
{
    auto x = std::make_shared<PDFImageXObject>(picture, w, h);
    PDFObjectArray objects(5);
    x->_AddObjects(objects, nullptr);
    return x;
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
    void wholeJPEG_data();
    void wholeJPEG();
    void realJPEGCutShort();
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
    QTest::newRow("JPEG RGB 100x50")
        << 1 << 0 << QByteArray("\xFF\xD8\xFF\xD9")
        << QByteArray("5 0 obj << /Type /XObject /Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceRGB "
                      "/BitsPerComponent 8 /Filter /DCTDecode /Length 4 >>\nstream\n\xFF\xD8\xFF\xD9\nendstream\n"
                      "endobj\n");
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

// The markers of a JPEG stream, walked to its end.
void tst_PDFImageXObject::wholeJPEG_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("whole");
    const QByteArray soi("\xFF\xD8", 2);
    const QByteArray eoi("\xFF\xD9", 2);
    const QByteArray app0("\xFF\xE0\x00\x04" "ab", 6);
    const QByteArray sos("\xFF\xDA\x00\x03x", 5);
    QTest::newRow("start and end") << soi + eoi << true;
    QTest::newRow("a segment") << soi + app0 + eoi << true;
    QTest::newRow("fill bytes before a marker") << soi + "\xFF\xFF" + app0 + eoi << true;
    QTest::newRow("scan with stuffing and a restart") << soi + app0 + sos + QByteArray("\x12\xFF\x00\x34\xFF\xD3\x56", 7) + eoi
                                                       << true;
    QTest::newRow("bytes after the end") << soi + eoi + "junk" << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("start only") << soi << false;
    QTest::newRow("no start") << app0 + eoi << false;
    QTest::newRow("segment longer than the data") << soi + QByteArray("\xFF\xE0\x01\x00" "ab", 6) << false;
    QTest::newRow("segment length 1") << soi + QByteArray("\xFF\xE0\x00\x01", 4) + eoi << false;
    QTest::newRow("scan without an end") << soi + sos + QByteArray("\x12\x34\xFF\x00", 4) << false;
    QTest::newRow("scan ends in fill") << soi + sos + QByteArray("\x12\xFF\xFF", 3) << false;
    QTest::newRow("bytes where a marker belongs") << soi + "ab" + eoi << false;
    QTest::newRow("second start") << soi + soi + eoi << false;
}

void tst_PDFImageXObject::wholeJPEG()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, whole);
    QCOMPARE(PDFImageXObject::IsWholeJPEG(data), whole);
}

// A real picture is whole; cut anywhere, it is refused before its image object is written.
void tst_PDFImageXObject::realJPEGCutShort()
{
    QFile f(qEnvironmentVariable("ORVANTO_TEST_DATA") + "/pdf/document/picture.jpg");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray jpeg = f.readAll();
    QVERIFY(PDFImageXObject::IsWholeJPEG(jpeg));
    for (qsizetype cut : {qsizetype(3), jpeg.size() / 2, jpeg.size() - 1}) {
        auto x = numbered(std::make_shared<FakePicture>(jpeg.left(cut), 1, 2, 2), 2, 2);
        QVERIFY_THROWS_EXCEPTION(PDFDocumentException, x->_GetPDFCode(0));
    }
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
