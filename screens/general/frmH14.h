#pragma once

#include "common/widgets/ClaSpread.h"
#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"

#include <vector>

namespace ctl {
class SSCommand;
}
namespace frmH14Model {
struct KoteiRow;
}

// A valuation group's reference materials (STEP7 of the group): the
// reference-price text, typed or composed from the group's standard lots; the
// fixed-asset title, year and list, whose values go into each property's own
// record; the purpose text and the attached materials. The texts and the year
// live in the group's T_GROUP row.
class frmH14 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH14(QWidget* parent = nullptr);

    // The multi-line texts: 1 reference price, 4 purpose, 0 attached materials.
    ctl::ImText* ImText2(int index) const;
    SpreadGrid* vaSpread1() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    ctl::SSCommand* BunButton() const { return cmdBun_; }
    const clsOption& Option() const { return option_; }

    // Composes the reference-price text when the group's option asks for it;
    // a failure reaches the caller and leaves the text as it was.
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;
    // Composes the reference-price text; a failure is shown and changes nothing.
    void cmdBun_Click();
    // A typed amount sets or clears the row's print flag.
    void vaSpread1_Change(int col, int row);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void StartGrids() override;
    void EndGrids() override;

private:
    void makeSankoKakakuBun();
    void loadKoteiList(dao::Database& db);
    void fillKotei(const std::vector<frmH14Model::KoteiRow>& rows);
    std::vector<frmH14Model::KoteiRow> koteiRows() const;

    clsOption option_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ctl::SSCommand* cmdBun_ = nullptr;
};
