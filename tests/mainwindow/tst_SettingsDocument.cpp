/*
 * Tests SettingsDocument, which writes App preferences as key=value lines (Text, Write), reads a
 * file under a size cap (Read), and applies text back to the App (Apply). It also tests the Save
 * and Load commands of the main window and a document handed to the App. init builds a fresh App
 * wired as at start-up, with default preferences, a seeded Random, the symbol lists, a temporary
 * folder and recording message boxes installed through ScopedMessageBoxes. cleanup tears these
 * down in reverse order. Message boxes are collected in mBoxes.shown instead of appearing.
 */
#include "support/MissingFont.h"
#include "TestApp.h"
#include "PlatformFakes.h"
#include "App.h"
#include "Random.h"
#include "winMain.h"
#include "SettingsDocument.h"
#include "Startup.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// These values are the ones kDefaultText spells out, so a test can reset the App and then compare
// Text output against that string.
void Defaults(App &a)
{
    a.Pref_Font = QStringLiteral("System");
    a.Pref_Bold = false;
    a.Pref_Italic = false;
    a.Pref_MultiplySymbol = 0;
    a.Pref_DivideSymbol = 0;
    a.Pref_Operand1_Min = 0;
    a.Pref_Operand1_Max = 999;
    a.Pref_Operand2_Min = 0;
    a.Pref_Operand2_Max = 999;
    a.Pref_Result_Min = 0;
    a.Pref_Result_Max = 999;
    a.Pref_Operator = 0;
    a.Pref_AutoResult = false;
    a.Pref_NameField = true;
    a.Pref_PageNumbers = true;
    a.Pref_Solutions = true;
    a.Pref_Columns = 4;
    a.Pref_Sheets = 1;
}

// The exact bytes Write must produce for Defaults: 18 lines in this order, True/False for
// booleans, and no newline after the last line. That is why goldenBytes counts 17 newlines.
const char kDefaultText[] = "Font=System\nBold=False\nItalic=False\nMultiplySymbol=0\nDivideSymbol=0\n"
                            "Operand1_Min=0\nOperand1_Max=999\nOperand2_Min=0\nOperand2_Max=999\n"
                            "Result_Min=0\nResult_Max=999\nOperator=0\nAutoResult=False\n"
                            "NameField=True\nPageNumbers=True\nSolutions=True\nColumns=4\nSheets=1";

// A font of the test fonts (cmake/TestFonts.cmake) that is not the default; the tests that take
// it check first that it is there.
QString InstalledFont()
{
    return QStringLiteral("DejaVu Sans");
}

} // namespace

class tst_SettingsDocument : public QObject
{
    Q_OBJECT

private:
    // Created anew in init and deleted in cleanup, so no preference change leaks from one test
    // into the next.
    App *mApp = nullptr;
    QTemporaryDir *mDir = nullptr;
    RecordingMessageBoxes mBoxes;
    // While this object exists, message boxes go to mBoxes. cleanup deletes it before mDir and
    // mApp.
    Platform::ScopedMessageBoxes *mScoped = nullptr;

