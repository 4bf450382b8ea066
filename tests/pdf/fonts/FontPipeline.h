#pragma once

// Everything the PDF writer reads of a font, run over bytes from anywhere: the damaged-font
// sweep and the fuzzer feed it data that must give a PDFDocumentException or a result, never a
// crash, a hang or a huge allocation.

#include "PDFDocumentException.h"
#include "PDFFontBytes.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFGlyphWidths.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFToUnicodeCMap.h"
#include "PDFTrueTypeFontTable.h"

namespace FontPipeline {

// Reads what the writer reads of a font file once its data is parsed; returns the error number,
// or 0 when all was read.
inline qint32 ReadParsedFont(const PDFFontFile &file)
{
    try {
        PDFGlyphWidths widths(file, QStringLiteral("F"));
        PDFFontMetrics metrics;
        metrics.GetInfoFromFontFile(file, widths);
        if (const auto name = file.GetTable(QStringLiteral("name")))
            PDFUtil::ReadPostScriptName(name->Data);
        double sum = 0;
        for (qint32 code = -1; code < 0x300; ++code)
            sum += widths.CharacterWidth(code);
        for (const auto &table : file.CMap->EncodingTablesList()) {
            for (qint32 code : {0, 32, 65, 0xE9, 0x20AC, 0xFFFF, 0x10000})
                sum += table->GetGlyphIndex(code);
        }
        // What an embedded font writes of the data: the ToUnicode map and the font program.
        PDFToUnicodeCMap::Pairs pairs;
        for (qint32 code = 0; code < 256; ++code)
            pairs.append({widths.DefaultEncodingTable()->GetGlyphIndex(code), char32_t(code)});
        sum += PDFToUnicodeCMap::BuildContent(pairs).size();
        if (file.CanBuildFontProgram())
            sum += file.GetFontFileDataForPDF().size();
        return sum < 0 ? -1 : 0;
    } catch (const PDFDocumentException &e) {
        return e.ErrorNumber();
    }
}

// Reads font data as the writer would; returns the error number, or 0 when the font was read.
inline qint32 ReadFontData(const QByteArray &data)
{
    PDFFontFile file(nullptr, false);
    try {
        file.ParseFontFileData(data);
    } catch (const PDFDocumentException &e) {
        return e.ErrorNumber();
    }
    return ReadParsedFont(file);
}

// Reads a data-fork suitcase's face for the style as the writer would.
inline qint32 ReadSuitcase(const QByteArray &suitcase, bool bold, bool italic)
{
    bool wellFormed = false;
    const QByteArray font = PDFFontFile::ChooseSuitcaseFont(suitcase, bold, italic, &wellFormed);
    if (!wellFormed)
        return 3;
    return font.isEmpty() ? 10 : ReadFontData(font);
}

} // namespace FontPipeline
