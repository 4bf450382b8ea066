#pragma once

#include "Beeper.h"
#include "Clock.h"
#include "FileDialogs.h"
#include "Keyboard.h"
#include "MessageBoxes.h"
#include "UrlOpener.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QUrl>

// Stand-ins for the platform's services, put in place through the Platform accessors
// (Platform::ScopedClock and the like).

// A clock that tests set by hand. Each reading of milliseconds() first adds `step`, so a
// test can make every measured interval last as long as it likes.
class FakeClock : public Clock
{
public:
    double milliseconds() override
    {
        const double now = ms;
        ms += step;
        ++readings;
        return now;
    }
    QDate today() override { return date; }

    double ms = 0;
    double step = 0;
    int readings = 0;
    QDate date = QDate(2026, 1, 1);
};

// Counts beeps instead of sounding them.
class RecordingBeeper : public Beeper
{
public:
    void beep() override { ++count; }
    int count = 0;
};

// Modifiers set by a test.
class FakeKeyboard : public Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() override { return held; }
    Qt::KeyboardModifiers held = Qt::NoModifier;
};

// Records every message and answers with scripted buttons (the action button once the script
// is used up).
class RecordingMessageBoxes : public MessageBoxes
{
public:
    Button show(QWidget *parent, const Message &message) override
    {
        shown.append(message);
        parents.append(parent);
        return answers.isEmpty() ? Button::Action : answers.takeFirst();
    }
    QList<Message> shown;
    // The window each message was shown over (null: none).
    QList<QWidget *> parents;
    QList<Button> answers;
};

// Records the addresses instead of opening them.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

// Records what each file dialog was asked and answers every one with `answer` (empty: the
// dialog was cancelled).
class RecordingFileDialogs : public FileDialogs
{
public:
    QString SaveFile(QWidget *, const SaveQuestion &question) override
    {
        asked << QStringLiteral("save: ") + question.prompt;
        saves.append(question);
        return answer;
    }
    QString OpenFile(QWidget *, const QString &title, const QString &prompt, const QString &actionCaption,
                     const QString &filter) override
    {
        asked << QStringLiteral("open: ") + title;
        opens.append(QStringList{title, prompt, actionCaption, filter});
        return answer;
    }
    QString ChooseFolder(QWidget *, const QString &title) override
    {
        asked << QStringLiteral("folder: ") + title;
        return answer;
    }
    QString answer;
    // Every dialog in order: "save: " and its prompt, "open: " or "folder: " and its title.
    QStringList asked;
    QList<SaveQuestion> saves;
    // Each open dialog's title, prompt, action caption and filter.
    QList<QStringList> opens;
};
