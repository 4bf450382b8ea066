#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the PDF classes: a message for people and a number for programs.
//  1 font file not found, 2 not a TrueType scaler type, 3 font file cannot be opened or read,
//  5 required font table or subtable missing, 6 unreadable cmap subtable format,
//  7 no installed font matches, 9 unwritable image format, 10 unrecognised font file,
// 11 unwritable image colour space, 12 the output file cannot be created, written or completed,
// 13 the file is too large for ten-digit cross-reference offsets, 14 the document has already
// been written, 15 a number or page size that PDF readers cannot take, 16 a document whose
// structure cannot be written (an outline entry below itself or in two places, an outline entry
// jumping to a page outside the document, a page listed twice), -1 internal error.
class PDFDocumentException : public std::runtime_error
{
public:
    PDFDocumentException(const QString &message, qint32 errorNumber, const QString &cause = QString())
        : std::runtime_error(message.toStdString()), mMessage(message), mErrorNumber(errorNumber), mCause(cause)
    {
    }

    QString Message() const { return mMessage; }
    qint32 ErrorNumber() const { return mErrorNumber; }
    // For an output file that could not be written (12): why, as one sentence for people
    // ("No space left on device."); empty otherwise.
    QString Cause() const { return mCause; }

private:
    QString mMessage;
    qint32 mErrorNumber;
    QString mCause;
};
