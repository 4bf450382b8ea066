#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the PDF classes: a message for people and a number for programs.
class PDFDocumentException : public std::runtime_error
{
public:
    // The error numbers. Their values are part of the interface: programs compare them.
    enum Number : qint32 {
        InternalError = -1,
        FontFileNotFound = 1,
        NotTrueType = 2,           // not a TrueType scaler type
        FontFileUnreadable = 3,    // the font file cannot be opened or read
        FontTableMissing = 5,      // a required font table or subtable is missing
        UnreadableCMap = 6,        // a cmap subtable format that cannot be read
        NoMatchingFont = 7,        // no installed font matches
        UnwritableImage = 9,       // an image format or image data that cannot be written
        UnknownFontFile = 10,      // an unrecognised or damaged font file
        UnwritableColourSpace = 11,
        OutputFileFailed = 12,     // the output file cannot be created, written or completed
        FileTooLarge = 13,         // too large for ten-digit cross-reference offsets
        AlreadyWritten = 14,       // the document has already been written
        UnwritableValue = 15,      // a number or page size that PDF readers cannot take
        UnwritableStructure = 16,  // an outline entry below itself or in two places, an outline
                                   // entry jumping to a page outside the document, a page
                                   // listed twice, no pages
    };

    PDFDocumentException(const QString &message, qint32 errorNumber, const QString &cause = QString())
        : std::runtime_error(message.toStdString()), mMessage(message), mErrorNumber(errorNumber), mCause(cause)
    {
    }

    QString Message() const { return mMessage; }
    qint32 ErrorNumber() const { return mErrorNumber; }
    // For an output file that could not be written (OutputFileFailed): why, as one sentence for people
    // ("No space left on device."); empty otherwise.
    QString Cause() const { return mCause; }

private:
    QString mMessage;
    qint32 mErrorNumber;
    QString mCause;
};
