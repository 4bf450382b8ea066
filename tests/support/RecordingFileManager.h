#pragma once

#include "Misc.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's file manager (put in place with FileManager::Scoped): records
// what it was asked and answers ShowItem with `answers`.
class RecordingFileManager : public FileManager
{
public:
    bool ShowItem(const QUrl &file) override
    {
        calls << QStringLiteral("show ") + file.toLocalFile();
        shown << file;
        return answers;
    }
    void OpenFolder(const QUrl &folder) override
    {
        calls << QStringLiteral("open ") + folder.toLocalFile();
        folders << folder;
    }
    bool answers = true;
    // Every request in order: "show " or "open " and the local path.
    QStringList calls;
    QList<QUrl> shown;
    QList<QUrl> folders;
};
