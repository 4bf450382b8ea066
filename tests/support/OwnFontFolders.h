#pragma once

// A fontconfig configuration of a test's own: only the font folders given, a cache beside them,
// and no rescan, so that fontconfig never looks at the folders again once it has listed them (a
// test may then turn a face file into a named pipe, which a scan would open and wait on). Put in
// place before the first fontconfig call of the process, the screen's too. Header only: the PDF
// tests reach it without the rest of the support library.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace TestSupport {

// Writes `dir`/fonts.conf over the folders (paths) and sets FONTCONFIG_FILE to it; false when
// the file cannot be written.
inline bool UseOwnFontFolders(const QDir &dir, const QStringList &folders)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const QString &folder : folders)
        text += "<dir>" + folder.toUtf8() + "</dir>\n";
    text += "<cachedir>" + dir.filePath(QStringLiteral("cache")).toUtf8()
            + "</cachedir>\n<config><rescan><int>0</int></rescan></config>\n</fontconfig>\n";
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size() || !config.flush())
        return false;
    return qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());
}

} // namespace TestSupport
