#pragma once

#include "screens/general/ReportScreenFrame.h"

// The cover (表紙): report kind and titles, file and case numbers, the dates of
// commission, site surveys, appraisal and submission, court and appraiser, and
// on its second page the kind of price and the appraisal conditions; all in
// the report heading row.
class frmH10 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH10(QWidget* parent = nullptr);

protected:
    void Compute(QWidget* changed) override;
    void AfterLoad() override;

private:
    void applyKind();
};
