/*
 * Keeps the sheet's boxes, lists, options and grids as plain values, moves them to and from the
 * node's records and recomputes them in fixed chains. Load clears everything, reads the heading
 * and the rent roll, lays the grids out for the holding period, fills in the stored cells and
 * computes once at the end. Edits come in through NumberChanged, Check1_Click, the rent-row
 * methods and ChangeYears. Income changes run CalcNendoShushi, which ends in the expense chain
 * CalcDcfShishutsu, and that ends in the table and the forecast. The grid formulas sit in the Dcf
 * helpers, which work on this model by reference.
 */
#include "screens/income/dcf/frmH74Model.h"

#include "common/ClsDate.h"
#include "common/Clock.h"
#include "common/Rounding.h"
#include "document/MstLookup.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTDList.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "screens/general/RentRollRules.h"
#include "screens/general/ScreenRow.h"
#include "screens/income/BreakdownCalc.h"
#include "document/OptionRows.h"
#include "screens/income/dcf/DcfCashFlow.h"
#include "screens/income/dcf/DcfExpenses.h"
#include "screens/income/dcf/DcfForecast.h"
#include "screens/income/dcf/DcfIncome.h"
#include "screens/income/dcf/DcfManualInput.h"
#include "screens/income/dcf/DcfRates.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <exception>
#include <functional>

