/*
 * Checks the main window against a live application object: each test writes preferences on the
 * App, builds a winMain, and then checks what its controls, its example problem and its Refreshed
 * signal show. initTestCase starts the App once and installs a recording beeper for the whole run.
 * init rereads the preferences and zeroes the beep count before every test, so one test's writes
 * to the App do not carry into the next. Focus loss is simulated by sending a FocusOut event
 * directly, and fields are looked up by object name, so data rows can name the field to drive. Two
 * tests wire the application as start-up does, and the reopened-window test disconnects that
 * wiring at its end.
 */
#include "PlatformFakes.h"
#include "winMain.h"

#include "DefaultView.h"
#include "Globals.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "Random.h"
#include "MathProblem.h"
#include "winSavePics.h"
#include "SettingsDocument.h"
#include "Startup.h"
#include "MenuBar1.h"
#include "ExampleCanvas.h"
#include "PrinterSetup.h"
#include "Beeper.h"
#include "Platform.h"
#include "MenuBar1.h"
#include "Startup.h"
#include "UrlOpener.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include "TestApp.h"

// The main window's behaviour: settings shown and kept, refreshes, operator sets, the automatic
// result range and the corrections of the number fields.
class TestWinMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void opensShowingTheSettings();
    void roundTrip_data();
    void roundTrip();
    void noRefreshWhileSetGUI();
    void autoResult_data();
    void autoResult();
    void manualResultLeftAlone();
    void uncheckingResultFillsAndDisables();
    void exampleFollowsTypingAndOperator();
    void printSettingsKeepTheExample();
    void operatorRows_data();
    void operatorRows();
    void windowFiltersKeys();
    void rangeFocusLoss_data();
    void rangeFocusLoss();
    void editMenuFromTheKeyboardOnARangeField();
    void countFocusLoss_data();
    void countFocusLoss();
    void exampleCanvas_data();
    void exampleCanvas();
    void fileCommandsWaitForTheirCode();
    void saveAsImagesOpensTheSheet();
    void accessorMakesANewWindowAfterClose();
    void reopenedWindowKeepsTheApplicationsCommands();

private:
    static QLineEdit *Field(winMain &w, const QString &name);
    static void LoseFocus(QWidget *field);

    // The application whose Pref_ fields every test reads and writes; it lives from initTestCase
    // to cleanupTestCase.
    std::unique_ptr<App> mApp;
    RecordingBeeper mBeeper;
    // Optional so that the beeper can be installed after the App starts and removed before the App
    // is destroyed.
    std::optional<Platform::ScopedBeeper> mScopedBeeper;
};

// Starts the App before installing the beeper; cleanupTestCase tears them down in the reverse
// order.
void TestWinMain::initTestCase()
{
    mApp = TestSupport::StartApp();
    mScopedBeeper.emplace(&mBeeper);
}

void TestWinMain::cleanupTestCase()
{
    mScopedBeeper.reset();
    mApp.reset();
}

void TestWinMain::init()
{
    // Starts every test from the settings as read, not from those a previous test left on the App.
    mApp->ReadPrefs();
    mBeeper.count = 0;
}

// Returns nullptr if no child QLineEdit has that object name, so data rows must name real fields.
QLineEdit *TestWinMain::Field(winMain &w, const QString &name)
{
    return w.findChild<QLineEdit *>(name);
}

