/*
 * Routes a message box request to whoever currently answers boxes and returns the button chosen.
 * msgBox fills in the caption, then tries the installed handler, then the presenter, and last the
 * log. Handler, presenter and title are single values shared by the whole program, so a change
 * applies to the next box from any layer. The button tables give the log fallback a result that
 * belongs to the requested set.
 */
#include "platform/notice/MessageBox.h"

#include <QCoreApplication>

#include <vector>

namespace ui {

namespace {

MsgHandler& currentHandler()
{
    // Built on first use, so it can be set even during another file's static initialisation.
    static MsgHandler handler;
    return handler;
}

MsgHandler& presenter()
{
    static MsgHandler handler;
    return handler;
}

QString& titleStore()
{
    static QString title;
    return title;
}

// The position in each list is the button index used by defaultButton, so the order must match the
// box. No list is empty, which lets buttonResult fall back to index 0.
std::vector<MsgResult> resultsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    }
    return {MsgResult::Ok};
}

// Without a presenter (a command-line tool) no box can be shown: the text goes
// to the log and the default button answers.
MsgResult logOnly(const MsgRequest& request)
{
    qWarning("%s: %s", qUtf8Printable(request.caption), qUtf8Printable(request.text));
    return buttonResult(request.buttons, request.defaultButton);
}

}  // namespace

int buttonCount(MsgButtons buttons) { return static_cast<int>(resultsOf(buttons).size()); }

MsgResult buttonResult(MsgButtons buttons, int index)
{
    // With YesNoCancel, index 1 gives No, while 3 is out of range and gives Yes.
    const std::vector<MsgResult> results = resultsOf(buttons);
    if (index < 0 || index >= static_cast<int>(results.size()))
        index = 0;
    return results[static_cast<size_t>(index)];
}

MsgResult msgBox(const MsgRequest& request)
{
    MsgRequest resolved = request;
    if (resolved.caption.isEmpty())
        resolved.caption = programTitle();
    // Copy the handler: it may replace itself while it runs.
    const MsgHandler handler = currentHandler();
    if (handler)
        return handler(resolved);
    const MsgHandler shown = presenter();
    return shown ? shown(resolved) : logOnly(resolved);
}

MsgResult msgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption,
                 int defaultButton)
{
    MsgRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    request.caption = caption;
    request.defaultButton = defaultButton;
    return msgBox(request);
}

MsgHandler setMsgHandler(MsgHandler handler)
{
    // The old handler is moved out before the slot is overwritten, so the caller can hand it back
    // later.
    MsgHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

QString programTitle()
{
    if (!titleStore().isEmpty())
        return titleStore();
    return QCoreApplication::applicationName();
}

void setProgramTitle(const QString& title) { titleStore() = title; }

void setMsgPresenter(MsgHandler presenterFn) { presenter() = std::move(presenterFn); }

}  // namespace ui
