// Sheets exported as the program exports them (the "Saving PDF" worker, the real page layout, the
// default settings) and read back from the written file: for every problem, the right edges of
// the operands and of the result, computed from the file's own font widths, meet the end of the
// problem's rule. Run with the test fonts (cmake/TestFonts.cmake), once with Noto Sans and once
// with Cantarell (PostScript outlines, which the PDF cannot use) as the desktop's font. The files
// stay in the test's build folder (alignment-<desktop>/) to be looked at.

#include "App.h"
#include "MyPDFGraphics.h"
#include "PDFGraphics.h"
#include "PageLayout.h"
#include "PrinterSetup.h"
#include "TestApp.h"
#include "tSavePDF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QByteArray();
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

// A piece of text as the page shows it: where it starts and ends, in points of the page.
struct Shown
{
    double x = 0;
    double y = 0;
    double right = 0;
    double size = 0;
    QByteArray text;
};

// A horizontal line of the page.
struct Rule
{
    double x1 = 0;
    double x2 = 0;
    double y = 0;
};

struct Page
{
    QList<Shown> texts;
    QList<Rule> rules;
};

// The parts of a written file the check needs, read from its uncompressed form (qpdf --qdf):
// the fonts' widths, and per page the text pieces (with their right edges from those widths)
// and the horizontal lines.
class ReadBack
{
public:
    explicit ReadBack(const QByteArray &qdf) : mData(qdf) {}

    QList<Page> pages()
    {
        QList<Page> result;
        static const QRegularExpression pageMark(QStringLiteral("\n%% Page \\d+\n%% Original object ID: \\d+ \\d+\n(\\d+) 0 obj"));
        static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
        static const QRegularExpression resources(QStringLiteral("/Resources (\\d+) 0 R"));
        static const QRegularExpression fontDict(QStringLiteral("/Font (?:<<([^>]*)>>|(\\d+) 0 R)"));
        static const QRegularExpression fontRef(QStringLiteral("/(\\S+) (\\d+) 0 R"));
        // Page dictionaries in the order the file lists them.
        for (auto it = pageMark.globalMatch(QString::fromLatin1(mData)); it.hasNext();) {
            const QString page = QString::fromLatin1(object(it.next().captured(1).toInt()));
            const auto r = resources.match(page);
            const QString res = r.hasMatch() ? QString::fromLatin1(object(r.captured(1).toInt())) : page;
            const auto f = fontDict.match(res);
            const QString fontList = f.captured(2).isEmpty() ? f.captured(1)
                                                             : QString::fromLatin1(object(f.captured(2).toInt()));
            QHash<QByteArray, QList<double>> fonts;
            for (auto fi = fontRef.globalMatch(fontList); fi.hasNext();) {
                const auto fm = fi.next();
                fonts.insert(fm.captured(1).toLatin1(), widths(fm.captured(2).toInt()));
            }
            result.append(parseContent(stream(contents.match(page).captured(1).toInt()), fonts));
        }
        return result;
    }

private:
    QByteArray object(int number) const
    {
        const QByteArray start = "\n" + QByteArray::number(number) + " 0 obj";
        const qsizetype at = mData.indexOf(start);
        if (at < 0)
            return QByteArray();
        const qsizetype end = mData.indexOf("\nendobj", at);
        return mData.mid(at + start.size(), end - at - start.size());
    }

    QByteArray stream(int number) const
    {
        const QByteArray body = object(number);
        const qsizetype start = body.indexOf("stream\n");
        const qsizetype end = body.lastIndexOf("endstream");
        if (start < 0 || end < 0)
            return QByteArray();
        return body.mid(start + 7, end - start - 7);
    }

