#include "App.h"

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
const QString kWinMain = QStringLiteral("Pref_WinMain");
const QString kWinHelp = QStringLiteral("Pref_WinHelp");

void Name(Preferences &p)
{
    p.Filename = kPrefsFile;
    p.PagePrefsFilename = kPagePrefsFile;
}

QString Text(Preferences &p, const QString &key, const QString &defaultValue)
{
    return Preferences::ToText(p.Get(key, defaultValue));
}

qint32 Integer(Preferences &p, const QString &key, qint32 defaultValue)
{
    return Preferences::ToInteger(p.Get(key, defaultValue));
}

bool Boolean(Preferences &p, const QString &key, bool defaultValue)
{
    return Preferences::ToBoolean(p.Get(key, defaultValue));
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
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Warning;
        m.title = QStringLiteral("Orvanto");
        m.message = QStringLiteral("Your preferences could not be read.");
        m.explanation = QStringLiteral("The file \"%1\" could not be read: %2.\n\n"
                                       "Orvanto uses its default settings for now and leaves the file as it is. "
                                       "When the preferences are next saved, the file is kept beside them as \"%3\".")
                            .arg(QDir::toNativeSeparators(QDir(Preferences::Folder()).filePath(kPrefsFile)),
                                 p.UnreadableReason(), kPrefsFile + Preferences::BackupSuffix);
        Platform::messageBoxes().show(nullptr, m);
    }

    if (ok && Preferences::ShiftKeyDown() && AskToReset()) {
        p.DeleteFile();
        p.Clear();
        p.DeletePagePrefsFile();
    }

    Pref_ExecutableFile = Text(p, QStringLiteral("ExecutableFile"), QString());
    Pref_Version = Text(p, QStringLiteral("Version"), QString());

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

    Pref_WinMain = p.GetWin(kWinMain);
    Pref_WinHelp = p.GetWin(kWinHelp);

    Pref_Font = Text(p, QStringLiteral("Font"), QStringLiteral("System"));
    if (!Misc::FontAvailable(Pref_Font))
        Pref_Font = QStringLiteral("System");
    Pref_Bold = Boolean(p, QStringLiteral("Bold"), false);
    Pref_Italic = Boolean(p, QStringLiteral("Italic"), false);
    Pref_MultiplySymbol = Integer(p, QStringLiteral("MultiplySymbol"), 0);
    Pref_DivideSymbol = Integer(p, QStringLiteral("DivideSymbol"), 0);
    Pref_Operand1_Min = Integer(p, QStringLiteral("Operand1_Min"), 0);
    Pref_Operand1_Max = Integer(p, QStringLiteral("Operand1_Max"), 999);
    Pref_Operand2_Min = Integer(p, QStringLiteral("Operand2_Min"), 0);
    Pref_Operand2_Max = Integer(p, QStringLiteral("Operand2_Max"), 999);
    Pref_Result_Min = Integer(p, QStringLiteral("Result_Min"), 0);
    Pref_Result_Max = Integer(p, QStringLiteral("Result_Max"), 999);
    Pref_Operator = Integer(p, QStringLiteral("Operator"), 0);
    Pref_AutoResult = Boolean(p, QStringLiteral("AutoResult"), false);
    Pref_NameField = Boolean(p, QStringLiteral("NameField"), true);
    Pref_PageNumbers = Boolean(p, QStringLiteral("PageNumbers"), true);
    Pref_Solutions = Boolean(p, QStringLiteral("Solutions"), true);
    Pref_Columns = Integer(p, QStringLiteral("Columns"), 4);
    Pref_Sheets = Integer(p, QStringLiteral("Sheets"), 1);
    Pref_Max_Iterations = Integer(p, QStringLiteral("Max_Iterations"), 100);

    // A first start writes a complete file at once; an unreadable file stays untouched.
    if (!ok && !mPrefsUnreadable)
        p.WriteFile();

    PageSetup = p.ReadPagePrefsFile();
}

void App::WritePrefs()
{
    Preferences p;
    Name(p);
    p.Put(QStringLiteral("ExecutableFile"), Pref_ExecutableFile);
    p.Put(QStringLiteral("Version"), Pref_Version);
    p.PutWin(kWinMain, Pref_WinMain);
    p.PutWin(kWinHelp, Pref_WinHelp);
    p.Put(QStringLiteral("Font"), Pref_Font);
    p.Put(QStringLiteral("Bold"), Pref_Bold);
    p.Put(QStringLiteral("Italic"), Pref_Italic);
    p.Put(QStringLiteral("MultiplySymbol"), Pref_MultiplySymbol);
    p.Put(QStringLiteral("DivideSymbol"), Pref_DivideSymbol);
    p.Put(QStringLiteral("Operand1_Min"), Pref_Operand1_Min);
    p.Put(QStringLiteral("Operand1_Max"), Pref_Operand1_Max);
    p.Put(QStringLiteral("Operand2_Min"), Pref_Operand2_Min);
    p.Put(QStringLiteral("Operand2_Max"), Pref_Operand2_Max);
    p.Put(QStringLiteral("Result_Min"), Pref_Result_Min);
    p.Put(QStringLiteral("Result_Max"), Pref_Result_Max);
    p.Put(QStringLiteral("Operator"), Pref_Operator);
    p.Put(QStringLiteral("AutoResult"), Pref_AutoResult);
    p.Put(QStringLiteral("NameField"), Pref_NameField);
    p.Put(QStringLiteral("PageNumbers"), Pref_PageNumbers);
    p.Put(QStringLiteral("Solutions"), Pref_Solutions);
    p.Put(QStringLiteral("Columns"), Pref_Columns);
    p.Put(QStringLiteral("Sheets"), Pref_Sheets);
    p.Put(QStringLiteral("Max_Iterations"), Pref_Max_Iterations);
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
