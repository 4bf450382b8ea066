/*
 * Writes whole documents through PDFDocumentWriter and PDFDocument::SavePDF, then checks the
 * bytes, the object numbering, the progress and error reports a RecordingListener collects, and
 * what is left on disk and in the document afterwards. worksheetDocument builds the test documents
 * from fake content and pictures, and the external tools qpdf and poppler, when installed, confirm
 * that readers accept the result. Several rules run through the tests: a document is written at
 * most once, and every page's objects are cleared after a write that starts building the file,
 * whether it succeeds, stops, throws or fails. A failed file write also leaves any earlier file at
 * that path untouched, with no part file beside it. File-system failures run in a child process or
 * on a scratch disk, so that limits and mounts do not reach the test runner.
 */
#include <QtTest>

#include <QFile>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FakeContent.h"
#include "PDFCheck.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"
#include "PDFWriteEventListener.h"
#include "RecordingListener.h"
#include "Writeable.h"
#include "support/ChildProcess.h"
#include "support/ScratchDisk.h"

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, which callers such as validFiles check
    // for instead of failing here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray testJpeg()
{
    return readFile(qEnvironmentVariable("ORVANTO_TEST_DATA") + "/pdf/document/picture.jpg");
}

// A document of `pages` pages of 612 x 792: every third page empty, the others with a line,
// a rectangle and (every other page) a JPEG picture drawn twice.
std::unique_ptr<PDFDocument> worksheetDocument(int pages, const QByteArray &jpeg)
{
    auto doc = std::make_unique<PDFDocument>();
    // On page 0 the items are a line, a rectangle and the same picture twice, so Item(2) is the
    // picture and Count() is 4; later tests rely on both.
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
        if (i % 3 != 2) {
            page->Append(std::make_shared<FakeContent>("0 0 1 RG 2 w 10 10 m 200 300 l S\n"));
            page->Append(std::make_shared<FakeContent>("0.5 g 50 50 100 80 re f\n"));
        }
        // Pictures go on even-numbered pages, so a document of n pages has (n + 1) / 2 of them,
        // e.g. 50 for 99 pages.
        if (i % 2 == 0) {
            auto picture = std::make_shared<FakePicture>(jpeg, 1, 40, 30);
            picture->setLeft(20);
            picture->setTop(40);
            page->Append(picture);
            // The same picture object is appended twice, so one image object can serve both
            // drawings.
            page->Append(picture);
        }
        doc->AppendPage(page);
    }
    return doc;
}

// The smallest JPEG structure the image object takes for a picture of 40 x 30 pixels: start of
// image, quantisation tables 0 and 1 (every step 1), a frame of that size in three components, a
// scan with one byte of data (in the decoder's standard Huffman tables), end of image.
const QByteArray kJpegStub = QByteArray("\xFF\xD8" "\xFF\xDB\x00\x84\x00", 7) + QByteArray(64, 1) + char(1)
    + QByteArray(64, 1)
    + QByteArray("\xFF\xC0\x00\x11\x08\x00\x1E\x00\x28\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                 "\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00" "\x12\xFF\xD9",
                 32);

QString tool(const QString &name)
{
    // Empty when the program is not on the search path; the tests skip on that.
    return QStandardPaths::findExecutable(name);
}

