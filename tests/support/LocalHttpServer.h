#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the program's web requests: it answers every
// request with one scripted answer (status, headers, body) and closes the connection, or, when
// told to keep silent, reads the request and never answers. It records the request lines.
class LocalHttpServer : public QObject // no signals of its own
{
public:
    LocalHttpServer()
    {
        connect(&mServer, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
        mServer.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return mServer.isListening(); }
    // "http://127.0.0.1:<port>"
    QUrl url() const
    {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(mServer.serverPort());
        return u;
    }

    // The answer to every request. With `contentLength` false the body ends where the
    // connection closes.
    void Answer(int status, const QByteArray &body, const QList<QByteArray> &headers = {}, bool contentLength = true)
    {
        mStatus = status;
        mBody = body;
        mHeaders = headers;
        mContentLength = contentLength;
        mSilent = false;
    }
    // Reads requests and never answers.
    void KeepSilent() { mSilent = true; }
    // Sends the head of each answer at once and its body one byte at a time, `intervalMs` apart.
    void Trickle(int intervalMs) { mTrickle = intervalMs; }

    // The request lines received, such as "GET /version/Orvanto.ver HTTP/1.1".
    QList<QByteArray> requests;

private:
    void Accept()
    {
        while (QTcpSocket *socket = mServer.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        }
    }

    void Read(QTcpSocket *socket)
    {
        QByteArray &buffer = mBuffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requests.append(buffer.left(buffer.indexOf("\r\n")));
        mBuffers.remove(socket);
        if (mSilent)
            return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(mStatus) + " " + Reason(mStatus) + "\r\n";
        for (const QByteArray &h : mHeaders)
            answer += h + "\r\n";
        if (mContentLength)
            answer += "Content-Length: " + QByteArray::number(mBody.size()) + "\r\n";
        answer += "Content-Type: text/plain\r\nConnection: close\r\n\r\n";
        if (mTrickle > 0) {
            socket->write(answer);
            SendSlowly(socket, 0);
            return;
        }
        answer += mBody;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    // Writes the body's bytes from `at` one at a time, then closes the connection.
    void SendSlowly(QTcpSocket *socket, qsizetype at)
    {
        QPointer<QTcpSocket> alive(socket);
        if (!alive || alive->state() != QAbstractSocket::ConnectedState)
            return;
        if (at >= mBody.size()) {
            alive->disconnectFromHost();
            return;
        }
        alive->write(mBody.mid(at, 1));
        QTimer::singleShot(mTrickle, this, [this, alive, at] {
            if (alive)
                SendSlowly(alive, at + 1);
        });
    }

    static QByteArray Reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    QTcpServer mServer;
    QHash<QTcpSocket *, QByteArray> mBuffers;
    int mStatus = 200;
    QByteArray mBody;
    QList<QByteArray> mHeaders;
    bool mContentLength = true;
    bool mSilent = false;
    int mTrickle = 0;
};
