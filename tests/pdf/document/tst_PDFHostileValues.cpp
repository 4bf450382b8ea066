// Values no page should hold, fed through the writer's public interface: whatever the writer
// reports as written must be a file that qpdf, poppler and Ghostscript accept; everything else
// must be refused (by the page at once, or by the write with a clear error).

#include <QtTest>

#include <QProcess>
#include <QStandardPaths>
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
#include "PDFRectangle.h"
#include "PDFRoundRectangle.h"
#include "PDFVector.h"
#include "PDFWriteEventListener.h"
#include "RecordingListener.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Setup = std::function<void(PDFDocument &, PDFPage &)>;

enum Outcome { Written, RefusedByPage, RefusedByWrite };

std::shared_ptr<PDFLine> line(PDFPage &page, double x1, double y1, double x2, double y2)
{
    auto l = std::make_shared<PDFLine>(x1, y1, x2, y2);
    page.Append(l);
    return l;
}

// Exit code and output of a reader run on the file.
QString run(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        p.kill();
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class tst_PDFHostileValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readersTakeWhatIsWritten_data();
    void readersTakeWhatIsWritten();

private:
    QString mQpdf, mPdftoppm, mGs;
};

void tst_PDFHostileValues::initTestCase()
{
    mQpdf = QStandardPaths::findExecutable("qpdf");
    mPdftoppm = QStandardPaths::findExecutable("pdftoppm");
    mGs = QStandardPaths::findExecutable("gs");
}

void tst_PDFHostileValues::readersTakeWhatIsWritten_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("outcome");

    auto row = [](const char *name, Outcome outcome, Setup setup) {
        QTest::newRow(name) << setup << int(outcome);
    };
    // Sheets and margins.
    row("sheet NaN wide", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalWidth(kNaN); });
    row("sheet 1e20 wide", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalWidth(1e20); });
    row("sheet -612 high", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setPhysicalHeight(-612); });
    row("sheet of 1e6 points", RefusedByPage, [](PDFDocument &, PDFPage &) { PDFPage(1e6, 792); });
    row("margin infinite", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setMarginLeft(kInf); });
    row("margin -18", RefusedByPage, [](PDFDocument &, PDFPage &p) { p.setMarginTop(-18); });
    row("margins wider than the sheet", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.setMarginRight(600); });
    row("visible width NaN", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.VisibleWidth = kNaN; });
    row("visible height 1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) { p.VisibleHeight = 1e300; });
    row("sheet of 200 inches", Written, [](PDFDocument &, PDFPage &p) {
        p.setPhysicalWidth(14400);
        p.setPhysicalHeight(14400);
    });
    row("sheet of a hundredth of a point", Written, [](PDFDocument &, PDFPage &p) {
        p.setMarginLeft(0);
        p.setMarginRight(0);
        p.setPhysicalWidth(0.01);
    });
    row("margins with fractions", Written, [](PDFDocument &, PDFPage &p) { p.setMarginBottom(17.0001); });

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
    row("line to 3.5e38", RefusedByWrite, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 3.5e38, 20); });
    row("line to -1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) { line(p, 10, -1e300, 10, 20); });
    row("line to 1e-300", Written, [](PDFDocument &, PDFPage &p) { line(p, 1e-300, 20, -1e-300, 20); });
    row("rounded rectangle of 1e37", Written, [](PDFDocument &, PDFPage &p) {
        p.Append(std::make_shared<PDFRoundRectangle>(10, 20, 1e37, 1e37));
    });
    row("stroke width NaN", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(kNaN);
    });
    row("stroke width 1e20", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setStrokeWidth(1e20);
    });
    row("rotation NaN", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setRotation(kNaN); });
    row("rotation 1e300", Written, [](PDFDocument &, PDFPage &p) { line(p, 10, 20, 30, 40)->setRotation(1e300); });
    row("scale 1e300", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setScale(std::make_shared<PDFVector>(1e300, 1e300));
    });
    row("scale NaN", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setScale(std::make_shared<PDFVector>(kNaN, 1));
    });
    row("dash of NaN", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(kNaN, 2, 0, 0));
    });
    row("dash of 1e20", Written, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40)->setDashPattern(std::make_shared<PDFDashPattern>(1e20, 1e20, 1e20, 0));
    });
    row("page height NaN for the shapes", RefusedByWrite, [](PDFDocument &, PDFPage &p) {
        line(p, 10, 20, 30, 40);
        p.VisibleHeight = kNaN;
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
    try {
        setup(doc, *page);
    } catch (const std::invalid_argument &) {
        QCOMPARE(outcome, int(RefusedByPage));
        return;
    }
    QVERIFY2(outcome != RefusedByPage, "the page took the value");
    line(*page, 10, 40, 110, 40);

    PDFDocumentWriter writer;
    writer.SourceDocument = &doc;
    RecordingListener listener;
    const bool written = writer.WriteToFile(path, &listener);
    if (outcome == RefusedByWrite) {
        QVERIFY2(!written, "the write took the value");
        QCOMPARE(listener.number(), 15);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QVERIFY2(written, qPrintable(listener.message()));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QCOMPARE(PDFCheck::checkFrame(pdf), QString());
    QVERIFY2(!pdf.contains("nan") && !pdf.contains("inf"), pdf.constData());

    int code = 0;
    if (mQpdf.isEmpty() || mPdftoppm.isEmpty() || mGs.isEmpty())
        QSKIP("qpdf, poppler-utils or Ghostscript is not installed");
    const QString check = run(mQpdf, {"--check", path}, &code);
    QVERIFY2(code == 0 && !check.contains("WARNING") && check.contains("No syntax or stream encoding errors"),
             qPrintable(check));
    const QString render = run(mPdftoppm, {"-r", "4", "-png", path, dir.filePath("page")}, &code);
    QVERIFY2(code == 0 && render.trimmed().isEmpty(), qPrintable(render));
    const QString gs = run(mGs, {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", path}, &code);
    QVERIFY2(code == 0 && gs.trimmed().isEmpty(), qPrintable(gs));
}

QTEST_GUILESS_MAIN(tst_PDFHostileValues)
#include "tst_PDFHostileValues.moc"
