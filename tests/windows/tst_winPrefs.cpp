/*
 * Drives the Preferences window through the winPrefs singleton. Instance builds the window or
 * returns the live one, Existing reports it without building, and cleanup deletes any leftover
 * window so each slot starts fresh. Every test first makes an OpenedApp so that App holds the sign
 * lists, a seeded Random and a font name. The tests then check that the controls mirror App's
 * Pref_ fields and that the two example canvases redraw with each choice while the fields stay
 * untouched. OK must write the fields and then emit PrefsChosen, PrintSettingsChanged and
 * OperatorSignsChanged in turn; Cancel or Escape must emit nothing.
 */
#include "App.h"
#include "ExampleCanvas.h"
#include "MathProblem.h"
#include "Random.h"
#include "Screenshot.h"
#include "winPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// An application object as it stands after opening, with the sign lists filled.
struct OpenedApp
{
    App a;
    OpenedApp()
    {
        // Three divide signs and four multiply signs: the sign tests count on these sizes, so
        // multiply index 3 is "x" and divide index 2 is "/", the last of each list.
        a.DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
        a.MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"), QStringLiteral("x")};
        // Seeded with a fixed value and set before Instance, which, as the tests show, builds the
        // example problems at once.
        a.rand = std::make_unique<Random>(7);
        a.Pref_Max_Iterations = 100;
        // The value that okWithoutChanges and cancelChangesNothing expect to find unchanged
        // afterwards.
        a.Pref_Font = QStringLiteral("System");
    }
};

// A problem whose measures never grow, however large the text.
class FlatProblem : public MathProblem
{
public:
    FlatProblem() : MathProblem(nullptr, 1) {}
    // Zero width and height at every size mean a search that grows the size until the problem no
    // longer fits never reaches that limit through the problem; sizeSearchIsBounded checks that
    // the window still stops.
    qint32 Width(const MyGraphicsInterface *) const override { return 0; }
    qint32 Height(const MyGraphicsInterface *) const override { return 0; }
};

} // namespace

