// Values no page should hold, fed through the writer's public interface: whatever the writer
// reports as written must be a file that qpdf, poppler, MuPDF and Ghostscript accept; everything
// else must be refused (by the page or the shape at once, or by the write with a clear error).

#include <QtTest>

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "PDFCheck.h"
#include "PDFDashPattern.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentWriter.h"
#include "PDFLine.h"
#include "PDFOval.h"
#include "PDFPage.h"
#include "PDFPolygon.h"
#include "PDFReaders.h"
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"
#include "PDFText.h"
#include "PDFVector.h"
#include "PDFWriteEventListener.h"
#include "RecordingListener.h"

namespace {

// Quiet NaN and positive infinity used by the rows; -kInf gives negative infinity.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Setup = std::function<void(PDFDocument &, PDFPage &)>;

// Where a row's value must stop: Written reaches the readers; RefusedByPage is a
// std::invalid_argument from a page setter or constructor; RefusedWhereSet is a
// PDFDocumentException 15 from a shape's setter or constructor; RefusedByWrite is error 15 from
// the write; RefusedAsDocument is error 16 from the write.
enum Outcome { Written, RefusedByPage, RefusedByWrite, RefusedWhereSet, RefusedAsDocument };

// Appends the line and returns it, so a row can change it after the page already holds it.
std::shared_ptr<PDFLine> line(PDFPage &page, double x1, double y1, double x2, double y2)
{
    auto l = std::make_shared<PDFLine>(x1, y1, x2, y2);
    page.Append(l);
    return l;
}

} // namespace

// Lets a std::function be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Setup)

class tst_PDFHostileValues : public QObject
{
    Q_OBJECT

private slots:
    void readersTakeWhatIsWritten_data();
    void readersTakeWhatIsWritten();
    void limitsSayWhatTheyAre();
};

// A dash longer than the page draws as a solid line: the refusal says what the limit is.
void tst_PDFHostileValues::limitsSayWhatTheyAre()
{
    // Gives the message of a PDFDocumentException, or "(taken)" when the value was accepted; any
    // other exception escapes.
    auto message = [](const std::function<void()> &make) {
        try {
            make();
        } catch (const PDFDocumentException &e) {
            return e.Message();
        }
        return QStringLiteral("(taken)");
    };
    // Check is called on a standalone pattern, outside any shape.
    QCOMPARE(message([] { PDFDashPattern(3, 14400.01, 0, 0).Check(); }),
             QStringLiteral("A dash pattern of 3 and 14400.01 points cannot be written: a dash or gap may be at "
                            "most as long as the largest page, 14400 points, and some PDF readers stop on longer ones."));
    // The constructor alone refuses the size; the object would never be used.
    QCOMPARE(message([] { PDFText(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), -14401, 10, 40); }),
             QStringLiteral("A text size of -14401 points cannot be written: a text size may be at most as large as "
                            "the largest page, 14400 points, and some PDF readers stop on larger text."));
}

