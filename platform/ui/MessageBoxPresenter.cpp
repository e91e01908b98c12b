#include "platform/ui/MessageBoxPresenter.h"

#include "platform/notice/Beep.h"
#include "platform/notice/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton standard;
    MsgResult result;
    const char* text;  // UTF-8
};

std::vector<ButtonSpec> buttonsOf(MsgButtons buttons)
{
    static const ButtonSpec ok{QMessageBox::Ok, MsgResult::Ok, "OK"};
    static const ButtonSpec cancel{QMessageBox::Cancel, MsgResult::Cancel, "キャンセル"};
    static const ButtonSpec yes{QMessageBox::Yes, MsgResult::Yes, "はい(&Y)"};
    static const ButtonSpec no{QMessageBox::No, MsgResult::No, "いいえ(&N)"};
    static const ButtonSpec retry{QMessageBox::Retry, MsgResult::Retry, "再試行(&R)"};
    static const ButtonSpec abort{QMessageBox::Abort, MsgResult::Abort, "中止(&A)"};
    static const ButtonSpec ignore{QMessageBox::Ignore, MsgResult::Ignore, "無視(&I)"};
    switch (buttons) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    case MsgButtons::RetryCancel: return {retry, cancel};
    case MsgButtons::AbortRetryIgnore: return {abort, retry, ignore};
    }
    return {ok};
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MsgResult showRealBox(const MsgRequest& request)
{
    const std::vector<ButtonSpec> specs = buttonsOf(request.buttons);
    const int defaultIndex =
        (request.defaultButton >= 0 && request.defaultButton < static_cast<int>(specs.size()))
            ? request.defaultButton
            : 0;

    // Without a widget application (a command-line tool) no box can be shown:
    // the text goes to the log and the default button answers.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s: %s", qUtf8Printable(request.caption), qUtf8Printable(request.text));
        return specs[static_cast<size_t>(defaultIndex)].result;
    }

    QWidget* parent = request.parent ? request.parent : QApplication::activeWindow();
    // A box raised while a modal window waits belongs to that window, also
    // when another window of the program (the one that opened it) is active
    // or none is yet, as right after a dialog over it closed: owned by
    // another, the box takes that window up above the modal one, which then
    // looks gone behind it.
    if (!request.parent) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!parent || (parent != modal && !modal->isAncestorOf(parent))))
            parent = modal;
    }
    // Where no window is active (no window manager, or the program's windows
    // lost the focus) the box is centred over the main window, not at 0,0.
    if (!parent) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("QMainWindow")) {
                parent = w;
                break;
            }
        }
    }
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(request.icon));

    std::vector<QPushButton*> added;
    for (const ButtonSpec& spec : specs) {
        QPushButton* button = box.addButton(spec.standard);
        button->setText(QString::fromUtf8(spec.text));
        added.push_back(button);
    }
    box.setDefaultButton(added[static_cast<size_t>(defaultIndex)]);
    // Escape answers as the Cancel button does; a lone OK is also closed by Escape.
    for (size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].result == MsgResult::Cancel || specs.size() == 1)
            box.setEscapeButton(added[i]);
    }

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < specs.size(); ++i) {
        if (added[i] == clicked)
            return specs[i].result;
    }
    // Closed without a button (only possible with an escape button): treat as that button.
    for (size_t i = 0; i < specs.size(); ++i) {
        if (added[i] == box.escapeButton())
            return specs[i].result;
    }
    return specs[static_cast<size_t>(defaultIndex)].result;
}

}  // namespace

void installMessageBoxes()
{
    setMsgPresenter(showRealBox);
    setBeepPresenter([] { QApplication::beep(); });
}

}  // namespace ui
