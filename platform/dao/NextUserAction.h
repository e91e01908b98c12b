#pragma once

#include <QObject>

#include <functional>

namespace dao {

// Calls back once on the user's next command anywhere in the program (a menu,
// a shortcut or access key, a button, a tree's item), except in a message box:
// answering the box that told them of something is no new action, nor is
// typing into a field or clicking one. Watched through the application, in its thread;
// where there is none (or another thread asks) nothing is watched and the
// call never comes.
class NextUserAction : public QObject {
public:
    // `then` is called on the next action (replacing one not yet called).
    static void callOnNext(std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NextUserAction() = default;
    std::function<void()> then_;
    bool watching_ = false;
};

}  // namespace dao