namespace {

using DM = frmH74Model;

// How a heading column meets the screen.
enum class DcfBind { None, Number, Text, Check, List, Option, SaveOnlyNumber };

// One heading column and the control it belongs to. The meaning of index depends on bind: a
// position in numbers, texts, checks or combos, or for Option the first button of a pair. The
// entry's own place in the table matters too, because load and save use it, plus one, as the
// record's column number.
struct DcfHeadingColumn {
    const char* column;
    DcfBind bind;
    int index;
};

// The 122 columns of T_SHYODAI; an option column names the pair's first button.
constexpr DcfHeadingColumn kDcfHeading[] = {
    {"F_CODE", DcfBind::None, 0}, {"F_LINK_CODE", DcfBind::None, 0}, {"F_BUKKEN_CODE", DcfBind::None, 0},
    {"F_HYOKA_TYPE", DcfBind::Option, 0}, {"F_HYOKA_JOTAI", DcfBind::Option, 14},
    {"F_KAKAKU_JITEN", DcfBind::Text, 5}, {"F_TENBAI_NEN", DcfBind::Number, 18},
    {"F_KENTIKU_KIKAN", DcfBind::Number, 10}, {"F_ADDRESS", DcfBind::Text, 2}, {"F_TOTI_MEN", DcfBind::Number, 0},
    {"F_NOBE_MEN", DcfBind::Number, 1}, {"F_YUKO_RITU", DcfBind::Number, 15}, {"F_YUKO_MEN", DcfBind::Number, 16},
    {"F_YOTO", DcfBind::Text, 1}, {"F_KOZO_CODE", DcfBind::Number, 28}, {"F_KOZO", DcfBind::Text, 0},
    {"F_TIKA_KAI", DcfBind::Number, 2}, {"F_TIJO_KAI", DcfBind::Number, 3}, {"F_KENTIKU_NEN", DcfBind::Text, 3},
    {"F_TIKU_NEN", DcfBind::Number, 4}, {"F_TOTI_TNAKA", DcfBind::Number, 17},
    {"F_TOTI_SOGAKU", DcfBind::Number, 40}, {"F_TATE_TANKA", DcfBind::Number, 47},
    {"F_TATE_SOGAKU", DcfBind::Number, 6}, {"F_KUTAI_NEN", DcfBind::Number, 52},
    {"F_SETUBI_NEN", DcfBind::Number, 54}, {"F_KUTAI_WARI", DcfBind::Number, 55},
    {"F_SETUBI_WARI", DcfBind::Number, 56}, {"F_KANSATU_GENKA", DcfBind::Number, 27},
    {"F_KONYU_WARI", DcfBind::Number, 29}, {"F_TESU_WARI", DcfBind::Number, 31},
    {"F_HYOJUN_NEN", DcfBind::Number, 7}, {"F_KUSITU_WARI", DcfBind::Number, 8},
    {"F_HOSHO_ZAN", DcfBind::Number, 9}, {"F_TATE_KEIHI", DcfBind::Number, 14}, {"F_CALC_MODE", DcfBind::List, 0},
    {"F_FUKURI_SHUKA", DcfBind::Number, 13}, {"F_JIKO_WARI", DcfBind::Number, 130},
    {"F_DCR", DcfBind::Number, 131}, {"F_KARI_KIKAN", DcfBind::Number, 132},
    {"F_KARI_KINRI", DcfBind::Number, 133}, {"F_GANRI_RITU", DcfBind::Number, 134},
    {"F_FORMAT_KBN", DcfBind::Option, 16}, {"F_KOJI_GGG", DcfBind::Text, 4},
    {"F_KOJI_GGG_CODE", DcfBind::Number, 26}, {"F_KOJI_NEN", DcfBind::Number, 19},
    {"F_KEN_CODE", DcfBind::Number, 24}, {"F_KEN", DcfBind::Text, 10}, {"F_SIKU_CODE", DcfBind::Number, 25},
    {"F_SIKU", DcfBind::Text, 9}, {"F_TAKU_NO1", DcfBind::Text, 8}, {"F_TAKU_NO2", DcfBind::Number, 22},
    {"F_TAKU_NO3", DcfBind::Number, 23}, {"F_HYOKAIN_CODE", DcfBind::Number, 20}, {"F_HYOKAIN", DcfBind::Text, 7},
    {"F_BUNKAKAI_CODE", DcfBind::Number, 21}, {"F_BUNKAKAI", DcfBind::Text, 6},
    {"F_YOTO_CODE", DcfBind::SaveOnlyNumber, 22}, {"F_KYOEKI_CHK", DcfBind::None, 0},
    {"F_HOSHO_CHK", DcfBind::None, 0}, {"F_KENRI_CHK", DcfBind::None, 0}, {"F_SIKI_CHK", DcfBind::None, 0},
    {"F_TYUSHA_DAI", DcfBind::Number, 12}, {"F_TYUSHA_TANKA", DcfBind::Number, 32},
    {"F_TYUSHA_KIN", DcfBind::Number, 33}, {"F_SONOTA_SHU", DcfBind::Text, 12},
    {"F_SONOTA_TUKI", DcfBind::Number, 34}, {"F_SONOTA_NEN", DcfBind::Number, 35},
    {"F_INPUT_CHK11", DcfBind::Check, 11}, {"F_INPUT_CHK12", DcfBind::Check, 1},
    {"F_INPUT_CHK13", DcfBind::Check, 2}, {"F_INPUT_CHK14", DcfBind::Check, 3}, {"F_INPUT_CHK15", DcfBind::Check, 4},
    {"F_INPUT_CHK6", DcfBind::Check, 5}, {"F_INPUT_CHK7", DcfBind::Check, 6},
    {"F_NEN_KEIJO11", DcfBind::Option, 12}, {"F_NEN_KEIJO12", DcfBind::Option, 3},
    {"F_NEN_KEIJO13", DcfBind::Option, 5}, {"F_NEN_KEIJO14", DcfBind::Option, 7},
    {"F_NEN_KEIJO15", DcfBind::Option, 9}, {"F_FUKURI_CHK", DcfBind::Check, 7},
    {"F_KYOEKI_RITU", DcfBind::Number, 11}, {"F_TOTI_INPUT_CHK", DcfBind::Check, 12},
    {"F_TATE_INPUT_CHK", DcfBind::Check, 10}, {"F_SHUZEN_INPUT_CHK", DcfBind::Check, 9},
    {"F_TOTI_ZEI", DcfBind::Number, 36}, {"F_TOTI_KOSO", DcfBind::Number, 41}, {"F_KOZEI", DcfBind::Number, 38},
    {"F_TOZEI", DcfBind::Number, 39}, {"F_TATE_ZEI", DcfBind::Number, 37}, {"F_TATE_KOSO", DcfBind::Number, 44},
    {"F_SEKKEI_RITU", DcfBind::Number, 48}, {"F_INPUT_CHK21", DcfBind::Check, 0},
    {"F_INPUT_CHK22", DcfBind::Check, 8}, {"F_INPUT_CHK25", DcfBind::Check, 13},
    {"F_SAIYO_TIN1", DcfBind::List, 1}, {"F_SAIYO_TIN2", DcfBind::List, 2}, {"F_SAIYO_TIN3", DcfBind::List, 3},
    {"F_NEN_KEIJO21", DcfBind::Option, 10}, {"F_BOSHU_INPUT_CHK", DcfBind::Check, 14},
    {"F_SAIYO_TIN4", DcfBind::List, 6}, {"F_TOTI_HENDO_RITU", DcfBind::Number, 63},
    {"F_TATE_HENDO_RITU", DcfBind::Number, 64}, {"F_KAKAKU_HENDO_RITU", DcfBind::Number, 65},
    {"F_KONYU_HIYO", DcfBind::Number, 66}, {"F_INPUT_CHK52", DcfBind::Check, 17},
    {"F_JUNSHUEKI_GENKA_TTL", DcfBind::None, 0}, {"F_JUNSHUEKI_GENKA_WARI", DcfBind::None, 0},
    {"F_N_SHOMI_JUNSHUEKI", DcfBind::None, 0}, {"F_TR", DcfBind::None, 0}, {"F_FUKKI_SISAN", DcfBind::None, 0},
    {"F_FUKKI_KAKAKU", DcfBind::None, 0}, {"F_FUKURI_GENKA", DcfBind::None, 0},
    {"F_FUKKI_GENKA_TTL", DcfBind::None, 0}, {"F_FUKKI_GENKA_WARI", DcfBind::None, 0},
    {"F_SISAN_KAKAKU", DcfBind::None, 0}, {"F_SHUEKI_KAKAKU", DcfBind::None, 0},
    {"F_YUKA_MEN_TTL", DcfBind::Number, 124}, {"F_SHOKI_TOSI_CHK", DcfBind::Check, 16},
    {"F_SHOKI_TOSI", DcfBind::Number, 46}, {"F_TUIKI_BUN", DcfBind::Text, 18}, {"F_DCF_BUN", DcfBind::Text, 19},
};
// Only the count is checked here. Two entries in the wrong order still compile and would exchange
// the values of their columns, so a new entry has to stand exactly where ClsTSHyodai::kColumns has
// it.
static_assert(std::size(kDcfHeading) == std::size(ClsTSHyodai::kColumns));

// Pairs in the heading record's order (first button = 0).
constexpr std::array<DM::OptionPair, 9> kDcfOptionPairs = {{
    {0, 1}, {14, 15}, {16, 17}, {12, 13}, {3, 2}, {5, 4}, {7, 6}, {9, 8}, {10, 11},
}};

// Finds the pair from either of its buttons: 2 and 3 both give {3, 2}. A button outside the table
// gives nullptr. Callers that pass a fixed first button use the result unchecked, so those buttons
// must stay in kDcfOptionPairs.
const DM::OptionPair* dcfPairOf(int button)
{
    for (const DM::OptionPair& p : kDcfOptionPairs) {
        if (p.first == button || p.second == button)
            return &p;
    }
    return nullptr;
}

// A computation goes on past a failing step, as every screen computation does.
void dcfStep(const std::function<void()>& step)
{
    // Whatever the step wrote before it threw stays in the model; nothing is rolled back.
    // Exceptions not derived from std::exception still get through.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A number box that holds a master code: its position in numbers, the master table, the position
// in texts that receives the name, and whether the code can only be looked up once a ken code is
// given.
struct DcfCodeBox {
    int number;
    const char* table;
    int nameBox;
    bool needsKen;
};
constexpr DcfCodeBox kDcfCodeBoxes[] = {
    {DM::kKenCode, "T_KEN", 10, false},         {DM::kSikuCode, "T_SHIKU", 9, true},
    {DM::kHyokainCode, "T_HYOKAIN", 7, true},   {DM::kBunkakaiCode, "T_BUNKAKAI", 6, true},
    {DM::kTotiYotoCode, "T_TOTI_YOTO", 11, false}, {DM::kKojiGggCode, "T_WAREKI", 4, false},
    {DM::kKozoCode, "T_KOZO", 0, false},
};

const DcfCodeBox* dcfCodeBox(int index)
{
    for (const DcfCodeBox& b : kDcfCodeBoxes) {
        if (b.number == index)
            return &b;
    }
    return nullptr;
}

// Whole-number columns show no decimals; every other box shows what it holds.
bool dcfWholeField(int index)
{
    // The column type comes from the record's own list, so a column's format follows its stored
    // type. Boxes without a heading column return false and keep up to four decimals.
    for (const DcfHeadingColumn& c : kDcfHeading) {
        if ((c.bind == DcfBind::Number || c.bind == DcfBind::SaveOnlyNumber) && c.index == index) {
            // The distance from the start of kDcfHeading is the entry's position, which is also
            // its position in kColumns.
            const std::string_view type = ClsTSHyodai::kColumns[&c - kDcfHeading].typeName;
            return type == "Long" || type == "Integer";
        }
    }
    return false;
}

}  // namespace

// The order counts. FillDcfCombos has to come before ClearDcfScreen, which selects the first item
// of a filled list and -1 for an empty one; cleared first, every list would start with nothing
// selected.
frmH74Model::frmH74Model()
{
    for (int i = 0; i < kNumberCount; ++i) {
        BuildingField& f = numbers.at(static_cast<std::size_t>(i));
        f.format = dcfWholeField(i) ? QStringLiteral("#,##0") : QStringLiteral("#,##0.####");
    }
    FillDcfCombos();
    DcfRates::Style(*this);
    // The building-tax line repeats its sources: shown, never typed.
    for (int i : TaxLineCopies()) {
        BuildingField& f = numbers.at(static_cast<std::size_t>(i));
        f.locked = true;
        f.border = 0;
    }
    ClearDcfScreen();
}

const std::array<int, 3>& frmH74Model::TaxLineCopies()
{
    static const std::array<int, 3> copies = {45, 42, 43};
    return copies;
}

// Writes the box and, if it has one, its twin. The twin is set directly and not through SetNum,
// because LinkedField leads back again and the two calls would never end. Code that sets numbers
// itself bypasses the twin.
void frmH74Model::SetNum(int index, double value)
{
    numbers.at(static_cast<std::size_t>(index)).setValue(value);
    const int partner = LinkedField(index);
    if (partner >= 0)
        numbers.at(static_cast<std::size_t>(partner)).setValue(value);
}

// Leaves both linked boxes empty, which is a different state from SetNum with 0.
void frmH74Model::EmptyNum(int index)
{
    numbers.at(static_cast<std::size_t>(index)).clear();
    const int partner = LinkedField(index);
    if (partner >= 0)
        numbers.at(static_cast<std::size_t>(partner)).clear();
}

// The mapping has to stay symmetric: each twin names the other, so a value set in either reaches
// both. -1 means the box stands alone.
int frmH74Model::LinkedField(int index)
{
    switch (index) {
    case kTotiSogaku1: return kTotiSogaku16;
    case kTotiSogaku16: return kTotiSogaku1;
    case kTateTanka1: return kTateTanka16;
    case kTateTanka16: return kTateTanka1;
    default: return -1;
    }
}

// The cast drops any fraction after the clamp: 10.7 gives 10, 0 gives 1, and anything above
// kMaxYears gives kMaxYears. Callers can therefore rely on at least one year.
int frmH74Model::Years() const
{
    // The holding-period dialog takes 1 to 99 years; a box typed past that lays out no more.
    return static_cast<int>(std::clamp(Num(kTenbai), 1.0, double(kMaxYears)));
}

void frmH74Model::FillDcfCombos()
{
    // Lists 0, 1, 2, 3 and 6 are stored in the heading by item position, so reordering their items
    // would change the meaning of saved records.
    comboItems[0] = {QStringLiteral("初年度一括計上"), QStringLiteral("複数年に分割"), QStringLiteral("計上しない")};
    comboItems[11] = {QStringLiteral("0-可能賃料"), QStringLiteral("1-実際賃料")};
    comboItems[1] = {QStringLiteral("初年度可能総賃料"), QStringLiteral("ｎ年度可能総賃料")};
    comboItems[2] = {QStringLiteral("初年度可能共益費"), QStringLiteral("ｎ年度可能共益費")};
    comboItems[3] = {QStringLiteral("初年度総収入"), QStringLiteral("ｎ年度総収入")};
    comboItems[6] = {QStringLiteral("初年度可能総賃料"), QStringLiteral("ｎ年度可能総賃料")};
    comboItems[9] = {QStringLiteral("0-Ａ４縦"), QStringLiteral("1-Ａ４横"), QStringLiteral("2-Ａ３横")};
    comboItems[8] = {QStringLiteral("#"), QStringLiteral("-#-"), QStringLiteral("(#)")};
    comboItems[7] = {QStringLiteral("0-センタリング"), QStringLiteral("1-右寄せ"), QStringLiteral("2-左寄せ")};
    comboItems[10] = {QStringLiteral("50"), QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("120"),
                      QStringLiteral("150"), QStringLiteral("200")};
}

const std::array<frmH74Model::OptionPair, 9>& frmH74Model::OptionPairs()
{
    return kDcfOptionPairs;
}

// Sets both buttons of the pair from one comparison, so exactly one is on afterwards.
// ChooseOption(2) turns options[2] on and options[3] off. A button without a pair changes nothing.
void frmH74Model::ChooseOption(int index)
{
    if (const OptionPair* p = dcfPairOf(index)) {
        options.at(static_cast<std::size_t>(p->first)) = p->first == index;
        options.at(static_cast<std::size_t>(p->second)) = p->second == index;
    }
}

// Brings the model to the state of a fresh screen, with one empty unit row in the rent roll. The
// borders come last because they are derived from the checks reset here.
void frmH74Model::ClearDcfScreen()
{
    for (BuildingField& f : numbers) {
        f.clear();
        f.tag.clear();
    }
    for (QString& t : texts)
        t.clear();
    checks.fill(0);
    // Drop-down lists show their first item after the reset.
    for (int i = 0; i < kComboCount; ++i)
        combos.at(static_cast<std::size_t>(i)) = comboItems.at(static_cast<std::size_t>(i)).isEmpty() ? -1 : 0;
    for (QString& t : comboTexts)
        t.clear();
    // All buttons go off first, then each pair gets its first button, so no pair is left without a
    // choice.
    options.fill(false);
    for (const OptionPair& p : kDcfOptionPairs)
        ChooseOption(p.first);
    for (DcfSheet& s : sheets)
        s.ClearCells();
    DcfRates::Layout(*this);
    layoutRentRoll(2);
    ShowTaxBorders();
}

// The last row is the totals row and those above it are unit rows, so layoutRentRoll(2) gives one
// empty unit and the totals.
void frmH74Model::layoutRentRoll(int rows)
{
    DcfSheet& rent = sheets[kRentGrid];
    // Going through size zero drops the old cells, so none of them survive into the new layout.
    rent.Resize(0, 0);
    // Resize takes the rows first, while At, Contains and Number take the column first.
    rent.Resize(rows, DcfRentRoll::kColumnCount);
    for (int r = 1; r < rows; ++r)
        DcfRentRoll::EmptyRow(rent, r);
    DcfRentRoll::StyleRow(rent, rows, true);
    // One record per sheet row, with row r at position r - 1. Row inserts, deletes and copies have
    // to treat the sheet and this list alike, or units would be saved with another row's record.
    rentRecords_.assign(std::size_t(std::max(0, rows)), DcfRentRoll::Record());
}

// Keeps an empty unit row below the last one in use. With 3 rows, an edit in row 2 inserts a new
// row 3 and the totals move to row 4. Returns true only if the roll grew, so that the caller can
// show the new row.
bool frmH74Model::RentRowEdited(int row)
{
    DcfSheet& rent = sheets[kRentGrid];
    if (row != rent.Rows() - 1)
        return false;
    emptyRentRow(rent.Rows());
    return true;
}

// Inserts into the sheet and rentRecords_ together. The position is capped at the end of the list,
// so a shorter record list is appended to. The row must be at least 1.
void frmH74Model::emptyRentRow(int row)
{
    sheets[kRentGrid].InsertRow(row);
    DcfRentRoll::EmptyRow(sheets[kRentGrid], row);
    rentRecords_.insert(rentRecords_.begin() + std::min<std::ptrdiff_t>(row - 1, std::ptrdiff_t(rentRecords_.size())),
                        DcfRentRoll::Record());
}

// The totals row is accepted as a position: the new unit then goes in just above it. The sheets
// are not recomputed here, which is left to the caller.
bool frmH74Model::InsertRentRow(int row)
{
    if (row < 1 || row > sheets[kRentGrid].Rows())
        return false;
    emptyRentRow(row);
    // Grids 2 to 5 have their rows in step with the units, so they get the same row and are styled
    // again. A sheet that ends above this row is left as it is.
    for (int g = 2; g <= 5; ++g) {
        if (row <= sheets[g].Rows()) {
            sheets[g].InsertRow(row);
            DcfIncome::Style(*this, g);
        }
    }
    return true;
}

// Removes the unit from the roll, its record and the four income sheets, then recomputes. Returns
// false with nothing changed if the row is out of range or MayDeleteRow refuses it.
bool frmH74Model::DeleteRentRow(int row)
{
    DcfSheet& rent = sheets[kRentGrid];
    if (row < 1 || row > rent.Rows() || !rentroll::MayDeleteRow(row, rent.Rows()))
        return false;
    rent.DeleteRow(row);
    if (std::size_t(row - 1) < rentRecords_.size())
        rentRecords_.erase(rentRecords_.begin() + (row - 1));
    for (int g = 2; g <= 5; ++g) {
        sheets[g].DeleteRow(row);
        DcfIncome::Style(*this, g);
    }
    // Never without a unit row: one to type into again.
    if (rent.Rows() == 1)
        InsertRentRow(1);
    CalcShokiChinryo();
    return true;
}

// Overwrites the row with the one above, cells and record alike. With 4 rows, copying into row 3,
// the last unit, first inserts a new row 3; the empty unit moves to row 4, the totals to row 5,
// and row 2 is then copied into row 3.
bool frmH74Model::CopyRentRowAbove(int row)
{
    DcfSheet& rent = sheets[kRentGrid];
    if (row < 1 || row > rent.Rows() || !rentroll::MayCopyAbove(row, rent.Rows()))
        return false;
    // The last unit row moves down and stays the empty row at hand.
    if (row == rent.Rows() - 1)
        InsertRentRow(row);
    for (int c = 1; c <= rent.Cols(); ++c)
        rent.At(c, row) = rent.At(c, row - 1);
    // Position row - 2 needs a row of at least 2. The range check above lets row 1 through, so
    // this relies on MayCopyAbove refusing it.
    if (std::size_t(row - 1) < rentRecords_.size())
        rentRecords_[std::size_t(row - 1)] = rentRecords_[std::size_t(row - 2)];
    CalcShokiChinryo();
    return true;
}

// Replaces the matching inputs with those of the node's breakdown record, then reads the rent roll
// again. All values are in place before the two chains run, so everything is computed from the
// imported set.
void frmH74Model::ImportShuekiUti(dao::Database& db)
{
    ClsTShuekiUti uti;
    uti.Clear();
    // Without a summary row its cleared values are taken.
    uti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
    auto value = [&uti](const char* column) { return CnvNumVal(uti.COLDATA(column)); };
    const double basis = value("F_RINRYO_KBN");
    // A basis other than 0 or 1 leaves the list without a selection; it is not forced to the first
    // item.
    combos[kRentBasisCombo] = basis == 0 || basis == 1 ? static_cast<int>(basis) : -1;
    texts[kSonotaText] = CnvStrVal(uti.COLDATA("F_SONOTA_S_TEXT"));
    // The monthly amount too, so the year grids' 12 × monthly gives the yearly one back.
    SetNum(kSonotaYearly, value("F_SONOTA_S_TTL"));
    SetNum(kSonotaMonthly, value("F_SONOTA_S_TTL") / 12);
    // Through SetNum this reaches the linked box kTateTanka1 as well.
    SetNum(kTateTanka16, value("F_TATE_SHOKITOSI_A"));
    SetNum(kFloorArea, value("F_YUKA_MEN_TTL"));
    SetNum(kSekkeiRitu, value("F_SEKKEI_KANRI"));
    SetNum(kLandTax, value("F_KOSO_TOTI_TTL"));
    SetNum(kBuildingTax, value("F_KOSO_TATE_TTL"));
    // Year 1 of the expense grids: 管理費率, 修繕費の割合, 損害保険の料率, その他の費用.
    const struct {
        int grid, col;
        const char* column;
    } cells[] = {{9, 2, "F_IJI_RITU"}, {11, 3, "F_SHUZEN_RITU"}, {13, 2, "F_SONGAI_RITU"}, {15, 1, "F_SONOTA_H_TTL"}};
    // Before a layout has given the expense sheets their cells there is nothing to write to, so
    // missing cells are passed over.
    for (const auto& c : cells) {
        if (sheets[c.grid].Contains(c.col, 1))
            sheets[c.grid].SetNumber(c.col, 1, value(c.column));
    }
    layoutRentRoll(2);
    readRentRoll(db);
    CalcRates();
    CalcNendoShushi();
}

// Used by both Load and ImportShuekiUti, so the roll is read in the same way from either side. It
// expects the roll to have been laid out anew, as both callers do.
void frmH74Model::readRentRoll(dao::Database& db)
{
    DcfRentRoll::Put(sheets[kRentGrid], rentRecords_,
                     LoadRentRollRows<ClsTChinryo>(db, report, node, DcfRentRoll::Bindings(),
                                                   BreakdownEmptyRow(DcfRentRoll::kColumnCount, DcfRentRoll::kBai)));
}

// Without a breakdown row the selection made by the clear stays. Unlike ImportShuekiUti, any basis
// other than 1 counts as 0 here.
void frmH74Model::loadRentBasis(dao::Database& db)
{
    ClsTShuekiUti uti;
    uti.Clear();
    if (uti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)}))
        combos[kRentBasisCombo] = CnvNumVal(uti.COLDATA("F_RINRYO_KBN")) == 1 ? 1 : 0;
}

