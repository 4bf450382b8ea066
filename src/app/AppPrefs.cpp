/*
 * Sets every user setting to its first-run value: both operands and the result range from 0 to
 * 999, with four columns, one sheet, and solutions, the name field and page numbers switched on.
 */
#include "app/App.h"

// The settings' defaults, as a first run sees them. The preference files take over here.
void App::ReadPrefs()
{
    Pref_Bold = false;
    Pref_Columns = 4;
    Pref_Font = QStringLiteral("System");
    Pref_Italic = false;
    Pref_Operand1_Max = 999;
    Pref_Operand1_Min = 0;
    Pref_Operand2_Max = 999;
    Pref_Operand2_Min = 0;
    Pref_Operator = 0;
    Pref_Result_Max = 999;
    Pref_Result_Min = 0;
    Pref_Sheets = 1;
    Pref_Solutions = true;
    // The printer's page-setup text starts empty, as do the executable path and stored version.
    PageSetup.clear();
    Pref_MultiplySymbol = 0;
    Pref_DivideSymbol = 0;
    Pref_Max_Iterations = 100;
    Pref_AutoResult = false;
    Pref_NameField = true;
    Pref_ExecutableFile.clear();
    Pref_Version.clear();
    Pref_PageNumbers = true;
    Pref_WinHelp = WindowSettings{-1, -1, -1, -1};
    Pref_WinMain = WindowSettings{-1, -1, -1, -1};
}

void App::WritePrefs()
{
}

void App::AssociateFileType()
{
}
