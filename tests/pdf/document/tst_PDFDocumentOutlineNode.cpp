/*
 * Tests how PDFDocument writes its outline tree and how PDFDocumentOutlineNode keeps its child
 * list. The expected text fixes the object numbers: catalog 1, pages 2, outline root 3, a
 * top-level item for the root at 4, then the entries in pre-order, followed by the page's objects.
 * Each written file is also checked through its cross-reference frame with PDFCheck and, when
 * available, with qpdf --check. A write empties the outline but keeps the root's title. Malformed
 * trees must fail with error 16, leave the output unchanged and leave no file behind.
 */
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "PDFCheck.h"
#include "PDFVector.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"
#include "PDFWriteEventListener.h"
#include "RecordingListener.h"
#include "PDFUtil.h"

using Node = PDFDocumentOutlineNode;

namespace {

// Expected text of one item object; the title goes through PDFUtil::EncodeStringForPDF, so titles
// such as "Sheets (1)" compare however they are escaped.
QByteArray item(int number, const QString &title, const QByteArray &rest)
{
    return QByteArray::number(number) + " 0 obj\n<< /Title (" + PDFUtil::EncodeStringForPDF(title) + ") " + rest
        + ">>\nendobj\n";
}

// A chain of `depth` entries below the root, each the only child of the one before.
std::shared_ptr<Node> chain(Node &root, int depth)
{
    // Each node is appended before the next one is made, so the returned leaf sits `depth` levels
    // down; with depth 1 the loop does not run and entry 1 is returned.
    auto last = std::make_shared<Node>(QStringLiteral("entry 1"));
    root.Append(last);
    for (int i = 2; i <= depth; ++i) {
        auto next = std::make_shared<Node>(QStringLiteral("entry %1").arg(i));
        last->Append(next);
        last = next;
    }
    return last;
}

} // namespace

class tst_PDFDocumentOutlineNode : public QObject
{
    Q_OBJECT

private slots:
    void numberingAndLinks();
    void noTitleNoOutline();
    void titleWithoutEntries();
    void rootTargetAndMissingPosition();
    void childList();
    void deepOutline();
    void treesThatCannotBeWritten_data();
    void treesThatCannotBeWritten();
};

void tst_PDFDocumentOutlineNode::numberingAndLinks()
{
    PDFDocument doc;
    doc.Title = QStringLiteral("Sheets (1)");
    auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
    doc.AppendPage(page);
    auto a = std::make_shared<Node>(QStringLiteral("A"), page);
    // The position is measured from the top, so the destination's y is 792 - 72 = 720.
    a->PositionOnPage = std::make_shared<PDFVector>(36, 72);
    a->Append(std::make_shared<Node>(QStringLiteral("A1")));
    a->Append(std::make_shared<Node>(QStringLiteral("A2")));
    doc.Outline->Append(a);
    doc.Outline->Append(std::make_shared<Node>(QStringLiteral("B")));

    const QByteArray pdf = doc.GeneratePDFCode();
    // Root 3, top-level item 4, then pre-order: A 5, A1 6, A2 7, B 8; the page's objects follow.
    QVERIFY(pdf.contains("1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >> endobj\n"));
    QVERIFY(pdf.contains("3 0 obj\n<< /Type /Outlines /First 4 0 R /Last 4 0 R >>\nendobj\n"));
    // /Count is minus the number of direct children: the root item has A and B, giving -2, and A
    // has A1 and A2, also -2.
    QVERIFY(pdf.contains(item(4, doc.Title, "/Parent 3 0 R /First 5 0 R /Last 8 0 R /Count -2 ")));
    QVERIFY(pdf.contains(item(5, "A", "/Parent 4 0 R /Next 8 0 R /First 6 0 R /Last 7 0 R /Count -2 "
                                      "/Dest [ 11 0 R /XYZ 36 720 0 ]")));
    // Only neighbours are linked: A1 has no /Prev as the first child, and A2 and B have no /Next
    // as the last.
    QVERIFY(pdf.contains(item(6, "A1", "/Parent 5 0 R /Next 7 0 R ")));
    QVERIFY(pdf.contains(item(7, "A2", "/Parent 5 0 R /Prev 6 0 R ")));
    QVERIFY(pdf.contains(item(8, "B", "/Parent 4 0 R /Prev 5 0 R ")));
    QVERIFY(pdf.contains("11 0 obj << /Type /Page "));
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());

    // The write used the outline up: the root keeps the document's title but no entries.
    QCOMPARE(doc.Outline->Title, doc.Title);
    // A's children were consumed as well, so its count also reads 0.
    QCOMPARE(doc.Outline->Count(), 0);
    QCOMPARE(a->Count(), 0);

    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    // A missing qpdf skips the rest of the test rather than failing it.
    if (qpdf.isEmpty())
        QSKIP("qpdf is not installed");
    QTemporaryDir dir;
    QFile f(dir.filePath("outline.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qpdf, {"--check", f.fileName()});
    QVERIFY(p.waitForFinished());
    const QString out = QString::fromLocal8Bit(p.readAll());
    QVERIFY2(p.exitCode() == 0 && !out.contains("WARNING"), qPrintable(out));
}

void tst_PDFDocumentOutlineNode::noTitleNoOutline()
{
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>(612, 792));
    doc.Outline->Append(std::make_shared<Node>(QStringLiteral("left out")));
    const QByteArray pdf = doc.GeneratePDFCode();
    // With no document title the outline is left out even though it has an entry, and /Size 7
    // counts the free entry plus six objects.
    QVERIFY(!pdf.contains("/Outlines"));
    QVERIFY(!pdf.contains("/Title"));
    QVERIFY(pdf.contains("trailer\n<< /Size 7 "));
}