// --- records ---------------------------------------------------------------------

void frmH74Model::Load(dao::Database& db, dao::Database* mdb)
{
    // Clearing comes before the check on report, so a model without a report ends as an empty
    // screen and does not keep the previous node's values.
    ClearDcfScreen();
    if (report == 0)
        return;
    // The callback is optional and runs three times here and three times in Save, between groups
    // of records.
    if (onStep)
        onStep();
    // The heading is read first because it carries the holding period and the option pairs. LayOut
    // uses them to build the grids, and LoadDList then drops any cell the grids have no place for.
    LoadSHyodai(db);
    ReadOptionList(option, db, report, node);
    if (mdb)
        LookupCode(mdb, kTotiYotoCode);
    LoadChinryo(db);
    loadRentBasis(db);
    LayOut();
    if (onStep)
        onStep();
    LoadDList(db);
    if (onStep)
        onStep();
    LoadDRate(db);
    // Once, in chain order, after every record is read.
    CalcRates();
    CalcNendoShushi();
}

// Writes the values as they stand and computes nothing, so the chains must have run after the last
// edit. With report 0 nothing is written.
void frmH74Model::Save(dao::Database& db) const
{
    if (report == 0)
        return;
    if (onStep)
        onStep();
    SaveSHyodai(db);
    SaveChinryo(db);
    SaveShuekiResult(db);
    if (onStep)
        onStep();
    SaveDList(db);
    if (onStep)
        onStep();
    SaveDRate(db);
}

