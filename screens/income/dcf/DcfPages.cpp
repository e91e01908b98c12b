/*
 * Holds the fixed table of the screen's pages and answers lookups between pages, sections, grids
 * and jump panels. The table is built once and read through Page; the searches walk it from page 1
 * and return the first match. Captions are matched to sections by position, so a page's base, its
 * section numbers and its jump list have to be changed together.
 */
#include "screens/income/dcf/DcfPages.h"

#include <array>

namespace {

// On each page `base` equals the first section's number, and jumps[i] belongs to section base + i.
// A section without a jump therefore needs an empty caption if a later one has a caption: 駐車・他 is
// section 12 on base 6, index 6, and keeps that place through the two empty entries before it.
std::array<DcfPage, DcfPages::kPageCount> makeDcfPages()
{
    std::array<DcfPage, DcfPages::kPageCount> p;
    p[0] = {QStringLiteral("設定"), QStringLiteral("キャッシュフローの設定や初年度の収入・費用等の入力を行います"),
            {{1, QStringLiteral("概要"), 0}, {2, QStringLiteral("2 前提"), 0}, {3, QStringLiteral("3 統一ﾌｫｰﾏｯﾄ"), 0}},
            {QStringLiteral("概要")}, 1, false};
    p[1] = {QStringLiteral("賃料"), QStringLiteral("各階ごとに賃料等の初期設定を行います。"),
            {{4, QStringLiteral("初年度賃料"), 1}}, {QStringLiteral("初年度賃料")}, 4, true};
    p[2] = {QStringLiteral("収入"), QStringLiteral("賃料や空室損失などの収入見込み金額を入力します。"),
            {{6, QStringLiteral("可能総収入"), 2}, {7, QStringLiteral("空室損失"), 3}, {8, QStringLiteral("共益費"), 4},
             {9, QStringLiteral("貸倒損失"), 5}, {10, QStringLiteral("権利・更新"), 6},
             {11, QStringLiteral("保証金運用益"), 7}, {12, QStringLiteral("駐車・他"), 8}},
            {QStringLiteral("可能賃料"), QStringLiteral("空室損失"), QStringLiteral("共益費"), QStringLiteral("貸倒損失"),
             QString(), QString(), QStringLiteral("駐車・他")},
            6, true};
    p[3] = {QStringLiteral("支出"), QStringLiteral("管理費や公租公課、損害保険などの支出見込み金額を入力します。"),
            {{13, QStringLiteral("管理費"), 9}, {14, QStringLiteral("共益費"), 10}, {15, QStringLiteral("修繕費等"), 11},
             {16, QStringLiteral("公租公課"), 12}, {17, QStringLiteral("損害保険料"), 13},
             {18, QStringLiteral("賃貸人募集経費"), 14}, {19, QStringLiteral("その他"), 15},
             {20, QStringLiteral("資本的支出"), 16}},
            {QStringLiteral("管理費"), QString(), QStringLiteral("修繕費"), QStringLiteral("公租公課"),
             QStringLiteral("損害保険"), QString(), QStringLiteral("その他"), QStringLiteral("資本")},
            13, true};
    p[4] = {QStringLiteral("ｷｬｯｼｭﾌﾛｰ"), QStringLiteral("キャッシュフロー表を作成します。"),
            {{21, QStringLiteral("ｷｬｯｼｭﾌﾛｰ"), 17}, {22, QStringLiteral("2 積算価格"), 18},
             {23, QStringLiteral("算定表"), 19}, {24, QStringLiteral("4 グラフ"), 0}},
            {QStringLiteral("ｷｬｯｼｭﾌﾛｰ"), QString(), QStringLiteral("算定表")}, 21, true};
    p[5] = {QStringLiteral("予測表"), QStringLiteral("予測表を作成します。"), {{25, QStringLiteral("1 予測表"), 20}},
            {QStringLiteral("予測表")}, 25, true};
    p[6] = {QStringLiteral("利回り"), QStringLiteral("採用する利回りを算定します。"),
            {{26, QStringLiteral("1 ｒ：ｺﾞｰｲﾝｸﾞﾚｰﾄ"), 0}, {27, QStringLiteral("2 Rt：ﾀｰﾐﾅﾙﾚｰﾄ"), 0},
             {28, QStringLiteral("3 地域・用途別補正"), 21}},
            {QStringLiteral("ｒ"), QStringLiteral("Ｒt"), QStringLiteral("補正率")}, 26, true};
    p[7] = {QStringLiteral("スタイル"), QStringLiteral("書式やページ番号など評価書のスタイルを設定します。"),
            {{29, QStringLiteral("1 スタイル"), 0}}, {QStringLiteral("スタイル")}, 29, true};
    return p;
}

const std::array<DcfPage, DcfPages::kPageCount>& dcfPageTable()
{
    // Built on the first call and shared afterwards, so the references Page hands out stay valid
    // until the program ends.
    static const auto pages = makeDcfPages();
    return pages;
}

}  // namespace

const DcfPage& DcfPages::Page(int k)
{
    // A page number outside 1 to kPageCount makes at() throw; 0 wraps to a huge index and throws
    // as well.
    return dcfPageTable().at(static_cast<std::size_t>(k - 1));
}

// Section numbers have a gap: 5 is on no page and gives 0.
int DcfPages::PageOfSection(int section)
{
    for (int k = 1; k <= kPageCount; ++k) {
        for (const DcfSection& s : Page(k).sections) {
            if (s.number == section)
                return k;
        }
    }
    return 0;
}

int DcfPages::SectionOfGrid(int grid)
{
    for (int k = 1; k <= kPageCount; ++k) {
        for (const DcfSection& s : Page(k).sections) {
            // Sections without a grid carry 0, so asking for grid 0 would otherwise answer section
            // 1.
            if (grid != 0 && s.grid == grid)
                return s.number;
        }
    }
    return 0;
}

int DcfPages::JumpOfSection(int section)
{
    const int k = PageOfSection(section);
    if (k == 0)
        return -1;
    const int j = section - Page(k).base;
    // Section 22 gives index 1, whose caption is empty, and section 24 gives index 3, past the end
    // of a list of three; both return -1.
    return j < Page(k).jumps.size() && !Page(k).jumps.at(j).isEmpty() ? j : -1;
}

std::vector<int> DcfPages::JumpLefts(int k, int panelWidth)
{
    std::vector<int> lefts(kJumpCount, -1);
    if (k < 1 || k > kPageCount)
        return lefts;
    const QStringList& jumps = Page(k).jumps;
    int next = 0;
    for (int j = 0; j < jumps.size(); ++j) {
        // A hidden panel takes no width. For page 3 and a width of 100 the lefts are 0, 100, 200,
        // 300, -1, -1, 400, -1.
        if (jumps.at(j).isEmpty())
            continue;
        lefts[static_cast<std::size_t>(j)] = next;
        next += panelWidth;
    }
    return lefts;
}
