/*
 * Keeps the page in step with the site-use-right rows: the engine gets their current prices before
 * it computes, and the label is checked afterwards. A changed row is calculated first, so its new
 * price is among those handed over.
 */
#include "screens/building/SikitiScreenModel.h"

#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"

SikitiScreenModel::SikitiScreenModel(BuildingEngine::Kind kind, SikitiRows::Layout layout)
    : TateScreenModel(kind), sikiti(option, layout)
{
}

void SikitiScreenModel::check_()
{
    // Without an open database, a report or a node, the label stays as it is.
    if (!db_ || !db_->isOpen() || report_ == 0 || node_ == 0)
        return;
    try {
        sikitiLabel = checker_.Check(*db_, report_, node_, sikiti);
    } catch (const vb::VbError&) {
        // A check that cannot read is skipped like any failing step.
    }
}

void SikitiScreenModel::CalcTateKakaku()
{
    engine.sikitiPrices = sikiti.prices();
    engine.CalcTateKakaku();
    check_();
}

void SikitiScreenModel::KentikuCellChanged(int column, int row)
{
    engine.sikitiPrices = sikiti.prices();
    TateScreenModel::KentikuCellChanged(column, row);
    check_();
}

void SikitiScreenModel::CalcSikitiRow(int row)
{
    sikiti.CalcSikitiRow(row);
    CalcTateKakaku();
}