void tst_PDFHostileValues::readersTakeWhatIsWritten_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("outcome");

    // The outcome is stored as int, the type its column was declared with.
    auto row = [](const char *name, Outcome outcome, Setup setup) {
        QTest::newRow(name) << setup << int(outcome);
    };
    // Sheets and margins.
    row("sheet NaN wide", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalWidth(kNaN); });
    row("sheet 1e20 wide", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalWidth(1e20); });
    row("sheet -612 high", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalHeight(-612); });
    // A temporary page is built only for its constructor's check; 1e6 points is far beyond the
    // 14400 the largest sheet row writes.
    row("sheet of 1e6 points", RefusedByPage, [](PDFDocument &, PDFPage &) { PDFPage(1e6, 792); });
    row("margin infinite", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setMarginLeft(kInf); });
    row("margin -18", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setMarginTop(-18); });
    // A right margin of 600 on a 612-point sheet leaves no room once the other margin is added;
    // the setter takes it and the write refuses it.
    row("margins wider than the sheet", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.setMarginRight(600); });
    // VisibleWidth and VisibleHeight are plain fields with no setter check, so only the write can
    // catch them.
    row("visible width NaN", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.VisibleWidth = kNaN; });
    row("visible height 1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.VisibleHeight = 1e300; });
    // 14400 points on each side, the largest sheet the rows write.
    row("sheet of 200 inches", Written, [](PDFDocument &, PDFPage &p) {
        p.setPhysicalWidth(14400);
        p.setPhysicalHeight(14400);
    });
    // Margins are set to zero first, so the visible width can stay positive on so small a sheet.
    row("sheet of a hundredth of a point", Written, [](PDFDocument &, PDFPage &p) {
        p.setMarginLeft(0);
        p.setMarginRight(0);
        p.setPhysicalWidth(0.01);
    });
    row("margins with fractions", Written, [](PDFDocument &, PDFPage &p) { p.setMarginBottom(17.0001); });
    // Sizes are checked as they are written, with three decimals.
    row("sheet of 0.0004 points", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalWidth(0.0004); });
    row("sheet of a denormal", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalHeight(4.9e-324); });
    row("new sheet of 0.0004 points", RefusedByPage, [](PDFDocument &, PDFPage &) { PDFPage(0.0004, 792); });
    row("sheet of 0.0005 points", Written, [](PDFDocument &, PDFPage &p) {
        p.setMarginLeft(0);
        p.setMarginRight(0);
        p.setPhysicalWidth(0.0005); // written as 0.001
    });
    // The sheet itself is fine, but the visible width, set directly, rounds to zero, which only
    // the write sees.
    row("sheet shrunk by margins to 0.0004", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        p.setMarginLeft(0);
        p.setMarginRight(0);
        p.setPhysicalWidth(10);
        p.VisibleWidth = 0.0004;
    });

    // Shapes: points that are not finite are left out; finite numbers up to 3.4e38 are
    // written, larger ones end the write.
    row("line to NaN", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, kNaN, 20); });
    row("rectangle infinitely wide", Written, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFRectangle>(10, 20, kInf, 50));
    });
    row("oval at minus infinity", Written, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFOval>(-kInf, 20, 100, 50));
    });
    row("polygon corner at 1e308 and beyond", Written, [](PDFDocument &, PDFPage &p) {
        auto poly = std::make_shared<PDFPolygon>(QList<double>{0, 10, 20, 1e308, 20});
        poly->Scale()->X = 1e10; // 1e318 is infinite: left out
        p.Append(poly);
    });
    row("line to 1e20", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 1e20, -1e20); });
    row("line to 3e9", Written, [](PDFDocument &, PDFPage &p) { line(p, -3e9, 20, 3e9, 40); });
    row("line to 3.4e38", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 3.4e38, 20); });
    // The bound lies between 3.4e38, which is written, and 3.5e38, which the write refuses.
    row("line to 3.5e38", RefusedByWrite, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 3.5e38, 20); });
    row("line to -1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) { line(p, 10, -1e300, 10, 20); });
    // Tiny values are written; only large ones end the write.
    row("line to 1e-300", Written, [](PDFDocument &, PDFPage &p) { line(p, 1e-300, 20, -1e-300, 20); });
    row("rounded rectangle of 1e37", Written, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFRoundRectangle>(10, 20, 1e37, 1e37));
    });
    // A stroke width that is not finite is left out with its shape, as a point is.
    row("stroke width NaN", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(kNaN);
    });
    row("rectangle stroked infinitely wide", Written, [](PDFDocument &, PDFPage &p) {
        auto r = std::make_shared<PDFRectangle>(10, 20, 30, 40);
        r->setStrokeWidth(-kInf);
        p.Append(r);
    });
    // The NaN width is set on an oval that is filled and not stroked, and the row expects the
    // write to pass.
    row("filled oval with a NaN stroke width, not stroked", Written, [](PDFDocument &, PDFPage &p) {
        auto o = std::make_shared<PDFOval>(10, 20, 30, 40);
        o->setStroke(false);
        o->setFill(true);
        o->setStrokeWidth(kNaN);
        p.Append(o);
    });
    // Widths are never negative.
    row("stroke width -2", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(-2);
    });
    // Even a negative width as small as 1e-9 is refused as soon as it is set.
    row("stroke width -1e-9", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFRectangle>(10, 20, 30, 40));
        std::dynamic_pointer_cast<PDFRectangle>(p.Item(p.Count() - 1))->setStrokeWidth(-1e-9);
    });
    row("stroke width 0", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setStrokeWidth(0); });
    // 1e300 ends the write, while 1e20 in the next row is written.
    row("stroke width 1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(1e300);
    });
    row("stroke width 1e20", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(1e20);
    });
    // A NaN or huge rotation does not stop the write.
    row("rotation NaN", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setRotation(kNaN); });
    row("rotation 1e300", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setRotation(1e300); });
    // A scale of 1e300 ends the write, while a NaN scale in the next row is written.
    row("scale 1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setScale(std::make_shared<PDFVector>(1e300, 1e300));
    });
    row("scale NaN", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setScale(std::make_shared<PDFVector>(kNaN, 1));
    });
    // The pattern's own check refuses NaN when it is set on the line.
    row("dash of NaN", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(kNaN, 2, 0, 0));
    });
    // Dashes and text are kept to the largest page; Ghostscript stops on a dash of
    // 3e9 and on very large text.
    row("dash of 1e20", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(1e20, 1e20, 1e20, 0));
    });
    row("dash of 3e9", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(3e9, 2, 0, 0));
    });
    row("gap of 14400.01", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(3, 14400.01, 0, 0));
    });
    // Only the dash and gap lengths are limited: a phase of 3e9 is written.
    row("dash of 14400 from 3e9 on", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(14400, 14400, 3e9, 0));
    });
    // Changing the pattern after setDashPattern passes the setter's check by, so only the write
    // catches it.
    row("dash made 3e9 after it was set", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        auto pattern = std::make_shared<PDFDashPattern>(3, 2, 0, 0);
        line(p, 10, 20, 30, 40)->setDashPattern(pattern);
        pattern->OnLength = 3e9;
    });
    // The constructor refuses this size, so the row ends before any write.
    row("text of 2147483647 points", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFText>(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), 2147483647.0, 10, 40));
    });
    row("text of -14401 points", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFText>(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), -14401, 10, 40));
    });
    row("text of 14400 points", Written, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFText>(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), 14400, 10, 40));
    });
    // Size is changed after the text is on the page, so only the write sees it.
    row("text made 1e8 points after it was made", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        auto text = std::make_shared<PDFText>(QStringLiteral("Hello"), QStringLiteral("DejaVu Sans"), 12, 10, 40);
        p.Append(text);
        text->Size = 1e8;
    });
    row("dash of -3 and 2", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(-3, 2, 0, 0));
    });
    row("dash of 3 and -2", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(3, -2, 0, 0));
    });
    // Lengths that round to zero at three decimals are refused unless both are exactly zero, which
    // the solid-line row below writes.
    row("dash of 0.0004", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(0.0004, 0.0004, 0, 0));
    });
    row("dash of 0 and 0.0004", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(0, 0.0004, 0, 0));
    });
    row("dash of 0 and 0.0005", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(0, 0.0005, 0, 0));
    });
    row("dash of 0 and 0 (solid)", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(0, 0, 5, 0));
    });
    row("dash made negative after it was set", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        auto pattern = std::make_shared<PDFDashPattern>(3, 2, 0, 0);
        line(p, 10, 20, 30, 40)->setDashPattern(pattern);
        pattern->OffLength = -1;
    });
    // Cap and join style 2 is written, while 3, -1 and 7 are refused where they are set.
    row("line cap 3", RefusedWhereSet, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setLineCapStyle(3); });
    row("line cap -1", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setLineCapStyle(-1);
    });
    row("line join 7", RefusedWhereSet, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFRectangle>(10, 20, 30, 40));
        std::dynamic_pointer_cast<PDFRectangle>(p.Item(p.Count() - 1))->setLineJoinStyle(7);
    });
    row("line cap and join 2", Written, [](PDFDocument &, PDFPage &p) {
        auto r = std::make_shared<PDFRectangle>(10, 20, 30, 40);
        r->setLineCapStyle(2);
        r->setLineJoinStyle(2);
        p.Append(r);
    });
    // The line is already on the page when the height becomes NaN, which only the write sees.
    row("page height NaN for the shapes", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40);
        p.VisibleHeight = kNaN;
    });

    // Documents and their pages.
    row("document without pages", RefusedAsDocument, [](PDFDocument &d, PDFPage &) { d.RemovePage(0); });
    row("page of another document", RefusedAsDocument, [](PDFDocument &d, PDFPage &) {
        static PDFDocument other; // outlives the write
        auto page = std::make_shared<PDFPage>(612, 792);
        // The static document still lists the page when this document is written, so the page
        // belongs to another document: error 16.
        other.AppendPage(page);
        d.AppendPage(page);
    });

    // Outline entries.
    row("outline position NaN", RefusedByWrite, [](PDFDocument &d, PDFPage &) {
        auto page = d.Page(0);
        auto entry = std::make_shared<PDFDocumentOutlineNode>(QStringLiteral("entry"), page);
        entry->PositionOnPage = std::make_shared<PDFVector>(kNaN, 0);
        d.Outline->Append(entry);
    });
    row("outline position 1e20", Written, [](PDFDocument &d, PDFPage &) {
        auto page = d.Page(0);
        auto entry = std::make_shared<PDFDocumentOutlineNode>(QStringLiteral("entry"), page);
        entry->PositionOnPage = std::make_shared<PDFVector>(1e20, -1e20);
        d.Outline->Append(entry);
    });
}

