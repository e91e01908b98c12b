/*
 * Supplies the field tables and the database work behind the land overview of a valuation group.
 * Static tables tie each sentence field to a T_GROUP column and tie the phrase and dialog buttons
 * to fields, while the land kind decides which fields show and which dialog class opens. The
 * columns loaded and saved are derived from the field table, so the two cannot drift apart. The
 * lot grid is read from T_TREE and goes back through SaveKakutiLots, which updates the tree and
 * T_KAKUTI in one transaction. That save does not test for empty numbers itself;
 * CheckKakutiNoEntered is a separate call for the caller to make first.
 */
#include "screens/land/frmH20Model.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTTree.h"

namespace frmH20Model {

namespace {

// F_TOTI_TYPE of a child land, whose number is also written to its parent. The parent land itself
// is type 1, which the grid query leaves out.
constexpr int kChildLand = 2;

QString h20Text(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The position in this list is the stored value, and TextFieldShown and DialogClass test the same
// numbers. Reordering or inserting an entry would change the meaning of rows already saved; the
// digit at the start of each text is typed by hand and has to match the position.
QStringList TotiKbnList()
{
    return {QStringLiteral("0-宅地"),         QStringLiteral("1-農地"),         QStringLiteral("2-林地"),
            QStringLiteral("3-宅地(新書式)"), QStringLiteral("4-農地(新書式)"), QStringLiteral("5-山林(新書式)")};
}

const std::vector<TextField>& TextFields()
{
    // Built on the first call and kept. An entry added here also joins Columns(), and so the load
    // and the save. The struct keeps only the pointer to the column name, so that name has to
    // outlive the table.
    static const std::vector<TextField> fields{
        {1, ClsTGroup::name("F_ITI_KOTU"), 1, h20Text("位置・交通："), QString(), h20Text("位置交通文章"),
         h20Text("【位置・交通】　文章を入力　○○線「　　」駅　方約　ｍ　（別添位置図参照）")},
        {6, ClsTGroup::name("F_FUKIN_JOKYO"), 1, h20Text("付近の状況："), QString(), h20Text("付近の状況"),
         h20Text("【付近の状況】　地域特性・環境条件・将来の動向等の文章を入力")},
        {9, ClsTGroup::name("F_SIZEN_BUN"), 1, h20Text("自然的条件："), h20Text("農地・林地のみ"),
         h20Text("自然的条件文章"), h20Text("【自然的条件】　土地区分が農地／林地の場合のみ入力")},
        {21, ClsTGroup::name("F_KOHO_KOMOKU"), 1, h20Text("主な公法上の規制等："), h20Text("↑印刷時は均等割付されます"),
         h20Text("公法上規制項目文章"), QString()},
        {13, ClsTGroup::name("F_KOHO_NAIYO"), 1, QString(),
         h20Text("道路の幅員等の個別的な規制を考慮しない一般的な規制）"), QString(), QString()},
        {10, ClsTGroup::name("F_KAKUTI_BUN"), 3, h20Text("画地条件："), QString(), h20Text("画地条件文章"),
         h20Text("【画地条件】　規模等・形状等を文章入力")},
        {11, ClsTGroup::name("F_SETUMEN_BUN"), 3, h20Text("接面道路："), h20Text("山林は不要"), h20Text("接面道路文章"),
         h20Text("【接面道路】　建築基準法上の道路かどうか明確に記載する。")},
        {12, ClsTGroup::name("F_RIYO_JOKYO_BUN"), 3, h20Text("土地の利用状況："), QString(),
         h20Text("土地の利用状況文章"),
         h20Text("【土地の利用状況】　相隣関係（隣地上の建物が対象土地上に一部ある、軒先が侵入している等）も記載する。")},
        {15, ClsTGroup::name("F_KYOKYU_SHORI_BUN"), 3, h20Text("供給処理施設："), h20Text("宅地のみ"),
         h20Text("供給処理施設文章"),
         h20Text("【供給処理施設】　上水道、下水道、ガス等について記載。不明及び可能の場合は「特記事項」欄に地域の供給処理施設に"
                 "ついて記載する。")},
        {4, ClsTGroup::name("F_KYOKYU_CHUKI_BUN"), 3, h20Text("（注記）"), h20Text("※入力した場合のみ出力"), QString(),
         h20Text("【供給処理施設注記】　供給処理についての注記を記載。")},
        {0, ClsTGroup::name("F_DOJO_OSEN_BUN"), 3, h20Text("土壌汚染の可能性の調査："), h20Text("宅地新書式のみ"),
         h20Text("土壌汚染文章"), QString()},
        {3, ClsTGroup::name("F_DORO_JOKEN_BUN"), 3, h20Text("道路条件及び交通接近条件："), h20Text("山林新書式のみ"),
         h20Text("道路条件文章"), QString()},
        {2, ClsTGroup::name("F_RYUBOKU_BUN"), 3, h20Text("立木："), h20Text("山林新書式のみ"), h20Text("立木文章"),
         QString()},
        {17, ClsTGroup::name("F_TOKKI_JIKO_BUN"), 3, h20Text("特記事項："), QString(), h20Text("土地特記事項文章"),
         h20Text("【特記事項】　建築不能、建築に重大な支障、相隣関係、地下埋設物（埋蔵文化財を含む）・土壌汚染の危険性、"
                 "周辺環境、借換地指定されている場合の利用状況等等買受人に情報提供すべき事項について記載する。")},
    };
    return fields;
}

bool TextFieldShown(int index, int totiKbn)
{
    // Kind 4, for example, shows fields 9 and 11 but hides 15, 4, 0, 3 and 2. Fields without a
    // case show for every kind.
    switch (index) {
    case 9:  // 自然的条件
        return totiKbn == 1 || totiKbn == 2 || totiKbn == 4 || totiKbn == 5;
    case 11:  // 接面道路
        return totiKbn != 5;
    case 15:  // 供給処理施設 and its note
    case 4:
        // Written as exclusions so that -1 or an unknown kind still shows the field, as kind 0
        // does.
        return totiKbn != 1 && totiKbn != 2 && totiKbn != 4 && totiKbn != 5;
    case 0:  // 土壌汚染
        return totiKbn == 3;
    case 3:  // 道路条件, 立木
    case 2:
        return totiKbn == 5;
    default:
        return true;
    }
}

const std::vector<DropButton>& DropButtons()
{
    // Button and field indexes are separate numberings: button 9 fills field 21, while field 9 is
    // filled by button 10. Field 13 has no phrase button. Field 4 names no pick list in
    // TextFields, yet its button opens one.
    static const std::vector<DropButton> buttons{
        {17, h20Text("位置交通文章"), 1},       {16, h20Text("付近の状況"), 6},
        {10, h20Text("自然的条件文章"), 9},     {9, h20Text("公法上規制項目文章"), 21},
        {15, h20Text("画地条件文章"), 10},      {14, h20Text("接面道路文章"), 11},
        {13, h20Text("土地の利用状況文章"), 12}, {12, h20Text("供給処理施設文章"), 15},
        {3, h20Text("供給処理施設注記文章"), 4}, {0, h20Text("土壌汚染文章"), 0},
        {2, h20Text("道路条件文章"), 3},        {1, h20Text("立木文章"), 2},
        {11, h20Text("土地特記事項文章"), 17},
    };
    return buttons;
}

const std::vector<DialogButton>& DialogButtons()
{
    // The public-law button is the one entry that does not save the screen first. Its field here
    // is the contents field; the items field that travels with it is the separate constant
    // kKohoItemsField.
    static const std::vector<DialogButton> buttons{
        {7, 1, true, QuickInputMode::Replace},  {kKohoButton, kKohoContentsField, false, QuickInputMode::Replace},
        {4, 9, true, QuickInputMode::Ask},      {2, 10, true, QuickInputMode::Ask},
        {0, 11, true, QuickInputMode::Ask},     {3, 15, true, QuickInputMode::Replace},
        {5, 3, true, QuickInputMode::Ask},      {6, 2, true, QuickInputMode::Ask},
    };
    return buttons;
}

const DialogButton* FindDialogButton(int index)
{
    // The result points into the static table, so it stays valid and must not be deleted. An index
    // that is not in the table gives nullptr, which the caller has to test.
    for (const DialogButton& b : DialogButtons())
        if (b.index == index)
            return &b;
    return nullptr;
}

QString DialogClass(int index, int totiKbn)
{
    // Only two buttons look at the land kind: button 1 with kind 4 gives frmDlgKoho2, and button 4
    // with kind 5 gives frmDlgSizen2. An unknown kind falls through to the plain class of the
    // button.
    switch (index) {
    case 0:
        return QStringLiteral("frmDlgSetumen");
    case kKohoButton:
        if (totiKbn == 1 || totiKbn == 4)
            return QStringLiteral("frmDlgKoho2");
        if (totiKbn == 2 || totiKbn == 5)
            return QStringLiteral("frmDlgKoho3");
        return QStringLiteral("frmDlgKoho");
    case 2:
        return QStringLiteral("frmDlgKakuti");
    case 3:
        return QStringLiteral("frmDlgKyokyu");
    case 4:
        return totiKbn == 2 || totiKbn == 5 ? QStringLiteral("frmDlgSizen2") : QStringLiteral("frmDlgSizen");
    case 5:
        return QStringLiteral("frmDlgDoro");
    case 6:
        return QStringLiteral("frmDlgRyuboku");
    case 7:
        return QStringLiteral("frmDlgIchi");
    default:
        return QString();
    }
}

// --- the group's row -----------------------------------------------------------------------

QStringList Columns()
{
    // Fields hidden for the current land kind are included on purpose: their text is loaded and
    // written back, so it survives a change of kind.
    QStringList out{QString::fromLatin1(ClsTGroup::name("F_CHK_PRINT")), QString::fromLatin1(ClsTGroup::name("F_TOTI_KBN"))};
    for (const TextField& f : TextFields())
        out << QString::fromLatin1(f.column);
    return out;
}

ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTGroup>(); }, Columns());
}

