#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

struct AppSettings;
class QWidget;

// The settings document: the worksheet settings as 18 lines of key=value text, and the main
// window's Save Settings and Load Settings commands built on it.
class SettingsDocument
{
public:
    // Documents are a few hundred bytes; anything beyond this is not one of ours.
    static constexpr qint64 MaxSize = 64 * 1024;

    // The document's text: the 18 lines in order, joined by the platform's line end.
    static QString Text(const AppSettings &settings);
    // Writes the document whole, replacing the file only once it is complete; false when
    // nothing was written (an existing file then stays as it was), with the cause in `cause`.
    static bool Write(const QString &path, const AppSettings &settings, QString *cause = nullptr);
    // The document's text; false when the file cannot be read or is larger than MaxSize.
    static bool Read(const QString &path, QString *text);
    // Takes every line of the text whose key it knows into the settings; a font that is not
    // installed is reported (over `parent`) and replaced by "System".
    static void Apply(const QString &text, AppSettings &settings, QWidget *parent = nullptr);

    // What the Save and Load Settings commands need of the window they act for (the main
    // window): the settings it shows, a parent for their dialogs and messages, the path of the
    // document last saved or loaded, and showing settings just loaded.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The settings a document is written from and loaded into; null when there are none.
        virtual AppSettings *DocumentSettings() = 0;
        virtual QWidget *DocumentParent() = 0;
        virtual QString &DocumentPath() = 0;
        // Shows the application object's settings and gives the example and preview new problems.
        virtual void ShowLoadedSettings() = 0;
    };

    // File > Save Settings: asks for a file, writes the document, remembers it in LastFile.
    static void SaveSettings(Window &window);
    // File > Load Settings, and a document handed to the program: an empty path asks for one.
    // The loaded settings are shown and the example and preview get new problems.
    static void LoadSettings(Window &window, const QString &path = QString());
};
