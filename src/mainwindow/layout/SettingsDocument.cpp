/*
 * Converts the application settings to and from key=value text, and runs the Save and Load
 * Settings commands on it. Text and Apply both walk the same filtered table, so a key written by
 * one is found by the other. Write and Read move the text as UTF-8 between memory and disk.
 * SaveSettings and LoadSettings reach the window only through the Window interface, and they
 * change its remembered path only after the file was written or read.
 */
#include "SettingsDocument.h"

#include "WholeFile.h"

#include "AppSettings.h"
#include "FileDialogs.h"
#include "FileTypes1.h"
#include "Misc.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The platform's line end, written between lines.
const QString kEndOfLine = QStringLiteral("\n");

// The lines a document carries, in the order they are written: the settings of the table that
// a document holds.
QList<const SettingsTable::Entry *> DocumentLines()
{
    QList<const SettingsTable::Entry *> lines;
    // Only entries flagged inDocument are kept, in the table's own order, which fixes the line
    // order of every document written.
    for (const SettingsTable::Entry &entry : SettingsTable::Entries())
        if (entry.inDocument)
            lines << &entry;
    return lines;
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

QString SettingsDocument::Text(const AppSettings &settings)
{
    QStringList lines;
    for (const SettingsTable::Entry *line : DocumentLines())
        lines << QLatin1String(line->key) + QLatin1Char('=') + SettingsTable::FileText(settings, *line);
    return lines.join(kEndOfLine);
}

bool SettingsDocument::Write(const QString &path, const AppSettings &settings, QString *cause)
{
    return WholeFile::WriteAll(path, Text(settings).toUtf8(), cause);
}

bool SettingsDocument::Read(const QString &path, QString *text)
{
    const QFileInfo info(path);
    // isFile rejects missing paths and folders. The size is checked before opening and again after
    // reading, since the file may grow in between: reading MaxSize + 1 bytes shows whether it
    // holds more than MaxSize.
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

void SettingsDocument::Apply(const QString &text, AppSettings &settings, QWidget *parent)
{
    // CRLF must become LF before lone CRs do; in the other order each CRLF would turn into two
    // line ends.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    bool toldOfMissingFont = false;
    for (const QString &raw : lines) {
        // A line without "=" names no setting, even when it reads like a key.
        if (!raw.contains(QLatin1Char('=')))
            continue;
        // The key is the trimmed text before the first '=' and the value is the trimmed text
        // between the first and second '='; a line " k = 3 " gives key k and value 3.
        const QStringList fields = raw.split(QLatin1Char('='));
        const QString key = fields.value(0).trimmed();
        const QString value = fields.value(1).trimmed();
        for (const SettingsTable::Entry *line : DocumentLines()) {
            // Keys match without regard to case. The first matching entry takes the value and the
            // search stops, and a key that matches no entry is ignored. When a key appears on two
            // lines, the later one wins.
            if (key.compare(QLatin1String(line->key), Qt::CaseInsensitive) != 0)
                continue;
            // A font this system lacks is replaced by the default font, and reported once per
            // load, however many font lines name a missing font.
            if (line->kind == SettingsTable::Kind::Text && !Misc::FontAvailable(value)) {
                if (!toldOfMissingFont)
                    ShowMissingFont(parent, value);
                toldOfMissingFont = true;
                SettingsTable::SetFromFileText(settings, *line, QString::fromUtf8(line->defaultText));
            } else {
                SettingsTable::SetFromFileText(settings, *line, value);
            }
            break;
        }
    }
}

void SettingsDocument::SaveSettings(Window &window)
{
    const AppSettings *settings = window.DocumentSettings();
    if (!settings)
        return;
    FileDialogs::SaveQuestion question;
    question.folder = window.DocumentPath();
    // The remembered path serves both as the dialog's starting place and, through its last part,
    // as the suggested file name.
    question.name = QFileInfo(question.folder).fileName();
    question.filter = FileTypes1::OrvantoSettings().Filter();
    question.suffix = QStringLiteral("ovs");
    question.prompt = QStringLiteral("Select a filename and destination for the current settings");
    const QString path = Platform::fileDialogs().SaveFile(window.DocumentParent(), question);
    if (path.isEmpty())
        return;
    QString cause;
    // On failure the remembered path stays as it was, so a later save still offers the last good
    // file.
    if (!Write(path, *settings, &cause)) {
        Platform::messageBoxes().msgBox(window.DocumentParent(),
                                        QStringLiteral("Error writing settings file") + QLatin1Char('\n') + cause);
        return;
    }
    window.DocumentPath() = path;
}

void SettingsDocument::LoadSettings(Window &window, const QString &path)
{
    AppSettings *settings = window.DocumentSettings();
    if (!settings)
        return;
    QString file = path;
    // With no path given, the user is asked for one; cancelling ends the command.
    if (file.isEmpty()) {
        file = Platform::fileDialogs().OpenFile(window.DocumentParent(), QStringLiteral("Load Settings"),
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
    // The settings are changed before ShowLoadedSettings so that the window shows the new values.
    // The path is stored absolute, unlike the one SaveSettings keeps as the dialog returned it.
    Apply(text, *settings, window.DocumentParent());
    window.ShowLoadedSettings();
    window.DocumentPath() = QFileInfo(file).absoluteFilePath();
}
