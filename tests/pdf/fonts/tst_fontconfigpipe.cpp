// The fontconfig lookup of a face that two files hold, one of which has become a named pipe since
// fontconfig listed it: a font folder of the test's own with two copies of DejaVu Sans, told apart
// by the date their 'head' tables were last changed, and a screen, which draws one of them. Qt
// opens the file it draws again on every thread that asks it: the copy turned into a pipe is
// always the one the screen draws, which the lookup would ask the screen about.

#include "support/MissingFont.h"
#include "support/NamedPipe.h"
#include "support/OwnFontFolders.h"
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

// Puts the copy into its folder: in "two" with the last byte of the date its 'head' table was
// changed made another, so that the tables of the face the screen draws tell which copy it is.
bool putCopy(const QTemporaryDir &dir, const QString &folder)
{
    QFile original(kDejaVuSans);
    if (!original.open(QIODevice::ReadOnly))
        return false;
    QByteArray font = original.readAll();
    if (folder == QLatin1String("two")) {
        const auto u16 = [&](qsizetype at) { return (quint8(font.at(at)) << 8) | quint8(font.at(at + 1)); };
        const auto u32 = [&](qsizetype at) { return (quint32(u16(at)) << 16) | quint32(u16(at + 2)); };
        const int tables = u16(4);
        qsizetype head = -1;
        for (int i = 0; i < tables && head < 0; ++i) {
            if (font.mid(12 + 16 * i, 4) == "head")
                head = qsizetype(u32(12 + 16 * i + 8));
        }
        if (head < 0 || head + 36 > font.size())
            return false;
        font[head + 35] = char(font.at(head + 35) ^ 1); // 'modified', a LONGDATETIME at 28
    }
    QFile copy(copyIn(dir, folder));
    return copy.open(QIODevice::WriteOnly | QIODevice::Truncate) && copy.write(font) == font.size();
}

// Which copy a face's tables are: "one", "two", or "" for neither.
QString copyWithHead(const QTemporaryDir &dir, const QByteArray &head)
{
    for (const char *folder : {"one", "two"}) {
        QFile file(copyIn(dir, QLatin1String(folder)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (QRawFont(file.readAll(), 12).fontTable("head") == head)
            return QLatin1String(folder);
    }
    return QString();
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
    QString mScreenCopy; // the folder of the copy the screen draws

private slots:
    void initTestCase()
    {
        // The screen draws one of the copies.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        const QRawFont screen = QRawFont::fromFont(font);
        QCOMPARE(screen.familyName(), QStringLiteral("DejaVu Sans"));
        mScreenCopy = copyWithHead(mDir, screen.fontTable("head"));
        QVERIFY2(!mScreenCopy.isEmpty(), "the screen draws neither copy");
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
            QFile::remove(copyIn(mDir, QLatin1String(folder)));
            QVERIFY(putCopy(mDir, QLatin1String(folder)));
        }
    }

    void aCopyThatIsAPipeIsPassedOver_data()
    {
        QTest::addColumn<bool>("both"); // both copies are pipes, else the one the lookup chooses
        // The copy that is still a file is found, without asking the screen, which would open the
        // pipe itself; with both copies pipes, one of them, which the writer refuses to read.
        QTest::newRow("the copy the lookup chooses") << false;
        QTest::newRow("both copies") << true;
    }

    void aCopyThatIsAPipeIsPassedOver()
    {
        QFETCH(bool, both);
        // With both copies files, the lookup chooses the copy the screen draws.
        const QString chosen = PDFFont(QStringLiteral("DejaVu Sans"), false, false).FontFilePath();
        QCOMPARE(chosen, copyIn(mDir, mScreenCopy));
        const QString other = copyIn(mDir, mScreenCopy == QLatin1String("one") ? QStringLiteral("two") : QStringLiteral("one"));
        mScopedLocator.emplace(nullptr);

        QStringList pipePaths{chosen};
        if (both)
            pipePaths.append(other);
        for (const QString &path : std::as_const(pipePaths)) {
            QVERIFY(QFile::remove(path));
            QVERIFY(NamedPipe::Make(path));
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
        if (both) {
            QVERIFY2(pipePaths.contains(got->path), qPrintable(got->path));
            QCOMPARE(got->error, 3);
        } else {
            QCOMPARE(got->path, other);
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
        if (!QDir(dir.path()).mkdir(QLatin1String(folder)) || !putCopy(dir, QLatin1String(folder))) {
            std::fprintf(stderr, "%s\n", qPrintable(TestSupport::MissingFont(QStringLiteral("DejaVu Sans"), kDejaVuSans)));
            return 1;
        }
    }
    if (!TestSupport::UseOwnFontFolders(QDir(dir.path()), {dir.filePath(QStringLiteral("one")), dir.filePath(QStringLiteral("two"))}))
        return 1;
    QGuiApplication app(argc, argv);
    TestFontconfigPipe test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfigpipe.moc"