    // The widths of a simple font by character code, in thousandths of the text size.
    QList<double> widths(int fontObject) const
    {
        const QByteArray font = object(fontObject);
        static const QRegularExpression first(QStringLiteral("/FirstChar (\\d+)"));
        static const QRegularExpression list(QStringLiteral("/Widths (?:\\[([^\\]]*)\\]|(\\d+) 0 R)"));
        const QString text = QString::fromLatin1(font);
        const int firstChar = first.match(text).captured(1).toInt();
        const auto lm = list.match(text);
        QString values = lm.captured(1);
        if (!lm.captured(2).isEmpty()) {
            const QString array = QString::fromLatin1(object(lm.captured(2).toInt()));
            values = array.mid(array.indexOf('[') + 1);
            values.truncate(values.indexOf(']'));
        }
        QList<double> result(firstChar, 0.0);
        for (const QString &v : values.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            result.append(v.toDouble());
        return result;
    }

    static Page parseContent(const QByteArray &content, const QHash<QByteArray, QList<double>> &fonts)
    {
        Page page;
        double tx = 0, ty = 0;           // the shift of the coordinates (cm)
        QList<std::pair<double, double>> saved; // shifts saved by q
        QList<double> operands;
        QList<double> fontWidths;
        double size = 0;
        double lineX = 0, lineY = 0;     // text position (Td)
        double moveX = 0, moveY = 0;     // start of the current path
        QByteArray fontName;
        qsizetype i = 0;
        auto skipSpace = [&] {
            while (i < content.size() && QChar::isSpace(uchar(content[i])))
                ++i;
        };
        while (true) {
            skipSpace();
            if (i >= content.size())
                break;
            const char c = content[i];
            if (c == '(') {
                // A literal string: the shown bytes.
                QByteArray bytes;
                ++i;
                int depth = 1;
                while (i < content.size()) {
                    char b = content[i++];
                    if (b == '\\' && i < content.size()) {
                        b = content[i++];
                        if (b >= '0' && b <= '7') {
                            int v = b - '0';
                            for (int k = 0; k < 2 && i < content.size() && content[i] >= '0' && content[i] <= '7'; ++k)
                                v = v * 8 + (content[i++] - '0');
                            bytes += char(v);
                            continue;
                        }
                        static const QHash<char, char> escapes{{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'}, {'f', '\f'}};
                        bytes += escapes.value(b, b);
                        continue;
                    }
                    if (b == '(')
                        ++depth;
                    if (b == ')' && --depth == 0)
                        break;
                    bytes += b;
                }
                skipSpace();
                qsizetype end = i;
                while (end < content.size() && !QChar::isSpace(uchar(content[end])))
                    ++end;
                if (content.mid(i, end - i) == "Tj") {
                    double width = 0;
                    for (const char b : std::as_const(bytes))
                        width += fontWidths.value(uchar(b)) * size / 1000.0;
                    page.texts.append(Shown{tx + lineX, ty + lineY, tx + lineX + width, size, bytes});
                }
                i = end;
                operands.clear();
                continue;
            }
            qsizetype end = i;
            while (end < content.size() && !QChar::isSpace(uchar(content[end])))
                ++end;
            const QByteArray token = content.mid(i, end - i);
            i = end;
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                operands.append(value);
                continue;
            }
            if (token.startsWith('/')) {
                fontName = token.mid(1);
                continue;
            }
            if (token == "q") {
                saved.append({tx, ty});
            } else if (token == "Q" && !saved.isEmpty()) {
                std::tie(tx, ty) = saved.takeLast();
            } else if (token == "cm" && operands.size() == 6) {
                tx += operands[4];
                ty += operands[5];
            } else if (token == "Tf" && !operands.isEmpty()) {
                size = operands.last();
                fontWidths = fonts.value(fontName);
            } else if (token == "BT") {
                lineX = lineY = 0;
            } else if ((token == "Td" || token == "TD") && operands.size() >= 2) {
                lineX += operands[operands.size() - 2];
                lineY += operands.last();
            } else if (token == "Tm" && operands.size() == 6) {
                lineX = operands[4];
                lineY = operands[5];
            } else if (token == "m" && operands.size() >= 2) {
                moveX = operands[operands.size() - 2];
                moveY = operands.last();
            } else if (token == "l" && operands.size() >= 2) {
                const double x = operands[operands.size() - 2];
                const double y = operands.last();
                if (y == moveY && x != moveX)
                    page.rules.append(Rule{tx + qMin(moveX, x), tx + qMax(moveX, x), ty + y});
            }
            operands.clear();
        }
        return page;
    }

    QByteArray mData;
};

} // namespace

class TestExportAlignment : public QObject
{
    Q_OBJECT

    std::unique_ptr<App> mApp;
    QString mOut;

