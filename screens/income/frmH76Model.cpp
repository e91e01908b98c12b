/*
 * Turns a rent roll and a handful of typed figures into an income price. The tables at the top
 * give each number box its index, and the computation reads and writes the boxes by that index. It
 * first sums the roll's rows, then derives gross income, expenses, net income, rate and price,
 * each step reading boxes that earlier steps have set, so the order of the steps matters. Loading
 * and saving the roll share one list of column bindings.
 */
#include "screens/income/frmH76Model.h"

#include "screens/income/BreakdownCalc.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryoNo2.h"

#include <algorithm>

namespace {

using M76 = frmH76Model;

}  // namespace

const std::vector<M76::Field>& M76::Fields()
{
    // The first member is the index that N() and Set() use in CalcShuekiUtiNo2, so renumbering a
    // row here means changing the computation too. The closing flag is true exactly for the boxes
    // the computation sets. Expenses 12 and 14 are therefore flagged on the amount, while 16 to 26
    // are flagged on the ratio beside them.
    static const std::vector<Field> fields = {
        {0, "F_NOBEYUKA", 1, "延床面積 (㎡)", true},
        {1, "F_KEIKA_NEN", 1, "経過年数 (年)", false},
        {2, "F_TAIYOU_NEN", 1, "総耐用年数 (年)", false},
        {3, "F_ZANZON_NEN", 1, "残存耐用年数 (年)", true},
        {4, "F_CHIKU_NEN", 1, "築年数経過率 (％)", true},
        {5, "F_TOCHIMEN", 1, "土地面積 (㎡)", false},
        {6, "F_KIYUNYOUSEKI", 1, "基準容積率 (％)", false},
        {7, "F_YOUSEKISHIYOU", 1, "容積使用率 (％)", true},
        {8, "F_SAIYOUCHINRYOU", 2, "（AorA'）採用賃料", true},
        {9, "F_KYOUEKIHI", 2, "Ｂ 共益費等", true},
        {10, "F_YUKOUSOU_SYUUEKI", 2, "有効総収益(想定賃料含) 円／年", true},
        {11, "F_SOUTEIRITU", 2, "想定率【A'÷(AorA')】 (％)", true},
        {12, "F_SYUZEN_KIN", 3, "修　繕　費 (円)", true},
        {13, "F_SYUZEN_RITU", 3, "修繕費 経費率 (％)", false},
        {14, "F_IJIKANRI_KIN", 3, "維持管理費 (円)", true},
        {15, "F_IJIKANRI_RITU", 3, "維持管理費 経費率 (％)", false},
        {16, "F_KOUSOTOCHI_KIN", 3, "公租公課 土地(実額) (円)", false},
        {17, "F_KOUSOTOCHI_RITU", 3, "公租公課 土地 経費率 (％)", true},
        {18, "F_KOUSOTATE_KIN", 3, "公租公課 建物(実額) (円)", false},
        {19, "F_KOUSOTATE_RITU", 3, "公租公課 建物 経費率 (％)", true},
        {20, "F_SONGAI_KIN", 3, "損害保険料 (円)", false},
        {21, "F_SONGAI_RITU", 3, "損害保険料 経費率 (％)", true},
        {22, "F_KUUSHITU_KIN", 3, "空室損失 (円)", false},
        {23, "F_KUUSHITU_RITU", 3, "空室損失 経費率 (％)", true},
        {24, "F_SONOTA1_KIN", 3, "その他1 (円)", false},
        {25, "F_SONOTA1_RITU", 3, "その他1 経費率 (％)", true},
        {26, "F_SONOTA2_KIN", 3, "その他2 (円)", false},
        {27, "F_SONOTA2_RITU", 3, "その他2 経費率 (％)", true},
        {28, "F_GOUKEI_KIN", 3, "合　　　計 (円／年)", true},
        {29, "F_GOUKEI_RITU", 3, "合計 経費率 (％)", true},
        {30, "F_TATE_SEKI", 3, "建物積算価格 (円)", false},
        {31, "F_TOCHITATE_SEKI", 3, "土地建物積算価格 (円)", false},
        {32, "F_HYOUJYUN_RIMAWARI", 3, "標準的還元利回り (％)", false},
        {33, "F_KOBETU_RISUKU", 3, "個別リスク (％)", false},
        {34, "F_SAIYOU_RIMAWARI", 3, "採用還元利回り (％)", true},
        {35, "F_SHUEKI_YUUKOU", 4, "有効総収益", true},
        {36, "F_SHUEKI_SOUHIYOU", 4, "総　費　用", true},
        {37, "F_SHUEKI_JYUNSYUEKI1", 4, "純　収　益", true},
        {38, "F_SHUEKI_JYUNSYUEKI2", 4, "純収益(再掲)", true},
        {39, "F_SHUEKI_KANGENRIMAWARI", 4, "還元利回り (％)", true},
        {40, "F_SHUEKI_KAKAKU1", 4, "収 益 価 格 ＝", true},
        {41, "F_SHUEKI_KAKAKU2", 4, "収 益 価 格 ≒", true},
    };
    return fields;
}

