/*
 * Prints the chapter on a group's location and surroundings as a framed table of captioned items.
 * PrintItiKankyo picks a layout by the group's land kind, and each layout function is only a list
 * of ItemRow entries handed to printItemTable. That function starts the page, prints the headings,
 * reads the group record once and gives the rows to PrintGaikyoRow in list order. To change a
 * layout, edit its list; the shared row constants serve several layouts, so a change to one of
 * them reaches each layout that names it.
 */
#include "print/PrintItiKankyo.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/PrintGaikyoRow.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"

#include <initializer_list>
#include <memory>

namespace {

const QString kMinchoIti = QStringLiteral("ＭＳ 明朝");

// One item row of a layout: caption ("|" a line break), its column, the
// public-law contents beside it, the note below it, the minimum height.
struct ItemRow {
    // The pointers are kept, not the characters, so they must refer to string literals or other
    // storage that outlives the printing.
    const char16_t* caption;
    const char* column;
    double minimum;
    const char* second = nullptr;
    const char* note = nullptr;
    // Drops the row entirely when its column is empty; other rows print their caption and minimum
    // height without text.
    bool onlyWithText = false;
};

const char16_t kKohoCaption[] = u"主な公法上|の規制等|（道路の幅員等|の個別的な規制|を考慮しない一|般的な規制）";

// Puts two columns side by side, the item names from F_KOHO_KOMOKU and their contents from
// F_KOHO_NAIYO.
ItemRow koho()
{
    return {kKohoCaption, "F_KOHO_KOMOKU", 36, "F_KOHO_NAIYO"};
}

QString captionOf(const char16_t* caption)
{
    return QString::fromUtf16(caption).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

QString groupText(const TableRecord& group, const char* column)
{
    return CnvStrVal(group.COLDATA(column));
}

// Starts a page of its own for the group. The rows are printed from one record, read before the
// first heading.
void printItemTable(clsPrintRpt& run, std::int32_t group, std::initializer_list<ItemRow> rows)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    double pitch = 5;
    QString chapter = QStringLiteral("第４　目的物件の位置・環境等");
    run.PrintText(23, pitch, chapter, 12, true, kMinchoIti);

    // ReadBukkenRec may leave rec empty; a new blank record then stands in, so that the row loop
    // can read columns without a test.
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(run.Db(), 1, run.ReportCode(), group, rec);
    if (!rec)
        rec = NewBukkenRec(1);

    // The name line needs both the setting at 0 and a title that is not empty. It lists the
    // property numbers with kind -1, where the section heading asks for particular kinds.
    if (run.Option.Settei(QStringLiteral("グループ名印刷")) == 0) {
        const QString title = GetGroupTitle(run.Db(), run.ReportCode(), group);
        if (!title.isEmpty())
            run.PrintBun(title + QStringLiteral("（物件") +
                             ListHyojunTiti(run.Db(), run.ReportCode(), group, -1, false, 0, 0) + QStringLiteral("）"),
                         12, 76, 29, 5, false, false);
    }
    run.PrintBun(GetItiKankyoTitle(run, group), 12, 76, 29, 5, true, false);
    run.DrawBoldLine(29, run.CurY, 191, run.CurY);
    for (const ItemRow& row : rows) {
        const QString text = groupText(*rec, row.column);
        if (row.onlyWithText && text.isEmpty())
            continue;
        // The contents and note columns are optional: a null pointer passes an empty QString, so
        // no column is looked up for them.
        PrintGaikyoRow(run, row.minimum, captionOf(row.caption), text,
                       row.second ? groupText(*rec, row.second) : QString(),
                       row.note ? groupText(*rec, row.note) : QString());
    }
    run.DrawBoldLine(29, run.CurY, 191, run.CurY);
}

// Rows used by more than one layout. kTokki36 and kTokki15 read the same column and differ only in
// the minimum height.
const ItemRow kItiKotu{u"位置・交通", "F_ITI_KOTU", 15};
const ItemRow kTokki36{u"特記事項", "F_TOKKI_JIKO_BUN", 36};
const ItemRow kTokki15{u"特記事項", "F_TOKKI_JIKO_BUN", 15};
const ItemRow kKakutiLong{u"画地条件|（規模，形状等）", "F_KAKUTI_BUN", 36};
const ItemRow kSizen{u"自然的条件", "F_SIZEN_BUN", 11};
const ItemRow kSetumen{u"接面道路", "F_SETUMEN_BUN", 15};
const ItemRow kKyokyu{u"供給処理施設", "F_KYOKYU_SHORI_BUN", 24, nullptr, "F_KYOKYU_CHUKI_BUN"};

ItemRow fukin(double minimum)
{
    return {u"付近の状況", "F_FUKIN_JOKYO", minimum};
}

// Numbers of the group's evaluated nodes of the kind, in tree order.
QString numbersOf(clsPrintRpt& run, std::int32_t group, std::int32_t kind)
{
    return ListHyojunTiti(run.Db(), run.ReportCode(), group, kind, false, 0, 0);
}

}  // namespace

