#pragma once

#include "FontLocator.h"

#include <QStringList>

// A locator over a fixed list of installed full names (put in place with FontLocator::Scoped);
// remembers every name asked for. Header only: the PDF tests reach it without the rest of the
// support library.
class FakeFontLocator : public FontLocator
{
public:
    // Each installed face (put there by Install) as "family|style", lower case (style empty for
    // the bare name), and its file.
    QHash<QString, FontFile> Installed;
    // Faces listed for their family that no name finds (put there by List): a second version of
    // an installed face, or a face of another width that shares a style with one.
    QList<QPair<QString, FontFile>> Listed;
    QStringList Asked;
    QString System = QStringLiteral("Fake Sans");

    void Install(const QString &family, const QString &style, const QString &path = QString(),
                 qint32 index = 0)
    {
        const QString k = key(family, style);
        Installed.insert(k, FontFile{path, index, style});
        if (!mHandles.contains(k))
            mHandles.append(k);
    }

    void List(const QString &family, const QString &style, const QString &path, qint32 index = 0)
    {
        Listed.append({family.toLower(), FontFile{path, index, style}});
    }

    qint32 FindFromName(const QString &family, const QString &style) override
    {
        Asked.append(style.isEmpty() ? family : family + QLatin1Char(' ') + style);
        // A face's handle is its place in the order of installing: 1 for the first.
        return qint32(mHandles.indexOf(key(family, style))) + 1;
    }

    FontFile FileOfFont(qint32 handle) override
    {
        if (handle < 1 || handle > mHandles.size())
            return {};
        return Installed.value(mHandles.at(handle - 1));
    }

    QList<FontFile> FamilyFaces(const QString &family) override
    {
        QList<FontFile> faces;
        for (auto it = Installed.cbegin(); it != Installed.cend(); ++it) {
            if (it.key().startsWith(key(family, QString())))
                faces.append(it.value());
        }
        for (const auto &[listedFamily, face] : Listed) {
            if (listedFamily == family.toLower())
                faces.append(face);
        }
        return faces;
    }

    QString DesktopFamily(const QString &name) override
    {
        const bool desktop = name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
                             || name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
        return desktop ? System : QString();
    }

private:
    QStringList mHandles;

    static QString key(const QString &family, const QString &style)
    {
        return family.toLower() + QLatin1Char('|') + style.toLower();
    }
};
