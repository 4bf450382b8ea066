/*
 * Tests SheetSettings::fromSettings, which copies the values a sheet uses out of AppSettings. It
 * turns the stored operator choice into a list of operators, and the symbol choices into strings
 * picked from the two lists passed in. It also checks that the rows of the settings table point
 * only at sheet fields of their own kind. Varied sets every value away from its fresh default, so
 * a field that is not copied shows up as a mismatch.
 */
#include "AppSettings.h"
#include "MathProblem.h"
#include "SheetSettings.h"

#include <QtTest>

namespace {

// The stored symbol choice indexes these lists: multiply choice 2 gives "*" and divide choice 1
// gives ":".
const QStringList kMultiply = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"),
                               QStringLiteral("x")};
const QStringList kDivide = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};

// Settings in which every value a sheet reads differs from a fresh snapshot's.
AppSettings Varied()
{
    AppSettings a;
    a.Pref_Font = QStringLiteral("Liberation Serif");
    a.Pref_Bold = true;
    a.Pref_Italic = true;
    a.Pref_Operand1_Min = -12;
    a.Pref_Operand1_Max = 345;
    a.Pref_Operand2_Min = 6;
    a.Pref_Operand2_Max = 78;
    a.Pref_Result_Min = -9;
    a.Pref_Result_Max = 99999;
    // Stored as the single number 5, which fromSettings turns into the list of multiplication and
    // division.
    a.Pref_Operator = 5;
    a.Pref_MultiplySymbol = 2;
    a.Pref_DivideSymbol = 1;
    a.Pref_NameField = true;
    a.Pref_PageNumbers = true;
    a.Pref_Solutions = true;
    a.Pref_Columns = 7;
    a.Pref_Sheets = 42;
    a.Pref_Max_Iterations = 250;
    a.Pref_NameFontSize = 30;
    a.Pref_PageNumFontSize = 9;
    return a;
}

} // namespace

class TestSheetSettings : public QObject
{
    Q_OBJECT

private slots:
    void snapshotTakesEverySettingASheetReads();
    void snapshotHoldsTheRetryLimit_data();
    void snapshotHoldsTheRetryLimit();
    void sheetFieldsMatchTheirRowsKind();
};

void TestSheetSettings::snapshotTakesEverySettingASheetReads()
{
    const SheetSettings s = SheetSettings::fromSettings(Varied(), kMultiply, kDivide);
    QCOMPARE(s.font, QStringLiteral("Liberation Serif"));
    QVERIFY(s.bold);
    QVERIFY(s.italic);
    QCOMPARE(s.operand1Min, -12);
    QCOMPARE(s.operand1Max, 345);
    QCOMPARE(s.operand2Min, 6);
    QCOMPARE(s.operand2Max, 78);
    QCOMPARE(s.resultMin, -9);
    QCOMPARE(s.resultMax, 99999);
    // The operator list holds only the operations selected by the stored choice, in this order.
    QCOMPARE(s.operators, (QList<qint32>{MathProblem::Multiplication, MathProblem::Division}));
    QCOMPARE(s.multiplySymbol, QStringLiteral("*"));
    QCOMPARE(s.divideSymbol, QStringLiteral(":"));
    QVERIFY(s.nameField);
    QVERIFY(s.pageNumbers);
    QVERIFY(s.solutions);
    QCOMPARE(s.columns, 7);
    QCOMPARE(s.sheets, 42);
    QCOMPARE(s.maxIterations, 250);
    QCOMPARE(s.nameFontSize, 30);
    QCOMPARE(s.pageNumFontSize, 9);
}

void TestSheetSettings::snapshotHoldsTheRetryLimit_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<qint32>("held");
    // The retry count is held within 0 to kMostRetries: -5 becomes 0, two billion becomes
    // kMostRetries, and values in range are kept.
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("most") << SettingsTable::kMostRetries << SettingsTable::kMostRetries;
    QTest::newRow("two billion") << 2000000000 << SettingsTable::kMostRetries;
}

// A preference file may hold any retry count; the sheet takes it held, while the other numbers
// (columns, sheets) stay as they are stored.
void TestSheetSettings::snapshotHoldsTheRetryLimit()
{
    QFETCH(qint32, stored);
    QFETCH(qint32, held);
    AppSettings a = Varied();
    a.Pref_Max_Iterations = stored;
    a.Pref_Columns = 20;
    // Columns and sheets are given values a user would rarely store, to show that only the retry
    // count is held.
    a.Pref_Sheets = 2000000000;
    const SheetSettings s = SheetSettings::fromSettings(a, kMultiply, kDivide);
    QCOMPARE(s.maxIterations, held);
    QCOMPARE(s.columns, 20);
    QCOMPARE(s.sheets, 2000000000);
}

// A row names at most one field of the sheet, of its own kind, and holds only a number.
void TestSheetSettings::sheetFieldsMatchTheirRowsKind()
{
    using SettingsTable::Kind;
    for (const SettingsTable::Entry &e : SettingsTable::Entries()) {
        // Each row carries at most one pointer to a sheet field, one pointer per kind, and the
        // count adds up those that are set.
        const int fields =
            int(e.sheetText != nullptr) + int(e.sheetBoolean != nullptr) + int(e.sheetInteger != nullptr);
        // QVERIFY2 reports the row's key, so a failure names the row at fault.
        QVERIFY2(fields <= 1, e.key);
        QVERIFY2(!e.sheetText || e.kind == Kind::Text, e.key);
        QVERIFY2(!e.sheetBoolean || e.kind == Kind::Boolean, e.key);
        QVERIFY2(!e.sheetInteger || e.kind == Kind::Integer, e.key);
        // A row flagged heldInSheet must point at an integer field.
        QVERIFY2(!e.heldInSheet || e.sheetInteger, e.key);
    }
}

QTEST_APPLESS_MAIN(TestSheetSettings)
#include "tst_SheetSettings.moc"