QString run(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Waits at most two minutes; a crash gives exit code -1, so it is never taken as success.
    p.waitForFinished(120000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace

class tst_PDFDocumentWriter : public QObject
{
    Q_OBJECT

private slots:
    void onePageWorkedExample();
    void emptyDocument();
    void pageOfAnotherDocument();
    void numberingOfTwoPicturePages();
    void validFiles_data();
    void validFiles();
    void progressRisesToOne();
    void listenerStopsAtOnce();
    void failedWriteKeepsOldFile();
    void uncreatableFileLeavesDocumentUnchanged();
    void documentIsWrittenOnce();
    void objectsClearedAfterWrite();
    void noSourceDocument();
    void otherExceptionsPassAfterClearing();
    void streamErrorStopsTheWrite();
    void errorWhileBuildingKeepsOldFile();
    void fileTooLargeForTheSystem_data();
    void fileTooLargeForTheSystem();
    void causeOfAFailedWrite_data();
    void causeOfAFailedWrite();
};

void tst_PDFDocumentWriter::onePageWorkedExample()
{
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>(612, 792));
    // GeneratePDFCode is a full write: afterwards the document counts as written and its pages are
    // cleared.
    const QByteArray pdf = doc.GeneratePDFCode();
    const QByteArray expected = readFile(qEnvironmentVariable("ORVANTO_TEST_DATA")
                                         + "/pdf/document/one-empty-page.pdf");
    QVERIFY(!expected.isEmpty());
    // The information dictionary carries the time of the write, so the dates are removed before
    // the comparison with the stored reference file.
    QCOMPARE(PDFCheck::withoutDates(pdf), expected);
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
}

namespace {

// The error number and message of a write of the document into a string, or 0 and nothing when
// it was written.
QPair<int, QString> writeFailure(PDFDocument &doc)
{
    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    QByteArray pdf;
    // On failure the number and message come from what the listener recorded, not from the return
    // value.
    if (writer.WriteToString(pdf, &listener))
        return {0, QString()};
    return {listener.number(), listener.message()};
}

} // namespace

void tst_PDFDocumentWriter::emptyDocument()
{
    // Readers refuse a page tree without pages: such a document is not written.
    PDFDocument doc;
    // 16 marks a document that cannot be written as a whole; the same number is used for a page
    // that belongs to another document.
    QCOMPARE(writeFailure(doc), qMakePair(16, QStringLiteral("The document has no pages.")));
    QTemporaryDir dir;
    PDFDocument other;
    // SavePDF fails before any file is created.
    QVERIFY(!other.SavePDF(dir.filePath("none.pdf")));
    QVERIFY(!QFile::exists(dir.filePath("none.pdf")));
}

void tst_PDFDocumentWriter::pageOfAnotherDocument()
{
    // A page belongs to the first document that lists it; another cannot write it, before or
    // after its own document has.
    auto shared = std::make_shared<PDFPage>(200, 100);
    shared->Append(std::make_shared<FakeContent>("0 0 m 10 10 l S\n"));
    auto own = std::make_unique<PDFDocument>();
    own->AppendPage(shared);
    PDFDocument other;
    other.AppendPage(std::make_shared<PDFPage>(200, 100));
    other.AppendPage(shared);
    // Page numbers in messages count from 1: the shared page is the second one in other.
    QCOMPARE(writeFailure(other), qMakePair(16, QStringLiteral("Page 2 of the document belongs to another document.")));
    // The refusal in other leaves own intact, and own still writes the shared page's content.
    const QByteArray first = own->GeneratePDFCode();
    QCOMPARE(PDFCheck::checkFrame(first), QString());
    QVERIFY(first.contains("0 0 m 10 10 l S\n"));

    // Given up by its document (removed, or the document ended), the page is free again.
    PDFDocument third;
    auto page = std::make_shared<PDFPage>(200, 100);
    own = std::make_unique<PDFDocument>();
    own->AppendPage(page);
    third.AppendPage(page);
    // Destroying own releases the page, so third may now write it.
    own.reset();
    QCOMPARE(PDFCheck::checkFrame(third.GeneratePDFCode()), QString());
}

void tst_PDFDocumentWriter::numberingOfTwoPicturePages()
{
    PDFDocument doc;
    for (int i = 0; i < 2; ++i) {
        auto page = std::make_shared<PDFPage>(200, 100);
        page->Append(std::make_shared<FakePicture>(QByteArray(kJpegStub), 1, 40, 30));
        doc.AppendPage(page);
    }
    const QByteArray pdf = doc.GeneratePDFCode();
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    // resources, image, content stream, page, per page; then the information dictionary.
    QVERIFY(pdf.contains("2 0 obj << /Type /Pages /Kids [ 6 0 R 10 0 R ] /Count 2 >> endobj\n"));
    QVERIFY(pdf.contains("3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] /XObject << /XObj0 4 0 R >> >> endobj\n"));
    QVERIFY(pdf.contains("4 0 obj << /Type /XObject /Subtype /Image /Width 40 /Height 30 "));
    QVERIFY(pdf.contains("6 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 100 ] /Contents 5 0 R /Resources 3 0 R >> endobj\n"));
    // The second page has its own image object, 8, next to the first page's 4, even though the
    // JPEG bytes are the same.
    QVERIFY(pdf.contains("7 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] /XObject << /XObj0 8 0 R >> >> endobj\n"));
    QVERIFY(pdf.contains("10 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 100 ] /Contents 9 0 R /Resources 7 0 R >> endobj\n"));
    QVERIFY(pdf.contains("trailer\n<< /Size 12 /Root 1 0 R /Info 11 0 R >>\n"));
}

void tst_PDFDocumentWriter::validFiles_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("1 page") << 1;
    QTest::newRow("2 pages") << 2;
    QTest::newRow("99 pages") << 99;
}

