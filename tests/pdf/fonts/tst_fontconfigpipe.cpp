// The fontconfig lookup of a face that two files hold, one of which has become a named pipe since
// fontconfig listed it: a font folder of the test's own with two copies of DejaVu Sans, and a
// screen, which tells which of the two files the PDF draws.

#include "support/MissingFont.h"
#include "support/NamedPipe.h"
#include "FontLocator.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The copies of the face, in folders "one" and "two".
QString copyIn(const QTemporaryDir &dir, const QString &folder)
{
    return dir.filePath(folder + QStringLiteral("/DejaVuSans.ttf"));
}

} // namespace

class TestFontconfigPipe : public QObject
{
    Q_OBJECT

public:
    explicit TestFontconfigPipe(const QTemporaryDir &dir) : mDir(dir) {}

private:
    const QTemporaryDir &mDir;
    std::optional<FontLocator::Scoped> mScopedLocator;

private slots:
    void initTestCase()
    {
        // The screen draws the face, so that the lookup would ask it which of the two files it
        // draws.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        QCOMPARE(QRawFont::fromFont(font).familyName(), QStringLiteral("DejaVu Sans"));
    }

    void init()
    {
        // A fresh fontconfig locator, which has found nothing yet.
        mScopedLocator.emplace(nullptr);
    }

    void cleanup()
    {
        mScopedLocator.reset();
        for (const char *folder : {"one", "two"}) {
            const QString copy = copyIn(mDir, QLatin1String(folder));
            QFile::remove(copy);
            QVERIFY(QFile::copy(kDejaVuSans, copy));
        }
    }

    void aCopyThatIsAPipeIsPassedOver_data()
    {
        QTest::addColumn<QStringList>("pipes"); // the folders whose copy becomes a pipe
        QTest::addColumn<QString>("found");     // the folder of the copy found; "" for either
        // The copy that is still a file is found, without asking the screen, which might open the
        // pipe itself; with both copies pipes, one of them, which the writer refuses to read.
        QTest::newRow("first copy") << QStringList{"one"} << "two";
        QTest::newRow("second copy") << QStringList{"two"} << "one";
        QTest::newRow("both copies") << QStringList{"one", "two"} << "";
    }

    void aCopyThatIsAPipeIsPassedOver()
    {
        QFETCH(QStringList, pipes);
        QFETCH(QString, found);
        QStringList pipePaths;
        for (const QString &folder : pipes) {
            pipePaths.append(copyIn(mDir, folder));
            QVERIFY(QFile::remove(pipePaths.last()));
            QVERIFY(NamedPipe::Make(pipePaths.last()));
        }
        struct Outcome
        {
            QString path;
            qint32 error = 0;
        };
        const auto got = NamedPipe::Unblocked(pipePaths, [] {
            Outcome outcome;
            try {
                const auto font = std::make_shared<PDFFont>(QStringLiteral("DejaVu Sans"), false, false);
                outcome.path = font->FontFilePath();
                font->LoadFontData();
            } catch (const PDFDocumentException &e) {
                outcome.error = e.ErrorNumber();
            }
            return outcome;
        });
        QVERIFY2(got, "the lookup waited for a writer");
        if (found.isEmpty()) {
            QVERIFY2(got->path == copyIn(mDir, "one") || got->path == copyIn(mDir, "two"), qPrintable(got->path));
            QCOMPARE(got->error, 3);
        } else {
            QCOMPARE(got->path, copyIn(mDir, found));
            QCOMPARE(got->error, 0);
        }
    }
};

int main(int argc, char *argv[])
{
    // Before the first fontconfig call of the process, the screen's too: only the two copies are
    // installed, and fontconfig never looks at the folders again (it would open the pipes).
    const QTemporaryDir dir;
    for (const char *folder : {"one", "two"}) {
        if (!QDir(dir.path()).mkdir(QLatin1String(folder)) || !QFile::copy(kDejaVuSans, copyIn(dir, QLatin1String(folder)))) {
            std::fprintf(stderr, "%s\n", qPrintable(TestSupport::MissingFont(QStringLiteral("DejaVu Sans"), kDejaVuSans)));
            return 1;
        }
    }
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>"
                 + dir.filePath(QStringLiteral("one")).toUtf8() + "</dir>\n<dir>"
                 + dir.filePath(QStringLiteral("two")).toUtf8() + "</dir>\n<cachedir>"
                 + dir.filePath(QStringLiteral("cache")).toUtf8()
                 + "</cachedir>\n<config><rescan><int>0</int></rescan></config>\n</fontconfig>\n");
    config.close();
    qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());
    QGuiApplication app(argc, argv);
    TestFontconfigPipe test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfigpipe.moc"
