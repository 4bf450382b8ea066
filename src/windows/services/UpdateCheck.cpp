/*
 * Runs one update check per UpdateCheckSocket. CheckUpdate vets the address, then starts an
 * uncached GET that never follows redirections, with a deadline timer. It collects at most one
 * byte beyond the version file's limit. On finish, it hands the status and content to
 * PageReceived, which asks Judge for a dialog, shows it, and may open the home page. mOver marks
 * the check as ended, so that late reply signals are ignored. AboutModule::CheckUpdate keeps only
 * the newest socket alive through a shared QPointer. The base address and time-out are
 * process-wide settings that tests can replace.
 */
#include "UpdateCheck.h"

#include "AboutModule.h"
#include "BuildConstants.h"
#include "Platform.h"
#include "UrlOpener.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// An empty base and a time-out of 0 both stand for the defaults.
struct Settings
{
    QUrl base;
    int timeout = 0;
};

Settings &settings()
{
    static Settings s;
    return s;
}

QPointer<UpdateCheckSocket> &latestCheck()
{
    // Becomes null by itself once the socket is destroyed.
    static QPointer<UpdateCheckSocket> socket;
    return socket;
}

} // namespace

UpdateCheckSocket::UpdateCheckSocket(QObject *parent) : QObject(parent), mManager(new QNetworkAccessManager(this))
{
    mManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

UpdateCheckSocket::~UpdateCheckSocket()
{
    Abandon();
}

QUrl UpdateCheckSocket::InstallBaseAddress(QUrl base)
{
    return std::exchange(settings().base, std::move(base));
}

QUrl UpdateCheckSocket::BaseAddress()
{
    return settings().base.isEmpty() ? QUrl(BuildConstants::VersionFileHost()) : settings().base;
}

int UpdateCheckSocket::InstallTimeout(int milliseconds)
{
    // Negative values are clamped to 0, which Timeout reads as the default: InstallTimeout(-5)
    // stores 0, and Timeout then gives 15000.
    return std::exchange(settings().timeout, qMax(0, milliseconds));
}

int UpdateCheckSocket::Timeout()
{
    return settings().timeout > 0 ? settings().timeout : kDefaultTimeoutMs;
}

QUrl UpdateCheckSocket::VersionFileAddress(const QUrl &base)
{
    QUrl address = base;
    // The path is replaced and the query and fragment dropped, so only the base's scheme, host and
    // port survive.
    address.setPath(QStringLiteral("/version/Orvanto.ver"));
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

QUrl UpdateCheckSocket::WebsiteAddress()
{
    QUrl address(BuildConstants::HomePage());
    address.setFragment(QStringLiteral("Orvanto"));
    return address;
}

bool UpdateCheckSocket::AllowedAddress(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    return address.scheme() == QLatin1String("http") && QHostAddress(address.host()).isLoopback();
}

void UpdateCheckSocket::CheckUpdate()
{
    const QUrl address = VersionFileAddress(BaseAddress());
    if (!AllowedAddress(address)) {
        // Done(false) is emitted synchronously, from inside CheckUpdate.
        Finish(false);
        return;
    }
    QNetworkRequest request(address);
    // A redirection comes back as the answer itself, with a 3xx status, which Judge then rejects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setMaximumRedirectsAllowed(0);
    // The transfer time-out only bounds pauses between pieces; mDeadline bounds the whole fetch.
    request.setTransferTimeout(Timeout());
    mReply = mManager->get(request);
    mDeadline = new QTimer(this);
    mDeadline->setSingleShot(true);
    // Aborting makes the reply finish with an error, which ends the check through Finish(false).
    connect(mDeadline, &QTimer::timeout, this, [this] {
        if (mReply)
            mReply->abort();
    });
    mDeadline->start(Timeout());
    // Nothing beyond the longest version file is kept in memory.
    mReply->setReadBufferSize(VersionFile::kMaxSize + 1);
    connect(mReply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = mReply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit aborts before any body is read.
        if (length.isValid() && length.toLongLong() > VersionFile::kMaxSize) {
            mTooLong = true;
            mReply->abort();
        }
    });
    connect(mReply, &QNetworkReply::readyRead, this, [this] {
        // Reading at most up to limit + 1 bytes lets one extra byte reveal an answer that is too
        // long.
        mContent += mReply->read(VersionFile::kMaxSize + 1 - mContent.size());
        if (mContent.size() > VersionFile::kMaxSize) {
            mTooLong = true;
            mReply->abort();
        }
    });
    connect(mReply, &QNetworkReply::finished, this, [this] {
        QNetworkReply *reply = mReply;
        // Ignores a finish after Abandon, or after the check has already ended.
        if (!reply || mOver)
            return;
        reply->deleteLater();
        // Cleared before any result, so a later Abandon leaves this reply alone.
        mReply = nullptr;
        if (mTooLong || reply->error() != QNetworkReply::NoError) {
            Finish(false);
            return;
        }
        if (mContent.size() <= VersionFile::kMaxSize)
            mContent += reply->read(VersionFile::kMaxSize + 1 - mContent.size());
        // A missing status reads as 0, which Judge refuses.
        PageReceived(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), mContent);
    });
}

