/*
 * Tests PDFPage and the page list of PDFDocument: how margins turn a sheet into a visible area,
 * how the content stream is framed for those margins, how images are named, how a page registers
 * its objects once per write, and how edits to the content and page lists are bounded and checked.
 * Most tests generate PDF text and search it for exact bytes, so the object numbers in the
 * expected strings depend on registration order: pages object 2, then per page the resources, any
 * images, the content stream and the page. The last tests check that duplicate pages and sheet
 * sizes or margins a reader cannot show are refused, either when set or when the document is
 * written.
 */
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "FakeContent.h"
#include "PDFCheck.h"
#include "PDFDocument.h"
#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentPagesObject.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"
#include "PDFWriteEventListener.h"
#include "RecordingListener.h"

class tst_PDFPage : public QObject
{
    Q_OBJECT

private slots:
    void constructorAndMargins();
    void contentFrame_data();
    void contentFrame();
    void contentStreamLengthCountsBytes();
    void threeImageNames();
    void addedOnce();
    void contentList();
    void documentPageList();
    void samePageTwiceIsRefused();
    void sizesAndMarginsReadersCannotShow_data();
    void sizesAndMarginsReadersCannotShow();
    void sheetsReadersCannotShowAreNotWritten_data();
    void sheetsReadersCannotShowAreNotWritten();
};

namespace {

// A document whose page list is filled directly, as a subclass may.
class RawDocument : public PDFDocument
{
public:
    // Appends to mPages directly, skipping the null and duplicate checks of AppendPage, so the
    // test can reach the writer's own duplicate check.
    void appendRaw(std::shared_ptr<PDFPage> page) { mPages.append(std::move(page)); }
};

} // namespace

void tst_PDFPage::constructorAndMargins()
{
    // Visible size is the sheet less its margins: 612 - 36 - 36 = 540 wide and 792 - 18 - 18 = 756
    // high.
    PDFPage sheet(612, 792, 36, 36, 18, 18);
    QCOMPARE(sheet.PhysicalWidth(), 612.0);
    QCOMPARE(sheet.PhysicalHeight(), 792.0);
    QCOMPARE(sheet.VisibleWidth, 540.0);
    QCOMPARE(sheet.VisibleHeight, 756.0);

    PDFPage page(612, 792, 0, 0, 0, 0);
    QCOMPARE(page.VisibleWidth, 612.0);
    // Each setter recomputes the visible size from the stored margins: 612 - 20 = 592, and after
    // the sheet narrows to 600 it is 600 - 20 = 580.
    page.setMarginLeft(20);
    QCOMPARE(page.PhysicalWidth(), 612.0);
    QCOMPARE(page.VisibleWidth, 592.0);
    page.setPhysicalWidth(600);
    QCOMPARE(page.VisibleWidth, 580.0);
    QCOMPARE(page.MarginLeft(), 20.0);
    page.setMarginTop(900); // not checked: the visible size goes negative
    QCOMPARE(page.VisibleHeight, -108.0);
    QCOMPARE(page.PhysicalHeight(), 792.0);
}

void tst_PDFPage::contentFrame_data()
{
    QTest::addColumn<QList<int>>("margins"); // left, right, top, bottom
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<double>("itemPageHeight");
    // The two items' code is joined as appended; the first ends in a line feed and the second does
    // not.
    const QByteArray items = "0 g\n1 w";
    // With margins, the stream first shifts the origin by the left and bottom margins (cm), then
    // clips to the visible rectangle (re W n), so items draw in visible-area coordinates.
    QTest::newRow("all margins") << QList<int>{36, 36, 18, 18}
                                 << "1 0 0 1 36 18 cm\n0 0 540 756 re W n\n" + items << 756.0;
    QTest::newRow("bottom only") << QList<int>{0, 0, 0, 10} << "1 0 0 1 0 10 cm\n0 0 612 782 re W n\n" + items
                                 << 782.0;
    // With left and bottom margins at zero no shift is written, but the clip still trims the right
    // margin: 612 - 10 = 602.
    QTest::newRow("right only") << QList<int>{0, 10, 0, 0} << "0 0 602 792 re W n\n" + items << 792.0;
    // Without margins neither shift nor clip is written and the items get the full 792 height.
    QTest::newRow("none") << QList<int>{0, 0, 0, 0} << items << 792.0;
}

