/*
 * Tests the written form of PDFResourcesDictionary: an empty dictionary holds only the ProcSet,
 * registered images and fonts appear under /XObject and /Font by object number, and clearing
 * references empties both lists. The last test writes two pages whose text shares one font,
 * checking that the font object is written once and referenced from each page's dictionary.
 * TestFont registers itself only while it has no object index, and FakeText adds the font to a
 * page's resources the first time that page uses it. When the Helvetica face cannot be made, the
 * font tests fail with a missing-font message.
 */
#include "support/MissingFont.h"
#include <QtTest>

#include "FakeContent.h"
#include "PDFCheck.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFPage.h"
#include "PDFResourcesDictionary.h"
#include "PDFFont.h"
#include "PDFFontUtil.h"

namespace {

// A standard-font dictionary over an installed face, numbered once per write.
class TestFont : public PDFFont
{
public:
    // The base constructor gets a face name; the PostScript name written as /BaseFont is then
    // replaced with the given one.
    explicit TestFont(const QString &postScriptName) : PDFFont(QStringLiteral("DejaVu Sans"), false, false)
    {
        mPostScriptFontName = postScriptName;
    }
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *) override
    {
        // An index above zero means the font is already numbered, so the second page's text does
        // not append it again; this keeps the font object single.
        if (mObjectIndex <= 0)
            appendSelf(objects);
    }
    QByteArray _GetPDFCode(qint64 byteOffset) override
    {
        mByteOffset = byteOffset;
        return QByteArray::number(mObjectIndex) + " 0 obj << /Type /Font /Subtype /Type1 /BaseFont /"
            + mPostScriptFontName.toLatin1() + " >> endobj\n";
    }
    void _ClearReferences() override {}
};

// A text item that shares one font object per long font name within a write.
class FakeText : public FakeContent
{
public:
    FakeText(std::shared_ptr<TestFont> font, QByteArray text) : mFont(std::move(font)), mText(std::move(text)) {}
    void _AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources, bool) override
    {
        // The key comes from the long font name, so the second item on a page finds the font
        // already in that page's resources.
        const QString key = PDFUtil::GenerateLongFontName(mFont->FontName(), false, false);
        if (!resources.Fonts.contains(key)) {
            resources.Fonts.insert(key, mFont);
            mFont->_AddObjects(objects, nullptr);
        }
    }
    QByteArray _GetPDFCode(const PDFXObjectList &, double pageHeight, PDFGraphicsState &) override
    {
        // PDF y runs up from the bottom, so pageHeight - 72 places the text 72 points below the
        // top; with no margins that is 792 - 72 = 720.
        return "BT /" + mFont->PostScriptName().toLatin1() + " 12 Tf 72 " + QByteArray::number(pageHeight - 72)
            + " Td (" + mText + ") Tj ET\n";
    }

private:
    std::shared_ptr<TestFont> mFont;
    QByteArray mText;
};

std::shared_ptr<TestFont> helvetica()
{
    try {
        return std::make_shared<TestFont>(QStringLiteral("Helvetica"));
    } catch (const PDFDocumentException &) {
        // An empty pointer lets the test report a missing font instead of failing on the
        // exception.
        return {};
    }
}

} // namespace

class tst_PDFResourcesDictionary : public QObject
{
    Q_OBJECT

private slots:
    void emptyDictionary();
    void imageAndFont();
    void fontSharedByTwoPages();
};

void tst_PDFResourcesDictionary::emptyDictionary()
{
    auto resources = std::make_shared<PDFResourcesDictionary>();
    // Three slots already taken give the dictionary index 3.
    PDFObjectArray objects(3);
    resources->_AddObjects(objects, nullptr);
    QCOMPARE(resources->_GetPDFCode(0),
             QByteArray("3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] >> endobj\n"));
}

void tst_PDFResourcesDictionary::imageAndFont()
{
    auto font = helvetica();
    QVERIFY2(font, qPrintable(TestSupport::MissingFont("Helvetica", "Liberation Sans stands in for it")));
    auto resources = std::make_shared<PDFResourcesDictionary>();
    PDFObjectArray objects(3);
    resources->_AddObjects(objects, nullptr);
    // The font becomes object 4 and the image object 5, matching the expected references; the font
    // is filed under "DejaVu Sans" but written under its PostScript name.
    font->_AddObjects(objects, nullptr);
    resources->Fonts.insert(QStringLiteral("DejaVu Sans"), font);
    auto image = std::make_shared<PDFImageXObject>(nullptr, 1, 1);
    image->_AddObjects(objects, nullptr);
    resources->XObjects.append(image);
    QCOMPARE(resources->_GetPDFCode(0),
             QByteArray("3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] /XObject << /XObj0 5 0 R >> "
                        "/Font << /Helvetica 4 0 R >> >> endobj\n"));
    resources->_ClearReferences();
    QVERIFY(resources->Fonts.isEmpty() && resources->XObjects.isEmpty());
}

void tst_PDFResourcesDictionary::fontSharedByTwoPages()
{
    auto font = helvetica();
    QVERIFY2(font, qPrintable(TestSupport::MissingFont("Helvetica", "Liberation Sans stands in for it")));
    PDFDocument doc;
    for (int i = 0; i < 2; ++i) {
        auto page = std::make_shared<PDFPage>(612, 792);
        page->Append(std::make_shared<FakeText>(font, "7 + 5 ="));
        page->Append(std::make_shared<FakeText>(font, "3 x 4 ="));
        doc.AppendPage(page);
    }
    const QByteArray pdf = doc.GeneratePDFCode();
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    // Page one gets resources 3, font 4, stream 5 and page 6; page two gets resources 7, stream 8
    // and page 9; the info dictionary is 10, so /Size is 11 with slot 0.
    const QByteArray dictionary = " 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] "
                                  "/Font << /Helvetica 4 0 R >> >> endobj\n";
    QVERIFY(pdf.contains("\n3" + dictionary));
    QVERIFY(pdf.contains("\n7" + dictionary));
    // Both dictionaries refer to the single font object 4.
    QCOMPARE(pdf.count("/Type /Font"), 1);
    QVERIFY(pdf.contains("6 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Contents 5 0 R "
                         "/Resources 3 0 R >> endobj\n"));
    QVERIFY(pdf.contains("9 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Contents 8 0 R "
                         "/Resources 7 0 R >> endobj\n"));
    QVERIFY(pdf.contains("trailer\n<< /Size 11 /Root 1 0 R /Info 10 0 R >>\n"));
}

QTEST_GUILESS_MAIN(tst_PDFResourcesDictionary)
#include "tst_PDFResourcesDictionary.moc"
