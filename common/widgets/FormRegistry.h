#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Window classes by name ("frmMain", "frmListBox", "frmH75") and the windows
// that are loaded. Every window carries its class name; windows created by name
// get it on creation, others set it in their constructor.

using FormFactory = std::function<QWidget*()>;

// Registers a window class; registering a name again replaces its factory.
// Registration is explicit (a start-up function of each library), so that no
// window class is lost to the linker.
void RegisterForm(const QString& className, FormFactory factory);
bool IsFormClassRegistered(const QString& className);  // letter case ignored
// Every registered class name as registered, sorted, for code that walks all windows.
QStringList RegisteredFormNames();

// A new instance, not shown, carrying the registered class name. Raises
// vb::VbError when no class has the name (letter case ignored) or the window
// cannot be made.
QWidget* CreateFormInstance(const QString& className);

// Marks the widget as a loaded window of the class.
void SetFormClassName(QWidget* window, const QString& className);
// "" for a widget that is no such window.
QString FormClassName(const QWidget* window);

// The loaded windows, in the order they were loaded.
QList<QWidget*> LoadedForms();
// Marks the window as unloaded: it leaves LoadedForms at once, before it is deleted.
void MarkFormUnloaded(QWidget* window);
// A window unloaded but kept is loaded again, in its old place among them.
void MarkFormLoaded(QWidget* window);