void tst_PDFPage::contentFrame()
{
    QFETCH(QList<int>, margins);
    QFETCH(QByteArray, content);
    QFETCH(double, itemPageHeight);
    PDFDocument doc;
    // The margins are passed in the order left, right, top, bottom.
    auto page = std::make_shared<PDFPage>(612, 792, margins[0], margins[1], margins[2], margins[3]);
    auto first = std::make_shared<FakeContent>("0 g\n");
    page->Append(first);
    page->Append(std::make_shared<FakeContent>("1 w")); // no line feed: "endstream" follows directly
    doc.AppendPage(page);
    const QByteArray pdf = doc.GeneratePDFCode();
    // The content stream is object 4 and the page object 5 follows it directly; the MediaBox is
    // the whole sheet, not the visible area.
    const QByteArray stream = "4 0 obj << /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
        + "endstream\nendobj\n5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] ";
    QVERIFY2(pdf.contains(stream), pdf.constData());
    // Items are given the visible height as page height, e.g. 792 - 10 = 782 when only the bottom
    // margin is set.
    QCOMPARE(first->lastPageHeight, itemPageHeight);
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
}

void tst_PDFPage::contentStreamLengthCountsBytes()
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(100, 100);
    page->Append(std::make_shared<FakeContent>("(\xC3\xA9\xE2\x82\xAC) Tj")); // 5 characters, 10 bytes
    doc.AppendPage(page);
    const QByteArray pdf = doc.GeneratePDFCode();
    // /Length is the UTF-8 byte count 10, not the character count, so a reader takes the whole
    // stream.
    QVERIFY(pdf.contains("<< /Length 10 >>\nstream\n(\xC3\xA9\xE2\x82\xAC) Tjendstream\n"));
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
}

void tst_PDFPage::threeImageNames()
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(100, 100);
    for (int picture = 0; picture < 3; ++picture)
        page->Append(std::make_shared<FakePicture>(QByteArray("raw"), 0, 1, 1, picture));
    doc.AppendPage(page);
    const QByteArray pdf = doc.GeneratePDFCode();
    // Images are named XObj0, XObj1 and XObj2 in append order and numbered 4 to 6, after the
    // resources dictionary at 3.
    QVERIFY(pdf.contains("3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] "
                         "/XObject << /XObj0 4 0 R /XObj1 5 0 R /XObj2 6 0 R >> >> endobj\n"));
    QVERIFY(pdf.contains("/XObj2 Do Q\nendstream"));
}

void tst_PDFPage::addedOnce()
{
    auto pages = std::make_shared<PDFDocumentPagesObject>();
    PDFDocumentInfoForPDFPage info;
    info.PagesObject = pages;
    auto page = std::make_shared<PDFPage>(612, 792);
    page->Append(std::make_shared<FakeContent>("0 g\n"));
    // The single null entry keeps slot 0 free, so the first registered object gets index 1, as PDF
    // object numbers start at 1.
    PDFObjectArray objects{nullptr};
    page->_AddObjects(objects, &info);
    // A second registration in the same write adds nothing: the array stays at four entries.
    page->_AddObjects(objects, &info);
    QCOMPARE(objects.size(), 4); // placeholder, resources, content stream, page
    QCOMPARE(page->_GetObjectIndex(), 3);
    QVERIFY(page->IsAlreadyAdded());
    // Writing the page clears the added flag so a later write registers it again, and records the
    // byte offset it was written at.
    page->_GetPDFCode(100);
    QVERIFY(!page->IsAlreadyAdded());
    QCOMPARE(page->_GetByteOffset(), 100);
    // Clearing references drops the page's content items.
    page->_ClearReferences();
    QCOMPARE(page->Count(), 0);
}

