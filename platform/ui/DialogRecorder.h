#pragma once

#include "platform/ui/DialogService.h"

#include <QList>

namespace ui {

// For tests: while alive, every file, folder, colour and font dialog is
// recorded instead of shown and answered from a queue; with the queue empty a
// dialog is cancelled. The previous handler is restored on destruction.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void acceptPath(const QString& path);
    void acceptColor(const QColor& color);
    void acceptFont(const QFont& font);
    void cancel();
    void fail(int error);
    void answer(const DialogAnswer& answer);

    const QList<DialogRequest>& requests() const { return requests_; }
    int count() const { return static_cast<int>(requests_.size()); }
    DialogRequest last() const;
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

private:
    DialogHandler previous_;
    QList<DialogRequest> requests_;
    QList<DialogAnswer> answers_;
};

}  // namespace ui