void frmH74Model::LoadSHyodai(dao::Database& db)
{
    // A node without its row yet reads as the record's unset values, 0 and
    // "": its boxes show zeros in their formats, as after the first save.
    ClsTSHyodai rec;
    // The return value is ignored on purpose: a missing row simply leaves the record's unset
    // values to be read below.
    rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
    for (std::size_t i = 0; i < std::size(kDcfHeading); ++i) {
        const DcfHeadingColumn& c = kDcfHeading[i];
        // The record counts its columns from 1, the table from 0.
        const int no = static_cast<int>(i) + 1;
        const vb::Variant v = rec.COLDATA(no);
        switch (c.bind) {
        case DcfBind::Number:
            SetNum(c.index, CnvNumVal(v));
            break;
        case DcfBind::Text:
            texts.at(static_cast<std::size_t>(c.index)) = v.toString();
            break;
        case DcfBind::Check:
            checks.at(static_cast<std::size_t>(c.index)) = CnvNumVal(v) != 0 ? 1 : 0;
            break;
        case DcfBind::List: {
            // A stored position the list does not have becomes -1, no selection: 5 in the
            // three-item list 0 gives -1, and 2 gives the third item.
            const int k = static_cast<int>(CnvNumVal(v));
            const int count = static_cast<int>(comboItems.at(static_cast<std::size_t>(c.index)).size());
            combos.at(static_cast<std::size_t>(c.index)) = k >= 0 && k < count ? k : -1;
            break;
        }
        // Turns the stored number into first or second button. For most pairs only 1 means the
        // second: with index 12, a stored 1 chooses button 13 and a stored 2 chooses 12. Pair 14
        // takes any value but 0 as the second, and pairs 0 and 16 leave the translation to the
        // record class.
        case DcfBind::Option: {
            const double value = CnvNumVal(v);
            int second = 0;
            if (c.index == 0)
                second = ClsTSHyodai::HyokaTypeCode(value);
            else if (c.index == 14)
                second = value != 0 ? 1 : 0;
            else if (c.index == 16)
                second = ClsTSHyodai::FormatKbnCode(value);
            else
                second = value == 1 ? 1 : 0;
            // Not checked for nullptr: each Option entry in kDcfHeading names a button found in
            // kDcfOptionPairs. A new entry needs its pair there too.
            const OptionPair* p = dcfPairOf(c.index);
            ChooseOption(second ? p->second : p->first);
            break;
        }
        default:
            break;
        }
    }
    ShowTaxBorders();
}

