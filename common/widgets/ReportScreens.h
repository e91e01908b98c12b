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

// Unloads every loaded report screen as above, for another screen (or the
// home screen, a dialog or a change of the tree) to take their place: it
// stops at the first screen whose save fails, which stays as it is, with what
// is typed in it (its save has said why), and the result is false. Every
// command that leaves the open screens leaves them through here.
bool LeaveReportScreens();
// The same for one screen.
bool LeaveReportScreen(QWidget* screen);
// True while LeaveReportScreens runs: a screen that cannot save what it holds
// refuses to close.
bool LeavingReportScreens();
