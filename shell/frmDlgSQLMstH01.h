#pragma once

#include "common/widgets/ClsFocus.h"
#include "shell/LandPriceSearch.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <memory>

class PickListOwner;
class QComboBox;
struct PickField;
namespace ctl {
class ImEdit;
}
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
    ctl::ImEdit* field(const QString& name) const { return fields_.value(name); }
    // Enter in a field: the code fields look their names up, the list
    // hides and the focus moves on.
    void enterField(const QString& name);
    // The master kind and category a field's pick list offers.
    PickField pickFieldOf(const QWidget* field) const;
    PickListOwner* PickList() const { return pick_; }
    LandPriceFields fieldsNow() const;

private:
    QString nameOf(const QWidget* field) const;
    void lookUpName(const QString& name);

    QVariant result_;
    QComboBox* cboKind_ = nullptr;
    QHash<QString, ctl::ImEdit*> fields_;
    std::unique_ptr<dao::Database> db_;
    clsFocus focus_;
    PickListOwner* pick_ = nullptr;
};
