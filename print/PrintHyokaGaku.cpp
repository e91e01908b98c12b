#include "print/PrintHyokaGaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTTree.h"

#include <memory>
#include <vector>

namespace {

const QString kMinchoValues = QStringLiteral("ＭＳ 明朝");
const QString kHyokaFuno = QStringLiteral("評価不能　");
constexpr double kBoxLeft = 29, kBoxWidth = 155, kDivider = 89;

QString yen(double value)
{
    return vb::StrConvWide(vb::Format(value, QStringLiteral("#,##0")));
}

QString withoutFinalMei(const QString& title)
{
    return title.endsWith(QStringLiteral("名")) ? title.chopped(1) : title;
}

struct GroupRow {
    std::int32_t code = 0;
    bool evaluated = false;
    std::int32_t children = 0;
    QString lot;
};

// Every group of the report, evaluated or not, with each lot number its nodes
// carry (lots are taken from the nodes: a lot row can outlive its lands); a
// group without nodes gives one row with an empty lot number. Only the kinds
// that are arranged in lots count (a standard lot or an income node has no
// lot), and a lot compares as the lot screens compare it: no number is the
// empty lot.
std::vector<GroupRow> groupRows(clsPrintRpt& run)
{
    static constexpr RecordSql<ClsTTree> groups(
        "SELECT F_CODE, F_HYOKA_CHK, F_CHILDREN FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> lots(
        "SELECT COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT AS N FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE IN (2, 3, 5, 10, 12, 13, 15) GROUP BY N ORDER BY N");
    std::vector<GroupRow> rows;
    dao::Recordset g = run.Db().openSnapshot(groups, {vb::Variant(run.ReportCode())});
    for (; !g.eof(); g.moveNext()) {
        GroupRow row;
        row.code = CnvLngVal(g.value(0));
        row.evaluated = CnvNumVal(g.value(1)) == 1;
        row.children = CnvLngVal(g.value(2));
        dao::Recordset l = run.Db().openSnapshot(lots, {vb::Variant(run.ReportCode()), vb::Variant(row.code)});
        if (l.eof())
            rows.push_back(row);
        for (; !l.eof(); l.moveNext()) {
            row.lot = NullToStr(l.value(0)).toString();
            rows.push_back(row);
        }
    }
    return rows;
}

class ValueBlocks {
public:
    explicit ValueBlocks(clsPrintRpt& run) : run_(run), db_(run.Db()), report_(run.ReportCode()) {}

    void print()
    {
        const std::int32_t properties = CountTotiTateMan(db_, report_);
        withKind_ = run_.HyodaiNum(ClsTHyodai::col("F_BUKKEN_TYPE_CHK")) == 1 || properties > 1;
        double pitch = 9;
        std::int32_t current = -1;
        bool first = true;
        std::int32_t format = 0, mode = 0;
        // The items the groups' stored lump sums leave out.
        double itemsOutside = 0;
        for (const GroupRow& row : groupRows(run_)) {
            if (row.code != current) {
                current = row.code;
                format = GetShosikiType(db_, row.code);
                mode = CnvLngVal(GetBukkenField(db_, report_, row.code, QStringLiteral("F_IKKATU_CHK")));
                if (!UnitMachinery::HasMachineryPages(format))
                    itemsOutside += itemsBelow(row, false);
            } else if (mode != 2) {
                continue;
            }
            if (!first)
                run_.CurY += pitch;
            first = false;
            const bool lumpSum = mode == 2 ? CountTotiInKakuti(db_, report_, row.code, row.lot) > 1
                                           : row.children > 1 && mode != 1;
            const bool byLot = mode == 2;
            const std::int32_t trees = format == 11 ? treeCount(row, byLot) : 0;
            if (lumpSum) {
                QString caption = QStringLiteral("　一　　括　　価　　格　");
                if (run_.Option.Settei(QStringLiteral("グループ名印刷")) == 0)
                    caption += GetGroupTitle(db_, report_, row.code);
                if (run_.CurY + pitch + 36 > run_.BottomY)
                    run_.AddRptPage(12);
                PrintHyokaGakuCaption(run_, caption, 9);
                double amount =
                    mode == 2 ? lotValue(row)
                              : CnvNumVal(GetBukkenField(db_, report_, row.code, QStringLiteral("F_IKKATU_KAKAKU")));
                if (!UnitMachinery::HasMachineryPages(format))
                    amount += itemsBelow(row, byLot);
                pitch = 18;
                lumpSumRow(row.evaluated ? QStringLiteral("金 ") + yen(amount) + QStringLiteral("円　") : kHyokaFuno);
                PrintHyokaGakuCaption(run_, QStringLiteral("内　　訳　　価　　格"), 9);
            } else {
                PrintHyokaGakuRow(run_, pitch, GetBknNoTitle(run_, true), QStringLiteral("評　　 価　　 額　　 　　 　"));
            }
            pitch = 9;
            propertyRows(row, byLot, lumpSum, format, trees);
            if (lumpSum && trees > 0)
                treeRows(row, byLot);
        }
        if (run_.HyodaiNum(ClsTHyodai::col("F_TOTAL_HYO_CHK")) != 0) {
            run_.CurY += pitch;
            if (run_.CurY + 2 * pitch > run_.BottomY)
                run_.AddRptPage(12);
            PrintHyokaGakuCaption(run_, QStringLiteral("合　　計　　価　　格"), 9);
            PrintHyokaGakuRow(run_, 18, QString(),
                              HyokaGakuAmount(SumGroupField(db_, report_, QStringLiteral("F_IKKATU_KAKAKU")) + itemsOutside));
        }
    }

private:
    // A forest lot's value is the one its screen stored with the trees; the
    // properties' own sum leaves the trees out.
    double lotValue(const GroupRow& row, const QString& lot)
    {
        return SumGroupHyokagaku(db_, report_, row.code, lot, QStringLiteral("F_HYOKAGAKU"), false);
    }
    double lotValue(const GroupRow& row) { return lotValue(row, row.lot); }

