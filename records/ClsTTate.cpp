#include "records/ClsTTate.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_TATE_KBN", "建物区分", "Memo", 0, 0},
    {5, "F_CHK_PRINT", "印字チェック", "Integer", 0, 0},
    {6, "F_SHOZAI", "所在", "Memo", 0, 0},
    {7, "F_SHOZAI_GEN", "所在現況", "Memo", 0, 0},
    {8, "F_KAOKU_NO", "家屋番号", "String", 208, 100},
    {9, "F_KAOKU_NO_GEN", "家屋番号現況", "String", 208, 100},
    {10, "F_SHURUI", "種類", "String", 208, 100},
    {11, "F_SHURUI_GEN", "種類現況", "String", 208, 100},
    {12, "F_KOZO", "構造", "String", 208, 255},
    {13, "F_KOZO_GEN", "構造現況", "String", 208, 255},
    {14, "F_YUKA_MEN", "床面積", "Double", 0, 0},
    {15, "F_YUKA_MEN_GEN", "床面積現況", "Double", 0, 0},
    {16, "F_MEN_TEXT", "面積説明", "String", 10, 255},
    {17, "F_MEN_TEXT_GEN", "面積説明現況", "String", 10, 255},
    {18, "F_HYODAI_TOKKI", "表題特記事項", "Memo", 0, 0},
    {19, "F_KENTIKU_FUMEI", "建築年月日不明", "Integer", 0, 0},
    {20, "F_SIYO", "仕様", "Memo", 0, 0},
    {21, "F_YUKA_MEN_BUN", "床面積現況", "Memo", 0, 0},
    {22, "F_GENKYO_YOTO_BUN", "現況用途等", "Memo", 0, 0},
    {23, "F_HINTO_BUN", "品等", "Memo", 0, 0},
    {24, "F_HOSHU_BUN", "保守管理の状態", "Memo", 0, 0},
    {25, "F_RIYO_JOKYO", "建物の利用状況", "Memo", 0, 0},
    {26, "F_TOKKI_JIKO_BUN", "特記事項", "Memo", 0, 0},
    {27, "F_TOKI_FREE", "登記簿フリー文章", "Memo", 0, 0},
    {28, "F_GEN_FREE", "現況フリー文章", "Memo", 0, 0},
    {29, "F_SAICHITATU_GENKA", "再調達原価", "Double", 0, 0},
    {30, "F_YUKA_MEN_CALC", "床面積計算", "Double", 0, 0},
    {31, "F_SAIYO_GENKA_CHK", "採用現価率", "Integer", 0, 0},
    {32, "F_KEIKA_RITU", "経過減価", "Double", 0, 0},
    {33, "F_TEIRITU_KEI", "定率現価計", "Double", 0, 0},
    {34, "F_KAN_GENKA", "観察減価", "Double", 0, 0},
    {35, "F_ZANKA_RITU", "残価率", "Double", 0, 0},
    {36, "F_GENKA_RITU", "定額法による現価率", "Double", 0, 0},
    {37, "F_TEIRITU_GENKA", "定率現価率", "Double", 0, 0},
    {38, "F_TEI_GENKA_HOSEI_RITU", "定率現価補正率", "Double", 0, 0},
    {39, "F_TEI_GENKA_RITU", "定率法による現価率", "Double", 0, 0},
    {40, "F_TEI_GENKA_NAIYO", "定率現価率補正内容", "String", 20, 100},
    {41, "F_SONOTA_GENKA_RITU", "その他現価率", "Double", 0, 0},
    {42, "F_GENKA_BUN", "現価率文章", "Memo", 0, 0},
    {43, "F_KOBETU_RITU", "個別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {44, "F_TATE_SIJO_RITU", "建物市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {45, "F_TATE_KAKAKU", "定額法建物価格", "Double", 0, 0},
    {46, "F_TEI_TATE_KAKAKU", "定率法建物価格", "Double", 0, 0},
    {47, "F_FUZOKU_KAKAKU", "附属建物加算額", "Double", 0, 0},
    {48, "F_KISO_KAKAKU", "建物価格合計", "Double", 0, 0},
    {49, "F_SIKITI_KAKAKU", "敷地利用権価格", "Double", 0, 0},
    {50, "F_CHOSEI_KAKAKU", "調整後価格", "Double", 0, 0},
    {51, "F_WARI_KAKAKU", "割付価格", "Double", 0, 0},
    {52, "F_SIJO_RITU", "市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {53, "F_QUELBO_RITU", "競売市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {54, "F_SENYU_RITU", "占有減価率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {55, "F_SENYU_GAKU", "占有減価額", "Double", 0, 0},
    {56, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
    {57, "F_SEKI_KAKAKU", "評価額", "Double", 0, 0},
    {58, "F_KOTEI_KAKAKU", "固定資産税額", "Double", 0, 0},
    {59, "F_KOTEI_CHK", "固定資産印字チェック", "Integer", 0, 0},
    {60, "F_KOSEIHI", "積算価格構成比", "Double", 0, 0, schema::DefaultKind::Integer, 100},
    {61, "F_HYOKAGAKU", "評価額", "Double", 0, 0},
    {62, "F_KOJO_RITU", "その他の控除率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {63, "F_KOJO_GAKU", "その他の控除額", "Double", 0, 0},
    {64, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {65, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {66, "F_KOBETU_RITU2", "個別格差2", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {67, "F_YAKU_CHK", "床面積約チェック", "Integer", 0, 0},
    {68, "F_YAKU_CHK_GEN", "床面積約チェック現況", "Integer", 0, 0},
    {69, "F_CHK_ZERO", "00表示", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {70, "F_CHK_ZERO_GEN", "00表示現況", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {71, "F_CHK_ZERO_CALC", "00表示計算", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {72, "F_KENTIKU_BUN", "建築年数文章", "Memo", 0, 0},
    {73, "F_KOTEI_TANKA", "固定資産税額単価", "Double", 0, 0},
    {74, "F_FUZOKU_TITLE_PRN", "附属タイトル印字", "Integer", 0, 0},
    {75, "F_HIKIUKESAIMU", "引受債務相当額", "Double", 0, 0},
    {76, "F_UCHIWAKE_KAKAKU", "内訳価格", "Double", 0, 0},
    {77, "F_KIKAI_ARI", "機械器具の合計価格有", "Double", 0, 0},
    {78, "F_KIKAI_NASHI", "機械器具の合計価格無", "Double", 0, 0},
    {79, "F_TAINOKANRIHI_RITU", "滞納管理費等相当額の減価", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {80, "F_CHK_YAKU_PRN", "約印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {81, "F_HAIGU_RITU", "配偶者居住権修正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
};

const schema::TableDef kTable = schema::makeTable("T_TATE", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTTate::ClsTTate() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTTate::tableDef()
{
    return kTable;
}
