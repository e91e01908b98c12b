#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// Opens a file or link with its associated program (an executable file is
// started with the parameters); true when that succeeded.
bool OpenWithShell(QWidget* window, const QString& file, const QString& parameters);
// Opens the folder in the file manager: above 32 on success, 2 when the folder
// is missing, 31 when no program could open it.
std::int32_t ExploreFolder(QWidget* window, const QString& folder);
