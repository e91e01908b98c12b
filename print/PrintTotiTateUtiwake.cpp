#include "print/PrintTotiTateUtiwake.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintIkkatuKakaku.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <memory>
#include <vector>

namespace {

const QString kMinchoTotiTate = QStringLiteral("ＭＳ 明朝");

enum class TotiTateKind { SenyuRate, Market, Auction, SenyuAmount };

struct TotiTateColumn {
    TotiTateKind kind;
    double x, w;
};

// The correction columns of the band 89 to 134 by the market and occupancy
// settings; a cell's right edge is 1 mm inside its column.
std::vector<TotiTateColumn> totiTateBand(const clsPrintRpt& run)
{
    const int m = run.Option.Settei(QStringLiteral("市場性修正率"));
    const int s = run.Option.Settei(QStringLiteral("占有減価"));
    const bool market = m != 0 && m != 2;
    using K = TotiTateKind;
    if (market) {
        switch (s) {
        case 1: return {{K::SenyuRate, 89, 15}, {K::Market, 104, 15}, {K::Auction, 119, 15}};
        case 2: return {{K::Market, 89, 15}, {K::Auction, 104, 15}, {K::SenyuAmount, 119, 15}};
        case 4: return {{K::Market, 89, 22}, {K::Auction, 111, 23}};
        default: return {{K::Market, 89, 15}, {K::Auction, 104, 15}, {K::SenyuRate, 119, 15}};
        }
    }
    switch (s) {
    case 1: return {{K::SenyuRate, 89, 22}, {K::Auction, 111, 23}};
    case 2: return {{K::Auction, 89, 22}, {K::SenyuAmount, 111, 23}};
    case 4: return {{K::Auction, 89, 45}};
    default: return {{K::Auction, 89, 22}, {K::SenyuRate, 111, 23}};
    }
}

int totiTateKojo(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("その他の控除減価"));
}

double totiTateLeft(const clsPrintRpt& run)
{
    return totiTateKojo(run) == 2 ? 134 : 157;
}

QString totiTateCell(const clsPrintRpt& run, const TableRecord& rec, TotiTateKind kind)
{
    switch (kind) {
    case TotiTateKind::SenyuRate:
        return CnvNumVal(rec.COLDATA(QStringLiteral("F_SENYU_RITU"))) == 0
                   ? QStringLiteral("─　")
                   : TableRate(run, rec, "F_SENYU_RITU", QStringLiteral("占有減価"));
    case TotiTateKind::Market: return TableRate(run, rec, "F_SIJO_RITU", QStringLiteral("市場性修正率"));
    case TotiTateKind::Auction: return TableRate(run, rec, "F_QUELBO_RITU", QStringLiteral("競売市場性修正率"));
    case TotiTateKind::SenyuAmount: return TableAmount(rec, "F_SENYU_GAKU");
    }
    return QString();
}

void totiTateBreak(clsPrintRpt& run)
{
    run.DrawBoldLine(totiTateLeft(run), run.CurY, 188, run.CurY);
    run.AddRptPage(12);
    PrintTotiTateUtiwakeHead(run);
}

}  // namespace

void PrintTotiTateUtiwake(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const int ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    const bool numbered = NeedBknNoColumn(run, 2);
    const std::vector<TotiTateColumn> band = totiTateBand(run);
    run.SetFont(10, false, kMinchoTotiTate);
    PrintTotiTateUtiwakeHead(run);
    const std::vector<ValuedNode> nodes = ListValuedNodes(run, group, ikkatu == 2);
    double lotSum = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ValuedNode& node = nodes[i];
        if (!RowFits(run, 9))
            totiTateBreak(run);
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), node.kind, run.ReportCode(), node.node, rec);
        if (!rec)
            rec = NewBukkenRec(node.kind);
        DrawTotiTateUtiwakeRow(run, 9, true);
        run.SetFont(10, false, kMinchoTotiTate);
        if (numbered) {
            run.PrintCellCaption(GetBukkenNo(run.Db(), node.node), 34, run.CurY + 2);
            DrawRightValue(run, 88, 2, TableRate(run, *rec, "F_KOSEIHI", QStringLiteral("構成割合")));
        }
        DrawRightValue(run, 73, 2, TableAmount(*rec, "F_CHOSEI_KAKAKU"));
        for (const TotiTateColumn& c : band)
            DrawRightValue(run, c.x + c.w - 1, 2, totiTateCell(run, *rec, c.kind));
        if (totiTateKojo(run) != 2)
            DrawRightValue(run, 156, 2, GetKojoText(*rec, run.Option));
        DrawRightValue(run, 186, 2, TableAmount(*rec, "F_HYOKAGAKU"));
        const double value = CnvNumVal(rec->COLDATA(QStringLiteral("F_HYOKAGAKU")));
        const bool newLot = ikkatu == 2 && i > 0 && node.lot != nodes[i - 1].lot;
        lotSum = newLot ? value : lotSum + value;
        run.CurY += 9;
        const bool last = i + 1 == nodes.size();
        if (ikkatu != 1 && (last || (ikkatu == 2 && nodes[i + 1].lot != node.lot))) {
            if (!RowFits(run, 9))
                totiTateBreak(run);
            DrawTotiTateUtiwakeRow(run, 9, false);
            run.SetFont(10, false, kMinchoTotiTate);
            DrawCentredValue(run, 0, 151, 2, QStringLiteral("一括価格（合計）"));
            DrawRightValue(run, 186, 2,
                           ikkatu == 2 ? vb::Format(vb::Variant(lotSum), QStringLiteral("#,##0"))
                                       : TableAmount(g, "F_IKKATU_KAKAKU"));
            run.CurY += 9;
        }
        if (last) {
            run.DrawBoldLine(totiTateLeft(run), run.CurY, 188, run.CurY);
            run.CurY += 6;
        }
    }
    run.SetFont(12, false, kMinchoTotiTate);
}

