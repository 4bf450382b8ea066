/*
 * Shows a window, grabs it and checks the grab before and after saving it, returning a text that
 * names the first thing found wrong or an empty text when all is well. The grab must match the
 * window's size in device pixels and hold more than one colour, and the saved file must read back
 * with the same size and still hold more than one colour.
 */
#include "Screenshot.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace TestSupport {

namespace {

// True as soon as any pixel differs from the top-left one, so a grab of one flat colour gives
// false.
bool hasTwoColours(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

QString GrabWindow(QWidget *window, const QString &fileName)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("the window was never shown");
    const QImage shot = window->grab().toImage();
    // The grab is in device pixels: at a ratio of 2, a 284 x 366 window grabs as 568 x 732, so the
    // window's size is scaled before comparing.
    const QSize expected = window->size() * shot.devicePixelRatio();
    if (shot.isNull() || shot.size() != expected)
        return QStringLiteral("grabbed %1 x %2, the window is %3 x %4")
            .arg(shot.width()).arg(shot.height()).arg(expected.width()).arg(expected.height());
    if (!hasTwoColours(shot))
        return QStringLiteral("the grab is blank");

    // Declared outside the branch so that the temporary folder outlives the save and the read-back
    // below; it is removed when the function returns.
    QTemporaryDir scratch;
    QString folder = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        if (!scratch.isValid())
            return QStringLiteral("no temporary folder");
        folder = scratch.path();
    }
    const QString path = QDir(folder).filePath(fileName);
    if (!shot.save(path))
        return QStringLiteral("cannot save %1").arg(path);
    const QImage saved(path);
    if (saved.size() != shot.size() || !hasTwoColours(saved))
        return QStringLiteral("%1 does not read back as grabbed").arg(path);
    return QString();
}

} // namespace TestSupport
