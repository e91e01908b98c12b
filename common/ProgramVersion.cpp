/*
 * Holds the program's version as constants and builds its zero-padded text from them, so both
 * agree.
 */
#include "common/ProgramVersion.h"

ProgramVersion GetProgramVersion()
{
    return ProgramVersion{2024, 11, 6};
}

QString ProgramVersionText()
{
    const ProgramVersion v = GetProgramVersion();
    return QStringLiteral("%1.%2.%3")
        .arg(v.major)
        .arg(v.minor, 2, 10, QLatin1Char('0'))
        .arg(v.revision, 2, 10, QLatin1Char('0'));
}
