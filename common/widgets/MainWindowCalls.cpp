/*
 * Forwards status, progress, toolbar and child window requests to the main window by method name,
 * so callers need not know its class. The method names and argument lists here must match what
 * that window offers.
 */
#include "common/widgets/MainWindowCalls.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"

#include <QWidget>

namespace {

QWidget* mainWindow()
{
    return FindLoadedForm(QStringLiteral("frmMain"));
}

}  // namespace

bool PutStatusBar(const QString& text, const QString& key)
{
    // The key goes first here, the reverse of this function's own parameters.
    return CallFormMethod(mainWindow(), "Put_StatusBar", {key, text});
}

bool InitializeProgressBar(std::int32_t minimum, std::int32_t maximum, std::int32_t value)
{
    return CallFormMethod(mainWindow(), "Initialize_ProgressBar", {minimum, maximum, value});
}

bool UpdateProgressBar()
{
    return CallFormMethod(mainWindow(), "Update_ProgressBar");
}

bool SetAddressBar(const QString& text)
{
    return CallFormMethod(mainWindow(), "SetAddressBar", {text});
}

bool DispToolbar(int set)
{
    return CallFormMethod(mainWindow(), "DispToolbar", {set});
}

bool AddChildWindow(QWidget* window)
{
    return CallFormMethod(mainWindow(), "AddChild", {QVariant::fromValue(window)});
}
