#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/TateRecord.h"

#include <QString>
#include <cstdint>
#include <map>

class ClsTKyoyo;
namespace dao {
class Database;
}

// What the shared-use property screen shows and stores, without widgets: the
// T_KYOYO fields, the two construction rows (製造, 設置) in the engine, the
// method, the date row the ratio takes and the price date. The catalogue
// columns of the row are never written.
class frmH42Model {
public:
    // ImText1 and ImNumber1 indices with their T_KYOYO columns; the price
    // (ImNumber1(7)) also goes into F_SEKI_KAKAKU.
    static const std::map<int, const char*>& TextColumns();
    static const std::map<int, const char*>& NumberColumns();

    // The date row the ratio takes: 製造年月 (row 1), 設置年月 (row 2), or
    // neither for a stored value the screen does not know.
    enum DateRow { Seizo = 0, Setti = 1, NoDateRow = -1 };

    frmH42Model();

    clsOption option;
    BuildingEngine engine;
    std::map<int, QString> text;  // ImText1 by index
    HyokaDate date;
    BuildingEngine::Layout layout;
    bool mokuroku = false;  // 目録記載有無: "無" is always selected

    std::int32_t report() const { return report_; }
    std::int32_t node() const { return node_; }
    DateRow dateRow() const { return dateRow_; }
    // 製造年月 or 設置年月 chosen: the page is recomputed.
    void SetDateRow(DateRow row);
    // An option of 採用方法 chosen: the page is recomputed.
    void SetMethod(int method);

    // The node in the order of the screen's load (option set, formats, reset,
    // price date, record, rows, layout), then both rows and the page. `mst`
    // gives the era dates and the combo lists. Database failures reach the
    // caller; what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node);
    // T_KYOYO then T_KENTIKU; failures raise (the caller holds the transaction).
    void Save(dao::Database& db);

    // The node's row into the fields; false when there is none (the fields
    // keep the record's defaults).
    bool LoadKyoyoRecord(dao::Database& db);
    // The fields over the node's stored row, or a new row with its four rates 1.
    void SaveKyoyoRecord(dao::Database& db);

    // A number field changed: 残価率 recomputes both rows, any other the page.
    void NumberChanged(int index);
    // A construction cell changed by the user: the row, the page, the layout.
    void KentikuCellChanged(int column, int row);

    // The manufacture and installation text from the stored rows (the caller
    // saved first); replaces ImText1(17) only with a non-empty result (true).
    bool MakeKentikuBun(dao::Database& db);
    // The ratio sentence into ImText1(26).
    void MakeGenkaBun();
    // Whether the recalculation composes the ratio sentence.
    bool AutoBun() const;

private:
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    DateRow dateRow_ = Seizo;
};
