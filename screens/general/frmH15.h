#pragma once

#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"

// The lease relations of a farmland group (賃貸借の態様, STEP9): parties,
// contract, rents, lump sums, special terms and dates, all in the group's
// T_GROUP row, each date also kept as a Western date.
class frmH15 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH15(QWidget* parent = nullptr);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void BeforeClear() override;
    void SaveRecords(dao::Database& db) override;

private:
    clsOption option_;
};
