#pragma once

#include "document/clsOption.h"
#include "screens/value/ManScreenDesc.h"
#include "screens/value/ValueGrid.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ScreenRow;
class TableRecord;
namespace dao {
class Database;
}

// What a condominium value screen shows and stores, without widgets, laid
// out by its description: the group's row (texts, numbers and the area kind
// through the screen's columns of T_GROUP), the grids as tables whose rows
// keep the values they were loaded with, the group's option set, and the
// shared routines: the lot grids, the site-right grid, the generic tables of
// units and lands, the unit rates, the column texts, CreateBun's order and
// the number boxes' steps. A screen derives it for its computations and
// texts. Database failures raise; the caller holds the transaction.
class ManValueModel {
public:
    using Progress = std::function<void()>;
    // How a column text ends: each result through the punctuation option or
    // left to the caller; the text when no row applies the column.
    struct BunSwitches {
        bool touten = true;
        QString none = QStringLiteral("必要なし");
    };

    explicit ManValueModel(ManScreenDesc desc);
    virtual ~ManValueModel();
    ManValueModel(const ManValueModel&) = delete;
    ManValueModel& operator=(const ManValueModel&) = delete;

    const ManScreenDesc& desc() const { return desc_; }
    ValueGrid& grid(int index);
    const ValueGrid& grid(int index) const;
    bool hasGrid(int index) const { return grids_.count(index) != 0; }
    // The group's row: the model's own unless the window lends its row.
    ScreenRow& group() { return *group_; }
    const ScreenRow& group() const { return *group_; }
    void UseGroupRow(ScreenRow* row);
    // A new row over T_GROUP with the description's columns.
    std::unique_ptr<ScreenRow> NewGroupRow() const;

    // --- loading ---------------------------------------------------------------
    // The group's option set, then the columns set by it.
    void ReadOptions(dao::Database& db, std::int32_t report, std::int32_t group);
    virtual void SetupSpreadCols();
    // Every table without rows.
    void Clear();
    // The group's row and the loaders in order; nothing without report or group.
    void Load(dao::Database& db, const Progress& progress = {});
    // What a screen reads beyond its tables, after the loaders (by default nothing).
    virtual void AfterLoaders(dao::Database& db) { (void)db; }
    // Every valuation row as loaded (flag 0), the totals, the shares.
    virtual void LoadComputations();

    // --- saving ------------------------------------------------------------------
    // The savers in order, then the sums of the lands that hold lands;
    // nothing without report or group.
    void Save(dao::Database& db, const Progress& progress = {});