const std::vector<M76::TextField>& M76::Texts()
{
    static const std::vector<TextField> texts = {
        {0, "F_SYOZAI", 1, "所在地番", false},
        {1, "F_TATEMONONAME", 1, "建物の名称", false},
        {2, "F_SYURUI", 1, "種　　類", false},
        {3, "F_KOUZOU", 1, "構　造", false},
        {4, "F_SOUTEICHIN_BUN", 2, "※想定賃料採用の理由：", true},
        {5, "F_SONOTA1_KOUMOKU", 3, "その他1 項目", false},
        {6, "F_SONOTA2_KOUMOKU", 3, "その他2 項目", false},
        {7, "F_RIMAWARI_BUN", 3, "(3)還元利回りの決定", true},
    };
    return texts;
}

const std::vector<RentRollBinding>& M76::Bindings()
{
    // The mark column has no binding, so it is neither loaded nor saved through this list. The
    // flag is false for the two text columns and true for the numeric ones.
    static const std::vector<RentRollBinding> bindings = {
        {kKubun, "F_KUBUN", false},         {kMeisho, "F_MEISHO", false},      {kBai, "F_BAI", true},
        {kYukaMen, "F_YUKA_MEN", true},     {kChinMen, "F_CHIN_MEN", true},    {kTukigaku, "F_TUKIGAKU_CHIN", true},
        {kKyouekihi, "F_KYOUEKIHI", true},  {kSoutei, "F_SOUTEI_CHIN", true},  {kSaiyou, "F_SAIYOU_CHIN", true},
    };
    return bindings;
}

QStringList M76::Headings()
{
    // 0 unused, 1 the mark column without a caption.
    return {QString(),
            QString(),
            QStringLiteral("区分"),
            QStringLiteral("内容 階数・号数・テナント等"),
            QStringLiteral("階数倍"),
            QStringLiteral("床面積 (㎡)"),
            QStringLiteral("賃貸面積 (㎡)"),
            QStringLiteral("Ａ 月額支払賃料"),
            QStringLiteral("Ｂ 共益費等"),
            QStringLiteral("A' 想定賃料の額"),
            QStringLiteral("(AorA')採用賃料")};
}

QStringList M76::EmptyRow()
{
    return BreakdownEmptyRow(kColumnCount, kBai);
}

