#pragma once

// SIGTERM (a log-out or a shutdown), SIGHUP (the session or terminal went
// away) and SIGINT end the program through its own way out, as 終了 does
// (frmMain::EndBySystem), so that its databases' locks are let go and
// nothing is left half-written. The handler itself only writes the signal's
// number into a pipe, all that is safe there; the main loop reads it. A
// second signal while that end waits ends the program at once, its
// databases' locks let go (DbLockFile::releaseAllAtOnce).
class SystemEnd {
public:
    // From now on; once. A signal before the main window is there is kept
    // for it (received).
    static void watch();
    // A signal came before there was a main window to end.
    static bool received();
};