// The existing row is read before it is filled, so columns bound to None keep their stored values
// when the record is written back.
void frmH74Model::SaveSHyodai(dao::Database& db) const
{
    ClsTSHyodai rec;
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(node)};
    rec.ReadLinkRow(db, keys);
    for (std::size_t i = 0; i < std::size(kDcfHeading); ++i) {
        const DcfHeadingColumn& c = kDcfHeading[i];
        const int no = static_cast<int>(i) + 1;
        switch (c.bind) {
        case DcfBind::Number:
        case DcfBind::SaveOnlyNumber: {
            // The column's type decides the conversion. Long and Integer columns round halves away
            // from zero, so 12.5 is stored as 13; other columns keep their decimals.
            const double v = Num(c.index);
            const QString type = rec.ColType(no);
            if (type == QLatin1String("Long"))
                rec.COLDATA(no, vb::Variant(static_cast<std::int32_t>(std::llround(v))));
            else if (type == QLatin1String("Integer"))
                rec.COLDATA(no, vb::Variant(static_cast<std::int16_t>(std::lround(v))));
            else
                rec.COLDATA(no, vb::Variant(v));
            break;
        }
        case DcfBind::Text:
            rec.COLDATA(no, vb::Variant(texts.at(static_cast<std::size_t>(c.index))));
            break;
        case DcfBind::Check:
            rec.COLDATA(no, vb::Variant(static_cast<std::int16_t>(checks.at(static_cast<std::size_t>(c.index)))));
            break;
        case DcfBind::List:
            // A list without a selection is stored as -1, which LoadSHyodai reads back as no
            // selection.
            rec.COLDATA(no, vb::Variant(static_cast<std::int16_t>(combos.at(static_cast<std::size_t>(c.index)))));
            break;
        case DcfBind::Option: {
            const OptionPair* p = dcfPairOf(c.index);
            // Stores 1 when the pair's second button is on and 0 otherwise. For pair {3, 2},
            // button 2 gives 1.
            rec.COLDATA(no, vb::Variant(static_cast<std::int16_t>(options.at(static_cast<std::size_t>(p->second)))));
            break;
        }
        default:
            break;
        }
    }
    rec.WriteLinkRow(db, keys);
}

void frmH74Model::LoadChinryo(dao::Database& db)
{
    readRentRoll(db);
}

void frmH74Model::SaveChinryo(dao::Database& db) const
{
    SaveRentRollRows<ClsTChinryo>(db, report, node, DcfRentRoll::Bindings(),
                                  DcfRentRoll::Rows(sheets[kRentGrid], rentRecords_));
}

// Copies the computed results of the valuation sheet into the node's income record. They are taken
// from the cells as last computed, so an outdated sheet would be saved as it is.
void frmH74Model::SaveShuekiResult(dao::Database& db) const
{
    // The SetNumber calls below address these names by position, so a name inserted in the middle
    // shifts every index after it.
    static const QStringList columns = {
        QStringLiteral("F_TENBAI_NEN"),          QStringLiteral("F_JUNSHUEKI_GENKA_TTL"),
        QStringLiteral("F_JUNSHUEKI_GENKA_WARI"), QStringLiteral("F_N_SHOMI_JUNSHUEKI"),
        QStringLiteral("F_TR"),                  QStringLiteral("F_FUKKI_SISAN"),
        QStringLiteral("F_FUKKI_KAKAKU"),        QStringLiteral("F_FUKURI_GENKA"),
        QStringLiteral("F_FUKURI_SHUKA"),        QStringLiteral("F_FUKKI_GENKA_TTL"),
        QStringLiteral("F_FUKKI_GENKA_WARI"),    QStringLiteral("F_SISAN_KAKAKU"),
        QStringLiteral("F_SHUEKI_KAKAKU")};
    ScreenRow row([] { return std::make_unique<ClsTShueki>(); }, columns);
    row.Load(db, report, node);
    const DcfSheet& v = sheets[kValuationGrid];
    // A cell outside the sheet's present size counts as 0, so an unfinished layout does not stop
    // the save.
    auto cell = [&v](int col, int r) { return v.Contains(col, r) ? v.Number(col, r) : 0.0; };
    row.SetNumber(columns[0], Num(kTenbai));
    row.SetNumber(columns[1], cell(2, 2));
    row.SetNumber(columns[2], cell(3, 2));
    row.SetNumber(columns[3], cell(2, 3));
    row.SetNumber(columns[4], Num(kTr));
    row.SetNumber(columns[5], cell(2, 5));
    row.SetNumber(columns[6], cell(2, 6));
    // Row 7 is read the other way round from the other rows: column 3 holds the value for
    // F_FUKURI_GENKA and column 2 the one for F_FUKURI_SHUKA.
    row.SetNumber(columns[7], cell(3, 7));
    row.SetNumber(columns[8], cell(2, 7));
    row.SetNumber(columns[9], cell(2, 8));
    row.SetNumber(columns[10], cell(3, 8));
    row.SetNumber(columns[11], cell(2, 9));
    row.SetNumber(columns[12], cell(2, 10));
    row.Save(db, report, node);
}