void M76::CalcShuekiUtiNo2()
{
    // Total life 50 and age 20 leave 30 years. An age beyond the total life is held at 0, and a
    // zero in either box also gives 0.
    BreakdownStep([&] { Set(3, N(1) != 0 && N(2) != 0 ? BreakdownRound(std::max(0.0, N(2) - N(1)), 0, -1) : 0); });
    // With 30 of 50 years left this gives 100 - 60 = 40. It needs box 3 from the step before.
    BreakdownStep([&] { Set(4, N(3) != 0 && N(2) != 0 ? BreakdownRound(100 - N(3) / N(2) * 100, 0, 0) : 0); });
    // Index 1 collects the parking rows (駐車場) and index 0 the others. A column that was never
    // added reads as 0.
    std::map<int, double> sum[2];
    for (QStringList& row : rows) {
        // Columns count from 1, so a row needs kColumnCount + 1 cells before row[kSaiyou] can be
        // written.
        while (row.size() <= kColumnCount)
            row << QString();
        const double m = BreakdownMultiplier(row, kBai);
        const int p = row[kKubun] == QStringLiteral("駐車場") ? 1 : 0;
        for (int c : {kYukaMen, kChinMen, kTukigaku, kKyouekihi, kSoutei})
            sum[p][c] += BreakdownCell(row, c) * m;
        // A row with just one of the two rents adopts that one; if both are filled they are added.
        // With 100,000 and a multiplier of 3 the cell shows 100,000, while the sum below grows by
        // 300,000.
        const double saiyou = BreakdownCell(row, kSoutei) + BreakdownCell(row, kTukigaku);
        row[kSaiyou] = vb::CStr(saiyou);
        sum[p][kSaiyou] += saiyou * m;
    }
    // The totals row leaves the parking rows out, whereas boxes 0, 8 and 9 include them through
    // both().
    totals = BreakdownTotals(sum[0], kColumnCount);
    auto both = [&](int c) { return sum[0][c] + sum[1][c]; };
    Set(0, both(kYukaMen));
    // From the floor area of this pass: one taken before it would show and
    // store the ratio of the rent roll as it was before the last edit.
    BreakdownStep([&] {
        // A floor area of 400 on 200 of land at 300 % is 400 / 600 * 100, about 66.7. The guards
        // keep the divisor from being 0.
        Set(7, N(0) != 0 && N(5) != 0 && N(6) != 0 ? BreakdownRound(N(0) / (N(6) * N(5) / 100) * 100, 0, -1) : 0);
    });
    Set(8, both(kSaiyou));
    Set(9, both(kKyouekihi));
    // Monthly rent and charges become a yearly figure: (500,000 + 50,000) * 12 = 6,600,000. The
    // expense steps below use it as their base.
    BreakdownStep([&] { Set(10, BreakdownRound((N(8) + N(9)) * 12, 0, 0)); });
    BreakdownStep([&] {
        const double assumed = both(kSoutei);
        Set(11, assumed != 0 && N(8) != 0 ? BreakdownRound(assumed / N(8) * 100, 0, -2) : 0);
    });
    // The two amounts from their ratios are whole yen; the ratios keep six decimals.
    for (const auto& [amount, ratio] : {std::pair{12, 13}, std::pair{14, 15}})
        BreakdownStep([&, amount = amount, ratio = ratio] { Set(amount, N(10) != 0 && N(ratio) != 0 ? BreakdownRound(N(ratio) * N(10) / 100, 0, 0) : 0); });
    // These expenses run the other way, from typed amount to ratio: 330,000 of 6,600,000 is 5 %.
    // The named captures are needed because C++17 lambdas cannot capture structured bindings
    // directly.
    for (const auto& [amount, ratio] :
         {std::pair{16, 17}, std::pair{18, 19}, std::pair{20, 21}, std::pair{22, 23}, std::pair{24, 25}, std::pair{26, 27}})
        BreakdownStep([&, amount = amount, ratio = ratio] { Set(ratio, N(10) != 0 && N(amount) != 0 ? BreakdownRound(N(amount) / N(10) * 100, 0, -6) : 0); });
    BreakdownStep([&] {
        Set(28, BreakdownRound(N(12) + N(14) + N(16) + N(18) + N(20) + N(22) + N(24) + N(26), 0, 3));
    });
    // Adds the ratios themselves instead of dividing box 28 by box 10, so rounding can make the
    // two differ slightly.
    BreakdownStep([&] {
        Set(29, BreakdownRound(N(13) + N(15) + N(17) + N(19) + N(21) + N(23) + N(25) + N(27), 0, -1));
    });
    BreakdownStep([&] { Set(34, BreakdownRound(N(32) + N(33), 0, -1)); });
    // Boxes 35 to 39 carry the results over to the last page, where the price is derived from
    // them: 6,600,000 - 1,320,000 = 5,280,000 net.
    Set(35, N(10));
    Set(36, N(28));
    Set(37, N(35) - N(36));
    Set(38, N(37));
    Set(39, N(34));
    // A net income of 5,280,000 at 5.5 % gives 96,000,000. A zero rate gives 0 instead of a
    // division by zero.
    BreakdownStep([&] { Set(40, N(38) != 0 && N(39) != 0 ? N(38) / N(39) * 100 : 0); });
    // Box 40 keeps the unrounded price, and box 41 rounds it by the option item 収益価格.
    BreakdownStep([&] {
        const double v = N(40);
        Set(41, BreakdownRound(v, option.Round("収益価格", 0), option.RoundKeta("収益価格", v)));
    });
}

RentRollRows M76::LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return LoadRentRollRows<ClsTChinryoNo2>(db, report, node, Bindings(), EmptyRow());
}

void M76::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const RentRollRows& roll)
{
    SaveRentRollRows<ClsTChinryoNo2>(db, report, node, Bindings(), roll);
}
