/*
 * Tests for placed pictures: a bare image base, the picture image that holds a shared QImage, and
 * the helpers that draw or load pictures onto a page. Most tests drive the image's steps directly:
 * _AddObjects registers an image object in a PDFObjectArray and the resources' XObjects, and
 * _GetPDFCode is then given those XObjects to write the drawing operators. Other tests write whole
 * one-page documents through PDFDocumentWriter and search the bytes. Those checks cover
 * image-object sharing, sample encoding, errors passed to a write listener, and whether the
 * picture and its image object let go of each other after a write.
 */
#include <QtTest>

#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFGUIOnlyFunctions.h"
#include "PDFGraphicsState.h"
#include "PDFImageXObject.h"
#include "PDFNullObjectError.h"
#include "PDFPage.h"
#include "PDFPictureImage.h"
#include "PDFResourcesDictionary.h"
#include "PDFWriteEventListener.h"
#include "TGABuilder.h"

namespace {

// A placed image whose class answers none of the image events.
class BareImage : public PDFImageBase
{
public:
    // The test reads back left 30, top 40, format 0 and display height -1 from these arguments.
    BareImage() : PDFImageBase(30, 40, 0, -1) {}
};

// Opens the protected events of the picture image for the test.
class Picture : public PDFPictureImage
{
public:
    using PDFPictureImage::PDFPictureImage;
    using PDFPictureImage::GetImageData;
    using PDFPictureImage::GetPDFCode;
};

// Makes an RGB32 picture of one colour. It is returned as a shared pointer so several placements
// can hold the very same picture.
PDFPicturePtr picture(int w, int h, QColor fill = Qt::gray)
{
    auto p = std::make_shared<QImage>(w, h, QImage::Format_RGB32);
    p->fill(fill);
    return p;
}

struct Failure : PDFWriteEventListener
{
    bool WriteProgress(double) override { return false; }
    // Keeps the error number and message of a failed write so tests can compare them.
    void WriteFailed(const PDFDocumentException &e) override
    {
        number = e.ErrorNumber();
        message = e.Message();
    }
    int number = 0;
    QString message;
};

// Writes a one-page document (visible area 600 x 800) holding `items`.
QByteArray write(const QList<PDFPageContentObjectPtr> &items, Failure *failure = nullptr)
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(600, 800);
    for (const auto &item : items)
        page->Append(item);
    doc.AppendPage(page);
    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    QByteArray out;
    // A failed write yields an empty array, which the tests read as failure.
    if (!writer.WriteToString(out, failure))
        return {};
    return out;
}

} // namespace

class tst_PictureImage : public QObject
{
    Q_OBJECT

private slots:
    void base();
    void measures_data();
    void measures();
    void contentCode_data();
    void contentCode();
    void sharing_data();
    void sharing();
    void rawSamples();
    void rawSamplesOfEveryFormat_data();
    void rawSamplesOfEveryFormat();
    void jpegData();
    void refusedFormat();
    void clearedAfterWrite();
    void drawPicture_data();
    void drawPicture();
    void drawPictureTwice();
    void loadTGA();
};

void tst_PictureImage::base()
{
    auto image = std::make_shared<BareImage>();
    QCOMPARE(image->Left(), 30.0);
    QCOMPARE(image->DisplayHeight(), -1.0); // stored as given
    QCOMPARE(image->ImageFormat(), 0);
    QVERIFY(image->_ImageData().isEmpty());
    QVERIFY(!image->_Matches(*image)); // not even itself
    // The adjustments add to the stored position: left 30 - 10 = 20 and top 40 + 5 = 45.
    image->AdjustLeft(-10);
    image->AdjustTop(5);
    QCOMPARE(image->Left(), 20.0);
    QCOMPARE(image->Top(), 45.0);
    image->setImageFormat(7);
    QCOMPARE(image->ImageFormat(), 7);
    // With no picture, the bare image has no centre point and a width of 0.
    QVERIFY(!image->GetCenterPoint());
    QCOMPARE(image->GetWidth(), 0.0);
}

