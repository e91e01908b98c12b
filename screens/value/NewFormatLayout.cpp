/*
 * Supplies the layout data for screens H292 and H297: number boxes, group texts, grid columns,
 * labels and captions. Grids, group texts and valuation columns start from the income screens'
 * definitions, with frmH22 as the base for every grid, and are then changed here, so an edit to
 * those definitions carries over. H297 is the special case throughout, and apart from isNewFormat
 * no function checks the kind: any other value gets H292's variant. The two lists returned by
 * reference are built once and shared, while the other results are filled in fresh for each call.
 */
#include "screens/value/NewFormatLayout.h"

#include "screens/value/ValueGrid.h"

namespace value {

bool isNewFormat(ValueScreenKind kind)
{
    return kind == ValueScreenKind::H292 || kind == ValueScreenKind::H297;
}

const std::vector<IncomeNumber>& newFormatNumbers()
{
    // One tip serves three boxes, because it says the market correction may be considered at only
    // one of the two places it names.
    static const char* const kRateTip =
        "【市場性修正率】　建付地価格算出前か敷地利用権価格控除のいずれか一方で考慮することができる。";
    static const std::vector<IncomeNumber> numbers = {
        {kStartBox, "", "【調整価格】　上記表の調整価格"},
        {kSenyuBox, "F_SENYU_GAKU_SEKI", "【占有減価額】　占有減価を実額入力"},
        {kQuelboBox, "F_QUELBO_RITU", kRateTip},
        {kSekisanMaeBox, "F_SEKISAN_TOTAL_MAE", "【試算価格】　占有減価控除後の試算価格"},
        {kKojoGakuBox, "F_KOJO_GAKU", "【占有減価額】　占有減価を実額入力"},
        {kUtiwakeBox, "F_UTIWAKE_TOTAL", "【内訳価格合計】　上記表の内訳価格合計"},
        {kKojoRituBox, "F_KOJO_RITU", kRateTip},
        {kSijoBox, "F_SIJO_RITU", kRateTip},
    };
    return numbers;
}

const std::vector<GroupText>& newFormatGroupTexts(ValueScreenKind kind)
{
    // Built on the first call from a copy of the income texts, so the additions stay out of the
    // source list. It must be declared before h297, whose initializer copies it; H297 therefore
    // ends with indices 4, 30 and 6, H292 with 4 and 30.
    static const std::vector<GroupText> h292 = [] {
        std::vector<GroupText> t = incomeGroupTexts();
        t.push_back({4, "F_CHOSEI_BUN", "調整価格文章"});
        t.push_back({30, "F_UTIWAKE_BUN", "内訳価格文章"});
        return t;
    }();
    // The adjustment of the trial prices offers its master through its button only.
    static const std::vector<GroupText> h297 = [] {
        std::vector<GroupText> t = h292;
        t.push_back({6, "F_SISAN_KAKAKU_BUN", ""});
        return t;
    }();
    return kind == ValueScreenKind::H297 ? h297 : h292;
}

HyokaColumns newFormatHyokaColumns()
{
    // The breakdown price is both the valuation column and the last column, so hyoka and count
    // share one index and must move together with the grid set up below.
    HyokaColumns h = incomeHyokaColumns();
    h.sisan = kNfSisan;
    h.hyoka = kNfUtiwake;
    h.count = kNfUtiwake;
    return h;
}

// Returns false, with the table untouched, for a grid the kind does not have: the building and
// site-right grids exist only for H297.
bool setupNewFormatGrid(ValueScreenKind kind, int grid, ValueGrid& t)
{
    const bool h297 = kind == ValueScreenKind::H297;
    switch (grid) {
    case kCost: {
        // frmH22's table with a market button and rate before the cost price,
        // never shown here.
        setupIncomeGrid(ValueScreenKind::H22, kCost, t);
        // The count is raised first so the new positions exist. Columns 7 and 6 are then copied
        // there before both are overwritten, or their frmH22 settings would be lost.
        t.setColumnCount(kNfCoShare);
        t.column(kNfCoShare) = t.column(7);
        t.column(kNfCoSeki) = t.column(6);
        // Starts from a blank column so that no setting of the old column 6 remains on the button.
        t.column(6) = ValueGrid::Column{};
        t.column(6).kind = ValueGrid::CellKind::Button;
        t.column(6).buttonText = QStringLiteral("市場内訳");
        t.column(6).hidden = true;
        // Whatever is not set below, the rate takes from the share column.
        t.column(7) = t.column(kNfCoShare);
        t.column(7).caption = h297 ? QStringLiteral("市場性修正") : QStringLiteral("市場性修正率");
        t.column(7).decimals = 2;
        t.column(7).minValue = -999.99;
        t.column(7).maxValue = 999.99;
        t.column(7).hidden = true;
        t.column(7).typed = false;
        if (h297)
            t.column(kNfCoSikiti).caption = QStringLiteral("土地利用権等価格");
        return true;
    }
    case kHyoka: {
        // frmH22's valuation table without the assumed debt; the factors'
        // columns carry the stored values and stay hidden.
        setupIncomeGrid(ValueScreenKind::H22, kHyoka, t);
        // Both copies come before the count is set, because their sources may lie beyond the new
        // end of the table.
        t.column(kNfSisan) = t.column(17);
        t.column(kNfUtiwake) = t.column(18);
        t.setColumnCount(kNfUtiwake);
        t.column(kNfUtiwake).caption = QStringLiteral("内訳価格");
        t.column(kNfUtiwake).typed = true;
        t.column(11).caption = QStringLiteral("競売市場性修正率");
        // Ten columns, 6 to 15, including column 11 captioned just above.
        for (int c = 6; c <= 15; ++c)
            t.column(c).hidden = true;
        // H297 presents the adjusted price column as the valuation amount itself.
        if (h297)
            t.column(kNfChosei).caption = QStringLiteral("評価額　 (円)");
        return true;
    }
    case kTate:
        if (!h297)
            return false;
        setupIncomeGrid(ValueScreenKind::H22, kTate, t);
        t.column(kTatePrice).caption = QStringLiteral("建物価格(円)");
        return true;
    case kIncomeSikiti:
        if (!h297)
            return false;
        setupIncomeGrid(ValueScreenKind::H22, kIncomeSikiti, t);
        t.column(5).caption = QStringLiteral("土地利用権等割合");
        t.column(6).caption = QStringLiteral("土地利用権等内容");
        t.column(kSikitiPrice).caption = QStringLiteral("土地利用権等価格(円)");
        return true;
    default: return false;
    }
}

IncomeTexts newFormatTexts(ValueScreenKind kind)
{
    IncomeTexts t;
    t.jumps = {QStringLiteral("1 算出過程"), QStringLiteral("2 積算価格"), QStringLiteral("3 評価額決定")};
    t.tuikiRep = 5;
    t.sekiTuikiRep = 7;
    if (kind == ValueScreenKind::H297) {
        t.form = QStringLiteral("frmH297");
        t.label = QStringLiteral("13");
        t.address = QStringLiteral("ホーム > 評価書 > 評価額算出（１３ Ｈ２６土地建物標準書式(原価法＋収益)暫定）");
        t.sikitiLabel = QStringLiteral("①　土地利用権等価格");
        t.sikitiTextLabel = QStringLiteral("土地利用権等価格追記文章");
        t.sekisanHead = QStringLiteral("２　積算価格の査定");
        t.totiLabel = QStringLiteral("①建付地価格");
        t.tateLabel = QStringLiteral("②建物価格");
        return t;
    }
    // Labels not set on this path, such as those of the site-right, land and building parts, keep
    // the defaults of IncomeTexts.
    t.form = QStringLiteral("frmH292");
    t.label = QStringLiteral("７");
    t.address = QStringLiteral("ホーム > 評価書 > 評価額算出（７新書式　土地建物(原価法＋収益)）");
    t.sekisanHead = QStringLiteral("２　個別価格の査定");
    return t;
}

NewFormatCaptions newFormatCaptions(ValueScreenKind kind)
{
    NewFormatCaptions c;
    if (kind == ValueScreenKind::H297) {
        c.sijo = QStringLiteral("市場性修正");
        // Each pair is one caption split in two, here 競売市場 and 修正; H292 sets only the first half
        // of kojo and leaves the three switches at their defaults.
        c.quelbo[0] = QStringLiteral("競売市場");
        c.quelbo[1] = QStringLiteral("修正");
        c.kojo[0] = QStringLiteral("その他の控除減価");
        c.kojo[1] = QStringLiteral("（敷金等）");
        c.sisanText = true;
        c.touten = true;
        c.quelboOne = true;
        return c;
    }
    c.sijo = QStringLiteral("市場性修正率");
    c.quelbo[0] = QStringLiteral("競売市場性");
    c.quelbo[1] = QStringLiteral("修正率");
    c.kojo[0] = QStringLiteral("その他の控除");
    return c;
}

}  // namespace value
