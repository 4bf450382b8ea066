#pragma once

#include "MyGraphicsInterface.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// A drawing surface that records every call and measures text by simple rules, so that a layout's
// numbers can be worked out by hand: a text is `charWidth` x size wide per character and a line is
// `lineHeight` x size high.
class RecordingGraphics : public MyGraphicsInterface
{
public:
    struct Call
    {
        QString op;        // "DrawString", "DrawLine", "FillRect", "DrawRect", "DrawPicture", "NextPage"
        QString text;      // DrawString
        QList<qint32> args;
        QColor color;      // colour when drawn
        qint32 textSize = 0;
        double penHeight = 0;
        int page = 0;
        QImage picture;    // DrawPicture
    };

    explicit RecordingGraphics(qint32 width = 1000, qint32 height = 1000) : mWidth(width), mHeight(height) {}

    double charWidth = 1.0;
    double lineHeight = 1.0;
    // When set, text measures as at this size at most: a surface whose measures stop growing.
    qint32 measureCap = 0;
    // When cleared, text measures the same at every size: `charWidth` per character and
    // `lineHeight` per line.
    bool scaleWithSize = true;

    QList<Call> calls;
    int page = 0;
    QList<qint32> sizesSet;

    QList<Call> ops(const QString &op, int onPage = -1) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.op == op && (onPage < 0 || c.page == onPage))
                out.append(c);
        return out;
    }
    QStringList strings(int onPage) const
    {
        QStringList out;
        for (const Call &c : ops(QStringLiteral("DrawString"), onPage))
            out.append(c.text);
        return out;
    }

    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) override { record("DrawLine", {}, {x1, y1, x2, y2}); }
    void DrawString(const QString &text, qint32 x, qint32 y) override { record("DrawString", text, {x, y}); }
    qint32 StringWidth(const QString &text) const override { return qint32(charWidth * measured() * text.size()); }
    void Bold(bool value) override { mBold = value; }
    bool Bold() const override { return mBold; }
    void Italic(bool value) override { mItalic = value; }
    bool Italic() const override { return mItalic; }
    void ForeColor(const QColor &value) override { mColor = value; }
    QColor ForeColor() const override { return mColor; }
    void PenWidth(double value) override { mPenWidth = value; }
    double PenWidth() const override { return mPenWidth; }
    void PenHeight(double value) override { mPenHeight = value; }
    double PenHeight() const override { return mPenHeight; }
    void TextFont(const QString &value) override { mFont = value; }
    QString TextFont() const override { return mFont; }
    void TextSize(qint32 value) override
    {
        mSize = value;
        sizesSet.append(value);
    }
    qint32 TextSize() const override { return mSize; }
    qint32 TextHeight() const override { return qint32(lineHeight * measured()); }
    qint32 Width() const override { return mWidth; }
    qint32 Height() const override { return mHeight; }
    void FillRect(qint32 x, qint32 y, qint32 w, qint32 h) override { record("FillRect", {}, {x, y, w, h}); }
    void DrawRect(qint32 x, qint32 y, qint32 w, qint32 h) override { record("DrawRect", {}, {x, y, w, h}); }
    void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 w, qint32 h, qint32 sx, qint32 sy, qint32 sw,
                     qint32 sh) override
    {
        record("DrawPicture", {}, {x, y, w, h, sx, sy, sw, sh});
        calls.last().picture = picture;
    }
    void NextPage() override
    {
        record("NextPage", {}, {});
        ++page;
    }
    void Graphics(::Graphics *) override {}
    void PDFGraphics(::PDFGraphics *) override {}

private:
    qint32 measured() const
    {
        if (!scaleWithSize)
            return 1;
        return measureCap > 0 ? std::min(mSize, measureCap) : mSize;
    }
    void record(const char *op, const QString &text, QList<qint32> args)
    {
        calls.append(Call{QString::fromLatin1(op), text, std::move(args), mColor, mSize, mPenHeight, page, {}});
    }

    qint32 mWidth, mHeight;
    bool mBold = false, mItalic = false;
    QColor mColor = Qt::black;
    double mPenWidth = 1, mPenHeight = 1;
    QString mFont;
    qint32 mSize = 12;
};
