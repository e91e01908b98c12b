#pragma once

#include "shell/BukkenDialogModel.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
namespace ctl {
class ListView;
}

// "物件追加" / "名前の変更": asks which kind of property to add beneath the
// chosen node and under what name, or a node's new name. Writes nothing.
class frmDlgBukken : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgBukken(QWidget* parent = nullptr);
    ~frmDlgBukken() override;

    // Modal. The kind number, "," and the name when confirmed; "" when
    // cancelled. The folder's report database gives the report's label of
    // kind 10.
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int kind, const QString& name,
                                 bool createMode, int format, int landFlag);

    // Fills the dialog without showing it (ShowForm's first part).
    void prepare(std::int32_t kind, const QString& name, bool createMode, std::int32_t format,
                 std::int32_t landFlag, const QString& kind10Label);
    QString result() const { return result_; }
    const BukkenDialogModel* model() const { return model_.get(); }

    ctl::ListView* kindList() const { return lvwList_; }
    QComboBox* nameBox() const { return combo_; }
    QLabel* nameCaption() const { return caption_; }
    QLabel* kindLabel() const { return lblType_; }
    QLabel* dashLabel() const { return dash_; }

    void chooseEntry(int index);
    void pressOk();
    void pressCancel();

private:
    void showKind();
    void fillSuggestions();

    std::unique_ptr<BukkenDialogModel> model_;
    QString result_;
    ctl::ListView* lvwList_ = nullptr;
    QLabel* lblType_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* dash_ = nullptr;
    QComboBox* combo_ = nullptr;
};
