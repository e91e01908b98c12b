#pragma once

#include "screens/value/ValueRoutines.h"

// The routine set of the farmland and forest value screens. Their land
// valuation table computes no row: each parcel's value is the basic price
// its land screen stored, so the set sums the tables into the totals. The
// layout and the loaders leave the tables as they are until they are built.
class LandValueRoutines : public ValueRoutines {
public:
    explicit LandValueRoutines(ValueScreenKind kind) : kind_(kind) {}

    // Their own layout, loaders and texts are not the family's: until they
    // are built the tables stay as they are.
    void SetupSpreadCols(ValueScreenModel&) override {}
    void LoadTotiRows(ValueScreenModel&, dao::Database&) override {}
    void LoadTateRows(ValueScreenModel&, dao::Database&) override {}
    void LoadHyokaRows(ValueScreenModel&, dao::Database&) override {}
    void LoadKakutiRows(ValueScreenModel&, dao::Database&) override {}
    void CalcHyokaRow(ValueScreenModel&, int, int) override {}
    QString MakeHoseiBun(ValueScreenModel&, dao::Database&, int) override { return {}; }
    QString MakeHoseiRituBun(ValueScreenModel&, dao::Database&) override { return {}; }

    // Farmland: the land table's value column summed, rounded by "一括価格"
    // unless its setting is 1, into ImNTotal(3) and ImNumber1(11). Forest:
    // the land table's sum unrounded into ImNTotal(3), the lot value table's
    // sum rounded the same way into ImNumber1(11). Each tag lists " + " and
    // the text of every summed cell that is not empty.
    void CalcIkkatuKakaku(ValueScreenModel& m) override;

private:
    ValueScreenKind kind_;
};
