/*
 * Drives the main window's PDF export from start to finish with the platform's message boxes and
 * file dialogs replaced by recorders. A test can queue answers, set the path the save dialog
 * returns and read back every box shown. Each test starts from the settings the application
 * started with, then sets a font, sheet count or page setup and clicks the export button. It then
 * checks the font refusal, the save dialog's request, or the written file. A finished export is
 * awaited through the "Saving PDF" sheet disappearing; the file's page objects are then counted,
 * and for 99 sheets outside checking tools and extracted text also judge it.
 */
#include "PlatformFakes.h"
#include "winMain.h"

#include "App.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "PreviewCanvas.h"
#include "PrinterSetup.h"
#include "winSavePDF.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "TestApp.h"

// The main window's "Save Sheets as PDF...": the font check, the file dialog and the hand-off of
// the page setup's geometry to the "Saving PDF" sheet.
class TestWinMainPDF : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void buttonIsEnabled();
    void unavailableFontStopsBeforeTheFileDialog_data();
    void unavailableFontStopsBeforeTheFileDialog();
    void fontWithoutTheSheetsCharactersStopsBeforeTheFileDialog_data();
    void fontWithoutTheSheetsCharactersStopsBeforeTheFileDialog();
    void cancelledFileDialogStartsNothing();
    void pagesTakeThePageSetup_data();
    void pagesTakeThePageSetup();
    void ninetyNineSheetsInTheDefaultFont();

private:
    // The font error with `why` was shown, and neither a file dialog nor the sheet followed.
    void verifyRefusedBeforeTheFileDialog(winMain &w, const QString &why);

    // Created once in initTestCase and destroyed in cleanupTestCase, so every test shares one
    // application object.
    std::unique_ptr<App> mApp;
    AppSettings mStarted; // the settings the application started with, which each test starts from
    // Handed to mScoped in init and deleted in cleanup after that scope ends; a fresh recorder per
    // test means each test sees only the boxes it caused.
    RecordingMessageBoxes *mBoxes = nullptr;
    std::unique_ptr<Platform::ScopedMessageBoxes> mScoped;
    // Made and freed per test like mBoxes, so `saves` and `asked` hold only this test's dialog
    // requests.
    RecordingFileDialogs *mDialogs = nullptr;
    std::unique_ptr<Platform::ScopedFileDialogs> mScopedDialogs;
    QTemporaryDir mDir;
};

void TestWinMainPDF::verifyRefusedBeforeTheFileDialog(winMain &w, const QString &why)
{
    QCOMPARE(mDialogs->asked.size(), 0);
    QCOMPARE(mBoxes->shown.size(), 1);
    // The first line as it always was; which font and why on the next.
    QCOMPARE(mBoxes->shown.first().message,
             QStringLiteral("The currently selected font and/or type are not available for writing PDF\n") + why
                 + QStringLiteral("\n\nPlease select a different font or type"));
    // The sheet is looked up among the window's children, so finding none means no export was
    // started.
    QVERIFY(!w.findChild<winSavePDF *>());
}

void TestWinMainPDF::initTestCase()
{
    // Called before StartApp so the application that starts already uses the test folders.
    TestSupport::UseTestFolders();
    QVERIFY(mDir.isValid());
    mApp = TestSupport::StartApp();
    // Keeps only the AppSettings part of the App; init copies it back before each test.
    mStarted = *mApp;
}

void TestWinMainPDF::cleanupTestCase()
{
    mApp.reset();
}

void TestWinMainPDF::init()
{
    mBoxes = new RecordingMessageBoxes;
    mScoped = std::make_unique<Platform::ScopedMessageBoxes>(mBoxes);
    mDialogs = new RecordingFileDialogs;
    mScopedDialogs = std::make_unique<Platform::ScopedFileDialogs>(mDialogs);
    // Only the AppSettings part is overwritten, undoing whatever a previous test changed; the
    // lines after it then fix a font, two sheets with solutions and no page setup, which single
    // tests override where they need other values.
    static_cast<AppSettings &>(*mApp) = mStarted;
    mApp->Pref_Font = QStringLiteral("DejaVu Sans");
    mApp->Pref_Bold = false;
    mApp->Pref_Italic = false;
    mApp->Pref_Sheets = 2;
    mApp->Pref_Solutions = true;
    mApp->PageSetup.clear();
}

void TestWinMainPDF::cleanup()
{
    // Each scope is ended before its recorder is deleted, so the platform is never left holding a
    // recorder that was already freed.
    mScopedDialogs.reset();
    delete mDialogs;
    mScoped.reset();
    delete mBoxes;
}