void frmH74Model::LoadDList(dao::Database& db)
{
    for (const ClsTDList::Cell& c : ClsTDList::LoadCells(db, report, node)) {
        // Also keeps the at() below from throwing on a stored grid number out of range, which
        // would end the load.
        if (c.grid < ClsTDList::kFirstGrid || c.grid > ClsTDList::kLastGrid)
            continue;
        DcfSheet& sheet = sheets.at(static_cast<std::size_t>(c.grid));
        // Cells beyond the present layout are left out.
        if (!sheet.Contains(c.col, c.row))
            continue;
        DcfSheet::Cell& cell = sheet.At(c.col, c.row);
        // Text stored as a screen label must not land in a cell that is now typed into or chosen
        // from a list, where it would pass for the user's input.
        if (ClsTDList::IsScreenLabel(c) && (cell.kind == DcfSheet::Kind::Edit || cell.kind == DcfSheet::Kind::Combo))
            continue;
        DcfSheet::TakeStored(cell, c.data);
    }
}

// Collects the cells of all stored grids before a single SaveCells call. Rows without data are
// left out entirely, and in the others Stored decides cell by cell.
void frmH74Model::SaveDList(dao::Database& db) const
{
    ClsTDList::Cells cells;
    for (int g = ClsTDList::kFirstGrid; g <= ClsTDList::kLastGrid; ++g) {
        const DcfSheet& sheet = sheets.at(static_cast<std::size_t>(g));
        for (int r = 1; r <= sheet.Rows(); ++r) {
            if (!sheet.RowHoldsData(r))
                continue;
            for (int c = 1; c <= sheet.Cols(); ++c) {
                const DcfSheet::Cell& cell = sheet.At(c, r);
                if (DcfSheet::Stored(cell))
                    cells.push_back({g, c, r, DcfSheet::StoreText(cell)});
            }
        }
    }
    ClsTDList::SaveCells(db, report, node, cells);
}

void frmH74Model::LoadDRate(dao::Database& db)
{
    DcfRates::Load(*this, db);
}

void frmH74Model::SaveDRate(dao::Database& db) const
{
    DcfRates::Save(*this, db);
}

// --- layouts and chain ----------------------------------------------------------------
// The cash flow, its table and the forecast keep the sizes their holding
// period gives them until their own layouts come, so stored cells find their places.

void frmH74Model::LayOut()
{
    // Load and ChangeYears both set the holding period before calling this, and both run CalcRates
    // and CalcNendoShushi afterwards.
    InitShunyuGrids();
    InitHiyoGrids();
    InitCashFlowGrid();
    InitKeiyakuGrid();
}

// The boxes' columns are locked as the layout styles them; the chain the
// callers run next computes the sheets.
void frmH74Model::InitShunyuGrids()
{
    DcfIncome::Layout(*this);
}

void frmH74Model::InitHiyoGrids()
{
    DcfExpenses::Layout(*this);
}

void frmH74Model::InitCashFlowGrid()
{
    DcfCashFlow::Layout(*this);
    sheets[18].Resize(12, 3);
    DcfRates::Layout(*this);
}

void frmH74Model::InitKeiyakuGrid()
{
    DcfForecast::Layout(*this);
}

// Refreshes the going rate and then runs the expense chain, whose last steps redo the table and
// the forecast. The terminal rate is not touched.
void frmH74Model::CalcRates()
{
    dcfStep([this] { CalcGoingRate(); });
    dcfStep([this] { CalcDcfShishutsu(); });
}

// The full chain, in the order the sheets build on each other: income, the income side of the cash
// flow, the table, then all of the expenses. It ends in CalcDcfShishutsu, so a caller needs no
// second call for the expense side.
void frmH74Model::CalcNendoShushi()
{
    dcfStep([this] { DcfIncome::Calc(*this); });
    dcfStep([this] { CalcCashFlow(); });
    dcfStep([this] { CalcSanteiHyo(); });
    dcfStep([this] { CalcDcfShishutsu(); });
}

// The shorter chain for changes on the expense side; the income sheets stay as they are. Each step
// is guarded separately, so if the expenses fail, the cash flow, table and forecast still run on
// what the sheets hold.
void frmH74Model::CalcDcfShishutsu()
{
    dcfStep([this] { DcfExpenses::Calc(*this); });
    dcfStep([this] { CalcCashFlowShishutsu(); });
    dcfStep([this] { CalcSanteiHyo(); });
    dcfStep([this] { MakeYosokuHyo(); });
}

void frmH74Model::CalcGoingRate()
{
    DcfRates::CalcGoingRate(*this);
}

// Not a step of CalcRates or CalcNendoShushi, so loading and changing the years do not run it;
// NumberChanged does, for boxes 67 to 121.
void frmH74Model::CalcTerminalRate()
{
    DcfRates::CalcTerminalRate(*this);
}

// The two chains each end in the table on their own, as the callers expect.
void frmH74Model::CalcCashFlow()
{
    DcfCashFlow::CalcIncome(*this);
}

void frmH74Model::CalcCashFlowShishutsu()
{
    DcfCashFlow::CalcExpenses(*this);
}

void frmH74Model::CalcSanteiHyo()
{
    DcfCashFlow::CalcTable(*this);
}
void frmH74Model::MakeYosokuHyo()
{
    DcfForecast::Make(*this);
}

// Both year boxes have to be set before LayOut, which sizes the grids from the holding period. A
// count outside 1 to kMaxYears returns false and changes nothing.
bool frmH74Model::ChangeYears(int years)
{
    if (years < 1 || years > kMaxYears)
        return false;
    SetNum(kTenbai, years);
    SetNum(kHyojunNen, years);
    LayOut();
    CalcRates();
    CalcNendoShushi();
    return true;
}

// The ratio goes to each year's rate beside the monthly common charge (the
// only rate of the 共益費 grid), in every row that has a charge that year.
bool frmH74Model::AssignKyoekiRatio()
{
    const double ratio = Num(kKyoekiRatio);
    // 0 counts as no ratio given: the rates already in the grid are kept and the caller learns
    // that nothing was done.
    if (ratio == 0)
        return false;
    DcfSheet& s = sheets[4];
    for (int y = 1; y <= Years(); ++y) {
        // Each year takes five columns. Year 1 has its charge in column 5 and its rate in column
        // 6, year 3 in columns 15 and 16.
        const int fee = 5 * y;
        for (int i = 1; i <= s.Rows(); ++i) {
            // Checking the rate's column covers the charge too, which lies one to its left. Rows
            // with a charge of 0 keep their own rate.
            if (s.Contains(fee + 1, i) && s.Number(fee, i) != 0)
                s.SetNumber(fee + 1, i, ratio);
        }
    }
    CalcNendoShushi();
    return true;
}

