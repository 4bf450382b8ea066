#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class App;
class QWidget;
class winMain;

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

    // File > Save Settings: asks for a file, writes the document, remembers it in LastFile.
    static void SaveSettings(winMain &window);
    // File > Load Settings, and a document handed to the program: an empty path asks for one.
    // The loaded settings are shown and the example and preview get new problems.
    static void LoadSettings(winMain &window, const QString &path = QString());

    // The file dialogs, replaceable by tests. Each returns the chosen path, empty when
    // cancelled.
    struct Dialogs
    {
        virtual ~Dialogs() = default;
        virtual QString SaveFile(QWidget *parent, const QString &prompt, const QString &suggestedPath,
                                 const QString &filter) = 0;
        virtual QString OpenFile(QWidget *parent, const QString &title, const QString &prompt,
                                 const QString &actionCaption, const QString &filter) = 0;
    };
    static void SetDialogs(Dialogs *dialogs);

    // Binds File > Save Settings and File > Load Settings to the main window's commands.
    static void AddMenuHandlers();
};
