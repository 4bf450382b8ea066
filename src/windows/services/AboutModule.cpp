#include "AboutModule.h"

#include "BuildConstants.h"
#include "Clock.h"
#include "Platform.h"

#include <QStringList>

namespace {
// The year the program's notice begins with.
constexpr int kFirstYear = 2009;
const char *const kHolder = "The Orvanto Authors";
} // namespace

namespace AboutModule {

VersionRecord CurrentVersion()
{
    // The stage number is fixed at 1; every other element comes from BuildConstants.
    return {BuildConstants::MajorVersion(), BuildConstants::MinorVersion(), BuildConstants::BugVersion(),
            BuildConstants::StageCode, 1, BuildConstants::BuildNumber};
}

qint64 VersionNumber(const VersionRecord &version)
{
    return VersionFile::Number(version);
}

QString VersionString(const VersionRecord &version)
{
    if (version.size() != 6)
        return QStringLiteral("Invalid Version");
    QString text = QString::number(version.at(0)) + QLatin1Char('.') + QString::number(version.at(1))
        + QLatin1Char('.') + QString::number(version.at(2));
    // Stage codes 0, 1 and 2 add a suffix carrying the stage number; any other code, such as 3,
    // adds none. For example {1,2,3,1,4,45} gives "1.2.3a4 (Build 45)".
    switch (version.at(3)) {
    case 0: text += QStringLiteral(" Dev") + QString::number(version.at(4)); break;
    case 1: text += QStringLiteral("a") + QString::number(version.at(4)); break;
    case 2: text += QStringLiteral("b") + QString::number(version.at(4)); break;
    default: break;
    }
    text += QStringLiteral(" (Build ") + QString::number(version.at(5)) + QLatin1Char(')');
    return text;
}

QString ShortVersionString()
{
    return ShortVersionString(CurrentVersion());
}

QString ShortVersionString(const VersionRecord &version)
{
    QStringList parts;
    // Accepts a record of any length; an empty one gives an empty string.
    for (qint32 element : version)
        parts.append(QString::number(element));
    return parts.join(QLatin1Char('.'));
}

QString CopyrightString()
{
    const int year = Platform::clock().today().year();
    QString years;
    // A current year after kFirstYear gives a range starting at kFirstYear; that year, or an
    // earlier clock year, gives the current year alone.
    if (year > kFirstYear)
        years = QString::number(kFirstYear) + QStringLiteral(" - ") + QString::number(year);
    else
        years = QString::number(year);
    return QStringLiteral("Copyright \u00A9 ") + years + QLatin1Char(' ') + QString::fromLatin1(kHolder)
        + QLatin1Char('\n') + QStringLiteral("All rights reserved.");
}

void WriteVersionFile()
{
}

} // namespace AboutModule
