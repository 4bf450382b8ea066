#pragma once

#include <QString>

class QWidget;

// The file dialogs: a file to write, a file to read, a folder. Each returns the chosen path,
// empty when cancelled.
class FileDialogs
{
public:
    // What a save dialog offers.
    struct SaveQuestion
    {
        QString folder;          // where it opens (a file's path opens on that file's folder)
        QString name;            // the file name it suggests
        QString filter;          // the file types it lists
        QString suffix;          // added to a name typed without one
        QString prompt;          // the caption over the folder list; empty: the dialog's own
        bool overWindow = true;  // window-modal over its parent; false: application-modal
    };

    virtual ~FileDialogs() = default;

    virtual QString SaveFile(QWidget *parent, const SaveQuestion &question) = 0;
    // A file that exists; `prompt` captions the folder list, `actionCaption` the accept button.
    virtual QString OpenFile(QWidget *parent, const QString &title, const QString &prompt,
                             const QString &actionCaption, const QString &filter) = 0;
    // A folder that exists.
    virtual QString ChooseFolder(QWidget *parent, const QString &title) = 0;
};

// QFileDialog.
class QtFileDialogs : public FileDialogs
{
public:
    QString SaveFile(QWidget *parent, const SaveQuestion &question) override;
    QString OpenFile(QWidget *parent, const QString &title, const QString &prompt, const QString &actionCaption,
                     const QString &filter) override;
    QString ChooseFolder(QWidget *parent, const QString &title) override;
};
