#pragma once

class QString;
class QWidget;

// Report screens are the windows whose name lies, as text, between "frmH00"
// and "frmH99" (the navigation, cover, property and value screens such as
// frmH291), never frmHome.
bool IsReportScreenName(const QString& name);

// Unloads every loaded report screen; each saves its data as it unloads.
// `kept` is closed all the same but not deleted (UnloadFormKept).
void UnloadReportScreens(QWidget* kept = nullptr);

// Unloads every loaded report screen as above, for another screen to take
// their place; a screen whose save fails stays as it is, with what is typed
// in it, and the result is false.
bool LeaveReportScreens();
// True while LeaveReportScreens runs: a screen that cannot save what it holds
// refuses to close.
bool LeavingReportScreens();
