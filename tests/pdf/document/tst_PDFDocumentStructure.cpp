/*
 * Checks the fixed pieces that frame every written PDF: the header bytes, the cross-reference
 * table built from object offsets, the trailer that points back at that table, the information
 * dictionary built from a document's metadata, and the writer's exception type. PlacedObject lets
 * the table be fed numbered objects at chosen offsets without generating any content. Objects are
 * collected into one PDFObjectArray through _AddObjects, and the table reads its entries from the
 * array it is handed, so the order of appending fixes the numbers the trailer refers to.
 */
#include <QtTest>

#include "PDFDocument.h"
#include "PDFDocumentCatalogObject.h"
#include "PDFDocumentCrossReferenceTable.h"
#include "PDFDocumentException.h"
#include "PDFDocumentFooter.h"
#include "PDFDocumentHeader.h"
#include "PDFDocumentInfoObject.h"
#include "PDFDocumentPagesObject.h"
#include "PDFUtil.h"

namespace {

// A numbered object standing at a chosen byte offset.
class PlacedObject : public PDFNumberedObject
{
public:
    // Sets the offset directly, so the table gets a known value without any code being generated;
    // _GetPDFCode returns nothing for the same reason.
    explicit PlacedObject(qint64 offset) { mByteOffset = offset; }
    QByteArray _GetPDFCode(qint64) override { return {}; }
    // Appending itself is all it does, so it takes the next slot in the array and has no children
    // and no references to clear.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *) override { appendSelf(objects); }
    void _ClearReferences() override {}
};

} // namespace

class tst_PDFDocumentStructure : public QObject
{
    Q_OBJECT

private slots:
    void header();
    void crossReferenceTable();
    void offsetBeyondTenDigits();
    void information_data();
    void information();
    void timeStamp();
    void exceptionCarriesMessageAndNumber();
};

void tst_PDFDocumentStructure::header()
{
    PDFDocumentHeader h;
    const QByteArray text = h._GetPDFCode(0);
    // 15 bytes: the eight-character version line, its newline, a percent sign, four bytes and a
    // closing newline.
    QCOMPARE(text.size(), 15);
    QCOMPARE(text, QByteArray("%PDF-1.5\n%\x82\x9D\xF3\xC7\n"));
    QCOMPARE(h._GetObjectIndex(), -1);
}

void tst_PDFDocumentStructure::crossReferenceTable()
{
    PDFObjectArray objects;
    std::make_shared<PDFDocumentHeader>()->_AddObjects(objects, nullptr);
    for (qint64 offset : {15, 64, 1234567})
        std::make_shared<PlacedObject>(offset)->_AddObjects(objects, nullptr);
    auto xref = std::make_shared<PDFDocumentCrossReferenceTable>();
    // The table gets a copy of the array as it stands, with the header and three placed objects;
    // appending the table itself on the next line does not change that copy.
    xref->ObjectArray = objects;
    xref->_AddObjects(objects, nullptr);
    // The count is only known once code has been generated, so it is still 0 here.
    QCOMPARE(xref->GetDocumentObjectCount(), 0);
    // Entry 0 is the free head of the list, and each offset is padded to ten digits; "0 4" counts
    // that free entry plus the three placed objects, and the header gets no entry.
    QCOMPARE(xref->_GetPDFCode(2000),
             QByteArray("xref\n0 4\n0000000000 65535 f \n0000000015 00000 n \n0000000064 00000 n \n"
                        "0001234567 00000 n \n"));
    QCOMPARE(xref->GetDocumentObjectCount(), 3);
    QCOMPARE(xref->_GetObjectIndex(), -1);

    auto catalog = std::make_shared<PDFDocumentCatalogObject>();
    auto info = std::make_shared<PDFDocumentInfoObject>();
    catalog->_AddObjects(objects, nullptr);
    info->_AddObjects(objects, nullptr);
    PDFDocumentFooter footer;
    footer.XrefTable = xref;
    footer.DocumentCatalogObject = catalog;
    footer.DocumentInfoObject = info;
    // startxref carries 2000, the offset the table was written at, not the 3000 given to the
    // footer; /Size 4 matches the table's four entries, and the catalog and information objects,
    // appended after the table, are referred to as 5 and 6.
    QCOMPARE(footer._GetPDFCode(3000),
             QByteArray("trailer\n<< /Size 4 /Root 5 0 R /Info 6 0 R >>\nstartxref\n2000\n%%EOF"));
    QCOMPARE(footer._GetObjectIndex(), -1);
    // Clearing drops the footer's shared pointers and the table's array, so none of these objects
    // keeps the others alive.
    footer._ClearReferences();
    QVERIFY(!footer.XrefTable && !footer.DocumentCatalogObject && !footer.DocumentInfoObject);
    xref->_ClearReferences();
    QVERIFY(xref->ObjectArray.isEmpty());
}