void tst_PDFDocumentWriter::validFiles()
{
    QFETCH(int, pages);
    const QByteArray jpeg = testJpeg();
    QVERIFY(!jpeg.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("sheets.pdf");
    auto doc = worksheetDocument(pages, jpeg);
    QVERIFY(doc->SavePDF(path));
    const QByteArray pdf = readFile(path);
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    // A picture drawn twice on a page is stored once there, and painted twice.
    QCOMPARE(pdf.count("/Subtype /Image"), qsizetype((pages + 1) / 2));
    QCOMPARE(pdf.count("/XObj0 Do"), qsizetype((pages + 1) / 2 * 2));

    int code = 0;
    // The checks above hold without external tools; everything after this is skipped when a tool
    // is missing.
    if (tool("qpdf").isEmpty())
        QSKIP("qpdf is not installed");
    const QString check = run(tool("qpdf"), {"--check", path}, &code);
    QVERIFY2(code == 0, qPrintable(check));
    QVERIFY2(!check.contains("WARNING", Qt::CaseInsensitive), qPrintable(check));
    QVERIFY2(check.contains("No syntax or stream encoding errors"), qPrintable(check));

    if (tool("pdfinfo").isEmpty() || tool("pdftoppm").isEmpty())
        QSKIP("poppler-utils are not installed");
    const QString info = run(tool("pdfinfo"), {path}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")), qPrintable(info));
    const QString render = run(tool("pdftoppm"), {"-r", "10", "-f", "1", "-l", "1", "-png", path,
                                                  dir.filePath("page")}, &code);
    QVERIFY2(code == 0 && render.trimmed().isEmpty(), qPrintable(render));
    // pdftoppm pads the page number to the width of the page count, so 99 pages give page-01.png
    // and 1 or 2 pages give page-1.png.
    QImage first(dir.filePath(pages >= 10 ? (pages >= 100 ? "page-001.png" : "page-01.png") : "page-1.png"));
    QVERIFY(!first.isNull());
    // The picture (red to blue) shows near the top-left corner of the visible area.
    const QColor c = first.pixelColor(int((36 + 30) * 10 / 72.0), int((18 + 50) * 10 / 72.0));
    // Only a clearly red or blue pixel passes: white gives 510 against 610, and gray or green fail
    // as well.
    QVERIFY2(c.red() + c.blue() > 2 * c.green() + 100, qPrintable(c.name()));
}

void tst_PDFDocumentWriter::progressRisesToOne()
{
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>(612, 792));
    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    QByteArray out;
    QVERIFY(writer.WriteToString(out, &listener));
    // Nine objects: header, catalog, pages, resources, content, page, info, xref, trailer.
    QCOMPARE(listener.fractions.size(), 9);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(listener.fractions.at(i), i / 8.0);
    QVERIFY(listener.errors.isEmpty());
}

void tst_PDFDocumentWriter::listenerStopsAtOnce()
{
    auto doc = worksheetDocument(2, kJpegStub);
    const auto page = doc->Page(0);
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    // With stopAfter at 0 the listener stops the write at its first report, which is at fraction
    // 0.
    listener.stopAfter = 0;
    QByteArray out("unchanged");
    QVERIFY(!writer.WriteToString(out, &listener));
    // A stopped write leaves the target string as it was.
    QCOMPARE(out, QByteArray("unchanged"));
    QCOMPARE(listener.fractions, QList<double>{0.0});
    QVERIFY(listener.errors.isEmpty());
    // Every object was still cleared: the pictures let go of their image objects.
    QCOMPARE(page->Count(), 0);
}

void tst_PDFDocumentWriter::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    // Format 7 is not accepted, so the write fails with error 9 and the message shown below.
    auto picture = std::make_shared<FakePicture>(QByteArray("x"), 7, 1, 1);
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(612, 792);
    page->Append(std::make_shared<FakeContent>("0 g\n"));
    page->Append(picture);
    doc.AppendPage(page);

    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    QVERIFY(!writer.WriteToFile(path, &listener));
    QCOMPARE(listener.errors, QList<int>{9});
    QCOMPARE(listener.messages, QStringList{"Invalid image format 7."});
    QCOMPARE(readFile(path), QByteArray("the old file"));
    // Only the old file is in the folder, so nothing written on the way is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pdf"});
    QVERIFY(!picture->xobject()); // cleared although the write failed
    QCOMPARE(page->Count(), 0);
}

