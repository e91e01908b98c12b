#pragma once

class frmMain;

// The start of the program: splash, folders, factory master rows, template
// databases, the single-instance test, the update check and the main window
// over the home screen. Gives the shown main window, or nullptr when the
// program ends here (the template master database is missing, or another
// instance runs with the test on); the reason has been shown.
frmMain* Main();

// The window classes of the shell, by name.
void RegisterShellForms();