void tst_PDFDocumentOutlineNode::titleWithoutEntries()
{
    PDFDocument doc;
    doc.AppendPage(std::make_shared<PDFPage>(612, 792));
    // A titled root with no children still gives an outline root and one item, but without /First,
    // /Last or /Count.
    doc.Outline->Title = QStringLiteral("Root");
    const QByteArray pdf = doc.GeneratePDFCode();
    QVERIFY(pdf.contains("3 0 obj\n<< /Type /Outlines /First 4 0 R /Last 4 0 R >>\nendobj\n"));
    QVERIFY(pdf.contains(item(4, "Root", "/Parent 3 0 R ")));
    // The two outline objects shift everything after them by two, so the dictionary with
    // /CreationDate becomes object 8.
    QVERIFY(pdf.contains("8 0 obj << /CreationDate"));
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
}

void tst_PDFDocumentOutlineNode::rootTargetAndMissingPosition()
{
    PDFDocument doc;
    auto page = std::make_shared<PDFPage>(300, 400);
    doc.AppendPage(page);
    doc.Outline->Title = QStringLiteral("Root");
    // The root item takes the target page but not the position, so its destination falls back to x
    // 0 and y equal to the page height, 400.
    doc.Outline->TargetPage = page;
    doc.Outline->PositionOnPage = std::make_shared<PDFVector>(50, 60); // not copied to the item
    auto child = std::make_shared<Node>(QStringLiteral("C"), page);
    // With no position the child also points at the top-left corner, and the write stores that
    // default back into PositionOnPage.
    child->PositionOnPage.reset();
    doc.Outline->Append(child);
    const QByteArray pdf = doc.GeneratePDFCode();
    // The page's objects start right after the last item, with the page dictionary as their third:
    // 8 here, where the items end at 5, and 11 when they end at 8.
    QVERIFY(pdf.contains(item(4, "Root", "/Parent 3 0 R /First 5 0 R /Last 5 0 R /Count -1 "
                                         "/Dest [ 8 0 R /XYZ 0 400 0 ]")));
    QVERIFY(pdf.contains(item(5, "C", "/Parent 4 0 R /Dest [ 8 0 R /XYZ 0 400 0 ]")));
    QVERIFY(child->PositionOnPage);
    QCOMPARE(child->PositionOnPage->X, 0.0);
}

void tst_PDFDocumentOutlineNode::childList()
{
    Node root;
    QCOMPARE(root.Count(), 0);
    auto a = std::make_shared<Node>(QStringLiteral("a"));
    auto b = std::make_shared<Node>(QStringLiteral("b"));
    root.Append(a);
    root.Append(b);
    root.Append(a);
    // A fresh node with the same title removes nothing, so a, which was appended twice, still
    // gives three children.
    root.Remove(std::make_shared<Node>(QStringLiteral("a")));
    QCOMPARE(root.Count(), 3);
    // Removing a drops only its first occurrence, leaving b and then the second a.
    root.Remove(a);
    QCOMPARE(root.Child(0), b);
    QCOMPARE(root.Child(1), a);
    root.Insert(0, a);
    QCOMPARE(root.Child(0), a);
    // With three children, index 3 is out of range for Child and Remove, and Insert rejects 5.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, root.Child(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, root.Insert(5, a));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, root.Remove(qsizetype(3)));
}

