/*
 * Splits a FileType's ";"-joined extension text into a list, and builds a dialog filter and a
 * suffix test from that list. The two program types are function-local statics, built on first use
 * and kept for the rest of the run.
 */
#include "FileTypes1.h"

QStringList FileType::ExtensionList() const
{
    return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString FileType::Filter() const
{
    QStringList patterns;
    for (const QString &ext : ExtensionList())
        patterns << QLatin1Char('*') + (ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext);
    return Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool FileType::Matches(const QString &fileName) const
{
    for (const QString &ext : ExtensionList()) {
        // The dot is part of the comparison, so "pdf" matches "report.PDF" but not "mypdf".
        if (fileName.endsWith(ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext,
                              Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void FileTypes1::Initialize()
{
    ApplicationPdf();
    OrvantoSettings();
}

const FileType &FileTypes1::ApplicationPdf()
{
    static const FileType type{QStringLiteral("application/pdf"), QStringLiteral(".pdf"),
                               QStringLiteral("PDF "), QStringLiteral("prvw")};
    return type;
}

const FileType &FileTypes1::OrvantoSettings()
{
    static const FileType type{QStringLiteral("Orvanto Settings"), QStringLiteral(".ovs"),
                               QStringLiteral("TEXT"), QStringLiteral("xqOV")};
    return type;
}