void TestWinMain::LoseFocus(QWidget *field)
{
    // Delivering the event directly runs the field's focus-out correction without moving keyboard
    // focus and without a shown window; the Tab reason mimics leaving the field by Tab.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

void TestWinMain::opensShowingTheSettings()
{
    mApp->Pref_Operand1_Min = -5;
    mApp->Pref_Operand1_Max = 1234567;
    mApp->Pref_Columns = 3;
    mApp->Pref_Sheets = 12;
    mApp->Pref_Operator = 3;
    mApp->Pref_NameField = false;
    mApp->Pref_Solutions = true;
    winMain w;
    QCOMPARE(w.eMin1->text(), QStringLiteral("-5"));
    // Larger numbers are shown with group separators: 1234567 becomes 1,234,567.
    QCOMPARE(w.eMax1->text(), QStringLiteral("1,234,567"));
    QCOMPARE(w.eColumns->text(), QStringLiteral("3"));
    QCOMPARE(w.eSheets->text(), QStringLiteral("12"));
    QCOMPARE(w.pOperator->currentIndex(), 3);
    QVERIFY(!w.cName->isChecked());
    QVERIFY(w.cSolutions->isChecked());
    QVERIFY(w.cResult->isChecked());
    // The example was made from those settings, with the chosen signs.
    QVERIFY(w.ExampleProblem);
    QCOMPARE(w.ExampleProblem->Operand1_Max, 1234567);
    // Operator row 3 is the multiplication row, which gives the operator list {2}; operator code 2
    // is the sign at index 2 of OperatorStrings.
    QCOMPARE(w.ExampleProblem->Operators, QList<qint32>{2});
    QCOMPARE(w.ExampleProblem->OperatorStrings.at(2), QStringLiteral("\u00D7"));
    QCOMPARE(QFileInfo(w.LastFile).fileName(), QStringLiteral("Orvanto Settings.ovs"));
    // The guard that SetGUI raises is down again once construction has finished.
    QVERIFY(!w.GUISet);
}

void TestWinMain::roundTrip_data()
{
    QTest::addColumn<QList<qint32>>("numbers"); // operands, results, operator row, columns, sheets
    QTest::addColumn<bool>("flags");            // name line, page numbers, solutions
    // The 32-bit ends check that formatting and reading back keep the full qint32 range.
    const qint32 lo = std::numeric_limits<qint32>::min();
    const qint32 hi = std::numeric_limits<qint32>::max();
    // The nine numbers follow the Pref order used in roundTrip; flags drives NameField and
    // Solutions, and its opposite drives PageNumbers, so each row exercises both checkbox states.
    QTest::newRow("defaults") << QList<qint32>{0, 999, 0, 999, 0, 999, 0, 4, 1} << true;
    QTest::newRow("negatives") << QList<qint32>{-50, -1, -7, 7, -1000, 0, 5, 9, 99} << false;
    QTest::newRow("grouped") << QList<qint32>{1000, 1234567, 0, 999999, -1234567, 10000, 6, 1, 10}
                             << true;
    QTest::newRow("32-bit ends") << QList<qint32>{lo, hi, lo, hi, lo, hi, 2, 2, 3} << false;
}

void TestWinMain::roundTrip()
{
    QFETCH(QList<qint32>, numbers);
    QFETCH(bool, flags);
    // The window is built before the settings are written, so the explicit SetGUI call, not the
    // constructor, fills the controls.
    winMain w;
    App &a = *mApp;
    a.Pref_Operand1_Min = numbers[0];
    a.Pref_Operand1_Max = numbers[1];
    a.Pref_Operand2_Min = numbers[2];
    a.Pref_Operand2_Max = numbers[3];
    a.Pref_Result_Min = numbers[4];
    a.Pref_Result_Max = numbers[5];
    a.Pref_Operator = numbers[6];
    a.Pref_Columns = numbers[7];
    a.Pref_Sheets = numbers[8];
    a.Pref_NameField = flags;
    a.Pref_PageNumbers = !flags;
    a.Pref_Solutions = flags;
    // With the automatic result off, the result fields keep the given range instead of being
    // recomputed from the operands.
    a.Pref_AutoResult = false;
    w.SetGUI();
    QCOMPARE(w.eMax1->text(), Globals::fmt(numbers[1]));
    // Scribble over the settings: GetGUI must bring back every one from the controls.
    a.Pref_Operand1_Min = a.Pref_Operand1_Max = a.Pref_Operand2_Min = a.Pref_Operand2_Max = 1;
    a.Pref_Result_Min = a.Pref_Result_Max = a.Pref_Operator = a.Pref_Columns = a.Pref_Sheets = 1;
    a.Pref_NameField = a.Pref_PageNumbers = a.Pref_Solutions = a.Pref_AutoResult = true;
    // GetGUI reads every control back into the App's preferences.
    w.GetGUI();
    const QList<qint32> back{a.Pref_Operand1_Min, a.Pref_Operand1_Max, a.Pref_Operand2_Min,
                             a.Pref_Operand2_Max, a.Pref_Result_Min,   a.Pref_Result_Max,
                             a.Pref_Operator,     a.Pref_Columns,      a.Pref_Sheets};
    QCOMPARE(back, numbers);
    QCOMPARE(a.Pref_NameField, flags);
    QCOMPARE(a.Pref_PageNumbers, !flags);
    QCOMPARE(a.Pref_Solutions, flags);
    // An automatic result that stays off is read back from cResult.
    QCOMPARE(a.Pref_AutoResult, false);
}

void TestWinMain::noRefreshWhileSetGUI()
{
    winMain w;
    QSignalSpy refreshed(&w, &winMain::Refreshed);
    // Every control changes, so every control raises its change event inside SetGUI.
    mApp->Pref_Operand1_Min = 3;
    mApp->Pref_Operand1_Max = 30;
    mApp->Pref_Operand2_Min = 4;
    mApp->Pref_Operand2_Max = 40;
    mApp->Pref_Operator = 4;
    mApp->Pref_AutoResult = true;
    mApp->Pref_NameField = !mApp->Pref_NameField;
    mApp->Pref_PageNumbers = !mApp->Pref_PageNumbers;
    mApp->Pref_Solutions = !mApp->Pref_Solutions;
    mApp->Pref_Columns = 7;
    mApp->Pref_Sheets = 70;
    // Kept so the test can show that SetGUI did not generate a new example.
    const auto operands = std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2);
    w.SetGUI();
    // SetGUI holds the GUISet guard while it writes, so each control's change handler returns
    // early and nothing is refreshed.
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2), operands);
    QCOMPARE(w.ExampleProblem->Operand1_Max, 999); // not yet taken from the new settings
    QVERIFY(!w.GUISet);

    // Called outside the guard, the handler reads the controls, regenerates the example with
    // Operand1_Max 30, and refreshes once.
    w.MathSettingsChanged();
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(w.ExampleProblem->Operand1_Max, 30);
    // With the guard set nothing is read or refreshed.
    w.GUISet = true;
    w.eMax1->setText(QStringLiteral("5"));
    w.MathSettingsChanged();
    w.PrintSettingsChanged();
    QCOMPARE(refreshed.count(), 1);
    // eMax1 shows 5, but the preference stays 30, which shows that nothing was read while the
    // guard was up.
    QCOMPARE(mApp->Pref_Operand1_Max, 30);
}

