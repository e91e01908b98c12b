#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingField.h"
#include "screens/income/dcf/DcfRentRoll.h"
#include "screens/income/dcf/DcfSheet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace dao {
class Database;
}

// What the DCF screen shows and stores, without widgets: the number fields
// ImNumber1(0) to (134) (the building engine's fields), the texts, checks,
// list indices and option buttons by control index, the grids 1 to 21 as
// cell tables; the heading record T_SHYODAI, the grid store T_DLIST and the
// results handed to T_SHUEKI; the computation chain in its fixed order, and
// the field rules that need no widget (lookups, dates, the risk premium).
// Database failures raise; the window runs the loaders and writers inside
// its frame's load and its one save transaction.
class frmH74Model {
public:
    static constexpr int kNumberCount = 135;
    static constexpr int kTextCount = 20;
    static constexpr int kCheckCount = 18;
    static constexpr int kComboCount = 12;
    static constexpr int kOptionCount = 18;
    static constexpr int kSheetCount = 22;

    // Number fields the rules name.
    enum Field {
        kTenbai = 18, kHyojunNen = 7, kKenCode = 24, kSikuCode = 25, kHyokainCode = 20, kBunkakaiCode = 21,
        kTotiYotoCode = 22, kKojiGggCode = 26, kKozoCode = 28, kWaribiki = 13, kKenchikuKikan = 10,
        kTateKeihi = 14, kTotiSogaku1 = 30, kTotiSogaku16 = 40, kTateTanka1 = 5, kTateTanka16 = 47,
        kHyojunRimawari = 67, kKokusai = 69, kRisk = 70, kAnzen = 71, kRyudo = 72, kSonota = 73,
        kShasai = 80, kKashidashi = 101, kTr = 122,
    };
    enum Text { kPriceDate = 5, kBuildMonth = 3, kTuikiBun = 18, kDcfBun = 19 };
    // What the rent roll feeds and the first-year breakdown fills.
    enum RentField {
        kParkingMonthly = 32, kSonotaMonthly = 34, kSonotaYearly = 35, kLandTax = 36, kBuildingTax = 37,
        kSekkeiRitu = 48, kFloorArea = 124, kParkingYearly = 33, kShokiTosi = 46,
    };
    static constexpr int kRentBasisCombo = 11;
    static constexpr int kSonotaText = 12;
    static constexpr int kRentGrid = 1;
    static constexpr int kValuationGrid = 19;

    frmH74Model();

    // --- controls by index ------------------------------------------------------
    std::array<BuildingField, kNumberCount> numbers{};
    std::array<QString, kTextCount> texts{};
    std::array<int, kCheckCount> checks{};
    std::array<int, kComboCount> combos{};   // list index, -1 none
    // The texts of the lists that keep a text (the region and use of the rate page).
    std::array<QString, kComboCount> comboTexts{};
    std::array<bool, kOptionCount> options{};
    std::array<DcfSheet, kSheetCount> sheets{};
    // Items of each list (FillDcfCombos).
    std::array<QStringList, kComboCount> comboItems{};
    // The node's rounding options (復帰価格, 収益価格).
    clsOption option;

    double Num(int index) const { return numbers.at(static_cast<std::size_t>(index)).number(); }
    // A value into a field; the two shown pairs (土地総額, 建物単価) move together.
    void SetNum(int index, double value);
    void EmptyNum(int index);
    // The linked box of a pair, -1 for none.
    static int LinkedField(int index);
    // The holding period n, 1 to kMaxYears.
    static constexpr int kMaxYears = 99;
    int Years() const;

    // --- opening and clearing ---------------------------------------------------
    void FillDcfCombos();
    // ClearDcfScreen: every control emptied, the default choices, the rent roll
    // cut to its totals row.
    void ClearDcfScreen();
    // Each option pair's first and second buttons in the heading record's order.
    struct OptionPair { int first; int second; };
    static const std::array<OptionPair, 9>& OptionPairs();
    // Chooses one button of its pair.
    void ChooseOption(int index);

    // --- records ------------------------------------------------------------------
    std::int32_t report = 0;
    std::int32_t node = 0;
    // Run as the heading, stored-cell and rate loaders and writers start (the
    // main window's progress bar).
    std::function<void()> onStep;
    // Load: heading, rent roll, layouts, stored cells, rate tables, then the
    // computations once in chain order. `mdb` (may be null) refills the
    // land-use name.
    void Load(dao::Database& db, dao::Database* mdb);
    // Save_Data's writers in their order; the caller holds the transaction.
    void Save(dao::Database& db) const;

    void LoadSHyodai(dao::Database& db);
    void SaveSHyodai(dao::Database& db) const;
    void LoadChinryo(dao::Database& db);
    void SaveChinryo(dao::Database& db) const;
    void SaveShuekiResult(dao::Database& db) const;
    void LoadDList(dao::Database& db);
    void SaveDList(dao::Database& db) const;
    void LoadDRate(dao::Database& db);
    void SaveDRate(dao::Database& db) const;