void tst_PDFDocumentWriter::uncreatableFileLeavesDocumentUnchanged()
{
    QTemporaryDir dir;
    auto doc = worksheetDocument(2, testJpeg());
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    // The folder does not exist, so the file cannot be created: error 12.
    QVERIFY(!writer.WriteToFile(dir.filePath("missing/folder/x.pdf"), &listener));
    QCOMPARE(listener.errors, QList<int>{12});
    // A write that cannot create its file neither marks the document as written nor clears its
    // pages, so all four items of page 0 remain and the document can still be saved elsewhere.
    QVERIFY(!doc->IsWritten());
    QCOMPARE(doc->Page(0)->Count(), 4);
    QVERIFY(doc->SavePDF(dir.filePath("x.pdf")));
    QCOMPARE(PDFCheck::checkFrame(readFile(dir.filePath("x.pdf"))), QString());
}

void tst_PDFDocumentWriter::documentIsWrittenOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("once.pdf");
    auto doc = worksheetDocument(3, testJpeg());
    QVERIFY(doc->SavePDF(path));
    const QByteArray first = readFile(path);
    QVERIFY(doc->IsWritten());
    QCOMPARE(doc->PageCount(), 3);

    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    QVERIFY(!writer.WriteToFile(path, &listener));
    // 14 refuses a second write, and the first file is not touched.
    QCOMPARE(listener.errors, QList<int>{14});
    QCOMPARE(readFile(path), first);
    QVERIFY(!doc->SavePDF(dir.filePath("again.pdf")));
    QVERIFY(!QFile::exists(dir.filePath("again.pdf")));
    // Generating code for a document that has already been written gives nothing.
    QCOMPARE(doc->GeneratePDFCode(), QByteArray());
}

void tst_PDFDocumentWriter::objectsClearedAfterWrite()
{
    auto doc = worksheetDocument(2, testJpeg());
    std::weak_ptr<PDFPage> page = doc->Page(0);
    // Item 2 of page 0 is the first of the two appended copies of the picture.
    auto picture = std::dynamic_pointer_cast<FakePicture>(doc->Page(0)->Item(2));
    QVERIFY(picture);
    QVERIFY(!doc->GeneratePDFCode().isEmpty());
    QCOMPARE(doc->Page(0)->Count(), 0);
    QCOMPARE(doc->Page(1)->Count(), 0);
    QVERIFY(!doc->Page(0)->IsAlreadyAdded());
    QVERIFY(!picture->xobject());
    QCOMPARE(picture->dataRequests, 1); // a shared image object asks its first picture only
    doc.reset();
    QVERIFY(page.expired()); // no cycle keeps the pages alive
}

void tst_PDFDocumentWriter::noSourceDocument()
{
    PDFDocumentWriter writer;
    QByteArray out("kept");
    // Without a source document every write entry point fails and touches nothing.
    QVERIFY(!writer.WriteToString(out, nullptr));
    QCOMPARE(out, QByteArray("kept"));
    QTemporaryDir dir;
    QVERIFY(!writer.WriteToFile(dir.filePath("none.pdf"), nullptr));
    QVERIFY(!QFile::exists(dir.filePath("none.pdf")));
    PDFDocument doc;
    writer.SourceDocument = &doc;
    // A null stream fails too, and the document is not marked as written.
    QVERIFY(!writer.WriteDocument(nullptr, nullptr));
    QVERIFY(!doc.IsWritten());
}

// An item whose content text fails with an error that is not the writer's own.
class ThrowingContent : public FakeContent
{
public:
    // Throws a plain std::runtime_error while the page's content text is generated, not a
    // PDFDocumentException.
    QByteArray _GetPDFCode(const PDFXObjectList &, double, PDFGraphicsState &) override
    {
        throw std::runtime_error("drawing failed");
    }
};

void tst_PDFDocumentWriter::otherExceptionsPassAfterClearing()
{
    auto doc = worksheetDocument(1, kJpegStub);
    auto picture = std::dynamic_pointer_cast<FakePicture>(doc->Page(0)->Item(2));
    doc->Page(0)->Append(std::make_shared<ThrowingContent>());
    QTemporaryDir dir;
    // The foreign exception comes out of SavePDF, but only after the objects have been cleared,
    // and no file is left behind.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, doc->SavePDF(dir.filePath("x.pdf")));
    QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
    QVERIFY(!picture->xobject());
    QCOMPARE(doc->Page(0)->Count(), 0);
}

