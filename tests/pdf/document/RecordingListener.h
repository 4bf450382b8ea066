#pragma once

// A write listener that records what the writer reports.

#include <QList>
#include <QStringList>

#include "PDFDocumentException.h"
#include "PDFWriteEventListener.h"

// Records the progress fractions and the errors of a write; stops it after `stopAfter` progress
// calls when that is 0 or more.
class RecordingListener : public PDFWriteEventListener
{
public:
    bool WriteProgress(double fraction) override
    {
        fractions.append(fraction);
        return stopAfter >= 0 && fractions.size() > stopAfter;
    }
    void WriteFailed(const PDFDocumentException &error) override
    {
        errors.append(error.ErrorNumber());
        messages.append(error.Message());
        causes.append(error.Cause());
    }
    // The number of the error that ended the write, or 0.
    int number() const { return errors.value(0); }
    QString message() const { return messages.value(0); }

    int stopAfter = -1;
    QList<double> fractions;
    QList<int> errors;
    QStringList messages;
    QStringList causes;
};
