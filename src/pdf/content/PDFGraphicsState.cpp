#include "PDFGraphicsState.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "StringBuffer.h"

namespace {

bool blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

QByteArrayView trimmed(QByteArrayView code)
{
    qsizetype from = 0;
    qsizetype to = code.size();
    while (from < to && blank(code[from]))
        ++from;
    while (to > from && blank(code[to - 1]))
        --to;
    return code.sliced(from, to - from);
}

} // namespace

PDFGraphicsState::PDFGraphicsState()
{
    mFrames.reserve(4);
    mFrames.emplace_back();
    mFrames.back().whole = true;
}

QByteArray PDFGraphicsState::Push()
{
    // A page draws thousands of objects each between "q" and "Q" and sets a few values on each:
    // the new level starts empty instead of as a copy of the whole state.
    const Memos memos = top().memos;
    Frame &frame = mFrames.emplace_back();
    frame.memos = memos;
    frame.mark = mTexts.size();
    return QByteArrayLiteral("q");
}

QByteArray PDFGraphicsState::Pop()
{
    if (mFrames.empty())
        throw std::out_of_range("PDFGraphicsState: Pop without a level");
    // The level's texts are the last in mTexts: they go with it.
    mTexts.truncate(mFrames.back().mark);
    mFrames.pop_back();
    return QByteArrayLiteral("Q");
}

std::optional<QByteArrayView> PDFGraphicsState::inForceText(qint32 key)
{
    top(); // no level left: out_of_range
    const bool slotted = key >= 0 && key < kSlots;
    for (auto frame = mFrames.crbegin(); frame != mFrames.crend(); ++frame) {
        if (slotted && !frame->handedOut) {
            const Slot &slot = frame->keyed[size_t(key)];
            if (slot.from >= 0)
                return QByteArrayView(mTexts.constData() + slot.from, slot.size);
        } else if (frame->map) {
            if (const auto it = frame->map->constFind(key); it != frame->map->constEnd())
                return QByteArrayView(*it);
        }
        if (frame->whole)
            break;
    }
    return std::nullopt;
}

void PDFGraphicsState::store(QByteArrayView code, qint32 key)
{
    Frame &frame = top();
    if (key < 0 || key >= kSlots || frame.handedOut) {
        if (!frame.map)
            frame.map = std::make_unique<Level>();
        frame.map->insert(key, code.toByteArray());
        return;
    }
    Slot &slot = frame.keyed[size_t(key)];
    if (slot.from >= 0 && code.size() <= slot.size) {
        // A value set again on the same level takes the place of the one before.
        std::memmove(mTexts.data() + slot.from, code.data(), size_t(code.size()));
    } else {
        slot.from = mTexts.size();
        mTexts.append(code.data(), code.size());
    }
    slot.size = code.size();
}

QByteArray PDFGraphicsState::Process(const QByteArray &code, qint32 key)
{
    const std::optional<QByteArrayView> inForce = inForceText(key);
    if (inForce && inForce->compare(code, Qt::CaseInsensitive) == 0)
        return {};
    store(code, key);
    if (Memo *m = memo(key))
        m->valid = false;
    return trimmed(code).toByteArray() + ' ';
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

bool PDFGraphicsState::appendUnlessInForce(StringBuffer &out, QByteArrayView code, qint32 key)
{
    const std::optional<QByteArrayView> inForce = inForceText(key);
    if (inForce && inForce->compare(code, Qt::CaseInsensitive) == 0)
        return false;
    store(code, key);
    const QByteArrayView text = trimmed(code);
    out.AppendBytes(text.data(), text.size());
    out.AppendBytes(" ", 1);
    return true;
}

void PDFGraphicsState::ProcessInto(StringBuffer &out, QByteArrayView code, qint32 key, const Source &source)
{
    appendUnlessInForce(out, code, key);
    if (Memo *m = memo(key)) {
        m->source = source;
        m->valid = true;
    }
}

void PDFGraphicsState::ProcessInto(StringBuffer &out, QByteArrayView code, qint32 key)
{
    if (appendUnlessInForce(out, code, key)) {
        if (Memo *m = memo(key))
            m->valid = false;
    }
}

bool PDFGraphicsState::InForce(qint32 key, const Source &source) const
{
    if (mFrames.empty() || key < 0 || key >= kSlots)
        return false;
    const Memo &m = mFrames.back().memos[size_t(key)];
    return m.valid && m.source == source;
}

PDFGraphicsState::Level &PDFGraphicsState::CurrentState()
{
    Frame &current = top();
    if (!current.handedOut) {
        // The level is handed out whole: its own values and those in force below it go into
        // its map, and from now on it hides the levels below.
        auto whole = std::make_unique<Level>();
        for (qint32 key = 0; key < kSlots; ++key) {
            if (const std::optional<QByteArrayView> text = inForceText(key))
                whole->insert(key, text->toByteArray());
        }
        for (auto frame = mFrames.crbegin(); frame != mFrames.crend(); ++frame) {
            if (frame->map) {
                for (auto it = frame->map->constBegin(); it != frame->map->constEnd(); ++it) {
                    if (!whole->contains(it.key()))
                        whole->insert(it.key(), it.value());
                }
            }
            if (frame->whole)
                break;
        }
        current.map = std::move(whole);
        current.handedOut = true;
        current.whole = true;
    }
    // The caller may change the level directly: what it holds is no longer known.
    current.memos = Memos();
    return *current.map;
}

PDFGraphicsState::Frame &PDFGraphicsState::top()
{
    if (mFrames.empty())
        throw std::out_of_range("PDFGraphicsState: no level left");
    return mFrames.back();
}

PDFGraphicsState::Memo *PDFGraphicsState::memo(qint32 key)
{
    if (key < 0 || key >= kSlots)
        return nullptr;
    return &top().memos[size_t(key)];
}
