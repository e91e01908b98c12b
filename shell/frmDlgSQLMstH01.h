#pragma once

#include "shell/LandPriceSearch.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
struct MstKind;
namespace dao {
class Database;
}

// "公基検索": asks for the standard lots and public land-price points to look
// for and gives the condition (LandPriceCondition); it searches nothing itself.
class frmDlgSQLMstH01 : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgSQLMstH01(QWidget* parent = nullptr);
    ~frmDlgSQLMstH01() override;

    // The condition (SqlCondition::toVariant) after "検索開始(&G)"; an empty
    // one after "ｷｬﾝｾﾙ" or closing the window.
    Q_INVOKABLE QVariant ShowForm();

    // Prepares the fields as ShowForm does, without showing the dialog.
    void prepare();
    void pressSearch();
    QVariant result() const { return result_; }
    QComboBox* kindChoice() const { return cboKind_; }
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    // Enter in a field: the code fields look their names up.
    void enterField(const QString& name);
    // The focus reaches a field: its master list is shown (or hidden).
    void focusField(const QString& name);
    QListWidget* pickList() const { return list_; }
    void pickItem(int row);
    LandPriceFields fieldsNow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString tableOf(const QString& name) const;

    QVariant result_;
    QComboBox* cboKind_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    QStringList order_;
    QListWidget* list_ = nullptr;
    QString listField_;
    std::unique_ptr<dao::Database> db_;
    std::vector<MstKind> catalogue_;
};
