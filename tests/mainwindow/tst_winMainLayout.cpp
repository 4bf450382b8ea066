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
    // Every control stands where it was designed.
    for (QWidget *control : w.centralWidget()->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty() || w.DesignRect(control).isNull())
            continue;
        QCOMPARE(w.CurrentRect(control), w.DesignRect(control));
    }
}

void TestWinMainLayout::resize_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("change"); // dx, dy, dwidth, dheight after +100 wide and +100 tall

    const char *still[] = {"StaticText2", "StaticText3", "eMin1", "eMax1", "StaticText4",
                           "StaticText5", "StaticText6", "eMin2", "eMax2", "StaticText7", "lMin",
                           "eMax", "lMax", "eMin", "pOperator", "StaticText1", "cResult",
                           "cSolutions", "eSheets", "StaticText13", "eColumns", "StaticText12",
                           "cName", "StaticText14", "StaticText16", "cPages"};
    for (const char *name : still)
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(0, 0, 0, 0);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 100, 0);
    QTest::newRow("cvExample") << "cvExample" << QRect(0, 0, 100, 0);
    QTest::newRow("StaticText15") << "StaticText15" << QRect(0, 0, 100, 0);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 0, 100, 100);
    QTest::newRow("cvPreview") << "cvPreview" << QRect(0, 0, 100, 100);
    QTest::newRow("pRefreshExample") << "pRefreshExample" << QRect(100, 0, 0, 0);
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
    QTRY_COMPARE(w.centralWidget()->size(), QSize(482, 515));
    w.resize(40000, 40000);
    QTRY_COMPARE(w.size(), QSize(32000, 32000));
}

void TestWinMainLayout::tabOrder()
{
    winMain w;
    QStringList fields;
    QWidget *at = w.eMin1;
    do {
        if (qobject_cast<QLineEdit *>(at))
            fields << at->objectName();
        at = at->nextInFocusChain();
    } while (at != w.eMin1 && fields.size() < 8);
    QCOMPARE(fields, (QStringList{"eMin1", "eMax1", "eMin2", "eMax2", "eMin", "eMax", "eColumns",
                                  "eSheets"}));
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
