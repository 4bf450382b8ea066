/*
 * Finds an installed font family by name, comparing letters without regard to case.
 */
#include "app/Misc.h"

#include <QFileInfo>
#include <QFontDatabase>

bool Misc::FontAvailable(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // No family matched, which includes having no families at all.
    return false;
}
