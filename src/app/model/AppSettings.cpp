/*
 * Holds the settings table as a constant array of Entry rows and the functions that read and write
 * an AppSettings through the member pointers a row carries. Builder functions fill the member
 * pointer of one kind per row, and the Sheet wrappers add the field of the sheet snapshot. Find
 * looks up a row by its integer member, Held clamps to the row's limits, CopyToSheet fills a
 * SheetSettings, and FileText and SetFromFileText convert to and from the text of the files.
 */
#include "AppSettings.h"

#include "Globals.h"
#include "SheetSettings.h"

#include <algorithm>
#include <array>

namespace SettingsTable {

namespace {

using S = AppSettings;

// Only the text pointer is set; the other member pointers stay null, so code that reads a row must
// pick the pointer by kind.
constexpr Entry Txt(const char *key, QString S::*m, const char *def, bool doc)
{
    Entry e{key, Kind::Text};
    e.text = m;
    e.defaultText = def;
    e.inDocument = doc;
    return e;
}

// Window rows carry no default, document flag or control; FileText and SetFromFileText skip them.
constexpr Entry Win(const char *key, WindowSettings S::*m)
{
    Entry e{key, Kind::Window};
    e.window = m;
    return e;
}

constexpr Entry Bool(const char *key, bool S::*m, bool def, bool doc, const char *control = nullptr,
                     Control shown = Control::None)
{
    Entry e{key, Kind::Boolean};
    e.boolean = m;
    e.defaultBoolean = def;
    e.inDocument = doc;
    e.controlName = control;
    e.control = shown;
    return e;
}

// Passing kNoLow and kNoHigh gives low > high, which Held treats as having no limits.
constexpr Entry Int(const char *key, qint32 S::*m, qint32 def, qint32 low, qint32 high, bool doc,
                    const char *control = nullptr, Control shown = Control::None)
{
    Entry e{key, Kind::Integer};
    e.integer = m;
    e.defaultInteger = def;
    e.low = low;
    e.high = high;
    e.inDocument = doc;
    e.controlName = control;
    e.control = shown;
    return e;
}

// The row `e`, copied to the field `field` of the sheet snapshot.
constexpr Entry Sheet(Entry e, QString SheetSettings::*field)
{
    e.sheetText = field;
    return e;
}

constexpr Entry Sheet(Entry e, bool SheetSettings::*field)
{
    e.sheetBoolean = field;
    return e;
}

constexpr Entry Sheet(Entry e, qint32 SheetSettings::*field)
{
    e.sheetInteger = field;
    return e;
}

// The row `e`, held to its limits and copied to the field `field` of the sheet snapshot.
constexpr Entry SheetHeld(Entry e, qint32 SheetSettings::*field)
{
    // Only the Max_Iterations row in the table uses this, so it is the only value clamped on its
    // way into the snapshot.
    e.sheetInteger = field;
    e.heldInSheet = true;
    return e;
}

using Sh = SheetSettings;
constexpr bool kDoc = true;
// 1 > 0 is the same pair as Entry's defaults, so rows built without limits and rows given these
// constants behave alike.
constexpr qint32 kNoLow = 1, kNoHigh = 0; // no limits

// The order is the order of the preferences file and, for the lines it carries, of a settings
// document; the main window fills its controls in this order too. A row wrapped in Sheet or
// SheetHeld is copied to that field of the sheet snapshot; the sheet works out its operator set
// and its signs from the operator and sign rows itself (SheetSettings::fromSettings).
const std::array kEntries = {
    Txt("ExecutableFile", &S::Pref_ExecutableFile, "", false),
    Txt("Version", &S::Pref_Version, "", false),
    Win("Pref_WinMain", &S::Pref_WinMain),
    Win("Pref_WinHelp", &S::Pref_WinHelp),
    Sheet(Txt("Font", &S::Pref_Font, "System", kDoc), &Sh::font),
    Sheet(Bool("Bold", &S::Pref_Bold, false, kDoc), &Sh::bold),
    Sheet(Bool("Italic", &S::Pref_Italic, false, kDoc), &Sh::italic),
    Int("MultiplySymbol", &S::Pref_MultiplySymbol, 0, 0, 3, kDoc),
    Int("DivideSymbol", &S::Pref_DivideSymbol, 0, 0, 2, kDoc),
    Sheet(Int("Operand1_Min", &S::Pref_Operand1_Min, 0, kNoLow, kNoHigh, kDoc, "eMin1", Control::GroupedNumber),
          &Sh::operand1Min),
    Sheet(Int("Operand1_Max", &S::Pref_Operand1_Max, 999, kNoLow, kNoHigh, kDoc, "eMax1", Control::GroupedNumber),
          &Sh::operand1Max),
    Sheet(Int("Operand2_Min", &S::Pref_Operand2_Min, 0, kNoLow, kNoHigh, kDoc, "eMin2", Control::GroupedNumber),
          &Sh::operand2Min),
    Sheet(Int("Operand2_Max", &S::Pref_Operand2_Max, 999, kNoLow, kNoHigh, kDoc, "eMax2", Control::GroupedNumber),
          &Sh::operand2Max),
    Sheet(Int("Result_Min", &S::Pref_Result_Min, 0, kNoLow, kNoHigh, kDoc, "eMin", Control::GroupedNumber),
          &Sh::resultMin),
    Sheet(Int("Result_Max", &S::Pref_Result_Max, 999, kNoLow, kNoHigh, kDoc, "eMax", Control::GroupedNumber),
          &Sh::resultMax),
    Int("Operator", &S::Pref_Operator, 0, 0, 6, kDoc, "pOperator", Control::Row),
    Bool("AutoResult", &S::Pref_AutoResult, false, kDoc, "cResult", Control::Uncheck),
    Sheet(Bool("NameField", &S::Pref_NameField, true, kDoc, "cName", Control::Check), &Sh::nameField),
    Sheet(Bool("PageNumbers", &S::Pref_PageNumbers, true, kDoc, "cPages", Control::Check), &Sh::pageNumbers),
    Sheet(Bool("Solutions", &S::Pref_Solutions, true, kDoc, "cSolutions", Control::Check), &Sh::solutions),
    Sheet(Int("Columns", &S::Pref_Columns, 4, 1, 9, kDoc, "eColumns", Control::PlainNumber), &Sh::columns),
    Sheet(Int("Sheets", &S::Pref_Sheets, 1, 1, 99, kDoc, "eSheets", Control::PlainNumber), &Sh::sheets),
    SheetHeld(Int("Max_Iterations", &S::Pref_Max_Iterations, 100, 0, kMostRetries, false), &Sh::maxIterations),
};

} // namespace

std::span<const Entry> Entries()
{
    // The array has static storage, so the span stays valid for the whole run.
    return kEntries;
}

const Entry *Find(qint32 AppSettings::*member)
{
    // Linear scan in table order; only Integer rows set the integer pointer, so only they can
    // match.
    for (const Entry &e : kEntries)
        if (e.integer == member)
            return &e;
    return nullptr;
}

qint32 Held(const Entry &entry, qint32 value)
{
    // No range: the value passes through, as for the operand and result bounds.
    if (entry.low > entry.high)
        return value;
    // Columns has limits 1 to 9, so 12 becomes 9 and 0 becomes 1.
    return std::clamp(value, entry.low, entry.high);
}

qint32 Held(const AppSettings &settings, qint32 AppSettings::*member)
{
    const Entry *e = Find(member);
    // A member without a row, such as Pref_NameFontSize, is returned as stored.
    return e ? Held(*e, settings.*member) : settings.*member;
}

void CopyToSheet(const AppSettings &settings, const Entry &entry, SheetSettings &sheet)
{
    if (entry.sheetText)
        sheet.*entry.sheetText = settings.*entry.text;
    if (entry.sheetBoolean)
        sheet.*entry.sheetBoolean = settings.*entry.boolean;
    if (entry.sheetInteger)
        sheet.*entry.sheetInteger = entry.heldInSheet ? Held(entry, settings.*entry.integer) : settings.*entry.integer;
}

QString FileText(const AppSettings &settings, const Entry &entry)
{
    switch (entry.kind) {
    case Kind::Text: return settings.*entry.text;
    // Writes the capitalised words that SetFromFileText matches in any case.
    case Kind::Boolean: return settings.*entry.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer: return QString::number(settings.*entry.integer);
    // A window record has no single text form, so an empty string is returned.
    case Kind::Window: break;
    }
    return QString();
}

void SetFromFileText(AppSettings &settings, const Entry &entry, const QString &text)
{
    switch (entry.kind) {
    case Kind::Text: settings.*entry.text = text; break;
    case Kind::Boolean:
        // Any other text, such as "1" or "yes", reads as false.
        settings.*entry.boolean = text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        break;
    case Kind::Integer:
        // Read in plain form, matching the undecorated digits QString::number writes in FileText.
        settings.*entry.integer = Globals::ReadInt32(text, Globals::NumberText::Plain);
        break;
    // Window members are left untouched here.
    case Kind::Window: break;
    }
}

} // namespace SettingsTable
