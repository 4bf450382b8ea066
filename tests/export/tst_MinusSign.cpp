// The minus sign of a subtraction sheet as the three PDF readers draw it. The sheet is laid out by
// the program's page layout on the PDF drawing interface, in a face that is not embedded and has
// no soft hyphen, and written by the PDF writer. Windows ANSI names both 0x2D and 0xAD "hyphen";
// MuPDF draws a face of its own sized to the widths the PDF gives, and stretches that glyph to the
// wider of the two codes: the minus signs (the operator and those of negative numbers) must come
// out as wide from MuPDF as from poppler and Ghostscript, which draw the face itself, and stand
// clear of the digit after them. Run with the test fonts (cmake/TestFonts.cmake). The files and
// the readers' pictures stay in the test's build folder (minussign/) to be looked at.

#include "MyPDFGraphics.h"
#include "PDFCIDFont.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFGraphics.h"
#include "PageLayout.h"
#include "Random.h"
#include "support/MissingFont.h"
#include "pdf/document/PDFReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace {

constexpr int kDpi = 150;

// A run of dark pixels that touches no other: its box.
struct Blob
{
    int left = 0;
    int top = 0;
    int right = 0;  // past the last column
    int bottom = 0; // past the last row
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The boxes of the picture's 8-connected dark blobs.
QList<Blob> blobs(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QList<bool> seen(qsizetype(w) * h, false);
    QList<Blob> found;
    QList<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[qsizetype(y) * w + x] || !dark(image, x, y))
                continue;
            Blob blob{x, y, x + 1, y + 1};
            seen[qsizetype(y) * w + x] = true;
            stack.append(QPoint(x, y));
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                blob.left = std::min(blob.left, p.x());
                blob.right = std::max(blob.right, p.x() + 1);
                blob.top = std::min(blob.top, p.y());
                blob.bottom = std::max(blob.bottom, p.y() + 1);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[qsizetype(ny) * w + nx] || !dark(image, nx, ny))
                            continue;
                        seen[qsizetype(ny) * w + nx] = true;
                        stack.append(QPoint(nx, ny));
                    }
                }
            }
            found.append(blob);
        }
    }
    return found;
}

// The minus signs standing on their own: flat blobs narrower than the text size (the problems'
// rules are wider), in reading order.
QList<Blob> minusSigns(const QImage &picture, double textPixels)
{
    QList<Blob> signs;
    for (const Blob &b : blobs(picture)) {
        if (b.width() >= 2 * b.height() && b.width() < textPixels && b.height() < textPixels / 5)
            signs.append(b);
    }
    // Line by line (a line's signs lie a pixel or two apart at most), each from left to right.
    std::sort(signs.begin(), signs.end(), [](const Blob &a, const Blob &b) { return a.top < b.top; });
    QList<QPair<int, Blob>> lines;
    for (const Blob &b : std::as_const(signs)) {
        const bool newLine = lines.isEmpty() || b.top - lines.last().second.top > textPixels / 3;
        lines.append({lines.isEmpty() ? 0 : lines.last().first + newLine, b});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.left < b.second.left;
    });
    for (qsizetype i = 0; i < lines.size(); ++i)
        signs[i] = lines[i].second;
    return signs;
}

// How far the first dark pixel right of the sign, on its rows, lies from it.
int gapAfter(const QImage &picture, const Blob &sign)
{
    for (int x = sign.right; x < picture.width(); ++x) {
        for (int y = sign.top; y < sign.bottom; ++y) {
            if (dark(picture, x, y))
                return x - sign.right;
        }
    }
    return picture.width();
}

// A reader's output, or what it said when it failed.
QString run(const QString &program, const QStringList &args)
{
    int code = 0;
    const QString output = PDFReaders::Run(program, args, &code);
    return code == 0 ? output : program + QStringLiteral(" failed: ") + output;
}

} // namespace

class TestMinusSign : public QObject
{
    Q_OBJECT

