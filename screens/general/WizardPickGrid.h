#pragma once

#include "common/widgets/ClaSpread.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

class QPushButton;
class SpreadGrid;

// The wizards' property list: a "選択" check column, the hidden "物件ID"
// and text columns, with "全選択" and "解除" below.
class WizardPickGrid : public QWidget {
    Q_OBJECT
public:
    // `headers` and `widths` (twips) of the shown columns after "物件ID".
    WizardPickGrid(const QStringList& headers, const std::vector<int>& widths, QWidget* parent = nullptr);

    // Shows the cells of the column (0-based among `headers`) right-aligned, as numbers.
    void AlignRight(int column);

    void Clear();
    void AddRow(std::int32_t code, const QStringList& cells);
    int RowCount() const;
    bool IsChecked(int row) const;
    void SetChecked(int row, bool on);
    void CheckAll(bool on);
    // The codes of the checked rows, in list order.
    std::vector<std::int32_t> CheckedCodes() const;
    QString Cell(int col, int row) const;

    SpreadGrid* Grid() const { return grid_; }
    QPushButton* AllButton() const { return all_; }
    QPushButton* NoneButton() const { return none_; }

private:
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    QPushButton* all_ = nullptr;
    QPushButton* none_ = nullptr;
    QList<int> rightAligned_;
};
