#pragma once

#include "StringBuffer.h"
#include "Writeable.h"

// The in-memory output of a write into a string: keeps exactly the bytes written.
class PDFBufferedStringWriter : public Writeable
{
public:
    void Write(const QByteArray &text) override { mBuffer.Append(text); }
    void Flush() override {}
    bool WriteError() const override { return false; }
    QByteArray DataString() const { return mBuffer.data(); }

protected:
    StringBuffer mBuffer;
};
