/*
 * Creates, closes, finds and focuses windows on top of the form registry. Creation and release
 * report failures in a box, while the quiet unload paths swallow them. An unload first asks the
 * window to close, then marks it as unloaded, and lastly schedules its deletion, so a window that
 * refuses stays loaded and alive. A separate set remembers windows that were hidden instead of
 * closed.
 */
#include "common/widgets/FormLifetime.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/FocusCellWalker.h"
#include "platform/controls/ImEdit.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <new>

namespace {

// Runs the step; a failure goes to the low-memory or fatal box. False on failure.
template <typename F>
bool withFormFailureBox(F&& step)
{
    // The specific types come before std::exception, so that each keeps its own error number.
    // Exceptions of other kinds pass through to the caller.
    try {
        step();
        return true;
    } catch (const vb::VbError& e) {
        ShowFormFailureMsg(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        ShowFormFailureMsg(7, QStringLiteral("メモリが不足しています。"));
    } catch (const std::exception& e) {
        ShowFormFailureMsg(5, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool isTabStopKind(QWidget* w)
{
    return qobject_cast<ctl::ImEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)
        || qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || dynamic_cast<ctl::FocusCellWalker*>(w) != nullptr;
}

}  // namespace

QWidget* NewFormByName(const QString& className)
{
    QWidget* form = nullptr;
    // If creation throws, the assignment does not happen and form stays nullptr.
    withFormFailureBox([&] { form = CreateFormInstance(className); });
    return form;
}

void ReleaseForm(QWidget*& form)
{
    if (!form)
        return;
    if (withFormFailureBox([&] { UnloadForm(form); }))
        form = nullptr;
}

bool UnloadForm(QWidget* form)
{
    if (!UnloadFormKept(form))
        return false;
    // Deletion waits for the event loop, so code still running in one of the window's own handlers
    // can finish first.
    if (!form->testAttribute(Qt::WA_DeleteOnClose))
        form->deleteLater();
    return true;
}

bool UnloadFormKept(QWidget* form)
{
    if (!form || !form->close())
        return false;
    // Marked only after close() succeeded; a refusing window must stay among the loaded ones.
    MarkFormUnloaded(form);
    return true;
}

void SafeUnload(QWidget* form)
{
    // Neither an exception nor a refusal to close reaches the caller.
    try {
        UnloadForm(form);
    } catch (...) {
    }
}

void UnloadQuietly(QWidget* form) { SafeUnload(form); }

namespace {

QSet<const QWidget*>& keptHidden()
{
    static QSet<const QWidget*> windows;
    return windows;
}

}  // namespace

void KeepFormHidden(QWidget* form, bool kept)
{
    if (!form)
        return;
    if (!kept) {
        keptHidden().remove(form);
    } else if (!keptHidden().contains(form)) {
        keptHidden().insert(form);
        // Drops the pointer when the window dies; otherwise a new window at the same address would
        // count as kept. The pointer is used only as a key and is not followed.
        QObject::connect(form, &QObject::destroyed, [form] { keptHidden().remove(form); });
    }
}

bool IsFormKeptHidden(const QWidget* form)
{
    // A kept window that is shown again, or has been unloaded but not yet deleted, does not count.
    return form && keptHidden().contains(form) && !form->isVisible() &&
           LoadedForms().contains(const_cast<QWidget*>(form));
}

bool IsFormLoaded(const QString& className)
{
    return FindLoadedForm(className) != nullptr;
}

QWidget* FindLoadedForm(const QString& className)
{
    for (QWidget* w : LoadedForms())
        if (FormClassName(w).compare(className, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void UnloadFormByName(const QString& className)
{
    for (QWidget* w : LoadedForms()) {
        if (FormClassName(w) == className) {
            // Only the first match is tried, even if it refuses to close.
            SafeUnload(w);
            return;
        }
    }
}

void SafeSetFocus(QWidget* control)
{
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void SetFocusPair(QWidget* window, QWidget* control)
{
    if (window && window->isVisible() && window->isEnabled()) {
        window->window()->activateWindow();
        // The window gets the focus first and the control second, so the window keeps it when the
        // control cannot take it.
        window->setFocus(Qt::OtherFocusReason);
    }
    SafeSetFocus(control);
}

void SendCloseMessage(QWidget* window)
{
    if (!window)
        return;
    if (!FormClassName(window).isEmpty())
        SafeUnload(window);
    else
        window->close();
}

void ForceQuit(QWidget* window)
{
    ui::msgBox(QStringLiteral("このプログラムを強制終了します。"), ui::MsgIcon::Exclamation, ui::MsgButtons::Ok,
               QStringLiteral("ｴﾗｰ"));
    SendCloseMessage(window);
}

// Places each tab stop at its own index. With a label at 0, a text box at 2 and a button at 5, the
// list has six places and only place 2 is filled. When two tab stops share an index, the later one
// found takes the place.
void CollectTabStops(QWidget* window, QList<QWidget*>& controls)
{
    // resize fills only new places with nullptr, so entries from an earlier call have to go first.
    controls.clear();
    if (!window)
        return;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    int highest = -1;
    for (QWidget* w : all)
        highest = std::max(highest, ctl::tabIndex(w));
    controls.resize(highest + 1, nullptr);
    for (QWidget* w : all) {
        const int index = ctl::tabIndex(w);
        if (index >= 0 && ctl::tabStop(w) && isTabStopKind(w))
            controls[index] = w;
    }
}
