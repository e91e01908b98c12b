/*
 * Builds a modal dialog around one multi-line box and hands back either the edited sentence or the
 * one it was given. The menu entry and the insert button both end in ShowRepText, which writes the
 * marker straight into the box, so the dialog never handles the marker itself. OK and cancel only
 * set the result of exec(), from which ShowForm picks the text to return.
 */
#include "masters/frmBunEdit.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "masters/ShowRepText.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

frmBunEdit::frmBunEdit(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("frmBunEdit"));
    setWindowTitle(QStringLiteral("編集ダイアログ"));

    auto* menu = new QMenuBar(this);
    QMenu* edit = menu->addMenu(QStringLiteral("編集(&E)"));
    QAction* rep = edit->addAction(QStringLiteral("置換文字列(&R)..."));
    rep->setObjectName(QStringLiteral("mnuRepText"));
    // The target is looked up when the entry is chosen, not when the menu is built; the button
    // further down names the sentence box outright.
    connect(rep, &QAction::triggered, this, [this] { ShowRepText(ctl::controlOf(focusWidget())); });
    // Esc that closes the menu leaves the bar too: the next letters go to the
    // sentence, not to a bar that shows no sign of holding the keys.
    connect(edit, &QMenu::aboutToHide, menu, [menu] {
        // aboutToHide comes while the menu is still closing, so the focus is tested one event loop
        // turn later. A bar without the focus, or another popup already open, is left alone.
        QTimer::singleShot(0, menu, [menu] {
            if (!menu->hasFocus() || QApplication::activePopupWidget())
                return;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &esc);
        });
    });

    txtBun_ = new ctl::ImText(this);
    txtBun_->setObjectName(QStringLiteral("txtBun"));
    // ShowRepText writes only into a multi-line box; without this the marker would be dropped.
    txtBun_->setMultiLine(true);

    auto* insert = new QPushButton(QStringLiteral("置換文字列挿入"), this);
    insert->setObjectName(QStringLiteral("cmdRepText"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    insert->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, [this] { ShowRepText(txtBun_); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetCancelButton(this, cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(new QLabel(QStringLiteral("文章を入力して下さい。"), this));
    layout->addWidget(txtBun_, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

QString frmBunEdit::ShowForm(const QString& text)
{
    try {
        txtBun_->setText(text);
        txtBun_->setFocus(Qt::OtherFocusReason);
        if (exec() == QDialog::Accepted)
            return txtBun_->text();
    } catch (const std::exception&) {
    }
    // Reached by a cancel and by an exception alike, so the caller can store the result without
    // asking how the dialog ended.
    return text;
}
