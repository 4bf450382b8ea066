/*
 * Assembles a demonstration page in demo() from small text helpers and two pictures, saves it,
 * then checks the written file. The output goes to the path in ORVANTO_DEMO_PDF when that is set,
 * otherwise into a temporary folder. The raw bytes are searched for the expected count of image
 * objects, DCT filters and draws of the shared picture. When qpdf and pdftotext are found on the
 * path, run() starts each one, qpdf must report a clean file, and the extracted text must hold the
 * blocks in reading order.
 */
#include "support/MissingFont.h"
#include <QtTest>

#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFGUIOnlyFunctions.h"
#include "PDFPage.h"
#include "PDFPictureImage.h"
#include "PDFText.h"

// One page with wrapped, aligned, underlined and struck-through text in two fonts and sizes,
// a JPEG picture placed twice and a raw RGB picture, read back by the PDF tools. The file is
// kept where ORVANTO_DEMO_PDF names (the picture under docs/ is made from it).

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kParagraph = QStringLiteral(
    "Orvanto writes its own PDF files. This paragraph is wrapped at spaces to a width of two "
    "hundred and forty points, left-aligned, in an eleven-point serif face.");

// Forwards to the PDFText constructor; left and top are page positions in points.
std::shared_ptr<PDFText> text(const QString &s, const QString &font, double size, double left, double top)
{
    return std::make_shared<PDFText>(s, font, size, left, top);
}

std::shared_ptr<PDFDocument> demo()
{
    auto doc = std::make_shared<PDFDocument>();
    doc->Title = QStringLiteral("Orvanto text and pictures");
    auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 36, 36);

    auto heading = text(QStringLiteral("Text blocks and pictures"), kSans, 20, 0, 24);
    heading->Bold = true;
    page->Append(heading);

    auto left = text(kParagraph, kSerif, 11, 0, 60);
    left->Width = 240;
    page->Append(left);

    auto right = text(QStringLiteral("Right-aligned lines\nend at the same edge,\nhowever long they are."),
                      kSans, 10, 280, 60);
    right->Width = 240;
    right->Alignment = 1;
    right->setFillColor(QColor(0, 0, 160));
    page->Append(right);

    auto centred = text(QStringLiteral("A centred block, wrapped to its width of 240 points, "
                                       "written in the sans face at twelve points."),
                        kSans, 12, 0, 160);
    centred->Width = 240;
    centred->Alignment = 2;
    page->Append(centred);

    auto underlined = text(QStringLiteral("Underlined text, two lines\nwith a line under each"), kSerif, 14, 280, 160);
    underlined->Underline = true;
    page->Append(underlined);

    auto struck = text(QStringLiteral("Struck-through text"), kSerif, 14, 280, 220);
    struck->StrikeThrough = true;
    struck->setFillColor(QColor(160, 0, 0));
    page->Append(struck);

    // A JPEG picture placed twice at one size: one image object serves both.
    auto photo = std::make_shared<QImage>(160, 100, QImage::Format_RGB32);
    for (int y = 0; y < photo->height(); ++y)
        for (int x = 0; x < photo->width(); ++x)
            photo->setPixel(x, y, qRgb(x * 255 / 159, y * 255 / 99, 128));
    // Both placements use the same QImage at the same 160 x 100 size. That is why the saved file
    // is expected to hold a single DCT-filtered image drawn twice as /XObj0.
    for (double x : {0.0, 180.0}) {
        auto placed = std::make_shared<PDFPictureImage>(photo, x, 270, 160, 100);
        // Format 1 makes the picture's data JPEG-encoded, as the /DCTDecode count in demoPage
        // expects.
        placed->setImageFormat(1);
        page->Append(placed);
    }
    page->Append(text(QStringLiteral("One JPEG picture, placed twice"), kSans, 9, 0, 384));

    // A raw RGB picture of four coloured squares.
    auto squares = std::make_shared<QImage>(80, 80, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(220, 30, 30), qRgb(30, 160, 30), qRgb(30, 30, 220), qRgb(240, 200, 0)};
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            squares->setPixel(x, y, colours[(y / 40) * 2 + x / 40]);
    // A display size of 0 x 0 falls back to the picture's own 80 x 80 pixels, as the measures test
    // in the picture-image tests shows.
    page->Append(std::make_shared<PDFPictureImage>(squares, 380, 270, 0, 0));
    page->Append(text(QStringLiteral("Raw RGB samples"), kSans, 9, 380, 384));

    doc->AppendPage(page);
    return doc;
}

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QByteArray run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // The output is read whether or not the program finished within 60 seconds. Standard error is
    // appended to standard output so messages on either stream can be searched.
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput() + p.readAllStandardError();
}

} // namespace

class tst_DemoPage : public QObject
{
    Q_OBJECT

private slots:
    void demoPage();
};

void tst_DemoPage::demoPage()
{
    QTemporaryDir dir;
    // With ORVANTO_DEMO_PDF set, the file stays where that names. Otherwise it is written inside
    // dir and removed with it when the test ends.
    const QString out = qEnvironmentVariableIsSet("ORVANTO_DEMO_PDF") ? qEnvironmentVariable("ORVANTO_DEMO_PDF")
                                                                        : dir.filePath("demo.pdf");
    auto doc = demo();
    try {
        QVERIFY(doc->SavePDF(out));
    } catch (const PDFDocumentException &e) {
        QFAIL(qPrintable(TestSupport::MissingFont(kSans, e.Message()) + QStringLiteral("; or ")
                         + TestSupport::MissingFont(kSerif)));
    }
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Two image objects are expected: the shared JPEG and the raw squares. Only the JPEG uses
    // /DCTDecode, and it is drawn twice as /XObj0.
    QCOMPARE(int(pdf.count("/Subtype /Image")), 2);
    QCOMPARE(int(pdf.count("/Filter /DCTDecode")), 1);
    QCOMPARE(int(pdf.count("/XObj0 Do")), 2);

    // Without the external tools, the rest of the test is skipped rather than failed.
    if (tool("qpdf").isEmpty() || tool("pdftotext").isEmpty())
        QSKIP("qpdf or pdftotext is missing");
    int code = -1;
    const QByteArray check = run(tool("qpdf"), {"--check", out}, &code);
    // qpdf must both exit with 0 and print its clean-check line. Its full output becomes the
    // failure message.
    QVERIFY2(code == 0 && check.contains("No syntax or stream encoding errors"), check.constData());

    // simplified() turns line breaks and runs of spaces into single spaces, so phrases wrapped
    // across lines still match as one string.
    const QString words = QString::fromUtf8(run(tool("pdftotext"), {out, "-"})).simplified();
    // Two columns: the left one is read first.
    const QStringList inOrder{"Text blocks and pictures", "Orvanto writes its own PDF files.",
                              "A centred block", "Right-aligned lines", "Underlined text",
                              "Struck-through text", "One JPEG picture, placed twice", "Raw RGB samples"};
    qsizetype at = -1;
    // Each phrase must appear after the one before. Since at starts at -1 and indexOf returns -1
    // for a missing phrase, an absent first phrase also fails.
    for (const QString &phrase : inOrder) {
        const qsizetype found = words.indexOf(phrase);
        QVERIFY2(found > at, qPrintable(phrase + QStringLiteral(" in: ") + words));
        at = found;
    }
    // This sentence spans the wrap points of the paragraph, so it only matches once simplified()
    // has joined the lines.
    QVERIFY(words.contains(QStringLiteral("wrapped at spaces to a width of two hundred and forty points")));
}

QTEST_MAIN(tst_DemoPage)
#include "tst_demopage.moc"