// Tells whether the grid's pair stands on its second button. It can also write: if neither button
// is on, the first is chosen and the answer is false. Grids without a pair always answer false.
bool frmH74Model::PerYear(int grid)
{
    int first = -1;
    switch (grid) {
    case 2: first = 12; break;
    case 3: first = 3; break;
    case 4: first = 5; break;
    case 5: first = 7; break;
    case 6: first = 9; break;
    case 16: first = 10; break;
    default: return false;
    }
    const OptionPair* p = dcfPairOf(first);
    if (!options.at(static_cast<std::size_t>(p->first)) && !options.at(static_cast<std::size_t>(p->second)))
        ChooseOption(p->first);
    return options.at(static_cast<std::size_t>(p->second));
}

int frmH74Model::ConstructionYears() const
{
    // Only type 1 has a construction period. For it the years are rounded, where a half goes to
    // the even number by default (1.5 and 2.5 both give 2), then capped: 5 years of construction
    // in a holding period of 3 count as 3.
    if (HyokaType() != 1)
        return 0;
    // Construction beyond the holding period leaves no operating year either way.
    return static_cast<int>(std::clamp(std::nearbyint(Num(kKenchikuKikan)), 0.0, double(Years())));
}

// Opens or closes the cells of the grid that belongs to the box. A box without a grid skips that
// part, but the full chain runs either way.
void frmH74Model::ApplyTeNyuryoku(int box)
{
    const int grid = DcfManualInput::Grid(box);
    if (grid > 0) {
        // The last row is passed as the one to leave alone when an income sheet is per floor; 0
        // means that no row is held back.
        DcfSheet& s = sheets.at(static_cast<std::size_t>(grid));
        // Per floor the totals row of the income sheets stays summed.
        const int pinned = grid >= 2 && grid <= 5 && !PerYear(grid) ? s.Rows() : 0;
        DcfManualInput::Apply(box, checks.at(static_cast<std::size_t>(box)) != 0, s, pinned);
    }
    CalcNendoShushi();
}

// Boxes 10, 12 and 16 open a single number box, so only the borders change, while the others
// switch a whole grid. Box 12 stops there without computing. Box 10 clicked on page 4 changes the
// border and then runs the expense chain.
void frmH74Model::Check1_Click(int box, int page)
{
    if (box == 12 || box == 10 || box == 16) {
        ShowTaxBorders();
        if (box == 12)
            return;
    } else {
        ApplyTeNyuryoku(box);
    }
    if (page == 3)
        CalcNendoShushi();
    else if (page == 4)
        CalcDcfShishutsu();
}

// Derived from the checks alone and changes no values, so it can be repeated freely. It has to run
// after anything that sets checks 10, 12 or 16 in code, as the clear and the load do.
void frmH74Model::ShowTaxBorders()
{
    for (const auto& [box, field] : {std::pair{12, int(kLandTax)}, std::pair{10, int(kBuildingTax)},
                                     std::pair{16, int(kShokiTosi)}})
        numbers.at(static_cast<std::size_t>(field)).border = checks.at(static_cast<std::size_t>(box)) != 0 ? 1 : 0;
}

void frmH74Model::CalcShokiChinryo()
{
    // The boxes are set inside the guarded step: if the roll cannot be summed, floor area and
    // parking keep their former values and the year chain below still runs with them.
    dcfStep([this] {
        const DcfRentRoll::Sums sums = DcfRentRoll::Calc(sheets[kRentGrid], ActualRent());
        SetNum(kFloorArea, sums.floorArea);
        SetNum(kParkingMonthly, sums.parkingMonthly);
    });
    CalcNendoShushi();
}

// --- field rules ---------------------------------------------------------------------

QString frmH74Model::FieldMstTable(bool number, int index, bool* needsKen)
{
    // The same index means different boxes for numbers and for texts, so the two are told apart
    // first. An empty result means the box has no master table. needsKen may be null.
    bool ken = false;
    QString table;
    if (number) {
        if (const DcfCodeBox* b = dcfCodeBox(index)) {
            table = QString::fromLatin1(b->table);
            ken = b->needsKen;
        }
    } else if (index == 2) {
        table = QStringLiteral("T_ADDRESS");
    } else if (index == 1) {
        table = QStringLiteral("T_YOTO");
    } else if (index == 8) {
        table = QStringLiteral("T_HYOJUN_NO");
        ken = true;
    }
    if (needsKen)
        *needsKen = ken;
    return table;
}

// Returns the position in texts that shows the code's name, or -1 for a box that holds no code.
// The table is written only when the box is found.
int frmH74Model::CodeNameBox(int index, QString* table)
{
    const DcfCodeBox* b = dcfCodeBox(index);
    if (!b)
        return -1;
    if (table)
        *table = QString::fromLatin1(b->table);
    return b->nameBox;
}

bool frmH74Model::CodeNeedsKen(int index)
{
    const DcfCodeBox* b = dcfCodeBox(index);
    return b && b->needsKen;
}

// Fills the name beside a code box. NotCode and NeedKen leave everything as it was, so the caller
// can ask for the ken code first.
frmH74Model::Lookup frmH74Model::LookupCode(dao::Database* mdb, int index)
{
    QString table;
    const int nameBox = CodeNameBox(index, &table);
    if (nameBox < 0)
        return Lookup::NotCode;
    const std::int32_t category = CodeNeedsKen(index) ? KenCode() : 0;
    if (CodeNeedsKen(index) && category == 0)
        return Lookup::NeedKen;
    const auto code = static_cast<std::int32_t>(Num(index));
    // For such codes the name already in the box is kept, so this has to be tested before the
    // lookup overwrites it.
    if (MstCodeLeavesName(table, code))
        return Lookup::Filled;
    QString name;
    // Without an open database, or without the table in it, the name stays empty. The box is then
    // blanked and the result is still Filled.
    if (mdb && mdb->isOpen() && mdb->tableExists(table))
        name = GetMstCodeName(*mdb, table, code, category);
    texts.at(static_cast<std::size_t>(nameBox)) = name;
    return Lookup::Filled;
}

// Code and name go together, so no name is left beside a code of 0. Boxes that hold no code are
// ignored.
void frmH74Model::ClearCode(int index)
{
    const int nameBox = CodeNameBox(index);
    if (nameBox < 0)
        return;
    SetNum(index, 0);
    texts.at(static_cast<std::size_t>(nameBox)).clear();
}

