#pragma once

#include "screens/value/LandValueLayout.h"
#include "screens/value/ValueScreenModel.h"

// What the farmland and forest value screens show and store, without
// widgets: the family's model with their own group texts and writers. The
// land valuation table (grid 3) is stored as each parcel's trial price and
// appraised value; the group row receives only the screen's texts and the
// lump sum; the forest also stores each lot's totals from its lot value
// table (grid 1). The total and the lump sum are sums, never typed. Loading
// and saving run in the family's order (the screens have no building or
// valuation table, so those loaders and rows find nothing). Database
// failures raise; the caller holds the transaction.
class LandValueModel : public ValueScreenModel {
public:
    explicit LandValueModel(ValueScreenKind kind);

    const value::LandColumns& land() const { return land_; }
    const std::vector<value::GroupText>& GroupTexts() const override;

    // Each parcel's value into its land record, existing rows only.
    void SaveBukkenData(dao::Database& db) const override;
    // The lot texts; on the forest then each lot's totals.
    void SaveKakutiData(dao::Database& db) const override;

private:
    value::LandColumns land_;
};
