/*
 * Computes yearly income, initial investment, expenses and income prices from the rent roll and
 * the number boxes, and holds the tables that tie box numbers and grid columns to database
 * columns. The four Calc methods form a chain in which each page ends by calling the next, so
 * CalcShuekiUti runs everything and a later start relies on earlier results still in the model.
 * Inputs and results share one store behind N and Set, so a box must be set before a later line
 * reads it. The caller fills boxes, rentKind, rows and option beforehand and reads the results
 * from the same object.
 */
#include "screens/income/frmH75Model.h"

#include "screens/income/BreakdownCalc.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryo.h"

#include <cmath>

namespace {

using M75 = frmH75Model;

// Cells hold text, so numbers go in through CStr and are parsed again when read. The row must
// already reach col, which the padding in CalcShuekiUti provides.
void h75Put(QStringList& row, int col, double v)
{
    row[col] = vb::CStr(v);
}

}  // namespace

// The screen builds its record columns from this table and locks the boxes marked computed. Box
// 107 is marked false although the model may set it, because it stays open to typing while no tax
// rate is given.
const std::vector<M75::Field>& M75::Fields()
{
    static const std::vector<Field> fields = {
        {83, "F_RINRYO_TUKI", 1, "年額支払賃料（月額）", true},
        {82, "F_RINRYO_TTL", 1, "年額支払賃料", true},
        {11, "F_CHUSHA_TUKI", 1, "年額駐車場（月額）", true},
        {9, "F_CHUSHA_TTL", 1, "年額駐車場", true},
        {13, "F_KYOEKI_TUKI", 1, "年額共益費（月額）", true},
        {12, "F_KYOEKI_TTL", 1, "年額共益費", true},
        {81, "F_HOSHO_KIN", 1, "保証金等の運用益（保証金等）", true},
        {80, "F_HOSHO_RITU", 1, "保証金等の運用益（％）", false},
        {79, "F_HOSHO_TTL", 1, "保証金等の運用益", true},
        {78, "F_KENRI_NEN", 1, "償却年数（ 年）", false},
        {77, "F_KENRI_RIMAWARI", 1, "運用利回り（ ％）", false},
        {76, "F_KENRI_KIN", 1, "権利金等の運用益及び償却額（権利金等）", true},
        {75, "F_KENRI_RITU", 1, "元利逓増償還率", true},
        {74, "F_KENRI_TTL", 1, "権利金等の運用益及び償却額", true},
        {73, "F_SONOTA_S_TTL", 1, "その他の収入", false},
        {72, "F_SHUEKI_TTL", 1, "総　収　益", true},
        {93, "F_TATE_SHOKITOSI_A", 2, "円／㎡", false},
        {102, "F_YUKA_MEN_TTL", 2, "延床面積", false},
        {94, "F_SEKKEI_KANRI", 2, "設計監理料率（％）", false},
        {92, "F_TATE_SHOKITOSI", 2, "建物等の初期投資額", true},
        {125, "F_SHUZEN_RITU", 3, "修繕費（％）", false},
        {127, "F_SHUZEN_TTL", 3, "修　繕　費", true},
        {116, "F_IJI_RITU", 3, "維持管理費（％）", false},
        {124, "F_IJI_TTL", 3, "維持管理費", true},
        {123, "F_KOSO_TOTI_TTL", 3, "公租公課 土地", false},
        {113, "F_KOSO_TATE_TITU1", 3, "公租公課 建物（％）", false},
        {112, "F_KOSO_TATE_TITU2", 3, "公租公課 建物（/1000）", false},
        {107, "F_KOSO_TATE_TTL", 3, "公租公課 建物 (百円未満切り捨て)", false},
        {110, "F_SONGAI_RITU", 3, "損害保険料（％）", false},
        {122, "F_SONGAI_TTL", 3, "損害保険料", true},
        {121, "F_KASI_TTL", 3, "貸倒れ準備費", false},
        {108, "F_AKI_RITU", 3, "空室等による損失相当額（１／）", false},
        {120, "F_AKI_TTL", 3, "空室等による損失相当額", true},
        {106, "F_TORIKOWASI_RITU", 3, "建物等の取壊費用の積立金（％）", false},
        {119, "F_TORIKOWASI_TTL", 3, "建物等の取壊費用の積立金", true},
        {118, "F_SONOTA_H_TTL", 3, "その他費用", false},
        {126, "F_HIYO_TTL", 3, "総　費　用", true},
        {103, "F_KEIHI_RITU", 3, "（経費率 ） 総費用／総収益", true},
        {1, "F_RATE", 4, "還元利回り（％）", false},
        {10, "F_JUN_SHUEKI1", 4, "① 純収益", true},
        {2, "F_SHUEKI_KAKAKU1", 4, "① 収益価格", true},
        {0, "F_ARA_R", 4, "粗利回り（％）", false},
        {3, "F_SHUEKI_KAKAKU2", 4, "② 収益価格", true},
        {133, "F_JUN_SHUEKI", 4, "③ 純収益", true},
        {5, "F_SHUEKI_KAKAKU3", 4, "③ 収益価格", true},
    };
    return fields;
}

