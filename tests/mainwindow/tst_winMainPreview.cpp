#include "ScriptedRandom.h"
#include "winMain.h"

#include "App.h"
#include "MathProblem.h"
#include "MenuBar1.h"
#include "ExampleCanvas.h"
#include "PreviewCanvas.h"
#include "PrinterSetup.h"
#include "Random.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QtTest>

#include "TestApp.h"

// The main window's page preview, page setup and print commands.
class TestWinMainPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewShowsTheFirstSheet();
    void mathChangesRenewPrintChangesKeep();
    void printCommandsAreWired();
    void repaintsMakeNoProblems();

private:
    // What each problem of the page shows, row by row: never where it lives in memory, which a
    // new problem may take over from a freed one.
    static QStringList Cells(const winMain &w);
    std::unique_ptr<App> mApp;
};

void TestWinMainPreview::initTestCase()
{
    TestSupport::UseTestFolders();
    mApp = TestSupport::StartApp();
    mApp->Pref_Font = QStringLiteral("DejaVu Sans");
    mApp->PageSetup.clear();
}

void TestWinMainPreview::cleanupTestCase()
{
    mApp.reset();
}

QStringList TestWinMainPreview::Cells(const winMain &w)
{
    QStringList out;
    for (const auto &row : w.Problems)
        for (const auto &p : row)
            out.append(p ? QStringLiteral("%1 %2 %3 = %4%5")
                               .arg(p->Operand1Str(), p->OperatorStr(), p->Operand2Str(), p->ResultStr(),
                                    p->Error ? QStringLiteral(" (error)") : QString())
                         : QStringLiteral("(none)"));
    return out;
}

void TestWinMainPreview::previewShowsTheFirstSheet()
{
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!Cells(w).isEmpty());
    QCOMPARE(w.GetPrinterSetup().SetupString(), PrinterSetup().SetupString());

    const QImage shot = w.grab().toImage();
    const QRect canvas(w.cvPreview->mapTo(&w, QPoint(0, 0)), w.cvPreview->size());
    const QImage preview = shot.copy(canvas);
    // Grey canvas at the edge, white paper in the middle, dark problems on it.
    QCOMPARE(QColor(preview.pixel(3, preview.height() / 2)), QColor(0x7F, 0x7F, 0x7F));
    int dark = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 3; x < preview.width() - 3; ++x)
            dark += qGray(preview.pixel(x, y)) < 90;
    QVERIFY(dark > 50);

    const QString dir = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("preview-mainwindow.png"))));
}

void TestWinMainPreview::mathChangesRenewPrintChangesKeep()
{
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto first = Cells(w);
    const QImage before = w.cvPreview->picture();

    // Solutions on: a print setting, same problems, now with results.
    w.cSolutions->setChecked(!w.cSolutions->isChecked());
    QCOMPARE(Cells(w), first);
    QVERIFY(w.cvPreview->picture() != before);

    // A repaint keeps them too.
    w.cvPreview->repaint();
    QCOMPARE(Cells(w), first);

    // The refresh button is a math setting: new problems.
    w.MathSettingsChanged();
    const auto renewed = Cells(w);
    QCOMPARE(renewed.size(), first.size());
    // New problems, drawn afresh from ranges of a thousand numbers: hardly one stays the same.
    int same = 0;
    for (qsizetype i = 0; i < first.size(); ++i)
        same += renewed[i] == first[i];
    QVERIFY2(same * 10 < first.size(), qPrintable(QStringLiteral("%1 of %2 problems unchanged").arg(same).arg(first.size())));
}

void TestWinMainPreview::printCommandsAreWired()
{
    winMain w;
    QVERIFY(w.pPrint->isEnabled());
    QVERIFY(w.pPageSetup->isEnabled());
    auto *bar = qobject_cast<MenuBar1 *>(w.menuWidget());
    QVERIFY(bar);
    QVERIFY(bar->Item(QStringLiteral("FilePrint"))->isEnabled());
    QVERIFY(bar->Item(QStringLiteral("FilePageSetup"))->isEnabled());
}

// Every problem draws its numbers from the application's random source, so counting its draws
// counts the problems made: painting the window, and painting it at another size, makes none.
void TestWinMainPreview::repaintsMakeNoProblems()
{
    auto counting = std::make_unique<ScriptedRandom>();
    ScriptedRandom *source = counting.get();
    std::unique_ptr<Random> real = std::exchange(mApp->rand, std::move(counting));
    {
        winMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const qsizetype made = source->draws();
        QVERIFY(made > 0);
        const auto cells = Cells(w);

        w.repaint();
        w.cvPreview->repaint();
        w.cvExample->repaint();
        const QSize before = w.cvPreview->size();
        w.resize(w.size() + QSize(120, 90));
        QTRY_VERIFY(w.cvPreview->size() != before);
        w.cvPreview->repaint();
        QCOMPARE(w.cvPreview->picture().size(), w.cvPreview->size());

        QCOMPARE(source->draws(), made);
        QCOMPARE(Cells(w), cells);
    }
    mApp->rand = std::move(real);
}

QTEST_MAIN(TestWinMainPreview)
#include "tst_winMainPreview.moc"