void TestWinMain::autoResult_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<qint32>>("operands"); // a1, a2, b1, b2
    QTest::addColumn<qint32>("min");
    QTest::addColumn<qint32>("max");
    // Addition: the smallest sum is 0+0=0 and the largest is 999+999=1998.
    QTest::newRow("addition") << 0 << QList<qint32>{0, 999, 0, 999} << 0 << 1998;
    // Row 2 adds subtraction, so the minimum becomes 0-999=-999 and the maximum stays 1998.
    QTest::newRow("addition and subtraction") << 2 << QList<qint32>{0, 999, 0, 999} << -999 << 1998;
    // The corner products are 5×4=20, -5×4=-20, -5×-3=15 and 5×-3=-15, so the range is -20..20.
    QTest::newRow("multiplication") << 3 << QList<qint32>{-5, 5, -3, 4} << -20 << 20;
    // A divisor of 0 counts as 1: 100/1=100 is the maximum, and 0 divided by anything gives the
    // minimum 0.
    QTest::newRow("division, divisor 0 is 1") << 4 << QList<qint32>{0, 100, 0, 10} << 0 << 100;
    // Only the divisor ends -5 and 5 are tried: 20/5=4 and 20/-5=-4, so ±1 (which would give ±20)
    // is never considered.
    QTest::newRow("division, corners only") << 4 << QList<qint32>{10, 20, -5, 5} << -4 << 4;
    // A divisor range of 0..0 becomes 1, so the result range equals the dividend range 10..20.
    QTest::newRow("division by 0 to 0") << 4 << QList<qint32>{10, 20, 0, 0} << 10 << 20;
    // 100000×100000=10^10 and -100000×100000=-10^10 both lie outside qint32, so they clamp to its
    // minimum and maximum.
    QTest::newRow("products beyond 32 bits saturate")
        << 3 << QList<qint32>{-100000, 100000, 100000, 100000} << std::numeric_limits<qint32>::min()
        << std::numeric_limits<qint32>::max();
    // With all four operators, the minimum comes from subtraction (1-5=-4) and the maximum from
    // multiplication (10×5=50).
    QTest::newRow("all four") << 6 << QList<qint32>{1, 10, 2, 5} << -4 << 50;
}

