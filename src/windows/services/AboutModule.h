#pragma once

#include "VersionFile.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The program's version numbers as a six-number record (major, minor, third number, stage code
// 0 development / 1 alpha / 2 beta / 3 final, stage number, build), compared as one 64-bit
// number and written as text; and the copyright notice.
class UpdateCheckSocket;

namespace AboutModule {

using VersionRecord = VersionFile::Record;

// The running program's record.
VersionRecord CurrentVersion();
// The record as one comparable number: each element weighs 1000 times the next; the major and
// minor numbers count at most 6000 either way, so the number never overflows. 0 for a list that
// does not hold exactly six numbers.
qint64 VersionNumber(const VersionRecord &version);
// "1.2.3 Dev1 (Build 45)", "1.2.3a1 (Build 45)", "1.2.3b1 (Build 45)", "1.2.3 (Build 45)";
// "Invalid Version" for a list that does not hold exactly six numbers.
QString VersionString(const VersionRecord &version);
// The six numbers of CurrentVersion joined by ".".
QString ShortVersionString();
// The numbers of any record joined by ".".
QString ShortVersionString(const VersionRecord &version);
// The two-line copyright notice; its years run from 2009 to the clock's current year.
QString CopyrightString();
// Kept for the application's open; it has nothing to write.
void WriteVersionFile();
// Starts an online update check (see UpdateCheckSocket) and returns at once; an earlier check
// that has not answered yet is given up. The check belongs to the module until the next one.
UpdateCheckSocket *CheckUpdate();

} // namespace AboutModule
