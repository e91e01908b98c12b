#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ctl {
class ListView;
}

// "新規作成" / "保存": asks for the name of a new item (or of a standard lot
// about to be saved) in a folder. The kind is shown, never changed here.
class frmDlgNew : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgNew(QWidget* parent = nullptr);

    // The name to use; "" when cancelled. Mode 2 saves, any other value creates.
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, const QString& name, int mode);

    // What the dialog's own events do, also for tests.
    void clickKind(const QString& key);
    void pressOk();
    void pressCancel();

    QLineEdit* nameField() const { return txtKey_; }
    QLabel* typeLabel() const { return lblType_; }
    QPushButton* okButton() const { return cmdOK_; }
    ctl::ListView* kindList() const { return lvwNew_; }

private:
    void prepare(const QString& folder, const QString& kind, const QString& name, int mode);

    QString answer_;
    QString kind_;
    ctl::ListView* lvwNew_ = nullptr;
    QLabel* lblType_ = nullptr;
    QLineEdit* txtKey_ = nullptr;
    QLabel* lblFolder_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
