/*
 * Tests UpdateCheckSocket at two levels. Judge turns an HTTP status and the body of a version file
 * into the message box to show, or into none. AllowedAddress decides which addresses may be asked
 * at all. Whole checks are started through AboutModule::CheckUpdate against a LocalHttpServer. The
 * base address and time-out are overridden by scoped objects, held in optional members and reset
 * in cleanup. Message boxes and opened links go to recording fakes, installed through Platform's
 * scoped setters, so that each test can answer the box in advance and see what was shown and
 * opened. Done carries true exactly when the answer gave a message.
 */
#include "PlatformFakes.h"
#include "AboutModule.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "UpdateCheck.h"
#include "UrlOpener.h"
#include "support/LocalHttpServer.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using AboutModule::VersionRecord;

namespace {

// The running program's record with one number changed by `delta`.
VersionRecord Own(int index = 5, int delta = 0)
{
    // Index 5 is the build number, as the explanation texts show, so Own(5, 1) is one build newer
    // than the running program and Own(5, -1) is one build older.
    VersionRecord r = AboutModule::CurrentVersion();
    r[index] += delta;
    return r;
}

QByteArray FileOf(const VersionRecord &r)
{
    // Gives the dotted six-number form that the version file holds, such as 1.2.0.3.1.45.
    return AboutModule::ShortVersionString(r).toLatin1();
}

// Judge must produce these exact texts, and check compares each one verbatim.
QString Newer() { return QStringLiteral("A new Version is available Online."); }
QString Equal() { return QStringLiteral("Your Version is up to date."); }
QString Older() { return QStringLiteral("Your Version is newer than the Online Version."); }

} // namespace

// The online update check: the judging of an answer, and whole checks against a local server.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
    std::optional<UpdateCheckSocket::ScopedBaseAddress> mScopedAddress;
    // Each override lives while its optional holds it. emplace starts one, or replaces the one
    // already there, and reset ends it, so every test starts with the defaults.
    std::optional<UpdateCheckSocket::ScopedTimeout> mScopedTimeout;

