#include "Random.h"

#include <QMutexLocker>
#include <QRandomGenerator>

Random::Random() : mEngine(QRandomGenerator::system()->generate64())
{
}

Random::Random(quint64 seed) : mEngine(seed)
{
}

Random::~Random() = default;

qint32 Random::InRange(qint32 a, qint32 b)
{
    if (a >= b)
        return a;
    // The span may be the whole 32-bit range, so draw in 64 bits.
    std::uniform_int_distribution<qint64> pick(a, b);
    QMutexLocker lock(&mMutex);
    return qint32(pick(mEngine));
}
