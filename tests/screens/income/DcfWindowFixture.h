#pragma once

#include "DcfRentFixture.h"

#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmH74.h"

#include <QApplication>

#include <memory>

// The DCF window on the income node, opened as ShowForm opens it (shown, not
// modal) on one of its pages.
class DcfWindowTest : public DcfRentTest {
protected:
    void SetUp() override
    {
        DcfRentTest::SetUp();
        RegisterIncomeForms();
    }
    std::unique_ptr<frmH74> open(int page)
    {
        auto s = std::make_unique<frmH74>();
        s->resize(1180, 800);
        s->Open(reportFolder, report, kIncome);
        s->show();
        QApplication::processEvents();
        s->sspPage_Click(page);
        QApplication::processEvents();
        return s;
    }
    // The income node's DCF heading: the holding period, the frame's life and the building's age.
    void addHeading(int years)
    {
        addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(years)},
                                          {"F_KUTAI_NEN", vb::Variant(50)},
                                          {"F_TIKU_NEN", vb::Variant(10)}});
    }
};