    QString path(const QString &name) const { return QDir(mDir->path()).filePath(name); }
    // QVERIFY inside a void helper only returns from the helper. A failed open records a test
    // failure and skips the write.
    void writeRaw(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readAll(const QString &name) const
    {
        QFile f(path(name));
        // A distinct marker for an unreadable file keeps a missing file from comparing equal to an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        TestSupport::UseTestFolders();
    }

    void init()
    {
        // A new App for every test, so changes one test makes to preferences or LastFile cannot
        // reach the next.
        mApp = new App;
        // Wired as the start-up wires it, so a document handed over opens in the main window.
        ConnectApplication(*mApp);
        Defaults(*mApp);
        // A fixed seed keeps anything random the App does repeatable between runs.
        mApp->rand = std::make_unique<Random>(7);
        mApp->DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
        mApp->MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"),
                                 QStringLiteral("x")};
        mDir = new QTemporaryDir;
        // mBoxes is a member that lives across tests, so the messages of earlier tests are cleared
        // here.
        mBoxes.shown.clear();
        mScoped = new Platform::ScopedMessageBoxes(&mBoxes);
    }
    void cleanup()
    {
        // Any main window goes first, while the App and the message-box scope it may use still
        // exist.
        delete ExistingMainWindow();
        delete mScoped;
        // failedWriteKeepsTheOldFile takes away write permission on the folder. Restoring it lets
        // QTemporaryDir delete the files inside.
        QFile::setPermissions(mDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete mDir;
        delete mApp;
    }

    void goldenBytes()
    {
        QVERIFY(SettingsDocument::Write(path("a.ovs"), *mApp));
        QCOMPARE(readAll("a.ovs"), QByteArray(kDefaultText));
        QCOMPARE(readAll("a.ovs").count('\n'), 17);
    }

    void roundTrip()
    {
        App &a = *mApp;
        ORVANTO_REQUIRE_FONT(QFontDatabase::families().contains(InstalledFont()), InstalledFont());
        a.Pref_Font = InstalledFont();
        a.Pref_Bold = true;
        a.Pref_Italic = true;
        a.Pref_MultiplySymbol = 3;
        a.Pref_DivideSymbol = 2;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int. The
        // row checks the full 32-bit range survives a save and load.
        a.Pref_Operand1_Min = -2147483647 - 1;
        a.Pref_Operand1_Max = 2147483647;
        a.Pref_Operand2_Min = -12;
        a.Pref_Operand2_Max = 12;
        a.Pref_Result_Min = 5;
        a.Pref_Result_Max = 6;
        a.Pref_Operator = 6;
        a.Pref_AutoResult = true;
        a.Pref_NameField = false;
        a.Pref_PageNumbers = false;
        a.Pref_Solutions = false;
        a.Pref_Columns = 9;
        a.Pref_Sheets = 99;
        // The text is captured before the write, and Defaults is then applied, so a matching
        // result can only come from the file.
        const QString text = SettingsDocument::Text(a);
        QVERIFY(SettingsDocument::Write(path("b.ovs"), a));
        Defaults(a);
        QString read;
        QVERIFY(SettingsDocument::Read(path("b.ovs"), &read));
        SettingsDocument::Apply(read, a);
        QCOMPARE(SettingsDocument::Text(a), text);
        // The font is installed, so loading it must not raise a missing-font box.
        QVERIFY(mBoxes.shown.isEmpty());
    }

    void lineEndsReadAlike_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::newRow("LF") << "\n";
        QTest::newRow("CR") << "\r";
        QTest::newRow("CR LF") << "\r\n";
    }
    void lineEndsReadAlike()
    {
        QFETCH(QString, eol);
        const QString text = QStringLiteral("Columns=7") + eol + QStringLiteral("Sheets=3") + eol
            + QStringLiteral("Bold=True") + eol; // a line end after the last line is harmless
        SettingsDocument::Apply(text, *mApp);
        QCOMPARE(mApp->Pref_Columns, 7);
        QCOMPARE(mApp->Pref_Sheets, 3);
        QCOMPARE(mApp->Pref_Bold, true);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected"); // the whole document text afterwards
        // Builds an expected document by swapping one line of the default text, so each row states
        // only what changes.
        auto with = [](const char *from, const char *to) {
            return QString::fromLatin1(kDefaultText).replace(QLatin1String(from), QLatin1String(to));
        };
        // Keys match in any case, and the value TRUE counts as true.
        QTest::newRow("key in any case") << "bold=TRUE" << with("Bold=False", "Bold=True");
        QTest::newRow("yes is not true") << "Italic=yes" << QString::fromLatin1(kDefaultText);
        // A boolean value other than true sets the key to False rather than leaving it at its
        // default of True.
        QTest::newRow("1 is not true") << "NameField=1" << with("NameField=True", "NameField=False");
        QTest::newRow("blanks around key and value") << "  Sheets = 12 " << with("Sheets=1", "Sheets=12");
        // A value with no leading digits reads as 0.
        QTest::newRow("no number") << "Sheets=abc" << with("Sheets=1", "Sheets=0");
        QTest::newRow("negative kept") << "Columns=-3" << with("Columns=4", "Columns=-3");
        // The leading digits are read and the rest of the value is ignored, so "3x" gives 3 and
        // "2.5" gives 2.
        QTest::newRow("leading digits") << "Columns=3x" << with("Columns=4", "Columns=3");
        QTest::newRow("fraction") << "Operator=2.5" << with("Operator=0", "Operator=2");
        // A number too large for 32 bits is clamped to 2147483647 instead of wrapping.
        QTest::newRow("beyond 32 bits") << "Result_Max=99999999999" << with("Result_Max=999", "Result_Max=2147483647");
        QTest::newRow("unknown key") << "Colour=red" << QString::fromLatin1(kDefaultText);
        QTest::newRow("no equals sign") << "Columns" << QString::fromLatin1(kDefaultText);
        // A line with no key, or with no '=', is ignored and changes nothing.
        QTest::newRow("empty key") << "=5" << QString::fromLatin1(kDefaultText);
        // Only the text between the first and second '=' is the value.
        QTest::newRow("value ends at the second equals sign") << "Sheets=5=6" << with("Sheets=1", "Sheets=5");
        QTest::newRow("later line wins") << "Sheets=5\nSheets=6" << with("Sheets=1", "Sheets=6");
        // Apply does no range checking, so a symbol index of 77 or a negative operator is stored
        // as given.
        QTest::newRow("out of range kept") << "MultiplySymbol=77\nOperator=-9"
                                           << with("MultiplySymbol=0", "MultiplySymbol=77").replace("Operator=0", "Operator=-9");
    }
    void lines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        SettingsDocument::Apply(line, *mApp);
        // Comparing the whole document text checks that the row changed only the one key it names.
        QCOMPARE(SettingsDocument::Text(*mApp), expected);
        QVERIFY(mBoxes.shown.isEmpty());
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("font");
        // Null means no box is expected. The "empty" row uses a non-null empty string, so a box
        // with an empty name is expected there.
        QTest::addColumn<QString>("missing"); // the name in the box; null for no box
        const QString installed = InstalledFont();
        QTest::newRow("installed") << "Font=" + installed << installed << QString();
        // The installed-font lookup ignores case, but Pref_Font keeps the name as written.
        QTest::newRow("installed, other case") << "FONT=" + installed.toUpper() << installed.toUpper() << QString();
        QTest::newRow("not installed") << "Font=No Such Font" << "System" << "No Such Font";
        QTest::newRow("empty") << "Font=" << "System" << "";
        // The value stops at the second '=', so the installed name alone is looked up and found.
        QTest::newRow("second equals sign") << "Font=" + installed + "=B" << installed << QString();
        QTest::newRow("A=B asks for A") << "Font=A=B" << "System" << "A";
        // The desktop's fonts are always there.
        QTest::newRow("System") << "Font=System" << "System" << QString();
        QTest::newRow("SmallSystem") << "Font=SmallSystem" << "SmallSystem" << QString();
        QTest::newRow("system, other case") << "font=system" << "system" << QString();
        // However many fonts are missing, one box per load.
        QTest::newRow("three missing") << "Font=Gone One\nFont=Gone Two\r\nFont=Gone Three" << "System" << "Gone One";
        QTest::newRow("missing, then installed")
            << "Font=Gone One\nFont=" + installed << installed << "Gone One";
    }
    void fonts()
    {
        QFETCH(QString, line);
        QFETCH(QString, font);
        QFETCH(QString, missing);
        ORVANTO_REQUIRE_FONT(QFontDatabase::families().contains(InstalledFont()), InstalledFont());
        // Starting from a name no row produces shows that every row really sets Pref_Font.
        mApp->Pref_Font = QStringLiteral("Before");
        SettingsDocument::Apply(line, *mApp);
        QCOMPARE(mApp->Pref_Font, font);
        if (missing.isNull()) {
            QVERIFY(mBoxes.shown.isEmpty());
            return;
        }
        QCOMPARE(mBoxes.shown.size(), 1);
        const MessageBoxes::Message &m = mBoxes.shown.first();
        QCOMPARE(m.title, QStringLiteral("Missing Font"));
        QCOMPARE(m.icon, MessageBoxes::Icon::Warning);
        // The box names the missing font in quotes and says that the default font will be used
        // instead.
        QCOMPARE(m.message, QStringLiteral("The font \"") + missing
                                + QStringLiteral("\" is not installed on this system.\n\n"
                                                 "The default font will be used instead"));
    }

    // A thousand "Font=" lines of fonts that are not there: one box, not a thousand.
    void hostileDocumentShowsOneBox()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("Font=Missing %1\n").arg(i);
        SettingsDocument::Apply(text, *mApp);
        // Each missing font falls back to System, so the last of the thousand lines leaves System
        // too.
        QCOMPARE(mApp->Pref_Font, QStringLiteral("System"));
        QCOMPARE(mBoxes.shown.size(), 1);
        // The next load may tell again.
        SettingsDocument::Apply(QStringLiteral("Font=Missing again"), *mApp);
        QCOMPARE(mBoxes.shown.size(), 2);
    }

    // Save Settings with the defaults, then open that document: nothing is missing.
    void defaultsRoundTripWithoutABox()
    {
        mApp->Pref_Font = QStringLiteral("System");
        QVERIFY(SettingsDocument::Write(path("defaults.ovs"), *mApp));
        QString text;
        QVERIFY(SettingsDocument::Read(path("defaults.ovs"), &text));
        // The system font name is what the file starts with, and applying it back must not count
        // as missing.
        QVERIFY(text.startsWith(QStringLiteral("Font=System")));
        SettingsDocument::Apply(text, *mApp);
        QVERIFY(mBoxes.shown.isEmpty());
        QCOMPARE(mApp->Pref_Font, QStringLiteral("System"));
    }

    void failedWriteKeepsTheOldFile()
    {
        writeRaw("old.ovs", "Columns=2");
        // Read and search permission without write permission lets the old file be read but not
        // replaced.
        QVERIFY(QFile::setPermissions(mDir->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther));
        // Root ignores file permissions, so the file-system uid is switched to an unprivileged id
        // for the Write call only.
        const bool root = geteuid() == 0;
        if (root)
            setfsuid(65534); // enforce the permissions even for root
        const bool written = SettingsDocument::Write(path("old.ovs"), *mApp);
        // The uid is restored before any QVERIFY can return early, so a failure never leaves the
        // process with a changed uid.
        if (root)
            setfsuid(0);
        QVERIFY(!written);
        QCOMPARE(readAll("old.ovs"), QByteArray("Columns=2"));
        // Only the old file remains, so a failed Write leaves no partial file behind.
        QCOMPARE(QDir(mDir->path()).entryList(QDir::Files), QStringList{"old.ovs"});
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QByteArray cap = "Columns=5\n";
        // Spaces pad the text to exactly MaxSize bytes, so the first row sits exactly at the limit
        // and the second goes one byte over it.
        cap.append(QByteArray(SettingsDocument::MaxSize - cap.size(), ' '));
        QTest::newRow("exactly the cap") << cap << true;
        QTest::newRow("one byte more") << cap + ' ' << false;
        // An empty file still counts as readable, as opposed to a missing one.
        QTest::newRow("empty") << QByteArray() << true;
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        writeRaw("r.ovs", bytes);
        QString text;
        QCOMPARE(SettingsDocument::Read(path("r.ovs"), &text), readable);
    }

    void saveCommand()
    {
        RecordingFileDialogs dialogs;
        // For its scope this object routes file dialogs to `dialogs`, whose `answer` is returned
        // as the chosen path.
        const Platform::ScopedFileDialogs scopedDialogs(&dialogs);
        winMain &w = *MainWindow();
        const QString first = w.LastFile;

        // A null answer stands for a cancelled dialog. Nothing is written and LastFile stays as it
        // was.
        dialogs.answer = QString(); // cancelled
        SettingsDocument::SaveSettings(w);
        QCOMPARE(dialogs.saves.size(), 1);
        QCOMPARE(dialogs.saves.first().prompt, QStringLiteral("Select a filename and destination for the current settings"));
        // The dialog starts from LastFile.
        QCOMPARE(dialogs.saves.first().folder, first);
        QCOMPARE(dialogs.saves.first().filter, QStringLiteral("Orvanto Settings (*.ovs)"));
        QCOMPARE(w.LastFile, first);

        // A destination inside a folder that does not exist gives an error box naming that folder,
        // and LastFile stays unchanged.
        dialogs.answer = path("nowhere/x.ovs"); // a folder that does not exist
        SettingsDocument::SaveSettings(w);
        QCOMPARE(mBoxes.shown.size(), 1);
        QCOMPARE(mBoxes.shown.first().message,
                 QStringLiteral("Error writing settings file\nThe folder \"%1\" does not exist.").arg(path("nowhere")));
        QCOMPARE(w.LastFile, first);

        mApp->Pref_Columns = 7;
        dialogs.answer = path("saved.ovs");
        SettingsDocument::SaveSettings(w);
        QCOMPARE(w.LastFile, path("saved.ovs"));
        // Columns is a middle line, so it has a newline on both sides.
        QVERIFY(readAll("saved.ovs").contains("\nColumns=7\n"));
        dialogs.saves.clear();
        // After a successful save, the next dialog starts from the file just written.
        SettingsDocument::SaveSettings(w); // the next save suggests the last document
        QCOMPARE(dialogs.saves.value(0).folder, path("saved.ovs"));
    }

    void loadCommand()
    {
        RecordingFileDialogs dialogs;
        const Platform::ScopedFileDialogs scopedDialogs(&dialogs);
        winMain &w = *MainWindow();
        const QString first = w.LastFile;
        // CR LF line ends, and only two keys, so every other preference must keep its default.
        writeRaw("only-columns.ovs", "Columns=3\r\nSheets=12");

        dialogs.answer = QString();
        SettingsDocument::LoadSettings(w);
        // A load dialog passes four strings, recorded here in order.
        QCOMPARE(dialogs.opens, (QList<QStringList>{{"Load Settings", "Select a settings file to be loaded", "Load",
                                                     "Orvanto Settings (*.ovs)"}}));
        QCOMPARE(w.LastFile, first);

        dialogs.answer = path("only-columns.ovs");
        SettingsDocument::LoadSettings(w);
        QCOMPARE(mApp->Pref_Columns, 3);
        QCOMPARE(mApp->Pref_Sheets, 12);
        QCOMPARE(mApp->Pref_Operand1_Max, 999);
        // Loading also refreshes the window's edit fields, not just the App preferences.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("eColumns"))->text(), QStringLiteral("3"));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("eSheets"))->text(), QStringLiteral("12"));
        QCOMPARE(w.LastFile, path("only-columns.ovs"));
        QVERIFY(mBoxes.shown.isEmpty());
    }

    void loadFailures_data()
    {
        // A null value means the test writes no file, so the load path is missing.
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::newRow("missing") << QByteArray();
        // MaxSize newlines plus the Columns text go past the cap, and Columns must stay 4. A file
        // over the cap is refused entirely, not applied in part.
        QTest::newRow("larger than the cap") << QByteArray("Columns=2") + QByteArray(SettingsDocument::MaxSize, '\n');
    }
    void loadFailures()
    {
        QFETCH(QByteArray, bytes);
        if (!bytes.isNull())
            writeRaw("bad.ovs", bytes);
        winMain &w = *MainWindow();
        const QString first = w.LastFile;
        // This overload takes the path directly, so no file dialog is involved.
        SettingsDocument::LoadSettings(w, path("bad.ovs"));
        QCOMPARE(mBoxes.shown.size(), 1);
        QCOMPARE(mBoxes.shown.first().message, QStringLiteral("Error reading settings"));
        QCOMPARE(mApp->Pref_Columns, 4);
        QCOMPARE(w.LastFile, first);
    }

    void documentHandedToTheProgram()
    {
        writeRaw("handed.ovs", "Operand1_Max=50\n");
        // There is no window yet. The ConnectApplication wiring done in init must create one when
        // a document arrives.
        QVERIFY(!ExistingMainWindow());
        mApp->Event_OpenDocument(path("handed.ovs"));
        QVERIFY(ExistingMainWindow());
        QCOMPARE(mApp->Pref_Operand1_Max, 50);
        QCOMPARE(ExistingMainWindow()->findChild<QLineEdit *>(QStringLiteral("eMax1"))->text(), QStringLiteral("50"));
        // The handed-over document becomes LastFile, just as a loaded one does.
        QCOMPARE(ExistingMainWindow()->LastFile, path("handed.ovs"));
    }

    void unreadablePaths()
    {
        QString text;
        // A missing file, a folder and an empty path must each make Read return false.
        QVERIFY(!SettingsDocument::Read(path("missing.ovs"), &text));
        QVERIFY(!SettingsDocument::Read(mDir->path(), &text));
        QVERIFY(!SettingsDocument::Read(QString(), &text));
    }
};

// QTEST_MAIN supplies main(), which creates the application object the widgets need and runs every
// private slot with init and cleanup around each one.
QTEST_MAIN(tst_SettingsDocument)
#include "tst_SettingsDocument.moc"