void tst_PDFDocumentStructure::offsetBeyondTenDigits()
{
    PDFObjectArray objects;
    // kMaxOffset is written as 9999999999, the largest offset that fits the ten digits of an
    // entry.
    std::make_shared<PlacedObject>(PDFDocumentCrossReferenceTable::kMaxOffset)->_AddObjects(objects, nullptr);
    PDFDocumentCrossReferenceTable xref;
    xref.ObjectArray = objects;
    QVERIFY(xref._GetPDFCode(100).contains("9999999999 00000 n \n"));
    // The array still holds the first object, so the table now has two entries, and the second is
    // one past ten digits.
    std::make_shared<PlacedObject>(PDFDocumentCrossReferenceTable::kMaxOffset + 1)->_AddObjects(objects, nullptr);
    xref.ObjectArray = objects;
    try {
        xref._GetPDFCode(100);
        QFAIL("no exception");
    } catch (const PDFDocumentException &e) {
        // 13 is the error number for an offset the table cannot write; the table returns no
        // partial text.
        QCOMPARE(e.ErrorNumber(), 13);
    }
}

void tst_PDFDocumentStructure::information_data()
{
    QTest::addColumn<QStringList>("metadata"); // title, author, subject, keywords, creator, producer
    QTest::addColumn<QByteArray>("entries");
    // Expected values pass through the same escaping the writer uses, so the rows check which
    // entries appear and in what order, not the escaping itself.
    const auto e = [](const char *text) { return PDFUtil::EncodeStringForPDF(QString::fromUtf8(text)); };
    QTest::newRow("none") << QStringList{"", "", "", "", "", ""} << QByteArray();
    QTest::newRow("all") << QStringList{"T", "A", "S", "K", "C", "P"}
                         << "/Title (" + e("T") + ") /Author (" + e("A") + ") /Subject (" + e("S") + ") /Keywords ("
            + e("K") + ") /Creator (" + e("C") + ") /Producer (" + e("P") + ") ";
    // An empty producer takes the creator's value.
    QTest::newRow("producer from creator") << QStringList{"", "", "", "", "Orvanto", ""}
                                           << "/Creator (" + e("Orvanto") + ") /Producer (" + e("Orvanto") + ") ";
    // A lone space is not treated as empty.
    QTest::newRow("spaces are written") << QStringList{" ", "", "", "", "", ""} << "/Title (" + e(" ") + ") ";
    QTest::newRow("escaped") << QStringList{"a(b)\\\r", "", "", "", "", ""} << "/Title (" + e("a(b)\\\r") + ") ";
}

void tst_PDFDocumentStructure::information()
{
    QFETCH(QStringList, metadata);
    QFETCH(QByteArray, entries);
    PDFDocument doc;
    doc.Title = metadata[0];
    doc.Author = metadata[1];
    doc.Subject = metadata[2];
    doc.Keywords = metadata[3];
    doc.CreatorApp = metadata[4];
    doc.ProducerApp = metadata[5];
    auto info = std::make_shared<PDFDocumentInfoObject>(&doc);
    // Six default slots come first, so the information object takes index 6 and its text begins "6
    // 0 obj".
    PDFObjectArray objects(6);
    info->_AddObjects(objects, nullptr);
    const QByteArray text = info->_GetPDFCode(0);
    // Both dates come from the time of the write, so only their form is fixed: 14 digits each, and
    // the two must be equal.
    static const QRegularExpression form(
        QStringLiteral("^6 0 obj << /CreationDate \\(D:(\\d{14})\\) /ModDate \\(D:(\\d{14})\\) "));
    const auto m = form.match(QString::fromLatin1(text));
    QVERIFY2(m.hasMatch(), text.constData());
    QCOMPARE(m.captured(1), m.captured(2));
    // After the dates, the remaining entries must follow exactly, each with a trailing space,
    // before the closing ">> endobj".
    QCOMPARE(text.mid(m.capturedLength()), entries + ">> endobj\n");
}

void tst_PDFDocumentStructure::timeStamp()
{
    QCOMPARE(PDFDocumentInfoObject::TimeStamp(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
             QByteArray("20260102030405"));
    // Years below 1000 are padded to four digits, so the stamp always has 14 digits.
    QCOMPARE(PDFDocumentInfoObject::TimeStamp(QDateTime(QDate(999, 12, 31), QTime(23, 59, 59))),
             QByteArray("09991231235959"));
}

void tst_PDFDocumentStructure::exceptionCarriesMessageAndNumber()
{
    const PDFDocumentException e(QStringLiteral("Invalid image format 2."), 9);
    QCOMPARE(e.Message(), QStringLiteral("Invalid image format 2."));
    QCOMPARE(e.ErrorNumber(), 9);
}

QTEST_APPLESS_MAIN(tst_PDFDocumentStructure)
#include "tst_PDFDocumentStructure.moc"