void TestWinMain::autoResult()
{
    QFETCH(int, row);
    QFETCH(QList<qint32>, operands);
    QFETCH(qint32, min);
    QFETCH(qint32, max);
    mApp->Pref_AutoResult = true;
    mApp->Pref_Operator = row;
    mApp->Pref_Operand1_Min = operands[0];
    mApp->Pref_Operand1_Max = operands[1];
    mApp->Pref_Operand2_Min = operands[2];
    mApp->Pref_Operand2_Max = operands[3];
    // The window is built after the settings are written, so its constructor computes the range;
    // the preferences, the fields and the example must then agree.
    winMain w;
    QCOMPARE(mApp->Pref_Result_Min, min);
    QCOMPARE(mApp->Pref_Result_Max, max);
    QCOMPARE(w.eMin->text(), Globals::fmt(min));
    QCOMPARE(w.eMax->text(), Globals::fmt(max));
    QCOMPARE(w.ExampleProblem->Result_Min, min);
    QCOMPARE(w.ExampleProblem->Result_Max, max);
}

void TestWinMain::manualResultLeftAlone()
{
    mApp->Pref_Result_Min = 5;
    mApp->Pref_Result_Max = 6;
    winMain w;
    // The automatic result is off in the settings as read, so AutoResult() changes neither the
    // preferences nor the fields.
    w.AutoResult();
    QCOMPARE(mApp->Pref_Result_Min, 5);
    QCOMPARE(mApp->Pref_Result_Max, 6);
    QCOMPARE(w.eMin->text(), QStringLiteral("5"));
    QCOMPARE(w.eMax->text(), QStringLiteral("6"));
}

void TestWinMain::uncheckingResultFillsAndDisables()
{
    winMain w;
    QSignalSpy refreshed(&w, &winMain::Refreshed);
    QVERIFY(w.eMin->isEnabled());
    // Unchecking cResult turns the automatic result on: the range fields and their labels are
    // disabled and filled with the range for the operands as read, 0..999 with addition, which
    // gives 0 and 1,998.
    w.cResult->click();
    QVERIFY(mApp->Pref_AutoResult);
    for (QWidget *c : {static_cast<QWidget *>(w.eMin), static_cast<QWidget *>(w.eMax),
                       static_cast<QWidget *>(w.lMin), static_cast<QWidget *>(w.lMax)})
        QVERIFY(!c->isEnabled());
    QCOMPARE(w.eMin->text(), QStringLiteral("0"));
    QCOMPARE(w.eMax->text(), QStringLiteral("1,998"));
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(!w.GUISet);

    // Checking it again turns the automatic result off and enables the fields, which keep the last
    // computed values.
    w.cResult->click();
    QVERIFY(!mApp->Pref_AutoResult);
    QVERIFY(w.eMin->isEnabled() && w.eMax->isEnabled() && w.lMin->isEnabled());
    QCOMPARE(w.eMax->text(), QStringLiteral("1,998")); // the range last computed stays to edit
}

void TestWinMain::exampleFollowsTypingAndOperator()
{
    winMain w;
    QSignalSpy refreshed(&w, &winMain::Refreshed);
    // Selecting all first makes the typed key replace the old text.
    w.eMax1->selectAll();
    QTest::keyClicks(w.eMax1, QStringLiteral("5"));
    QCOMPARE(w.eMax1->text(), QStringLiteral("5"));
    QCOMPARE(mApp->Pref_Operand1_Max, 5);
    QCOMPARE(w.ExampleProblem->Operand1_Max, 5);
    QVERIFY(w.ExampleProblem->Operand1 <= 5);
    QCOMPARE(refreshed.count(), 1);
    // The Refreshed argument is true when the problems were regenerated; changes that keep the
    // problems send false.
    QCOMPARE(refreshed.last().at(0).toBool(), true);

    // Row 5 holds multiplication and division, which are operator codes 2 and 3.
    w.pOperator->setCurrentIndex(5);
    QCOMPARE(mApp->Pref_Operator, 5);
    QCOMPARE(w.ExampleProblem->Operators, (QList<qint32>{2, 3}));
    QCOMPARE(refreshed.count(), 2);

    // The count fields and the solutions switch keep the problems.
    const auto operands = std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2);
    w.eSheets->selectAll();
    QTest::keyClicks(w.eSheets, QStringLiteral("42"));
    QCOMPARE(mApp->Pref_Sheets, 42);
    w.cSolutions->click();
    QCOMPARE(mApp->Pref_Solutions, w.cSolutions->isChecked());
    // Two keystrokes and the solutions click each refresh, so at least two more refreshes follow
    // the first two.
    QVERIFY(refreshed.count() > 3);
    for (qsizetype i = 2; i < refreshed.count(); ++i)
        QCOMPARE(refreshed.at(i).at(0).toBool(), false);
    QCOMPARE(std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2), operands);
}

