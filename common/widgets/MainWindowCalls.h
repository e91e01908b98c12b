#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The main window's status text and progress bar for windows below the shell,
// which reach the loaded "frmMain" by name. Without a main window (or one that
// lacks the operation) nothing happens and the call gives false.

// The text of the status pane (`key`, "Status" by default).
bool PutStatusBar(const QString& text, const QString& key = QStringLiteral("Status"));
// The progress bar's range and value.
bool InitializeProgressBar(std::int32_t minimum, std::int32_t maximum, std::int32_t value);
// One step on, never past the end.
bool UpdateProgressBar();
// The address bar's text.
bool SetAddressBar(const QString& text);
// The toolbar set (1 the report's tools).
bool DispToolbar(int set);
// Shows the window as a child of the main window's window area.
bool AddChildWindow(QWidget* window);
