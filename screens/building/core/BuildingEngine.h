#pragma once

#include "screens/building/core/BuildingField.h"
#include "screens/building/core/KentikuGrid.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class clsOption;

// Report formats whose buildings take no co-ownership share (building and
// shared use), and those whose annexes take none.
inline bool IsBuildingShareOff(std::int32_t format)
{
    return format == 1 || format == 2 || format == 4 || format == 6 || format == 8;
}
inline bool IsAnnexShareOff(std::int32_t format)
{
    return IsBuildingShareOff(format) || format == 9;
}

// One evaluated annex as the building screen lists it.
struct FuzokuRow {
    std::int32_t code = 0;
    QString number{};       // 附属建物符号
    double saichitatu = 0;  // 再調達原価
    double yukaMen = 0;     // 現況床面積
    double bunsi = 0, bunbo = 0;
    double genkaRitu = 0;   // the annex's adopted ratio
    double sijoRitu = 0;
    double kakaku = 0;      // 建物の価格
};

// A step that cannot run (its number is not finite): the recalculation skips
// the step and goes on with the values it has.
struct GenkaStepFailed {};

// A ratio step: the ratio, its rounded value, formula text and equal sign.
struct RatioStep {
    double ratio = 0;
    double rounded = 0;
    QString text;
    QString sign = QStringLiteral("＝");
};

// The straight-line ratio from the total of 経年減価: (R + (1 - R) * v) * K
// with R = 残価率 / 100 and K = 1 - 観察減価 / 100, rounded by `item`.
RatioStep TeigakuRatio(const clsOption& option, const QString& item, double zankaPercent, double keinenTotal,
                       double kanGenkaPercent);
// The declining-balance ratio from the total of 定率現価: the total times
// 1 - その他の補正 / 100 (a factor 0 is not applied), rounded by `item`.
RatioStep TeirituRatio(const clsOption& option, const QString& item, double teirituTotal, double hoseiPercent);

// What the price of a page is made of. The share and the market rate enter
// only when the screen applies them (each screen decides by its own rule);
// a factor of 0 (area, share, market rate) is left out, the ratio never.
struct PriceInputs {
    double cost = 0;     // 再調達原価
    QString costText;    // its display text, which starts the formula text
    double area = 0;     // 現況延床面積 (0 on screens without one)
    bool shareApplies = false;
    double bunsi = 0, bunbo = 0;
    double ratio = 0;    // 採用現価率
    bool sijoApplies = false;
    double sijo = 0;     // 市場性修正率
};
struct PriceStep {
    double price = 0;  // rounded by the item
    QString text;
};
// The price step of every present-value page: cost × area × share × ratio ×
// market rate, rounded by `item` (its method and the position it gives for
// the price). Raises GenkaStepFailed when the price is not finite.
PriceStep TatePrice(const clsOption& option, const QString& item, const PriceInputs& in);

// The present-value engine of the building screens: the construction rows,
// the price page's number fields and the option set, recomputed step by step.
// A step that fails (an empty or non-numeric cell, a value a field refuses)
// is skipped and the next one runs; no message is shown, and neither NaN nor
// an infinity reaches a field, a cell or a text.
//
// Field indices are those of the building screen (ImNumber1(n)); the annex
// and shared-use screens use the same numbers.
class BuildingEngine {
public:
    // Group: the whole building of a condominium group, which keeps the rows
    // and their two totals and has no price. Unit: a condominium unit, priced
    // from its group's totals (fields 19, 20 and 24 as loaded, never summed).
    enum class Kind { Building, Annex, Kyoyo, Group, Unit };
    enum Method { Teigaku = 0, Teiritu = 1, Sonota = 2, Direct = 3 };

    // Western date "yyyy/mm/dd" of an era date; "" when it has none.
    using WarekiToDateFn =
        std::function<QString(const QString& era, std::int32_t year, std::int32_t month, std::int32_t day)>;

