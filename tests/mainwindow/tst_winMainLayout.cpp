/*
 * Checks the main window's geometry as built: the central widget's opening size, each control's
 * rectangle, which controls move or grow when the window is enlarged, the smallest and largest
 * window sizes, the Tab order through the number fields, and that the captions fit. Most tests
 * build a fresh winMain, show it, and wait until it is exposed, so its layout has run before
 * anything is measured. Rectangles come from CurrentRect in window coordinates, and the central
 * widget is 542×515 at the designed size.
 */
#include "winMain.h"

#include <QAbstractButton>
#include "ExampleCanvas.h"

#include <QPushButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "TestApp.h"

// The main window as built: places, resizing, keyboard order, and what a person sees.
class TestWinMainLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { mApp = TestSupport::StartApp(); }
    void cleanupTestCase() { mApp.reset(); }
    void opensAtDesignedSize();
    void controlStandsWhereDesigned_data();
    void controlStandsWhereDesigned();
    void resize_data();
    void resize();
    void sizeLimits();
    void tabOrder();
    void screenshot();

private:
    std::unique_ptr<App> mApp;
};

void TestWinMainLayout::opensAtDesignedSize()
{
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Orvanto"));
    QCOMPARE(w.centralWidget()->size(), QSize(542, 515));
}

// The window design: every control's left, top, width and height in window coordinates, as the
// design gives them (36 controls in creation order).
void TestWinMainLayout::controlStandsWhereDesigned_data()
{
    QTest::addColumn<QRect>("place");
    QTest::newRow("GroupBox1") << QRect(20, 14, 502, 194);
    QTest::newRow("StaticText2") << QRect(33, 43, 161, 20);
    QTest::newRow("StaticText3") << QRect(33, 64, 39, 22);
    QTest::newRow("eMin1") << QRect(84, 64, 110, 22);
    QTest::newRow("eMax1") << QRect(84, 90, 110, 22);
    QTest::newRow("StaticText4") << QRect(33, 90, 39, 22);
    QTest::newRow("StaticText5") << QRect(206, 43, 161, 20);
    QTest::newRow("StaticText6") << QRect(206, 64, 39, 22);
    QTest::newRow("eMin2") << QRect(257, 64, 110, 22);
    QTest::newRow("eMax2") << QRect(257, 90, 110, 22);
    QTest::newRow("StaticText7") << QRect(206, 90, 39, 22);
    QTest::newRow("lMin") << QRect(206, 145, 39, 22);
    QTest::newRow("eMax") << QRect(257, 171, 110, 22);
    QTest::newRow("lMax") << QRect(206, 171, 39, 22);
    QTest::newRow("eMin") << QRect(257, 145, 110, 22);
    QTest::newRow("pOperator") << QRect(33, 146, 131, 20);
    QTest::newRow("StaticText1") << QRect(33, 124, 131, 20);
    QTest::newRow("cvExample") << QRect(379, 64, 129, 129);
    QTest::newRow("pRefreshExample") << QRect(398, 38, 110, 20);
    QTest::newRow("cResult") << QRect(206, 124, 161, 20);
    QTest::newRow("GroupBox2") << QRect(20, 221, 502, 274);
    QTest::newRow("cvPreview") << QRect(348, 276, 160, 202);
    QTest::newRow("StaticText15") << QRect(348, 250, 100, 20);
    QTest::newRow("pSaveAsPics") << QRect(33, 458, 233, 20);
    QTest::newRow("cSolutions") << QRect(33, 358, 182, 20);
    QTest::newRow("eSheets") << QRect(178, 327, 37, 22);
    QTest::newRow("StaticText13") << QRect(33, 329, 131, 20);
    QTest::newRow("eColumns") << QRect(178, 302, 37, 22);
    QTest::newRow("StaticText12") << QRect(33, 304, 131, 20);
    QTest::newRow("cName") << QRect(33, 250, 182, 20);
    QTest::newRow("StaticText14") << QRect(227, 303, 99, 20);
    QTest::newRow("StaticText16") << QRect(227, 327, 99, 20);
    QTest::newRow("pSaveAsPDF") << QRect(33, 426, 233, 20);
    QTest::newRow("pPrint") << QRect(178, 394, 88, 20);
    QTest::newRow("pPageSetup") << QRect(33, 394, 131, 20);
    QTest::newRow("cPages") << QRect(33, 275, 182, 20);
}