    // Exports `sheets` sheets with solutions in `font`, as "Save Sheets as PDF..." does with the
    // default settings and the default page setup; the path of the file.
    QString exportSheets(const QString &font, qint32 sheets, const QString &name)
    {
        mApp->Pref_Font = font;
        mApp->Pref_Sheets = sheets;
        tSavePDF worker;
        auto surface = std::make_shared<PDFGraphics>(612, 792);
        worker.g = std::make_shared<MyPDFGraphics>(surface);
        const PrinterSetup setup;
        worker.g->PhysicalWidth(setup.PageWidth());
        worker.g->PhysicalHeight(setup.PageHeight());
        worker.g->MarginLeft(-setup.PageLeft());
        worker.g->MarginRight(setup.PageWidth() - setup.Width() + setup.PageLeft());
        worker.g->MarginTop(-setup.PageTop());
        worker.g->MarginBottom(setup.PageHeight() - setup.Height() + setup.PageTop());
        worker.File = QDir(mOut).filePath(name);
        worker.Settings = SheetSettings::fromSettings(*app(), app()->MultiplySymbols, app()->DivideSymbols);
        worker.Seed = 21;
        worker.DrawPage = &PageLayout::DrawPage;
        QSignalSpy done(&worker, &tSavePDF::Done);
        worker.start();
        if (!done.wait(120000))
            return QString();
        worker.wait();
        return worker.File;
    }

private slots:
    void initTestCase()
    {
        TestSupport::UseTestFolders();
        mApp = TestSupport::StartApp();
        for (const char *tool : {"qpdf", "pdffonts"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "qpdf and poppler-utils are needed");
        mOut = QDir(QCoreApplication::applicationDirPath())
                   .filePath(QStringLiteral("alignment-") + qEnvironmentVariable("ORVANTO_TEST_DESKTOP", "machine"));
        QVERIFY(QDir().mkpath(mOut));
    }

    void numbersMeetTheirRule_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("pdfFont");
        QTest::addColumn<int>("sheets");
        // The default settings, as a new user saves them: the desktop's font, one problem sheet
        // and its solution sheet per sheet.
        QTest::newRow("System, 2 sheets") << "System" << "NotoSans-Regular" << 2;
        QTest::newRow("System") << "System" << "NotoSans-Regular" << 5;
        // Two versions of Liberation Sans are installed.
        QTest::newRow("Liberation Sans") << "Liberation Sans" << "LiberationSans" << 5;
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "DejaVuSans" << 5;
    }
    void numbersMeetTheirRule()
    {
        QFETCH(QString, font);
        QFETCH(QString, pdfFont);
        QFETCH(int, sheets);
        const QString name = QString(font).remove(' ') + QString::number(sheets);
        const QString path = exportSheets(font, sheets, name + ".pdf");
        QVERIFY(!path.isEmpty());
        QVERIFY(QFile::exists(path));

        int code = -1;
        const QByteArray check = run("qpdf", {"--check", path}, &code);
        QVERIFY2(code == 0 && check.contains("No syntax or stream encoding errors"), check.constData());
        const QByteArray fonts = run("pdffonts", {path});
        QVERIFY2(fonts.contains(pdfFont.toLatin1() + ' '), fonts.constData());

        const QString qdf = QDir(mOut).filePath(name + "-qdf.pdf");
        run("qpdf", {"--qdf", "--object-streams=disable", path, qdf}, &code);
        QFile file(qdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<Page> pages = ReadBack(file.readAll()).pages();
        QCOMPARE(pages.size(), 2 * sheets);

        // Each problem: its rule, and the numbers that end at the rule's right end (the operands
        // above it, the result below); the operator sign starts at the rule's left end.
        int problems = 0;
        int past = 0;
        int pastStrict = 0;
        double maxSpread = 0;
        double maxOff = 0;
        for (const Page &page : pages) {
            for (const Rule &rule : page.rules) {
                if (rule.x2 - rule.x1 > 200)
                    continue; // the name field's line
                QList<double> edges;
                for (const Shown &t : page.texts) {
                    // The operands stand one and two lines above the rule, the result a line
                    // below it; the next row's first operand is more than two lines below.
                    if (t.x < rule.x1 - 0.01 || t.x > rule.x2 || t.y < rule.y - 1.5 * t.size
                        || t.y > rule.y + 2 * t.size)
                        continue;
                    static const QRegularExpression digits(QStringLiteral("^-?[0-9.,]+$"));
                    if (!digits.match(QString::fromLatin1(t.text)).hasMatch())
                        continue;
                    edges << t.right;
                }
                if (edges.size() < 2)
                    continue;
                ++problems;
                const auto [lo, hi] = std::minmax_element(edges.cbegin(), edges.cend());
                maxSpread = qMax(maxSpread, *hi - *lo);
                for (const double e : std::as_const(edges)) {
                    maxOff = qMax(maxOff, qAbs(e - rule.x2));
                    past += e > rule.x2 + 0.5;
                    pastStrict += e > rule.x2 + 0.001;
                }
            }
        }
        qInfo().noquote() << QStringLiteral("%1: %2 problems on %3 pages, right edges at most %4 pt from the rule's end, "
                                            "spread at most %5 pt, %6 past the rule by more than 0.5 pt (%7 by any amount)")
                                 .arg(font).arg(problems).arg(pages.size()).arg(maxOff, 0, 'f', 3)
                                 .arg(maxSpread, 0, 'f', 3).arg(past).arg(pastStrict);
        QVERIFY(problems >= 8 * sheets);
        QVERIFY2(maxOff <= 0.5, qPrintable(QString::number(maxOff)));
        QCOMPARE(past, 0);
    }
};

QTEST_MAIN(TestExportAlignment)
#include "tst_ExportAlignment.moc"