    // A group valued without the machinery pages keeps its items out of its
    // properties' values and its lump sum, while its rows add them to their
    // property: the lump sum of the block (the group's or its lot's) takes
    // them as well, so that it is its rows' sum and the lump-sum table's.
    double itemsBelow(const GroupRow& row, bool byLot)
    {
        static constexpr RecordSql<ClsTTree> all(
            "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_TOTI_TYPE IN (0, 1) "
            "AND F_HYOKA_CHK = 1");
        static constexpr RecordSql<ClsTTree> ofLot(
            "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_TOTI_TYPE IN (0, 1) "
            "AND F_HYOKA_CHK = 1 AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT");
        dao::Params params{vb::Variant(report_), vb::Variant(row.code)};
        if (byLot)
            params.push_back(vb::Variant(row.lot));
        std::vector<std::int32_t> nodes;
        {
            dao::Recordset rs = db_.openSnapshot(byLot ? ofLot.str() : all.str(), params);
            for (; !rs.eof(); rs.moveNext())
                nodes.push_back(CnvLngVal(rs.value(0)));
        }
        double sum = 0;
        for (std::int32_t node : nodes)
            sum += SumChildHyokagaku(db_, report_, node, 0) + SumChildHyokagaku(db_, report_, node, 1);
        return sum;
    }

    void lumpSumRow(const QString& text)
    {
        if (run_.CurY + 18 > run_.BottomY)
            run_.AddRptPage(12);
        run_.SetFont(12, false, kMinchoValues);
        DrawHyokaGakuBox(run_, 18, false);
        run_.PageCanvas->setAlignment(2);
        run_.DrawTextAt(kBoxLeft, run_.CurY + 6, kBoxWidth, 0, text);
        run_.CurY += 18;
    }

    QString label(std::int32_t node, std::int32_t kind, bool machinery)
    {
        QString text = QStringLiteral("物件") + GetBukkenNo(db_, node);
        if (!withKind_)
            return text;
        const QString mansion = kind == 5 ? GetMansionTitle(db_, report_, node) : QString();
        if (!mansion.isEmpty())
            return text + QStringLiteral("（") + withoutFinalMei(mansion) + QStringLiteral("）");
        return text + QStringLiteral("（") +
               (machinery ? QStringLiteral("機械器具") : GetBukkenKindLabel(db_, report_, kind)) + QStringLiteral("）");
    }

