#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingField.h"
#include "screens/value/ValueGrid.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueRoutines.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ClsTGroup;
class TableRecord;
namespace dao {
class Database;
}

// What a cost-approach value screen of land and buildings shows and stores,
// without widgets: the group's texts by ImText1 index and the lump-sum value
// ImNumber1(11) (value and formula), the tables by grid index, the group's
// option set and the property option sets the rows ask for (each read once
// per load). It writes the group record, the valuation rows into
// the property records and the lot rows, and composes the column texts of
// the correction sentences. Database failures raise; the caller holds the
// transaction, so a failed save leaves every row as it was.
class ValueScreenModel {
public:
    explicit ValueScreenModel(ValueScreenKind kind);
    virtual ~ValueScreenModel();

    ValueScreenKind kind() const { return kind_; }
    const value::HyokaColumns& hyoka() const { return cols_; }
    ValueGrid& grid(int index);
    const ValueGrid& grid(int index) const;
    ValueRoutines& routines() { return *routines_; }

    // --- loading, in the screen's order -------------------------------------------
    // The group's option set, then SetupSpreadCols.
    void ReadOptions(dao::Database& db, std::int32_t report, std::int32_t group);
    // Every text and the lump-sum value empty, every table without rows.
    virtual void Clear();
    // LoadGroupData and the table loaders.
    virtual void LoadRecords(dao::Database& db);
    // Every valuation row recomputed (flag 0), then the totals.
    virtual void LoadComputations();
    virtual void LoadGroupData(dao::Database& db);

    // --- saving ----------------------------------------------------------------------
    // The three writers and the sums of the lands that hold lands; nothing
    // without report or group.
    virtual void Save(dao::Database& db);
    virtual void SaveGroupData(dao::Database& db) const;
    // Every valuation row into its property's record; a property of the tree
    // without its row gets the row its own screen's first save adds; rows of
    // a kind without value columns are skipped.
    virtual void SaveBukkenData(dao::Database& db) const;
    virtual void SaveKakutiData(dao::Database& db) const;

    // --- changes ----------------------------------------------------------------------
    // A typed cell: the valuation table recomputes its row, or the totals for
    // the appraised value. True when the row's height follows its text (the
    // lot tables' text columns).
    virtual bool CellChanged(int gridIndex, int col, int row);
    // The market breakdown's answer for a valuation row: empty (cancelled)
    // changes nothing; else the first total becomes the row's market rate and
    // the row is recomputed. False when nothing changed.
    virtual bool TakeSijoUtiwake(int row, const QString& answer);
    // A lot's correction text composed; "" leaves the cell. True when it changed.
    bool TakeHoseiBun(int row, const QString& text);
    // cmdBun(0): the correction-rate text into ImText1(20); cmdBun(1) on the
    // standard screens: the land-use right text into ImText1(25).
    virtual void cmdBun(dao::Database& db, int index);
    // Whether CreateBun composes ("文章自動作成" not 0), and the lot rows it runs over.
    bool AutoText() const;
    int HoseiRows() const { return grid(value::kHosei).lastDataRow(); }

    // --- column texts ------------------------------------------------------------------
    // Mode 0 rates, 1 amounts, 2 shares (the denominator the next column);
    // `labelCol` the content column beside a rate (0 none).
    QString MakeColumnBun(int gridIndex, int col, int mode, int labelCol = 0) const;
    QString MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount) const;
    QString MakeRiyokenRituBun() const;
    // The auction column's fixed sentence under settings 1 and 2 of
    // "競売市場性修正率" ("必要なし" when every rate is 0 or 1); "" otherwise.
    QString MakeQuelboKoteiBun(int gridIndex, int col) const;

    // The group record's texts the screen shows and stores.
    virtual const std::vector<value::GroupText>& GroupTexts() const { return value::groupTexts(); }

    // The option set of a property, read once.
    const clsOption& PropertyOption(dao::Database& db, std::int32_t node);
    // The property's option set when it has been read; else nullptr.
    const clsOption* KnownPropertyOption(std::int32_t node) const;

    std::int32_t report = 0;
    std::int32_t group = 0;
    // Run as each loader and writer starts (the main window's progress bar).
    std::function<void()> onStep;

    clsOption option;
    std::map<int, QString> texts;  // ImText1 index: text
    BuildingField ikkatu;          // ImNumber1(11)
    std::map<int, BuildingField> totals;  // ImNTotal(1), (3), (4): the tables' sums

protected:
    void step() const
    {
        if (onStep)
            onStep();
    }
    // The table's rows into their properties' records, (record column, table
    // column) each; a missing row is added as the property's first row.
    void WriteRows(dao::Database& db, const ValueGrid& t, const std::vector<std::pair<const char*, int>>& columns) const;
    // A further table of a screen with more grids than the family's.
    void addGrid(int index);
    // Further group columns of a screen, read and written with the family's.
    virtual void ReadGroupExtras(const ClsTGroup& g) { (void)g; }
    virtual void WriteGroupExtras(ClsTGroup& g) const { (void)g; }
    // Further columns of a valuation row's record, written with the family's.
    virtual void WriteBukkenExtras(TableRecord& rec, int row) const { (void)rec; (void)row; }
    // Further records of a screen, written after the properties and before the lots.
    virtual void SaveMoreRecords(dao::Database& db) const { (void)db; }
    // How a column text names the row's property when the table has more than one.
    virtual QString RowPrefix(int gridIndex, int row) const;

private:
    QString touten(const QString& text) const;

    ValueScreenKind kind_;
    value::HyokaColumns cols_;
    std::map<int, ValueGrid> grids_;
    std::unique_ptr<ValueRoutines> routines_;
    std::map<std::int32_t, clsOption> propertyOptions_;
};
