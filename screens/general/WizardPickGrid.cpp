/*
 * Builds a checkable list on a spread sheet and gives back the codes of the rows the user ticked.
 * The sheet itself is the storage: the row count is its MaxRows, a row's code sits in the hidden
 * second column, and CheckedCodes reads both back from the cells. Rows count from 1, with row 0 as
 * the header. Alignment is applied while a row is added, so AlignRight has to come before AddRow.
 */
#include "screens/general/WizardPickGrid.h"

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCheckCol = 1;
constexpr int kCodeCol = 2;
}  // namespace

WizardPickGrid::WizardPickGrid(const QStringList& headers, const std::vector<int>& widths, QWidget* parent)
    : QWidget(parent)
{
    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    // Two headers give four columns: the check, the hidden code, and the texts in columns 3 and 4.
    spread_.setMaxCols(kCodeCol + std::int32_t(headers.size()));
    spread_.setMaxRows(0);
    spread_.setCellText(kCheckCol, 0, vb::Variant(QStringLiteral("選択")));
    spread_.setCellText(kCodeCol, 0, vb::Variant(QStringLiteral("物件ID")));
    spread_.setColWidth(kCheckCol, 600);
    grid_->setColHidden(kCodeCol, true);
    for (int i = 0; i < headers.size(); ++i) {
        spread_.setCellText(kCodeCol + 1 + i, 0, vb::Variant(headers[i]));
        // There may be fewer widths than headers; the columns left over get 1500 twips.
        spread_.setColWidth(kCodeCol + 1 + i, i < int(widths.size()) ? widths[std::size_t(i)] : 1500);
    }
    all_ = new QPushButton(QStringLiteral("全選択"), this);
    all_->setObjectName(QStringLiteral("cmdAll"));
    none_ = new QPushButton(QStringLiteral("解除"), this);
    none_->setObjectName(QStringLiteral("cmdNone"));
    // In a dialog an auto-default button takes Enter, which would tick or clear the whole list.
    for (QPushButton* b : {all_, none_})
        b->setAutoDefault(false);
    connect(all_, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(none_, &QPushButton::clicked, this, [this] { CheckAll(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all_);
    buttons->addWidget(none_);
    buttons->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grid_, 1);
    l->addLayout(buttons);
}

void WizardPickGrid::AlignRight(int column)
{
    if (!rightAligned_.contains(column))
        rightAligned_.append(column);
}

void WizardPickGrid::Clear()
{
    spread_.setMaxRows(0);
}

void WizardPickGrid::AddRow(std::int32_t code, const QStringList& cells)
{
    const std::int32_t r = spread_.MaxRows() + 1;
    spread_.setMaxRows(r);
    spread_.SetupCellTypeCheck(kCheckCol, r, true);
    // The check stays open to the user, while the text cells are locked below.
    spread_.setCellLock(kCheckCol, r, false);
    spread_.setCellText(kCodeCol, r, vb::Variant(code));
    for (int i = 0; i < cells.size(); ++i) {
        spread_.SetupCellTypeLabel(kCodeCol + 1 + i, r, cells[i], false,
                                   rightAligned_.contains(i) ? spread::HAlignRight : spread::HAlignLeft, 0);
        spread_.setCellLock(kCodeCol + 1 + i, r, true);
    }
}

int WizardPickGrid::RowCount() const
{
    return spread_.MaxRows();
}

bool WizardPickGrid::IsChecked(int row) const
{
    return spread_.CellValue(kCheckCol, row) != 0;
}

void WizardPickGrid::SetChecked(int row, bool on)
{
    spread_.setCellValue(kCheckCol, row, vb::Variant(on ? 1 : 0));
}

void WizardPickGrid::CheckAll(bool on)
{
    for (int r = 1; r <= RowCount(); ++r)
        SetChecked(r, on);
}

std::vector<std::int32_t> WizardPickGrid::CheckedCodes() const
{
    std::vector<std::int32_t> out;
    for (int r = 1; r <= RowCount(); ++r) {
        if (IsChecked(r))
            out.push_back(static_cast<std::int32_t>(spread_.CellValue(kCodeCol, r)));
    }
    return out;
}

// Column 0 is the hidden code and the texts start at 1, one higher than the index AlignRight
// takes: AlignRight(0) and Cell(1, row) both mean sheet column 3.
QString WizardPickGrid::Cell(int col, int row) const
{
    return spread_.CellText(kCodeCol + col, row);
}
