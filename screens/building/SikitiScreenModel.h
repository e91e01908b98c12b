#pragma once

#include "screens/building/TateScreenModel.h"
#include "screens/building/core/SikitiRows.h"

#include <QString>

// What the building and condominium unit screens share without widgets on
// top of the T_TATE fields: the site-use-right rows, whose prices feed the
// page, and the label of the lands whose prices do not agree, checked at
// every page recomputation.
class SikitiScreenModel : public TateScreenModel {
public:
    SikitiRows sikiti;
    QString sikitiLabel;  // "" when every land agrees

    // The page with the site-use-right prices, then the check.
    void CalcTateKakaku() override;
    // A construction cell changed by the user; the layout follows.
    void KentikuCellChanged(int column, int row) override;
    // A site-use-right cell changed: the row, then the page.
    void CalcSikitiRow(int row);

protected:
    SikitiScreenModel(BuildingEngine::Kind kind, SikitiRows::Layout layout);

    // The agreement label; a check that cannot read leaves it as it was.
    void check_();

private:
    SikitiCheck checker_;
};
