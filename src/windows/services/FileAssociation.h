#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class RegistryWriter;

// Registers a document type in the file-association layout of the Windows registry: a ProgID
// key with the type's friendly name, current version, icon and shell verbs, and one key per
// extension pointing at it. The layout goes to a RegistryWriter; without one given, the
// desktop's own writer turns it into the freedesktop file-type registration.
class FileAssociation
{
public:
    FileAssociation();
    explicit FileAssociation(RegistryWriter &registry);
    ~FileAssociation();
    FileAssociation(const FileAssociation &) = delete;
    FileAssociation &operator=(const FileAssociation &) = delete;

    void AddVerb(const QString &verbName, const QString &commandLine);
    QString CompanyName() const { return mCompanyName; }
    void CompanyName(const QString &value) { mCompanyName = value; }
    QString FriendlyName() const { return mFriendlyName; }
    void FriendlyName(const QString &value) { mFriendlyName = value; }
    QString ProductName() const { return mProductName; }
    void ProductName(const QString &value) { mProductName = value; }
    int Version() const { return mVersion; }
    void Version(int value) { mVersion = value; }
    // Writes the ProgID key and every extension key; false when a precondition fails (nothing
    // is written then) or the registry refuses a step (what was written before stays).
    bool Register();
    void AddExtension(const QString &ext, const QString &longExt, const QString &perceivedType,
                      const QString &mimeType);
    void IconPath(const QString &value) { mDefaultIcon = value; }
    QString IconPath() const { return mDefaultIcon; }

    QString ProgID() const;

    static const QString Root; // "HKEY_CLASSES_ROOT"

private:
    struct Extension
    {
        QString Name;
        QString LongName;
        QString PerceivedType;
        QString MimeType;
    };

    bool RegisterProgID();
    bool RegisterExtension(const QString &ext, const QString &longExt,
                           const QString &perceivedType, const QString &mimeType);
    bool RegisterOneExtension(QString ext, const QString &perceivedType, const QString &mimeType);

    QStringList mVerbs;
    QStringList mVerbCommands;
    QString mCompanyName;
    QString mProductName;
    int mVersion = 0;
    QString mFriendlyName;
    QString mDefaultIcon;
    QList<Extension> mExt;

    std::unique_ptr<RegistryWriter> mOwnRegistry;
    RegistryWriter *mRegistry = nullptr;
};
