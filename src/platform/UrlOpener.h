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