    QDir mDir;

private slots:
    void initTestCase()
    {
        if (!PDFReaders::Installed() || QStandardPaths::findExecutable("pdffonts").isEmpty())
            QSKIP("poppler-utils, mupdf-tools, Ghostscript or qpdf is not installed");
        mDir.setPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("minussign")));
        QVERIFY(mDir.removeRecursively() && mDir.mkpath(QStringLiteral(".")));
    }

    void readersDrawTheMinusAlike_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("postScriptName");
        // A face whose missing glyph is far wider than its hyphen: MuPDF's minus signs, stretched
        // to the missing glyph's width, ran into the digits (18 to 19 px against 10).
        QTest::newRow("Noto Sans Math") << "Noto Sans Math" << "NotoSansMath-Regular";
        // A face whose missing glyph is about as wide as its hyphen (364 against 337 thousandths):
        // the stretch stays under a pixel at this resolution, so in pixels the row guards only
        // that the three readers draw such a face's minus alike and apart from the digits; the
        // widths the PDF gives are where a wrong width shows for it.
        QTest::newRow("DejaVu Math TeX Gyre") << "DejaVu Math TeX Gyre" << "DejaVuMathTeXGyre-Regular";
    }
    void readersDrawTheMinusAlike()
    {
        QFETCH(QString, family);
        QFETCH(QString, postScriptName);
        PDFFontCache cache;
        const auto face = cache.GetFont(family, false, false);
        ORVANTO_REQUIRE_FONT(face, family);
        QVERIFY2(face->HasGlyphFor(U'-') && face->CIDFont->GlyphForCharacter(0xAD) == 0,
                 "the face has a hyphen and no soft hyphen");
        const QString facePath = face->FontFilePath();

        // A subtraction sheet of four columns on a Letter page, every other top operand negative.
        SheetSettings s;
        s.font = family;
        s.columns = 4;
        s.operand1Min = -99;
        s.operand1Max = 99;
        s.operand2Min = 0;
        s.operand2Max = 99;
        s.resultMin = -200;
        s.resultMax = 200;
        s.operators = {MathProblem::Subtraction};
        auto surface = std::make_shared<PDFGraphics>(612, 792);
        MyPDFGraphics pdf(surface);
        Random rand(7);
        const PageLayout::PageGeometry geometry = PageLayout::MeasurePage(&pdf, 1, s, rand);
        QVERIFY(geometry.rows > 0 && geometry.columns > 0);
        ProblemGrid problems(geometry.rows);
        int negatives = 0;
        for (int row = 0; row < geometry.rows; ++row) {
            for (int column = 0; column < geometry.columns; ++column) {
                // Filled as a sheet fills it, so that it measures as the sheet's ranges; then the
                // numbers wanted.
                auto p = std::make_shared<MathProblem>(&rand, s.maxIterations);
                p->UpdateProblem(s);
                const bool negative = (row + column) % 2 == 0;
                p->Operand1 = negative ? -21 : 35;
                p->Operand2 = negative ? 7 : 12;
                p->Operator = MathProblem::Subtraction;
                p->Result = p->Operand1 - p->Operand2;
                negatives += negative;
                problems[row].append(p);
            }
        }
        const int problemCount = geometry.rows * geometry.columns;
        const PageLayout::PageGeometry drawn = PageLayout::DrawPage({&pdf, 1, false, true, problems, s, rand});
        QCOMPARE(drawn.rows * drawn.columns, problemCount);
        const QString name = QString(family).remove(' ');
        const QString file = mDir.filePath(name + ".pdf");
        QVERIFY(pdf.SavePDF(file));

        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QVERIFY2(bytes.contains("/BaseFont /" + postScriptName.toLatin1() + " /Encoding /WinAnsiEncoding "),
                 bytes.left(3000).constData());
        QVERIFY(!bytes.contains("/FontFile2"));
        // The hyphen's width as the PDF gives it, and its advance in pixels at the sheet's size.
        const QRegularExpressionMatch widthsRef =
            QRegularExpression("/Widths (\\d+) 0 R").match(QString::fromLatin1(bytes));
        QVERIFY(widthsRef.hasMatch());
        const QRegularExpressionMatch widthsArray =
            QRegularExpression("\\n\\s*" + widthsRef.captured(1) + " 0 obj \\[ ([\\d ]+)\\]").match(QString::fromLatin1(bytes));
        QVERIFY(widthsArray.hasMatch());
        const QStringList widths = widthsArray.captured(1).split(' ', Qt::SkipEmptyParts);
        QCOMPARE(widths.size(), 256);
        const double textPixels = drawn.textSize * kDpi / 72.0;
        const double hyphenAdvance = widths['-'].toDouble() / 1000.0 * textPixels;

        // poppler and Ghostscript draw the face itself, not a stand-in.
        const QString fonts = run("pdffonts", {"-subst", file});
        QVERIFY2(fonts.contains(facePath), qPrintable(fonts));
        const QDir pictures(mDir.filePath(name));
        QVERIFY(pictures.mkpath("."));
        const QString poppler = run("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-png", "-singlefile",
                                                 file, pictures.filePath("poppler")});
        QVERIFY2(poppler.isEmpty(), qPrintable(poppler));
        const QString gs = run("gs", {"-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray", "-r" + QString::number(kDpi),
                                      "-sFONTPATH=" + QFileInfo(facePath).absolutePath(),
                                      "-sOutputFile=" + pictures.filePath("gs.png"), file});
        QVERIFY2(gs.contains("Loading font " + postScriptName + " (or substitute) from " + facePath + "\n"), qPrintable(gs));
        const QString mupdf = run("mutool", {"draw", "-q", "-r", QString::number(kDpi), "-c", "gray", "-o",
                                             pictures.filePath("mupdf.png"), file});
        QVERIFY2(!mupdf.startsWith("mutool failed"), qPrintable(mupdf));

        // Each problem's operator and the sign of each negative top operand, each a blob of its
        // own (a minus that runs into the digit after it is none), as wide in every reader.
        const QStringList readers{"poppler", "gs", "mupdf"};
        QHash<QString, QList<Blob>> signs;
        QHash<QString, int> gaps; // the narrowest gap after a sign
        QStringList figures;
        for (const QString &reader : readers) {
            const QImage picture(pictures.filePath(reader + ".png"));
            QVERIFY2(!picture.isNull(), qPrintable(reader));
            const QList<Blob> found = minusSigns(picture, textPixels);
            signs.insert(reader, found);
            QList<int> widthsDrawn;
            int gap = picture.width();
            for (const Blob &b : found) {
                widthsDrawn.append(b.width());
                gap = std::min(gap, gapAfter(picture, b));
            }
            std::sort(widthsDrawn.begin(), widthsDrawn.end());
            gaps.insert(reader, gap);
            figures.append(QStringLiteral("%1: %2 minus signs apart, %3 to %4 px wide, %5 px before the next ink")
                               .arg(reader).arg(found.size()).arg(widthsDrawn.value(0)).arg(widthsDrawn.value(widthsDrawn.size() - 1))
                               .arg(gap));
        }
        const QString said = QStringLiteral("%1 minus signs drawn, the hyphen's advance %2 px; ")
                                 .arg(problemCount + negatives).arg(hyphenAdvance, 0, 'f', 1)
                             + figures.join(QStringLiteral("; "));
        qInfo().noquote() << family + ": " + said;
        for (const QString &reader : readers) {
            QVERIFY2(signs[reader].size() == problemCount + negatives && gaps[reader] >= 1, qPrintable(said));
            for (qsizetype i = 0; i < signs[reader].size(); ++i) {
                const Blob &sign = signs[reader][i];
                const Blob &reference = signs["poppler"][i];
                QVERIFY2(std::abs(sign.left - reference.left) <= 2 && std::abs(sign.top - reference.top) <= 2,
                         qPrintable(reader + " draws the signs elsewhere; " + said));
                QVERIFY2(std::abs(sign.width() - reference.width()) <= 2 && sign.width() <= hyphenAdvance, qPrintable(said));
            }
        }
        // Windows ANSI names the soft hyphen and the no-break space after the hyphen's and the
        // space's glyphs, and MuPDF sizes those glyphs to the wider of their codes: the codes
        // share the widths, whether or not the difference shows in pixels. Both faces lack the
        // soft hyphen, so a wrong width at 0xAD fails here. Both have a no-break space of their
        // own as wide as their space (no installed face that draws a sheet has one of another
        // width), so the comparison at 0xA0 guards only against a later change of these faces;
        // the widths array's own test (tst_fontobjects) checks that code on a face without it
        // and on one whose own is narrower.
        QCOMPARE(widths[0xAD], widths['-']);
        QCOMPARE(widths[0xA0], widths[' ']);
    }
};

QTEST_MAIN(TestMinusSign)
#include "tst_MinusSign.moc"
