#pragma once

#include "screens/value/ManBunMaker.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ManValueModel.h"

#include <map>

// The comparison-only condominium value screen, unit and site as one
// (format 6), without widgets: its description, the valuation table's
// columns set up by the group's options, each unit's trial price and
// appraised value, the lump sum and the correction-rate text. The split
// screen (format 7) derives it with its own columns and base price.
class frmH27Model : public ManValueModel {
public:
    // Grid 2's columns on this screen.
    enum HyokaCol { kHyHijun = 4, kHyMen = 5, kHyKobetu = 6, kHyBunsi = 7, kHyBunbo = 8, kHySijoBtn = 9,
                    kHySijo = 10, kHyKoseihi = 11, kHySenyuBefore = 12, kHyQuelbo = 13, kHySenyu = 14,
                    kHySenyuGaku = 15, kHyKojo = 16, kHyKojoGaku = 17, kHySisan = 18, kHyHyoka = 19 };
    // The valuation grid's correction and deduction columns of a screen (0: none).
    struct Cols {
        int senyuBefore = kHySenyuBefore;
        int sijo = kHySijo;
        int quelbo = kHyQuelbo;
        int senyu = kHySenyu;
        int senyuGaku = kHySenyuGaku;
        int kojo = kHyKojo;
        int kojoGaku = kHyKojoGaku;
        int sisan = kHySisan;
        int hyoka = kHyHyoka;
        int bunsi = kHyBunsi;  // the share columns, shown by "共有持分割合"
        int bunbo = kHyBunbo;
    };
    static constexpr std::int32_t kBlue = ValueGrid::kBlue;

    frmH27Model();
    static ManScreenDesc Describe();
    const Cols& HyokaCols() const { return cols_; }

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    bool CellChanged(int gridIndex, int col, int row) override;

    // The property's own option set, read at load (the group's when it has none).
    const clsOption& PropertyOption(std::int32_t node) const;
    // The trial price's formula of a valuation row.
    QString ValueFormula(int row) const;
    // The correction-rate text (ImText1 (20)).
    ManBunMaker::RituStyle RituStyle() const;
    std::optional<QString> MakeBun(dao::Database& db) override;

protected:
    // Parts of a description: a column; a unit screen's value (blue, passed
    // through); a typed, a computed (red) column.
    static ManScreenDesc::Column DescCol(const char* caption, ValueGrid::CellKind kind, int width, int decimals = 0,
                                         const char* source = nullptr);
    static ManScreenDesc::Column DescKept(ManScreenDesc::Column c);
    static ManScreenDesc::Column DescTyped(ManScreenDesc::Column c, const char* item = nullptr, bool saved = true);
    static ManScreenDesc::Column DescComputed(ManScreenDesc::Column c);
    // Page items: a caption, a field by its T_GROUP column, a grid, a
    // cmdBun, and the master, phrase and line-break note of a text field
    // (on the caption's line).
    static ManScreenDesc::Item PageCaption(const char* text, bool sameLine = false);
    static ManScreenDesc::Item PageField(int index, const char* column, bool sameLine = false);
    static ManScreenDesc::Item PageGrid(int index);
    static ManScreenDesc::Item PageBun(int index);
    static ManScreenDesc::Item PageDrop(int index, const char* master, int target);
    static ManScreenDesc::Item PageRep(int index, int target);
    static ManScreenDesc::Item PageNote();

    frmH27Model(ManScreenDesc desc, const Cols& cols, bool ownRounding, QString firstSign);
    // A row's price before the corrections, with its formula.
    virtual double BasePrice(int row, QString& formula) const;
    // The corrections and deductions after the base price, in order.
    virtual std::vector<ManCalc::Step> Steps() const;

    // A column shown or hidden (none for 0); its number format from an option item.
    static void ShowCol(ValueGrid& t, int col, bool shown);
    void FormatCol(ValueGrid& t, int col, const char* item) const;
    // The own option sets of a table's properties, beside those read.
    void ReadOwnOptions(dao::Database& db, int gridIndex);

    void CalcHyokaRow(int row, int flag) override;
    void CalcIkkatuKakaku() override;
    void WriteRow(int gridIndex, int row, TableRecord& rec) const override;

private:
    Cols cols_;
    bool ownRounding_ = true;  // the appraised value rounded by the property's option set, else the group's
    QString firstSign_;
    std::map<std::int32_t, clsOption> own_;
    std::map<int, QString> valueFormulas_;
};