// A stream that fails from its third write on.
class FailingStream : public Writeable
{
public:
    // Counts the writes; the failure shows only through WriteError, not as an exception, so the
    // writer has to ask after each write.
    void Write(const QByteArray &) override { ++writes; }
    void Flush() override {}
    // True from the third write on.
    bool WriteError() const override { return writes >= 3; }
    int writes = 0;
};

void tst_PDFDocumentWriter::streamErrorStopsTheWrite()
{
    auto doc = worksheetDocument(2, kJpegStub);
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    FailingStream stream;
    RecordingListener listener;
    QVERIFY(!writer.WriteDocument(&stream, &listener));
    // The writer stops at the write that first reports the error, so no fourth write is made.
    QCOMPARE(stream.writes, 3);
    // Only two progress reports were made before the writer stopped.
    QCOMPARE(listener.fractions.size(), 2);
    QCOMPARE(doc->Page(0)->Count(), 0);
}

// An item whose font cannot be found while the page adds its objects.
class MissingFontContent : public FakeContent
{
public:
    // Throws while the page collects its objects, before anything is written, with error 7.
    void _AddObjects(PDFObjectArray &, PDFResourcesDictionary &, bool) override
    {
        throw PDFDocumentException(QStringLiteral("Could not find font \"Nowhere Sans\"."), 7);
    }
};

void tst_PDFDocumentWriter::errorWhileBuildingKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    // A first, successful save puts a valid file at the path.
    QVERIFY(worksheetDocument(1, testJpeg())->SavePDF(path));
    const QByteArray old = readFile(path);

    auto doc = worksheetDocument(2, testJpeg());
    auto picture = std::dynamic_pointer_cast<FakePicture>(doc->Page(0)->Item(2));
    // The error comes on the second page, after the first page's objects have already been added.
    doc->Page(1)->Append(std::make_shared<MissingFontContent>());
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    QVERIFY(!writer.WriteToFile(path, &listener));
    QCOMPARE(listener.errors, QList<int>{7});
    // No progress was reported: the failure came while the objects were being collected, before
    // any writing began.
    QVERIFY(listener.fractions.isEmpty());
    QCOMPARE(readFile(path), old);
    QVERIFY(!picture->xobject()); // the first page's objects were cleared
    QCOMPARE(doc->Page(0)->Count(), 0);
    QCOMPARE(doc->Page(1)->Count(), 0);
}

void tst_PDFDocumentWriter::fileTooLargeForTheSystem_data()
{
    QTest::addColumn<int>("room");
    // Room for 8 KiB: the writes themselves fail. Room for all but the last byte: every write
    // lands in the file's buffer, and only the final flush before the commit fails.
    QTest::newRow("a write fails") << 8192;
    // A room of zero or less selects a limit of the generated size minus one byte.
    QTest::newRow("the final flush fails") << -1;
}

// The file size limit of the system (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write
// fails with EFBIG instead of killing the process) makes the real save file fail, in a child
// process of its own.
void tst_PDFDocumentWriter::fileTooLargeForTheSystem()
{
    QFETCH(int, room);
    const QByteArray jpeg = testJpeg();
    QVERIFY(!jpeg.isEmpty());
    // This document is generated only to learn its size; generating uses it up, so the child
    // builds its own.
    const qsizetype size = worksheetDocument(300, jpeg)->GeneratePDFCode().size();
    QVERIFY(size > 65536);
    // For example, a 200000-byte document gives a limit of 199999.
    const rlim_t limit = room > 0 ? rlim_t(room) : rlim_t(size - 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("sheets.pdf");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    const ChildOutcome child = RunInChild([&] {
        // Set inside the child, so the test process itself keeps its normal file-size limit and
        // signal handling.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        auto doc = worksheetDocument(300, jpeg);
        PDFDocumentWriter writer;
        writer.SourceDocument = doc.get();
        RecordingListener listener;
        const bool ok = writer.WriteToFile(path, &listener);
        // Three lines: the outcome, the first error number (0 when there is none) and the first
        // message.
        return QByteArray(ok ? "written" : "failed") + '\n' + QByteArray::number(listener.errors.value(0)) + '\n'
               + listener.messages.value(0).toUtf8();
    });
    QVERIFY(child.started);
    // The child must exit normally with status 0; had the signal not been ignored, it would be
    // killed instead.
    QVERIFY(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);
    const QByteArray &report = child.report;

    const QList<QByteArray> lines = report.split('\n');
    QCOMPARE(lines.value(0), QByteArray("failed"));
    // 12 is the number for a file that could not be written.
    QCOMPARE(lines.value(1), QByteArray("12"));
    // The file and the cause, not "Unknown error".
    QCOMPARE(QString::fromUtf8(lines.value(2)), QStringLiteral("Could not write the file %1: File too large").arg(path));
    // Written whole or not at all: the old file stands, and no part file is left beside it.
    QCOMPARE(readFile(path), QByteArray("the old file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheets.pdf"});
}

void tst_PDFDocumentWriter::causeOfAFailedWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing folder";
    QTest::newRow("a file where a folder should be") << "file as folder";
    QTest::newRow("a folder where the file should be") << "folder as file";
    QTest::newRow("a folder only root may write") << "locked folder";
    QTest::newRow("a read-only disk") << "read-only disk";
    QTest::newRow("a full disk") << "full disk";
}

