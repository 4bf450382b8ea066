#pragma once

#include <QString>

// A font that a test needs belongs to the test set-up (scripts/deps.sh): when it is missing the
// test fails, saying which Debian package brings it. Header only: the PDF tests reach it without
// the rest of the support library.
namespace TestSupport {

inline QString PackageOfFont(const QString &family)
{
    struct Entry
    {
        const char *prefix;
        const char *package;
    };
    static const Entry kPackages[] = {
        {"DejaVu Sans Condensed", "fonts-dejavu-extra"},
        {"DejaVuSansCondensed", "fonts-dejavu-extra"},
        {"DejaVu Math", "fonts-dejavu-extra"},
        {"DejaVuMath", "fonts-dejavu-extra"},
        {"DejaVu", "fonts-dejavu-core"},
        {"Liberation", "fonts-liberation2"},
        {"Helvetica", "fonts-liberation2"},
        {"Times", "fonts-liberation2"},
        {"Courier", "fonts-liberation2"},
        {"Noto", "fonts-noto-core"},
        {"Cantarell", "fonts-cantarell"},
        {"Nimbus", "fonts-urw-base35"},
        {"Z003", "fonts-urw-base35"},
    };
    for (const Entry &e : kPackages) {
        if (family.startsWith(QLatin1String(e.prefix), Qt::CaseInsensitive))
            return QString::fromLatin1(e.package);
    }
    return QStringLiteral("the package of the font");
}

// The failure message for a font the test needs and does not find.
inline QString MissingFont(const QString &family, const QString &detail = QString())
{
    return QStringLiteral("%1 is not installed%2: install %3 (scripts/deps.sh installs the test fonts)")
        .arg(family, detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail), PackageOfFont(family));
}

} // namespace TestSupport

// Fails the test when `found` is false, naming the package that installs `family`.
#define ORVANTO_REQUIRE_FONT(found, family) QVERIFY2((found), qPrintable(TestSupport::MissingFont(family)))