private slots:
    void initTestCase()
    {
        // The version texts below need a final build with a build number of at least 1.
        QVERIFY(AboutModule::CurrentVersion().at(5) >= 1);
    }

    void cleanup()
    {
        // Ending both overrides lets the next test's check use the default address and time-out
        // unless it sets its own.
        mScopedTimeout.reset();
        mScopedAddress.reset();
    }

    void judge_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<VersionRecord>("own");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("website");
        // The running version in each row: 1.2.0, final, build 45.
        const VersionRecord own{1, 2, 0, 3, 1, 45};
        QTest::newRow("newer") << 200 << QByteArray("1.2.0.3.1.46") << own << Newer()
                               << "Your Version: 1.2.0 (Build 45)\nNew Version: 1.2.0 (Build 46)" << true;
        QTest::newRow("equal") << 200 << QByteArray("1.2.0.3.1.45") << own << Equal()
                               << "Version: 1.2.0 (Build 45)" << false;
        QTest::newRow("older") << 200 << QByteArray("1.1.9.3.1.999") << own << Older()
                               << "Your Version: 1.2.0 (Build 45)\nOnline Version: 1.1.9 (Build 999)" << false;
        // The numbers are equal, but the running record has 0 at index 3, which is shown as Dev1,
        // and the final online release counts as newer.
        QTest::newRow("final beats development") << 200 << QByteArray("1.2.0.3.1.45") << VersionRecord{1, 2, 0, 0, 1, 45}
                                                 << Newer()
                                                 << "Your Version: 1.2.0 Dev1 (Build 45)\nNew Version: 1.2.0 (Build 45)"
                                                 << true;
        QTest::newRow("line end") << 200 << QByteArray("1.2.0.3.1.45\n") << own << Equal()
                                  << "Version: 1.2.0 (Build 45)" << false;
        QTest::newRow("blanks around") << 200 << QByteArray("  1.2.0.3.1.45 \r\n") << own << Equal()
                                       << "Version: 1.2.0 (Build 45)" << false;
        // Numbers beyond the int range are clamped to its bounds, as the explanation shows,
        // instead of making the answer invalid.
        QTest::newRow("huge numbers") << 200 << QByteArray("99999999999999999999.0.0.3.1.1") << own << Newer()
                                      << "Your Version: 1.2.0 (Build 45)\nNew Version: 2147483647.0.0 (Build 1)"
                                      << true;
        QTest::newRow("huge negative") << 200 << QByteArray("-99999999999999999999.0.0.3.1.1") << own << Older()
                                       << "Your Version: 1.2.0 (Build 45)\nOnline Version: -2147483648.0.0 (Build 1)"
                                       << false;
        // Any status other than 200 gives no message, even with a valid body; a redirection is not
        // followed.
        QTest::newRow("404") << 404 << QByteArray("1.2.0.3.1.46") << own << QString() << QString() << false;
        QTest::newRow("301") << 301 << QByteArray("1.2.0.3.1.46") << own << QString() << QString() << false;
        QTest::newRow("seven fields") << 200 << QByteArray("1.2.0.3.1.46.1") << own << QString() << QString() << false;
        QTest::newRow("three fields") << 200 << QByteArray("1.2.0") << own << QString() << QString() << false;
        QTest::newRow("empty") << 200 << QByteArray() << own << QString() << QString() << false;
        QTest::newRow("letters are no version") << 200 << QByteArray("x.y.z.a.b.c") << own << QString() << QString()
                                                << false;
        // The body trims to a valid version, yet it is rejected for its length alone, so a size
        // limit applies to the raw bytes.
        QTest::newRow("oversize") << 200 << QByteArray("1.2.0.3.1.46") + QByteArray(1100, ' ') << own << QString()
                                  << QString() << false;
    }

    void judge()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, file);
        QFETCH(VersionRecord, own);
        QFETCH(QString, message);
        const std::optional<MessageBoxes::Message> m = UpdateCheckSocket::Judge(status, file, own);
        QCOMPARE(m.has_value(), !message.isEmpty());
        if (!m)
            return;
        // Every message shares these fixed parts: the title, the information icon, an OK action as
        // the default button and no cancel button. Only the newer case adds the Visit Website
        // button.
        QCOMPARE(m->title, QStringLiteral("Orvanto"));
        QCOMPARE(m->icon, MessageBoxes::Icon::Information);
        QCOMPARE(m->actionCaption, QStringLiteral("OK"));
        QCOMPARE(m->defaultButton, MessageBoxes::Button::Action);
        QVERIFY(m->cancelCaption.isEmpty());
        QCOMPARE(m->message, message);
        QTEST(m->explanation, "explanation");
        QFETCH(bool, website);
        QCOMPARE(m->alternateCaption, website ? QStringLiteral("Visit Website") : QString());
    }

    void addresses_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<bool>("allowed");
        // HTTPS may go anywhere. Plain HTTP is allowed only to the literal loopback addresses, not
        // to a host name that only begins with localhost. Other schemes, and an address without a
        // host, are refused.
        QTest::newRow("https") << QUrl("https://www.orvanto.example/version/Orvanto.ver") << true;
        QTest::newRow("http outside") << QUrl("http://www.orvanto.example/version/Orvanto.ver") << false;
        QTest::newRow("http loopback") << QUrl("http://127.0.0.1:8080/version/Orvanto.ver") << true;
        QTest::newRow("http loopback v6") << QUrl("http://[::1]:8080/version/Orvanto.ver") << true;
        QTest::newRow("http by name") << QUrl("http://localhost.orvanto.example/version/Orvanto.ver") << false;
        QTest::newRow("ftp") << QUrl("ftp://www.orvanto.example/version/Orvanto.ver") << false;
        QTest::newRow("file") << QUrl("file:///version/Orvanto.ver") << false;
        QTest::newRow("no host") << QUrl("https:///version/Orvanto.ver") << false;
    }

    void addresses()
    {
        QFETCH(QUrl, address);
        QTEST(UpdateCheckSocket::AllowedAddress(address), "allowed");
    }

    void defaultAddress()
    {
        // VersionFileAddress adds the version file's path to the base address, and the default
        // base uses HTTPS.
        const QUrl address = UpdateCheckSocket::VersionFileAddress(UpdateCheckSocket::BaseAddress());
        QCOMPARE(address.scheme(), QStringLiteral("https"));
        QCOMPARE(address.path(), QStringLiteral("/version/Orvanto.ver"));
        QCOMPARE(UpdateCheckSocket::WebsiteAddress().fragment(), QStringLiteral("Orvanto"));
    }

    // contentLength false makes the server end the body by closing the connection. The whitespace
    // row shows that the trimming Judge does also covers a real answer. Bodies that are too long
    // are refused with or without a length header, and no redirection is followed.
    void check_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("headers");
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<QString>("message");
        const QList<QByteArray> none;
        QTest::newRow("newer") << 200 << FileOf(Own(5, 1)) << none << true << Newer();
        QTest::newRow("equal") << 200 << FileOf(Own()) << none << true << Equal();
        QTest::newRow("older") << 200 << FileOf(Own(5, -1)) << none << true << Older();
        QTest::newRow("whitespace") << 200 << " \t" + FileOf(Own()) + " \r\n" << none << true << Equal();
        QTest::newRow("without length") << 200 << FileOf(Own(2, 1)) + "\n" << none << false << Newer();
        QTest::newRow("huge numbers") << 200 << QByteArray("99999999999999999999.0.0.3.1.1") << none << true << Newer();
        QTest::newRow("404") << 404 << FileOf(Own(5, 1)) << none << true << QString();
        QTest::newRow("500") << 500 << FileOf(Own(5, 1)) << none << true << QString();
        QTest::newRow("301") << 301 << FileOf(Own(5, 1)) << QList<QByteArray>{"Location: /elsewhere.ver"} << true
                             << QString();
        QTest::newRow("302") << 302 << QByteArray() << QList<QByteArray>{"Location: /version/Orvanto.ver"} << true
                             << QString();
        QTest::newRow("seven fields") << 200 << FileOf(Own(5, 1)) + ".7" << none << true << QString();
        QTest::newRow("oversize") << 200 << FileOf(Own(5, 1)) + QByteArray(2000, ' ') << none << true << QString();
        QTest::newRow("oversize without length") << 200 << FileOf(Own(5, 1)) + QByteArray(200000, ' ') << none << false
                                                 << QString();
    }

    void check()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, headers);
        QFETCH(bool, contentLength);
        QFETCH(QString, message);

        LocalHttpServer server;
        QVERIFY(server.listening());
        server.Answer(status, file, headers, contentLength);
        // Points the check at this server for this test only; cleanup ends the override.
        mScopedAddress.emplace(server.url());
        RecordingMessageBoxes boxes;
        // The fake box answers with the alternate button, so Visit Website is pressed whenever it
        // is offered. When the answer is not newer, that button does not exist and nothing may be
        // opened.
        boxes.answers = {MessageBoxes::Button::Alternate};
        Platform::ScopedMessageBoxes useBoxes(&boxes);
        RecordingUrlOpener opener;
        Platform::ScopedUrlOpener useOpener(&opener);

        UpdateCheckSocket *socket = AboutModule::CheckUpdate();
        // The spy is attached only after CheckUpdate returns, so Done must arrive later through
        // the event loop; an emit inside CheckUpdate would be missed, and the wait would fail.
        QSignalSpy done(socket, &UpdateCheckSocket::Done);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), !message.isEmpty());
        // Requests for the version file only, and never a second one after a redirection. An
        // answer whose end is the closing of the connection can race that close, and the network
        // layer then asks once more on a fresh connection: the same request, the same answer.
        QVERIFY(!server.requests.isEmpty());
        for (const QByteArray &request : std::as_const(server.requests))
            QCOMPARE(request, QByteArray("GET /version/Orvanto.ver HTTP/1.1"));
        if (contentLength)
            QCOMPARE(server.requests.size(), 1);
        if (message.isEmpty()) {
            QVERIFY(boxes.shown.isEmpty());
            QVERIFY(opener.opened.isEmpty());
            return;
        }
        // Exactly one box is shown for an answer that gives a message.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().message, message);
        // "Visit Website" (pressed here whenever it is offered) opens the home page.
        if (message == Newer())
            QCOMPARE(opener.opened, QList<QUrl>{UpdateCheckSocket::WebsiteAddress()});
        else
            QVERIFY(opener.opened.isEmpty());
    }

    // Each situation must end with Done false and no box. requests is how many request lines the
    // server saw, and it is checked only while the server still exists.
    void silentFailures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("requests");
        QTest::newRow("server keeps silent: time-out") << "silent" << 1;
        QTest::newRow("answer trickles in: time-out") << "trickle" << 1;
        QTest::newRow("no server") << "gone" << 0;
        QTest::newRow("plain HTTP to an outside address: never asked") << "outside" << 0;
        QTest::newRow("HTTPS to a server without TLS") << "no tls" << 0;
    }

    void silentFailures()
    {
        QFETCH(QString, situation);
        // The server is held in an optional so that the gone case can destroy it before the check,
        // leaving nothing listening on its address.
        std::optional<LocalHttpServer> server(std::in_place);
        server->Answer(200, FileOf(Own(5, 1)));
        QUrl base = server->url();
        if (situation == QLatin1String("silent")) {
            // The server takes the connection but never answers, so only the 300 ms time-out can
            // end the check.
            server->KeepSilent();
            mScopedTimeout.emplace(300);
        } else if (situation == QLatin1String("trickle")) {
            // A byte every 50 ms keeps the connection busy; the whole answer would take seconds.
            server->Answer(200, FileOf(Own(5, 1)) + QByteArray(100, ' '));
            server->Trickle(50);
            // Bytes keep arriving, yet the 500 ms time-out still ends the check, so it limits the
            // whole exchange and not just the silence between bytes.
            mScopedTimeout.emplace(500);
        } else if (situation == QLatin1String("gone")) {
            server.reset();
        } else if (situation == QLatin1String("outside")) {
            // Plain HTTP to an outside host fails AllowedAddress, so no connection is attempted.
            base = QUrl(QStringLiteral("http://www.orvanto.example"));
        } else {
            // Only the scheme changes, so the same plain server receives a TLS handshake that
            // fails before any request line reaches it.
            base.setScheme(QStringLiteral("https"));
            mScopedTimeout.emplace(3000);
        }
        mScopedAddress.emplace(base);
        RecordingMessageBoxes boxes;
        Platform::ScopedMessageBoxes useBoxes(&boxes);
        UpdateCheckSocket *socket = AboutModule::CheckUpdate();
        QSignalSpy done(socket, &UpdateCheckSocket::Done);
        QVERIFY(done.wait(10000));
        // Every failure is silent: Done reports false and no message box is shown.
        QCOMPARE(done.first().first().toBool(), false);
        QVERIFY(boxes.shown.isEmpty());
        if (server)
            QTEST(int(server->requests.size()), "requests");
    }

    void laterCheckReplacesEarlier()
    {
        LocalHttpServer slow;
        slow.KeepSilent();
        LocalHttpServer fast;
        fast.Answer(200, FileOf(Own()));
        RecordingMessageBoxes boxes;
        Platform::ScopedMessageBoxes useBoxes(&boxes);

        mScopedAddress.emplace(slow.url());
        // QPointer becomes null when the socket is destroyed, so the test can watch the first
        // check go away without keeping a dangling pointer.
        QPointer<UpdateCheckSocket> first = AboutModule::CheckUpdate();
        QSignalSpy firstDone(first.data(), &UpdateCheckSocket::Done);
        // Waiting until the silent server holds the request makes sure the first check is still in
        // flight when the second one starts.
        QTRY_COMPARE(slow.requests.size(), 1);

        // Replacing the override moves the second check to the server that answers.
        mScopedAddress.emplace(fast.url());
        UpdateCheckSocket *second = AboutModule::CheckUpdate();
        QSignalSpy secondDone(second, &UpdateCheckSocket::Done);
        QVERIFY(secondDone.wait(10000));
        // The earlier check is gone without a word; only the later one answered.
        QTRY_VERIFY(first.isNull());
        QVERIFY(firstDone.isEmpty());
        // Only the second check reaches the box, and its answer is the running version, so the
        // message is the up-to-date one.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().message, Equal());
    }
};

// Unlike the other test files, this one creates an application object, which runs the event loop
// that the sockets, the server and the signal waits need.
QTEST_MAIN(TestUpdateCheck)
#include "tst_UpdateCheck.moc"
