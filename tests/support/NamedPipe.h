#pragma once

// Files that are no files, in the place of a font file: a named pipe (which a reader opening it
// waits on until a writer comes), a socket, a device. The tests ask that the program refuses
// them at once; a call that waits on the pipe anyway is let go by Unblocked, so that the test
// fails instead of hanging. Header only: the PDF tests reach it without the rest of the support
// library.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>
#include <future>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace NamedPipe {

// Puts a named pipe at `path`; false when it cannot.
inline bool Make(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Puts a listening Unix socket at `path`, which stays there after the socket is closed; false
// when it cannot.
inline bool MakeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// Runs `call` on a thread of its own and returns what it returns, or nothing when it was still
// running after a few seconds: then it waits on one of the pipes at `pipes` for a writer, and the
// pipes are opened for writing and closed, as often as it takes, so that the call returns
// (reading nothing) and the test can fail.
template <typename Call>
auto Unblocked(const QStringList &pipes, Call call) -> std::optional<decltype(call())>
{
    using namespace std::chrono_literals;
    auto result = std::async(std::launch::async, std::move(call));
    if (result.wait_for(10s) == std::future_status::ready)
        return result.get();
    for (int i = 0; i < 1000 && result.wait_for(10ms) != std::future_status::ready; ++i) {
        for (const QString &pipe : pipes) {
            // Refused (ENXIO) while no reader has the pipe open: tried again.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    if (result.wait_for(0s) != std::future_status::ready)
        qFatal("A call still waits on a named pipe: %s", qPrintable(pipes.join(QLatin1Char(' '))));
    try {
        result.get();
    } catch (...) {
    }
    return std::nullopt;
}

template <typename Call>
auto Unblocked(const QString &pipe, Call call) -> std::optional<decltype(call())>
{
    return Unblocked(QStringList{pipe}, std::move(call));
}

} // namespace NamedPipe
