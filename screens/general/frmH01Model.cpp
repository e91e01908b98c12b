/*
 * Holds the format outlines and the rules for reading and changing a group's format code in
 * T_TREE. Outlines is a table addressed by position, and OutlineOf translates a format code into
 * such a position, several codes sharing one outline. SaveShosiki reads the stored code through
 * LoadShosiki first, and writes only if the row exists, the selection differs and the group holds
 * no shared-use property.
 */
#include "screens/general/frmH01Model.h"

#include "common/Rounding.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace frmH01Model {

namespace {

// SaveShosiki has CountBukken look for this kind; a single hit in the group blocks the change of
// format.
constexpr std::int32_t kSharedUseKind = 14;

// The captions arrive as plain byte strings and are decoded as UTF-8, so this source has to be
// compiled with UTF-8 literals.
QStringList steps(std::initializer_list<const char*> captions)
{
    QStringList out;
    for (const char* c : captions)
        out << QString::fromUtf8(c);
    return out;
}

}  // namespace

// Built on the first call and handed out by reference afterwards. The order is binding: entries 0
// to 12 are what OutlineOf returns and what frmH01 uses to number its pictures, so an entry put in
// the middle would shift those behind it. An entry has a title and one or more columns, each with
// a heading and its steps from top to bottom.
const std::vector<Outline>& Outlines()
{
    static const std::vector<Outline> outlines = {
        {QStringLiteral("１土地建物"),
         {{QStringLiteral("土地のみ"), steps({"目的物件", "土地概況", "標準画地", "土地", "評価額算出", "附属資料"})},
          {QStringLiteral("土地＋建物"), steps({"目的物件", "土地概況", "標準画地", "土地", "(附属建物)", "建物",
                                               "評価額算出", "附属資料"})},
          {QStringLiteral("建物のみ"), steps({"目的物件", "土地概況", "標準画地", "件外敷地", "(附属建物)", "建物",
                                             "評価額算出", "附属資料"})}}},
        {QStringLiteral("２収益"),
         {{QStringLiteral("土地＋建物"), steps({"目的物件", "土地概況", "標準画地", "収益", "土地", "(附属建物)",
                                               "建物", "評価額算出", "附属資料"})},
          {QStringLiteral("建物のみ"), steps({"目的物件", "土地概況", "標準画地", "収益", "件外敷地", "(附属建物)",
                                             "建物", "評価額算出", "附属資料"})}}},
        {QStringLiteral("３－１マンション一体原価法"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "標準画地", "一棟概況", "ﾏﾝｼｮﾝ 敷地",
                                               "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("３－２マンション分離原価法"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "標準画地", "土地", "(附属建物)",
                                               "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("４－１マンション一体原価法＋比準"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "ﾏﾝｼｮﾝ 敷地",
                                               "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("４－２マンション分離原価法＋比準"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "土地",
                                               "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("５－１マンション一体比準"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "比準", "ﾏﾝｼｮﾝ 敷地",
                                               "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("５－２マンション分離比準"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "比準", "土地", "(附属建物)",
                                               "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("６マンション一体原価法＋比準＋収益（新書式）"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "収益",
                                               "ﾏﾝｼｮﾝ 敷地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
        {QStringLiteral("７土地建物　原価法+収益（新書式）"),
         {{QStringLiteral("土地＋建物"), steps({"目的物件", "土地概況", "標準画地", "収益", "土地", "(附属建物)",
                                               "建物", "評価額算出", "附属資料"})}}},
        {QStringLiteral("８農地（新書式）"),
         {{QStringLiteral("土地のみ"), steps({"目的物件", "土地概況", "標準画地", "土地", "評価額算出", "附属資料"})}}},
        {QStringLiteral("９山林（新書式）"),
         {{QStringLiteral("土地＋立木"), steps({"目的物件", "土地概況", "標準画地", "土地", "立木", "評価額算出",
                                               "附属資料"})}}},
        {QStringLiteral("１５分離型マンション原価法＋比準＋収益（新書式）"),
         {{QStringLiteral("マンション"), steps({"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "収益", "土地",
                                               "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"})}}},
    };
    return outlines;
}

// Returns the position in Outlines, or -1 for a code outside the formats, which callers take as
// nothing to show.
int OutlineOf(std::int32_t code)
{
    if (code < 0 || code >= kFormatCount)
        return -1;
    // The first twelve codes have an outline of their own at the same position; later ones mostly
    // borrow one. Code 16 gives 8, the outline titled "６", while 17 gives 12, the last entry. A
    // code newly added to the range lands on outline 0 unless it gets a case here.
    if (code <= 11)
        return code;
    switch (code) {
    case 13:
    case 16:
    case 20:
        return 8;
    case 15:
    case 18:
        return 9;
    case 17:
        return 12;
    default:  // 12, 14, 19
        return 0;
    }
}

// An empty result means that the node has no row, which is different from a stored 0: the screen
// shows both as format 0, but SaveShosiki must not write in the first case.
std::optional<std::int32_t> LoadShosiki(dao::Database& db, std::int32_t group)
{
    dao::Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT F_SHOSIKI_TYPE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(group)});
    if (rs.eof())
        return std::nullopt;
    return CnvLngVal(rs.value(0));
}

SaveResult SaveShosiki(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t selected)
{
    // A node whose row is gone gets none: a new row would hang in no tree.
    const std::optional<std::int32_t> stored = LoadShosiki(db, group);
    if (!stored)
        return SaveResult::Missing;
    // Comes before the shared-use check, so saving an untouched screen is not refused: stored 3
    // and selected 3 end here even if the group holds such a property. A selection of -1 ends here
    // as well.
    if (selected < 0 || selected == *stored)
        return SaveResult::Unchanged;
    // One match is enough to refuse, and the stored format then stays as it was.
    if (CountBukken(db, group, kSharedUseKind, QString(), report) > 0)
        return SaveResult::Refused;
    // Changes one column of the existing row, so the node keeps its place and its other data in
    // the tree.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?"),
               {vb::Variant(std::int16_t(selected)), vb::Variant(group)});
    return SaveResult::Saved;
}

// The message for SaveResult::Refused; frmH01::SaveRecords shows it, as the model itself opens no
// window.
QString RefusalText()
{
    return QStringLiteral("供用物件が含まれている場合は書式は変更できません。");
}

}  // namespace frmH01Model
