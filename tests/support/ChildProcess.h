#pragma once

// Runs a piece of a test in a child process of its own (fork), for what the test process must
// not take on itself: a file-size limit, a signal's handling, a crash. The child's report comes
// back through a pipe; the child never returns into the test.

#include <QByteArray>

#include <sys/wait.h>
#include <unistd.h>

struct ChildOutcome
{
    bool started = false;
    int status = 0;     // as waitpid gives it (WIFEXITED, WTERMSIG, ...)
    QByteArray report;  // what the work returned
};

template <class Work>
ChildOutcome RunInChild(Work work)
{
    ChildOutcome outcome;
    int ends[2];
    if (::pipe(ends) != 0)
        return outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(ends[0]);
        const QByteArray report = work();
        const ssize_t sent = ::write(ends[1], report.constData(), size_t(report.size()));
        ::_exit(sent == report.size() ? 0 : 1);
    }
    ::close(ends[1]);
    char buf[1024];
    for (ssize_t n; (n = ::read(ends[0], buf, sizeof buf)) > 0;)
        outcome.report.append(buf, n);
    ::close(ends[0]);
    outcome.started = ::waitpid(child, &outcome.status, 0) == child;
    return outcome;
}
