#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/ReportScreenFrame.h"

// The report's appraised values (STEP8): the list of every valued property
// and lump-sum group in tree order, rebuilt on each load and never stored,
// and the kind-of-price text of the report heading.
class frmH12 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH12(QWidget* parent = nullptr);

    SpreadGrid* vaSpread1() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

protected:
    void LoadRecords(dao::Database& db) override;
    void StartGrids() override;
    void EndGrids() override;

private:
    void LoadHyokaList(dao::Database& db);

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
};
