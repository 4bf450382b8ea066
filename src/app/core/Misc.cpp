/*
 * Reveals a file in the desktop's file manager and checks whether a font family exists.
 * FileManager::Current returns the override set through Install, or else a function-local D-Bus
 * implementation. Reveal asks that file manager to show the file and, when the call gets no proper
 * reply, opens the file's folder instead. Install swaps the override and returns the one it
 * replaced, so a caller can put it back.
 */
#include "Misc.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>

#include <utility>
#include <QFileInfo>
#include <QFontDatabase>

namespace {

// org.freedesktop.FileManager1.ShowItems selects the items in a file-manager window and brings
// it to the front; no shell command is ever run.
class DBusFileManager : public FileManager
{
public:
    bool ShowItem(const QUrl &file) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // ShowItems takes a list of URIs and a startup id, which is passed empty here.
        call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
        // Waits at most 5000 ms; an error reply or a timeout comes back as a message of another
        // type, so the result is false.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    void OpenFolder(const QUrl &folder) override
    {
        QDesktopServices::openUrl(folder);
    }
};

// Null means the D-Bus file manager is used; changed only through Install.
FileManager *gOverride = nullptr;

} // namespace

FileManager &FileManager::Current()
{
    if (gOverride)
        return *gOverride;
    // Built on the first call made with no override in place, and reused after that.
    static DBusFileManager desktop;
    return desktop;
}

FileManager *FileManager::Install(FileManager *fileManager)
{
    return std::exchange(gOverride, fileManager);
}

void Misc::Reveal(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists())
        return;
    FileManager &fm = FileManager::Current();
    // absolutePath is the directory that holds the file, so the fallback opens the folder one
    // level up from the entry.
    if (!fm.ShowItem(QUrl::fromLocalFile(info.absoluteFilePath())))
        fm.OpenFolder(QUrl::fromLocalFile(info.absolutePath()));
}

bool Misc::FontAvailable(const QString &name)
{
    // "System" and "SmallSystem" stand for the desktop's own fonts, which are always there.
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return true;
    // Matching ignores case, so "arial" finds a family listed as "Arial".
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
