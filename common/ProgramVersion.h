#pragma once

#include <QString>
#include <cstdint>

// The program's version: stamped into T_VERSION of every database, shown by
// the splash and the version window, and compared with the published one by
// the update check.
struct ProgramVersion {
    std::int16_t major;
    std::int16_t minor;
    std::int16_t revision;
};
ProgramVersion GetProgramVersion();

// major + "." + minor and revision as two digits at least: "2024.11.06".
QString ProgramVersionText();
