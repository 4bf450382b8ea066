#include "PDFGraphicsState.h"

#include <stdexcept>

#include "StringBuffer.h"

PDFGraphicsState::PDFGraphicsState()
{
    mStack.append(Level());
    mMemos.append(Memos());
}

QByteArray PDFGraphicsState::Push()
{
    Level copy = level();
    const Memos memos = mMemos.last();
    mStack.append(copy);
    mMemos.append(memos);
    return QByteArrayLiteral("q");
}

QByteArray PDFGraphicsState::Pop()
{
    if (mStack.isEmpty())
        throw std::out_of_range("PDFGraphicsState: Pop without a level");
    mStack.removeLast();
    mMemos.removeLast();
    return QByteArrayLiteral("Q");
}

QByteArray PDFGraphicsState::Process(const QByteArray &code, qint32 key)
{
    Level &current = level();
    const auto it = current.constFind(key);
    if (it != current.constEnd() && it->compare(code, Qt::CaseInsensitive) == 0)
        return {};
    current.insert(key, code);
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
    Level &current = level();
    const auto it = current.find(key);
    const bool inForce = it != current.end() && it->compare(code, Qt::CaseInsensitive) == 0;
    if (!inForce) {
        if (it != current.end())
            *it = code.toByteArray();
        else
            current.insert(key, code.toByteArray());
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
