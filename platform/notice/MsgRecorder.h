#pragma once

#include "platform/notice/MessageBox.h"

#include <QList>
#include <QStringList>

#include <initializer_list>

namespace ui {

// For tests: while alive, every message box is recorded instead of shown and
// answered from a queue of scripted answers; with the queue empty a box is
// answered by its default button, as pressing Enter would. The previous
// handler is restored on destruction.
class MsgRecorder {
public:
    MsgRecorder();
    ~MsgRecorder();
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    // Queues answers, used in order by the next boxes.
    void answer(MsgResult result);
    void answer(std::initializer_list<MsgResult> results);

    const QList<MsgRequest>& requests() const { return requests_; }
    int count() const { return static_cast<int>(requests_.size()); }
    // The last box; an empty request when none was shown.
    MsgRequest last() const;
    // Texts of all boxes, in order.
    QStringList texts() const;
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clear();

private:
    MsgResult handle(const MsgRequest& request);

    MsgHandler previous_;
    QList<MsgRequest> requests_;
    QList<MsgResult> answers_;
};

}  // namespace ui