void tst_PDFPage::contentList()
{
    PDFPage page(10, 10);
    auto a = std::make_shared<FakeContent>("a");
    auto b = std::make_shared<FakeContent>("b");
    page.Append(a);
    page.Append(b);
    // The same item may sit on a page more than once.
    page.Append(a);
    // Removal matches by pointer, so an equal-looking new item is not found and nothing changes.
    page.Remove(std::make_shared<FakeContent>("a")); // not on the page
    QCOMPARE(page.Count(), 3);
    page.Remove(a); // first occurrence only
    QCOMPARE(page.Count(), 2);
    QCOMPARE(page.Item(0), PDFPageContentObjectPtr(b));
    QCOMPARE(page.Item(1), PDFPageContentObjectPtr(a));
    // Index 2 is past the two remaining items; a negative index and a null item are refused the
    // same way.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, page.Item(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, page.Remove(qsizetype(-1)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, page.Append(nullptr));
}

void tst_PDFPage::documentPageList()
{
    PDFDocument doc;
    QCOMPARE(doc.PageCount(), 0);
    QVERIFY(doc.Outline);
    QVERIFY(doc.Outline->Title.isEmpty());
    auto p1 = std::make_shared<PDFPage>();
    auto p2 = std::make_shared<PDFPage>();
    // AppendPages keeps the given order; inserting p0 at 0 gives p0, p1, p2.
    doc.AppendPages({p1, p2});
    auto p0 = std::make_shared<PDFPage>();
    doc.Insert(0, p0);
    QCOMPARE(doc.Page(0), p0);
    QCOMPARE(doc.PageIndex(p1), 1);
    QCOMPARE(doc.Count(), doc.PageCount());
    // Removing a page that is not in the document leaves the list unchanged.
    doc.RemovePage(std::make_shared<PDFPage>());
    QCOMPARE(doc.Count(), 3);
    // After p1 is removed the list is p0, p2, so p2 moves to index 1.
    doc.Remove(p1);
    QCOMPARE(doc.PageIndex(p1), -1);
    QCOMPARE(doc.Page(1), p2);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, doc.Page(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, doc.RemovePage(qsizetype(5)));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, doc.InsertPage(4, p1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, doc.AppendPage(nullptr));
    // Every refused call above left the two pages in place.
    QCOMPARE(doc.PageCount(), 2);
}

void tst_PDFPage::samePageTwiceIsRefused()
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>();
    auto other = std::make_shared<PDFPage>();
    doc.AppendPage(page);
    // Every way of adding refuses a page that is already in the document.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, doc.AppendPage(page));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, doc.Append(page));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, doc.InsertPage(0, page));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, doc.AppendPages({other, other}));
    QCOMPARE(doc.PageCount(), 2); // the first of the two was taken
    QCOMPARE(doc.PageIndex(page), 0);

    // A page list filled around the checks: the write refuses the page instead of naming it
    // twice in the page tree.
    RawDocument raw;
    auto twice = std::make_shared<PDFPage>();
    raw.appendRaw(twice);
    raw.appendRaw(std::make_shared<PDFPage>());
    // The same page sits at positions 1 and 3.
    raw.appendRaw(twice);
    PDFDocumentWriter writer;
    writer.SourceDocument = &raw;
    RecordingListener listener;
    QByteArray out;
    // The write fails with event number 16, and the message counts pages from 1, so the third
    // entry is "Page 3".
    QVERIFY(!writer.WriteToString(out, &listener));
    QCOMPARE(listener.number(), 16);
    QCOMPARE(listener.message(), QStringLiteral("Page 3 of the document is the same page as an earlier one."));
}

void tst_PDFPage::sizesAndMarginsReadersCannotShow_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("size");   // refused as a sheet size
    QTest::addColumn<bool>("margin"); // refused as a margin
    // 14400 points is 200 inches at 72 points per inch, the largest size accepted; zero is allowed
    // as a margin but not as a sheet size.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::nan("") << true << true;
    QTest::newRow("infinity") << inf << true << true;
    QTest::newRow("minus infinity") << -inf << true << true;
    QTest::newRow("negative") << -1.0 << true << true;
    QTest::newRow("zero") << 0.0 << true << false;
    QTest::newRow("beyond 200 inches") << 14400.5 << true << true;
    QTest::newRow("1e20") << 1e20 << true << true;
    QTest::newRow("200 inches") << 14400.0 << false << false;
    QTest::newRow("a fraction of a point") << 0.25 << false << false;
}