void TestWinMainPDF::buttonIsEnabled()
{
    winMain w;
    QVERIFY(w.pSaveAsPDF->isEnabled());
    QCOMPARE(w.pSaveAsPDF->text(), QStringLiteral("Save Sheets as PDF..."));
}

void TestWinMainPDF::unavailableFontStopsBeforeTheFileDialog_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("why");
    QTest::newRow("not installed") << QStringLiteral("No Such Family Anywhere") << false
                                   << QStringLiteral("No installed font is named \"No Such Family Anywhere\"");
    QTest::newRow("not installed, bold") << QStringLiteral("Nowhere Sans") << true
                                         << QStringLiteral("No installed font is named \"Nowhere Sans\"");
    // Installed (fonts-cantarell, in the test fonts), but with PostScript outlines only.
    QTest::newRow("PostScript outlines") << QStringLiteral("Cantarell") << false
                                         << QStringLiteral("\"Cantarell\" has PostScript outlines; choose a TrueType font");
    // One Medium Italic face with PostScript outlines (fonts-urw-base35): no face of a style the
    // lookup tries, and still the outlines are why.
    QTest::newRow("PostScript outlines, no face of a style asked for")
        << QStringLiteral("Z003 [urw]") << false
        << QStringLiteral("\"Z003 [urw]\" has PostScript outlines; choose a TrueType font");
}

void TestWinMainPDF::unavailableFontStopsBeforeTheFileDialog()
{
    QFETCH(QString, font);
    QFETCH(bool, bold);
    QFETCH(QString, why);
    mApp->Pref_Font = font;
    mApp->Pref_Bold = bold;
    winMain w;
    // Only the Cantarell row expects the font check's warning; ignoreMessage has to be called
    // before the click that logs it.
    if (font == QLatin1String("Cantarell"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Font check of Cantarell failed: "));
    w.pSaveAsPDF->click();
    verifyRefusedBeforeTheFileDialog(w, why);
}

void TestWinMainPDF::fontWithoutTheSheetsCharactersStopsBeforeTheFileDialog_data()
{
    // Faces of the test fonts (fonts-noto-core) that the screen shows with characters borrowed
    // from other faces, and a PDF would show with boxes.
    QTest::addColumn<QString>("font");
    // The operator row and multiply symbol are passed as the numbers the preferences hold; with
    // the name field and page numbers they decide which characters the sheet needs, and so which
    // letters the reason lists.
    QTest::addColumn<int>("operatorRow");
    QTest::addColumn<int>("multiplySymbol");
    QTest::addColumn<bool>("nameField");
    QTest::addColumn<bool>("pageNumbers");
    QTest::addColumn<QString>("why"); // empty: the save dialog is asked
    QTest::newRow("no digits") << QStringLiteral("Noto Sans Linear A") << 0 << 0 << true << false
                               << QStringLiteral("\"Noto Sans Linear A\" has no digits 0 1 2 3 4 5 6 7 8 9, letters "
                                                 "N a m e, plus sign (+) or colon (:); choose a font that has them");
    QTest::newRow("no Latin letters") << QStringLiteral("Noto Sans Devanagari") << 6 << 3 << true << true
                                      << QStringLiteral("\"Noto Sans Devanagari\" has no letters x N a m e P g; "
                                                        "choose a font that has them");
    // "∙" is written as the middle dot, which this face lacks.
    QTest::newRow("no middle dot") << QStringLiteral("Noto Sans Math") << 3 << 1 << false << false
                                   << QStringLiteral("\"Noto Sans Math\" has no middle dot (·), which a PDF writes for "
                                                     "the bullet operator (∙); choose a font that has it");
    // What this export draws is all there: no name line, no page numbers, "+" and "-".
    QTest::newRow("all that is drawn") << QStringLiteral("Noto Sans Devanagari") << 2 << 3 << false << false
                                       << QString();
}

void TestWinMainPDF::fontWithoutTheSheetsCharactersStopsBeforeTheFileDialog()
{
    QFETCH(QString, font);
    QFETCH(int, operatorRow);
    QFETCH(int, multiplySymbol);
    QFETCH(bool, nameField);
    QFETCH(bool, pageNumbers);
    QFETCH(QString, why);
    mApp->Pref_Font = font;
    mApp->Pref_Operator = operatorRow;
    mApp->Pref_MultiplySymbol = multiplySymbol;
    mApp->Pref_NameField = nameField;
    mApp->Pref_PageNumbers = pageNumbers;
    // Operands fixed to 1..10, so the problems come from the same small range whatever the started
    // settings held.
    mApp->Pref_Operand1_Min = mApp->Pref_Operand2_Min = 1;
    mApp->Pref_Operand1_Max = mApp->Pref_Operand2_Max = 10;
    winMain w;
    w.pSaveAsPDF->click();
    // An empty reason means the font passes: exactly one save request and no box.
    if (why.isEmpty()) {
        QCOMPARE(mDialogs->saves.size(), 1);
        QVERIFY(mBoxes->shown.isEmpty());
        return;
    }
    verifyRefusedBeforeTheFileDialog(w, why);
}

void TestWinMainPDF::cancelledFileDialogStartsNothing()
{
    winMain w;
    w.pSaveAsPDF->click();
    QCOMPARE(mDialogs->saves.size(), 1);
    // The name the save dialog suggests.
    QCOMPARE(mDialogs->saves.first().name, QStringLiteral("Orvantos.pdf"));
    QVERIFY(mDialogs->saves.first().filter.contains(QStringLiteral("*.pdf")));
    QVERIFY(mBoxes->shown.isEmpty());
    QVERIFY(!w.findChild<winSavePDF *>());
    // With no answer set the dialog counts as cancelled: no box, no sheet, and nothing written
    // into the temporary folder.
    QVERIFY(QDir(mDir.path()).entryList(QDir::Files).isEmpty());
}

void TestWinMainPDF::pagesTakeThePageSetup_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("mediaBox");
    QTest::addColumn<QByteArray>("shiftAndClip");
    PrinterSetup letter;
    // Letter is 612 x 792 points; 18-point margins leave 612 - 36 = 576 by 792 - 36 = 756, and the
    // content is shifted by the left and bottom margins, 18 18.
    letter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Point));
    QTest::newRow("Letter, 18 all round") << letter.SetupString() << QByteArray("/MediaBox [ 0 0 612 792 ]")
                                          << QByteArray("1 0 0 1 18 18 cm\n0 0 576 756 re W n\n");
    PrinterSetup a4;
    // A4 landscape is 842 x 595 with margins left 20, top 30, right 10, bottom 40: shifted by the
    // left 20 and bottom 40, since a PDF's origin is bottom-left, and clipped to 842 - 20 - 10 =
    // 812 by 595 - 30 - 40 = 525.
    a4.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 30, 10, 40),
                                 QPageLayout::Point));
    QTest::newRow("A4 landscape, uneven") << a4.SetupString() << QByteArray("/MediaBox [ 0 0 842 595 ]")
                                          << QByteArray("1 0 0 1 20 40 cm\n0 0 812 525 re W n\n");
}

