#pragma once

#include "screens/value/LandValueLayout.h"
#include "screens/value/ValueScreenModel.h"

// What the farmland and forest value screens show and store, without
// widgets: the family's model with their own group texts and writers. The
// land valuation table (grid 3) is stored as each parcel's trial price and
// appraised value; the group row receives only the screen's texts and the
// lump sum; the forest also stores each lot's totals from its lot value
// table (grid 1). The total and the lump sum are sums, never typed. The
// screen calls these members on this class; they hide the family's.
// Database failures raise; the caller holds the transaction.
class LandValueModel : public ValueScreenModel {
public:
    explicit LandValueModel(ValueScreenKind kind);

    const value::LandColumns& land() const { return land_; }
    const std::vector<value::GroupText>& groupTexts() const { return value::landGroupTexts(kind()); }

    void Clear();
    // LoadGroupData, the land valuation table, the lot tables; then the totals.
    void LoadRecords(dao::Database& db);
    void LoadComputations();
    void LoadGroupData(dao::Database& db);

    // Nothing without report or group; the writers, then the sums of the
    // lands that hold lands.
    void Save(dao::Database& db);
    void SaveGroupData(dao::Database& db) const;
    void SaveBukkenData(dao::Database& db) const;
    void SaveKakutiData(dao::Database& db) const;

private:
    value::LandColumns land_;
};
