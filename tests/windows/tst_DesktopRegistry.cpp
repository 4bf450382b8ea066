/*
 * Tests that a FileAssociation registered through a DesktopRegistry, rooted at a temporary data
 * folder, writes three kinds of file: a desktop entry under applications, a shared-mime-info
 * package under mime/packages and, when an icon is given, square copies of that icon under
 * icons/hicolor. Each test builds the same association through Register. It then checks the exact
 * bytes written and the registry's WrittenFiles list, which names the package first, then the
 * entry, then any icons. Where update-mime-database is on the PATH, the package is also run
 * through it to show that the desktop accepts it. The remaining tests check Exec quoting on its
 * own, overwriting on a second registration, and failure when the icon or the folder is unusable.
 */
#include "DesktopRegistry.h"
#include "FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so a failed comparison shows a
// readable difference instead of matching an empty expectation.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The open command puts the program and the %1 placeholder each in quotes, the form that
// ExecFromCommand turns into an Exec value ending in %f. The company, product and version give the
// file stem the tests expect: the apostrophe is dropped, the blank becomes an underscore and
// version 1 gives "._1". An empty icon path means no icon files are written.
bool Register(DesktopRegistry &reg, const QString &program, const QString &icon = QString())
{
    FileAssociation fa(reg);
    fa.IconPath(icon);
    fa.AddExtension(QStringLiteral(".ovs"), QStringLiteral(".ovs"), QString(), QString());
    fa.AddVerb(QStringLiteral("open"), QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));
    fa.CompanyName(QStringLiteral("Brannock's Freeware"));
    fa.ProductName(QStringLiteral("Orvanto"));
    fa.FriendlyName(QStringLiteral("Orvanto Settings"));
    fa.Version(1);
    return fa.Register();
}

} // namespace

class tst_DesktopRegistry : public QObject
{
    Q_OBJECT

private slots:
    void desktopEntryOfAPathWithABlankAndAQuote()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        DesktopRegistry reg(data.path(), false);
        // The path holds a blank and two double quotes, so the Exec value must be quoted. Each
        // inner quote is written as a doubled backslash and the quote: the quote is first escaped
        // inside the quoted argument, and that backslash is escaped again as a desktop-entry
        // string value.
        QVERIFY(Register(reg, QStringLiteral("/home/ann/My \"Apps\"/orvanto")));

