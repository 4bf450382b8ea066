#include "SheetSettings.h"

SheetSettings SheetSettings::fromSettings(const AppSettings &a, const QStringList &multiplySymbols,
                                          const QStringList &divideSymbols)
{
    SheetSettings s;
    for (const SettingsTable::Entry &entry : SettingsTable::Entries())
        SettingsTable::CopyToSheet(a, entry, s);
    // Fixed for the whole run, so no row of the table.
    s.nameFontSize = a.Pref_NameFontSize;
    s.pageNumFontSize = a.Pref_PageNumFontSize;
    // Worked out from the chosen rows of the popups.
    s.operators = MathProblem::OperatorsForRow(a.Pref_Operator);
    s.multiplySymbol = MathProblem::MultiplySign(multiplySymbols, a.Pref_MultiplySymbol);
    s.divideSymbol = MathProblem::DivideSign(divideSymbols, a.Pref_DivideSymbol);
    return s;
}

qint32 SheetSettings::sheetCount() const
{
    const SettingsTable::Entry *entry = SettingsTable::Find(&AppSettings::Pref_Sheets);
    return entry ? SettingsTable::Held(*entry, sheets) : sheets;
}