bool LoadTotiGaikyo(dao::Database& db, std::int32_t report, std::int32_t group, ScreenRow& row)
{
    // Cleared before the report is tested, so that with report 0 the row does not keep the values
    // of the node loaded before.
    row.Clear();
    if (report == 0)
        return false;
    return row.Load(db, report, group);
}

void SaveTotiGaikyo(dao::Database& db, std::int32_t report, std::int32_t group, const ScreenRow& row)
{
    row.Save(db, report, group);
}

QString ChisekiText(dao::Database& db, std::int32_t report, std::int32_t group)
{
    // The zeros in the format force a leading digit and two decimals, so an area of 0 reads 0.00㎡.
    return vb::Format(SumTisekiCalc(db, report, group, QString()), QStringLiteral("#,##0.00")) + QStringLiteral("㎡");
}

// --- unified lots ----------------------------------------------------------------------------

QStringList KakutiHeadings()
{
    return {QStringLiteral("物件ID"), QStringLiteral("種類"), QStringLiteral("物件番号"), QStringLiteral("物件種類番号"),
            QStringLiteral("一体画地")};
}

std::vector<KakutiRow> LoadKakutiGrid(dao::Database& db, std::int32_t report, std::int32_t group)
{
    std::vector<KakutiRow> rows;
    if (report == 0)
        return rows;
    // The loop below reads the values by position, so the order of the selected columns matters. A
    // node whose F_TOTI_TYPE is Null fails the <> test as well and is left out.
    static constexpr RecordSql<ClsTTree> kNodes(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE IN (2, 10, 15, 12, 3, 5, 13) AND F_TOTI_TYPE <> 1 ORDER BY F_ROW");
    {
        // The block ends the snapshot before the label and number lookups run their own reads on
        // the same database.
        dao::Recordset rs = db.openSnapshot(kNodes, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext()) {
            KakutiRow r;
            r.code = CnvLngVal(rs.value(0));
            r.kind = CnvLngVal(rs.value(1));
            r.kakutiNo = CnvStrVal(rs.value(2));
            rows.push_back(r);
        }
    }
    for (KakutiRow& r : rows) {
        r.kindLabel = GetBukkenKindLabel(db, report, r.kind);
        r.number = GetBukkenNo(db, r.code);
    }
    return rows;
}

// Stops at the first empty number, so several gaps still give one message. An empty grid passes,
// and syncing it afterwards removes all T_KAKUTI rows of the group.
bool CheckKakutiNoEntered(const std::vector<KakutiRow>& rows)
{
    for (const KakutiRow& r : rows) {
        if (r.kakutiNo.isEmpty()) {
            ui::msgBox(QStringLiteral("一体画地が設定されていない物件があるため、保存できません。"),
                       ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
            return false;
        }
    }
    return true;
}

void SetKakutiNoChildren(dao::Database& db, std::int32_t node, const QString& kakutiNo)
{
    // Node 0 stands for no node. Going on would give the number to every node whose F_PARENT_NO is
    // 0.
    if (node == 0)
        return;
    static constexpr RecordSql<ClsTTree> kChildren("SELECT F_CODE, F_CHILDREN FROM T_TREE WHERE F_PARENT_NO = ?");
    static constexpr RecordSql<ClsTTree> kSet("UPDATE T_TREE SET F_KAKUTI_NO = ? WHERE F_CODE = ?");
    // The children are collected first and the snapshot closed before any update or deeper call,
    // so open recordsets do not pile up with the depth of the tree.
    std::vector<std::pair<std::int32_t, std::int32_t>> children;
    {
        dao::Recordset rs = db.openSnapshot(kChildren, {vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            children.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    for (const auto& [code, count] : children) {
        db.execute(kSet, {vb::Variant(kakutiNo), vb::Variant(code)});
        // F_CHILDREN saves a query for each leaf. It also decides the descent: below a child whose
        // count is 0 nothing is visited.
        if (count > 0)
            SetKakutiNoChildren(db, code, kakutiNo);
    }
}

void SaveKakutiGrid(dao::Database& db, std::int32_t report, const std::vector<KakutiRow>& rows)
{
    static constexpr RecordSql<ClsTTree> kNode(
        "SELECT F_TOTI_TYPE, F_PARENT_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?");
    static constexpr RecordSql<ClsTTree> kSet(
        "UPDATE T_TREE SET F_KAKUTI_NO = ? WHERE F_LINK_CODE = ? AND F_CODE = ?");
    // Row order matters, because each row also overwrites its descendants. If a land with number 1
    // comes before its building with number 2, the building first takes 1 and then its own 2; in
    // the reverse order the 2 would be lost.
    for (const KakutiRow& r : rows) {
        std::int32_t totiType = 0, parent = 0;
        {
            dao::Recordset rs = db.openSnapshot(kNode, {vb::Variant(report), vb::Variant(r.code)});
            if (rs.eof())
                continue;
            totiType = CnvLngVal(rs.value(0));
            parent = CnvLngVal(rs.value(1));
        }
        const vb::Variant no(r.kakutiNo);
        db.execute(kSet, {no, vb::Variant(report), vb::Variant(r.code)});
        // Only the parent node itself is written, not its other children, so sibling lands keep
        // their numbers. With two child lands numbered 1 and then 2, the parent ends with 2.
        if (totiType == kChildLand)
            db.execute(kSet, {no, vb::Variant(report), vb::Variant(parent)});
        SetKakutiNoChildren(db, r.code, r.kakutiNo);
    }
}

void SyncKakutiRows(dao::Database& db, std::int32_t report, std::int32_t group,
                    const std::vector<KakutiRow>& rows)
{
    // Works by mark and sweep: flag all rows of the group, clear the flag on those still used,
    // delete what is still flagged. With stored numbers 1, 2, 3 and grid numbers 1, 1, 4, row 1 is
    // kept, 4 is added, and 2 and 3 go.
    static constexpr RecordSql<ClsTKakuti> kMark(
        "UPDATE T_KAKUTI SET F_DEL_FLG = 1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?");
    static constexpr RecordSql<ClsTKakuti> kDrop(
        "DELETE FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_DEL_FLG = 1");
    const dao::Params keys{vb::Variant(report), vb::Variant(group)};
    db.execute(kMark, keys);
    {
        ClsTKakuti rec;
        dao::Recordset rs = db.openTable(rec.TableName());
        // Seek needs a table recordset with its index set first. The keys passed to it must follow
        // the index's own order: report, group, number.
        rs.setIndex(QString::fromLatin1(schema::kLinkIndex));
        for (const KakutiRow& r : rows) {
            // The index compares as the database does: "a" finds the row of "A".
            rs.seek(QStringLiteral("="), {vb::Variant(report), vb::Variant(group), vb::Variant(r.kakutiNo)});
            if (rs.noMatch()) {
                // The record object is reused for every new number, so it is cleared to keep
                // values of the previous one out of this row.
                rec.Clear();
                rec.COLDATA(ClsTKakuti::col("F_CODE"), vb::Variant(GetNextCode(rs)));
                rec.COLDATA(ClsTKakuti::col("F_LINK_CODE"), vb::Variant(report));
                rec.COLDATA(ClsTKakuti::col("F_BUKKEN_CODE"), vb::Variant(group));
                rec.COLDATA(ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(r.kakutiNo));
                rs.addNew();
                rec.ObjToRs(rs);
            } else {
                // Only the flag is touched; this is what lets a row still in use keep its other
                // columns.
                rs.edit();
                rs.setValue(QString::fromLatin1(ClsTKakuti::name("F_DEL_FLG")), vb::Variant(std::int16_t{0}));
            }
            // Saved inside the loop, so a number that occurs again further down finds the row just
            // added instead of adding a second one.
            rs.update();
        }
    }
    db.execute(kDrop, keys);
}

void SaveKakutiLots(dao::Database& db, std::int32_t report, std::int32_t group,
                    const std::vector<KakutiRow>& rows)
{
    // An exception in either step leaves before the commit, and the transaction then takes back
    // both the tree and the lot changes.
    dao::Transaction tx(db);
    SaveKakutiGrid(db, report, rows);
    SyncKakutiRows(db, report, group, rows);
    tx.commit();
}

}  // namespace frmH20Model
