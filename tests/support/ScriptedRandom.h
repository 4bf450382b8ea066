#pragma once

#include "Random.h"

#include <QList>
#include <QPair>

// A random source for tests: answers each InRange with the next scripted value (kept within
// the asked range, as a real source would) and records every call.
class ScriptedRandom : public Random
{
public:
    explicit ScriptedRandom(QList<qint32> script = {});

    // Appends values to the script.
    void push(std::initializer_list<qint32> values);

    // The next scripted value, clamped into [a, b] when a <= b; a once the script is used up.
    qint32 InRange(qint32 a, qint32 b) override;

    // Every call's (a, b), in order.
    QList<QPair<qint32, qint32>> calls;
    qsizetype draws() const { return calls.size(); }
    qsizetype remaining() const { return mScript.size(); }

private:
    QList<qint32> mScript;
};
