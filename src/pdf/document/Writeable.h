#pragma once

#include <QByteArray>

// A byte output stream for the document writer.
class Writeable
{
public:
    virtual ~Writeable() = default;
    virtual void Write(const QByteArray &text) = 0;
    virtual void Flush() = 0;
    // True once any write or flush has failed.
    virtual bool WriteError() const = 0;
};