// A file that cannot be written says why, in a sentence a user can act on, and the old file
// stays as it was.
void tst_PDFDocumentWriter::causeOfAFailedWrite()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.path();
    std::unique_ptr<ScratchDisk> disk;
    QString path, cause, old;
    // Writes a marker file and remembers it as old, so the end of the test can check it was kept.
    auto keepOld = [&](const QString &file) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the old file");
        old = file;
    };
    if (kind == "missing folder") {
        path = base + "/no such folder/sheets.pdf";
        cause = QStringLiteral("The folder \"%1/no such folder\" does not exist.").arg(base);
    } else if (kind == "file as folder") {
        keepOld(base + "/plain.txt");
        path = base + "/plain.txt/inside/sheets.pdf";
        cause = QStringLiteral("\"%1/plain.txt\" is a file, not a folder.").arg(base);
    } else if (kind == "folder as file") {
        // A folder with the target's name, holding a file so that it is not empty.
        QVERIFY(QDir(base).mkdir("sheets.pdf"));
        keepOld(base + "/sheets.pdf/inside.txt");
        path = base + "/sheets.pdf";
        cause = QStringLiteral("\"%1/sheets.pdf\" is a folder.").arg(base);
    } else if (kind == "locked folder") {
        // Gives group and others read and search rights on the base folder, so another user can
        // reach locked inside it, while only the owner may write.
        QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        // Created by the test's own user, so the other user the write runs as later cannot write
        // into it.
        QVERIFY(QDir(base).mkdir("locked"));
        keepOld(base + "/locked/sheets.pdf");
        path = old;
        cause = QStringLiteral("The folder \"%1/locked\" cannot be written.").arg(base);
    } else {
        // A 64 KiB file system, smaller than the 300-page document checked below, so the full-disk
        // case runs out of room.
        disk = std::make_unique<ScratchDisk>(64 * 1024);
        if (!disk->mounted())
            QSKIP("no disk of its own can be mounted here (needs root)");
        keepOld(disk->filePath("sheets.pdf"));
        path = old;
        if (kind == "read-only disk") {
            QVERIFY(disk->makeReadOnly());
            cause = QStringLiteral("The folder \"%1\" cannot be written: Read-only file system.").arg(disk->path());
        } else {
            // The full-disk cause names only the error, not the folder.
            cause = QStringLiteral("No space left on device.");
        }
    }

    // This first document is only measured; generating uses it up, so a fresh one is built for the
    // write.
    auto doc = worksheetDocument(300, testJpeg());
    QVERIFY(doc->GeneratePDFCode().size() > 64 * 1024);
    doc = worksheetDocument(300, testJpeg());
    PDFDocumentWriter writer;
    writer.SourceDocument = doc.get();
    RecordingListener listener;
    bool written = false;
    if (kind == "locked folder") {
        // The write runs while nobody is in scope, and the case is skipped where another user's
        // access cannot be taken.
        FileAccessAsNobody nobody;
        if (!nobody.active())
            QSKIP("files cannot be reached as another user here (needs root)");
        written = writer.WriteToFile(path, &listener);
    } else {
        written = writer.WriteToFile(path, &listener);
    }
    QVERIFY(!written);
    QCOMPARE(listener.errors, QList<int>{12});
    QCOMPARE(listener.causes.value(0), cause);
    if (!old.isEmpty())
        QCOMPARE(readFile(old), QByteArray("the old file"));
    if (disk) // nothing half-written is left beside it
        QCOMPARE(QDir(disk->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sheets.pdf"});
}

QTEST_GUILESS_MAIN(tst_PDFDocumentWriter)
#include "tst_PDFDocumentWriter.moc"