// Each of these boxes repeats another box on a later page, for example 117 repeats 72 and 4
// repeats 1. The column is null, so code that reads column names must go through Fields() only.
const std::vector<M75::Field>& M75::Copies()
{
    static const std::vector<Field> copies = {
        {117, nullptr, 3, "修繕費（総収益）", true},
        {115, nullptr, 3, "維持管理費（年額支払賃料）", true},
        {114, nullptr, 3, "公租公課 建物（初期投資額）", true},
        {111, nullptr, 3, "損害保険料（初期投資額）", true},
        {109, nullptr, 3, "空室等による損失相当額（総収益）", true},
        {105, nullptr, 3, "取壊費用の積立金（初期投資額）", true},
        {6, nullptr, 4, "① 総収益", true},
        {7, nullptr, 4, "① 経費率", true},
        {8, nullptr, 4, "② 総収益", true},
        {135, nullptr, 4, "③ 総収益", true},
        {134, nullptr, 4, "③ 総費用", true},
        {4, nullptr, 4, "③ 還元利回り（％）", true},
    };
    return copies;
}

const std::vector<std::pair<int, const char*>>& M75::Texts()
{
    static const std::vector<std::pair<int, const char*>> texts = {
        {23, "F_SONOTA_S_TEXT"}, {26, "F_KOSO_TOTI_TEXT"}, {25, "F_KASI_TEXT"}, {24, "F_SONOTA_H_TEXT"}};
    return texts;
}

// Ties grid columns to rent roll columns for both loading and saving. The mark column has no entry
// and is therefore not stored.
const std::vector<RentRollBinding>& M75::Bindings()
{
    static const std::vector<RentRollBinding> bindings = [] {
        std::vector<RentRollBinding> b = {
            {kKubun, "F_KUBUN", false}, {kMeisho, "F_MEISHO", false}, {kBai, "F_BAI", true},
            {kTokiMen, "F_TOKI_MEN", true}, {kTinMen, "F_TIN_MEN", true},
        };
        // The names must follow the order of the Column enum from kTan to kTotal, since only the
        // position links them.
        static const char* const sets[3][9] = {
            {"F_TIN_TAN_1", "F_TIN_KIN_1", "F_KYOEKI_TAN_1", "F_KYOEKI_KIN_1", "F_HOSHO_MON_1", "F_KEN_MON_1",
             "F_HOSHO_KIN_1", "F_KEN_KIN_1", "F_TIN_TOTAL_1"},
            {"F_TIN_TAN_2", "F_TIN_KIN_2", "F_KYOEKI_TAN_2", "F_KYOEKI_KIN_2", "F_HOSHO_MON_2", "F_KEN_MON_2",
             "F_HOSHO_KIN_2", "F_KEN_KIN_2", "F_TIN_TOTAL_2"},
            {"F_TIN_TAN_3", "F_TIN_KIN_3", "F_KYOEKI_TAN_3", "F_KYOEKI_KIN_3", "F_HOSHO_MON_3", "F_KEN_MON_3",
             "F_HOSHO_KIN_3", "F_KEN_KIN_3", "F_TIN_TOTAL_3"},
        };
        // For the second set, s is 1, and its second name, i is 1, this gives 7 + 9 + 1 = 17, the
        // column of F_TIN_KIN_2. The last one is 7 + 18 + 8 = 33, just before kKusitu at 34.
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 9; ++i)
                b.push_back({kTan + s * kSetStep + i, sets[s][i], true});
        b.push_back({kKusitu, "F_KUSITU_RITU", true});
        b.push_back({kKusitu2, "F_KUSITU_RITU2", true});
        return b;
    }();
    return bindings;
}