void tst_PictureImage::measures_data()
{
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<double>("displayWidth");
    QTest::addColumn<double>("displayHeight");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::newRow("own size") << true << 0.0 << 0.0 << 40.0 << 30.0;
    // With a picture, a display width that is zero, negative or NaN falls back to the picture's 40
    // pixels, while a positive height such as 60 or 10 is used as given. Without a picture, both
    // values come back unchanged, even -3.
    QTest::newRow("negative width") << true << -5.0 << 60.0 << 40.0 << 60.0;
    QTest::newRow("NaN width") << true << qQNaN() << 10.0 << 40.0 << 10.0;
    QTest::newRow("display size") << true << 100.0 << 50.0 << 100.0 << 50.0;
    QTest::newRow("no picture") << false << -3.0 << 7.0 << -3.0 << 7.0;
}

void tst_PictureImage::measures()
{
    QFETCH(bool, hasPicture);
    QFETCH(double, displayWidth);
    QFETCH(double, displayHeight);
    QFETCH(double, w);
    QFETCH(double, h);
    auto image = std::make_shared<PDFPictureImage>(hasPicture ? picture(40, 30) : nullptr, 10, 20,
                                                   displayWidth, displayHeight);
    QCOMPARE(image->GetLeft(), 10.0);
    QCOMPARE(image->GetTop(), 20.0);
    QCOMPARE(image->GetWidth(), w);
    QCOMPARE(image->GetHeight(), h);
    // A null point fails the check, so each corner and the centre must exist.
    auto same = [](const PDFVectorPtr &p, double x, double y) { return p && p->X == x && p->Y == y; };
    QVERIFY(same(image->GetTopLeftPoint(), 10, 20));
    QVERIFY(same(image->GetTopRightPoint(), 10 + w, 20));
    QVERIFY(same(image->GetBottomLeftPoint(), 10, 20 + h));
    QVERIFY(same(image->GetBottomRightPoint(), 10 + w, 20 + h));
    // In the "display size" row the centre is (10 + 50, 20 + 25) = (60, 45).
    QVERIFY(same(image->GetCenterPoint(), 10 + w / 2, 20 + h / 2));
}

void tst_PictureImage::contentCode_data()
{
    QTest::addColumn<int>("pw");
    QTest::addColumn<int>("ph");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QByteArray>("code");
    // The page counts y upward, so the picture's bottom sits at 648 - 100 - 50 = 498. The cm
    // matrix stretches the unit square to 100 x 50 and moves it to (72, 498).
    QTest::newRow("100x50 at 72, 100") << 100 << 50 << 72.0 << 100.0 << 648.0 << 0.0
                                       << QByteArray("q 100 0 0 50 72 498 cm /XObj0 Do Q\n");
    // A 1 x 1 picture at top 647 on a 648-high page has its bottom at 0. The resulting matrix is 1
    // 0 0 1 0 0, and no cm is written for it.
    QTest::newRow("identity") << 1 << 1 << 0.0 << 647.0 << 648.0 << 0.0 << QByteArray("q /XObj0 Do Q\n");
    // A half turn about the centre: the unit square runs from the far corner back.
    QTest::newRow("half turn") << 10 << 10 << 0.0 << 0.0 << 100.0 << M_PI
                               << QByteArray("q -10 0 0 -10 10 100 cm /XObj0 Do Q\n");
}

void tst_PictureImage::contentCode()
{
    QFETCH(int, pw);
    QFETCH(int, ph);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, pageHeight);
    QFETCH(double, rotation);
    QFETCH(QByteArray, code);
    auto image = std::make_shared<Picture>(picture(pw, ph), left, top, 0, 0);
    image->setRotation(rotation);
    // The array starts with one entry, so one new image object brings its size to 2, as checked
    // below.
    PDFObjectArray objects(1);
    PDFResourcesDictionary resources;
    image->_AddObjects(objects, resources, false);
    PDFGraphicsState state;
    QCOMPARE(image->_GetPDFCode(resources.XObjects, pageHeight, state), code);

    // With no picture, nothing is registered and the drawing code is empty.
    auto empty = std::make_shared<Picture>(nullptr, 0, 0, 10, 10);
    empty->_AddObjects(objects, resources, false);
    QCOMPARE(objects.size(), 2); // nothing added
    QCOMPARE(empty->_GetPDFCode(resources.XObjects, pageHeight, state), QByteArray());
    // The picture and its image object hold each other until cleared, as a write clears them.
    for (const auto &object : std::as_const(objects)) {
        // Null entries are skipped.
        if (object)
            object->_ClearReferences();
    }
}