void TestWinMain::printSettingsKeepTheExample()
{
    winMain w;
    const auto operands = std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2);
    mApp->Pref_MultiplySymbol = 2;
    mApp->Pref_DivideSymbol = 7; // beyond the list: the nearest sign shows
    // Print settings rebuild only the operator signs; the operands stay as generated.
    w.PrintSettingsChanged();
    QCOMPARE(std::pair(w.ExampleProblem->Operand1, w.ExampleProblem->Operand2), operands);
    // Multiply choice 2 shows *, and divide choice 7 lies past its list and falls to /, the
    // nearest sign.
    QCOMPARE(w.ExampleProblem->OperatorStrings,
             (QStringList{"+", "-", "*", "/"}));
}

void TestWinMain::operatorRows_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<qint32>("multiply");
    QTest::addColumn<qint32>("divide");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("rows");
    // The combo rows as shown, each with a leading space.
    const QStringList standard{" +", " -", " +, -", " \u00D7", " \u00F7", " \u00D7, \u00F7",
                               " +, -, \u00D7, \u00F7"};
    // A stored row of -1 selects the first row, and 9 selects the last (6).
    QTest::newRow("nothing chosen") << -1 << 0 << 0 << 0 << standard;
    QTest::newRow("row 5") << 5 << 0 << 0 << 5 << standard;
    QTest::newRow("beyond the rows") << 9 << 0 << 0 << 6 << standard;
    QTest::newRow("other signs") << 1 << 3 << 1 << 1
                                 << QStringList{" +", " -", " +, -", " x", " :", " x, :",
                                                " +, -, x, :"};
    // Out-of-range sign choices take the nearest sign: 12 shows x, as choice 3 does, and -3 shows
    // ÷, as choice 0 does.
    QTest::newRow("signs beyond their lists") << 0 << 12 << -3 << 0
                                              << QStringList{" +", " -", " +, -", " x", " \u00F7",
                                                             " x, \u00F7", " +, -, x, \u00F7"};
}

void TestWinMain::operatorRows()
{
    QFETCH(qint32, stored);
    QFETCH(qint32, multiply);
    QFETCH(qint32, divide);
    QFETCH(int, selected);
    QFETCH(QStringList, rows);
    winMain w;
    QSignalSpy refreshed(&w, &winMain::Refreshed);
    // The settings are written after construction, so only Set_pOperator applies them.
    mApp->Pref_Operator = stored;
    mApp->Pref_MultiplySymbol = multiply;
    mApp->Pref_DivideSymbol = divide;
    // As the Preferences window does: outside SetGUI, without the guard.
    w.Set_pOperator();
    QStringList shown;
    for (int i = 0; i < w.pOperator->count(); ++i)
        shown << w.pOperator->itemText(i);
    QCOMPARE(shown, rows);
    QCOMPARE(w.pOperator->currentIndex(), selected);
    // An out-of-range stored row is clamped only in the combo; the preference keeps -1 or 9.
    QCOMPARE(mApp->Pref_Operator, stored); // rebuilding the rows reads nothing back
    // Set_pOperator keeps the combo's own index change from reading back or refreshing.
    QCOMPARE(refreshed.count(), 0);
}

void TestWinMain::windowFiltersKeys()
{
    winMain w;
    w.eMin1->setText(QStringLiteral("1"));
    w.eMin1->end(false);
    // Letters, dots, plus and space are refused while digits and the minus sign are taken, so 1
    // plus these keys becomes 12-.
    QTest::keyClicks(w.eMin1, QStringLiteral("a.+ 2-"));
    QCOMPARE(w.eMin1->text(), QStringLiteral("12-"));
    // Refused keys do not beep.
    QCOMPARE(mBeeper.count, 0);
    w.eSheets->clear();
    // The count field refuses the x and keeps no leading zero, so 0x9 leaves 9.
    QTest::keyClicks(w.eSheets, QStringLiteral("0x9"));
    QCOMPARE(w.eSheets->text(), QStringLiteral("9"));
    QTest::keyClicks(w.eSheets, QStringLiteral("99"));
    QCOMPARE(w.eSheets->text(), QStringLiteral("99"));
    QCOMPARE(mBeeper.count, 0);
}

