#include "DesktopRegistry.h"

#include "WholeFile.h"

#include "FileAssociation.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString XmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

// A name made only of the characters a desktop-file ID may hold: elements of [A-Za-z0-9_-]
// separated by dots, none starting with a digit.
QString DesktopId(const QString &progId)
{
    QStringList elements;
    for (const QString &part : progId.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        QString e;
        for (const QChar c : part) {
            if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
                e += c;
            else if (c != QLatin1Char('\''))
                e += QLatin1Char('_');
        }
        if (e.isEmpty())
            continue;
        if (e.at(0).isDigit())
            e.prepend(QLatin1Char('_'));
        elements << e;
    }
    return elements.isEmpty() ? QStringLiteral("document") : elements.join(QLatin1Char('.'));
}

// "Orvanto Settings" -> "application/x-orvanto-settings".
QString MimeTypeFor(const QString &friendlyName)
{
    QString slug;
    for (const QChar c : friendlyName.toLower()) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return QStringLiteral("application/x-") + (slug.isEmpty() ? QStringLiteral("document") : slug);
}

// Writes the file whole, making its folders first; false with the cause when the old file stays.
bool WriteWhole(const QString &path, const QByteArray &bytes, QString *cause)
{
    // A folder that cannot be made is named by the write's own cause.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WholeFile::WriteAll(path, bytes, cause);
}

// The sizes at which the document icon goes into the icon theme.
constexpr int kIconSizes[] = {48, 256};
// A document icon larger than this is not a picture we made.
constexpr qint64 kMaxIconBytes = 4 * 1024 * 1024;

// PNG bytes of the icon at `path` scaled to size x size; empty when it is no picture.
QByteArray IconPng(const QString &path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIconBytes)
        return {};
    QImageReader reader(&file);
    reader.setAllocationLimit(64);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // Square, as the icon theme's folders expect: the picture scaled to fit and centred.
    QImage scaled(size, size, QImage::Format_ARGB32);
    scaled.fill(Qt::transparent);
    {
        const QImage fitted = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&scaled);
        painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !scaled.save(&buffer, "PNG"))
        return {};
    return bytes;
}

void RunInBackground(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

} // namespace

DesktopRegistry::DesktopRegistry(const QString &dataFolder, bool updateCaches)
    : mDataFolder(dataFolder)
    , mUpdateCaches(updateCaches)
{
}

QString DesktopRegistry::QuoteArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                      || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

