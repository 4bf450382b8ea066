#include "pdf/fonts/PDFClasses.h"

#include "pdf/document/PDFDocumentException.h"
#include "pdf/fonts/PDFFont.h"

#include <QDebug>

namespace PDFClasses {

bool IsFontAvailable(const QString &name, bool bold, bool italic)
{
    try {
        PDFFont font(name, bold, italic);
        return font._LocateFontFile();
    } catch (const PDFDocumentException &e) {
        if (e.ErrorNumber() != 7)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        return false;
    }
}

} // namespace PDFClasses
