#pragma once

#include "common/widgets/WizardFrameBase.h"
#include "platform/dao/Database.h"
#include "screens/general/WizardRefusal.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct WizardItem;
class WizardPickGrid;
class SpreadGrid;

// The frame every in-report wizard runs in, on the shared wizard frame: the
// last step says that everything is gathered; Back and Next move without any
// check; 開始 checks, sends the user to the step that needs input, and
// otherwise runs the wizard's action and closes. ｷｬﾝｾﾙ closes.
class WizardFrame : public WizardFrameBase {
    Q_OBJECT
public:
    // `title` as the caption starts; `steps` counts the closing step too.
    WizardFrame(const QString& className, const QString& title, int steps, QWidget* parent = nullptr);

    // "開始(&G)": true when the action ran and the window closes.
    bool Start();

protected:
    // The checks before starting, in order; nothing when the inputs may be used.
    virtual std::optional<WizardRefusal> CheckInputs() = 0;
    // The action; false when it failed (the failure already shown).
    virtual bool Act() = 0;
    // Whether a successful action says "完了しました。".
    virtual bool SaysDone() const { return true; }
    // Step 1 as the property wizards have it: the report's properties to
    // pick ("物件番号", "物件種類"), laid out in step 1's frame.
    WizardPickGrid* AddItemStep();
    // The pick list refilled with the items.
    static void FillItems(WizardPickGrid& grid, const std::vector<WizardItem>& items);

    // Opens the report database of the folder for `report`, lets `fill` read
    // the wizard's lists from it and shows step 1; false, the failure shown,
    // when the database does not open or reading fails.
    bool OpenReport(const QString& folder, std::int32_t report, const std::function<void()>& fill = {});
    // The modal loop; the report database is closed, the input method and the
    // Enter order given up after it.
    void RunModal();
    // Runs `work` (reads or writes of the report); false, the failure shown,
    // when it raises.
    static bool RunShowingFailure(const std::function<void()>& work);
    dao::Database& ReportDb() { return db_; }
    std::int32_t ReportNo() const { return report_; }

private:
    dao::Database db_;
    std::int32_t report_ = 0;
};
