/*
 * Qt Test suite for the splash window. It checks the window's fixed size and frameless flag, its
 * label texts, the two label layouts chosen by Show's argument, and how UpdateProgress reveals and
 * fills the activity label and progress bar. It also covers the point-size search done by
 * FitNameSize and how the icon is drawn from a picture folder. Each test runs inside a
 * ScopedFolder set up by init and cleared by cleanup. The icon tests open a second ScopedFolder on
 * a temporary directory before the splash is built.
 */
#include "AppPictures.h"
#include "AboutModule.h"
#include "WinSplash.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The splash window: its texts, its two layouts, the name fitting and the icon.
class TestWinSplash : public QObject
{
    Q_OBJECT
    // The built-in pictures, freshly loaded in every test.
    std::optional<AppPictures::ScopedFolder> mBuiltIn;

private slots:
    // A fresh ScopedFolder for every test, built with an empty path.
    void init() { mBuiltIn.emplace(QString()); }
    // Destroying it after each test keeps one test's folder scope from lasting into the next.
    void cleanup() { mBuiltIn.reset(); }

    void texts()
    {
        WinSplash splash;
        // The size is fixed on construction, before Show is ever called.
        QCOMPARE(splash.size(), QSize(500, 200));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.StatAppName->text(), QStringLiteral("Orvanto"));
        QVERIFY(splash.StatAppName->font().bold());
        QCOMPARE(splash.StatAppName->font().pointSize(), 24);
        QCOMPARE(splash.StatAppVersion->text(),
                 QStringLiteral("Version ") + AboutModule::VersionString(AboutModule::CurrentVersion()));
        QCOMPARE(splash.StatAppCopyright->text(), AboutModule::CopyrightString());
        // Construction alone never shows the window; only Show does.
        QVERIFY(!splash.isVisible());
    }

    void layouts_data()
    {
        QTest::addColumn<bool>("withProgress");
        // One expected top per widget; with progress, every row moves up, e.g. the name from 35 to
        // 14.
        QTest::addColumn<QList<int>>("tops"); // name, version, copyright, activity, progress
        QTest::newRow("without progress") << false << QList<int>{35, 93, 131, 236, 258};
        QTest::newRow("with progress") << true << QList<int>{14, 68, 104, 142, 161};
    }

    void layouts()
    {
        QFETCH(bool, withProgress);
        QFETCH(QList<int>, tops);
        WinSplash splash;
        splash.Show(withProgress);
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.StatAppName->y(), tops[0]);
        QCOMPARE(splash.StatAppVersion->y(), tops[1]);
        QCOMPARE(splash.StatAppCopyright->y(), tops[2]);
        QCOMPARE(splash.StatActivity->y(), tops[3]);
        QCOMPARE(splash.pProgress->y(), tops[4]);
        // In both layouts Show leaves the activity label and bar hidden until UpdateProgress runs.
        QVERIFY(splash.StatActivity->isHidden());
        QVERIFY(splash.pProgress->isHidden());
        // The name column keeps the same x and width in both layouts; 175 + 289 ends at 464 inside
        // the 500-wide window.
        QCOMPARE(splash.StatAppName->x(), 175);
        QCOMPARE(splash.StatAppName->width(), 289);

        // A value of 50 is read against a maximum of 100.
        splash.UpdateProgress(QStringLiteral("Loading"), 50);
        QCOMPARE(splash.StatActivity->text(), QStringLiteral("Loading"));
        QVERIFY(!splash.StatActivity->isHidden());
        QVERIFY(!splash.pProgress->isHidden());
        QCOMPARE(splash.pProgress->maximum(), 100);
        QCOMPARE(splash.pProgress->value(), 50);
        // Only the layout with progress brings them inside the window.
        QCOMPARE(splash.rect().contains(splash.pProgress->geometry()), withProgress);

        // A negative amount turns the bar into a busy indicator, with maximum 0 and value -1.
        splash.UpdateProgress(QStringLiteral("Waiting"), -1);
        QCOMPARE(splash.pProgress->maximum(), 0);
        QCOMPARE(splash.pProgress->value(), -1);
    }

    void fitName_data()
    {
        QTest::addColumn<double>("extra"); // the width offered beyond the name's width at 24 points
        QTest::addColumn<bool>("keeps24");
        QTest::newRow("narrower than the label") << 0.5 << true;
        // FitNameSize keeps 24 points only when strictly more width is offered than the name
        // needs; equal width already drops it.
        QTest::newRow("exactly as wide is too wide") << 0.0 << false;
    }

    void fitName()
    {
        QFETCH(double, extra);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setBold(true);
        font.setPointSize(24);
        const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Orvanto"));
        const int size = WinSplash::FitNameSize(font, QStringLiteral("Orvanto"), width + extra);
        QTEST(size == 24, "keeps24");
        // In both rows the size stays at 24 or falls by a single point.
        QVERIFY(size >= 23);
    }

    void fitNameNeverFits()
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setBold(true);
        // When no size fits, even with zero width, FitNameSize returns 12.
        QCOMPARE(WinSplash::FitNameSize(font, QStringLiteral("An application name far too long to fit"), 289), 12);
        QCOMPARE(WinSplash::FitNameSize(font, QStringLiteral("Orvanto"), 0), 12);
    }

    // The icon is drawn stretched over its 128 x 128 canvas.
    void icon_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("256 x 256 at half size") << QSize(256, 256);
        QTest::newRow("100 x 50 stretched") << QSize(100, 50);
        QTest::newRow("128 x 128") << QSize(128, 128);
    }

    void icon()
    {
        QFETCH(QSize, pictureSize);
        QTemporaryDir dir;
        // Four quadrants: red, green / blue, black.
        QImage picture(pictureSize, QImage::Format_RGB32);
        // Quadrant borders fall at half of each side, e.g. 50 and 25 for a 100 x 50 picture.
        const int hw = pictureSize.width() / 2, hh = pictureSize.height() / 2;
        for (int y = 0; y < pictureSize.height(); ++y)
            for (int x = 0; x < pictureSize.width(); ++x)
                picture.setPixelColor(x, y, y < hh ? (x < hw ? Qt::red : Qt::green) : (x < hw ? Qt::blue : Qt::black));
        QVERIFY(picture.save(dir.filePath(QStringLiteral("SplashIcon.png"))));
        // The picture is saved and its folder scoped before the splash is constructed, so the
        // splash is built from it.
        const AppPictures::ScopedFolder scoped(dir.path());

        WinSplash splash;
        splash.Show(false);
        const QImage canvas = splash.cvSplashIcon->grab().toImage();
        QCOMPARE(canvas.size(), QSize(128, 128));
        // Points 10 and 117 stay inside one quadrant at any stretch; for 256 x 256, (117, 10) maps
        // to picture pixel (234, 20), which is green.
        QCOMPARE(canvas.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(117, 10), QColor(Qt::green));
        QCOMPARE(canvas.pixelColor(10, 117), QColor(Qt::blue));
        QCOMPARE(canvas.pixelColor(117, 117), QColor(Qt::black));
        // The exact corners carry the quadrant colours, so the picture fills the canvas with no
        // margin.
        QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(127, 127), QColor(Qt::black));
    }

    // Without its picture the splash opens with an empty (white) canvas all the same.
    void missingIcon()
    {
        QTemporaryDir dir;
        const AppPictures::ScopedFolder scoped(dir.path());
        WinSplash splash;
        splash.Show(false);
        const QImage canvas = splash.cvSplashIcon->grab().toImage();
        // An empty folder leaves even the canvas centre white.
        QCOMPARE(canvas.pixelColor(64, 64), QColor(Qt::white));
        splash.close();
        QVERIFY(!splash.isVisible());
    }

    // What a person sees: the built-in icon and the texts on white. Kept as a picture when
    // ORVANTO_GRAB_DIR names a folder.
    void grab()
    {
        WinSplash splash;
        splash.Show(false);
        const QImage shot = splash.grab().toImage();
        QCOMPARE(shot.size(), QSize(500, 200));
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(495, 195), QColor(Qt::white));
        // The icon and the name put dark pixels where they stand.
        auto darkIn = [&](const QRect &r) {
            // Counts pixels whose grey level is below 128, with both rectangle edges included.
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += qGray(shot.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(darkIn(QRect(35, 35, 128, 128)) > 100);
        QVERIFY(darkIn(QRect(175, 35, 289, 46)) > 100);
        QVERIFY(darkIn(QRect(175, 93, 289, 21)) > 20);
        QVERIFY(darkIn(QRect(175, 131, 289, 32)) > 20);
        // The screenshot is written only when the variable is set and non-empty.
        const QByteArray folder = qgetenv("ORVANTO_GRAB_DIR");
        if (!folder.isEmpty())
            QVERIFY(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("splash.png"))));
    }
};

QTEST_MAIN(TestWinSplash)
#include "tst_winsplash.moc"
