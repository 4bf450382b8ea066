#include "tSavePics.h"

#include "Graphics.h"
#include "MyGraphics.h"
#include "Random.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QThread>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace {

// Pictures being drawn at once may take at most this much memory together.
constexpr qint64 DrawingMemoryBudget = qint64(1) << 30;

// JPEG bytes of `image`, or the encoder's complaint in `error`.
QByteArray encodeJpeg(const QImage &image, QString &error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(image)) {
        error = writer.errorString();
        return {};
    }
    return bytes;
}

// The pictures of a run, one per sheet being drawn at once: a picture is made once and serves
// sheet after sheet, so a run pays for allocating and faulting in its memory only once per thread.
class PictureStock
{
public:
    PictureStock(qint32 width, qint32 height) : mWidth(width), mHeight(height) {}

    // A picture of the run's size, or a null one when memory runs short.
    std::unique_ptr<QImage> take()
    {
        {
            QMutexLocker lock(&mMutex);
            if (!mFree.empty()) {
                std::unique_ptr<QImage> picture = std::move(mFree.back());
                mFree.pop_back();
                return picture;
            }
        }
        return std::make_unique<QImage>(mWidth, mHeight, QImage::Format_RGB32);
    }

    void giveBack(std::unique_ptr<QImage> picture)
    {
        if (!picture || picture->isNull())
            return;
        QMutexLocker lock(&mMutex);
        mFree.push_back(std::move(picture));
    }

private:
    const qint32 mWidth;
    const qint32 mHeight;
    QMutex mMutex;
    std::vector<std::unique_ptr<QImage>> mFree;
};

} // namespace

struct tSavePics::SheetPictures
{
    QByteArray worksheet;
    QByteArray solution; // empty when solution sheets are off
    QString error;       // why the sheet could not be drawn or encoded
    bool solutionFailed = false;
};

tSavePics::tSavePics(QObject *parent) : ExportWorker(parent) {}

tSavePics::~tSavePics()
{
    // The body uses this object's fields: stop it before they go.
    requestCancel();
    wait();
}

QString tSavePics::FileName(const QString &setName, qint32 i, bool solution)
{
    return setName + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))
           + (solution ? QStringLiteral("_Solution.jpg") : QStringLiteral(".jpg"));
}

qint32 tSavePics::ParseSide(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < 1 || v > MaxSide)
        return 0;
    return qint32(v);
}

QString tSavePics::CheckSetName(const QString &setName)
{
    if (setName.contains(QLatin1Char('/')) || setName.contains(QLatin1Char('\\'))
        || setName.contains(QLatin1String("..")) || setName.contains(QChar(0)))
        return tr("The image set name may not contain \"/\", \"\\\" or \"..\": it names files "
                  "inside the chosen folder.");
    return {};
}

qint32 tSavePics::ClampSheets(qint32 n)
{
    return std::clamp<qint32>(n, 1, MaxSheets);
}

QString tSavePics::PartialSetNote(const QString &folder, const QString &setName, qint32 sheets, bool solutions,
                                  qint32 failedSheet, bool failedSolution, qint32 written)
{
    // The first picture of the set that the run did not write, and whether an old one stands
    // there or further on.
    const QDir dir(folder);
    const QString firstOld = [&] {
        for (qint32 sheet = failedSheet; sheet <= sheets; ++sheet) {
            for (const bool solution : {false, true}) {
                if ((solution && !solutions) || (sheet == failedSheet && !solution && failedSolution))
                    continue;
                const QString name = FileName(setName, sheet, solution);
                if (QFileInfo(dir.filePath(name)).isFile())
                    return name;
            }
        }
        return QString();
    }();
    const QString set = firstOld.isEmpty() ? tr("the set") : tr("the new set");
    const QString done = written == 1 ? tr("The first picture of %1 was written.").arg(set)
                                      : tr("The first %1 pictures of %2 were written.").arg(written).arg(set);
    if (firstOld.isEmpty())
        return written == 0 ? QString() : done + tr(" The others were not.");
    if (written == 0)
        return tr("No picture of the new set was written: the old set in this folder is unchanged.");
    return done + tr(" From \"%1\" on, the pictures of the set in this folder are still those of the old set, "
                     "unchanged.")
                      .arg(firstOld);
}

tSavePics::SheetPictures tSavePics::drawSheet(qint32 sheet, quint32 seed, QImage &picture) const
{
    SheetPictures out;
    if (picture.isNull()) {
        out.error = tr("There is not enough memory for a picture of %1 by %2 pixels.").arg(SizeX).arg(SizeY);
        return out;
    }
    picture.fill(Qt::white);

    Random rand(seed);
    ProblemGrid problems;
    {
        Graphics graphics(&picture);
        MyGraphics g(&graphics);
        DrawPage({&g, sheet, false, false, problems, Settings, rand});
    }
    if (PageDrawn)
        PageDrawn(sheet, false, problems);
    out.worksheet = encodeJpeg(picture, out.error);
    if (!out.error.isEmpty() || !Settings.solutions)
        return out;

    // The solution sheet goes over the worksheet in the same picture: the same problems in the
    // same places, now with their results.
    {
        Graphics graphics(&picture);
        MyGraphics g(&graphics);
        DrawPage({&g, sheet, true, true, problems, Settings, rand});
    }
    if (PageDrawn)
        PageDrawn(sheet, true, problems);
    out.solution = encodeJpeg(picture, out.error);
    out.solutionFailed = !out.error.isEmpty();
    return out;
}

