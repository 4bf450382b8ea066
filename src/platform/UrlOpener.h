#pragma once

#include <QList>
#include <QUrl>

// Opens a web address (or a file) in the user's default application.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when the desktop accepted the address.
    virtual bool openUrl(const QUrl &url) = 0;
};

// The desktop's browser, through QDesktopServices.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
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
