#pragma once

#include "PDFObject.h"

// The base of XObjects, objects that page operators paint by name. It numbers the object once
// and leaves its text, its clean-up and the duplicate test to a subclass.
class PDFXObject : public PDFNumberedObject
{
public:
    // Numbers the object at its first call only.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    qint64 _WritePDFCode(qint64 byteOffset, Writeable &out) override;
    void _ClearReferences() override { ClearReferences(); }
    // Whether `other` can stand in for this object.
    bool Matches(const PDFXObject &other) const { return DoesMatch(other); }

protected:
    // The complete object text.
    virtual QByteArray GetPDFCode() { return {}; }
    // Writes the complete object text to `out` and returns its size; by default GetPDFCode's.
    virtual qint64 WritePDFCode(Writeable &out);
    // True when the subclass has added the object itself.
    virtual bool SubOverrideAddPDFObjects(PDFObjectArray &) { return false; }
    virtual void ClearReferences() {}
    virtual bool DoesMatch(const PDFXObject &) const { return false; }
};
