#pragma once

#include "MyGraphicsInterface.h"

// MyGraphicsInterface over a Graphics context (a canvas's paint event, a printer page or a
// picture). The context belongs to whoever made it; all drawing state lives in the context, so
// two wrappers around one context share it. A wrapper without a context draws nothing and
// measures 0.
class MyGraphics : public MyGraphicsInterface
{
public:
    explicit MyGraphics(::Graphics *context);

    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) override;
    void DrawString(const QString &text, qint32 x, qint32 y) override;
    void NextPage() override;
    qint32 StringWidth(const QString &text) const override;
    void Bold(bool value) override;
    bool Bold() const override;
    void Italic(bool value) override;
    bool Italic() const override;
    void ForeColor(const QColor &value) override;
    QColor ForeColor() const override;
    // Pens are whole units on these targets: the value is rounded (at least 0) when set.
    void PenWidth(double value) override;
    double PenWidth() const override;
    void PenHeight(double value) override;
    double PenHeight() const override;
    void TextFont(const QString &value) override;
    QString TextFont() const override;
    void TextSize(qint32 value) override;
    qint32 TextSize() const override;
    qint32 TextHeight() const override;
    qint32 Height() const override;
    qint32 Width() const override;
    void FillRect(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                     qint32 sx, qint32 sy, qint32 sw, qint32 sh) override;
    void Graphics(::Graphics *context) override;
    void PDFGraphics(::PDFGraphics *surface) override;

    ::Graphics *context() const { return mGraphics; }

private:
    ::Graphics *mGraphics = nullptr;
};
