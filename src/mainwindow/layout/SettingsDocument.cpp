#include "SettingsDocument.h"

#include "Globals.h"

#include "App.h"
#include "FileTypes1.h"
#include "Misc.h"
#include "Preferences.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The platform's line end, written between lines.
const QString kEndOfLine = QStringLiteral("\n");

enum class Kind { Font, Boolean, Integer };

struct Line
{
    const char *key;
    Kind kind;
    QString App::*text;
    bool App::*boolean;
    qint32 App::*integer;
};

constexpr Line Txt(const char *key, QString App::*f) { return {key, Kind::Font, f, nullptr, nullptr}; }
constexpr Line Bool(const char *key, bool App::*f) { return {key, Kind::Boolean, nullptr, f, nullptr}; }
constexpr Line Int(const char *key, qint32 App::*f) { return {key, Kind::Integer, nullptr, nullptr, f}; }

// The 18 lines, in the order they are written.
const Line kLines[] = {
    Txt("Font", &App::Pref_Font),
    Bool("Bold", &App::Pref_Bold),
    Bool("Italic", &App::Pref_Italic),
    Int("MultiplySymbol", &App::Pref_MultiplySymbol),
    Int("DivideSymbol", &App::Pref_DivideSymbol),
    Int("Operand1_Min", &App::Pref_Operand1_Min),
    Int("Operand1_Max", &App::Pref_Operand1_Max),
    Int("Operand2_Min", &App::Pref_Operand2_Min),
    Int("Operand2_Max", &App::Pref_Operand2_Max),
    Int("Result_Min", &App::Pref_Result_Min),
    Int("Result_Max", &App::Pref_Result_Max),
    Int("Operator", &App::Pref_Operator),
    Bool("AutoResult", &App::Pref_AutoResult),
    Bool("NameField", &App::Pref_NameField),
    Bool("PageNumbers", &App::Pref_PageNumbers),
    Bool("Solutions", &App::Pref_Solutions),
    Int("Columns", &App::Pref_Columns),
    Int("Sheets", &App::Pref_Sheets),
};

class QtDialogs : public SettingsDocument::Dialogs
{
public:
    QString SaveFile(QWidget *parent, const QString &prompt, const QString &suggestedPath,
                     const QString &filter) override
    {
        QFileDialog dialog(parent, QString(), suggestedPath, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("ovs"));
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        dialog.selectFile(QFileInfo(suggestedPath).fileName());
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    QString OpenFile(QWidget *parent, const QString &title, const QString &prompt,
                     const QString &actionCaption, const QString &filter) override
    {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        dialog.setLabelText(QFileDialog::Accept, actionCaption);
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

SettingsDocument::Dialogs *gDialogs = nullptr;

SettingsDocument::Dialogs &CurrentDialogs()
{
    static QtDialogs qt;
    return gDialogs ? *gDialogs : qt;
}

void ShowMissingFont(QWidget *parent, const QString &name)
{
    MessageBoxes::Message m;
    m.icon = MessageBoxes::Icon::Warning;
    m.title = QStringLiteral("Missing Font");
    m.message = QStringLiteral("The font \"") + name + QStringLiteral("\" is not installed on this system.")
        + kEndOfLine + kEndOfLine + QStringLiteral("The default font will be used instead");
    Platform::messageBoxes().show(parent, m);
}

} // namespace

void SettingsDocument::SetDialogs(Dialogs *dialogs)
{
    gDialogs = dialogs;
}

QString SettingsDocument::Text(const App &settings)
{
    QStringList lines;
    for (const Line &line : kLines) {
        QString value;
        switch (line.kind) {
        case Kind::Font: value = settings.*line.text; break;
        case Kind::Boolean: value = settings.*line.boolean ? QStringLiteral("True") : QStringLiteral("False"); break;
        case Kind::Integer: value = QString::number(settings.*line.integer); break;
        }
        lines << QLatin1String(line.key) + QLatin1Char('=') + value;
    }
    return lines.join(kEndOfLine);
}

bool SettingsDocument::Write(const QString &path, const App &settings)
{
    return Globals::WriteFileWhole(path, Text(settings).toUtf8());
}

bool SettingsDocument::Read(const QString &path, QString *text)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(MaxSize + 1);
    if (bytes.size() > MaxSize || file.error() != QFileDevice::NoError)
        return false;
    *text = QString::fromUtf8(bytes);
    return true;
}

void SettingsDocument::Apply(const QString &text, App &settings, QWidget *parent)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    bool toldOfMissingFont = false;
    for (const QString &raw : lines) {
        // A line without "=" names no setting, even when it reads like a key.
        if (!raw.contains(QLatin1Char('=')))
            continue;
        const QStringList fields = raw.split(QLatin1Char('='));
        const QString key = fields.value(0).trimmed();
        const QString value = fields.value(1).trimmed();
        for (const Line &line : kLines) {
            if (key.compare(QLatin1String(line.key), Qt::CaseInsensitive) != 0)
                continue;
            switch (line.kind) {
            case Kind::Font:
                if (Misc::FontAvailable(value)) {
                    settings.*line.text = value;
                } else {
                    // One box per load, however many font lines name a missing font.
                    if (!toldOfMissingFont)
                        ShowMissingFont(parent, value);
                    toldOfMissingFont = true;
                    settings.*line.text = QStringLiteral("System");
                }
                break;
            case Kind::Boolean:
                settings.*line.boolean = value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
                break;
            case Kind::Integer:
                settings.*line.integer = Preferences::ToInteger(value);
                break;
            }
            break;
        }
    }
}

void SettingsDocument::SaveSettings(Window &window)
{
    App *settings = app();
    if (!settings)
        return;
    const QString path = CurrentDialogs().SaveFile(
        window.DocumentParent(), QStringLiteral("Select a filename and destination for the current settings"),
        window.DocumentPath(), FileTypes1::OrvantoSettings().Filter());
    if (path.isEmpty())
        return;
    if (!Write(path, *settings)) {
        Platform::messageBoxes().msgBox(window.DocumentParent(), QStringLiteral("Error writing settings file"));
        return;
    }
    window.DocumentPath() = path;
}

void SettingsDocument::LoadSettings(Window &window, const QString &path)
{
    App *settings = app();
    if (!settings)
        return;
    QString file = path;
    if (file.isEmpty()) {
        file = CurrentDialogs().OpenFile(window.DocumentParent(), QStringLiteral("Load Settings"),
                                         QStringLiteral("Select a settings file to be loaded"),
                                         QStringLiteral("Load"), FileTypes1::OrvantoSettings().Filter());
        if (file.isEmpty())
            return;
    }
    QString text;
    if (!Read(file, &text)) {
        Platform::messageBoxes().msgBox(window.DocumentParent(), QStringLiteral("Error reading settings"));
        return;
    }
    Apply(text, *settings, window.DocumentParent());
    window.ShowLoadedSettings();
    window.DocumentPath() = QFileInfo(file).absoluteFilePath();
}