void TestWinMain::rangeFocusLoss_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("partnerText");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("refreshes");
    // A minimum above its maximum is set to the partner's value 10, with one beep and one refresh.
    QTest::newRow("crossed minimum") << "eMin1" << "50" << "eMax1" << "10" << "10" << 1 << 1;
    // A maximum below its minimum is raised to the partner's 50.
    QTest::newRow("crossed maximum") << "eMax1" << "10" << "eMin1" << "50" << "50" << 1 << 1;
    QTest::newRow("equal") << "eMin2" << "7" << "eMax2" << "7" << "7" << 0 << 0;
    QTest::newRow("equal, maximum") << "eMax2" << "7" << "eMin2" << "7" << "7" << 0 << 0;
    // 1000 is valid but is rewritten as 1,000; the value is unchanged, so there is no refresh.
    QTest::newRow("regrouped") << "eMax1" << "1000" << "eMin1" << "0" << "1,000" << 0 << 0;
    // The result range accepts negative numbers.
    QTest::newRow("negative allowed") << "eMin" << "-5" << "eMax" << "3" << "-5" << 0 << 0;
    QTest::newRow("crossed result maximum") << "eMax" << "-3" << "eMin" << "4" << "4" << 1 << 1;
    // An empty field reads as 0 and is not refused.
    QTest::newRow("empty reads 0") << "eMin2" << "" << "eMax2" << "9" << "0" << 0 << 0;
    // Non-digits in pasted text are dropped, so 12x reads 12.
    QTest::newRow("pasted text") << "eMax2" << "12x" << "eMin2" << "0" << "12" << 0 << 0;
    // A value past qint32 clamps to its maximum, 2,147,483,647.
    QTest::newRow("beyond 32 bits") << "eMax2" << "99999999999" << "eMin2" << "0"
                                    << "2,147,483,647" << 0 << 0;
}

void TestWinMain::rangeFocusLoss()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, partner);
    QFETCH(QString, partnerText);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    QFETCH(int, refreshes);
    winMain w;
    Field(w, partner)->setText(partnerText);
    Field(w, field)->setText(text);
    // The spy starts after both setText calls, so it counts only the refreshes caused by the focus
    // loss.
    QSignalSpy refreshed(&w, &winMain::Refreshed);
    LoseFocus(Field(w, field));
    QCOMPARE(Field(w, field)->text(), after);
    // Only the field that was left is corrected; its partner keeps its text.
    QCOMPARE(Field(w, partner)->text(), partnerText);
    QCOMPARE(mBeeper.count, beeps);
    QCOMPARE(refreshed.count(), refreshes);
    QVERIFY(!w.GUISet);
    // The settings follow the field.
    w.GetGUI();
    // After GetGUI the field's value matches the corrected text it shows.
    QCOMPARE(w.FieldValue(Field(w, field)), Globals::ValInt32(after));
}

// Alt+E on a range field with typed text selected: the Edit menu offers Undo, Cut and Copy for
// that field; the keyboard's visit to the menu bar is no leaving of the field, so no correction
// rewrites it (which would drop its undo history), as with the menu opened by the mouse.
void TestWinMain::editMenuFromTheKeyboardOnARangeField()
{
    winMain w;
    w.show();
    // The window must be active for Alt+E to reach its menu bar.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *field = w.eMax1;
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Selecting the typed text is what enables Cut and Copy.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1234"));
    field->selectAll();
    auto *bar = qobject_cast<MenuBar1 *>(w.menuWidget());
    QVERIFY(bar);
    QMenu *edit = bar->Menu(QStringLiteral("EditMenu"));
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), edit);
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditClear", "EditSelectAll"})
        QVERIFY2(bar->Item(QString::fromLatin1(name))->isEnabled(), name);
    // A correction would have regrouped 1234 as 1,234; the text is unchanged and there was no
    // beep.
    QCOMPARE(field->text(), QStringLiteral("1234"));
    QCOMPARE(mBeeper.count, 0);
    // Escape closes the menu so that no popup outlives the test.
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());
}

