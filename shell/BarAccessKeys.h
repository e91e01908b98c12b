#pragma once

#include <QObject>

class QMainWindow;

// The access keys ("&" in a caption) of the buttons standing on a main
// window's tool bars. A tool button shows its caption without the "&" and
// takes no key of its own, so Alt and the letter would go into the field that
// has the focus; here they press the shown button instead. A window's own
// button with the same key (a screen's 印刷(&P)) answers first: only keys no
// shortcut took come here. Alt with any other character types nothing.
class BarAccessKeys : public QObject {
    Q_OBJECT
public:
    explicit BarAccessKeys(QMainWindow* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* main_;
};