    // --- the shared routines -------------------------------------------------------
    QStringList MenKbnItems() const { return ManScreenDesc::MenKbnItems(desc_.sixAreas); }
    void LoadKakutiRows(dao::Database& db);
    void SaveKakutiData(dao::Database& db) const;
    void LoadSikitiList(dao::Database& db);
    // Rates and cost price of grid 1's rows into T_MAN; units without row skipped.
    void SaveManRates(dao::Database& db) const;
    // The present-value rate of the method each unit of the table adopted (T_MAN), into the column.
    void LoadGenkaRitu(dao::Database& db, int gridIndex, int col);
    void LoadTable(dao::Database& db, int gridIndex);
    // The table's rows into their properties' records; rows without record skipped.
    void SaveTable(dao::Database& db, int gridIndex) const;
    // What a saver writes for a cell: hidden and pass-through columns what
    // was loaded, the others what the table holds.
    vb::Variant SavedValue(int gridIndex, int col, int row) const;
    // Whether the cell was read from the property's record (false: no record or no such column).
    bool CellLoaded(int gridIndex, int col, int row) const;
    // One column of the valuation grid (2) per row: rates neither 0 nor 1, or
    // amounts not 0; "" for a hidden column.
    QString MakeColumnBun(int col, bool amount) const;
    QString MakeColumnBun(int col, bool amount, const BunSwitches& sw) const;
    // The sentence when some row of the grid applies the column.
    QString MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount) const;
    QString MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount,
                               const BunSwitches& sw) const;
    // The master title of a text field or of a grid's cells ("" none).
    QString TextMaster(int index) const;
    QString CellMaster(int gridIndex, int col) const;

    // --- texts and numbers of the group ---------------------------------------------
    QString Text(int index) const;
    void SetText(int index, const QString& text);
    double Number(int index) const;
    void SetNumber(int index, double value);
    // The formula a computed number box shows in the property window ("" none).
    QString Formula(int index) const;
    void SetFormula(int index, const QString& formula);
    // A number as formulas write it: plain decimal form without grouping.
    static QString FormulaNumber(double value);
    // The lump sum (ImNumber1 (11) and F_UTIWAKE_TOTAL): the grid's column
    // summed over its rows with data, the cells' shown texts as its formula,
    // rounded by "一括価格" unless its setting is 1.
    double SetLumpSum(int gridIndex, int col);

    // --- changes -----------------------------------------------------------------------
    // The step a changed number box runs, run.
    ManScreenDesc::Step NumberChanged(int index);
    // A typed or picked cell; true when the row's height follows its text.
    virtual bool CellChanged(int gridIndex, int col, int row);
    // A dialog's answer into a cell, then the cell's change.
    void TakeAnswer(int gridIndex, int col, int row, double value);
    // Whether CreateBun composes ("文章自動作成" not 0).
    bool AutoText() const;
    // CreateBun's steps in order when the group composes; the ImText1
    // indices and lot rows it changed. False when it does not compose.
    bool CreateBun(dao::Database& db);
    // What the steps compose; nullopt leaves the field (the screen has none).
    virtual std::optional<QString> MakeHoseiBun(dao::Database& db, int row);
    virtual std::optional<QString> MakeBun(dao::Database& db);
    virtual std::optional<QString> MakeBun2(dao::Database& db);

    std::int32_t report = 0;
    std::int32_t groupCode = 0;
    clsOption option;

protected:
    // The screens' computations (by default none).
    virtual void CalcHyokaRow(int row, int flag) { (void)row; (void)flag; }
    virtual void CalcIkkatuKakaku() {}
    virtual void CalcChosei() {}
    virtual void CalcShares() {}
    // Whether a listed property gets a row of the table (rec: its record, nullptr when it has none).
    virtual bool TakesRow(int gridIndex, std::int32_t kind, const TableRecord* rec) const
    {
        (void)gridIndex;
        (void)kind;
        (void)rec;
        return true;
    }
    // What a screen takes from a row's record beyond the columns' sources.
    virtual void RowLoaded(int gridIndex, int row, const TableRecord& rec) { (void)gridIndex; (void)row; (void)rec; }
    // What a screen writes into a row's record beyond the saved columns.
    virtual void WriteRow(int gridIndex, int row, TableRecord& rec) const { (void)gridIndex; (void)row; (void)rec; }
    // What a screen stores elsewhere after its savers, in the same transaction.
    virtual void AfterSavers(dao::Database& db) const { (void)db; }

private:
    // The table's rows with their record columns; `more` sees each record read.
    void loadRows(dao::Database& db, int gridIndex, const std::function<void(int, const TableRecord&)>& more);
    QString columnOf(ManScreenDesc::Field::Kind kind, int index) const;
    QString finish(const QString& text, const BunSwitches& sw) const;
    void keepLoaded(int gridIndex, int row, int col, const vb::Variant& v);
    // The shown column standing in for a hidden one (Column::alternate), else 0.
    int alternateOf(int gridIndex, int col) const;

    ManScreenDesc desc_;
    std::map<int, ValueGrid> grids_;
    // Per grid, per row: the values the row was loaded with by column.
    std::map<int, std::vector<std::map<int, vb::Variant>>> loaded_;
    std::map<int, QString> formulas_;
    std::unique_ptr<ScreenRow> ownGroup_;
    ScreenRow* group_ = nullptr;
};
