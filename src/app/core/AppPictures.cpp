#include "AppPictures.h"

#include <QDir>
#include <QImageReader>

#include <utility>

// The pictures are compiled into this static library; referencing the resource's initialiser
// keeps the linker from dropping it.
static void initPictureResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(orvanto);
        return true;
    }();
    (void)done;
}

namespace {

struct Cache
{
    QString folder; // empty: the built-in resources
    QImage about, splash, badge;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QImage load(QImage &slot, const QString &file)
{
    if (!slot.isNull())
        return slot;
    initPictureResources();
    const QString folder = cache().folder.isEmpty() ? QStringLiteral(":/pictures") : cache().folder;
    QImageReader reader(QDir(folder).filePath(file));
    // The pictures are small; refuse anything absurd rather than allocate for it.
    reader.setAllocationLimit(64);
    QImage picture = reader.read();
    if (!picture.isNull())
        slot = picture;
    return picture;
}

} // namespace

namespace AppPictures {

QImage AboutIcon() { return load(cache().about, QStringLiteral("AboutIcon.png")); }
QImage SplashIcon() { return load(cache().splash, QStringLiteral("SplashIcon.png")); }
QImage MwVx() { return load(cache().badge, QStringLiteral("MwVx.png")); }

QString InstallFolder(QString folder)
{
    QString earlier = std::move(cache().folder);
    cache() = Cache{std::move(folder), {}, {}, {}};
    return earlier;
}

QString DocumentIconPath()
{
    initPictureResources();
    return QStringLiteral(":/pictures/DocIcon.png");
}

} // namespace AppPictures
