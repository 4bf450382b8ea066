/*
 * Keeps preferences as values under keys, remembers the order in which each key was first put, and
 * stores them as a plist-style XML file in one folder. Put and Get fill mDict and mOrder.
 * WriteFile turns every value into text with ToText, escapes it and writes the pairs in that
 * order, first moving any existing file aside when KeepBackup is set. ReadFile finds each key and
 * string pair by plain text search and puts the values back as text, which ToInteger and ToBoolean
 * then parse. A separate page-preferences file holds XML from the caller that must parse both when
 * written and when read, and every file name goes through Locate, which ties it to Folder.
 */
#include "Preferences.h"

#include "Globals.h"
#include "WholeFile.h"

#include "Keyboard.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <utility>

namespace {

// Set by InstallFolder; while it is empty, Folder uses the platform's generic configuration
// location.
QString gFolderOverride;

// The tags ReadFile searches for; WriteFile writes the same tags inline.
const QString kKeyOpen = QStringLiteral("<key>");
const QString kKeyClose = QStringLiteral("</key>");
const QString kStringOpen = QStringLiteral("<string>");
const QString kStringClose = QStringLiteral("</string>");

// The line end that a text file's write-line operation adds on this platform.
constexpr char kEndOfLine = '\n';

} // namespace

Preferences::Preferences()
{
    Clear();
}

void Preferences::Clear()
{
    mOrder.clear();
    mDict.clear();
}

QVariant Preferences::Get(const QString &key, const QVariant &defaultValue)
{
    // A missing key is stored with its default, so from then on it keeps a place in mOrder and is
    // written out by WriteFile.
    if (!mDict.contains(key))
        Put(key, defaultValue);
    return mDict.value(key);
}

void Preferences::Put(const QString &key, const QVariant &value)
{
    // Only the first Put of a key sets its place in the written order; later Puts replace the
    // value in that place.
    if (!mDict.contains(key))
        mOrder.append(key);
    mDict.insert(key, value);
}

QString Preferences::ToText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Written as True or False, the only text ToBoolean turns back into true.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

int Preferences::ToInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    // Only a stored int is taken as it is; a long long or unsigned value is parsed from its text,
    // like a value read from the file.
    case QMetaType::Int:
        return value.toInt();
    default:
        break;
    }
    // The leading number of the text, as a hand-edited file may hold "12 " or "2.5" or "1e3".
    return Globals::ReadInt32(ToText(value), Globals::NumberText::Plain);
}