// The position in the list is the grid column, so a caption added or removed in the middle shifts
// all those after it.
QStringList M75::Headings()
{
    // 0 unused, 1 the mark column without a caption.
    QStringList h = {QString(), QString(), QStringLiteral("区分"), QStringLiteral("内容 階数・号数・テナント等"),
                     QStringLiteral("階数倍"), QStringLiteral("登記簿面積 (㎡)"), QStringLiteral("① 賃貸面積 (㎡)"),
                     QStringLiteral("②可能 月額賃料 (円／㎡)"), QStringLiteral("②可能 月額賃料 (円)"),
                     QStringLiteral("③可能 共益費 (円／㎡)"), QStringLiteral("③可能 共益費 (円)"),
                     QStringLiteral("可能 保証金月数"), QStringLiteral("可能 権利金月数"),
                     QStringLiteral("④可能 保証金 (円)"), QStringLiteral("⑤可能 権利金 (円)"),
                     QStringLiteral("⑥可能 賃料等合計 (円)"),
                     QStringLiteral("⑦実際 月額賃料 (円／㎡)"), QStringLiteral("⑧実際 月額賃料 (円)"),
                     QStringLiteral("⑨実際 共益費 (円／㎡)"), QStringLiteral("⑩実際 共益費 (円)"),
                     QStringLiteral("実際 保証金月数"), QStringLiteral("実際 権利金月数"),
                     QStringLiteral("⑪実際 保証金 (円)"), QStringLiteral("⑫実際 権利金 (円)"),
                     QStringLiteral("⑬実際 賃料等合計 (円)"),
                     QStringLiteral("⑭自用 月額賃料 (円／㎡)"), QStringLiteral("⑮自用 月額賃料 (円)"),
                     QStringLiteral("⑯自用 共益費 (円／㎡)"), QStringLiteral("⑰自用 共益費 (円)"),
                     QStringLiteral("自用 保証金月数"), QStringLiteral("自用 権利金月数"),
                     QStringLiteral("⑱自用 保証金 (円)"), QStringLiteral("⑲自用 権利金 (円)"),
                     QStringLiteral("⑳自用 賃料等合計 (円)"),
                     QStringLiteral("空室率 (％)"), QStringLiteral("空室率 自用含まず (％)")};
    return h;
}

QStringList M75::EmptyRow()
{
    return BreakdownEmptyRow(kColumnCount, kBai);
}

