/*
 * Builds the Windows file-association layout for one document type and hands it to a
 * RegistryWriter. Register first checks that company, product, version, friendly name and at least
 * one verb and one extension are set. It then writes the ProgID key tree, then each extension's
 * keys, and ends with Commit so that a mirroring writer can bring out the whole layout. Each step
 * stops at the first operation the writer refuses. The writer is either one passed in (borrowed),
 * the installed override, or a DesktopRegistry this object owns.
 */
#include "FileAssociation.h"

#include "DesktopRegistry.h"
#include "RegistryWriter.h"

const QString FileAssociation::Root = QStringLiteral("HKEY_CLASSES_ROOT");

FileAssociation::FileAssociation()
{
    // An installed override wins. mRegistry only points at it and does not own it, so it has to
    // stay alive while this object registers.
    mRegistry = RegistryWriter::Override();
    if (!mRegistry) {
        mOwnRegistry = std::make_unique<DesktopRegistry>();
        mRegistry = mOwnRegistry.get();
    }
}

// The caller's writer is borrowed; mOwnRegistry stays empty, so nothing is deleted with this
// object.
FileAssociation::FileAssociation(RegistryWriter &registry)
    : mRegistry(&registry)
{
}

FileAssociation::~FileAssociation() = default;

void FileAssociation::AddVerb(const QString &verbName, const QString &commandLine)
{
    // Verbs and commands are parallel lists joined by index. A repeated verb name opens the same
    // key again, and its later command overwrites the earlier one.
    mVerbs.append(verbName);
    mVerbCommands.append(commandLine);
}

void FileAssociation::AddExtension(const QString &ext, const QString &longExt,
                                   const QString &perceivedType, const QString &mimeType)
{
    mExt.append({ext, longExt, perceivedType, mimeType});
}

QString FileAssociation::ProgID() const
{
    // For example, company "Co", product "App" and version 3 give "Co.App.3".
    return mCompanyName + QLatin1Char('.') + mProductName + QLatin1Char('.')
        + QString::number(mVersion);
}

bool FileAssociation::Register()
{
    // Every precondition is checked before the first write, so a failed one leaves the writer
    // untouched. The icon is the only optional part.
    if (mCompanyName.isEmpty() || mProductName.isEmpty() || mVersion == 0 || mExt.isEmpty()
        || mVerbs.isEmpty() || mFriendlyName.isEmpty())
        return false;
    if (!RegisterProgID())
        return false;
    for (const Extension &e : std::as_const(mExt)) {
        if (!RegisterExtension(e.Name, e.LongName, e.PerceivedType, e.MimeType))
            return false;
    }
    // Commit runs only after every key succeeded.
    return mRegistry->Commit();
}

bool FileAssociation::RegisterProgID()
{
    if (!mRegistry->OpenRoot(Root))
        return false;
    const QStringList progId{Root, ProgID()};
    // The ProgID key's default value is the friendly name.
    if (!mRegistry->CreateKey(progId) || !mRegistry->SetValue(progId, QString(), mFriendlyName))
        return false;
    const QStringList curVer = progId + QStringList{QStringLiteral("CurVer")};
    // CurVer names the ProgID itself as the current version.
    if (!mRegistry->CreateKey(curVer) || !mRegistry->SetValue(curVer, QString(), ProgID()))
        return false;
    if (!mDefaultIcon.isEmpty()) {
        const QStringList icon = progId + QStringList{QStringLiteral("DefaultIcon")};
        if (!mRegistry->CreateKey(icon) || !mRegistry->SetValue(icon, QString(), mDefaultIcon))
            return false;
    }
    const QStringList shell = progId + QStringList{QStringLiteral("shell")};
    // "shell" must exist first, because CreateKey expects the parent of each key to be there
    // already.
    if (!mRegistry->CreateKey(shell))
        return false;
    for (qsizetype i = 0; i < mVerbs.size(); ++i) {
        const QStringList verb = shell + QStringList{mVerbs.at(i)};
        const QStringList command = verb + QStringList{QStringLiteral("command")};
        // The verb key is created before its "command" child for the same parent rule; the command
        // line is the default value.
        if (!mRegistry->CreateKey(verb) || !mRegistry->CreateKey(command)
            || !mRegistry->SetValue(command, QString(), mVerbCommands.at(i)))
            return false;
    }
    return true;
}

bool FileAssociation::RegisterExtension(const QString &ext, const QString &longExt,
                                        const QString &perceivedType, const QString &mimeType)
{
    // The root is opened again for each extension. Because of short-circuit evaluation, the long
    // form is skipped once the short form fails.
    if (!mRegistry->OpenRoot(Root))
        return false;
    return RegisterOneExtension(ext, perceivedType, mimeType)
        && RegisterOneExtension(longExt, perceivedType, mimeType);
}

bool FileAssociation::RegisterOneExtension(QString ext, const QString &perceivedType,
                                           const QString &mimeType)
{
    // An empty extension would name the key "." alone: nothing to register.
    if (ext.isEmpty())
        return true;
    // "txt" and ".txt" name the same key. If ext and longExt are equal, that key is simply written
    // twice with the same values.
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const QStringList key{Root, ext};
    // The extension key's default value points at the ProgID. PerceivedType and ContentType are
    // set only when given.
    if (!mRegistry->CreateKey(key) || !mRegistry->SetValue(key, QString(), ProgID()))
        return false;
    if (!perceivedType.isEmpty()
        && !mRegistry->SetValue(key, QStringLiteral("PerceivedType"), perceivedType))
        return false;
    if (!mimeType.isEmpty() && !mRegistry->SetValue(key, QStringLiteral("ContentType"), mimeType))
        return false;
    return true;
}
