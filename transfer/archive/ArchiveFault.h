#pragma once

#include "platform/lha/LhaTypes.h"

#include <QString>

// The line that tells the user why an archive could not be written
// (`writing`), read back or extracted: the file, the member and the
// archiver's reason.
QString archiveFaultText(const lha::Status& status, const QString& archive, bool writing = false);

// Whether the copy holds the same bytes as the original; `why` gets the
// reason when it does not (unreadable, another length, other bytes).
bool sameFileBytes(const QString& original, const QString& copy, QString* why);