void tSavePics::Run(ExportResult &out)
{
    out = ExportResult();
    if (f.isEmpty()) {
        out.outcome = ExportResult::Outcome::NothingToDo;
        return;
    }
    // The sheet refuses these before it starts a run; a worker driven otherwise refuses them too.
    if (SizeX < 1 || SizeY < 1 || SizeX > MaxSide || SizeY > MaxSide) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = tr("A picture of %1 by %2 pixels cannot be made: each side must be from 1 to %3 pixels.")
                          .arg(SizeX).arg(SizeY).arg(MaxSide);
        return;
    }
    if (!DrawPage) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = tr("No page layout was given to draw the sheets with.");
        return;
    }
    if (const QString bad = CheckSetName(SetName); !bad.isEmpty()) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = bad;
        return;
    }
    const qint32 sheets = ClampSheets(N);
    const QDir folder(f);

    emit UpdateProgress(sheets, 0);

    // Sheets drawn at once: one per core, as far as memory allows. Finished sheets are only JPEG
    // bytes, so several of them may wait for their turn to be written while every drawing thread
    // goes on with a later sheet: a slow sheet never leaves the other cores idle.
    const int threads = Threads > 0 ? Threads : std::max(1, QThread::idealThreadCount());
    const qint64 pictureBytes = qint64(SizeX) * SizeY * 4;
    const int drawing = int(std::clamp<qint64>(DrawingMemoryBudget / std::max<qint64>(pictureBytes, 1), 1, threads));
    const int ahead = drawing == 1 ? 2 : 3 * drawing;

    PictureStock stock(SizeX, SizeY);
    QThreadPool pool;
    pool.setMaxThreadCount(drawing);
    std::deque<std::pair<qint32, std::future<SheetPictures>>> pending;

    Random rand(Seed);
    qint32 next = 1;
    auto submit = [&] {
        while (next <= sheets && int(pending.size()) < ahead) {
            const qint32 sheet = next++;
            const quint32 sheetSeed = quint32(rand.InRange(0, 0x7fffffff));
            auto task = std::make_shared<std::packaged_task<SheetPictures()>>([this, sheet, sheetSeed, &stock] {
                std::unique_ptr<QImage> picture = stock.take();
                SheetPictures pictures = drawSheet(sheet, sheetSeed, *picture);
                stock.giveBack(std::move(picture));
                return pictures;
            });
            pending.emplace_back(sheet, task->get_future());
            pool.start([task] { (*task)(); });
        }
    };

    // A run that stops on a failure says what the folder now holds besides the cause: the pictures
    // of the new set written so far, and whether pictures of an old set of that name stand after
    // them, which the user might take for the same set.
    auto fail = [&](const QString &what, qint32 sheet, bool solution) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = what;
        if (const QString note = PartialSetNote(folder.path(), SetName, sheets, Settings.solutions, sheet, solution,
                                                qint32(out.written.size()));
            !note.isEmpty())
            out.message += QStringLiteral("\n\n") + note;
    };

    auto writeFile = [&](qint32 sheet, bool solution, const QByteArray &bytes) -> bool {
        const QString path = folder.filePath(FileName(SetName, sheet, solution));
        QString cause;
        if (!WholeFile::WriteAll(path, bytes, &cause)) {
            fail(tr("The picture \"%1\" could not be saved: %2").arg(QDir::toNativeSeparators(path), cause), sheet,
                 solution);
            return false;
        }
        out.written << path;
        return true;
    };

    // Whatever happens below, no drawing task may outlive this frame; sheets not begun are dropped.
    struct Drain {
        QThreadPool &pool;
        ~Drain()
        {
            pool.clear();
            pool.waitForDone();
        }
    } drain{pool};

    // The sheets are written in order. Cancel lets the sheet next in order (the one the user sees
    // coming) be finished and saved, worksheet and solution sheet, and drops every later one, even
    // those already drawn on other cores.
    bool cancelled = false;
    submit();
    while (!pending.empty()) {
        auto [sheet, future] = std::move(pending.front());
        pending.pop_front();
        SheetPictures pictures = future.get();

        if (!pictures.worksheet.isEmpty() && !writeFile(sheet, false, pictures.worksheet))
            return;
        if (!pictures.error.isEmpty()) {
            fail(tr("The picture \"%1\" could not be made: %2")
                     .arg(QDir::toNativeSeparators(folder.filePath(FileName(SetName, sheet, pictures.solutionFailed))),
                          pictures.error),
                 sheet, pictures.solutionFailed);
            return;
        }
        if (Settings.solutions && !writeFile(sheet, true, pictures.solution))
            return;

        // Looked at before the report: a Cancel that comes with this report or after it still
        // lets the next sheet be saved.
        cancelled = cancelRequested();
        emit UpdateProgress(sheets, sheet);
        if (cancelled)
            break;
        submit();
    }
    // A cancel that comes after the last sheet still spares the user the result dialog.
    out.outcome = cancelled || cancelRequested() ? ExportResult::Outcome::Cancelled : ExportResult::Outcome::Succeeded;
}
