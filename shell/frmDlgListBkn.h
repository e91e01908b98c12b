#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
namespace ctl {
class ListView;
}

// "物件の選択": the report's nodes of one kind, optionally of one group; the
// user picks one, or ticks several in multiple mode.
class frmDlgListBkn : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgListBkn(QWidget* parent = nullptr);

    // Shows the dialog modally. Multiple mode: the ticked codes joined with
    // ","; single mode: the selected code; "" when cancelled. `defaultCodes`
    // ("12,15") are ticked at opening.
    Q_INVOKABLE QString ShowForm(const QString& folder, int reportCode, int kind, int groupCode, bool multiple,
                                 const QString& defaultCodes);

    // The steps of ShowForm before the modal loop. Failures are shown; the
    // list then holds what was read.
    void Load_Data(const QString& folder, std::int32_t reportCode, std::int32_t kind, std::int32_t groupCode,
                   bool multiple, const QString& defaultCodes);

    // "開く(&O)": the choice, or "データが選択されていません。" and the dialog stays.
    void pressOK();
    void pressCancel();
    QString pickedCodes() const { return result_; }

    ctl::ListView* list() const { return list_; }
    QLabel* tickNote() const { return note_; }

private:
    ctl::ListView* list_ = nullptr;
    QLabel* note_ = nullptr;
    bool multiple_ = false;
    QString result_;
};
