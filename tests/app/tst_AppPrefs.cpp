#include "support/MissingFont.h"
#include "TestApp.h"
#include "PlatformFakes.h"
#include "App.h"
#include "PrinterSetup.h"
#include "Startup.h"
#include "Preferences.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "AboutModule.h"
#include "FileAssociation.h"
#include "MemoryRegistry.h"
#include "RegistryWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <optional>

namespace {

// Bare file names; path() resolves them inside the current test's folder.
const QString kPrefs = QStringLiteral("Orvanto_Prefs.plist");
const QString kPage = QStringLiteral("Orvanto_PagePrefs.plist");
// The program identifier that the association registers and that the .ovs extension must point to.
const QString kProgIdKey = QStringLiteral("Brannock's Freeware.Orvanto.1");

// Every key a written preferences file holds, in the order Preferences::Keys returns them.
// Comparing with it shows that a write restores any missing key. The Heigth keys are spelled as
// the file holds them, so changing the spelling here alone would fail every Keys comparison.
const QStringList kKeys = {
    "ExecutableFile", "Version",
    "Pref_WinMain_Left", "Pref_WinMain_Top", "Pref_WinMain_Width", "Pref_WinMain_Heigth",
    "Pref_WinHelp_Left", "Pref_WinHelp_Top", "Pref_WinHelp_Width", "Pref_WinHelp_Heigth",
    "Font", "Bold", "Italic", "MultiplySymbol", "DivideSymbol",
    "Operand1_Min", "Operand1_Max", "Operand2_Min", "Operand2_Max", "Result_Min", "Result_Max",
    "Operator", "AutoResult", "NameField", "PageNumbers", "Solutions", "Columns", "Sheets",
    "Max_Iterations"};

// The settings as one comparable text.
QString Settings(const App &a)
{
    // Joins all settings with '|' so that one QCOMPARE checks them all at once; booleans pass
    // through QString::number, so true becomes "1".
    QStringList s;
    s << a.Pref_ExecutableFile << a.Pref_Version << a.Pref_Font << QString::number(a.Pref_Bold)
      << QString::number(a.Pref_Italic) << QString::number(a.Pref_MultiplySymbol)
      << QString::number(a.Pref_DivideSymbol) << QString::number(a.Pref_Operand1_Min)
      << QString::number(a.Pref_Operand1_Max) << QString::number(a.Pref_Operand2_Min)
      << QString::number(a.Pref_Operand2_Max) << QString::number(a.Pref_Result_Min)
      << QString::number(a.Pref_Result_Max) << QString::number(a.Pref_Operator)
      << QString::number(a.Pref_AutoResult) << QString::number(a.Pref_NameField)
      << QString::number(a.Pref_PageNumbers) << QString::number(a.Pref_Solutions)
      << QString::number(a.Pref_Columns) << QString::number(a.Pref_Sheets)
      << QString::number(a.Pref_Max_Iterations) << QString::number(a.Pref_NameFontSize)
      << QString::number(a.Pref_PageNumFontSize) << a.PageSetup;
    // Each window goes in as Top,Left,Width,Height; the order only has to match between two calls
    // of this function.
    for (const WindowSettings &w : {a.Pref_WinMain, a.Pref_WinHelp})
        s << QStringLiteral("%1,%2,%3,%4").arg(w.Top).arg(w.Left).arg(w.Width).arg(w.Height);
    return s.join(QLatin1Char('|'));
}

} // namespace

// Each private slot is one test, and each _data slot feeds the test of the same name one row at a
// time.
class tst_AppPrefs : public QObject
{
    Q_OBJECT

private:
    // Optional so that init can build a fresh folder and registry scope for every test and cleanup
    // can end them.
    std::optional<TestSupport::PrefsFolder> mFolder;
    std::optional<RegistryWriter::Scoped> mScopedRegistry;
    FakeKeyboard mKeyboard;
    std::optional<Platform::ScopedKeyboard> mScopedKeyboard;
    // Created in init and deleted in cleanup, only after the scope that installs it has been
    // reset.
    MemoryRegistry *mRegistry = nullptr;
    RecordingMessageBoxes mBoxes;
    Platform::ScopedMessageBoxes *mScopedBoxes = nullptr;

