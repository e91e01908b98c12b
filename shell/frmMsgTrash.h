#pragma once

#include <QDialog>

// "移動の確認": 0 はい, 1 いいえ; closing the window any other way gives 0
// (its close box; Esc does nothing).
class frmMsgTrash : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgTrash(QWidget* parent = nullptr);
    Q_INVOKABLE int Disp();
    void press(int n);

private:
    int answer_ = 0;
};
