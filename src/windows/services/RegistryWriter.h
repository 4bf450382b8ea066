#pragma once

#include <QString>
#include <QStringList>

#include "Platform.h"

// The few registry operations a file-type registration needs. A key is named by its path from
// the root, the root's name first ("HKEY_CLASSES_ROOT", "Some.ProgID", "shell"). Each operation
// returns false on an access error.
class RegistryWriter
{
public:
    virtual ~RegistryWriter() = default;

    virtual bool OpenRoot(const QString &root) = 0;
    // Creates the key, or opens it when it exists; its parent exists already.
    virtual bool CreateKey(const QStringList &path) = 0;
    // Sets a string value of an existing key; an empty name stands for the key's default value.
    virtual bool SetValue(const QStringList &path, const QString &name, const QString &value) = 0;
    // Called once every key of a registration has been written, so that a writer mirroring the
    // layout elsewhere can bring it out whole.
    virtual bool Commit() { return true; }

    // The writer a FileAssociation uses when given none; null means the desktop's own writer.
    // Tests install an in-memory registry here so that nothing reaches the user's data folder.
    static RegistryWriter *Override();
    // Puts a writer in place (null: the desktop's own) and returns the one it replaced.
    static RegistryWriter *Install(RegistryWriter *writer);
    // A test's writer, in place for the lifetime of this object.
    using Scoped = Platform::ScopedInstall<RegistryWriter *, &RegistryWriter::Install>;
};