void TestWinMainLayout::controlStandsWhereDesigned()
{
    QFETCH(QRect, place);
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each data tag is the control's object name.
    auto *control = w.centralWidget()->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(w.CurrentRect(control), place);
}

void TestWinMainLayout::resize_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("change"); // dx, dy, dwidth, dheight after +100 wide and +100 tall

    // These controls keep their place and size when the window grows.
    const char *still[] = {"StaticText2", "StaticText3", "eMin1", "eMax1", "StaticText4",
                           "StaticText5", "StaticText6", "eMin2", "eMax2", "StaticText7", "lMin",
                           "eMax", "lMax", "eMin", "pOperator", "StaticText1", "cResult",
                           "cSolutions", "eSheets", "StaticText13", "eColumns", "StaticText12",
                           "cName", "StaticText14", "StaticText16", "cPages"};
    for (const char *name : still)
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(0, 0, 0, 0);
    // These widen with the window but keep their height.
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 100, 0);
    QTest::newRow("cvExample") << "cvExample" << QRect(0, 0, 100, 0);
    QTest::newRow("StaticText15") << "StaticText15" << QRect(0, 0, 100, 0);
    // These grow in both directions.
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 0, 100, 100);
    QTest::newRow("cvPreview") << "cvPreview" << QRect(0, 0, 100, 100);
    // The refresh button moves right with the right edge.
    QTest::newRow("pRefreshExample") << "pRefreshExample" << QRect(100, 0, 0, 0);
    // These buttons move down with the bottom edge.
    for (const char *name : {"pPageSetup", "pPrint", "pSaveAsPDF", "pSaveAsPics"})
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(0, 100, 0, 0);
}

void TestWinMainLayout::resize()
{
    QFETCH(QString, control);
    QFETCH(QRect, change);

    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *c = w.findChild<QWidget *>(control);
    QVERIFY(c);
    const QRect before = w.CurrentRect(c);
    w.resize(w.size() + QSize(100, 100));
    // The designed 542×515 plus 100 in each direction gives 642×615.
    QTRY_COMPARE(w.centralWidget()->size(), QSize(642, 615));
    const QRect after = w.CurrentRect(c);
    QCOMPARE(after.x() - before.x(), change.x());
    QCOMPARE(after.y() - before.y(), change.y());
    QCOMPARE(after.width() - before.width(), change.width());
    QCOMPARE(after.height() - before.height(), change.height());
}

void TestWinMainLayout::sizeLimits()
{
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(100, 100);
    // The window shrinks to 482 wide, but the height stays at the designed 515.
    QTRY_COMPARE(w.centralWidget()->size(), QSize(482, 515));
    w.resize(40000, 40000);
    // The window size is capped at 32000×32000.
    QTRY_COMPARE(w.size(), QSize(32000, 32000));
}

void TestWinMainLayout::tabOrder()
{
    winMain w;
    QStringList fields;
    QWidget *at = w.eMin1;
    // The walk stops after eight line edits or when the focus chain returns to eMin1.
    do {
        if (qobject_cast<QLineEdit *>(at))
            fields << at->objectName();
        at = at->nextInFocusChain();
    } while (at != w.eMin1 && fields.size() < 8);
    QCOMPARE(fields, (QStringList{"eMin1", "eMax1", "eMin2", "eMax2", "eMin", "eMax", "eColumns",
                                  "eSheets"}));
    // The canvases and the refresh button take no focus, so Tab never stops on them.
    QCOMPARE(w.cvExample->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.cvPreview->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.pRefreshExample->focusPolicy(), Qt::NoFocus);
}

// Grabs the window as a person would see it. Every caption must fit its control; with
// ORVANTO_SCREENSHOT_DIR set the picture is kept there as mainwindow.png.
void TestWinMainLayout::screenshot()
{
    winMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage();
    // The grab is in device pixels, so its size is the window size scaled by the pixel ratio.
    QCOMPARE(shot.size(), w.size() * shot.devicePixelRatio());
    for (auto *label : w.findChildren<QLabel *>())
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    for (auto *button : w.findChildren<QAbstractButton *>())
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    for (auto *box : w.findChildren<QGroupBox *>())
        QVERIFY(box->fontMetrics().horizontalAdvance(box->title()) < box->width());
    if (const QByteArray dir = qgetenv("ORVANTO_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("mainwindow.png")));
}

QTEST_MAIN(TestWinMainLayout)
#include "tst_winMainLayout.moc"