    // --- layouts and the computation chain (filled by the grids' own parts) ----------
    // The year grids, cash flow and forecast laid out for the present n, in order.
    void LayOut();
    void InitShunyuGrids();
    void InitHiyoGrids();
    void InitCashFlowGrid();
    void InitKeiyakuGrid();
    // CalcGoingRate then CalcDcfShishutsu.
    void CalcRates();
    // The income chain: the income sheets, CalcCashFlow, CalcSanteiHyo, then
    // CalcDcfShishutsu: the expense sheets, CalcCashFlowShishutsu,
    // CalcSanteiHyo, MakeYosokuHyo.
    void CalcNendoShushi();
    void CalcGoingRate();
    void CalcTerminalRate();
    void CalcDcfShishutsu();
    void CalcCashFlow();
    void CalcCashFlowShishutsu();
    void CalcSanteiHyo();
    void MakeYosokuHyo();
    void CalcShokiChinryo();
    // A new holding period n (1 to kMaxYears): s follows it, the grids are
    // laid out again in chain order, then the rates and the income chain run.
    // False, nothing changed, for a number out of range.
    bool ChangeYears(int years);
    // 代入: the standard common-fee ratio (ImNumber1(11)) into every year's
    // 実費率 of the 共益費 expense sheet, then the income chain. False, nothing
    // written, when the ratio is 0.
    static constexpr int kKyoekiRatio = 11;
    bool AssignKyoekiRatio();

    // --- year grids and manual input ---------------------------------------------
    // Whether a sheet (2 to 6 or 16) counts per year ("年毎に計上"); with
    // neither button of its pair set, per floor is chosen.
    bool PerYear(int grid);
    // The construction years k under 更地, else 0.
    int ConstructionYears() const;
    // The columns a manual-input box governs locked and coloured, then the
    // income chain.
    void ApplyTeNyuryoku(int box);
    // A click on a box: the tax boxes (12, 10, 16) only change their
    // field's border; the others lock their columns. Then, but for the
    // land-tax box, the chain of the page shown (3 income, 4 expenses).
    void Check1_Click(int box, int page);
    // The tax fields' borders as their boxes say.
    void ShowTaxBorders();
    // The building-tax line's copies of the initial investment and the two
    // tax rates (ImNumber1(45), (42), (43)), which the line is computed from.
    static const std::array<int, 3>& TaxLineCopies();

    // --- field rules --------------------------------------------------------------
    // The master table of a field's pick list ("" none) and whether it needs
    // the prefecture code. `number` chooses ImNumber1, else ImText1.
    static QString FieldMstTable(bool number, int index, bool* needsKen = nullptr);
    // The code box's master table and name box (ImText1), -1 for a box that is none.
    static int CodeNameBox(int index, QString* table = nullptr);
    static bool CodeNeedsKen(int index);
    // The prefecture code.
    std::int32_t KenCode() const { return static_cast<std::int32_t>(Num(kKenCode)); }
    enum class Lookup { Filled, NeedKen, NotCode };
    // Enter in a code box: the name box from the master (an empty name when
    // the master has no such row or table).
    Lookup LookupCode(dao::Database* mdb, int index);
    // A code box emptied by the user: 0 and its name box empty.
    void ClearCode(int index);
    // Enter in a date box.
    enum class DateEnter { Empty, Rewritten, NotDate };
    DateEnter RewriteDate(int textIndex);
    // "yyyy/mm/dd" (or "yyyy/mm" when `month`) of a text that reads as a date; "" when it does not.
    static QString DateText(const QString& text, bool month);
    // Rule 1: the risk premium is the sum of its three parts; the standard
    // yield the mean of the non-zero three at one decimal plus the premium.
    void RiskPremiumRule();
    static bool IsRiskInput(int index);
    // What a number box's change starts (rule 1 included); `page` the current page.
    void NumberChanged(int index, int page);
    // The rent roll's growth rule: an edit in the row above the totals adds a row there.
    bool RentRowEdited(int row);

    // --- rent roll ------------------------------------------------------------------
    // The row steps on the rent roll's active row; the income sheets 2 to 5
    // follow an insertion or deletion at the same row. 行挿入 inserts an empty
    // row (at "計": just above it); 行削除 refuses "計" and asks first, and
    // never leaves the roll without a unit row; 同上 refuses the first row and
    // "計" and, on the last unit row, inserts the empty row first. False when
    // nothing changed.
    bool InsertRentRow(int row);
    bool DeleteRentRow(int row);
    bool CopyRentRowAbove(int row);
    // The first-year breakdown taken over after its screen returned 1: its
    // summary row's twelve figures (cleared values without one), the rent roll
    // read again, the rates and the income chain. Database failures raise.
    void ImportShuekiUti(dao::Database& db);
    // The stored record each rent-roll row carries, "計" last.
    const std::vector<DcfRentRoll::Record>& RentRecords() const { return rentRecords_; }
    // Whether the rent basis is the actual rent (Combo1(11) "1-実際賃料").
    bool ActualRent() const { return combos[kRentBasisCombo] == 1; }
    // 既存賃貸ビル (0) or 更地 (1): the window's caption and the governed fields.
    int HyokaType() const { return options[1] ? 1 : 0; }
    static QString OverviewCaption(int hyokaType);
    // The boxes and the list the switch enables under 更地.
    static const std::array<int, 2>& SwitchedNumbers();
    static constexpr int kSwitchedCombo = 0;

private:
    void layoutRentRoll(int rows);
    void readRentRoll(dao::Database& db);
    // An empty unit row (階数倍 1, no record) at `row` of the rent roll alone.
    void emptyRentRow(int row);
    // The rent basis from the node's breakdown row, where the import keeps it.
    void loadRentBasis(dao::Database& db);
    std::vector<DcfRentRoll::Record> rentRecords_;
};
