#include "TestApp.h"
#include "PlatformFakes.h"
#include "App.h"
#include "Preferences.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "AboutModule.h"
#include "FileAssociation.h"
#include "MemoryRegistry.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPrefs = QStringLiteral("Orvanto_Prefs.plist");
const QString kPage = QStringLiteral("Orvanto_PagePrefs.plist");
const QString kProgIdKey = QStringLiteral("Brannock's Freeware.Orvanto.1");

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
    for (const WindowSettings &w : {a.Pref_WinMain, a.Pref_WinHelp})
        s << QStringLiteral("%1,%2,%3,%4").arg(w.Top).arg(w.Left).arg(w.Width).arg(w.Height);
    return s.join(QLatin1Char('|'));
}

} // namespace

class tst_AppPrefs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *mDir = nullptr;
    MemoryRegistry *mRegistry = nullptr;
    RecordingMessageBoxes mBoxes;
    Platform::ScopedMessageBoxes *mScopedBoxes = nullptr;

    QString path(const QString &name) const { return QDir(mDir->path()).filePath(name); }
    QByteArray readAll(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Preferences stored() const
    {
        Preferences p;
        p.Filename = kPrefs;
        p.ReadFile();
        return p;
    }
    static QString installedFont() { return QFontDatabase::families().value(0); }

    // Every setting away from its default.
    static void Change(App &a)
    {
        a.Pref_Font = installedFont();
        a.Pref_Bold = true;
        a.Pref_Italic = true;
        a.Pref_MultiplySymbol = 3;
        a.Pref_DivideSymbol = 2;
        a.Pref_Operand1_Min = -5;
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
        a.PageSetup = QStringLiteral("<page paper=\"A4 &amp; more\"/>");
    }

private slots:
    void initTestCase()
    {
        // Nothing of a test may reach the user's own folders.
        TestSupport::UseTestFolders();
    }

    void init()
    {
        mDir = new QTemporaryDir;
        QVERIFY(mDir->isValid());
        Preferences::SetFolderOverride(mDir->path());
        mRegistry = new MemoryRegistry;
        RegistryWriter::SetOverride(mRegistry);
        mBoxes.shown.clear();
        mBoxes.answers.clear();
        mScopedBoxes = new Platform::ScopedMessageBoxes(&mBoxes);
        Preferences::SetShiftKeyOverride(false);
    }
    void cleanup()
    {
        delete mScopedBoxes;
        RegistryWriter::SetOverride(nullptr);
        delete mRegistry;
        Preferences::SetFolderOverride(QString());
        Preferences::SetShiftKeyOverride(std::nullopt);
        delete mDir;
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
        Preferences::SetShiftKeyOverride(shift);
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
        Preferences p = stored();
        QCOMPARE(p.Keys(), kKeys);
        QCOMPARE(p.Get("ExecutableFile", "x").toString(), QString());
        QCOMPARE(p.Get("Version", "x").toString(), QString());
        QCOMPARE(p.Get("Pref_WinMain_Heigth", "x").toString(), QStringLiteral("-1"));
        QVERIFY(!QFile::exists(path(kPage)));
    }

    void restartRestoresEverything()
    {
        QString written;
        {
            App a;
            a.ReadPrefs();
            Change(a);
            a.WritePrefs();
            written = Settings(a);
        }
        QCOMPARE(stored().Keys(), kKeys);
        QVERIFY(!readAll(kPrefs).contains("FontSize"));
        QCOMPARE(readAll(kPage), QByteArray("<page paper=\"A4 &amp; more\"/>\n"));

        MemoryRegistry second;
        RegistryWriter::SetOverride(&second);
        App b;
        b.ReadPrefs();
        QCOMPARE(Settings(b), written);
        QCOMPARE(second.Operations(), 0); // same program, same version: no association
        b.WritePrefs();
        QCOMPARE(readAll(kPage), QByteArray("<page paper=\"A4 &amp; more\"/>\n"));
        RegistryWriter::SetOverride(mRegistry);
    }

    void movedOrUpdatedProgram_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("associates");
        const QString exe = App::ExecutableFile();
        const QString version = AboutModule::ShortVersionString();
        QTest::newRow("unchanged") << exe << version << false;
        QTest::newRow("case of the path") << exe.toUpper() << version << false;
        QTest::newRow("moved") << exe + QStringLiteral("-old") << version << true;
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
        RegistryWriter::SetOverride(&registry);
        App b;
        b.ReadPrefs();
        QCOMPARE(registry.HasKey({FileAssociation::Root, ".ovs"}), associates);
        QCOMPARE(b.Pref_ExecutableFile, associates ? App::ExecutableFile() : executable);
        RegistryWriter::SetOverride(mRegistry);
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
        Preferences::SetShiftKeyOverride(true);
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
        QCOMPARE(a.Pref_Font, QStringLiteral("System"));
        QCOMPARE(a.Pref_Sheets, 2147483647);
        QCOMPARE(a.Pref_Max_Iterations, -7);
        QCOMPARE(a.Pref_Operator, 99);
        QCOMPARE(a.Pref_MultiplySymbol, -1);
        QCOMPARE(a.Pref_Columns, 0);
        QCOMPARE(a.Pref_Bold, true);
        QCOMPARE(a.Pref_Solutions, true); // missing: its default
        a.WritePrefs();
        Preferences p = stored();
        QCOMPARE(p.Keys(), kKeys); // the missing keys are back
        QCOMPARE(p.Get("Font", "").toString(), QStringLiteral("System"));
    }

    void installedFontIsKept()
    {
        const QString font = installedFont();
        {
            App a;
            a.ReadPrefs();
            a.Pref_Font = font.toUpper();
            a.WritePrefs();
        }
        App b;
        b.ReadPrefs();
        QCOMPARE(b.Pref_Font, font.toUpper());
    }
};

QTEST_MAIN(tst_AppPrefs)
#include "tst_AppPrefs.moc"
