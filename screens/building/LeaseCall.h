#pragma once

#include <QString>
#include <cstdint>

// The lease rows window (frmH41) of a node, reached by name; without it the
// status bar says so.
void OpenLeaseRows(const QString& folder, std::int32_t report, std::int32_t node);