void tst_PictureImage::sharing_data()
{
    QTest::addColumn<bool>("samePicture");
    QTest::addColumn<double>("secondWidth");
    QTest::addColumn<int>("imageObjects");
    QTest::addColumn<int>("secondIndex");
    // Only the same picture pointer at the same display size shares one image object, drawn as
    // /XObj0 by both placements. A different display size, or an equal-looking picture in another
    // QImage, gets a second object at index 1.
    QTest::newRow("same picture, same size") << true << 0.0 << 1 << 0;
    QTest::newRow("same picture, other display size") << true << 100.0 << 2 << 1;
    QTest::newRow("equal pixels, other picture") << false << 0.0 << 2 << 1;
}

void tst_PictureImage::sharing()
{
    QFETCH(bool, samePicture);
    QFETCH(double, secondWidth);
    QFETCH(int, imageObjects);
    QFETCH(int, secondIndex);
    const auto p = picture(2, 1, Qt::red);
    auto first = std::make_shared<Picture>(p, 10, 10, 0, 0);
    auto second = std::make_shared<Picture>(samePicture ? p : picture(2, 1, Qt::red), 10, 50, secondWidth, 0);
    PDFObjectArray objects(1);
    PDFResourcesDictionary resources;
    first->_AddObjects(objects, resources, false);
    second->_AddObjects(objects, resources, false);
    QCOMPARE(resources.XObjects.size(), imageObjects);
    QCOMPARE(objects.size(), 1 + imageObjects);
    PDFGraphicsState state;
    QVERIFY(first->_GetPDFCode(resources.XObjects, 100, state).contains("/XObj0 Do"));
    QVERIFY(second->_GetPDFCode(resources.XObjects, 100, state).contains("/XObj" + QByteArray::number(secondIndex) + " Do"));

    // An extra placement of p at its own size comes first. It shares with first in every row, so
    // the count of image objects written still equals imageObjects.
    const QByteArray pdf = write({std::make_shared<Picture>(p, 0, 0, 0, 0), first, second});
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(int(pdf.count("/Subtype /Image")), imageObjects);
    // Only the first placement of an image object is asked for its samples.
    QCOMPARE(int(pdf.count(QByteArray("\xFF\x00\x00\xFF\x00\x00", 6))), imageObjects);
}

void tst_PictureImage::rawSamples()
{
    auto p = std::make_shared<QImage>(2, 1, QImage::Format_ARGB32);
    p->setPixel(0, 0, qRgba(255, 0, 0, 255));
    p->setPixel(1, 0, qRgba(0, 0, 255, 40)); // the colour is taken, the transparency left out
    Picture image(p, 0, 0, 0, 0);
    // Samples are three bytes per pixel, red, green, blue. The blue pixel with alpha 40 still
    // gives 00 00 FF, its colour unscaled by the transparency.
    QCOMPARE(image.GetImageData(), QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));

    Picture rows(picture(2, 2, Qt::white), 0, 0, 0, 0);
    rows.Image->setPixel(1, 1, qRgb(1, 2, 3));
    // Rows run top to bottom: three white pixels give nine FF bytes, then pixel (1, 1) gives 01 02
    // 03.
    QCOMPARE(rows.GetImageData(), QByteArray(9, '\xFF') + QByteArray("\x01\x02\x03", 3));
}

void tst_PictureImage::rawSamplesOfEveryFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8);
}

void tst_PictureImage::rawSamplesOfEveryFormat()
{
    // A picture of any format gives the colours of its non-premultiplied 32-bit form, row after
    // row, also where it is converted a band of rows at a time (here 3 x 150 pixels).
    QFETCH(int, format);
    QImage source(3, 150, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba((y * 7) & 0xFF, (x * 90 + y) & 0xFF, (255 - y) & 0xFF, (y * 3) & 0xFF));
    auto p = std::make_shared<QImage>(source.convertToFormat(QImage::Format(format)));
    const QImage expected = p->convertToFormat(QImage::Format_ARGB32);
    QByteArray samples;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb c = expected.pixel(x, y);
            samples.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
    Picture image(p, 0, 0, 0, 0);
    QCOMPARE(image.GetImageData(), samples);
}

