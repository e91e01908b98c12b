#include "print/PrintHyokaHanteiGroup.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

namespace {

const QString kMinchoHanteiGroup = QStringLiteral("ＭＳ 明朝");

int kojoSetting(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("その他の控除減価"));
}

// The left edge of the value column: 128 without the other deduction.
double valueLeft(const clsPrintRpt& run)
{
    return kojoSetting(run) == 2 ? 128 : 151;
}

bool groupValued(clsPrintRpt& run, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ? AND F_HYOKA_CHK = 1");
    return !run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)}).eof();
}

}  // namespace

void PrintHyokaHanteiGroup(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const int format = GetShosikiType(run.Db(), group);
    run.SetFont(10, false, kMinchoHanteiGroup);
    PrintChoseiUtiwakeHead(run, format);
    const double left = valueLeft(run);
    if (groupValued(run, group)) {
        if (!RowFits(run, 9)) {
            run.DrawBoldLine(left, run.CurY, 188, run.CurY);
            run.AddRptPage(12);
            PrintChoseiUtiwakeHead(run, format);
        }
        DrawChoseiUtiwakeRow(run, 9, format, true);
        run.SetFont(10, false, kMinchoHanteiGroup);
        DrawRightValue(run, 76, 2, TableAmount(g, "F_CHOSEI_KAKAKU"));
        DrawRightValue(run, 103, 2, TableRate(run, g, "F_SIJO_RITU", QStringLiteral("市場性修正率")));
        DrawRightValue(run, 127, 2, TableRate(run, g, "F_QUELBO_RITU", QStringLiteral("競売市場性修正率")));
        if (kojoSetting(run) != 2)
            DrawRightValue(run, 150, 2, GetKojoText(g, run.Option));
        DrawRightValue(run, 186, 2, TableAmount(g, "F_IKKATU_KAKAKU"));
        run.CurY += 9;
    }
    run.DrawBoldLine(left, run.CurY, 188, run.CurY);
    run.CurY += 6;
    run.SetFont(12, false, kMinchoHanteiGroup);
}

void PrintChoseiUtiwakeHead(clsPrintRpt& run, int format)
{
    if (run.BottomY < run.CurY + 20 + 9)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoHanteiGroup);
    DrawChoseiUtiwakeRow(run, 20, format, true);
    const double left = valueLeft(run);
    run.DrawBoldLine(left, run.CurY, 188, run.CurY);
    const int kojo = kojoSetting(run);
    DrawColumnCaption(run, 33, 44, {QStringLiteral("調整後の価格"), QStringLiteral("(円)"), QStringLiteral("ア")});
    DrawColumnCaption(run, 77, 28, {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), QStringLiteral("イ")});
    DrawColumnCaption(run, 105, 23, {QStringLiteral("競売市"), QStringLiteral("場修正") + GetRituSuffix(run), QStringLiteral("ウ")});
    QString formula = QStringLiteral("ア×イ×ウ");
    QString sign = QStringLiteral("エ");
    if (kojo != 2) {
        DrawColumnCaption(run, 128, 23, {QStringLiteral("その他の"), QStringLiteral("控除減価") + GetKojoSuffix(run, kojo),
                                         QStringLiteral("エ")});
        formula += (kojo == 1 ? QStringLiteral("－") : QStringLiteral("×")) + sign;
        sign = QStringLiteral("オ");
    }
    DrawColumnCaption(run, left, 188 - left,
                      {QStringLiteral("評価額"), QStringLiteral("(円)"),
                       vb::StrConvNarrow(AppendTogoResult(run, formula, run.TogoMark, sign))});
    run.CurY += 20;
}

void DrawChoseiUtiwakeRow(clsPrintRpt& run, double height, int, bool inner)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (inner) {
        run.DrawLine(77, run.CurY, 77, run.CurY + height);
        run.DrawLine(105, run.CurY, 105, run.CurY + height);
        if (kojoSetting(run) != 2)
            run.DrawLine(128, run.CurY, 128, run.CurY + height);
    }
    run.DrawBoldLine(valueLeft(run), run.CurY, valueLeft(run), run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}
