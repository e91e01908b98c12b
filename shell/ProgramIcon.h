#pragma once

class QIcon;

// The program's own icon (a house on a report page with a seal), drawn from
// the SVG built into the program at the usual window-icon sizes, so no icon
// plugin is needed to show it.
QIcon ProgramIcon();

// Makes it the icon of every window that has none of its own.
void SetProgramIcon();
