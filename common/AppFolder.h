#pragma once

#include <QString>

// The folder of the running program, ending in "/". The start-up sets it once
// before any window is loaded; until then it is the executable's folder.
QString AppFolder();
void SetAppFolder(const QString& folder);  // "/" is appended when missing
