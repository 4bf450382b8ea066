/*
 * Drives File > Preferences through the real menu action against a freshly started app. Each edit
 * made in the sheet should reach the app's settings, the operator list and the preferences file
 * only after OK, and Cancel should leave all three as they were. Every test starts from init's
 * state (no preferences file, a connected app, its main window and a snapshot of the file's
 * bytes), and cleanup tears that down. Message boxes are recorded for the whole run, not shown.
 */
#include "PlatformFakes.h"
#include "App.h"
#include "MathProblem.h"
#include "MenuBar1.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "Preferences.h"
#include "Startup.h"
#include "winMain.h"
#include "winPrefs.h"
#include "TestApp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <optional>

// File > Preferences as the program wires it: the sheet over the main window, and what OK and
// Cancel do to the settings, the preferences file and the main window.
class TestPreferencesCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A message box would wait for a click that never comes.
        mScopedBoxes.emplace(&mBoxes);
    }

    void cleanupTestCase()
    {
        mScopedBoxes.reset();
    }

    void init()
    {
        mFolder.emplace();
        QVERIFY(mFolder->isValid());
        // Removing the file makes each test start from default settings.
        QFile::remove(PrefsFile());
        mApp = TestSupport::StartApp();
        ConnectApplication(*mApp);
        mMain = MainWindow();
        QVERIFY(mMain);
        // The snapshot is what OK must change and Cancel must leave byte for byte.
        mFileBefore = FileText();
    }

    void cleanup()
    {
        // The sheet is deleted while its parent main window still exists, the app is reset only
        // after its windows, and the folder goes last. mMain is a QPointer, so data() is null if
        // the window is already gone.
        delete winPrefs::Existing();
        delete mMain.data();
        mApp.reset();
        mFolder.reset();
    }

    void okShowsTheNewSigns()
    {
        // Row 6 lists all four default signs; after OK, the test expects it to show the chosen
        // signs.
        QCOMPARE(mMain->pOperator->itemText(6), QStringLiteral(" +, -, \u00D7, \u00F7"));
        Bar()->Item(QStringLiteral("FilePreferences"))->trigger();
        winPrefs *prefs = winPrefs::Existing();
        QVERIFY(prefs && prefs->isVisible());
        QCOMPARE(prefs->parentWidget(), mMain.data());
        prefs->pMult->setCurrentIndex(2);
        prefs->pDiv->setCurrentIndex(1);
        prefs->cBold->setChecked(true);
        // Nothing reaches the main window or the settings before OK.
        QCOMPARE(mMain->pOperator->itemText(3), QStringLiteral(" \u00D7"));
        QCOMPARE(mApp->Pref_MultiplySymbol, 0);
        QCOMPARE(FileText(), mFileBefore);

        // OK is the only step that applies the sheet's choices.
        QTest::mouseClick(prefs->btnOK, Qt::LeftButton);
        QCOMPARE(mApp->Pref_MultiplySymbol, 2);
        QCOMPARE(mApp->Pref_DivideSymbol, 1);
        QVERIFY(mApp->Pref_Bold);
        QCOMPARE(mMain->pOperator->itemText(3), QStringLiteral(" *"));
        QCOMPARE(mMain->pOperator->itemText(4), QStringLiteral(" :"));
        QCOMPARE(mMain->pOperator->itemText(6), QStringLiteral(" +, -, *, :"));
        QCOMPARE(mMain->ExampleProblem->OperatorStrings[2], QStringLiteral("*"));
        QCOMPARE(mMain->ExampleProblem->OperatorStrings[3], QStringLiteral(":"));
        // The preferences file holds the choice at once.
        Preferences stored;
        stored.Filename = QStringLiteral("Orvanto_Prefs.plist");
        QVERIFY(stored.ReadFile());
        QCOMPARE(Preferences::ToInteger(stored.Get(QStringLiteral("MultiplySymbol"), 0)), 2);
        QCOMPARE(Preferences::ToInteger(stored.Get(QStringLiteral("DivideSymbol"), 0)), 1);
        QVERIFY(Preferences::ToBoolean(stored.Get(QStringLiteral("Bold"), false)));
        // QTRY_VERIFY keeps processing events until the sheet is gone, so closing may finish after
        // the click returns.
        QTRY_VERIFY(!winPrefs::Existing());
        QVERIFY(mBoxes.shown.isEmpty());
    }

    void cancelChangesNothing()
    {
        // The operator rows are taken before the sheet opens, so any change that Cancel lets
        // through would show up in the comparison.
        const QStringList rows = Rows();
        Bar()->Item(QStringLiteral("FilePreferences"))->trigger();
        winPrefs *prefs = winPrefs::Existing();
        QVERIFY(prefs);
        prefs->pMult->setCurrentIndex(3);
        prefs->cItalic->setChecked(true);
        QTest::mouseClick(prefs->btnCancel, Qt::LeftButton);
        QTRY_VERIFY(!winPrefs::Existing());
        QCOMPARE(Rows(), rows);
        QCOMPARE(mApp->Pref_MultiplySymbol, 0);
        QVERIFY(!mApp->Pref_Italic);
        QCOMPARE(FileText(), mFileBefore);
    }

private:
    // qobject_cast gives null if the menu widget is not a MenuBar1.
    MenuBar1 *Bar() const { return qobject_cast<MenuBar1 *>(mMain->menuWidget()); }
    QString PrefsFile() const { return mFolder->filePath(QStringLiteral("Orvanto_Prefs.plist")); }
    QByteArray FileText() const
    {
        QFile file(PrefsFile());
        // An unreadable or absent file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < mMain->pOperator->count(); ++i)
            rows.append(mMain->pOperator->itemText(i));
        return rows;
    }

    std::optional<TestSupport::PrefsFolder> mFolder;
    std::optional<Platform::ScopedMessageBoxes> mScopedBoxes;
    std::unique_ptr<App> mApp;
    // QPointer clears itself when the window is destroyed.
    QPointer<winMain> mMain;
    QByteArray mFileBefore;
    RecordingMessageBoxes mBoxes;
};

QTEST_MAIN(TestPreferencesCommand)
#include "tst_preferencesCommand.moc"