QString DesktopRegistry::EscapeString(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString DesktopRegistry::ExecFromCommand(const QString &commandLine)
{
    // The registry form is the program in double quotes (or bare) and "%1" for the file. The
    // program's path may itself hold quotes, so it is taken as everything before the
    // placeholder, less its outer quotes, never split at inner ones.
    QString program = commandLine.trimmed();
    bool takesFile = false;
    for (const QString &placeholder : {QStringLiteral("\"%1\""), QStringLiteral("%1")}) {
        if (program.endsWith(placeholder)) {
            const QString rest = program.left(program.size() - placeholder.size());
            if (rest.isEmpty() || rest.back().isSpace()) {
                program = rest.trimmed();
                takesFile = true;
                break;
            }
        }
    }
    if (program.size() >= 2 && program.startsWith(QLatin1Char('"')) && program.endsWith(QLatin1Char('"')))
        program = program.mid(1, program.size() - 2);
    QString exec = QuoteArgument(program);
    if (takesFile)
        exec += QStringLiteral(" %f");
    return EscapeString(exec);
}

bool DesktopRegistry::Commit()
{
    mWritten.clear();
    mFailed.clear();
    const QString folder = mDataFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        : mDataFolder;
    if (folder.isEmpty())
        return false;
    const QString root = FileAssociation::Root;

    // Every extension key that points at a ProgID with an "open" command.
    struct Type
    {
        QStringList globs;
        QString mimeType;
    };
    QMap<QString, Type> types;
    for (const QStringList &key : SubKeys({root})) {
        const QString name = key.last();
        const QString progId = Value(key);
        if (!name.startsWith(QLatin1Char('.')) || name.size() < 2 || progId.isEmpty()
            || Value({root, progId, QStringLiteral("shell"), QStringLiteral("open"), QStringLiteral("command")}).isNull())
            continue;
        Type &type = types[progId];
        const QString glob = QLatin1Char('*') + name;
        if (!type.globs.contains(glob, Qt::CaseInsensitive))
            type.globs << glob;
        const QString contentType = Value(key, QStringLiteral("ContentType"));
        if (type.mimeType.isEmpty() && contentType.contains(QLatin1Char('/')))
            type.mimeType = contentType;
    }

    bool ok = true;
    for (auto it = types.begin(); it != types.end(); ++it) {
        const QString progId = it.key();
        const QString friendly = Value({root, progId});
        const QString mimeType = it->mimeType.isEmpty() ? MimeTypeFor(friendly.isEmpty() ? progId : friendly)
                                                        : it->mimeType;
        const QString id = DesktopId(progId);
        const QString iconPath = Value({root, progId, QStringLiteral("DefaultIcon")});
        // The icon theme finds a document type's icon under the type's name, "/" made "-".
        QString iconName;
        if (!iconPath.isEmpty())
            iconName = QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));

        QString mime;
        mime += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        mime += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
        mime += QStringLiteral("  <mime-type type=\"%1\">\n").arg(XmlEscape(mimeType));
        if (!friendly.isEmpty())
            mime += QStringLiteral("    <comment>%1</comment>\n").arg(XmlEscape(friendly));
        if (!iconName.isEmpty())
            mime += QStringLiteral("    <icon name=\"%1\"/>\n").arg(XmlEscape(iconName));
        for (const QString &glob : std::as_const(it->globs))
            mime += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(XmlEscape(glob));
        mime += QStringLiteral("  </mime-type>\n");
        mime += QStringLiteral("</mime-info>\n");
        const QString mimePath = QDir(folder).filePath(QStringLiteral("mime/packages/") + id + QStringLiteral(".xml"));

        // The ProgID is company.product.version: the product names the entry.
        const QStringList parts = progId.split(QLatin1Char('.'));
        const QString product = parts.size() >= 3 ? parts.at(parts.size() - 2) : progId;
        const QString command = Value({root, progId, QStringLiteral("shell"), QStringLiteral("open"), QStringLiteral("command")});

        QString entry;
        entry += QStringLiteral("[Desktop Entry]\n");
        entry += QStringLiteral("Type=Application\n");
        entry += QStringLiteral("Name=") + EscapeString(product) + QLatin1Char('\n');
        if (!friendly.isEmpty())
            entry += QStringLiteral("Comment=") + EscapeString(friendly) + QLatin1Char('\n');
        entry += QStringLiteral("Exec=") + ExecFromCommand(command) + QLatin1Char('\n');
        if (!iconName.isEmpty())
            entry += QStringLiteral("Icon=") + EscapeString(iconName) + QLatin1Char('\n');
        entry += QStringLiteral("MimeType=") + mimeType + QStringLiteral(";\n");
        entry += QStringLiteral("NoDisplay=true\n");
        entry += QStringLiteral("Terminal=false\n");
        const QString entryPath = QDir(folder).filePath(QStringLiteral("applications/") + id + QStringLiteral(".desktop"));

        auto write = [&](const QString &path, const QByteArray &bytes) {
            QString cause;
            if (WriteWhole(path, bytes, &cause)) {
                mWritten << path;
            } else {
                mFailed << path + QStringLiteral(": ") + cause;
                ok = false;
            }
        };
        write(mimePath, mime.toUtf8());
        write(entryPath, entry.toUtf8());

        // The document icon, into the user's icon theme at the sizes the desktop shows.
        for (const int size : kIconSizes) {
            if (iconName.isEmpty())
                break;
            const QByteArray png = IconPng(iconPath, size);
            const QString path = QDir(folder).filePath(
                QStringLiteral("icons/hicolor/%1x%1/mimetypes/").arg(size) + iconName + QStringLiteral(".png"));
            if (!png.isEmpty())
                write(path, png);
            else
                ok = false;
        }
    }

    if (ok && !types.isEmpty() && mUpdateCaches) {
        RunInBackground(QStringLiteral("update-mime-database"), QDir(folder).filePath(QStringLiteral("mime")));
        RunInBackground(QStringLiteral("update-desktop-database"), QDir(folder).filePath(QStringLiteral("applications")));
    }
    return ok && !types.isEmpty();
}
