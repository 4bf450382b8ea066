#include "PDFGraphicsState.h"

#include <stdexcept>
#include <utility>

#include "StringBuffer.h"

PDFGraphicsState::PDFGraphicsState()
{
    mStack.append(Level());
    mMemos.append(Memos());
    mWhole.append(true);
}

QByteArray PDFGraphicsState::Push()
{
    // A page draws thousands of objects each between "q" and "Q" and sets a few values on each:
    // the new level starts empty instead of as a copy of the whole state.
    level();
    const Memos memos = mMemos.last();
    if (mSpare.isEmpty()) {
        mStack.append(Level());
    } else {
        mStack.append(std::move(mSpare.last()));
        mSpare.removeLast();
    }
    mMemos.append(memos);
    mWhole.append(false);
    return QByteArrayLiteral("q");
}

QByteArray PDFGraphicsState::Pop()
{
    if (mStack.isEmpty())
        throw std::out_of_range("PDFGraphicsState: Pop without a level");
    // The emptied level is kept for the next Push: a page opens and closes one per object.
    Level dropped = std::move(mStack.last());
    mStack.removeLast();
    if (mSpare.size() < 4 && dropped.isDetached()) {
        dropped.clear();
        mSpare.append(std::move(dropped));
    }
    mMemos.removeLast();
    mWhole.removeLast();
    return QByteArrayLiteral("Q");
}

const QByteArray *PDFGraphicsState::inForceText(qint32 key)
{
    level(); // no level left: out_of_range
    for (qsizetype i = mStack.size() - 1; i >= 0; --i) {
        const Level &l = std::as_const(mStack)[i];
        if (const auto it = l.constFind(key); it != l.constEnd())
            return &*it;
        if (mWhole.at(i))
            break;
    }
    return nullptr;
}

QByteArray PDFGraphicsState::Process(const QByteArray &code, qint32 key)
{
    const QByteArray *inForce = inForceText(key);
    if (inForce && inForce->compare(code, Qt::CaseInsensitive) == 0)
        return {};
    level().insert(key, code);
    if (Memo *m = memo(key))
        m->valid = false;
    return code.trimmed() + ' ';
}

QByteArray PDFGraphicsState::Process(const QByteArray &code, qint32 key, const Source &source)
{
    QByteArray text = Process(code, key);
    // Either the code is stored now, or an equal text already was: both came from `source`.
    if (Memo *m = memo(key)) {
        m->source = source;
        m->valid = true;
    }
    return text;
}

void PDFGraphicsState::ProcessInto(StringBuffer &out, QByteArrayView code, qint32 key, const Source &source)
{
    const QByteArray *text = inForceText(key);
    const bool inForce = text && text->compare(code, Qt::CaseInsensitive) == 0;
    if (!inForce) {
        level().insert(key, code.toByteArray());
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        qsizetype from = 0;
        qsizetype to = code.size();
        while (from < to && blank(code[from]))
            ++from;
        while (to > from && blank(code[to - 1]))
            --to;
        out.AppendBytes(code.data() + from, to - from);
        out.AppendBytes(" ", 1);
    }
    if (Memo *m = memo(key)) {
        m->source = source;
        m->valid = true;
    }
}

bool PDFGraphicsState::InForce(qint32 key, const Source &source) const
{
    if (mMemos.isEmpty() || key < 0 || key >= qint32(std::tuple_size_v<Memos>))
        return false;
    const Memo &m = mMemos.last()[size_t(key)];
    return m.valid && m.source == source;
}

PDFGraphicsState::Level &PDFGraphicsState::CurrentState()
{
    Level &current = level();
    // The level is handed out whole: the values in force below it are copied in, and from now
    // on it hides the levels below.
    for (qsizetype i = mStack.size() - 2; i >= 0 && !mWhole.at(mStack.size() - 1); --i) {
        const Level &below = std::as_const(mStack)[i];
        for (auto it = below.constBegin(); it != below.constEnd(); ++it) {
            if (!current.contains(it.key()))
                current.insert(it.key(), it.value());
        }
        if (mWhole.at(i))
            break;
    }
    mWhole.last() = true;
    // The caller may change the level directly: what it holds is no longer known.
    mMemos.last() = Memos();
    return current;
}

PDFGraphicsState::Level &PDFGraphicsState::level()
{
    if (mStack.isEmpty())
        throw std::out_of_range("PDFGraphicsState: no level left");
    return mStack.last();
}

PDFGraphicsState::Memo *PDFGraphicsState::memo(qint32 key)
{
    if (key < 0 || key >= qint32(std::tuple_size_v<Memos>))
        return nullptr;
    return &mMemos.last()[size_t(key)];
}
