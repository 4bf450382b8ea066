#include "App.h"
#include "AppSettings.h"

#include "AppPictures.h"

#include "FileTypes1.h"
#include "Misc.h"
#include "Preferences.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "AboutModule.h"
#include "FileAssociation.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kPrefsFile = QStringLiteral("Orvanto_Prefs.plist");
const QString kPagePrefsFile = QStringLiteral("Orvanto_PagePrefs.plist");

void Name(Preferences &p)
{
    p.Filename = kPrefsFile;
    p.PagePrefsFilename = kPagePrefsFile;
}

// The setting of `entry` from the store; a key the store lacks gets its default, which the store
// keeps from then on.
void ReadSetting(Preferences &p, const SettingsTable::Entry &entry, AppSettings &settings)
{
    using SettingsTable::Kind;
    const QString key = QLatin1String(entry.key);
    QVariant defaultValue;
    switch (entry.kind) {
    case Kind::Window: settings.*entry.window = p.GetWin(key); return;
    case Kind::Text: defaultValue = QString::fromUtf8(entry.defaultText); break;
    case Kind::Boolean: defaultValue = entry.defaultBoolean; break;
    case Kind::Integer: defaultValue = entry.defaultInteger; break;
    }
    SettingsTable::SetFromFileText(settings, entry, Preferences::ToText(p.Get(key, defaultValue)));
}

void WriteSetting(Preferences &p, const SettingsTable::Entry &entry, const AppSettings &settings)
{
    using SettingsTable::Kind;
    const QString key = QLatin1String(entry.key);
    switch (entry.kind) {
    case Kind::Window: p.PutWin(key, settings.*entry.window); return;
    case Kind::Text: p.Put(key, settings.*entry.text); return;
    case Kind::Boolean: p.Put(key, settings.*entry.boolean); return;
    case Kind::Integer: p.Put(key, settings.*entry.integer); return;
    }
}

// A file of the preferences folder as the user sees its path.
QString PathInFolder(const QString &name)
{
    return QDir::toNativeSeparators(QDir(Preferences::Folder()).filePath(name));
}

// Tells the user of a preference file that cannot be used.
void Warn(const QString &message, const QString &explanation)
{
    MessageBoxes::Message m;
    m.icon = MessageBoxes::Icon::Warning;
    m.title = QStringLiteral("Orvanto");
    m.message = message;
    m.explanation = explanation;
    Platform::messageBoxes().show(nullptr, m);
}

bool AskToReset()
{
    MessageBoxes::Message m;
    m.icon = MessageBoxes::Icon::Question;
    m.title = QStringLiteral("Orvanto - Reset Settings?");
    m.message = QStringLiteral("Do you want to revert to the application default settings?\n\n"
                               "The current application preferences will be overwritten.");
    m.actionCaption = QStringLiteral("OK");
    m.cancelCaption = QStringLiteral("Cancel");
    m.defaultButton = MessageBoxes::Button::Action;
    m.escapeButton = MessageBoxes::Button::Cancel;
    return Platform::messageBoxes().show(nullptr, m) == MessageBoxes::Button::Action;
}

} // namespace

void App::ReadPrefs()
{
    Preferences p;
    Name(p);
    const bool ok = p.ReadFile();

    // A file that is there but cannot be read is left in place: the defaults serve this run,
    // the user hears of it once, and the file is kept beside the next one written.
    mPrefsUnreadable = !ok && p.Unreadable();
    if (mPrefsUnreadable && !mPrefsUnreadableShown) {
        mPrefsUnreadableShown = true;
        Warn(QStringLiteral("Your preferences could not be read."),
             QStringLiteral("The file \"%1\" could not be read: %2.\n\n"
                            "Orvanto uses its default settings for now and leaves the file as it is. "
                            "When the preferences are next saved, the file is kept beside them as \"%3\".")
                 .arg(PathInFolder(kPrefsFile), p.UnreadableReason(), p.NextBackupName()));
    }

    if (ok && Preferences::ShiftKeyDown() && AskToReset()) {
        p.DeleteFile();
        p.Clear();
        p.DeletePagePrefsFile();
    }

    for (const SettingsTable::Entry &entry : SettingsTable::Entries())
        ReadSetting(p, entry, *this);

    // A program moved elsewhere or updated registers its document type again.
    const QString executable = ExecutableFile();
    const QString version = AboutModule::ShortVersionString();
    // Only a registration that succeeded is recorded, so a failed one is tried again at the next
    // start.
    if ((Pref_ExecutableFile.compare(executable, Qt::CaseInsensitive) != 0
         || Pref_Version.compare(version, Qt::CaseInsensitive) != 0)
        && AssociateFileType()) {
        Pref_ExecutableFile = executable;
        Pref_Version = version;
    }

    if (!Misc::FontAvailable(Pref_Font))
        Pref_Font = QStringLiteral("System");

    // A first start writes a complete file at once; an unreadable file stays untouched.
    if (!ok && !mPrefsUnreadable)
        p.WriteFile();

    PageSetup = p.ReadPagePrefsFile();

    // A page setup that cannot be used is left as it is (it goes back to its file unchanged) and
    // the default serves; the user hears of it once.
    const QString why = mCheckPageSetup ? mCheckPageSetup(PageSetup) : QString();
    if (!why.isEmpty() && !mPageSetupUnusableShown) {
        mPageSetupUnusableShown = true;
        Warn(QStringLiteral("Your page setup could not be used."),
             QStringLiteral("The file \"%1\" cannot be used: %2.\n\n"
                            "Orvanto uses the default page setup for now and leaves the file as it is. "
                            "Choose Page Setup... to replace it.")
                 .arg(PathInFolder(kPagePrefsFile), why));
    }
}

void App::WritePrefs()
{
    Preferences p;
    Name(p);
    for (const SettingsTable::Entry &entry : SettingsTable::Entries())
        WriteSetting(p, entry, *this);
    p.KeepBackup = mPrefsUnreadable;
    if (p.WriteFile())
        mPrefsUnreadable = false;
    p.WritePagePrefsFile(PageSetup);
}

QString App::DocumentIconPath()
{
    return AppPictures::DocumentIconPath();
}

bool App::AssociateFileType()
{
    FileAssociation fa;
    const QString extension = FileTypes1::OrvantoSettings().ExtensionList().value(0);
    const QString executable = ExecutableFile();
    fa.AddExtension(extension, extension, QString(), QString());
    fa.AddVerb(QStringLiteral("open"),
               QLatin1Char('"') + executable + QStringLiteral("\" \"%1\""));
    fa.CompanyName(QStringLiteral("Brannock's Freeware"));
    fa.ProductName(QStringLiteral("Orvanto"));
    fa.FriendlyName(QStringLiteral("Orvanto Settings"));
    fa.Version(1);

    // The document icon is a picture of our own, carried in the program's resources; the
    // registration installs it into the user's icon theme under the document type's name.
    if (QFileInfo(DocumentIconPath()).isFile())
        fa.IconPath(DocumentIconPath());

    return fa.Register(); // nothing is shown either way
}
