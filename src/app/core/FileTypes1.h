#pragma once

#include <QString>
#include <QStringList>

// A kind of document: its name, extensions and the old Mac type and creator codes (kept for
// the record; nothing on this platform reads them).
struct FileType
{
    QString Name;
    QString Extensions; // ".pdf"; several are joined by ";"
    QString MacType;
    QString MacCreator;

    QStringList ExtensionList() const;
    // The filter of an open or save dialog, "Orvanto Settings (*.ovs)".
    QString Filter() const;
    // Whether a file name ends with one of the extensions (letters in any case).
    bool Matches(const QString &fileName) const;
};

// The program's two document types, made once and kept for the whole run.
class FileTypes1
{
public:
    // Creates both types; the accessors also create them on first use.
    static void Initialize();
    static const FileType &ApplicationPdf();
    static const FileType &OrvantoSettings();
};
