#pragma once

#include "MemoryRegistry.h"

// The file-type registration of this desktop. It takes the registry layout of a registration
// and, once it is complete, brings it out the freedesktop way in the user's data folder: a
// shared-mime-info package that names the extensions, and a desktop entry that opens such files
// with the program of the "open" verb.
class DesktopRegistry : public MemoryRegistry
{
public:
    // An empty folder means the user's data folder. When updateCaches is set, the desktop's
    // MIME and desktop-entry caches are refreshed in the background after writing.
    explicit DesktopRegistry(const QString &dataFolder = QString(), bool updateCaches = true);

    bool Commit() override;

    // What Commit wrote last (absolute paths); empty before.
    QStringList WrittenFiles() const { return mWritten; }
    // The files Commit could not write last, each as its path, ": " and the cause; their old
    // content stays, and the registration is tried again at the next start.
    QStringList FailedWrites() const { return mFailed; }

    // The Exec= value for a registry command line such as `"/path/to/program" "%1"`: the
    // program quoted by the desktop-entry rules, and %f where the command takes the file.
    static QString ExecFromCommand(const QString &commandLine);
    // One argument quoted by the desktop-entry rules for Exec, before string escaping.
    static QString QuoteArgument(const QString &argument);
    // A value escaped as a desktop-entry string.
    static QString EscapeString(const QString &value);

private:
    QString mDataFolder;
    bool mUpdateCaches;
    QStringList mWritten;
    QStringList mFailed;
};
