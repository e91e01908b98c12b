#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class MsgIcon { None, Critical, Exclamation, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgRequest {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0;   // 0 first, 1 second, 2 third button
    QString caption;         // empty: the program title
    QWidget* parent = nullptr;
};

// Every message box of the program goes through here, also from layers
// without widgets. The window layer installs the presenter that shows a modal
// box; tests install a handler that records the request and answers it, so no
// test blocks on a modal box.
MsgResult msgBox(const MsgRequest& request);
MsgResult msgBox(const QString& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok, const QString& caption = QString(),
                 int defaultButton = 0);

using MsgHandler = std::function<MsgResult(const MsgRequest&)>;
// Replaces the handler; an empty handler restores the real box. Returns the previous one.
MsgHandler setMsgHandler(MsgHandler handler);

// The presenter used while no handler is installed (platform/ui installs the
// real box); an empty one logs the text and answers the default button.
void setMsgPresenter(MsgHandler presenter);

// The buttons of a set, in their order on the box: the count, and the answer of
// the button at index (0 first; an index out of range gives the first button).
int buttonCount(MsgButtons buttons);
MsgResult buttonResult(MsgButtons buttons, int index);

// The program title used as caption when none is given.
QString programTitle();
void setProgramTitle(const QString& title);

}  // namespace ui