    BuildingEngine(Kind kind, const clsOption& option);

    Kind kind() const { return kind_; }
    const clsOption& option() const { return *option_; }
    BuildingFields& fields() { return fields_; }
    const BuildingFields& fields() const { return fields_; }
    KentikuGrid& grid() { return grid_; }
    const KentikuGrid& grid() const { return grid_; }

    // Inputs the screen keeps besides the number fields.
    int method = Teigaku;          // Option1
    bool kyoyoSetti = false;       // shared use: 設置年月 chosen (row 2), else 製造年月 (row 1)
    QString valuationEra;          // era of the price date
    bool yakuPrint = false;        // 約を印字
    QString hoseiNaiyo;            // 補正内容 ImText1(6)
    QString genkaBun;              // 現価率文章 ImText1(26)
    std::int32_t shosikiType = 0;  // the group's report format
    QString shutaruWord = QStringLiteral("主たる建物");
    std::vector<FuzokuRow> fuzokuRows;
    std::vector<double> sikitiPrices;  // the site-use-right rows' prices
    // A site-use-right price priced elsewhere (the split comparison format's
    // value step): shown and carried on in place of the rows' sum.
    std::optional<double> sikitiKept;
    WarekiToDateFn warekiToDate;

    // Outputs that are not number fields.
    QString priceCaption;          // Label1(80)
    bool bunButtonEnabled = true;  // 文章自動作成
    bool kobetuButtonEnabled = false;
    bool hoseiNaiyoEnabled = true;
    bool fuzokuShareShown = false;  // annex grid columns 5 and 6
    struct FuzokuFormat {
        int decimals = 2;
        double minValue = 0, maxValue = 0;
    } fuzokuRatioFormat, fuzokuSijoFormat;

    struct Layout {
        bool textOnly = false;     // every filled row 追記文章のみ
        double rowHeight = 12.95;
        double tuikiWidth = 8.0;
        bool teigakuAllowed = true, teirituAllowed = true, directAllowed = true;
        std::vector<int> hiddenColumns;  // in the grid's own numbering
    };

    // The screen's reset: every field empty, 躯体割合 100 on every row, every
    // slot "＝".
    void reset();
    void CalcGenkaRow(int row);
    void CalcTateKakaku();
    Layout SetKentikuSpreadLayout();
    QStringList SetKentikuRowTitles() const;
    void SetOptionFormats();
    // A construction cell was changed by the user.
    void onKentikuCellChanged(int column, int row);
    // Every filled row in order, then the page: what a load runs.
    void recalcAllRows();
    // 残価率 changed: every filled row in order (each ends with the page).
    void onZankaRituChanged();
    // 行挿入: an empty row before `activeRow` when it lies above the last row;
    // nothing is recomputed. False when nothing was inserted (also on the
    // shared-use grid, which keeps its two rows).
    bool insertKentikuRow(int activeRow);
    // 行削除: the active row goes (a grid left without rows gets one empty
    // row), then the page and the layout; the other rows keep their values
    // until the next row change. Nothing on the shared-use grid.
    std::optional<Layout> deleteKentikuRow(int activeRow);

    // Row labels of the sentences (L_i) and the body word (B_i).
    QString rowLabel(int row, int n) const;

private:
    void calcRowDates(int row);
    void calcTateBuilding();
    void calcTateUnit();
    void calcFuzokuSum();
    void calcBuildingTotal();
    void calcSikitiSum(const QString& copyTag);
    void calcTotals();
    void calcRatios(const QString& item);
    void calcPrice(const QString& item, bool shareApplies);
    void setStates();
    void setColumnFormats();
    double sumColumn(int column, QString* text) const;
    int kyoyoRow() const { return kyoyoSetti ? 2 : 1; }

    Kind kind_;
    const clsOption* option_;
    BuildingFields fields_;
    KentikuGrid grid_;
};