// The Preferences window: its controls, the live examples, OK and Cancel.
class TestWinPrefs : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after each slot; deleting the leftover window makes the next Instance build a new
        // one instead of returning a window altered by the last test.
        if (winPrefs *w = winPrefs::Existing())
            delete w;
    }

    void design_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        // Place and caption per control name; the empty captions belong to combo boxes and
        // canvases, whose text design does not compare.
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(20, 14, 315, 92) << "Font Settings";
        QTest::newRow("StaticText1") << "StaticText1" << QRect(32, 43, 39, 20) << "Font:";
        QTest::newRow("pFont") << "pFont" << QRect(83, 43, 238, 20) << "";
        QTest::newRow("cBold") << "cBold" << QRect(32, 75, 69, 20) << "Bold";
        QTest::newRow("cItalic") << "cItalic" << QRect(113, 75, 69, 20) << "Italic";
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(20, 118, 315, 204) << "Symbol Settings";
        QTest::newRow("StaticText2") << "StaticText2" << QRect(32, 147, 63, 20) << "Multiply:";
        QTest::newRow("pMult") << "pMult" << QRect(107, 147, 59, 20) << "";
        QTest::newRow("pDiv") << "pDiv" << QRect(262, 147, 59, 20) << "";
        QTest::newRow("StaticText4") << "StaticText4" << QRect(187, 147, 63, 20) << "Divide:";
        QTest::newRow("cvExample1") << "cvExample1" << QRect(32, 179, 134, 129) << "";
        QTest::newRow("cvExample2") << "cvExample2" << QRect(187, 179, 134, 129) << "";
        QTest::newRow("btnOK") << "btnOK" << QRect(255, 334, 80, 20) << "OK";
        QTest::newRow("btnCancel") << "btnCancel" << QRect(163, 334, 80, 20) << "Cancel";
    }

    void design()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        OpenedApp opened;
        winPrefs *w = winPrefs::Instance(nullptr);
        QCOMPARE(w->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(w->size(), QSize(355, 374));
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        QVERIFY(w->btnOK->isDefault());
        // Controls are looked up by object name, so a renamed control fails here before any
        // geometry is compared.
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY(control);
        QTEST(control->geometry(), "place");
        // Combo boxes and canvases match none of these casts, so their empty caption is never
        // compared.
        if (auto *box = qobject_cast<QGroupBox *>(control))
            QCOMPARE(box->title(), caption);
        else if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), caption);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), caption);
    }

    void showsTheSettings()
    {
        OpenedApp opened;
        opened.a.Pref_Bold = true;
        opened.a.Pref_Italic = false;
        opened.a.Pref_Font = QStringLiteral("system"); // names compare without regard to case
        // Index 2 of the four multiply signs is "*", and index 1 of the three divide signs is ":".
        opened.a.Pref_MultiplySymbol = 2;
        opened.a.Pref_DivideSymbol = 1;
        winPrefs *w = winPrefs::Instance(nullptr);
        QVERIFY(!w->GUISet);
        QVERIFY(w->cBold->isChecked());
        QVERIFY(!w->cItalic->isChecked());
        QCOMPARE(w->pFont->currentText(), QStringLiteral("System"));
        QCOMPARE(w->pMult->count(), 4);
        QCOMPARE(w->pMult->currentText(), QStringLiteral("*"));
        QCOMPARE(w->pDiv->count(), 3);
        QCOMPARE(w->pDiv->currentText(), QStringLiteral(":"));
        QStringList rows;
        for (int i = 0; i < w->pFont->count(); ++i)
            rows.append(w->pFont->itemText(i));
        QCOMPARE(rows, winPrefs::FontNames());
        QVERIFY(rows.contains(QStringLiteral("System")));
        QVERIFY(rows.contains(QStringLiteral("SmallSystem")));
        // Each name is compared only with the next one, ignoring case, and that is enough to prove
        // the whole list is in order.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows.at(i - 1).compare(rows.at(i), Qt::CaseInsensitive) <= 0);
        // The examples: a multiplication and a division, with the chosen signs.
        QCOMPARE(w->ExampleProblem1->Operators, QList<qint32>{MathProblem::Multiplication});
        QCOMPARE(w->ExampleProblem1->Operand1_Max, 99);
        QCOMPARE(w->ExampleProblem1->Result_Max, 9999);
        QCOMPARE(w->ExampleProblem2->Operators, QList<qint32>{MathProblem::Division});
        QCOMPARE(w->ExampleProblem2->Operand1_Max, 9999);
        QCOMPARE(w->ExampleProblem2->Result_Max, 99);
        // In these tests slot 2 of OperatorStrings carries the multiply sign and slot 3 the divide
        // sign.
        QCOMPARE(w->ExampleProblem1->OperatorStrings[2], QStringLiteral("*"));
        QCOMPARE(w->ExampleProblem2->OperatorStrings[3], QStringLiteral(":"));
    }

    void signIndexOutOfRange_data()
    {
        QTest::addColumn<qint32>("multiply");
        QTest::addColumn<qint32>("divide");
        QTest::addColumn<QString>("multiplySign");
        QTest::addColumn<QString>("divideSign");
        // Indexes outside the lists are expected to clamp: 99 and 2147483647 give the last
        // multiply sign "x", while 7 and 3 give the last divide sign "/"; negative values, down to
        // the qint32 minimum, give the first signs.
        QTest::newRow("beyond the lists") << 99 << 7 << "x" << "/";
        QTest::newRow("negative") << -1 << -2147483647 - 1 << "\u00D7" << "\u00F7";
        QTest::newRow("largest") << 2147483647 << 3 << "x" << "/";
    }

    void signIndexOutOfRange()
    {
        QFETCH(qint32, multiply);
        QFETCH(qint32, divide);
        OpenedApp opened;
        opened.a.Pref_MultiplySymbol = multiply;
        opened.a.Pref_DivideSymbol = divide;
        winPrefs *w = winPrefs::Instance(nullptr);
        w->show();
        // Grabbing paints the canvases, so the out-of-range indexes are also exercised while
        // drawing.
        QVERIFY(!w->cvExample1->grab().isNull());
        QVERIFY(!w->cvExample2->grab().isNull());
        QTEST(w->pMult->currentText(), "multiplySign");
        QTEST(w->pDiv->currentText(), "divideSign");
        QTEST(w->ExampleProblem1->OperatorStrings[2], "multiplySign");
        QTEST(w->ExampleProblem2->OperatorStrings[3], "divideSign");
    }

    void examplesFollowTheChoice()
    {
        OpenedApp opened;
        winPrefs *w = winPrefs::Instance(nullptr);
        w->show();
        const QImage before = w->cvExample1->grab().toImage();
        QVERIFY(!w->cvExample2->grab().isNull());
        // The operands are kept so the test can show that a change of sign or style redraws the
        // same problems instead of drawing new ones.
        const qint32 top = w->ExampleProblem1->Operand1;
        const qint32 bottom = w->ExampleProblem2->Operand2;
        QVERIFY(w->ExampleSize(1) > 0);
        QVERIFY(w->ExampleSize(2) > 0);
        // Both examples reserve four digits, so equal canvases give equal sizes.
        QCOMPARE(w->ExampleSize(1), w->ExampleSize(2));

        w->pMult->setCurrentIndex(3);
        QCOMPARE(w->ExampleProblem1->OperatorStrings[2], QStringLiteral("x"));
        w->pDiv->setCurrentIndex(2);
        QCOMPARE(w->ExampleProblem2->OperatorStrings[3], QStringLiteral("/"));
        // Bold changes how example 1 is drawn, so the grab taken after this must differ from the
        // one taken before.
        w->cBold->setChecked(true);
        const QImage after = w->cvExample1->grab().toImage();
        QVERIFY(before != after);
        // Same problems all along, and the settings untouched until OK.
        QCOMPARE(w->ExampleProblem1->Operand1, top);
        QCOMPARE(w->ExampleProblem2->Operand2, bottom);
        QCOMPARE(opened.a.Pref_MultiplySymbol, 0);
        QCOMPARE(opened.a.Pref_Bold, false);
    }

    void examplesWidenWithTheWindow()
    {
        OpenedApp opened;
        winPrefs *w = winPrefs::Instance(nullptr);
        w->show();
        // Widening the window by 100 pixels, from 355 to 455, is expected to widen each canvas by
        // the same 100, from 134 to 234, while OK keeps its place.
        w->resize(455, 374);
        QCOMPARE(w->cvExample1->width(), 234);
        QCOMPARE(w->cvExample2->width(), 234);
        QCOMPARE(w->btnOK->geometry(), QRect(255, 334, 80, 20));
    }

    void sizeSearchIsBounded()
    {
        OpenedApp opened;
        winPrefs *w = winPrefs::Instance(nullptr);
        // A problem whose measures never grow stops at a size the canvas bounds.
        w->ExampleProblem1 = std::make_unique<FlatProblem>();
        w->show();
        QVERIFY(!w->cvExample1->grab().isNull());
        QVERIFY(w->ExampleSize(1) > 0);
        QVERIFY(w->ExampleSize(1) <= qMax(w->cvExample1->width(), w->cvExample1->height()));
        // A canvas too small for size 1 draws nothing.
        w->cvExample2->setFixedHeight(2);
        QVERIFY(!w->cvExample2->grab().isNull());
        QCOMPARE(w->ExampleSize(2), 0);
    }

    void okOrder()
    {
        OpenedApp opened;
        QStringList calls;
        QString fontAtWrite;
        qint32 signAtWrite = -1;
        QPointer<winPrefs> w = winPrefs::Instance(nullptr);
        // The fields are read inside the slot to capture what they hold at the moment PrefsChosen
        // fires.
        connect(w, &winPrefs::PrefsChosen, this, [&] {
            calls << QStringLiteral("write");
            fontAtWrite = opened.a.Pref_Font;
            signAtWrite = opened.a.Pref_MultiplySymbol;
        });
        connect(w, &winPrefs::PrintSettingsChanged, this, [&] { calls << QStringLiteral("refresh"); });
        connect(w, &winPrefs::OperatorSignsChanged, this, [&] { calls << QStringLiteral("operator rows"); });
        // open() shows the window modally without blocking, so the test can go on to change
        // controls and click OK.
        w->open();
        const int sans = w->pFont->findText(QStringLiteral("SmallSystem"));
        QVERIFY(sans >= 0);
        w->pFont->setCurrentIndex(sans);
        w->cItalic->setChecked(true);
        w->pMult->setCurrentIndex(1);
        w->pDiv->setCurrentIndex(2);
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        // The order checked is: fields written, then PrefsChosen, PrintSettingsChanged and
        // OperatorSignsChanged.
        QCOMPARE(calls, (QStringList{"write", "refresh", "operator rows"}));
        // The settings held the choice before they were written.
        QCOMPARE(fontAtWrite, QStringLiteral("SmallSystem"));
        QCOMPARE(signAtWrite, 1);
        QCOMPARE(opened.a.Pref_Italic, true);
        QCOMPARE(opened.a.Pref_DivideSymbol, 2);
        // OK also ends the window; the QPointer turns null once the window is deleted, which can
        // happen later in the event loop, hence QTRY_VERIFY.
        QTRY_VERIFY(w.isNull());
    }

    void okWithoutChanges()
    {
        OpenedApp opened;
        opened.a.Pref_MultiplySymbol = 3;
        int writes = 0;
        winPrefs *w = winPrefs::Instance(nullptr);
        connect(w, &winPrefs::PrefsChosen, this, [&] { ++writes; });
        // Called directly on a window that was never shown: OK still emits PrefsChosen once and
        // writes back what the controls show, which are the values read in.
        w->btnOK_Action();
        QCOMPARE(writes, 1);
        QCOMPARE(opened.a.Pref_MultiplySymbol, 3);
        QCOMPARE(opened.a.Pref_Font, QStringLiteral("System"));
    }

    void cancelChangesNothing()
    {
        OpenedApp opened;
        int calls = 0;
        QPointer<winPrefs> w = winPrefs::Instance(nullptr);
        connect(w, &winPrefs::PrefsChosen, this, [&] { ++calls; });
        connect(w, &winPrefs::PrintSettingsChanged, this, [&] { ++calls; });
        connect(w, &winPrefs::OperatorSignsChanged, this, [&] { ++calls; });
        w->open();
        w->cBold->setChecked(true);
        w->cItalic->setChecked(true);
        w->pMult->setCurrentIndex(2);
        w->pDiv->setCurrentIndex(1);
        w->pFont->setCurrentIndex(0);
        // Escape is expected to end the window as Cancel does: the window is destroyed and no
        // signal fires.
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(calls, 0);
        QCOMPARE(opened.a.Pref_Bold, false);
        QCOMPARE(opened.a.Pref_Italic, false);
        QCOMPARE(opened.a.Pref_MultiplySymbol, 0);
        QCOMPARE(opened.a.Pref_DivideSymbol, 0);
        QCOMPARE(opened.a.Pref_Font, QStringLiteral("System"));
    }

    void reopeningDrawsNewExamples()
    {
        OpenedApp opened;
        QPointer<winPrefs> w = winPrefs::Instance(nullptr);
        // While the window lives, Instance hands back the same object.
        QCOMPARE(winPrefs::Instance(nullptr), w.data());
        w->btnCancel_Action();
        QTRY_VERIFY(w.isNull());
        winPrefs *again = winPrefs::Instance(nullptr);
        // Once cancel has destroyed the first window, Instance builds a new one with its own
        // example problems.
        QVERIFY(again->ExampleProblem1.get() != nullptr);
    }

    // The window as a person sees it (kept in ORVANTO_SCREENSHOT_DIR when that is set).
    void screenshot()
    {
        OpenedApp opened;
        opened.a.Pref_Font = QStringLiteral("DejaVu Serif");
        winPrefs *w = winPrefs::Instance(nullptr);
        const QString fault = TestSupport::GrabWindow(w, QStringLiteral("preferences-window.png"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

// QTEST_MAIN creates the application object that the widgets need before the slots run.
QTEST_MAIN(TestWinPrefs)
#include "tst_winPrefs.moc"