    QString path(const QString &name) const { return mFolder->filePath(name); }
    QByteArray readAll(const QString &name) const
    {
        QFile f(path(name));
        // A file that is missing or cannot be opened reads as an empty QByteArray.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the preferences file the way a new Preferences object does, apart from any App; the
    // result of ReadFile is ignored.
    Preferences stored() const
    {
        Preferences p;
        p.Filename = kPrefs;
        p.ReadFile();
        return p;
    }
    // A font of the test fonts (cmake/TestFonts.cmake) that is not the default.
    static QString installedFont() { return QStringLiteral("DejaVu Sans"); }

    // Every setting away from its default.
    static void Change(App &a)
    {
        a.Pref_Font = installedFont();
        a.Pref_Bold = true;
        a.Pref_Italic = true;
        a.Pref_MultiplySymbol = 3;
        a.Pref_DivideSymbol = 2;
        a.Pref_Operand1_Min = -5;
        // The operand bounds take the extremes of a 32-bit int, with -2147483648 written as
        // -2147483647 - 1, so the round trip must keep both ends exactly.
        a.Pref_Operand1_Max = 2147483647;
        a.Pref_Operand2_Min = -2147483647 - 1;
        a.Pref_Operand2_Max = 12;
        a.Pref_Result_Min = 1;
        a.Pref_Result_Max = 1000;
        a.Pref_Operator = 6;
        a.Pref_AutoResult = true;
        a.Pref_NameField = false;
        a.Pref_PageNumbers = false;
        a.Pref_Solutions = false;
        a.Pref_Columns = 9;
        a.Pref_Sheets = 99;
        a.Pref_Max_Iterations = 250;
        a.Pref_WinMain = WindowSettings{10, 20, 600, 550};
        a.Pref_WinHelp = WindowSettings{30, 40, 500, 400};
        // A quote and an escaped ampersand make the page-setup text a byte-exact round-trip check;
        // the file is expected to hold it plus a newline.
        a.PageSetup = QStringLiteral("<page paper=\"A4 &amp; more\"/>");
    }

private slots:
    void initTestCase()
    {
        // Nothing of a test may reach the user's own folders.
        TestSupport::UseTestFolders();
        // Change and installedFontIsKept depend on this font being among the installed families.
        ORVANTO_REQUIRE_FONT(QFontDatabase::families().contains(installedFont()), installedFont());
    }

    void init()
    {
        // A new folder for each test, so no test sees files that an earlier test wrote.
        mFolder.emplace();
        QVERIFY(mFolder->isValid());
        mRegistry = new MemoryRegistry;
        mScopedRegistry.emplace(mRegistry);
        mBoxes.shown.clear();
        mBoxes.answers.clear();
        mScopedBoxes = new Platform::ScopedMessageBoxes(&mBoxes);
        mKeyboard.held = Qt::NoModifier;
        mScopedKeyboard.emplace(&mKeyboard);
    }
    void cleanup()
    {
        // The scopes are ended before the objects they point to are deleted.
        delete mScopedBoxes;
        mScopedRegistry.reset();
        delete mRegistry;
        mFolder.reset();
        mScopedKeyboard.reset();
    }

    void firstStart_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("shift up") << false;
        QTest::newRow("shift held") << true;
    }
    void firstStart()
    {
        QFETCH(bool, shift);
        // Both rows check that Shift on a first start offers no reset: no message box appears
        // either way.
        mKeyboard.held = shift ? Qt::ShiftModifier : Qt::NoModifier;
        App a;
        a.ReadPrefs();
        QVERIFY(mBoxes.shown.isEmpty());
        QCOMPARE(a.Pref_Font, QStringLiteral("System"));
        QCOMPARE(a.Pref_Columns, 4);
        QCOMPARE(a.Pref_Sheets, 1);
        QCOMPARE(a.Pref_Max_Iterations, 100);
        QCOMPARE(a.Pref_Operand1_Max, 999);
        QCOMPARE(a.Pref_Solutions, true);
        QCOMPARE(a.Pref_NameField, true);
        QCOMPARE(a.Pref_PageNumbers, true);
        QCOMPARE(a.Pref_AutoResult, false);
        // -1 in every window field means no stored position.
        QCOMPARE(a.Pref_WinMain, (WindowSettings{-1, -1, -1, -1}));
        QCOMPARE(a.Pref_WinHelp, (WindowSettings{-1, -1, -1, -1}));
        QCOMPARE(a.PageSetup, QString());
        QCOMPARE(a.Pref_ExecutableFile, App::ExecutableFile());
        QCOMPARE(a.Pref_Version, AboutModule::ShortVersionString());
        // The association ran, and the complete file is there at once, with the stored path
        // and version still empty.
        QCOMPARE(mRegistry->Value({FileAssociation::Root, ".ovs"}), kProgIdKey);
        QCOMPARE(mRegistry->Value({FileAssociation::Root, kProgIdKey, "shell", "open", "command"}),
                 QLatin1Char('"') + App::ExecutableFile() + QStringLiteral("\" \"%1\""));
        // The file was already written during ReadPrefs, with every key present.
        Preferences p = stored();
        QCOMPARE(p.Keys(), kKeys);
        QCOMPARE(p.Get("ExecutableFile", "x").toString(), QString());
        QCOMPARE(p.Get("Version", "x").toString(), QString());
        QCOMPARE(p.Get("Pref_WinMain_Heigth", "x").toString(), QStringLiteral("-1"));
        // A first start does not create the page-setup file.
        QVERIFY(!QFile::exists(path(kPage)));
    }

