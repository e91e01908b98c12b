#pragma once

#include "shell/SqlCondition.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
namespace ctl {
class ListView;
}

// "開く": picks a standard lot of a standard-lot master, found through the
// public land-price search.
class frmDlgOpen : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgOpen(QWidget* parent = nullptr);

    // The chosen lot's registry code; 0 for none. Only standard lots are
    // listed, whatever kind is passed.
    Q_INVOKABLE int ShowForm(const QString& folder, const QString& kind);

    // Lists the lots of the folder's standard-lot master under the condition.
    void FillList(const SqlCondition& cond);
    void pressFind();
    void pressOk();
    void pressCancel();
    ctl::ListView* list() const { return lvwList_; }
    QLineEdit* nameField() const { return txtKey_; }

private:
    std::int32_t answer_ = 0;
    QString folder_;
    QLabel* lblType_ = nullptr;
    QLabel* lblFolder_ = nullptr;
    QLineEdit* txtKey_ = nullptr;
    ctl::ListView* lvwList_ = nullptr;
};