void TestWinMain::countFocusLoss_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    // An empty or zero sheet count becomes 1, with a beep.
    QTest::newRow("sheets emptied") << "eSheets" << "" << "1" << 1;
    QTest::newRow("sheets 0") << "eSheets" << "0" << "1" << 1;
    // A leading zero is dropped without a beep.
    QTest::newRow("leading zero") << "eSheets" << "05" << "5" << 0;
    QTest::newRow("columns emptied") << "eColumns" << "" << "1" << 1;
    QTest::newRow("no upper limit") << "eColumns" << "123" << "123" << 0;
    // A pasted negative count becomes 1, with a beep.
    QTest::newRow("negative pasted") << "eColumns" << "-4" << "1" << 1;
}

void TestWinMain::countFocusLoss()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    winMain w;
    Field(w, field)->setText(text);
    LoseFocus(Field(w, field));
    QCOMPARE(Field(w, field)->text(), after);
    QCOMPARE(mBeeper.count, beeps);
    // The preference follows the corrected text.
    QCOMPARE(field == "eSheets" ? mApp->Pref_Sheets : mApp->Pref_Columns, after.toInt());
}

void TestWinMain::exampleCanvas_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("problem"); // 0 none, 1 fitting, 2 no try fitted
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("red");
    QTest::newRow("no problem") << QSize(129, 129) << 0 << false << false;
    QTest::newRow("problem") << QSize(129, 129) << 1 << true << false;
    QTest::newRow("error in red") << QSize(129, 129) << 2 << true << true;
    QTest::newRow("wide canvas") << QSize(400, 129) << 1 << true << false;
    // A 3×3 canvas cannot hold even text size 1, so DrawExample returns 0.
    QTest::newRow("too small for size 1") << QSize(3, 3) << 1 << false << false;
}

void TestWinMain::exampleCanvas()
{
    QFETCH(QSize, canvas);
    QFETCH(int, problem);
    QFETCH(bool, drawn);
    QFETCH(bool, red);
    // A fixed seed makes the generated problem the same on every run.
    Random random(7);
    MathProblem p(&random, 100);
    p.Operand1_Max = p.Operand2_Max = 999;
    // With operands 0..999, every sum is at least 0, so a Result_Max of -1 leaves no fitting try,
    // and Generate sets Error.
    p.Result_Max = problem == 2 ? -1 : 1998;
    p.Operators = {0};
    p.Generate();
    QCOMPARE(p.Error, problem == 2);

    QImage image(canvas, QImage::Format_RGB32);
    // The gray fill shows any pixel the drawing left unpainted.
    image.fill(Qt::gray);
    qint32 size = 0;
    {
        // The scope destroys the drawing objects before the image is read.
        Graphics context(&image);
        MyGraphics g(&context);
        size = ExampleCanvas::DrawExample(g, problem ? &p : nullptr, QStringLiteral("System"),
                                          false, false, canvas.width(), canvas.height());
    }
    QCOMPARE(size > 0, drawn);
    // The corner pixels are the canvas's black border.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(canvas.width() - 1, canvas.height() - 1), QColor(Qt::black));
    int ink = 0, redInk = 0;
    for (int y = 1; y < canvas.height() - 1; ++y)
        for (int x = 1; x < canvas.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY(c != QColor(Qt::gray)); // the whole canvas is painted
            // A pixel that is dark in red or green counts as drawn ink.
            if (c.red() < 128 || c.green() < 128)
                ++ink;
            // Strong red with little green or blue marks the problem drawn as an error.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++redInk;
        }
    QCOMPARE(ink > 0, drawn);
    QCOMPARE(redInk > 0, red);
    // For the 129-pixel canvas, the size must therefore be at least 21.
    if (drawn) // as large as fits: a few pixels of the canvas' height per text size
        QVERIFY(size >= canvas.height() / 6);
}

void TestWinMain::fileCommandsWaitForTheirCode()
{
    // A command is enabled once the start-up has bound its code: Save and Load Settings then
    // reach their own dialogs.
    ConnectApplication(*mApp); // what the start-up does
    // MainWindow() creates the window if none exists, so this window is built after the
    // application is wired.
    winMain *w = MainWindow();
    QVERIFY(w);

    RecordingFileDialogs dialogs; // cancels every dialog
    {
        const Platform::ScopedFileDialogs scoped(&dialogs);
        for (const char *name : {"FileSaveSettings", "FileLoadSettings"}) {
            QAction *item = w->MenuItem(QString::fromLatin1(name));
            QVERIFY2(item && item->isEnabled(), name);
            item->trigger();
        }
    }
    // Each reached its own code: the save dialog, then the open dialog.
    QCOMPARE(dialogs.asked, (QStringList{QStringLiteral("save: Select a filename and destination for the current settings"),
                                         QStringLiteral("open: Load Settings")}));
    // The PDF export is bound from the start.
    QVERIFY(w->pSaveAsPDF->isEnabled());
    // Deleting the window leaves later tests without one; ExistingMainWindow() returns the current
    // window without creating one.
    delete ExistingMainWindow();
}

