#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/TateRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>

class TableRecord;
namespace dao {
class Database;
}

// What the building and annex screens share without widgets: the T_TATE
// texts, checks, method and number fields around one present-value engine,
// the price date, the construction layout and the three generated texts.
// Each screen names its columns and adds what only it has.
class TateScreenModel {
public:
    using Columns = std::map<int, const char*>;

    virtual ~TateScreenModel() = default;

    clsOption option;
    BuildingEngine engine;
    std::map<int, QString> text;  // ImText1 by index
    std::array<int, 3> check{};   // Check1(0..2)
    HyokaDate date;
    BuildingEngine::Layout layout;

    std::int32_t report() const { return report_; }
    std::int32_t node() const { return node_; }

    // Everything of the node, then every filled construction row and the
    // page; `mst` gives the era dates and the grid's lists. Database failures
    // reach the caller; what was read stays.
    virtual void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node) = 0;
    // The node's rows; failures raise (the caller holds the transaction).
    virtual void Save(dao::Database& db) = 0;

    // The price page.
    virtual void CalcTateKakaku() { engine.CalcTateKakaku(); }
    // A construction cell changed by the user; the layout follows.
    virtual void KentikuCellChanged(int column, int row);

    // The construction-date text (after the caller saved), the current floor
    // area text and the present-value sentence; each replaces its field only
    // with a non-empty result (true).
    bool MakeKentikuBun(dao::Database& db);
    bool MakeYukaMenBun(dao::Database& db);
    bool MakeGenkaBun();
    // Whether the option set composes texts in the recalculation, and whether
    // the present-value sentence belongs to the adopted method.
    bool AutoBun() const;
    bool GenkaBunApplies() const;

protected:
    explicit TateScreenModel(BuildingEngine::Kind kind);

    // The columns of the screen's text and number fields.
    virtual const Columns& textColumns() const = 0;
    virtual const Columns& numberColumns() const = 0;
    // The first row sign of the present-value sentence.
    virtual QString startSign() const { return QStringLiteral("ア"); }

    // The start of every load: the codes, the node's option set and report
    // format, the formats, every field cleared, the grid's lists and the
    // price date.
    void beginLoad(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node);
    // The stored row (T_TATE or a unit's T_MAN) into the fields, the method
    // and the two shared checks.
    void readTate(const TableRecord& rec);
    // The fields, method and two shared checks into the record.
    void writeTate(TableRecord& rec) const;
    // The engine's copies of the texts, and the grid's layout.
    void endLoad();

    dao::Database* db_ = nullptr;
    dao::Database* mst_ = nullptr;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
};
