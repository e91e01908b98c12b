// The DCF forecast table without a window: the period dates from the price
// date, the rent and capital blocks in thousands of yen, and its layout.
#include "DcfRentFixture.h"

#include "screens/income/dcf/DcfForecast.h"
#include "screens/income/dcf/DcfRentRoll.h"

#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;
constexpr int kFc = DcfForecast::kGrid;

DM forecastModel(int n, const char* priceDate)
{
    DM m;
    m.SetNum(DM::kTenbai, n);
    DcfRentTest::typeRows(m, {{{DcfRentRoll::kKubun, "店舗"}, {DcfRentRoll::kMeisho, "1F"}}});
    m.texts[DM::kPriceDate] = QString::fromUtf8(priceDate);
    m.LayOut();
    return m;
}

}  // namespace

TEST(DcfForecast, PeriodDatesFromThePriceDate)
{
    const struct {
        const char* price;
        const char* first[2];
        const char* third[2];
    } cases[] = {
        {"2024/04/01", {"2024/04/01", "2025/03/31"}, {"2026/04/01", "2027/03/31"}},
        // One year after 29 February is 28 February.
        {"2024/02/29", {"2024/02/29", "2025/02/27"}, {"2026/02/28", "2027/02/27"}},
        // Empty or no date: the rows keep what they held.
        {"", {"前", "前"}, {"前", "前"}},
        {"2024/13/45", {"前", "前"}, {"前", "前"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        DM m = forecastModel(3, c.price);
        DcfSheet& s = m.sheets[kFc];
        for (int col : {3, 5})
            for (int row : {1, 2})
                s.SetText(col, row, QStringLiteral("前"));
        DcfForecast::Make(m);
        EXPECT_EQ(s.Text(3, 1), c.first[0]);
        EXPECT_EQ(s.Text(3, 2), c.first[1]);
        EXPECT_EQ(s.Text(5, 1), c.third[0]);
        EXPECT_EQ(s.Text(5, 2), c.third[1]);
    }
}

TEST(DcfForecast, AmountsInThousandsOfYen)
{
    DM m = forecastModel(2, "2024/04/01");
    m.sheets[2].SetNumber(5, 1, 1234567);
    m.sheets[2].SetNumber(7, 1, 416);  // 4,992 a year rounds to nothing
    m.sheets[16].SetText(5, 1, QStringLiteral("外壁"));
    m.sheets[16].SetNumber(6, 1, 2500000);
    DcfForecast::Make(m);
    const DcfSheet& s = m.sheets[kFc];
    EXPECT_EQ(s.Text(3, 3), "14,810");
    EXPECT_EQ(s.At(3, 3).tag, "1234567 * 12 / 1000");
    EXPECT_EQ(s.Text(4, 3), "");
    EXPECT_EQ(s.Text(3, 6), "外壁 2,500");
    EXPECT_EQ(s.At(3, 6).tag, "2500000 / 1000");
    // The block's label: the row's 区分 and 内容; the lump-sum rows stay empty.
    EXPECT_EQ(s.Text(1, 3), "店舗");
    EXPECT_EQ(s.Text(1, 4), "1F");
    EXPECT_EQ(s.Text(3, 4), "");
    EXPECT_EQ(s.Text(3, 5), "");
}

TEST(DcfForecast, OneBlockPerRentRowTotalsLastInRed)
{
    DM m = forecastModel(4, "");
    const DcfSheet& s = m.sheets[kFc];
    // One unit row and "計": two blocks under the two header rows.
    EXPECT_EQ(s.Rows(), 2 + 4 * 2);
    EXPECT_EQ(s.Cols(), 6);
    EXPECT_EQ(s.ColLine(3).header, " 1年");
    EXPECT_EQ(s.Text(1, 2), "テナント");
    EXPECT_EQ(s.Text(2, 1), "期間(開始)");
    EXPECT_EQ(s.Text(2, 10), "特別支出");
    EXPECT_EQ(s.RowLine(4).hint, "【一時金(保)】収入の4一時金(千円)");
    EXPECT_EQ(s.At(3, 3).color, DcfSheet::kBlue);
    EXPECT_EQ(s.At(3, 7).color, DcfSheet::kRed);
    EXPECT_EQ(s.At(2, 10).color, DcfSheet::kRed);
    // Years right-aligned; a block's lower rows join the row above with a white edge, "特別支出" closes it.
    EXPECT_EQ(s.At(3, 3).hAlign, DcfSheet::kAlignRight);
    EXPECT_EQ(s.At(2, 3).hAlign, -1);
    EXPECT_EQ(s.At(1, 1).hAlign, 2);
    EXPECT_EQ(s.At(1, 2).hAlign, 2);
    std::vector<int> seams, rules;
    for (int r = 1; r <= s.Rows(); ++r) {
        if (s.RowLine(r).seam)
            seams.push_back(r);
        if (s.RowLine(r).rule)
            rules.push_back(r);
    }
    EXPECT_EQ(seams, (std::vector<int>{2, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(rules, (std::vector<int>{2, 6, 10}));
}