// The canvas is tested because the chapter's page is added only later, in printItemTable, and
// there may be none yet. A kind outside 1 to 5, 0 included, falls to the 宅地 layout.
void PrintItiKankyo(clsPrintRpt& run, std::int32_t group)
{
    if (run.PageCanvas)
        run.SetPen(1, 1, 0);
    const double kind = CnvNumVal(GetBukkenField(run.Db(), run.ReportCode(), group, QStringLiteral("F_TOTI_KBN")));
    if (kind == 1)
        PrintItiKankyoNochi(run, group);
    else if (kind == 2)
        PrintItiKankyoRinchi(run, group);
    else if (kind == 3)
        PrintItiKankyoTakuchiNew(run, group);
    else if (kind == 4)
        PrintItiKankyoNochiNew(run, group);
    else if (kind == 5)
        PrintItiKankyoSanrinNew(run, group);
    else
        PrintItiKankyoTakuchi(run, group);
}

void PrintItiKankyoTakuchi(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(24), koho(), kKakutiLong, kSetumen,
                    {u"土地の利用状況|及び隣地の状況等", "F_RIYO_JOKYO_BUN", 27}, kKyokyu, kTokki36});
}

// Differs from the 林地 layout only in the minimum height of the occupancy row, 27 here against 15
// there.
void PrintItiKankyoNochi(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(36), kSizen, koho(), kKakutiLong, kSetumen,
                    {u"土地の占有状況", "F_RIYO_JOKYO_BUN", 27}, kTokki36});
}

void PrintItiKankyoRinchi(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(36), kSizen, koho(), kKakutiLong, kSetumen,
                    {u"土地の占有状況", "F_RIYO_JOKYO_BUN", 15}, kTokki36});
}

// The soil contamination row is the one item here that disappears when it has no text.
void PrintItiKankyoTakuchiNew(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(24), koho(), {u"画地条件", "F_KAKUTI_BUN", 36},
                    {u"接面道路の状況", "F_SETUMEN_BUN", 15}, {u"土地の利用状況等", "F_RIYO_JOKYO_BUN", 27}, kKyokyu,
                    {u"土壌汚染の|可能性の調査", "F_DOJO_OSEN_BUN", 24, nullptr, nullptr, true}, kTokki36});
}

// Puts the public-law row ahead of the plot and natural conditions, whereas the older 農地 layout
// has the natural conditions before it.
void PrintItiKankyoNochiNew(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(36), koho(), kKakutiLong, kSizen, kSetumen,
                    {u"土地の利用状況|及び隣地の状況等", "F_RIYO_JOKYO_BUN", 27}, kTokki15});
}

// Takes the road text from F_DORO_JOKEN_BUN instead of F_SETUMEN_BUN and adds a row for standing
// trees.
void PrintItiKankyoSanrinNew(clsPrintRpt& run, std::int32_t group)
{
    printItemTable(run, group,
                   {kItiKotu, fukin(36), koho(), kKakutiLong, kSizen,
                    {u"道路条件及び|交通接近条件等", "F_DORO_JOKEN_BUN", 15},
                    {u"土地の利用状況", "F_RIYO_JOKYO_BUN", 15}, {u"立木", "F_RYUBOKU_BUN", 15}, kTokki15});
}

// Builds the heading in two stages: the formats that speak of a 敷地 return early with the signs of
// kind 12 alone, and the others collect up to three number lists. When F_GAIYO_BKNNO_CHK is not 0
// the lists are never asked for, and the heading has no brackets.
QString GetItiKankyoTitle(clsPrintRpt& run, std::int32_t group)
{
    const bool numbered = run.HyodaiNum(ClsTHyodai::col("F_GAIYO_BKNNO_CHK")) == 0;
    const std::int32_t format = GetShosikiType(run.Db(), group);
    switch (format) {
    case 2: case 4: case 6: case 8: case 13: case 16: case 20: {
        const QString signs = numbered ? numbersOf(run, group, 12) : QString();
        return QStringLiteral("１　敷地") +
               (signs.isEmpty() ? QString() : QStringLiteral("（土地の符号") + signs + QStringLiteral("）")) +
               QStringLiteral("の概況，利用状況等");
    }
    default:
        break;
    }
    // Empty lists are left out, so the separator 、 stands only between lists that exist. Lands "1"
    // and outside lands "3" give （物件1、申立外土地3）.
    QStringList parts;
    if (numbered) {
        const QString lands = numbersOf(run, group, 2);
        if (!lands.isEmpty())
            parts << QStringLiteral("物件") + lands;
        const QString sites = numbersOf(run, group, 10);
        if (!sites.isEmpty())
            parts << GetBukkenKindLabel(run.Db(), run.ReportCode(), 10) + sites;
        const QString others = numbersOf(run, group, 15);
        if (!others.isEmpty())
            parts << QStringLiteral("申立外土地") + others;
    }
    const QString list = parts.isEmpty() ? QString() : QStringLiteral("（") + parts.join(QStringLiteral("、")) +
                                                           QStringLiteral("）");
    switch (format) {
    case 3: case 5: case 7: case 17:
        return QStringLiteral("１　対象土地") + list + QStringLiteral("の概況及び利用状況等");
    case 12: case 14: case 15: case 18: case 19:
        return QStringLiteral("１　土地の概況及び利用状況等") + list;
    default:
        return QStringLiteral("１　対象土地の概況及び利用状況等") + list;
    }
}
