#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFGlyphWidths.h"

#include <QDebug>

namespace PDFClasses {

bool IsFontAvailable(const QString &name, bool bold, bool italic)
{
    try {
        auto font = std::make_shared<PDFFont>(name, bold, italic);
        if (!font->_LocateFontFile())
            return false;
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: read the face now, as the export would, so that the check fails here
        // with its reason in the log rather than half-way through writing the file.
        PDFFontFile file(font, true);
        PDFGlyphWidths widths(file, font->FontName());
        return true;
    } catch (const PDFDocumentException &e) {
        if (e.ErrorNumber() != 7)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        return false;
    }
}

} // namespace PDFClasses
