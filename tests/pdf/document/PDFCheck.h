#pragma once

// Checks of a written PDF file's frame that do not trust the writer: the cross-reference table
// is read back and every offset must point at its "k 0 obj".

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace PDFCheck {

// Empty when the frame is sound, else what is wrong.
inline QString checkFrame(const QByteArray &pdf)
{
    if (!pdf.startsWith("%PDF-1.5\n%\x82\x9D\xF3\xC7\n"))
        return QStringLiteral("bad header");
    if (!pdf.endsWith("\n%%EOF"))
        return QStringLiteral("the file does not end with %%EOF after a line feed");
    const qsizetype sx = pdf.lastIndexOf("startxref\n");
    if (sx < 0)
        return QStringLiteral("no startxref");
    const QByteArray tail = pdf.mid(sx + 10);
    const qint64 xrefOffset = tail.left(tail.indexOf('\n')).toLongLong();
    if (pdf.mid(xrefOffset, 7) != "xref\n0 ")
        return QStringLiteral("startxref %1 does not point at the table").arg(xrefOffset);
    qsizetype pos = xrefOffset + 7;
    const qsizetype eol = pdf.indexOf('\n', pos);
    const int count = pdf.mid(pos, eol - pos).toInt();
    pos = eol + 1;
    if (pdf.mid(pos, 20) != "0000000000 65535 f \n")
        return QStringLiteral("bad free entry");
    static const QRegularExpression entry(QStringLiteral("^(\\d{10}) 00000 n \\n$"));
    for (int k = 1; k < count; ++k) {
        const QByteArray line = pdf.mid(pos + 20 * k, 20);
        const auto m = entry.match(QString::fromLatin1(line));
        if (!m.hasMatch())
            return QStringLiteral("entry %1 is not a 20-byte line: %2").arg(k).arg(QString::fromLatin1(line));
        const qint64 offset = m.captured(1).toLongLong();
        const QByteArray head = QByteArray::number(k) + " 0 obj";
        if (pdf.mid(offset, head.size()) != head)
            return QStringLiteral("entry %1 points at %2").arg(k).arg(QString::fromLatin1(pdf.mid(offset, 12)));
    }
    if (pdf.mid(pos + 20 * count, 8) != "trailer\n")
        return QStringLiteral("the trailer does not follow the table");
    if (!pdf.contains("/Size " + QByteArray::number(count) + " "))
        return QStringLiteral("trailer size is not %1").arg(count);
    return {};
}

// The dates of the information dictionary replaced by a fixed text of the same length.
inline QByteArray withoutDates(QByteArray pdf)
{
    static const QRegularExpression stamp(QStringLiteral("\\(D:\\d{14}\\)"));
    QString text = QString::fromLatin1(pdf);
    text.replace(stamp, QStringLiteral("(D:YYYYMMDDHHMMSS)"));
    return text.toLatin1();
}

} // namespace PDFCheck
