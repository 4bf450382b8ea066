#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

#include "ScopedInstall.h"

// Finds an installed font face by family and style and hands back its file. The font object asks
// the process-wide locator; tests put a fake in its place with FontLocator::Scoped.
class FontLocator
{
public:
    // The file of a face found by FindFromName: the font file and the face's index inside it;
    // FamilyFaces also gives the face's style as the locator lists it ("Medium Italic").
    struct FontFile
    {
        QString Path;
        qint32 FaceIndex = 0;
        QString Style;
    };

    virtual ~FontLocator() = default;

    // The face whose family is `family` and whose style is `style` ("Bold Italic", "Regular"...),
    // both compared without regard to case, as a non-zero handle; 0 when no such face is
    // installed. An empty style asks for the face whose full name is the family name alone.
    // Never a substitute: a family that is not installed is not found.
    virtual qint32 FindFromName(const QString &family, const QString &style) = 0;
    // The file of a handle given by FindFromName; an empty path for an unknown handle.
    virtual FontFile FileOfFont(qint32 handle) = 0;
    // The files of every installed face of the family, whatever its style or width (also a
    // "Medium Italic" that no style asked for finds), by the same names as FindFromName; empty
    // when no face of that name is installed. The font check tells by them why a family that
    // is installed cannot be written.
    virtual QList<FontFile> FamilyFaces(const QString &family) = 0;
    // The family that a name standing for a font of the desktop means, rather than an installed
    // family: "System" (the desktop's general font), "SmallSystem" (its smallest readable font)
    // and the generic names the font list offers ("Sans Serif", "Serif", "Monospace"), in any
    // case. It is the real family of the face the screen draws for the name when that is a
    // TrueType face that the PDF writer reads, else the first such face of the name's generic
    // family. Empty for any other name, which means an installed family by itself.
    virtual QString DesktopFamily(const QString &name) = 0;

    // Whether the PDF writer reads the face as TrueType: the first face of a .ttf file that
    // starts with a TrueType scaler type, or of a .dfont suitcase.
    static bool IsReadableTrueType(const FontFile &file);

    // The locator in use: a fontconfig locator unless another one is installed.
    static std::shared_ptr<FontLocator> Instance();
    // Puts a locator in place (null: a fontconfig locator) and returns the one it replaced.
    static std::shared_ptr<FontLocator> Install(std::shared_ptr<FontLocator> locator);
    // A test's locator, in place for the lifetime of this object.
    using Scoped = Platform::ScopedInstall<std::shared_ptr<FontLocator>, &FontLocator::Install>;
};

// The installed fonts as fontconfig knows them. A face is found by its full name ("DejaVu Sans
// Bold"); where no face carries the name as its full name, by the family and style that make it,
// as fontconfig lists them ("DejaVu Math TeX Gyre" "Regular", whose full name is
// "DejaVuMathTeXGyre-Regular"); never a face of another width class. Where several files hold the
// face (two versions installed side by side), the one the screen draws is taken, else the one
// fontconfig ranks first (the newer version); a file among them that has become a pipe, a socket
// or a device since fontconfig listed it is passed over, without asking the screen. A family that
// several foundries ship is also found by the name the font list gives each foundry's faces
// ("Nimbus Sans [UKWN]"), as those faces only. "Helvetica", "Times" and "Courier", which are not
// installed, are found as the metric-compatible Liberation Sans, Liberation Serif and Liberation
// Mono faces.
class FontconfigLocator : public FontLocator
{
public:
    qint32 FindFromName(const QString &family, const QString &style) override;
    FontFile FileOfFont(qint32 handle) override;
    QList<FontFile> FamilyFaces(const QString &family) override;
    QString DesktopFamily(const QString &name) override;

private:
    // One face of fontconfig's list of installed fonts.
    struct Listed
    {
        QStringList fullNames;
        QStringList families;
        QStringList styles;
        QString foundry;
        QString path;
        int index = 0;
        int width = 0;
    };
    // The installed faces, listed once for each fontconfig configuration (fontconfig makes a new
    // one when it finds the installed fonts changed). Called with mMutex held.
    const QList<Listed> &listing();
    // The face of `family` and `style`; with a foundry, only among that foundry's faces.
    // `screenName` is the name the screen is asked for when several files hold the face.
    qint32 findFace(const QString &family, const QString &style, const QString &foundry,
                    const QString &screenName);
    // findFace's search of the listing. Called with mMutex held.
    qint32 findListedFace(const QList<Listed> &installed, const QString &family, const QString &style,
                          const QString &foundry, const QString &screenName);
    // FindFromName without the stand-ins for the standard families.
    qint32 findInstalled(const QString &family, const QString &style);
    // The faces whose families hold `family`; with a foundry, that foundry's only.
    QList<FontFile> installedFamilyFaces(const QString &family, const QString &foundry);
    bool hasReadablePlainFace(const QString &family);
    // Of several files that hold one face, the index of the one the screen draws for the family
    // and style (Qt reads its tables), -1 when that is not one of them or there is no screen.
    static qsizetype screenFace(const QList<FontFile> &files, const QString &family, const QString &style);
    // Of several files that hold one face, the one fontconfig puts first for that family and
    // style. Called with mMutex held.
    static FontFile firstInFontconfigOrder(const QList<FontFile> &files, const QString &family,
                                           const QString &style);
    // The family fontconfig offers first for `wanted`; with firstOnly false, the first offered
    // family whose plain face is a readable TrueType face.
    QString resolveFamily(const QString &wanted, bool firstOnly);

    QMutex mMutex;
    QHash<qint32, FontFile> mFiles;
    QHash<QString, qint32> mHandles; // "path#index" to its handle, so a face keeps one handle
    QHash<QString, QString> mDesktopFamilies; // by the name as the table spells it, each asked once
    QList<Listed> mListing;
    QHash<QString, qint32> mFound; // findFace's answers for mListing, by its arguments
    const void *mListingConfig = nullptr; // the fontconfig configuration mListing is of
};
