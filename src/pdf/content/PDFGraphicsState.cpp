#include "PDFGraphicsState.h"

#include <stdexcept>

PDFGraphicsState::PDFGraphicsState()
{
    mStack.append(Level());
}

QByteArray PDFGraphicsState::Push()
{
    Level copy = CurrentState();
    mStack.append(copy);
    return QByteArrayLiteral("q");
}

QByteArray PDFGraphicsState::Pop()
{
    if (mStack.isEmpty())
        throw std::out_of_range("PDFGraphicsState: Pop without a level");
    mStack.removeLast();
    return QByteArrayLiteral("Q");
}

QByteArray PDFGraphicsState::Process(const QByteArray &code, qint32 key)
{
    Level &level = CurrentState();
    const auto it = level.constFind(key);
    if (it != level.constEnd() && it->compare(code, Qt::CaseInsensitive) == 0)
        return {};
    level.insert(key, code);
    return code.trimmed() + ' ';
}

PDFGraphicsState::Level &PDFGraphicsState::CurrentState()
{
    if (mStack.isEmpty())
        throw std::out_of_range("PDFGraphicsState: no level left");
    return mStack.last();
}