// Fills the computed cells of each row, gathers column sums apart for parking and other rows, and
// derives the yearly income from those sums. rows is changed in place, and the screen copies the
// changed cells back to the grid.
void M75::CalcShuekiUti()
{
    // S[c][p]: p 0 the rows other than parking, 1 the parking rows.
    std::map<int, double> sum[2];
    for (QStringList& row : rows) {
        // Columns count from 1, so a row needs 36 entries for column 35 to exist.
        while (row.size() <= kColumnCount)
            row << QString();
        const double m = BreakdownMultiplier(row, kBai);
        // Only this exact text in the kind column makes a row a parking row.
        const int p = row[kKubun] == QStringLiteral("駐車場") ? 1 : 0;
        const double a = BreakdownCell(row, kTinMen);
        sum[p][kTinMen] += a * m;
        for (int s = 0; s < 3; ++s) {
            const int o = s * kSetStep;
            double t = 0;
            // A unit price overrides the amount: 2,000 per ㎡ on 50 ㎡ writes 100,000. With a unit
            // price of 0 the typed amount stays. The cell holds the amount for one unit; the
            // multiplier enters only the sums, so with 3 like units the sum grows by 300,000.
            if (BreakdownCell(row, kTan + o) != 0)
                h75Put(row, kKin + o, BreakdownCell(row, kTan + o) * a);
            sum[p][kKin + o] += BreakdownCell(row, kKin + o) * m;
            t += BreakdownCell(row, kKin + o) * m;
            if (BreakdownCell(row, kKyoTan + o) != 0)
                h75Put(row, kKyoKin + o, BreakdownCell(row, kKyoTan + o) * a);
            sum[p][kKyoKin + o] += BreakdownCell(row, kKyoKin + o) * m;
            t += BreakdownCell(row, kKyoKin + o) * m;
            // Deposits and key money are per row, not per like unit.
            if (BreakdownCell(row, kHoshoMon + o) != 0)
                BreakdownStep([&] { h75Put(row, kHoshoKin + o, BreakdownRound(BreakdownCell(row, kHoshoMon + o) * BreakdownCell(row, kKin + o), 0, 0)); });
            sum[p][kHoshoKin + o] += BreakdownCell(row, kHoshoKin + o);
            t += BreakdownCell(row, kHoshoKin + o);
            if (BreakdownCell(row, kKenMon + o) != 0)
                BreakdownStep([&] { h75Put(row, kKenKin + o, BreakdownRound(BreakdownCell(row, kKenMon + o) * BreakdownCell(row, kKin + o), 0, 0)); });
            sum[p][kKenKin + o] += BreakdownCell(row, kKenKin + o);
            t += BreakdownCell(row, kKenKin + o);
            // The row total mixes two scales: rent and common charges times the multiplier,
            // deposit and key money once. For 3 units at 100,000 rent and 10,000 charges with a
            // 300,000 deposit it is 330,000 + 300,000 = 630,000.
            BreakdownStep([&] { h75Put(row, kTotal + o, BreakdownRound(t, 0, 0)); });
            sum[p][kTotal + o] += BreakdownCell(row, kTotal + o);
        }
        const double potential = BreakdownCell(row, kTotal);
        const double actual = BreakdownCell(row, kTotal + kSetStep);
        const double own = BreakdownCell(row, kTotal + 2 * kSetStep);
        double v1 = 0, v2 = 0;
        // A row without potential income keeps both rates at 0 instead of dividing by 0. The first
        // rate deducts own use as well as actual lettings, the second only the actual ones, so an
        // owner-occupied unit lowers just the first.
        if (potential != 0) {
            BreakdownStep([&] { v1 = BreakdownRound((potential - actual - own) / potential, 0, -1); });
            BreakdownStep([&] { v2 = BreakdownRound((potential - actual) / potential, 0, -1); });
        }
        h75Put(row, kKusitu, v1);
        h75Put(row, kKusitu2, v2);
    }
    // The totals row is made from the sums without parking; parking rent reaches the yearly income
    // through box 11.
    totals = BreakdownTotals(sum[0], kColumnCount);

    // The offset picks the column set: 0 for potential rents, 9 for actual ones. Any rentKind
    // other than 1 counts as potential.
    const int k = rentKind == 1 ? kSetStep : 0;
    const int own = 2 * kSetStep;
    auto S = [&](int col, int p) { return sum[p][col]; };
    // Own use is taken off the chosen set: 500,000 less 100,000 gives 400,000 a month and
    // 4,800,000 a year. Both lines share one step, so if the first can't be computed the second is
    // skipped with it.
    BreakdownStep([&] {
        Set(83, S(kKin + k, 0) - S(kKin + own, 0));
        Set(82, BreakdownRound(N(83) * 12, 0, 0));
    });
    BreakdownStep([&] {
        Set(13, S(kKyoKin + k, 0) - S(kKyoKin + own, 0));
        Set(12, BreakdownRound(N(13) * 12, 0, 0));
    });
    // The one place where parking rows enter the income, and only with their rent.
    BreakdownStep([&] {
        Set(11, S(kKin + k, 1) - S(kKin + own, 1));
        Set(9, BreakdownRound(N(11) * 12, 0, 0));
    });
    // A rate of 0 gives 0. A balance of 10,000,000 at 2 percent yields 200,000.
    BreakdownStep([&] {
        Set(81, S(kHoshoKin + k, 0) - S(kHoshoKin + own, 0));
        Set(79, N(80) != 0 ? BreakdownRound(N(81) * N(80) / 100, 0, 0) : 0);
    });
    BreakdownStep([&] {
        Set(76, S(kKenKin + k, 0) - S(kKenKin + own, 0));
        double factor = 0;
        // The factor spreads key money over the years with interest: r + r / ((1 + r)^n - 1). At 5
        // percent over 2 years the power less 1 is 0.1025, and the factor about 0.5378. Rate and
        // years must both be given.
        if (N(77) != 0 && N(78) != 0) {
            const double r = N(77) / 100;
            const double d = std::pow(1 + r, N(78)) - 1;
            // A rate too small to change the power leaves d at 0, and the factor is then 0 rather
            // than a division by 0.
            factor = d != 0 ? BreakdownRound(r + r / d, 0, -4) : 0;
        }
        Set(75, factor);
        Set(74, N(75) != 0 ? BreakdownRound(N(75) * N(76), 0, 0) : 0);
    });
    // Box 73 is the one typed amount here; the others were set above, so this must come last.
    BreakdownStep([&] { Set(72, BreakdownRound(N(82) + N(12) + N(9) + N(79) + N(74) + N(73), 0, 0)); });
    CalcShokiToshi();
}