void tst_PictureImage::jpegData()
{
    QTemporaryDir dir;
    // TMPDIR points at an empty temporary folder. That folder must still be empty after encoding,
    // and the variable is unset afterwards.
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    auto p = picture(16, 8, Qt::darkGreen);
    auto image = std::make_shared<Picture>(p, 0, 0, 0, 0);
    image->setImageFormat(1);
    const QByteArray data = image->GetImageData();
    // FF D8 is the JPEG start-of-image marker.
    QVERIFY(data.startsWith("\xFF\xD8"));
    QImage back;
    QVERIFY(back.loadFromData(data, "JPEG"));
    QCOMPARE(back.size(), QSize(16, 8));
    QVERIFY(QDir(dir.path()).isEmpty()); // made in memory
    qunsetenv("TMPDIR");

    // A picture that cannot be encoded is an error, never raw samples under the DCT filter.
    auto bad = std::make_shared<Picture>(std::make_shared<QImage>(), 0, 0, 0, 0);
    bad->setImageFormat(1);
    try {
        bad->GetImageData();
        QFAIL("no exception");
    } catch (const PDFDocumentException &e) {
        // A picture with no pixels under format 1 raises error number 9, the number refusedFormat
        // also expects.
        QCOMPARE(e.ErrorNumber(), 9);
    }
}

void tst_PictureImage::refusedFormat()
{
    auto image = std::make_shared<Picture>(picture(2, 2), 0, 0, 0, 0);
    image->setImageFormat(7);
    Failure failure;
    // Format 7 makes the write fail. The listener gets number 9 and the message naming the format.
    QVERIFY(write({image}, &failure).isEmpty());
    QCOMPARE(failure.number, 9);
    QCOMPARE(failure.message, QStringLiteral("Invalid image format 7."));

    // A null-sized QImage fails the write too, with a message giving its 0 x 0 size.
    auto empty = std::make_shared<Picture>(std::make_shared<QImage>(), 0, 0, 0, 0);
    Failure noPixels;
    QVERIFY(write({empty}, &noPixels).isEmpty());
    QCOMPARE(noPixels.number, 9);
    QCOMPARE(noPixels.message, QStringLiteral("An image of 0 x 0 pixels cannot be written."));
}

void tst_PictureImage::clearedAfterWrite()
{
    auto image = std::make_shared<Picture>(picture(3, 3), 5, 5, 0, 0);
    // A weak pointer lets the test hold the image object without keeping it alive.
    std::weak_ptr<PDFImageXObject> object;
    {
        PDFObjectArray objects(1);
        PDFResourcesDictionary resources;
        // Registering outside a write links the picture and its image object, and XObject() then
        // returns it; the write that follows must clear that link.
        image->_AddObjects(objects, resources, false);
        object = image->XObject();
        QVERIFY(image->XObject());
    }
    const QByteArray pdf = write({image});
    // A 3 x 3 RGB picture at 8 bits per component has 3 * 3 * 3 = 27 sample bytes.
    QVERIFY(pdf.contains("/Width 3 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length 27 >>"));
    QVERIFY(!image->XObject());
    // A use count of 1 means only this local pointer still holds the picture.
    QCOMPARE(image.use_count(), 1); // the image object let go of it
}

void tst_PictureImage::drawPicture_data()
{
    QTest::addColumn<QRect>("dest");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("bottomRight");
    // The source is 40 x 30: red left half, blue right half.
    QTest::newRow("whole picture at its size") << QRect(10, 20, 0, 0) << QRect(0, 0, -1, -1) << QSize(40, 30)
                                              << QColor(Qt::red) << QColor(Qt::blue);
    // Scaling is done in the stored pixels: the placed image holds an 80 x 60 picture, while its
    // display width stays 0.
    QTest::newRow("region scaled by 2") << QRect(10, 20, 80, 60) << QRect(0, 0, 40, 30) << QSize(80, 60)
                                       << QColor(Qt::red) << QColor(Qt::blue);
    // Source columns 20..39 are all blue. The position (-5, 900) lies off the 100 x 100 page and
    // is still stored as given.
    QTest::newRow("right half only") << QRect(-5, 900, 10, 10) << QRect(20, 0, 20, 30) << QSize(10, 10)
                                     << QColor(Qt::blue) << QColor(Qt::blue);
    // A source of width 0 gives an 8 x 8 picture that is entirely white.
    QTest::newRow("empty source stays white") << QRect(0, 0, 8, 8) << QRect(0, 0, 0, 30) << QSize(8, 8)
                                              << QColor(Qt::white) << QColor(Qt::white);
}