void TestWinMainPDF::pagesTakeThePageSetup()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, mediaBox);
    QFETCH(QByteArray, shiftAndClip);
    mApp->PageSetup = setup;
    // Queued ahead for the one box the export shows when it has finished.
    mBoxes->answers << MessageBoxes::Button::Action;
    const QString file = mDir.filePath(QStringLiteral("Orvantos.pdf"));
    winMain w;
    // Shown and exposed first, so the sheet opened on it can become visible, which the check below
    // requires.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The path the save dialog returns, inside the temporary folder, which QTemporaryDir removes
    // when it is destroyed.
    mDialogs->answer = file;
    w.pSaveAsPDF->click();
    // A QPointer turns null when the sheet is deleted, which is how the end of the export is
    // awaited, for up to 60 seconds.
    QPointer<winSavePDF> sheet = w.findChild<winSavePDF *>();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 60000);
    QCOMPARE(mBoxes->shown.size(), 1);
    QCOMPARE(mBoxes->shown.first().message, QStringLiteral("PDF creation successful."));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // Two sheets, each with its solution, every page on the paper and inside the printable area.
    QCOMPARE(int(pdf.count("/Type /Page ")), 4);
    QCOMPARE(int(pdf.count(mediaBox)), 4);
    QCOMPARE(int(pdf.count(shiftAndClip)), 4);
}