bool Preferences::ToBoolean(const QVariant &value)
{
    // A value read from the file is text, so it is true only for True in any letter case; 1 or yes
    // give false, and so does an int 1, whose text is 1.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return ToText(value).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QString Preferences::ToXML(const QString &text)
{
    QString s = text;
    // The ampersand goes first so that the ampersands of the entities added next are not escaped
    // again: a<b&c becomes a&lt;b&amp;c.
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return s;
}

QString Preferences::FromXML(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // &amp; is undone last, so stored text &amp;lt; comes back as the literal &lt; and not as <.
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

bool Preferences::IsValid(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString Preferences::InstallFolder(QString path)
{
    // Returns the override in force before, so a caller can put it back; an empty path sends
    // Folder back to the platform location.
    return std::exchange(gFolderOverride, std::move(path));
}

QString Preferences::Folder()
{
    const QString folder = gFolderOverride.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        : gFolderOverride;
    // Creates the folder when needed; the result is empty when there is no location or it cannot
    // be made, and every caller takes that as failure.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

QString Preferences::Locate(const QString &name)
{
    // Refuses names that are empty, that name the folder itself or its parent, or that hold a
    // slash or a NUL, so the path is always a direct child of Folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();
    const QString folder = Folder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(name);
}

void Preferences::Message(const QString &text)
{
    Platform::messageBoxes().msgBox(nullptr, text);
}

bool Preferences::ShiftKeyDown()
{
    return Platform::keyboard().shiftHeld();
}

bool Preferences::ReadCapped(const QString &path, QByteArray *bytes, QString *why)
{
    const QFileInfo info(path);
    // A missing file fails without a reason, which lets ReadFile tell it apart from an unreadable
    // one; a dangling link counts as present and then fails as not a plain file.
    if (!info.exists() && !info.isSymLink())
        return false;
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!info.isFile())
        return fail(QStringLiteral("it is not a plain file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Checked before reading, so an oversized file is never loaded.
    if (file.size() > MaxFileSize)
        return fail(QStringLiteral("it is larger than %1 KiB").arg(MaxFileSize / 1024));
    // As much as the file holds and one byte more, so that a file still growing shows.
    const qint64 size = file.size();
    *bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    // Checked again, because the file may have grown past the cap after its size was taken.
    if (bytes->size() > MaxFileSize)
        return fail(QStringLiteral("it is larger than %1 KiB").arg(MaxFileSize / 1024));
    if (bytes->size() > size)
        return fail(QStringLiteral("it changed while it was read"));
    return true;
}

bool Preferences::WriteFile()
{
    if (Filename.isEmpty()) {
        Message(QStringLiteral("can't write preferences because no filename has been set"));
        return false;
    }
    // When no key has been put, nothing is written and any existing file is left untouched.
    if (mOrder.isEmpty()) {
        Message(QStringLiteral("can't write preferences because none have been set"));
        return false;
    }

    QString text;
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text += QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n");
    text += QStringLiteral("<plist version=\"1.0\">\n");
    text += QStringLiteral("<dict>\n");
    // Pairs are separated by a tab line, and each key is separated from its string by another;
    // this whitespace does not matter to ReadFile, which only searches for the tags.
    bool first = true;
    for (const QString &key : std::as_const(mOrder)) {
        if (!first)
            text += QStringLiteral("\t\n");
        first = false;
        text += QStringLiteral("\t<key>") + ToXML(key) + QStringLiteral("</key>\n");
        text += QStringLiteral("\t\n");
        // Every value is stored as a string element whatever its type, so reading it back gives
        // text.
        text += QStringLiteral("\t<string>") + ToXML(ToText(mDict.value(key)))
            + QStringLiteral("</string>\n");
    }
    text += QStringLiteral("\t</dict>\n");
    text += QStringLiteral("</plist>\n");

    const QString path = Locate(Filename);
    if (path.isEmpty()) {
        Message(QStringLiteral("couldn't write preferences File"));
        return false;
    }
    // A dangling link also counts as an existing file and is moved aside.
    if (KeepBackup && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        // The file that is there goes aside first, beside any earlier backup; without its backup
        // nothing is written.
        const QString backup = FreeBackupPath(path);
        if (backup.isEmpty() || !QFile::rename(path, backup)) {
            Message(QStringLiteral("couldn't write preferences File"));
            return false;
        }
    }
    // Without KeepBackup, the existing file is written over.
    return WriteText(path, text, QStringLiteral("couldn't write preferences File"));
}

bool Preferences::WriteText(const QString &path, const QString &text, const QString &failure)
{
    QByteArray bytes = text.toUtf8();
    // The text ends with this extra line end, which ReadPagePrefsFile takes off again.
    bytes.append(kEndOfLine);
    QString cause;
    if (!WholeFile::WriteAll(path, bytes, &cause)) {
        Message(failure + QLatin1Char('\n') + cause);
        return false;
    }
    return true;
}

QString Preferences::FreeBackupPath(const QString &path)
{
    // Enough for any number of unreadable files a person may leave; the search stays short.
    constexpr int kMaxBackups = 999;
    // The first free name wins: the path with BackupSuffix, then with BackupSuffix and .2, .3 and
    // so on up to .999; the result is empty when all are taken, and WriteFile then writes nothing.
    for (int n = 1; n <= kMaxBackups; ++n) {
        const QString backup = path + BackupSuffix + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        const QFileInfo info(backup);
        if (!info.exists() && !info.isSymLink())
            return backup;
    }
    return QString();
}

QString Preferences::NextBackupName() const
{
    // Only the file name of the backup WriteFile would make next, or empty when none is free.
    const QString path = Locate(Filename);
    if (path.isEmpty())
        return QString();
    const QString backup = FreeBackupPath(path);
    return backup.isEmpty() ? QString() : QFileInfo(backup).fileName();
}

bool Preferences::ReadFile()
{
    if (Filename.isEmpty()) {
        Message(QStringLiteral("Can't read preferences because no filename has been set"));
        return false;
    }
    // Cleared so that a false return with an empty reason means no file was found.
    mUnreadableReason.clear();
    const QString path = Locate(Filename);
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    if (!ReadCapped(path, &bytes, &mUnreadableReason))
        return false;
    const QString text = QString::fromUtf8(bytes);

    const qsizetype firstKey = text.indexOf(kKeyOpen);
    // At least one complete key tag must be present before anything is put; otherwise no
    // preference changes.
    if (firstKey < 0 || text.indexOf(kKeyClose, firstKey + kKeyOpen.size()) < 0) {
        // An empty file is as good as none; anything else without a key is not ours to replace.
        if (!text.trimmed().isEmpty())
            mUnreadableReason = QStringLiteral("it holds no preference");
        return false;
    }

    // Positions are 0-based; each search starts one past where the last value began, so the
    // scan always moves forward and ends.
    qsizetype from = 0;
    for (;;) {
        const qsizetype keyTag = text.indexOf(kKeyOpen, from);
        if (keyTag < 0)
            break;
        const qsizetype keyStart = keyTag + kKeyOpen.size();
        const qsizetype keyEnd = text.indexOf(kKeyClose, keyStart);
        if (keyEnd < 0)
            break;
        // The value is the first string element after the key's closing tag, wherever it stands.
        const qsizetype stringTag = text.indexOf(kStringOpen, keyEnd);
        if (stringTag < 0)
            break;
        const qsizetype valueStart = stringTag + kStringOpen.size();
        const qsizetype valueEnd = text.indexOf(kStringClose, valueStart);
        if (valueEnd < 0)
            break; // a value cut off before its end is not trusted
        const QString key = FromXML(text.mid(keyStart, keyEnd - keyStart));
        const QString value = FromXML(text.mid(valueStart, valueEnd - valueStart));
        // Known keys keep their earlier order and new keys are appended; nothing is cleared, so
        // keys absent from the file keep their values.
        Put(key, value);
        from = valueStart + 1;
    }
    // True even when a trailing pair was cut off, as long as the first key was complete; the pairs
    // before it are kept.
    return true;
}

bool Preferences::WritePagePrefsFile(const QString &text)
{
    // Text that does not parse is refused with no message, before the file name is looked at.
    if (!IsValid(text))
        return false;
    if (PagePrefsFilename.isEmpty()) {
        Message(QStringLiteral("can't write page preferences because no filename has been set"));
        return false;
    }
    const QString path = Locate(PagePrefsFilename);
    if (path.isEmpty()) {
        Message(QStringLiteral("couldn't write page preferences File"));
        return false;
    }
    return WriteText(path, text, QStringLiteral("couldn't write page preferences File"));
}

QString Preferences::ReadPagePrefsFile()
{
    if (PagePrefsFilename.isEmpty()) {
        Message(QStringLiteral("Can't read preferences because no filename has been set"));
        return QString();
    }
    const QString path = Locate(PagePrefsFilename);
    if (path.isEmpty())
        return QString();
    QByteArray bytes;
    // A failed read or invalid text gives an empty result, with no message.
    if (!ReadCapped(path, &bytes))
        return QString();
    // The write added one line end after the text; take it off again so that the text does not
    // grow by a line end at every start.
    if (bytes.endsWith(kEndOfLine))
        bytes.chop(1);
    const QString text = QString::fromUtf8(bytes);
    return IsValid(text) ? text : QString();
}

void Preferences::DeleteFile()
{
    const QString path = Locate(Filename);
    // Only a plain file is removed; a folder or a missing name is left alone.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
}

void Preferences::DeletePagePrefsFile()
{
    const QString path = Locate(PagePrefsFilename);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
}

void Preferences::PutWin(const QString &name, const WindowSettings &record)
{
    Put(name + QStringLiteral("_Left"), record.Left);
    Put(name + QStringLiteral("_Top"), record.Top);
    Put(name + QStringLiteral("_Width"), record.Width);
    // The misspelt key is what every stored preferences file holds.
    Put(name + QStringLiteral("_Heigth"), record.Height);
}

Preferences::WindowSettings Preferences::GetWin(const QString &name)
{
    WindowSettings record;
    // A missing entry gives -1 and is also stored as -1, so the next WriteFile writes it out.
    record.Left = ToInteger(Get(name + QStringLiteral("_Left"), -1));
    record.Top = ToInteger(Get(name + QStringLiteral("_Top"), -1));
    record.Width = ToInteger(Get(name + QStringLiteral("_Width"), -1));
    record.Height = ToInteger(Get(name + QStringLiteral("_Heigth"), -1));
    return record;
}
