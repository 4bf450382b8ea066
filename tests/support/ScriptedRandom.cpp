/*
 * Hands InRange the scripted values in order, clamped into the asked range, and records every
 * call's bounds.
 */
#include "ScriptedRandom.h"

ScriptedRandom::ScriptedRandom(QList<qint32> script) : Random(0), mScript(std::move(script))
{
}

void ScriptedRandom::push(std::initializer_list<qint32> values)
{
    for (qint32 v : values)
        mScript.append(v);
}

qint32 ScriptedRandom::InRange(qint32 a, qint32 b)
{
    calls.append({a, b});
    if (mScript.isEmpty())
        return a;
    const qint32 v = mScript.takeFirst();
    // For a reversed range (a > b) the scripted value comes back unclamped.
    if (a <= b)
        return qBound(a, v, b);
    return v;
}