namespace {

// Runs a checking tool on the file: its exit code and output, or -2 when it is not installed.
int runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    // -2 only when the program is not found on the search path; a timeout after 120 seconds or a
    // crash gives -1, anything else the exit code.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -2;
    QProcess p;
    // Merged channels, so the output also holds the tool's error messages, which callers search
    // and print.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The words of a page's text, as a multiset.
QMap<QString, int> words(const QString &page)
{
    QMap<QString, int> out;
    // Each whitespace-separated word is counted, so "3 + 4 = 7 3" gives "3" twice and the rest
    // once; order and line layout are lost.
    for (const QString &w : page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ++out[w];
    return out;
}

} // namespace

void TestWinMainPDF::ninetyNineSheetsInTheDefaultFont()
{
    // The road a user takes: the program's defaults (the default font among them), 99 sheets
    // with solution sheets, "Save Sheets as PDF..." and OK in the result dialog.
    mApp->ReadPrefs();
    // Read preferences give "System" as the font, the one a user starts with.
    QCOMPARE(mApp->Pref_Font, QStringLiteral("System"));
    mApp->Pref_Sheets = 99;
    mApp->Pref_Solutions = true;
    mApp->PageSetup.clear();
    mBoxes->answers << MessageBoxes::Button::Action;
    // When ORVANTO_SHOTS names a folder, the PDF and a preview image are written there to be kept;
    // otherwise the PDF goes into the temporary folder.
    const QString shots = qEnvironmentVariable("ORVANTO_SHOTS");
    const QString file = shots.isEmpty() ? mDir.filePath(QStringLiteral("ninety-nine.pdf"))
                                         : QDir(shots).filePath(QStringLiteral("Orvantos.pdf"));
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!shots.isEmpty()) {
        // The preview's worksheet at paper size, beside which the PDF's first page is shown.
        const PrinterSetup setup = w.GetPrinterSetup();
        QImage paper(setup.PageWidth(), setup.PageHeight(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            // Scoped so the painting objects are gone before the image is saved.
            Graphics context(&paper);
            MyGraphics g(&context);
            // Off while drawing so the preview shows the worksheet, and back on before the export,
            // which needs the solution pages.
            mApp->Pref_Solutions = false;
            w.DrawPreview(&g, true);
            mApp->Pref_Solutions = true;
        }
        QVERIFY(paper.save(QDir(shots).filePath(QStringLiteral("preview.png"))));
    }
    mDialogs->answer = file;
    w.pSaveAsPDF->click();
    QPointer<winSavePDF> sheet = w.findChild<winSavePDF *>();
    QVERIFY(sheet);
    // 240 seconds, as 198 pages take far longer than the 4 pages of pagesTakeThePageSetup.
    QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 240000);
    QCOMPARE(mBoxes->shown.size(), 1);
    QCOMPARE(mBoxes->shown.first().message, QStringLiteral("PDF creation successful."));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // 99 sheets, each with its solution page: 198 pages.
    QCOMPARE(int(f.readAll().count("/Type /Page ")), 198);

    QByteArray out;
    const int qpdf = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &out);
    // Only a missing qpdf skips; the checks that follow with mutool, gs and pdftotext fail if
    // those are missing, since runTool then returns -2.
    if (qpdf == -2)
        QSKIP("qpdf is not installed");
    QVERIFY2(qpdf == 0, out.constData());
    QVERIFY2(runTool(QStringLiteral("mutool"), {QStringLiteral("info"), file}, &out) == 0, out.constData());
    QVERIFY2(!out.contains("error"), out.constData());
    // Quiet Ghostscript on the nullpage device renders every page without writing anything, so any
    // output at all is a message about the file and fails.
    QVERIFY2(runTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                            QStringLiteral("-sDEVICE=nullpage"), file}, &out) == 0
                 && out.trimmed().isEmpty(),
             out.constData());

    // pdftotext finds every page; a solution page holds its worksheet's problems and their results.
    QVERIFY(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                  QStringLiteral("-")}, &out) == 0);
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which is dropped.
    QStringList pages = QString::fromUtf8(out).split(QLatin1Char('\f'));
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    QCOMPARE(pages.size(), 198);
    // Worksheet pages are at even indices, each followed by its solution.
    for (int i = 0; i < 99; ++i) {
        const QMap<QString, int> worksheet = words(pages.at(2 * i));
        const QMap<QString, int> solution = words(pages.at(2 * i + 1));
        QVERIFY2(worksheet.value(QStringLiteral("Name:")) == 1, qPrintable(pages.at(2 * i)));
        QVERIFY(worksheet.value(QString::number(i + 1)) > 0); // its page number
        int problemWords = 0;
        for (auto it = worksheet.cbegin(); it != worksheet.cend(); ++it) {
            // Every worksheet word must occur at least as often on the solution page, e.g.
            // "Name:", the page number and each problem's operands and operators.
            QVERIFY2(solution.value(it.key()) >= it.value(), qPrintable(it.key()));
            problemWords += it.value();
        }
        int solutionWords = 0;
        for (int n : solution)
            solutionWords += n;
        QVERIFY(problemWords > 20);
        // The results add words, so the solution page holds more than its worksheet.
        QVERIFY(solutionWords > problemWords); // the results
    }
}

QTEST_MAIN(TestWinMainPDF)
#include "tst_winMainPDF.moc"
