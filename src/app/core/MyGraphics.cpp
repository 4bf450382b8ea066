/*
 * Forwards every drawing call and property of MyGraphicsInterface to a borrowed Graphics context,
 * and checks for a null context on each call. With no context, setters do nothing and getters
 * return fixed values: 0, false, black or an empty string. Graphics() may swap the context at any
 * time, so one wrapper can be pointed at successive targets. Values read back come from the
 * context, so changes made through another wrapper or directly on it are seen here too.
 */
#include "MyGraphics.h"

#include "Globals.h"
#include "Graphics.h"

#include <algorithm>

MyGraphics::MyGraphics(::Graphics *context) : mGraphics(context)
{
}

void MyGraphics::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    if (mGraphics)
        mGraphics->DrawLine(x1, y1, x2, y2);
}

void MyGraphics::DrawString(const QString &text, qint32 x, qint32 y)
{
    if (mGraphics)
        mGraphics->DrawString(text, x, y);
}

void MyGraphics::NextPage()
{
    if (mGraphics)
        mGraphics->NextPage();
}

qint32 MyGraphics::StringWidth(const QString &text) const
{
    // The context's width is converted through Globals::ToInt32 before it is returned.
    return mGraphics ? Globals::ToInt32(mGraphics->StringWidth(text)) : 0;
}

void MyGraphics::Bold(bool value)
{
    if (mGraphics)
        mGraphics->Bold = value;
}

bool MyGraphics::Bold() const
{
    return mGraphics && mGraphics->Bold;
}

void MyGraphics::Italic(bool value)
{
    if (mGraphics)
        mGraphics->Italic = value;
}

bool MyGraphics::Italic() const
{
    return mGraphics && mGraphics->Italic;
}

void MyGraphics::ForeColor(const QColor &value)
{
    if (mGraphics)
        mGraphics->ForeColor = value;
}

QColor MyGraphics::ForeColor() const
{
    // Black rather than an invalid colour, so callers always get a usable value.
    return mGraphics ? mGraphics->ForeColor : QColor(Qt::black);
}

void MyGraphics::PenWidth(double value)
{
    // Converted with Globals::ToInt32 and then floored at 0, so a negative width such as -3 is
    // stored as 0; reading it back returns the stored whole value, which can differ from what was
    // passed.
    if (mGraphics)
        mGraphics->PenWidth = std::max(0, Globals::ToInt32(value));
}

double MyGraphics::PenWidth() const
{
    return mGraphics ? double(mGraphics->PenWidth) : 0.0;
}

void MyGraphics::PenHeight(double value)
{
    // Same conversion and floor as PenWidth.
    if (mGraphics)
        mGraphics->PenHeight = std::max(0, Globals::ToInt32(value));
}

double MyGraphics::PenHeight() const
{
    return mGraphics ? double(mGraphics->PenHeight) : 0.0;
}

void MyGraphics::TextFont(const QString &value)
{
    if (mGraphics)
        mGraphics->TextFont = value;
}

QString MyGraphics::TextFont() const
{
    return mGraphics ? mGraphics->TextFont : QString();
}

void MyGraphics::TextSize(qint32 value)
{
    if (mGraphics)
        mGraphics->TextSize = value;
}

qint32 MyGraphics::TextSize() const
{
    // The context's size is converted through Globals::ToInt32 so the result is a qint32.
    return mGraphics ? Globals::ToInt32(mGraphics->TextSize) : 0;
}

qint32 MyGraphics::TextHeight() const
{
    return mGraphics ? mGraphics->TextHeight() : 0;
}

qint32 MyGraphics::Height() const
{
    return mGraphics ? mGraphics->Height() : 0;
}

qint32 MyGraphics::Width() const
{
    return mGraphics ? mGraphics->Width() : 0;
}

void MyGraphics::FillRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    if (mGraphics)
        mGraphics->FillRect(x, y, width, height);
}

void MyGraphics::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height)
{
    if (mGraphics)
        mGraphics->DrawRect(x, y, width, height);
}

void MyGraphics::DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                             qint32 sx, qint32 sy, qint32 sw, qint32 sh)
{
    if (mGraphics)
        mGraphics->DrawPicture(picture, x, y, width, height, sx, sy, sw, sh);
}

// The pointer is only stored, not owned; null is accepted and turns every later call into a no-op.
void MyGraphics::Graphics(::Graphics *context)
{
    mGraphics = context;
}

// The argument is ignored and mGraphics stays as it was.
void MyGraphics::PDFGraphics(::PDFGraphics *)
{
    // This wrapper draws on screen, printer and picture contexts only.
}
