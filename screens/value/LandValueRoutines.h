#pragma once

#include "screens/value/ValueRoutines.h"

// The routine set of the farmland and forest value screens. Their land
// valuation table computes no row: each parcel's value is the basic price
// its land screen stored, so the set lays the table out by the options,
// fills it and the lot tables (on the forest each lot's land and standing
// trees), sums them and composes the lots' correction texts from its
// columns.
class LandValueRoutines : public ValueRoutines {
public:
    explicit LandValueRoutines(ValueScreenKind kind) : kind_(kind) {}

    // The land table's columns by the options (the forest has no third
    // occupancy rate: its setting 3 shows the later rate).
    void SetupSpreadCols(ValueScreenModel& m) override;
    void LoadTotiRows(ValueScreenModel& m, dao::Database& db) override;
    // No building or valuation table, no valuation row.
    void LoadTateRows(ValueScreenModel&, dao::Database&) override {}
    void LoadHyokaRows(ValueScreenModel&, dao::Database&) override {}
    // The lot tables; on the forest each lot's land (its leaf properties'
    // basic prices), standing trees (their value pages) and the two summed.
    void LoadKakutiRows(ValueScreenModel& m, dao::Database& db) override;
    void CalcHyokaRow(ValueScreenModel&, int, int) override {}
    QString MakeHoseiRituBun(ValueScreenModel&, dao::Database&) override { return {}; }
    // The lot text's parts on the land table's columns.
    HoseiBunMaker::Style HoseiStyle(const ValueScreenModel& m) const override;

    // Farmland: the land table's value column summed, rounded by "一括価格"
    // unless its setting is 1, into ImNTotal(3) and ImNumber1(11). Forest:
    // the land table's sum unrounded into ImNTotal(3), the lot value table's
    // sum rounded the same way into ImNumber1(11). Each tag lists " + " and
    // the text of every summed cell that is not empty.
    void CalcIkkatuKakaku(ValueScreenModel& m) override;

private:
    ValueScreenKind kind_;
};
