#pragma once

#include <QString>

// Version numbers, web addresses and account names fixed when the program is built. The reserved ".example"
// domain keeps them pointing nowhere until real ones are chosen.
namespace BuildConstants {

// The program's home page.
inline QString HomePage() { return QStringLiteral("https://www.orvanto.example/"); }
// The host that serves the online version file.
inline QString VersionFileHost() { return QStringLiteral("https://www.orvanto.example"); }
// The donation service's host (a secure address, without a path) and the account donations go to.
inline QString DonationHost() { return QStringLiteral("https://donate.orvanto.example"); }
inline QString DonationAccount() { return QStringLiteral("donations@orvanto.example"); }

// The program's version numbers beyond those of the project: its stage (0 development,
// 1 alpha, 2 beta, 3 final) and build number.
constexpr int StageCode = 3;
constexpr int BuildNumber = 1;

// The first three numbers of the version: the project's own, fixed when it is built.
int MajorVersion();
int MinorVersion();
int BugVersion();

} // namespace BuildConstants