void TestWinMain::saveAsImagesOpensTheSheet()
{
    winMain w;
    w.show();
    QVERIFY(w.pSaveAsPics->isEnabled());
    w.pSaveAsPics->click();
    auto *sheet = w.findChild<winSavePics *>();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    // The sheet is window-modal on the main window; its size fields come from the App's page
    // setup.
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    const PrinterSetup setup = PrinterSetup::ForSetupText(mApp->PageSetup);
    QCOMPARE(sheet->eWidth->text(), QString::number(setup.Width()));
    QCOMPARE(sheet->eHeight->text(), QString::number(setup.Height()));
    QPointer<winSavePics> guard(sheet);
    sheet->pCancel->click();
    // The zero wait processes deferred deletions, so the null guard shows that Cancel deleted the
    // sheet.
    QTest::qWait(0);
    QVERIFY(!guard);
}

void TestWinMain::accessorMakesANewWindowAfterClose()
{
    winMain *first = MainWindow();
    // The accessor returns the same window as DefaultView() and the same object on every call.
    QCOMPARE(static_cast<QMainWindow *>(first), DefaultView());
    QCOMPARE(MainWindow(), first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // The window is resized to a size that differs from the stored one, so the test can check that
    // closing saves this size.
    first->resize(first->size() + QSize(60, 40));
    const QSize size = first->size();
    QPointer<winMain> closed = first;
    QVERIFY(first->close());
    QCOMPARE(mApp->Pref_WinMain.Width, size.width());
    QCOMPARE(mApp->Pref_WinMain.Height, size.height());
    // The accessor forgets the window as soon as it closes; the object itself is deleted later.
    QVERIFY(!ExistingMainWindow());
    QTRY_VERIFY(!closed);

    winMain *second = MainWindow();
    QVERIFY(second);
    // A window created after the close opens at the size the previous one saved.
    QCOMPARE(second->size(), size);
    QCOMPARE(MainWindow(), second);
    delete second;
    QVERIFY(!ExistingMainWindow());
}

QTEST_MAIN(TestWinMain)
#include "tst_winMain.moc"

// Each main window has a menu bar of its own with the application's commands bound to it: a
// window opened after the first one closed still donates, visits the web site and saves settings.
void TestWinMain::reopenedWindowKeepsTheApplicationsCommands()
{
    // The URLs the help commands open are recorded instead of being opened.
    RecordingUrlOpener opener;
    Platform::ScopedUrlOpener useOpener(&opener);
    ConnectApplication(*mApp);

    for (int round = 1; round <= 2; ++round) {
        winMain *window = MainWindow();
        auto *bar = qobject_cast<MenuBar1 *>(window->menuWidget());
        QVERIFY(bar);
        for (const char *name : {"HelpDonate", "HelpVisitWebsite", "FileSaveSettings", "FileLoadSettings"})
            QVERIFY2(bar->Item(QString::fromLatin1(name))->isEnabled(), name);
        QCOMPARE(AppleAbout(), bar->Item(QStringLiteral("AppleAbout")));
        bar->Item(QStringLiteral("HelpDonate"))->trigger();
        bar->Item(QStringLiteral("HelpVisitWebsite"))->trigger();
        // Each round opens two URLs, the donation page and the website, so the count grows by two.
        QCOMPARE(opener.opened.size(), 2 * round);
        QCOMPARE(opener.opened.last(), QUrl(App::HomePageAddress()));

        QPointer<winMain> closed = window;
        QVERIFY(window->close());
        QTRY_VERIFY(!closed);
    }
    // The other tests see an application without the start-up's wiring.
    QObject::disconnect(mApp.get(), &App::MenuBarMade, nullptr, nullptr);
    QObject::disconnect(mApp.get(), &App::DocumentHandedOver, nullptr, nullptr);
    mApp->SetSplashMaker({});
}