void PrintTotiTateUtiwakeHead(clsPrintRpt& run)
{
    if (run.BottomY < run.CurY + 22 + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoTotiTate);
    run.PageCanvas->setAlignment(0);
    DrawTotiTateUtiwakeRow(run, 22, true);
    const double left = totiTateLeft(run);
    run.DrawBoldLine(left, run.CurY, 188, run.CurY);
    QString sign = QStringLiteral("ア");
    const auto next = [&] {
        const QString own = sign;
        sign = NextKana(sign, 1);
        return own;
    };
    QString formula;
    if (NeedBknNoColumn(run, 2)) {
        DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
        DrawColumnCaption(run, 44, 30, {QStringLiteral("調整後の価格"), QStringLiteral("(円)"), QString(), formula = next()});
        const QString share = next();
        DrawColumnCaption(run, 74, 15, {QStringLiteral("価格"), QStringLiteral("割合"), QStringLiteral("(％)"), share});
        formula += QStringLiteral("×") + share;
    } else {
        DrawColumnCaption(run, 33, 56, {QStringLiteral("調整後の価格"), QStringLiteral("(円)"), QString(), formula = next()});
    }
    for (const TotiTateColumn& c : totiTateBand(run)) {
        const QString own = next();
        QStringList lines;
        switch (c.kind) {
        case TotiTateKind::SenyuRate: lines = {QStringLiteral("占有減"), QStringLiteral("価修正")}; break;
        case TotiTateKind::SenyuAmount: lines = {QStringLiteral("占有減"), QStringLiteral("価額")}; break;
        case TotiTateKind::Market: lines = {QStringLiteral("市場性"), QStringLiteral("修正")}; break;
        case TotiTateKind::Auction: lines = {QStringLiteral("競売市"), QStringLiteral("場修正")}; break;
        }
        DrawColumnCaption(run, c.x, c.w, lines << QString() << own);
        formula += (c.kind == TotiTateKind::SenyuAmount ? QStringLiteral("－") : QStringLiteral("×")) + own;
    }
    const int kojo = totiTateKojo(run);
    if (kojo != 2) {
        const QString own = next();
        DrawColumnCaption(run, 134, 23, {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, kojo), own});
        formula += (kojo == 1 ? QStringLiteral("－") : QStringLiteral("×")) + own;
    }
    DrawColumnCaption(run, left, 188 - left,
                      {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(),
                       vb::StrConvNarrow(AppendTogoResult(run, formula, run.TogoMark, sign))});
    run.CurY += 22;
}

void DrawTotiTateUtiwakeRow(clsPrintRpt& run, double height, bool inner)
{
    run.SetPen(1, 1, 0);
    const double y = run.CurY;
    run.DrawBox(33, y, 155, height);
    if (inner) {
        if (NeedBknNoColumn(run, 2)) {
            run.DrawLine(44, y, 44, y + height);
            run.DrawLine(74, y, 74, y + height);
        }
        run.DrawLine(89, y, 89, y + height);
        for (const TotiTateColumn& c : totiTateBand(run))
            if (c.x > 89)
                run.DrawLine(c.x, y, c.x, y + height);
        run.DrawLine(134, y, 134, y + height);
    }
    run.DrawBoldLine(totiTateLeft(run), y, totiTateLeft(run), y + height);
    run.DrawBoldLine(188, y, 188, y + height);
}