    // A forest group's property outside a lump sum counts the trees of its own
    // lot: valued one by one over several lots, the group's count would give a
    // lot without trees another lot's figure.
    void propertyRows(const GroupRow& row, bool byLot, bool lumpSum, std::int32_t format, std::int32_t trees)
    {
        const bool forest = format == 11;
        static constexpr RecordSql<ClsTTree> all(
            "SELECT F_CODE, F_BUKKEN_TYPE, F_HYOKA_CHK, COALESCE(F_KAKUTI_NO, ''), F_TOTI_TYPE FROM T_TREE "
            "WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_TOTI_TYPE IN (0, 1) ORDER BY F_ROW");
        static constexpr RecordSql<ClsTTree> ofLot(
            "SELECT F_CODE, F_BUKKEN_TYPE, F_HYOKA_CHK, COALESCE(F_KAKUTI_NO, ''), F_TOTI_TYPE FROM T_TREE "
            "WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
            "AND F_TOTI_TYPE IN (0, 1) AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT ORDER BY F_KAKUTI_NO, F_ROW");
        dao::Params params{vb::Variant(report_), vb::Variant(row.code)};
        if (byLot)
            params.push_back(vb::Variant(row.lot));
        dao::Recordset rs = db_.openSnapshot(byLot ? ofLot.str() : all.str(), params);
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t node = CnvLngVal(rs.value(0));
            const std::int32_t kind = CnvLngVal(rs.value(1));
            const bool evaluated = CnvNumVal(rs.value(2)) == 1;
            const bool unified = CnvLngVal(rs.value(4)) == 1;
            const QString lot = byLot ? row.lot : CnvStrVal(rs.value(3));
            const std::int32_t lotTrees = forest && !lumpSum && !byLot ? lotTreeCount(row, lot) : trees;
            const bool unlisted = CountMokurokuBukken(db_, report_, node, 0, true) > 0;
            QString amount = kHyokaFuno;
            if (evaluated) {
                // Outside a lump sum no row of its own shows the trees: the
                // property shows its lot's value with them, whether one node
                // or several hold the lot's trees.
                if (lumpSum || lotTrees == 0) {
                    std::unique_ptr<TableRecord> rec;
                    ReadBukkenRec(db_, kind, report_, node, rec);
                    double value = 0;
                    // With its unlisted machinery on a row of its own, the
                    // property's row holds the rest of its value: the real
                    // estate and the items of the catalogue, which a group
                    // without machinery pages never added into its value.
                    if (rec && unified && (unlisted || CountMokurokuBukken(db_, report_, node, 1, true) > 0)) {
                        // A unified lot keeps only the sum of its members'
                        // values, which hold their items where the machinery
                        // pages valued them, and no breakdown of its own.
                        const double sum = CnvNumVal(rec->COLDATA(QStringLiteral("F_HYOKAGAKU")));
                        value = UnitMachinery::HasMachineryPages(format)
                                    ? sum - SumChildHyokagaku(db_, report_, node, 0)
                                    : sum + SumChildHyokagaku(db_, report_, node, 1);
                    } else if (rec && (unlisted || CountMokurokuBukken(db_, report_, node, 1, true) > 0)) {
                        const UnitMachinery::Breakdown b = UnitMachinery::Of(db_, report_, node, *rec);
                        value = unlisted ? b.withListed() : b.value;
                    } else if (rec) {
                        value = CnvNumVal(rec->COLDATA(QStringLiteral("F_HYOKAGAKU")));
                    }
                    amount = HyokaGakuAmount(value);
                } else {
                    amount = HyokaGakuAmount(lotValue(row, lot), QStringLiteral("(立木含)"));
                }
            }
            PrintHyokaGakuRow(run_, 9, label(node, kind, false), amount);
            if (unlisted)
                PrintHyokaGakuRow(run_, 9, label(node, kind, true),
                                  HyokaGakuAmount(SumChildHyokagaku(db_, report_, node, 0)));
        }
    }

    // The standing trees of the block: a lump sum per lot counts the lot's,
    // one of the whole group every lot's (the group's first lot is no
    // measure of them).
    std::int32_t treeCount(const GroupRow& row, bool byLot)
    {
        if (!byLot)
            return CountBukken(db_, row.code, 13, QString(), report_);
        return lotTreeCount(row, row.lot);
    }

    std::int32_t lotTreeCount(const GroupRow& row, const QString& lot)
    {
        static constexpr RecordSql<ClsTTree> ofLot(
            "SELECT COUNT(*) FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 13 "
            "AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT");
        dao::Recordset rs = db_.openSnapshot(ofLot, {vb::Variant(report_), vb::Variant(row.code), vb::Variant(lot)});
        return rs.eof() ? 0 : CnvLngVal(rs.value(0));
    }

