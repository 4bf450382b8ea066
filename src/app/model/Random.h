#pragma once

#include <QList>
#include <QMutex>
#include <QPair>
#include <QtGlobal>
#include <random>

// The random source problems draw from. One instance is shared by the main window's problems;
// drawing is guarded so an export thread may share it too.
class Random
{
public:
    // Seeded from the system's entropy source.
    Random();
    // A fixed seed gives a repeatable sequence.
    explicit Random(quint64 seed);
    virtual ~Random();

    Random(const Random &) = delete;
    Random &operator=(const Random &) = delete;

    // A whole number from a to b, both included. With a above b the result is a: callers judge
    // their bounds themselves, so an empty range only has to come back without failing.
    virtual qint32 InRange(qint32 a, qint32 b);

private:
    QMutex mMutex;
    std::mt19937_64 mEngine;
};
