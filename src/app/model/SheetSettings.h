#pragma once

#include "AppSettings.h"
#include "MathProblem.h"

#include <QString>
#include <QStringList>

// What laying out a sheet reads of the settings, copied when a layout or an export starts, so
// that a worker thread never reads the application object or a widget while the user edits them.
// The problems' ranges and operator set are its ProblemSettings.
//
// A stored setting reaches the snapshot through its row of the settings table: the row names the
// field it is copied to (`SettingsTable::Entry::sheetText` and its like). What no row carries, and what is worked out
// from a setting, `fromSettings` sets itself.
struct SheetSettings : ProblemSettings
{
    // Text of every page.
    QString font;
    bool bold = false;
    bool italic = false;
    // Page furniture.
    qint32 columns = 1;
    bool nameField = false;
    qint32 nameFontSize = 24;
    bool pageNumbers = false;
    qint32 pageNumFontSize = 12;
    // Problems.
    qint32 maxIterations = 100;
    QString multiplySymbol;
    QString divideSymbol;
    // Run.
    qint32 sheets = 1;
    bool solutions = false;

    // The snapshot of `settings`: every row of the settings table that names a field of the
    // snapshot, copied (the retry limit held to its limits); the text sizes of the name line and
    // the page number; the operator set of the operator row; the signs chosen from these lists.
    static SheetSettings fromSettings(const AppSettings &settings, const QStringList &multiplySymbols,
                                      const QStringList &divideSymbols);

    // The number of sheets to make: the setting held to 1 .. 99, so that a settings document
    // asking for two billion sheets cannot keep a printer or an export busy for days.
    qint32 sheetCount() const;
};
