#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/land/KakutiLotList.h"
#include "screens/land/LandMakeBun.h"

#include <vector>

class QGridLayout;
class QLabel;
class SpreadGrid;

// The land layer of the quick-input frame: the answers belong to the
// valuation group (the node code passed is the group's), and most dialogs
// list the group's unified lots with check boxes; the ticked lots begin the
// sentence as "物件" lines. Ticks are never stored: every opening starts with
// none. The dialog's inputs go into LandFields(), beside the list.
class LandQuickInputDialog : public QuickInputDialog {
    Q_OBJECT
public:
    // The lot list's columns: none, "印" "一体画地" "物件番号", or with "地積".
    enum class LotColumns { None, Numbers, WithAreas };
    ~LandQuickInputDialog() override;

    SpreadGrid* LotGrid() const { return grid_; }
    const std::vector<KakutiLot>& Lots() const { return lots_; }
    bool LotTicked(int row) const;
    // A click on the check box of the lot's row (from 1), as the user's click.
    void ClickLot(int row);

protected:
    LandQuickInputDialog(const QString& formName, const QString& title, LotColumns columns,
                         QWidget* parent = nullptr);

    QWidget* LandFields() const { return fields_; }
    ClaSpread& LotSpread() { return spread_; }
    // One line of the field area: its label, then the fields and fixed words
    // (Caption) in order.
    void AddFieldRow(const QString& label, const QList<QWidget*>& parts);
    // A fixed word beside the fields ("ｍ", "「").
    QWidget* Caption(const QString& text);
    // The list's rows as the sentence sees them.
    std::vector<LotTick> LotTicks() const;
    // The area of the ticked lots.
    double TickedArea() const;
    // After a tick changed; composes by default.
    virtual void LotClicked() { MakeBun(); }
    // Fills the lot list after the answers.
    void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;

private:
    void fillLots();

    LotColumns columns_;
    QWidget* fields_ = nullptr;
    QGridLayout* fieldGrid_ = nullptr;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    std::vector<KakutiLot> lots_;
};
