#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"

#include <QDebug>

namespace PDFClasses {

bool IsFontAvailable(const QString &name, bool bold, bool italic)
{
    try {
        auto font = std::make_shared<PDFFont>(name, bold, italic);
        if (!font->_LocateFontFile())
            return false;
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: load the face now, as the export would, so that the check fails here
        // with its reason in the log rather than half-way through writing the file.
        PDFFontCache cache;
        cache.CreateOrGetCachedFont(font, name);
        return true;
    } catch (const PDFDocumentException &e) {
        if (e.ErrorNumber() != 7)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        return false;
    } catch (const std::exception &e) {
        // Out of memory or any other failure: the font is not available, the program goes on.
        qWarning().noquote() << "Font check of" << name << "failed:" << e.what();
        return false;
    }
}

} // namespace PDFClasses
