#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class StringBuffer;

// Remembers, per kind of graphics-state operator, the text last written into one content
// stream, so that an operator setting a value already in force is left out. Push and Pop
// mirror the PDF "q" and "Q" operators: a new level starts as a copy of the one below it.
//
// Keys: 1 stroke colour, 2 fill colour, 3 dash, 4 line join, 5 line cap, 6 font, 7 character
// spacing, 8 word spacing, 9 rendering mode, 10 leading, 11 line width.
class PDFGraphicsState
{
public:
    using Level = QMap<qint32, QByteArray>;

    // The plain values an operator text is made from (a colour and its colour space, a width).
    // Equal sources make equal texts, so a shape can learn that its operator is already in
    // force without making the text at all.
    struct Source
    {
        quint64 first = 0;
        quint64 second = 0;
        bool operator==(const Source &) const = default;
    };

    PDFGraphicsState();

    // Opens a level that starts as the current one (nothing is copied: it holds only what
    // changes on it); returns "q".
    QByteArray Push();
    // Drops the current level; returns "Q". Popping with no level left raises std::out_of_range.
    QByteArray Pop();
    // Empty when `code` is already in force under `key` (letter case ignored), else the
    // trimmed code and one blank; the code is then stored as given.
    QByteArray Process(const QByteArray &code, qint32 key);
    // The same, remembering that `code` was made from `source`.
    QByteArray Process(const QByteArray &code, qint32 key, const Source &source);
    // As out.Append(Process(code, key, source)), without making a string of the text written.
    void ProcessInto(StringBuffer &out, QByteArrayView code, qint32 key, const Source &source);
    // As out.Append(Process(code, key)).
    void ProcessInto(StringBuffer &out, QByteArrayView code, qint32 key);
    // True when the text in force under `key` was made from `source`: Process would then
    // return nothing for it.
    bool InForce(qint32 key, const Source &source) const;
    // The current level itself, holding the whole state in force, to be read or changed.
    Level &CurrentState();

private:
    // Per level and key, the source of the text stored there, when it came with one.
    struct Memo
    {
        Source source;
        bool valid = false;
    };
    static constexpr qint32 kSlots = 12; // keys 0 .. 11 have a slot of their own on each level
    using Memos = std::array<Memo, kSlots>;
    // Where a level's text for one key lies in mTexts; `from` is -1 while the key is not set.
    struct Slot
    {
        qsizetype from = -1;
        qsizetype size = 0;
    };
    // One level. A page opens and closes one for each object it draws, so a level allocates
    // nothing: its texts lie in mTexts, which is cut back when the level goes.
    struct Frame
    {
        std::array<Slot, kSlots> keyed{};
        Memos memos{};
        // The level holds the whole state and hides the levels below it (the first level, and
        // one handed out by CurrentState).
        bool whole = false;
        // Handed out by CurrentState: from then on `map` alone holds the level.
        bool handedOut = false;
        qsizetype mark = 0; // the size of mTexts when the level opened
        // Keys without a slot, and every key of a level handed out.
        std::unique_ptr<Level> map;
    };

    Frame &top();
    // The text in force under `key`, or nothing: a level holds only the texts set while it was
    // the current one, and the levels below it are asked for the others. Valid until the state
    // changes.
    std::optional<QByteArrayView> inForceText(qint32 key);
    // Stores `code` under `key` on the current level.
    void store(QByteArrayView code, qint32 key);
    // Unless `code` is in force under `key`: stores it, appends it trimmed and one blank, and
    // returns true.
    bool appendUnlessInForce(StringBuffer &out, QByteArrayView code, qint32 key);
    Memo *memo(qint32 key);

    std::vector<Frame> mFrames;
    QByteArray mTexts; // the texts in the levels' slots, the lowest level's first
};
