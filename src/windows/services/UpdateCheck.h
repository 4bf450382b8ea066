#pragma once

#include "MessageBoxes.h"
#include "Platform.h"
#include "VersionFile.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One online update check: fetches the version file of the program's web site, compares the
// version published there with the running program's and tells the user in a dialog, which can
// open the program's home page. Every failure (no connection, a time-out, an answer other than
// 200, a redirection, an answer too long or not a version file) ends the check without a word.
//
// The file is fetched over HTTPS, with a time-out, never following a redirection, and read only
// as far as a version file can reach.
class UpdateCheckSocket : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheckSocket(QObject *parent = nullptr);
    ~UpdateCheckSocket() override;

    // Starts the fetch and returns at once.
    void CheckUpdate();
    // Gives up the fetch: no dialog will follow.
    void Abandon();

    // The dialog an answer calls for, or nothing: the texts for the running program's record
    // `own` against a version file `content` that came with HTTP status `httpStatus`.
    static std::optional<MessageBoxes::Message> Judge(int httpStatus, const QByteArray &content,
                                                      const VersionFile::Record &own);

    // The address of the version file under a base address ("https://host").
    static QUrl VersionFileAddress(const QUrl &base);
    // The home page with the program's anchor, opened by "Visit Website".
    static QUrl WebsiteAddress();
    // Whether a check may fetch from this address: HTTPS always; plain HTTP only from this
    // computer's own loopback address, which only a test sets up.
    static bool AllowedAddress(const QUrl &address);

    // Where the version file is fetched from: the program's web site unless a test points it at
    // a server of its own. InstallBaseAddress puts an address in place (empty: the web site) and
    // returns the one it replaced.
    static QUrl BaseAddress();
    static QUrl InstallBaseAddress(QUrl base);
    using ScopedBaseAddress = Platform::ScopedInstall<QUrl, &UpdateCheckSocket::InstallBaseAddress>;
    // How long a check waits for the whole answer, in milliseconds; also the longest pause
    // between two pieces of it. InstallTimeout puts a time-out in place (0: the default) and
    // returns the one it replaced.
    static int Timeout();
    static int InstallTimeout(int milliseconds);
    using ScopedTimeout = Platform::ScopedInstall<int, &UpdateCheckSocket::InstallTimeout>;

    static constexpr int kDefaultTimeoutMs = 15000;

signals:
    // The check is over: `shown` tells whether a dialog was shown.
    void Done(bool shown);

private:
    void PageReceived(int httpStatus, const QByteArray &content);
    void Finish(bool shown);

    QNetworkAccessManager *mManager = nullptr;
    // Ends a fetch that has not finished within the time-out, however slowly data trickles in.
    QTimer *mDeadline = nullptr;
    QPointer<QNetworkReply> mReply;
    QByteArray mContent;
    bool mTooLong = false;
    bool mOver = false;
};
