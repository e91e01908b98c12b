#pragma once

#include <QList>
#include <vector>

class QString;
class QWidget;

// Creating, releasing, unloading and focusing windows without letting a
// failure reach the caller. Unloading a window asks it to close (its close
// handler may refuse, as it does to keep unsaved input); a window that closes
// leaves the loaded windows at once and is deleted when control returns to the
// event loop.

// A new, not yet shown window of the class, or nullptr after the low-memory or
// fatal box.
QWidget* NewFormByName(const QString& className);

// Unloads the window and sets the reference to nullptr; after a failure the
// box is shown and the reference kept. A null reference is left alone.
void ReleaseForm(QWidget*& form);
template <typename T>
void ReleaseForm(T*& form)
{
    QWidget* w = form;
    ReleaseForm(w);
    if (!w)
        form = nullptr;
}

// True when the window closed (false when it refused). Raises nothing.
bool UnloadForm(QWidget* form);
// The same, but the window is not deleted: its caller opens it again or deletes it.
bool UnloadFormKept(QWidget* form);
void SafeUnload(QWidget* form);
void UnloadQuietly(QWidget* form);
// A window its close box only hid stays loaded with its state: whoever opened
// it opens the same window again and leaves its unload to the program's end.
void KeepFormHidden(QWidget* form, bool kept);
// True while the window is loaded and hidden that way.
bool IsFormKeptHidden(const QWidget* form);
// Letter case ignored.
bool IsFormLoaded(const QString& className);
// The first loaded window of the class (letter case ignored), or nullptr.
QWidget* FindLoadedForm(const QString& className);
// The first loaded window whose class name is exactly the text (letter case counts).
void UnloadFormByName(const QString& className);

// Gives the control the focus when it can take it (shown and enabled).
void SafeSetFocus(QWidget* control);
// Activates the window (when shown), then focuses the control; either may fail alone.
void SetFocusPair(QWidget* window, QWidget* control);

// The window's normal closing path, as the system's close message runs it
// (a loaded window is unloaded).
void SendCloseMessage(QWidget* window);
// "このプログラムを強制終了します。" captioned "ｴﾗｰ", then the close message.
void ForceQuit(QWidget* window);

template <typename T>
void ReleaseObjectArray(QList<T*>& objects)
{
    for (T*& o : objects)
        o = nullptr;
}
template <typename T>
void ReleaseObjectArray(std::vector<T*>& objects)
{
    for (T*& o : objects)
        o = nullptr;
}

// The window's text boxes, check boxes and grids whose tab stop is on, each at
// the index equal to its tab index; the list spans 0 to the highest tab index
// of any control of the window, the other places nullptr.
void CollectTabStops(QWidget* window, QList<QWidget*>& controls);