void tst_PDFHostileValues::readersTakeWhatIsWritten()
{
    QFETCH(Setup, setup);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.pdf");

    PDFDocument doc;
    doc.Title = QStringLiteral("Hostile");
    auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
    doc.AppendPage(page);
    line(*page, 10, 20, 110, 20); // an ordinary line before and after the hostile value
    // A refusal during setup decides the row at once: std::invalid_argument must be RefusedByPage,
    // and PDFDocumentException must be RefusedWhereSet with number 15.
    try {
        setup(doc, *page);
    } catch (const std::invalid_argument &) {
        QCOMPARE(outcome, int(RefusedByPage));
        return;
    } catch (const PDFDocumentException &e) {
        QCOMPARE(outcome, int(RefusedWhereSet));
        QCOMPARE(e.ErrorNumber(), 15);
        return;
    }
    // From here on, the setup took the value, so a row expecting a setup refusal fails.
    QVERIFY2(outcome != RefusedWhereSet, "the shape took the value");
    QVERIFY2(outcome != RefusedByPage, "the page took the value");
    line(*page, 10, 40, 110, 40);

    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    const bool written = writer.WriteToFile(path, &listener);
    // A refused write must report 15 for a value or 16 for the document, and it must leave no
    // file.
    if (outcome == RefusedByWrite || outcome == RefusedAsDocument) {
        QVERIFY2(!written, "the write took the value");
        QCOMPARE(listener.number(), outcome == RefusedByWrite ? 15 : 16);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QVERIFY2(written, qPrintable(listener.message()));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    // No "nan" or "inf" text may reach the file: values that are not finite must be left out or
    // refused.
    QVERIFY2(!pdf.contains("nan") && !pdf.contains("inf"), pdf.constData());

    // Skipped when any of the four readers is missing.
    if (!PDFReaders::Installed())
        QSKIP("qpdf, poppler-utils, mupdf-tools or Ghostscript is not installed");
    // Empty when every reader took the file without complaint.
    const QString complaints = PDFReaders::Complaints(path, dir.path(), true);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
}

QTEST_GUILESS_MAIN(tst_PDFHostileValues)
#include "tst_PDFHostileValues.moc"
