// How fast the PDF writer serialises a 198-page document of worksheet-like content (problem
// boxes, operand lines and rules), beside QPdfWriter drawing the same lines in the same run.
// Prints pages per second and MB per second for both.

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "PDFPageContentObject.h"
#include "PDFDocument.h"
#include "PDFPage.h"
#include "PDFUtil.h"

namespace {

constexpr int kPages = 198;
constexpr int kColumns = 5;
constexpr int kRows = 10;

struct Line
{
    double x1, y1, x2, y2, width;
};

// The lines of one worksheet page: per problem a box and the rule under the operands.
QList<Line> pageLines()
{
    QList<Line> lines;
    const double cellW = 540.0 / kColumns, cellH = 700.0 / kRows;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const double x = 10 + c * cellW, y = 40 + r * cellH;
            lines.append({x, y, x + cellW - 20, y, 0.5});
            lines.append({x + cellW - 20, y, x + cellW - 20, y + cellH - 10, 0.5});
            lines.append({x + cellW - 20, y + cellH - 10, x, y + cellH - 10, 0.5});
            lines.append({x, y + cellH - 10, x, y, 0.5});
            lines.append({x + 10, y + cellH * 0.6, x + cellW - 30, y + cellH * 0.6, 1.5});
        }
    }
    return lines;
}

// A stroked line as the content model writes one: colour, width, path, stroke.
class BenchLine : public PDFPageContentObject
{
public:
    explicit BenchLine(const Line &l) : mLine(l) {}
    QByteArray _GetPDFCode(const PDFXObjectList &, double pageHeight, PDFGraphicsState &) override
    {
        using PDFUtil::FStr;
        return "0 0 0 RG " + FStr(mLine.width, 3) + " w " + FStr(mLine.x1, 3) + " " + FStr(pageHeight - mLine.y1, 3)
            + " m " + FStr(mLine.x2, 3) + " " + FStr(pageHeight - mLine.y2, 3) + " l S\n";
    }
    void _AddObjects(PDFObjectArray &, PDFResourcesDictionary &, bool) override {}
    void AdjustTop(double) override {}
    void AdjustLeft(double) override {}
    double Rotation() const override { return 0; }
    void setRotation(double) override {}
    qint32 ColorSpace() const override { return 0; }
    void setColorSpace(qint32) override {}
    PDFVectorPtr PointOfRotation() const override { return {}; }
    void setPointOfRotation(PDFVectorPtr) override {}
    PDFVectorPtr GetTopRightPoint() override { return {}; }
    PDFVectorPtr GetTopLeftPoint() override { return {}; }
    PDFVectorPtr GetCenterPoint() override { return {}; }
    PDFVectorPtr GetBottomLeftPoint() override { return {}; }
    PDFVectorPtr GetBottomRightPoint() override { return {}; }
    PDFVectorPtr Scale() const override { return {}; }
    void setScale(PDFVectorPtr) override {}
    PDFVectorPtr PointOfScale() const override { return {}; }
    void setPointOfScale(PDFVectorPtr) override {}
    void _ClearReferences() override {}
    double GetWidth() override { return 0; }
    double GetHeight() override { return 0; }
    double GetLeft() override { return 0; }
    double GetTop() override { return 0; }

private:
    Line mLine;
};

void report(const char *what, qint64 nanoseconds, qint64 bytes)
{
    const double seconds = double(nanoseconds) / 1e9;
    std::printf("%-34s %8.1f ms  %9.1f pages/s  %7.2f MB/s  (%lld bytes)\n", what, seconds * 1e3,
                kPages / seconds, double(bytes) / 1e6 / seconds, static_cast<long long>(bytes));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QList<Line> lines = pageLines();
    std::printf("%d pages, %lld lines per page\n", kPages, static_cast<long long>(lines.size()));

    QElapsedTimer timer;
    for (const bool toFile : {false, true}) {
        PDFDocument doc;
        for (int p = 0; p < kPages; ++p) {
            auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 18, 18);
            for (const Line &l : lines)
                page->Append(std::make_shared<BenchLine>(l));
            doc.AppendPage(page);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("bench.pdf");
        timer.start();
        qint64 bytes = 0;
        if (toFile) {
            if (!doc.SavePDF(path)) {
                std::fprintf(stderr, "SavePDF failed\n");
                return 1;
            }
            bytes = QFileInfo(path).size();
        } else {
            bytes = doc.GeneratePDFCode().size();
        }
        report(toFile ? "PDFDocument::SavePDF (file)" : "PDFDocument::GeneratePDFCode", timer.nsecsElapsed(), bytes);
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    timer.start();
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(36, 18, 36, 18), QPageLayout::Point);
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int p = 0; p < kPages; ++p) {
            if (p > 0)
                writer.newPage();
            for (const Line &l : lines) {
                painter.setPen(QPen(Qt::black, l.width));
                painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
            }
        }
    }
    report("QPdfWriter (memory, compressed)", timer.nsecsElapsed(), buffer.size());
    return 0;
}
