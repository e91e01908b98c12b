#pragma once

#include <QDialog>

class QLabel;

// "上書き確認": 0 はい, 1 無視, 2 すべて上書き, 3 中止, 4 すべて無視; closing
// the window any other way gives 0 (its close box; Esc does nothing).
class frmMsgUpdate : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgUpdate(QWidget* parent = nullptr);
    Q_INVOKABLE int Disp(const QString& szMsg);
    // Presses button n (0 to 4) as the user would.
    void press(int n);
    QLabel* messageLabel() const { return label_; }

private:
    QLabel* label_ = nullptr;
    int answer_ = 0;
};
