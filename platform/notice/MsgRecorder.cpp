/*
 * Answers message boxes in place of a user and keeps every request for inspection. The constructor
 * installs a handler that calls handle on this object, and the destructor puts the previous one
 * back, so recorders must end in reverse order of creation.
 */
#include "platform/notice/MsgRecorder.h"

#include <QStringList>

namespace ui {

MsgRecorder::MsgRecorder()
{
    previous_ = setMsgHandler([this](const MsgRequest& request) { return handle(request); });
}

MsgRecorder::~MsgRecorder() { setMsgHandler(std::move(previous_)); }

void MsgRecorder::answer(MsgResult result) { answers_.append(result); }

void MsgRecorder::answer(std::initializer_list<MsgResult> results)
{
    for (MsgResult r : results)
        answers_.append(r);
}

MsgRequest MsgRecorder::last() const { return requests_.isEmpty() ? MsgRequest{} : requests_.last(); }

QStringList MsgRecorder::texts() const
{
    QStringList out;
    for (const MsgRequest& r : requests_)
        out.append(r.text);
    return out;
}

void MsgRecorder::clear()
{
    requests_.clear();
    answers_.clear();
}

MsgResult MsgRecorder::handle(const MsgRequest& request)
{
    requests_.append(request);
    // A scripted answer is returned as queued, without a check against the request's buttons.
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    return buttonResult(request.buttons, request.defaultButton);
}

}  // namespace ui