void tst_PictureImage::drawPicture()
{
    QFETCH(QRect, dest);
    QFETCH(QRect, source);
    QFETCH(QSize, size);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, bottomRight);
    QImage p(40, 30, QImage::Format_RGB32);
    p.fill(Qt::red);
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            p.setPixel(x, y, qRgb(0, 0, 255));
    PDFPage page(100, 100);
    PDFGUIOnlyFunctions::DrawPicture(page, p, dest.x(), dest.y(), dest.width(), dest.height(), source.x(),
                                     source.y(), source.width(), source.height());
    QCOMPARE(page.Count(), 1);
    auto image = std::dynamic_pointer_cast<PDFPictureImage>(page.Item(0));
    QVERIFY(image && image->Image);
    QCOMPARE(image->Image->size(), size);
    QCOMPARE(image->Left(), double(dest.x()));
    QCOMPARE(image->Top(), double(dest.y()));
    // With display width 0, GetWidth comes from the stored picture's pixel width.
    QCOMPARE(image->DisplayWidth(), 0.0);
    QCOMPARE(image->GetWidth(), double(size.width()));
    // Colours are read one pixel in from the top-left and bottom-right corners.
    QCOMPARE(image->Image->pixelColor(1, 1), topLeft);
    QCOMPARE(image->Image->pixelColor(size.width() - 2, size.height() - 2), bottomRight);
}

void tst_PictureImage::drawPictureTwice()
{
    QImage p(4, 4, QImage::Format_RGB32);
    p.fill(Qt::green);
    auto page = std::make_shared<PDFPage>(100, 100);
    PDFGUIOnlyFunctions::DrawPicture(*page, p, 0, 0, 0, 0, 0, 0, -1, -1);
    PDFGUIOnlyFunctions::DrawPicture(*page, p, 0, 0, 0, 0, 0, 0, -1, -1);
    PDFDocument doc;
    doc.AppendPage(page);
    // Two calls with the same QImage yield two image objects in the generated code.
    QCOMPARE(int(doc.GeneratePDFCode().count("/Subtype /Image")), 2);

    // A picture beyond any page is refused before anything is placed.
    PDFPage other(100, 100);
    // The 100000 x 100000 destination throws PDFNullObjectError and leaves the page empty.
    QVERIFY_THROWS_EXCEPTION(PDFNullObjectError,
                             PDFGUIOnlyFunctions::DrawPicture(other, p, 0, 0, 100000, 100000, 0, 0, -1, -1));
    QCOMPARE(other.Count(), 0);
}

void tst_PictureImage::loadTGA()
{
    using namespace TGABuilder;
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const auto before = picture(1, 1);
    PDFPictureImage image(before, 1, 2, 3, 4);
    // A missing file returns 1 and the type-3 file returns 3. Neither failure replaces the held
    // picture.
    QCOMPARE(image.LoadTGA(dir.filePath("missing.tga")), 1);
    QCOMPARE(image.LoadTGA(write("type3.tga", header(3, 1, 1, 24) + bytes({1, 2, 3}))), 3);
    QCOMPARE(image.Image, before);

    // Bottom-up, uncompressed: stored blue, green, red; the bottom row first.
    const QString ok = write("ok.tga", header(2, 2, 2, 24, 0x00)
                                           + bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 10, 20, 30}));
    // On success LoadTGA returns 0 and replaces Image with a new 2 x 2 picture.
    QCOMPARE(image.LoadTGA(ok), 0);
    QVERIFY(image.Image != before);
    QCOMPARE(image.Image->size(), QSize(2, 2));
    // The first stored bytes 0, 0, 255 are blue, green, red for pure red, and land on the bottom
    // row at (0, 1). The last stored bytes 10, 20, 30 become rgb(30, 20, 10) at (1, 0).
    QCOMPARE(image.Image->pixelColor(0, 1), QColor(Qt::red));
    QCOMPARE(image.Image->pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(image.Image->pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(image.Image->pixelColor(1, 0), QColor(30, 20, 10));
    // Loading keeps the position and display size given to the constructor.
    QCOMPARE(image.Left(), 1.0);
    QCOMPARE(image.DisplayHeight(), 4.0);
}

QTEST_MAIN(tst_PictureImage)
#include "tst_pictureimage.moc"