// Returns the date as yyyy/MM/dd, or yyyy/MM for the month box, and an empty string for text it
// cannot read. H14/1/1 loses its era mark, leaves 14/1/1, goes to the era converter as 140101 and
// comes back as 2002/01/01.
QString frmH74Model::DateText(const QString& text, bool month)
{
    // Users type era dates (平成14年1月1日, H14/1/1, S55/1, 元 for the first
    // year) as often as Western ones; the era table of ClsDate reads them.
    QString s = vb::StrConvNarrow(text).trimmed();
    ClsDate eras;
    QString era;
    for (std::int32_t i = 1; i <= eras.TBLCnt() && era.isEmpty(); ++i) {
        for (const QString& prefix : {eras.EraTBL(i), eras.EraMarkTBL(i)}) {
            // An empty prefix has to be skipped, because startsWith is true for it and any text
            // would then count as an era date.
            if (!prefix.isEmpty() && s.startsWith(prefix)) {
                // The full era name is kept even when the short mark matched, and setEra below
                // receives it in that form.
                era = eras.EraTBL(i);
                s = s.mid(prefix.size());
                break;
            }
        }
    }
    // 3/5 becomes 5 March of this year. 30/5 has no month 30, so it goes on to the year form below
    // and gives 1930/05/01.
    if (era.isEmpty() && !month) {
        // Two numbers are a month and a day of this year, as people write a
        // date close at hand; a first number that is no month is a year below.
        // The year-month box reads them as its hint shows, a year and a month.
        static const QRegularExpression monthDay(QStringLiteral(
            "^\\s*(\\d{1,2})\\s*(?:[/\\-.]\\s*(\\d{1,2})|月\\s*(\\d{1,2})\\s*日?)\\s*$"));
        const QRegularExpressionMatch md = monthDay.match(s);
        if (md.hasMatch()) {
            const bool kanji = md.captured(2).isEmpty();
            const QDate date(Clock::today().year(), md.captured(1).toInt(), md.captured(kanji ? 3 : 2).toInt());
            if (date.isValid())
                return date.toString(month ? QStringLiteral("yyyy/MM") : QStringLiteral("yyyy/MM/dd"));
            // With 月 written out the first number can only be a month, so 13月5日 is refused and not
            // tried again as a year.
            if (kanji)
                return QString();
        }
    }
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,4}|元)\\s*[/\\-.年]\\s*(\\d{1,2})\\s*(?:[/\\-.月]\\s*(\\d{1,2})\\s*日?)?\\s*月?\\s*$"));
    const QRegularExpressionMatch m = form.match(s);
    if (!m.hasMatch())
        return QString();
    const QString yearText = m.captured(1);
    const int mo = m.captured(2).toInt();
    // A date without a day, as in S55/1, stands for the first of the month.
    const int d = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
    int y = 0;
    if (!era.isEmpty()) {
        const int eraYear = yearText == QStringLiteral("元") ? 1 : yearText.toInt();
        // The converter takes the era year as two digits, so only 1 to 99 fit. 元 was turned into 1
        // just above.
        if (eraYear < 1 || eraYear > 99)
            return QString();
        eras.setEra(era);
        eras.setWarekiDate(QStringLiteral("%1%2%3")
                               .arg(eraYear, 2, 10, QLatin1Char('0'))
                               .arg(qBound(0, mo, 99), 2, 10, QLatin1Char('0'))
                               .arg(qBound(0, d, 99), 2, 10, QLatin1Char('0')));
        eras.GetSeireki();
        // Only the year is taken from the conversion. Month and day come from the typed text, and
        // the validity check further down rejects impossible ones.
        y = eras.SeirekiYYYY();
    } else {
        if (yearText == QStringLiteral("元"))
            return QString();
        y = yearText.toInt();
        // 29 becomes 2029 and 30 becomes 1930. Only years typed with one or two digits are
        // extended.
        if (yearText.size() <= 2)
            y += y < 30 ? 2000 : 1900;  // a two-digit year, as the run time reads it
    }
    const QDate date(y, mo, d);
    // QDate accepts early years such as 5, so a year typed as 005 would count as valid without the
    // lower limit.
    if (!date.isValid() || y < 100)
        return QString();
    return date.toString(month ? QStringLiteral("yyyy/MM") : QStringLiteral("yyyy/MM/dd"));
}

// Puts the box into its normal form when it is left. Text that is no date is removed, and the
// result tells the caller which case applied. Only a date that was read recomputes the rates.
frmH74Model::DateEnter frmH74Model::RewriteDate(int textIndex)
{
    QString& t = texts.at(static_cast<std::size_t>(textIndex));
    if (t.isEmpty())
        return DateEnter::Empty;
    const QString rewritten = DateText(t, textIndex == kBuildMonth);
    if (rewritten.isEmpty()) {
        t.clear();
        return DateEnter::NotDate;
    }
    t = rewritten;
    CalcRates();
    return DateEnter::Rewritten;
}

// kRisk belongs here although RiskPremiumRule computes it: a value typed into it is replaced at
// once by the sum of its three parts.
bool frmH74Model::IsRiskInput(int index)
{
    return index == kKokusai || index == kRisk || index == kAnzen || index == kRyudo || index == kSonota ||
           index == kShasai || index == kKashidashi;
}

// kRisk is the sum of kAnzen, kRyudo and kSonota. The standard yield is the mean of the yields
// that were given, put through HasuShori, plus kRisk.
void frmH74Model::RiskPremiumRule()
{
    SetNum(kRisk, Num(kAnzen) + Num(kRyudo) + Num(kSonota));
    double sum = 0;
    int count = 0;
    for (int i : {kKokusai, kShasai, kKashidashi}) {
        // A yield of 0 counts as not given. With 1.2, 0 and 1.8 the mean is 3.0 / 2 = 1.5, not
        // 1.0.
        if (Num(i) != 0) {
            sum += Num(i);
            ++count;
        }
    }
    // With no yield given there is no mean to divide for, and the standard yield keeps its present
    // value; kRisk has been updated already.
    if (count == 0)
        return;
    double mean = sum / count;
    std::int16_t position = -1;
    SetNum(kHyojunRimawari, HasuShori(mean, 0, position) + Num(kRisk));
}

// Chooses the chain by the box's position. The risk inputs are tested first, so they take that
// branch even if their position lies in a later range. Boxes outside every range compute nothing,
// except on page 1, where CalcRates runs after any change.
void frmH74Model::NumberChanged(int index, int page)
{
    if (IsRiskInput(index)) {
        RiskPremiumRule();
    } else if (index == 12 || (index >= 32 && index <= 35)) {
        CalcNendoShushi();
    } else if ((index >= 36 && index <= 48) || index == 124) {
        CalcDcfShishutsu();
    } else if (index >= 67 && index <= 121) {
        // Two separate steps, so the terminal rate is still worked out when the going rate fails.
        dcfStep([this] { CalcGoingRate(); });
        dcfStep([this] { CalcTerminalRate(); });
    }
    if (page == 1)
        CalcRates();
}

QString frmH74Model::OverviewCaption(int hyokaType)
{
    // Any type other than 1 gets the caption for an existing building.
    return hyokaType == 1 ? QStringLiteral("概要・前提　（更地）") : QStringLiteral("概要・前提　（既存賃貸ビル）");
}

const std::array<int, 2>& frmH74Model::SwitchedNumbers()
{
    // 割引率 stays open under both choices: the cash flow discounts at it under
    // 既存賃貸ビル, the only choice that computes one, and nothing else sets it.
    static const std::array<int, 2> fields = {kKenchikuKikan, kTateKeihi};
    return fields;
}