void tst_PDFDocumentOutlineNode::deepOutline()
{
    // A chain this deep checks that writing and freeing the outline do not take one nested call
    // per level.
    constexpr int kDepth = 60000;
    QTemporaryDir dir;
    const QString path = dir.filePath("deep.pdf");
    {
        PDFDocument doc;
        doc.Title = QStringLiteral("Deep");
        auto page = std::make_shared<PDFPage>();
        doc.AppendPage(page);
        // Only the deepest entry targets the page, whose default height of 792 appears in its
        // /XYZ.
        chain(*doc.Outline, kDepth)->TargetPage = page;
        QVERIFY(doc.SavePDF(path));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // checkFrame follows every cross-reference entry, more than 60000 here.
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    // Root 3, top-level item 4, entry k as object k + 4 below entry k - 1.
    QVERIFY(pdf.contains(item(kDepth + 4, QStringLiteral("entry %1").arg(kDepth),
                              QByteArray("/Parent ") + QByteArray::number(kDepth + 3) + " 0 R /Dest [ "
                                  + QByteArray::number(kDepth + 7) + " 0 R /XYZ 0 792 0 ]")));

    // A deep outline that is never written is freed without a chain of nested calls.
    {
        PDFDocument unwritten;
        // Leaving this scope destroys the never-written document together with its 60000-level
        // chain.
        chain(*unwritten.Outline, kDepth);
    }

    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (qpdf.isEmpty())
        QSKIP("qpdf is not installed");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qpdf, {"--check", path});
    // qpdf gets two minutes, because the file holds over 60000 objects.
    QVERIFY(p.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    QVERIFY2(p.exitCode() == 0 && !out.contains("WARNING"), qPrintable(out));
}

void tst_PDFDocumentOutlineNode::treesThatCannotBeWritten_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("message");
    // Every structural fault gives the same message and names the entry found twice.
    const QString twice = QStringLiteral("The outline entry \"%1\" stands in more than one place of the outline, "
                                         "or below itself.");
    QTest::newRow("entry below itself") << 0 << twice.arg("a");
    QTest::newRow("entry below its own child") << 1 << twice.arg("a");
    QTest::newRow("entry in two lists") << 2 << twice.arg("shared");
    QTest::newRow("entry twice in one list") << 3 << twice.arg("b");
    // The root appended under b closes a cycle through the root itself.
    QTest::newRow("root below an entry") << 4 << twice.arg("Root");
    // The deepest of 30000 chained nodes gets b's first child, entry 1, which closes a long cycle.
    QTest::newRow("cycle 30000 deep") << 5 << twice.arg("entry 1");
    QTest::newRow("jump to a page of another document")
        << 6 << QStringLiteral("The outline entry \"b\" jumps to a page that is not in the document.");
}

void tst_PDFDocumentOutlineNode::treesThatCannotBeWritten()
{
    QFETCH(int, shape);
    QFETCH(QString, message);
    // The same tree is built twice, because the failed write clears the outline it numbered.
    auto make = [shape](PDFDocument &doc) {
        doc.Outline->Title = QStringLiteral("Root");
        doc.AppendPage(std::make_shared<PDFPage>());
        auto a = std::make_shared<Node>(QStringLiteral("a"));
        auto b = std::make_shared<Node>(QStringLiteral("b"));
        doc.Outline->Append(a);
        a->Append(b);
        switch (shape) {
        case 0: a->Append(a); break;
        case 1: b->Append(a); break;
        case 2: {
            auto shared = std::make_shared<Node>(QStringLiteral("shared"));
            a->Append(shared);
            b->Append(shared);
            break;
        }
        case 3: a->Append(b); break;
        case 4: b->Append(doc.Outline); break;
        case 5: chain(*b, 30000)->Append(b->Child(0)); break;
        // A page that was never appended to the document.
        case 6: b->TargetPage = std::make_shared<PDFPage>(); break;
        default: break;
        }
    };
    PDFDocument doc;
    make(doc);
    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    // The output buffer is pre-filled so the test can show that a failed WriteToString leaves it
    // as it was.
    QByteArray out("kept");
    QVERIFY(!writer.WriteToString(out, &listener));
    QCOMPARE(out, QByteArray("kept"));
    // The writer reports every bad outline in this table as error number 16.
    QCOMPARE(listener.number(), 16);
    QCOMPARE(listener.message(), message);
    QCOMPARE(doc.Outline->Count(), 0); // what was numbered was cleared, which breaks any cycle

    // SavePDF reports the failure and leaves no file.
    QTemporaryDir dir;
    PDFDocument saved;
    make(saved);
    // SavePDF runs the same write and must fail in the same way without creating the file.
    QVERIFY(!saved.SavePDF(dir.filePath("outline.pdf")));
    QVERIFY(!QFile::exists(dir.filePath("outline.pdf")));
}

QTEST_GUILESS_MAIN(tst_PDFDocumentOutlineNode)
#include "tst_PDFDocumentOutlineNode.moc"
