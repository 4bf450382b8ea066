#pragma once

#include <QDate>
#include <QtGlobal>

// The clocks the program reads: a monotonic millisecond count for measuring intervals and the
// local date.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock (since some fixed moment, such as the system's start).
    virtual double milliseconds() = 0;
    // Today's date on the local calendar.
    virtual QDate today() = 0;
};

// The system's clocks.
class SystemClock : public Clock
{
public:
    double milliseconds() override;
    QDate today() override;
};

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
