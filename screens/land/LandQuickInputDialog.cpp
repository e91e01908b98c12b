/*
 * Builds the common body of the land dialogs: an optional check-box list of lots on the left and a
 * grid of labelled fields on the right. LoadAnswers reads the lots and fills the list; a tick by
 * mouse or through ClickLot ends in LotClicked, which by default composes the sentence again. List
 * rows and columns count from 1, row 0 holds the headings, and lots_[i] stands in row i + 1. With
 * LotColumns::None no grid is made and grid_ stays null, so the list must not be touched without
 * testing it.
 */
#include "screens/land/LandQuickInputDialog.h"

#include "platform/controls/SpreadGrid.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

LandQuickInputDialog::LandQuickInputDialog(const QString& formName, const QString& title, LotColumns columns,
                                           QWidget* parent)
    : QuickInputDialog(formName, title, parent), columns_(columns)
{
    auto* row = new QHBoxLayout(FieldArea());
    row->setContentsMargins(0, 0, 0, 0);
    if (columns_ != LotColumns::None) {
        auto* left = new QVBoxLayout;
        auto* note = new QLabel(QStringLiteral("チェックすると物件番号も文章化されます。"), FieldArea());
        note->setObjectName(QStringLiteral("lblLotNote"));
        left->addWidget(note);
        grid_ = new SpreadGrid(FieldArea());
        grid_->setObjectName(QStringLiteral("vaSpread1_2"));
        left->addWidget(grid_, 1);
        row->addLayout(left, 1);
        // The wrapper has to be tied to the grid before the settings below, which all go through
        // spread_.
        spread_.StartObject(grid_);
        const bool areas = columns_ == LotColumns::WithAreas;
        spread_.setMaxCols(areas ? 4 : 3);
        spread_.setMaxRows(0);
        spread_.setCellText(1, 0, vb::Variant(QStringLiteral("印")));
        spread_.setCellText(2, 0, vb::Variant(QStringLiteral("一体画地")));
        spread_.setCellText(3, 0, vb::Variant(QStringLiteral("物件番号")));
        // Set while the list has no rows, with -1 in place of a row number: the setting is for the
        // column, not for one lot.
        spread_.SetupCellTypeCheck(1, -1, true);
        spread_.setColWidth(1, 400);
        spread_.setColWidth(2, 1000);
        spread_.setColWidth(3, 1400);
        if (areas) {
            spread_.setCellText(4, 0, vb::Variant(QStringLiteral("地積")));
            spread_.SetupCellTypeFloat(4, -1, 1, QStringLiteral("999999999.99"), QStringLiteral("-999999999.99"), 2,
                                       false, true);
            spread_.setColWidth(4, 1300);
        }
        // Locking from column 2 on leaves the check box as the one cell the user can change.
        for (int c = 2; c <= spread_.MaxCols(); ++c)
            spread_.setCellLock(c, -1, true);
        // Every column in view, the area's too, with room for a vertical bar
        // once the lots outgrow the list.
        grid_->setMinimumWidth((spread_.MaxWidth() + 14) / 15 + 2 * grid_->frameWidth() +
                               grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_));
        // Clicks reported for other columns are ignored; only a tick changes what the sentence
        // says.
        connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int, int) {
            if (col == 1)
                LotClicked();
        });
    }
    // Made with or without a list, so derived dialogs can add their rows either way; beside a list
    // it gets twice the list's stretch.
    fields_ = new QWidget(FieldArea());
    fields_->setObjectName(QStringLiteral("picLandFields"));
    fieldGrid_ = new QGridLayout(fields_);
    fieldGrid_->setContentsMargins(4, 0, 4, 0);
    fieldGrid_->setColumnStretch(1, 1);
    row->addWidget(fields_, 2);
}

void LandQuickInputDialog::AddFieldRow(const QString& label, const QList<QWidget*>& parts)
{
    // An empty QGridLayout already reports one row, so the first call fills row 1 and row 0 stays
    // empty. An empty label leaves column 0 blank but keeps the fields aligned.
    const int r = fieldGrid_->rowCount();
    if (!label.isEmpty())
        fieldGrid_->addWidget(new QLabel(label, fields_), r, 0);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    // Captions and buttons get stretch 0 and keep their natural width; the input fields share what
    // is left.
    for (QWidget* w : parts)
        line->addWidget(w, qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ? 0 : 1);
    fieldGrid_->addLayout(line, r, 1);
}

QWidget* LandQuickInputDialog::Caption(const QString& text)
{
    return new QLabel(text, fields_);
}

LandQuickInputDialog::~LandQuickInputDialog() = default;

bool LandQuickInputDialog::LotTicked(int row) const
{
    // The grid is tested first, so spread_ is not asked for rows when there is no list. Row 0
    // would be the headings.
    return grid_ && row >= 1 && row <= spread_.MaxRows() && spread_.CellValue(1, row) != 0;
}

void LandQuickInputDialog::ClickLot(int row)
{
    if (!grid_ || row < 1 || row > spread_.MaxRows())
        return;
    spread_.setCellValue(1, row, vb::Variant(std::int32_t{LotTicked(row) ? 0 : 1}));
    LotClicked();
}

std::vector<LotTick> LandQuickInputDialog::LotTicks() const
{
    std::vector<LotTick> out;
    if (!grid_)
        return out;
    // Unticked lots are returned too, with their flag, so entry i matches row i + 1.
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        out.push_back({LotTicked(r), spread_.CellText(3, r)});
    return out;
}

double LandQuickInputDialog::TickedArea() const
{
    double sum = 0;
    // The areas stand in column 4, which only a WithAreas list has. Ticked lots of 100.5 and 50.25
    // give 150.75; no ticks or no grid give 0.
    for (int r = 1; grid_ && r <= spread_.MaxRows(); ++r)
        if (LotTicked(r))
            sum += spread_.CellValue(4, r);
    return sum;
}

void LandQuickInputDialog::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    QuickInputDialog::LoadAnswers(db, report, node);
    if (!grid_)
        return;
    // Emptied before the read, so that if it throws the list is blank and does not show the lots
    // of the group loaded before.
    lots_.clear();
    spread_.setMaxRows(0);
    lots_ = LoadKakutiLots(db, report, node);
    fillLots();
}

void LandQuickInputDialog::fillLots()
{
    spread_.setMaxRows(static_cast<std::int32_t>(lots_.size()));
    int r = 1;
    for (const KakutiLot& lot : lots_) {
        // Written for each row, so no tick from an earlier load carries over.
        spread_.setCellValue(1, r, vb::Variant(std::int32_t{0}));
        grid_->setTextAt(2, r, lot.no);
        grid_->setTextAt(3, r, lot.bukken);
        if (columns_ == LotColumns::WithAreas)
            grid_->setNumberAt(4, r, lot.area);
        ++r;
    }
}
