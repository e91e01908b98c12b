#pragma once

#include <QDialog>

namespace ctl {
class ImText;
}

// "編集ダイアログ": edits one sentence in a multi-line box; markers are
// inserted through the replacement-text picker.
class frmBunEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmBunEdit(QWidget* parent = nullptr);

    // Shows the dialog modally with the text; the box's text after "OK", the
    // text passed in after "ｷｬﾝｾﾙ" or any other close.
    Q_INVOKABLE QString ShowForm(const QString& text);

    ctl::ImText* textBox() const { return txtBun_; }

private:
    ctl::ImText* txtBun_ = nullptr;
};