void UpdateCheckSocket::Abandon()
{
    // mOver is set first, and the reply is disconnected before abort, so that no handler of this
    // object runs afterwards. No Done is emitted.
    mOver = true;
    if (mDeadline)
        mDeadline->stop();
    if (QNetworkReply *reply = mReply) {
        mReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

std::optional<MessageBoxes::Message> UpdateCheckSocket::Judge(int httpStatus, const QByteArray &content,
                                                              const VersionFile::Record &own)
{
    if (httpStatus != 200)
        return std::nullopt;
    const std::optional<VersionFile::Record> online = VersionFile::Parse(content);
    if (!online)
        return std::nullopt;
    // Only the version numbers decide; the version texts are for display only.
    const qint64 onlineNumber = AboutModule::VersionNumber(*online);
    const qint64 ownNumber = AboutModule::VersionNumber(own);
    const QString onlineText = AboutModule::VersionString(*online);
    const QString ownText = AboutModule::VersionString(own);

    MessageBoxes::Message m;
    m.title = QStringLiteral("Orvanto");
    m.icon = MessageBoxes::Icon::Information;
    m.actionCaption = QStringLiteral("OK");
    m.defaultButton = MessageBoxes::Button::Action;
    m.escapeButton = MessageBoxes::Button::Action;
    // Only a newer online version gets an alternate button, and PageReceived opens the site only
    // when that caption is present.
    if (ownNumber < onlineNumber) {
        m.message = QStringLiteral("A new Version is available Online.");
        m.explanation = QStringLiteral("Your Version: ") + ownText + QLatin1Char('\n') + QStringLiteral("New Version: ")
            + onlineText;
        m.alternateCaption = QStringLiteral("Visit Website");
    } else if (ownNumber == onlineNumber) {
        m.message = QStringLiteral("Your Version is up to date.");
        m.explanation = QStringLiteral("Version: ") + ownText;
    } else {
        m.message = QStringLiteral("Your Version is newer than the Online Version.");
        m.explanation = QStringLiteral("Your Version: ") + ownText + QLatin1Char('\n')
            + QStringLiteral("Online Version: ") + onlineText;
    }
    return m;
}

void UpdateCheckSocket::PageReceived(int httpStatus, const QByteArray &content)
{
    const std::optional<MessageBoxes::Message> message = Judge(httpStatus, content, AboutModule::CurrentVersion());
    if (!message) {
        Finish(false);
        return;
    }
    // Marked over before the modal dialog, so that signals arriving during it change nothing.
    mOver = true;
    // The dialog can process events in which this object gets deleted, for example by a newer
    // check. The QPointer keeps Done from being emitted on a destroyed object.
    QPointer<UpdateCheckSocket> self(this);
    const MessageBoxes::Button pressed = Platform::messageBoxes().show(nullptr, *message);
    if (pressed == MessageBoxes::Button::Alternate && !message->alternateCaption.isEmpty())
        Platform::urlOpener().openUrl(WebsiteAddress());
    if (self)
        emit Done(true);
}

void UpdateCheckSocket::Finish(bool shown)
{
    mOver = true;
    emit Done(shown);
}

namespace AboutModule {

UpdateCheckSocket *CheckUpdate()
{
    QPointer<UpdateCheckSocket> &slot = latestCheck();
    // The earlier check is abandoned, so it emits no Done, and it is deleted later.
    if (UpdateCheckSocket *earlier = slot) {
        // Only the latest check may answer.
        earlier->Abandon();
        earlier->deleteLater();
    }
    auto *socket = new UpdateCheckSocket(QCoreApplication::instance());
    slot = socket;
    // The fetch starts from the event loop, so whoever asked can still listen for its end.
    QMetaObject::invokeMethod(socket, &UpdateCheckSocket::CheckUpdate, Qt::QueuedConnection);
    return socket;
}

} // namespace AboutModule
