#pragma once

#include "WindowSettings.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <span>

struct SheetSettings;

// Every setting of the user, as one value. The application object holds it as its base, so the
// settings keep their names (`app()->Pref_Columns`); a copy of it is a snapshot.
struct AppSettings
{
    bool Pref_Bold = false;
    qint32 Pref_Columns = 0;
    QString Pref_Font;
    bool Pref_Italic = false;
    qint32 Pref_Operand1_Max = 0;
    qint32 Pref_Operand1_Min = 0;
    qint32 Pref_Operand2_Max = 0;
    qint32 Pref_Operand2_Min = 0;
    // Chosen row of the operator-set popup.
    qint32 Pref_Operator = 0;
    qint32 Pref_Result_Max = 0;
    qint32 Pref_Result_Min = 0;
    qint32 Pref_Sheets = 0;
    bool Pref_Solutions = false;
    // Indexes into the application's MultiplySymbols and DivideSymbols.
    qint32 Pref_MultiplySymbol = 0;
    qint32 Pref_DivideSymbol = 0;
    // Retry limit given to every problem.
    qint32 Pref_Max_Iterations = 0;
    bool Pref_AutoResult = false;
    bool Pref_NameField = false;
    // Text sizes of the name line and the page number; fixed for the whole run.
    qint32 Pref_NameFontSize = 24;
    QString Pref_ExecutableFile;
    QString Pref_Version;
    bool Pref_PageNumbers = false;
    qint32 Pref_PageNumFontSize = 12;
    WindowSettings Pref_WinHelp;
    WindowSettings Pref_WinMain;
};

// The one list of the stored settings: key, member, default, the limits the program holds a
// value to where it uses it, whether a settings document carries it, and the main-window control
// that shows it, and the field of the sheet snapshot it is copied to. The preference store, the
// settings documents, the main window's binding and the sheet snapshot all walk this list.
namespace SettingsTable {

enum class Kind { Text, Boolean, Integer, Window };

// How the main window shows a setting.
enum class Control {
    None,
    GroupedNumber, // text field, number grouped by threes ("1,234")
    PlainNumber,   // text field, plain digits
    Check,         // check box, checked when true
    Uncheck,       // check box, checked when false
    Row            // the chosen row of a popup
};

struct Entry
{
    const char *key;
    Kind kind;
    QString AppSettings::*text = nullptr;
    bool AppSettings::*boolean = nullptr;
    qint32 AppSettings::*integer = nullptr;
    WindowSettings AppSettings::*window = nullptr;
    const char *defaultText = "";
    bool defaultBoolean = false;
    qint32 defaultInteger = 0;
    // The range the program holds the value to where it uses it (none when low > high); a
    // stored value outside it is kept as it is.
    qint32 low = 1;
    qint32 high = 0;
    bool inDocument = false;
    // Object name of the main window's control, and how it shows the value.
    const char *controlName = nullptr;
    Control control = Control::None;
    // The field of the sheet snapshot the value is copied to (of the member's kind; none for a
    // setting no sheet shows as it is), and whether it is held to the limits on the way.
    QString SheetSettings::*sheetText = nullptr;
    bool SheetSettings::*sheetBoolean = nullptr;
    qint32 SheetSettings::*sheetInteger = nullptr;
    bool heldInSheet = false;
};

// The most tries a problem is given: a preference file may hold any number, and a problem that
// cannot fit would otherwise try billions of times.
constexpr qint32 kMostRetries = 10000;

// Every stored setting, in the order of the preferences file.
std::span<const Entry> Entries();
// The entry of a member (null when it has none).
const Entry *Find(qint32 AppSettings::*member);

// A value held to its entry's limits.
qint32 Held(const Entry &entry, qint32 value);
// The value of `member` held to its entry's limits.
qint32 Held(const AppSettings &settings, qint32 AppSettings::*member);

// Copies the setting of `entry` to its field of the sheet snapshot, if it has one.
void CopyToSheet(const AppSettings &settings, const Entry &entry, SheetSettings &sheet);

// The text a setting is written as in the program's files: a text as it is, "True"/"False",
// a whole number in plain decimal.
QString FileText(const AppSettings &settings, const Entry &entry);
// Reads a setting back from that text. A whole number takes the leading number of the text,
// without the fraction, saturated; a Boolean is true only for "True" in any case.
void SetFromFileText(AppSettings &settings, const Entry &entry, const QString &text);

} // namespace SettingsTable
