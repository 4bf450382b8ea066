#pragma once

class PDFDocumentException;

// Follows a write: progress (answer true to stop it) and the error that ended it.
class PDFWriteEventListener
{
public:
    virtual ~PDFWriteEventListener() = default;
    // fraction: objects written so far, from 0.0 (after the header) to 1.0 (after the trailer).
    virtual bool WriteProgress(double fraction) = 0;
    virtual void WriteFailed(const PDFDocumentException &error) = 0;
};