    void restartRestoresEverything()
    {
        // Taken after WritePrefs, so the comparison covers exactly the values that were written.
        QString written;
        {
            App a;
            a.ReadPrefs();
            Change(a);
            a.WritePrefs();
            written = Settings(a);
        }
        QCOMPARE(stored().Keys(), kKeys);
        // The font sizes are not stored, yet Settings compares them, so the second App must arrive
        // at the same values without them.
        QVERIFY(!readAll(kPrefs).contains("FontSize"));
        QCOMPARE(readAll(kPage), QByteArray("<page paper=\"A4 &amp; more\"/>\n"));

        // A second registry whose operation count stays at zero shows that no association ran when
        // path and version both match.
        MemoryRegistry second;
        const RegistryWriter::Scoped scoped(&second);
        App b;
        b.ReadPrefs();
        QCOMPARE(Settings(b), written);
        QCOMPARE(second.Operations(), 0); // same program, same version: no association
        b.WritePrefs();
        QCOMPARE(readAll(kPage), QByteArray("<page paper=\"A4 &amp; more\"/>\n"));
    }

    void movedOrUpdatedProgram_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("associates");
        const QString exe = App::ExecutableFile();
        const QString version = AboutModule::ShortVersionString();
        QTest::newRow("unchanged") << exe << version << false;
        // An upper-cased path is not counted as moved, so the stored path is compared without
        // regard to case.
        QTest::newRow("case of the path") << exe.toUpper() << version << false;
        QTest::newRow("moved") << exe + QStringLiteral("-old") << version << true;
        // The version string only has to differ from the current one to trigger the association.
        QTest::newRow("updated") << exe << QStringLiteral("0.0.0.0.1.0") << true;
    }
    void movedOrUpdatedProgram()
    {
        QFETCH(QString, executable);
        QFETCH(QString, version);
        QFETCH(bool, associates);
        {
            App a;
            a.ReadPrefs();
            a.Pref_ExecutableFile = executable;
            a.Pref_Version = version;
            a.WritePrefs();
        }
        MemoryRegistry registry;
        const RegistryWriter::Scoped scoped(&registry);
        App b;
        b.ReadPrefs();
        QCOMPARE(registry.HasKey({FileAssociation::Root, ".ovs"}), associates);
        // An association replaces the stored path with the current executable; otherwise the
        // stored text is kept, even in upper case.
        QCOMPARE(b.Pref_ExecutableFile, associates ? App::ExecutableFile() : executable);
    }

    void shiftHeldOffersReset_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void shiftHeldOffersReset()
    {
        QFETCH(bool, agree);
        QString changed;
        {
            App a;
            a.ReadPrefs();
            Change(a);
            a.WritePrefs();
            changed = Settings(a);
        }
        mKeyboard.held = Qt::ShiftModifier;
        // The queued answer is what the recording box gives to the reset question: Action agrees
        // to reset, Cancel keeps the settings.
        mBoxes.answers = {agree ? MessageBoxes::Button::Action : MessageBoxes::Button::Cancel};
        App b;
        b.ReadPrefs();
        QCOMPARE(mBoxes.shown.size(), 1);
        const MessageBoxes::Message &m = mBoxes.shown.first();
        QCOMPARE(m.title, QStringLiteral("Orvanto - Reset Settings?"));
        QCOMPARE(m.message, QStringLiteral("Do you want to revert to the application default settings?\n\n"
                                           "The current application preferences will be overwritten."));
        QCOMPARE(m.icon, MessageBoxes::Icon::Question);
        QCOMPARE(m.actionCaption, QStringLiteral("OK"));
        QCOMPARE(m.cancelCaption, QStringLiteral("Cancel"));
        if (agree) {
            QCOMPARE(b.Pref_Columns, 4);
            QCOMPARE(b.Pref_Font, QStringLiteral("System"));
            QCOMPARE(b.PageSetup, QString());
            // Both files stay deleted until the preferences are next written.
            QVERIFY(!QFile::exists(path(kPrefs)));
            QVERIFY(!QFile::exists(path(kPage)));
        } else {
            // Declining leaves every changed setting as it was read from the file.
            QCOMPARE(Settings(b), changed);
        }
    }

    void storedValuesAreTakenAsTheyAre()
    {
        // A hand-edited file: a font nobody has, a missing key, out-of-range numbers, junk.
        QFile f(path(kPrefs));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<key>Font</key><string>No Such Font Anywhere</string>"
                "<key>Sheets</key><string>2147483647</string>"
                "<key>Max_Iterations</key><string>-7</string>"
                "<key>Operator</key><string>99</string>"
                "<key>MultiplySymbol</key><string>-1</string>"
                "<key>Columns</key><string>many</string>"
                "<key>Bold</key><string>TRUE</string>");
        f.close();
        App a;
        a.ReadPrefs();
        // A font that is not installed falls back to System, while out-of-range numbers are kept
        // as stored: 2147483647 sheets, -7 iterations, operator 99 and sign -1.
        QCOMPARE(a.Pref_Font, QStringLiteral("System"));
        QCOMPARE(a.Pref_Sheets, 2147483647);
        QCOMPARE(a.Pref_Max_Iterations, -7);
        QCOMPARE(a.Pref_Operator, 99);
        QCOMPARE(a.Pref_MultiplySymbol, -1);
        // Text that is not a number reads as 0, and TRUE in capitals counts as true.
        QCOMPARE(a.Pref_Columns, 0);
        QCOMPARE(a.Pref_Bold, true);
        QCOMPARE(a.Pref_Solutions, true); // missing: its default
        a.WritePrefs();
        Preferences p = stored();
        QCOMPARE(p.Keys(), kKeys); // the missing keys are back
        // The next write stores the fallback font, not the hand-written name.
        QCOMPARE(p.Get("Font", "").toString(), QStringLiteral("System"));
    }

    // A registration that failed is not recorded, so the next start tries again.
    void failedRegistrationIsTriedAgain()
    {
        // Makes the registry refuse the association's root, so registration fails on this start.
        mRegistry->RefuseRoot(FileAssociation::Root);
        {
            App a;
            a.ReadPrefs();
            QCOMPARE(a.Pref_ExecutableFile, QString());
            QCOMPARE(a.Pref_Version, QString());
            a.WritePrefs();
        }
        // An empty ExecutableFile in the file makes the next start differ from the current
        // program, so it associates again.
        QCOMPARE(stored().Get("ExecutableFile", "x").toString(), QString());

        MemoryRegistry working;
        const RegistryWriter::Scoped scoped(&working);
        App b;
        b.ReadPrefs();
        QCOMPARE(working.Value({FileAssociation::Root, ".ovs"}), kProgIdKey);
        QCOMPARE(b.Pref_ExecutableFile, App::ExecutableFile());
        QCOMPARE(b.Pref_Version, AboutModule::ShortVersionString());
    }

    // The document type carries our own icon, a picture of the program's resources.
    void registrationNamesTheDocumentIcon()
    {
        App a;
        a.ReadPrefs();
        const QString icon = mRegistry->Value({FileAssociation::Root, kProgIdKey, "DefaultIcon"});
        QCOMPARE(icon, App::DocumentIconPath());
        // The icon path must load as a 256 by 256 image.
        QImage picture(icon);
        QVERIFY2(!picture.isNull(), qPrintable(icon));
        QCOMPARE(picture.size(), QSize(256, 256));
    }

    // A preferences file that is there but cannot be read is neither used nor lost: the defaults
    // serve the run, the user is told once, and the next write keeps the file as a backup.
    void unreadableFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder"); // a folder stands where the file should be
        QByteArray large = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>Columns</key>\n\t\n\t<string>7</string>\n";
        // Spaces pad the content past Preferences::MaxFileSize, so only its size, not its
        // structure, makes the file unreadable.
        large += QByteArray(Preferences::MaxFileSize, ' ');
        large += "\t</dict>\n</plist>\n";
        QTest::newRow("over the size cap") << large << false;
        QTest::newRow("cut off in the header") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist ver") << false;
        QTest::newRow("someone else's text") << QByteArray("Columns = 7\nSheets = 3\n") << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unreadableFileIsKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        if (folder) {
            QVERIFY(QDir().mkpath(path(kPrefs)));
        } else {
            QFile f(path(kPrefs));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), qint64(content.size()));
        }

        {
            App a;
            a.ReadPrefs();
            QCOMPARE(a.Pref_Columns, 4);
            QCOMPARE(a.Pref_Sheets, 1);
            QVERIFY(a.PrefsUnreadable());
            QCOMPARE(mBoxes.shown.size(), 1);
            const MessageBoxes::Message said = mBoxes.shown.first();
            QVERIFY2(said.explanation.contains(path(kPrefs)), qPrintable(said.explanation));
            // The explanation names both the file and the backup name it will be moved to.
            QVERIFY2(said.explanation.contains(kPrefs + QStringLiteral(".bak")), qPrintable(said.explanation));
            // Left in place, untouched.
            if (folder)
                QVERIFY(QFileInfo(path(kPrefs)).isDir());
            else
                QCOMPARE(readAll(kPrefs), content);
            // No backup exists until the preferences are written.
            QVERIFY(!QFileInfo::exists(path(kPrefs + ".bak")));

            // Said once a run.
            a.ReadPrefs();
            QCOMPARE(mBoxes.shown.size(), 1);

            a.Pref_Columns = 6;
            a.WritePrefs();
            // A successful write clears the unreadable state.
            QVERIFY(!a.PrefsUnreadable());
        }
        // The unreadable file is the backup now; the new file holds the settings.
        if (folder)
            QVERIFY(QFileInfo(path(kPrefs + ".bak")).isDir());
        else
            QCOMPARE(readAll(kPrefs + ".bak"), content);
        App b;
        b.ReadPrefs();
        QVERIFY(!b.PrefsUnreadable());
        QCOMPARE(b.Pref_Columns, 6);
        QCOMPARE(mBoxes.shown.size(), 1);
        // Written again: the backup stays the unreadable file, not the good one.
        b.WritePrefs();
        if (!folder)
            QCOMPARE(readAll(kPrefs + ".bak"), content);
    }

    // Each unreadable file is kept beside the earlier ones: a backup is never replaced.
    void everyUnreadableFileGetsABackupOfItsOwn()
    {
        const QList<QByteArray> garbage = {"first garbage\n", "second garbage\n", "third garbage\n"};
        // Backup names run .bak, .bak.2, .bak.3, and each later unreadable file takes the next one
        // in this list.
        const QStringList backups = {kPrefs + ".bak", kPrefs + ".bak.2", kPrefs + ".bak.3"};
        for (int i = 0; i < garbage.size(); ++i) {
            {
                QFile f(path(kPrefs));
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(garbage.at(i));
            }
            mBoxes.shown.clear();
            App a;
            a.ReadPrefs();
            QVERIFY(a.PrefsUnreadable());
            QCOMPARE(mBoxes.shown.size(), 1);
            // The message names the backup the file will become.
            const QString said = mBoxes.shown.first().explanation;
            QVERIFY2(said.contains(QLatin1Char('"') + backups.at(i) + QLatin1Char('"')), qPrintable(said));
            a.WritePrefs();
            QVERIFY(!a.PrefsUnreadable());
            // Every earlier backup still holds its own garbage after each new write.
            for (int j = 0; j <= i; ++j)
                QCOMPARE(readAll(backups.at(j)), garbage.at(j));
            QVERIFY(!QFileInfo::exists(path(kPrefs + ".bak." + QString::number(i + 3))));
            QCOMPARE(stored().Keys(), kKeys);
        }
    }

    // A page-setup file the page layout cannot use (paper beyond any real size) stays as it is,
    // the default page setup serves, and the user is told once.
    void unusablePageSetupIsKeptAndToldOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason"); // empty: usable, nothing is said
        // Starts from the text a default PrinterSetup produces, so each bad row differs from a
        // usable text in a single attribute.
        const QString ours = PrinterSetup().SetupString();
        QString paper = ours;
        // The width, and below it the left margin, are set past the cap that the expected reason
        // names.
        paper.replace(QRegularExpression(QStringLiteral("width=\"[0-9.]+\"")), QStringLiteral("width=\"100000\""));
        QString margins = ours;
        margins.replace(QRegularExpression(QStringLiteral("left=\"[0-9.]+\"")), QStringLiteral("left=\"7201\""));
        QVERIFY(paper != ours && margins != ours);
        QTest::newRow("paper beyond the cap") << paper << "larger than 100 inches";
        QTest::newRow("margins beyond the cap") << margins << "larger than 100 inches";
        QTest::newRow("someone else's XML") << QStringLiteral("<page paper=\"A4\"/>") << "no page setup";
        QTest::newRow("a usable setup") << ours << QString();
    }
    void unusablePageSetupIsKeptAndToldOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // The file holds the text plus a newline, yet PageSetup must equal the text alone, so
        // reading drops the trailing newline.
        const QByteArray bytes = text.toUtf8() + '\n';
        {
            QFile f(path(kPage));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        App a;
        ConnectApplication(a);
        a.ReadPrefs();
        // PageSetup keeps the file's text even when it is unusable; only the layout built from it
        // falls back to the default.
        QCOMPARE(a.PageSetup, text);
        if (reason.isEmpty()) {
            QVERIFY(mBoxes.shown.isEmpty());
            return;
        }
        QCOMPARE(mBoxes.shown.size(), 1);
        const MessageBoxes::Message said = mBoxes.shown.first();
        QCOMPARE(said.message, QStringLiteral("Your page setup could not be used."));
        QVERIFY2(said.explanation.contains(path(kPage)), qPrintable(said.explanation));
        QVERIFY2(said.explanation.contains(reason), qPrintable(said.explanation));
        // The default serves.
        const PrinterSetup used = PrinterSetup::ForSetupText(a.PageSetup);
        const PrinterSetup standard;
        QCOMPARE(used.PageWidth(), standard.PageWidth());
        QCOMPARE(used.PageHeight(), standard.PageHeight());
        // Once a run, and the file stays as it was.
        a.ReadPrefs();
        QCOMPARE(mBoxes.shown.size(), 1);
        a.WritePrefs();
        // Writing the preferences leaves the unusable page-setup file exactly as it was, byte for
        // byte.
        QCOMPARE(readAll(kPage), bytes);
    }

    // An empty file is as good as none: replaced at once, no message, no backup.
    void emptyFileIsAFirstStart()
    {
        QFile f(path(kPrefs));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        App a;
        a.ReadPrefs();
        QVERIFY(!a.PrefsUnreadable());
        QVERIFY(mBoxes.shown.isEmpty());
        // ReadPrefs alone has already replaced the empty file with a complete one.
        QCOMPARE(stored().Keys(), kKeys);
        QVERIFY(!QFileInfo::exists(path(kPrefs + ".bak")));
    }

    void installedFontIsKept()
    {
        const QString font = installedFont();
        {
            App a;
            a.ReadPrefs();
            // Unlike an unknown font, which falls back to System, an upper-cased name of an
            // installed font is kept as written.
            a.Pref_Font = font.toUpper();
            a.WritePrefs();
        }
        App b;
        b.ReadPrefs();
        QCOMPARE(b.Pref_Font, font.toUpper());
    }
};

// QTEST_MAIN supplies main and runs every private slot in declaration order, with init and cleanup
// around each test.
QTEST_MAIN(tst_AppPrefs)
#include "tst_AppPrefs.moc"
