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
