#pragma once

// The four PDF readers a written file must satisfy: qpdf --check, poppler (pdftoppm), MuPDF
// (mutool draw) and Ghostscript stopping at its first error.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace PDFReaders {

// Whether all four readers are installed.
inline bool Installed()
{
    for (const char *program : {"qpdf", "pdftoppm", "mutool", "gs"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return false;
    }
    return true;
}

// Exit code and output of a reader run on a file.
inline QString Run(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(program), args);
    if (!p.waitForFinished(120000))
        p.kill();
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// What the readers hold against the file at `path` (their pictures go into `scratch`): empty
// when every reader takes it. With `quiet`, whatever a reader prints counts as well (but MuPDF's
// note that it has no colour management); without it, a reader's warnings about damaged data it
// still shows are let pass and only a failed exit (or qpdf's verdict) counts.
inline QString Complaints(const QString &path, const QString &scratch, bool quiet)
{
    int code = 0;
    const QString check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
    if (code != 0 || check.contains(QLatin1String("WARNING"))
        || !check.contains(QLatin1String("No syntax or stream encoding errors")))
        return QStringLiteral("qpdf: ") + check;
    const QString render = Run(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("4"), QStringLiteral("-png"), path,
                                QDir(scratch).filePath(QStringLiteral("page"))},
                               &code);
    if (code != 0 || (quiet && !render.trimmed().isEmpty()))
        return QStringLiteral("pdftoppm: ") + render;
    QString mu = Run(QStringLiteral("mutool"),
                     {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("4"),
                      QStringLiteral("-o"), QDir(scratch).filePath(QStringLiteral("mu.png")), path},
                     &code);
    // This MuPDF build says once that it has no colour management.
    mu.remove(QStringLiteral("warning: ICC support is not available"));
    if (code != 0 || (quiet && !mu.trimmed().isEmpty()))
        return QStringLiteral("mutool draw: ") + mu;
    const QString gs = Run(QStringLiteral("gs"),
                           {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dNOPAUSE"),
                            QStringLiteral("-dBATCH"), QStringLiteral("-dPDFSTOPONERROR"),
                            QStringLiteral("-sDEVICE=nullpage"), path},
                           &code);
    if (code != 0 || (quiet && !gs.trimmed().isEmpty()))
        return QStringLiteral("gs: ") + gs;
    return QString();
}

} // namespace PDFReaders
