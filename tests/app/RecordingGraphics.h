/*
 * Stands in for a real drawing target in tests. Text width is its character count times charWidth,
 * text height is always lineHeight, and the surface reports 1000 by 1000. Each DrawString and
 * DrawLine call is appended to texts or lines in call order. The style setters only store values
 * that their getters hand back. Rectangles, pictures, page breaks and target switches are accepted
 * and ignored.
 */
#pragma once

#include "MyGraphicsInterface.h"

#include <QList>
#include <QStringList>

// A drawing target for tests: fixed text metrics (every character `charWidth` wide, lines
// `lineHeight` high) and a log of what was drawn.
class RecordingGraphics : public MyGraphicsInterface
{
public:
    struct Text
    {
        QString text;
        qint32 x, y;
    };
    struct Line
    {
        qint32 x1, y1, x2, y2;
        double penHeight;
    };

    qint32 charWidth = 10;
    qint32 lineHeight = 12;
    QList<Text> texts;
    QList<Line> lines;

    // Each logged line takes the pen height set at the moment it is drawn, so a later PenHeight
    // call leaves logged lines as they were; pen width is not logged.
    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) override { lines.append({x1, y1, x2, y2, mPenHeight}); }
    void DrawString(const QString &text, qint32 x, qint32 y) override { texts.append({text, x, y}); }
    // Example: with charWidth 10, "12 + 3" (six characters) measures 60, whatever font, size, bold
    // or italic is set.
    qint32 StringWidth(const QString &text) const override { return qint32(text.size()) * charWidth; }
    void Bold(bool v) override { mBold = v; }
    bool Bold() const override { return mBold; }
    void Italic(bool v) override { mItalic = v; }
    bool Italic() const override { return mItalic; }
    void ForeColor(const QColor &c) override { mColor = c; }
    QColor ForeColor() const override { return mColor; }
    void PenWidth(double v) override { mPenWidth = v; }
    double PenWidth() const override { return mPenWidth; }
    void PenHeight(double v) override { mPenHeight = v; }
    double PenHeight() const override { return mPenHeight; }
    void TextFont(const QString &f) override { mFont = f; }
    QString TextFont() const override { return mFont; }
    void TextSize(qint32 s) override { mSize = s; }
    qint32 TextSize() const override { return mSize; }
    qint32 TextHeight() const override { return lineHeight; }
    qint32 Width() const override { return 1000; }
    qint32 Height() const override { return 1000; }
    void FillRect(qint32, qint32, qint32, qint32) override {}
    void DrawRect(qint32, qint32, qint32, qint32) override {}
    void DrawPicture(const QImage &, qint32, qint32, qint32, qint32, qint32, qint32, qint32, qint32) override {}
    void NextPage() override {}
    void Graphics(::Graphics *) override {}
    void PDFGraphics(::PDFGraphics *) override {}

private:
    bool mBold = false, mItalic = false;
    QColor mColor = Qt::black;
    double mPenWidth = 1, mPenHeight = 1;
    QString mFont = QStringLiteral("System");
    qint32 mSize = 12;
};
