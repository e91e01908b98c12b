#pragma once

#include "screens/general/RentRollGrid.h"
#include "screens/general/RentRollScreen.h"
#include "screens/income/RentRollStore.h"

class QPushButton;
class SpreadGrid;

// What the two income breakdown sub-screens share: the rent roll with its
// row buttons (Shift+Delete clears a block), OK, ｷｬﾝｾﾙ, 印刷 and プレビュー
// (both save first), pages sized to their contents.
class BreakdownScreen : public RentRollScreen {
    Q_OBJECT
public:
    QPushButton* PrintButton() const { return print_; }
    QPushButton* PreviewButton() const { return preview_; }

    // The columns of a breakdown's rent roll from its headings (1 to n): the
    // hidden mark, 区分 offering "駐車場", 内容 and 階数倍 as both have them,
    // the texts at the stored record's database sizes; numbers after them.
    static std::vector<RentRollColumn> UnitColumns(const QStringList& headings, int kubunLimit, int meishoLimit);
    // 印刷 (mode 0) or プレビュー (mode 1): saved, then the sheet.
    void cmdPrint_Click(int mode);

protected:
    BreakdownScreen(const QString& formName, const QString& menuCaption, const QString& address,
                    const QString& caption, QWidget* parent);

    // The rent roll's block for a page: row buttons over the grid.
    QWidget* RollBlock(std::vector<RentRollColumn> columns, int multiplierCol);
    // The roll's cells as a store writes them.
    RentRollRows RollRows() const;
    void PutRollRows(const RentRollRows& roll);
    // A box the computation writes: read-only, passed over by Enter and Tab.
    static void LockComputed(QWidget* box);
    // Each page takes its contents' height and at least the visible width.
    void FitPages();

    // The computation a grid change starts.
    virtual void RollChanged() = 0;

    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString form_;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    bool fitting_ = false;
};