        const QString entry = data.filePath("applications/Brannocks_Freeware.Orvanto._1.desktop");
        const QString package = data.filePath("mime/packages/Brannocks_Freeware.Orvanto._1.xml");
        // The package comes before the entry in WrittenFiles.
        QCOMPARE(reg.WrittenFiles(), (QStringList{package, entry}));
        QCOMPARE(ReadAll(entry),
                 QByteArray("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Orvanto\n"
                            "Comment=Orvanto Settings\n"
                            "Exec=\"/home/ann/My \\\\\"Apps\\\\\"/orvanto\" %f\n"
                            "MimeType=application/x-orvanto-settings;\n"
                            "NoDisplay=true\n"
                            "Terminal=false\n"));
        QCOMPARE(ReadAll(package),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "  <mime-type type=\"application/x-orvanto-settings\">\n"
                            "    <comment>Orvanto Settings</comment>\n"
                            "    <glob pattern=\"*.ovs\"/>\n"
                            "  </mime-type>\n"
                            "</mime-info>\n"));

        // The desktop's own tool accepts the package and maps the extension to the type.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // Without the tool the check is skipped and the test still passes; with it, the tool
        // rebuilds globs2 from the packages and must exit with 0.
        if (!tool.isEmpty()) {
            QCOMPARE(QProcess::execute(tool, {data.filePath("mime")}), 0);
            QVERIFY(ReadAll(data.filePath("mime/globs2")).contains("application/x-orvanto-settings:*.ovs"));
        }
    }

    // The document icon goes into the user's icon theme, named by the document type, and the
    // package and the entry name it there.
    void documentIconIsInstalled()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // A 100 by 130 picture is not square, yet each installed copy must come out at exactly
        // 48x48 and 256x256, so it is resized to each size whatever its shape.
        QImage picture(100, 130, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        // The blank in the source file name must not stop the icon from being read.
        const QString icon = data.filePath("source icon.png");
        QVERIFY(picture.save(icon));

        DesktopRegistry reg(data.path(), false);
        QVERIFY(Register(reg, QStringLiteral("/opt/orvanto/orvanto"), icon));
        const QString name = QStringLiteral("application-x-orvanto-settings");
        QStringList icons;
        // Only the 48 and 256 sizes are expected, in that order, and WrittenFiles must list no
        // other icon files.
        for (const int size : {48, 256}) {
            const QString installed = data.filePath(QStringLiteral("icons/hicolor/%1x%1/mimetypes/%2.png").arg(size).arg(name));
            icons << installed;
            const QImage back(installed);
            QCOMPARE(back.size(), QSize(size, size));
        }
        const QString entry = data.filePath("applications/Brannocks_Freeware.Orvanto._1.desktop");
        const QString package = data.filePath("mime/packages/Brannocks_Freeware.Orvanto._1.xml");
        // The order is the package, then the entry, then the icons in the order they were written.
        QCOMPARE(reg.WrittenFiles(), (QStringList{package, entry} + icons));
        QVERIFY(ReadAll(entry).contains("\nIcon=" + name.toUtf8() + "\n"));
        QVERIFY(ReadAll(package).contains("    <icon name=\"" + name.toUtf8() + "\"/>\n"));

        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!tool.isEmpty()) {
            QCOMPARE(QProcess::execute(tool, {data.filePath("mime")}), 0);
            // The tool writes the mime/icons file, which pairs the type with the icon name given
            // in the package.
            QVERIFY(ReadAll(data.filePath("mime/icons")).contains("application/x-orvanto-settings:" + name.toUtf8()));
        }
    }

    // An icon that is no picture fails the registration, so it is tried again at the next start.
    void unreadableIconFails()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // The name ends in .png but the content is five bytes of text, so loading it as a picture
        // fails and Register returns false.
        const QString icon = data.filePath("not a picture.png");
        QFile f(icon);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        DesktopRegistry reg(data.path(), false);
        QVERIFY(!Register(reg, QStringLiteral("/opt/orvanto/orvanto"), icon));
    }

    // Each row pairs a command, with the program and %1 in quotes, with the Exec value expected.
    // Quotes stay only where the path needs them: a blank, $, a backtick, a backslash or a line
    // end. A single quote does not need them. %1 becomes %f, and a literal % is doubled. Inside
    // quotes, $, the backtick and the backslash each get a backslash, and string escaping doubles
    // that again. For example, a$b becomes a\\$b in the file and a\b becomes a\\\\b.
    void execQuoting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "\"/usr/bin/orvanto\" \"%1\"" << "/usr/bin/orvanto %f";
        QTest::newRow("blank") << "\"/opt/a b/orvanto\" \"%1\"" << "\"/opt/a b/orvanto\" %f";
        QTest::newRow("dollar and backtick") << "\"/opt/$HOME`x`/o\" \"%1\"" << "\"/opt/\\\\$HOME\\\\`x\\\\`/o\" %f";
        QTest::newRow("backslash") << "\"/opt/a\\b\" \"%1\"" << "\"/opt/a\\\\\\\\b\" %f";
        QTest::newRow("percent") << "\"/opt/100%/o\" \"%1\"" << "/opt/100%%/o %f";
        QTest::newRow("single quote") << "\"/opt/it's/o\" \"%1\"" << "\"/opt/it's/o\" %f";
        QTest::newRow("bare placeholder") << "/opt/o %1" << "/opt/o %f";
        QTest::newRow("no placeholder") << "\"/opt/o\"" << "/opt/o";
        QTest::newRow("line end") << "\"/opt/a\nb\" \"%1\"" << "\"/opt/a\\nb\" %f";
    }
    void execQuoting()
    {
        QFETCH(QString, command);
        QFETCH(QString, exec);
        QCOMPARE(DesktopRegistry::ExecFromCommand(command), exec);
    }

    // Two separate registries on the same folder: the second Register must overwrite the entry
    // that the first one wrote.
    void registeringAgainReplacesTheFiles()
    {
        QTemporaryDir data;
        DesktopRegistry first(data.path(), false);
        QVERIFY(Register(first, QStringLiteral("/old/orvanto")));
        DesktopRegistry second(data.path(), false);
        QVERIFY(Register(second, QStringLiteral("/new/orvanto")));
        const QByteArray entry = ReadAll(data.filePath("applications/Brannocks_Freeware.Orvanto._1.desktop"));
        QVERIFY(entry.contains("Exec=/new/orvanto %f\n"));
        QVERIFY(!entry.contains("/old/"));
        // One file only, so the entry name does not depend on the program path and no second entry
        // is left behind.
        QCOMPARE(QDir(data.filePath("applications")).entryList(QDir::Files).size(), 1);
    }

    void unwritableDataFolderFails()
    {
        QTemporaryDir data;
        // A plain file named applications stops that folder from being created, so writing the
        // entry fails.
        QFile blocker(data.filePath("applications"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        DesktopRegistry reg(data.path(), false);
        QVERIFY(!Register(reg, QStringLiteral("/usr/bin/orvanto")));
    }
};

// No application object is created; QImage loading and saving work without one.
QTEST_APPLESS_MAIN(tst_DesktopRegistry)
#include "tst_DesktopRegistry.moc"