void tst_PDFPage::sizesAndMarginsReadersCannotShow()
{
    QFETCH(double, value);
    QFETCH(bool, size);
    QFETCH(bool, margin);
    // Only invalid_argument counts as refused; any other exception escapes and fails the test.
    auto refused = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::invalid_argument &) {
            return true;
        }
        return false;
    };
    QCOMPARE(refused([&] { PDFPage(value, 792); }), size);
    QCOMPARE(refused([&] { PDFPage(612, value); }), size);
    PDFPage page(612, 792, 36, 36, 18, 18);
    QCOMPARE(refused([&] { page.setPhysicalWidth(value); }), size);
    QCOMPARE(refused([&] { page.setPhysicalHeight(value); }), size);
    // A refused value changes nothing.
    PDFPage margins(612, 792, 36, 36, 18, 18);
    for (auto set : {&PDFPage::setMarginLeft, &PDFPage::setMarginRight, &PDFPage::setMarginTop, &PDFPage::setMarginBottom})
        QCOMPARE(refused([&] { (margins.*set)(value); }), margin);
    // After refusals, margins and visible size keep their values: 36 + 36 + 18 + 18 = 108.
    if (margin) {
        QCOMPARE(margins.VisibleWidth, 540.0);
        QCOMPARE(margins.VisibleHeight, 756.0);
        QCOMPARE(margins.MarginLeft() + margins.MarginRight() + margins.MarginTop() + margins.MarginBottom(), 108.0);
    }
    // The constructor checks margins as well as sizes.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PDFPage(612, 792, -1, 0, 0, 0));
}

void tst_PDFPage::sheetsReadersCannotShowAreNotWritten_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("written");
    QTest::newRow("as made") << 0 << true;
    QTest::newRow("margins larger than the sheet") << 1 << false;
    QTest::newRow("margins leaving nothing") << 2 << false;
    QTest::newRow("visible width NaN") << 3 << false;
    QTest::newRow("visible height infinite") << 4 << false;
    QTest::newRow("visible width negative") << 5 << false;
    QTest::newRow("sheet beyond 200 inches") << 6 << false;
    QTest::newRow("sheet of 200 inches") << 7 << true;
}

void tst_PDFPage::sheetsReadersCannotShowAreNotWritten()
{
    QFETCH(int, change);
    QFETCH(bool, written);
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
    page->Append(std::make_shared<FakeContent>("0 0 m 10 10 l S\n"));
    switch (change) {
    // A top margin of 900 leaves a visible height of 792 - 900 - 18 = -126, which the setter lets
    // through but the writer refuses.
    case 1: page->setMarginTop(900); break;
    // Margins of 300 and 312 leave a visible width of 612 - 612 = 0.
    case 2: page->setMarginLeft(300); page->setMarginRight(312); break;
    // The visible sizes are public fields, so writing them directly bypasses the setters' checks
    // and only the writer can catch them.
    case 3: page->VisibleWidth = std::nan(""); break;
    case 4: page->VisibleHeight = std::numeric_limits<double>::infinity(); break;
    case 5: page->VisibleWidth = -540; break;
    // By the row names, the sheet counts as visible width plus 72 points of side margins: 14400 +
    // 72 is past 200 inches, while 14328 + 72 = 14400 is exactly the limit.
    case 6: page->VisibleWidth = 14400; break;
    case 7: page->VisibleWidth = 14400 - 72; break;
    default: break;
    }
    doc.AppendPage(page);
    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    QByteArray out;
    QCOMPARE(writer.WriteToString(out, &listener), written);
    if (written) {
        QCOMPARE(PDFCheck::checkFrame(out), QString());
        QCOMPARE(listener.number(), 0);
    } else {
        // A sheet that cannot be shown is reported as event 15, and nothing is written to the
        // output.
        QCOMPARE(listener.number(), 15);
        QVERIFY2(listener.message().startsWith(QStringLiteral("A page of ")), qPrintable(listener.message()));
        QVERIFY(out.isEmpty());
        QCOMPARE(page->Count(), 0); // cleared all the same
    }
}

QTEST_APPLESS_MAIN(tst_PDFPage)
#include "tst_PDFPage.moc"
