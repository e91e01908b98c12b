#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/frmH50Model.h"
#include "screens/building/TateScreenFrame.h"

// The annex screen (附属建物): the description with its construction rows on
// page 1 and the price by the present-value engine on page 2. The registered
// particulars entered elsewhere sit on a page that is never shown; they are
// loaded and written back with the row. The model holds the values.
class frmH50 : public TateScreenFrame {
    Q_OBJECT
public:
    explicit frmH50(QWidget* parent = nullptr);
    ~frmH50() override;

    frmH50Model& Model() { return model_; }
    const frmH50Model& Model() const { return model_; }

    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdRow_Click(int index);

protected:
    void StartGrids() override;
    void EndGrids() override;

private:
    void buildPage1();
    void buildPage2();
    void buildHiddenPage();

    frmH50Model model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    KentikuGridBinder kentiku_{spread_};
};