    // Each standing-tree row shows its own node's trees: the sum of a lot or
    // of the group on every row added the trees up once per row, so the
    // breakdown passed the lump sum it stands under. Where a lot has one node
    // of trees that is the lot's sum. A row whose lot's trees sum to 0 is
    // left out when the report says so.
    void treeRows(const GroupRow& row, bool byLot)
    {
        static constexpr RecordSql<ClsTTree, ClsTRyuboku> all(
            "SELECT T_TREE.F_CODE, T_TREE.F_HYOKA_CHK, COALESCE(T_TREE.F_KAKUTI_NO, ''), "
            "(SELECT SUM(T_RYUBOKU.F_IKKATU_KAKAKU) FROM T_RYUBOKU WHERE T_RYUBOKU.F_LINK_CODE = T_TREE.F_LINK_CODE "
            "AND T_RYUBOKU.F_BUKKEN_CODE = T_TREE.F_CODE AND T_RYUBOKU.F_ROW = 0) "
            "FROM T_TREE WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = 13 "
            "ORDER BY T_TREE.F_ROW");
        static constexpr RecordSql<ClsTTree, ClsTRyuboku> ofLot(
            "SELECT T_TREE.F_CODE, T_TREE.F_HYOKA_CHK, COALESCE(T_TREE.F_KAKUTI_NO, ''), "
            "(SELECT SUM(T_RYUBOKU.F_IKKATU_KAKAKU) FROM T_RYUBOKU WHERE T_RYUBOKU.F_LINK_CODE = T_TREE.F_LINK_CODE "
            "AND T_RYUBOKU.F_BUKKEN_CODE = T_TREE.F_CODE AND T_RYUBOKU.F_ROW = 0) "
            "FROM T_TREE WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = 13 "
            "AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT ORDER BY T_TREE.F_KAKUTI_NO, T_TREE.F_ROW");
        dao::Params params{vb::Variant(report_), vb::Variant(row.code)};
        if (byLot)
            params.push_back(vb::Variant(row.lot));
        const bool leaveOutNone = run_.HyodaiNum(ClsTHyodai::col("F_RYUBOKU_UTIWAKE_PRN_CHK")) == 1;
        struct Tree {
            std::int32_t node;
            bool evaluated;
            QString lot;
            double value;
        };
        std::vector<Tree> trees;
        {
            dao::Recordset rs = db_.openSnapshot(byLot ? ofLot.str() : all.str(), params);
            for (; !rs.eof(); rs.moveNext())
                trees.push_back({CnvLngVal(rs.value(0)), CnvNumVal(rs.value(1)) == 1, CnvStrVal(rs.value(2)),
                                 CnvNumVal(rs.value(3))});
        }
        for (const Tree& t : trees) {
            if (leaveOutNone &&
                SumRyubokuField(db_, report_, row.code, t.lot, QStringLiteral("F_IKKATU_KAKAKU")) == 0)
                continue;
            PrintHyokaGakuRow(run_, 9, QStringLiteral("立木") + GetBukkenNo(db_, t.node),
                              t.evaluated ? HyokaGakuAmount(t.value) : kHyokaFuno);
        }
    }

    clsPrintRpt& run_;
    dao::Database& db_;
    std::int32_t report_;
    bool withKind_ = false;
};

}  // namespace

QString HyokaGakuAmount(double value, const QString& note)
{
    const QString text = yen(value) + QStringLiteral("円") + note + QStringLiteral("　");
    return QStringLiteral("金") + (LenAnsi(text) >= 26 ? text : PadLeftAnsi(text, 26));
}

void DrawHyokaGakuBox(clsPrintRpt& run, double height, bool divider)
{
    run.DrawBox(kBoxLeft, run.CurY, kBoxWidth, height);
    if (divider)
        run.DrawLine(kDivider, run.CurY, kDivider, run.CurY + height);
}

void PrintHyokaGakuCaption(clsPrintRpt& run, const QString& text, double height)
{
    if (run.CurY + height + 18 > run.BottomY)
        run.AddRptPage(12);
    run.SetFont(12, false, kMinchoValues);
    DrawHyokaGakuBox(run, height, false);
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(kBoxLeft, run.CurY + (height == 9 ? 2 : 6), kBoxWidth, 0, text);
    run.CurY += height;
}

void PrintHyokaGakuRow(clsPrintRpt& run, double height, const QString& label, const QString& amount)
{
    if (run.CurY + height > run.BottomY)
        run.AddRptPage(12);
    run.SetFont(12, false, kMinchoValues);
    DrawHyokaGakuBox(run, height, !label.isEmpty());
    if (!label.isEmpty()) {
        if (LenAnsi(label) > 28)
            run.SetFont(8, false, kMinchoValues);
        run.PageCanvas->setAlignment(2);
        run.DrawTextAt(kBoxLeft, run.CurY + 2, kDivider - kBoxLeft, 0, label);
        run.SetFont(12, false, kMinchoValues);
    }
    run.PageCanvas->setAlignment(1);
    run.DrawTextAt(kBoxLeft, run.CurY + (label.isEmpty() ? 6 : 2), 151, 0, amount);
    run.CurY += height;
}

void PrintHyokaGaku(clsPrintRpt& run)
{
    run.AddRptPage(12);
    double pitch = 6;
    QString title = QStringLiteral("第１　評価額");
    run.PrintText(23, pitch, title, 12, true, kMinchoValues);
    run.CurY += 6;
    ValueBlocks(run).print();
    run.PageCanvas->setAlignment(0);
    run.CurY += 6;
    run.PrintBun(run.HyodaiText(ClsTHyodai::col("F_HYOKA_BUN")), 12, 76, 29, 6, false, true);
    pitch = 6;
    title = QStringLiteral("第２　評価の条件");
    run.PrintText(23, pitch, title, 12, true, kMinchoValues);
    run.PrintBun(run.HyodaiText(ClsTHyodai::col("F_HYOKA_JOKEN_BUN")), 12, 76, 29, 6, false, true);
}
