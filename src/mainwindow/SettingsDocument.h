#pragma once

#include <QString>
#include <QtGlobal>

class App;
class QWidget;

// The settings document: the worksheet settings as 18 lines of key=value text, and the main
// window's Save Settings and Load Settings commands built on it.
class SettingsDocument
{
public:
    // Documents are a few hundred bytes; anything beyond this is not one of ours.
    static constexpr qint64 MaxSize = 64 * 1024;

    // The document's text: the 18 lines in order, joined by the platform's line end.
    static QString Text(const App &settings);
    // Writes the document whole, replacing the file only once it is complete; false when
    // nothing was written (an existing file then stays as it was).
    static bool Write(const QString &path, const App &settings);
    // The document's text; false when the file cannot be read or is larger than MaxSize.
    static bool Read(const QString &path, QString *text);
    // Takes every line of the text whose key it knows into the settings; a font that is not
    // installed is reported (over `parent`) and replaced by "System".
    static void Apply(const QString &text, App &settings, QWidget *parent = nullptr);
};
