#pragma once

#include "Platform.h"
#include "WindowSettings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>



// The key-value preference store and its two files in the user's preferences folder: the
// preferences file (an XML property list of string values) and the page-setup file (the
// printer's page-setup text as it stands). A store is made afresh for each read and each write.
//
// Values are QVariants holding a QString, an int (32-bit) or a bool; everything read from the
// file is a QString, and the caller converts it with ToText/ToInteger/ToBoolean.
class Preferences
{
public:
    Preferences();
    virtual ~Preferences() = default;

    QString Filename;
    QString PagePrefsFilename;

    // Adds the entries of the preferences file to the store; true when the file exists and holds
    // at least one key. When it returns false, Unreadable() tells a missing (or empty) file from
    // one that is there but could not be read.
    virtual bool ReadFile();
    // After ReadFile: the file is there but could not be opened, is larger than any preference
    // file of ours, or holds text without a single key. Such a file must not be replaced unasked.
    bool Unreadable() const { return !mUnreadableReason.isEmpty(); }
    // Why, in a few words for the user; empty when the file was read or is missing.
    QString UnreadableReason() const { return mUnreadableReason; }
    // When set, WriteFile first moves the preferences file that is there aside, so that an
    // unreadable file is kept: to the same name with BackupSuffix added, or when that is taken
    // ".bak.2", ".bak.3" and so on. An earlier backup is never replaced.
    bool KeepBackup = false;
    static inline const QString BackupSuffix = QStringLiteral(".bak");
    // The name in the preferences folder under which WriteFile would keep the file that is there
    // now (the first free one); empty when no name is free.
    QString NextBackupName() const;
    // Replaces the preferences file by one holding every entry. Returns false when nothing was
    // written (the old file then stays as it was).
    virtual bool WriteFile();
    // The stored value; an absent key is first stored with the default.
    virtual QVariant Get(const QString &key, const QVariant &defaultValue);
    virtual void Put(const QString &key, const QVariant &value);
    // Replaces the page-setup file when the text is well-formed XML. Returns false when nothing
    // was written.
    virtual bool WritePagePrefsFile(const QString &text);
    virtual QString ReadPagePrefsFile();
    virtual void DeleteFile();
    virtual void DeletePagePrefsFile();
    virtual void Clear();

    // Window geometry records: a record named N is kept under N_Left, N_Top, N_Width and
    // N_Heigth (misspelt as every stored preferences file has it).
    using WindowSettings = ::WindowSettings;
    virtual void PutWin(const QString &name, const WindowSettings &record);
    virtual WindowSettings GetWin(const QString &name);

    // Whether the Shift key is down at this moment (the keyboard's state, not a key event).
    static bool ShiftKeyDown();

    // Entries in the order they were first stored (the order the file is written in).
    QStringList Keys() const { return mOrder; }
    int Count() const { return int(mOrder.size()); }

    // Text forms of values: integers in decimal, Booleans "True"/"False".
    static QString ToText(const QVariant &value);
    // Whole number of a stored value: a bool/int as it is, a text read as a number (leading and
    // trailing blanks allowed, a fraction truncated, saturated at the 32-bit limits, 0 when the
    // text holds no number).
    static int ToInteger(const QVariant &value);
    // True for the text "True" (in any case) or a true bool.
    static bool ToBoolean(const QVariant &value);

    static QString ToXML(const QString &text);
    static QString FromXML(const QString &text);
    static bool IsValid(const QString &text);

    // The user's preferences folder, created when missing; empty when it cannot be had.
    static QString Folder();
    // Tests point the store at a folder of their own; an empty path restores the default.
    // Returns the folder it replaced.
    static QString InstallFolder(QString path);
    // A test's folder, in place for the lifetime of this object.
    using ScopedFolder = Platform::ScopedInstall<QString, &Preferences::InstallFolder>;

    // Outside files larger than this are not read: no preference file of ours comes near it.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

private:
    // Full path of a file name inside the preferences folder; empty when the folder yields no
    // item for it (no folder, or a name that is not a plain file name).
    static QString Locate(const QString &name);
    static void Message(const QString &text);
    // Reads a whole file of at most MaxFileSize bytes. False for a missing file (`why` empty) or
    // one that cannot be read (`why` says why).
    static bool ReadCapped(const QString &path, QByteArray *bytes, QString *why = nullptr);
    // The first backup name beside `path` that nothing holds; empty when none is free.
    static QString FreeBackupPath(const QString &path);
    // Writes `text` and a line end whole to `path`; on failure says `failure` with the cause on
    // the next line, and gives false.
    static bool WriteText(const QString &path, const QString &text, const QString &failure);
    QString mUnreadableReason;

    QStringList mOrder;
    QHash<QString, QVariant> mDict;
};
