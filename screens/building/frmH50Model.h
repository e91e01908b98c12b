#pragma once

#include "screens/building/TateScreenModel.h"

#include <cstdint>

namespace dao {
class Database;
}

// What the annex screen shows and stores, without widgets: its T_TATE fields
// (the hidden particulars included), its construction rows in the engine's
// annex variant and the price date. The price goes into F_TATE_KAKAKU and
// F_KISO_KAKAKU alike, which the parent building sums; the sentence's row
// signs continue after the parent building's and the earlier annexes'.
class frmH50Model : public TateScreenModel {
public:
    // ImText1 and ImNumber1 indices with their T_TATE columns.
    static const Columns& TextColumns();
    static const Columns& NumberColumns();

    frmH50Model();

    // The node's option set, fields, record and rows, then every filled
    // construction row and the page. Database failures reach the caller;
    // what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node) override;
    // T_TATE and T_KENTIKU; failures raise (the caller holds the transaction).
    void Save(dao::Database& db) override;

protected:
    const Columns& textColumns() const override { return TextColumns(); }
    const Columns& numberColumns() const override { return NumberColumns(); }
    // Database failures reach the caller.
    QString startSign() const override;
};
