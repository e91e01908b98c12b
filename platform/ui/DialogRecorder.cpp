/*
 * Installs a dialog handler that logs each request and hands out queued answers oldest first, and
 * puts the former handler back on destruction.
 */
#include "platform/ui/DialogRecorder.h"

namespace ui {

DialogRecorder::DialogRecorder()
{
    previous_ = setDialogHandler([this](const DialogRequest& request) {
        requests_.append(request);
        return answers_.isEmpty() ? DialogAnswer{} : answers_.takeFirst();
    });
}

// Nested recorders must be destroyed in reverse order of creation, or the handler of a dead
// recorder would be put back.
DialogRecorder::~DialogRecorder() { setDialogHandler(std::move(previous_)); }

void DialogRecorder::acceptPath(const QString& path)
{
    DialogAnswer a;
    a.accepted = true;
    a.path = path;
    answers_.append(a);
}

void DialogRecorder::acceptColor(const QColor& color)
{
    DialogAnswer a;
    a.accepted = true;
    a.color = color;
    answers_.append(a);
}

void DialogRecorder::acceptFont(const QFont& font)
{
    DialogAnswer a;
    a.accepted = true;
    a.font = font;
    answers_.append(a);
}

void DialogRecorder::cancel() { answers_.append(DialogAnswer{}); }

void DialogRecorder::fail(int error)
{
    DialogAnswer a;
    // accepted stays false; CommonDialog::run looks at error first, so this does not pass for a
    // cancel.
    a.error = error;
    answers_.append(a);
}

void DialogRecorder::answer(const DialogAnswer& a) { answers_.append(a); }

DialogRequest DialogRecorder::last() const
{
    return requests_.isEmpty() ? DialogRequest{} : requests_.last();
}

}  // namespace ui