void M75::CalcShokiToshi()
{
    BreakdownStep([&] {
        // Unit cost and floor area are both required, but the design fee may be 0. 200,000 per ㎡
        // on 500 ㎡ with 5 percent gives 105,000,000.
        Set(92, N(93) != 0 && N(102) != 0 ? BreakdownRound(N(93) * N(102) * (100 + N(94)) / 100, 3, 3) : 0);
    });
    CalcSohiyo();
}

void M75::CalcSohiyo()
{
    // Each amount is 0 when its rate is 0.
    auto amount = [&](int target, int base, int rate, double divisor) {
        BreakdownStep([&] { Set(target, N(rate) != 0 ? BreakdownRound(N(base) * N(rate) / divisor, 0, 0) : 0); });
    };
    Set(117, N(72));
    amount(127, 117, 125, 100);
    Set(115, N(82));
    amount(124, 115, 116, 100);
    Set(114, N(92));
    // One rate other than 0 is enough to take the box over from the user, and with only one of
    // them the product is 0. For 100,000,000, 70 percent and 14 per thousand the tax is 980,000.
    // With neither, the typed amount stays and enters the total below.
    buildingTaxComputed = N(113) != 0 || N(112) != 0;
    if (buildingTaxComputed)
        BreakdownStep([&] { Set(107, BreakdownRound(N(114) * N(113) / 100 * N(112) / 1000, 1, 2)); });
    Set(111, N(92));
    amount(122, 111, 110, 100);
    Set(109, N(72));
    // Box 108 is a divisor, not a percentage, so amount doesn't fit: 12 means one twelfth, and
    // 12,000,000 loses 1,000,000.
    BreakdownStep([&] { Set(120, N(108) != 0 ? BreakdownRound(N(109) * 1 / N(108), 0, 0) : 0); });
    Set(105, N(92));
    amount(119, 105, 106, 100);
    BreakdownStep([&] {
        Set(126, BreakdownRound(N(127) + N(124) + N(123) + N(107) + N(122) + N(121) + N(120) + N(119) + N(118), 0, 0));
    });
    BreakdownStep([&] {
        // A fraction, not a percentage: 3,000,000 of expenses on 10,000,000 of income is 0.3. It
        // is 0 if either side is 0. The rounding comes from the options.
        double ratio = 0;
        if (N(126) != 0 && N(72) != 0) {
            ratio = N(126) / N(72);
            ratio = BreakdownRound(ratio, option.Round("収益総費用割合", 0), option.RoundKeta("収益総費用割合", ratio));
        }
        Set(103, ratio);
    });
    CalcShuekiKakakuUti();
}

void M75::CalcShuekiKakakuUti()
{
    // The price itself goes to RoundKeta, so the rounding place can depend on its size. The three
    // methods share this rounding.
    auto price = [&](double v) { return BreakdownRound(v, option.Round("収益価格", 0), option.RoundKeta("収益価格", v)); };
    Set(135, N(72));
    Set(134, N(126));
    BreakdownStep([&] { Set(133, BreakdownRound(N(135) - N(134), 0, 0)); });
    Set(4, N(1));
    // Boxes 133 and 4 must be set first. 10,000,000 less 3,000,000 leaves 7,000,000, and at 5
    // percent the price before rounding is 140,000,000. Without a rate it is 0.
    BreakdownStep([&] { Set(5, N(4) != 0 ? price(N(133) / (N(4) / 100)) : 0); });
    Set(6, N(135));
    Set(7, N(103));
    // Method ① uses the expense ratio as already rounded, so its net income can differ slightly
    // from the plain difference in method ③.
    BreakdownStep([&] { Set(10, BreakdownRound(N(6) * (1 - N(7)), 0, 0)); });
    BreakdownStep([&] { Set(2, N(1) != 0 ? price(N(10) / (N(1) / 100)) : 0); });
    Set(8, N(72));
    // Gross income is divided by the gross yield with no expenses deducted: 10,000,000 at 8
    // percent gives 125,000,000 before rounding.
    BreakdownStep([&] { Set(3, N(0) != 0 ? price(N(8) / (N(0) / 100)) : 0); });
}

RentRollRows M75::LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return LoadRentRollRows<ClsTChinryo>(db, report, node, Bindings(), EmptyRow());
}

void M75::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const RentRollRows& roll)
{
    // Uses the same Bindings() as loading, so a column changed there changes in both directions
    // together.
    SaveRentRollRows<ClsTChinryo>(db, report, node, Bindings(), roll);
}
