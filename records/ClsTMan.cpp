#include "records/ClsTMan.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_KAOKU_NO", "家屋番号", "String", 208, 255},
    {5, "F_KAOKU_NO_GEN", "家屋番号現況", "String", 208, 255},
    {6, "F_TATE_NO_SEN", "専有建物番号", "String", 40, 255},
    {7, "F_TATE_NO_SEN_GEN", "専有建物番号現況", "String", 40, 255},
    {8, "F_SHURUI", "種類", "String", 208, 255},
    {9, "F_SHURUI_GEN", "種類現況", "String", 208, 255},
    {10, "F_KOZO", "構造", "String", 208, 255},
    {11, "F_KOZO_GEN", "構造現況", "String", 208, 255},
    {12, "F_YUKA_MEN", "床面積", "Double", 0, 0},
    {13, "F_YUKA_MEN_GEN", "床面積現況", "Double", 0, 0},
    {14, "F_MEN_TEXT", "面積説明", "String", 10, 255},
    {15, "F_MEN_TEXT_GEN", "面積説明現況", "String", 10, 255},
    {16, "F_GENKYO_BUN", "現況文章", "Memo", 0, 0},
    {17, "F_HYODAI_TOKKI", "特記事項", "Memo", 0, 0},
    {18, "F_TOKI_FREE", "登記簿フリー文章", "Memo", 0, 0},
    {19, "F_GEN_FREE", "現況フリー文章", "Memo", 0, 0},
    {20, "F_ITI", "位置", "Memo", 0, 0},
    {21, "F_YUKA_MEN_BUN", "床面積現況文章", "Memo", 0, 0},
    {22, "F_MADORI", "間取り", "String", 40, 255},
    {23, "F_SIYO", "仕様", "Memo", 0, 0},
    {24, "F_IJI_KANRI_BUN", "維持管理の状態", "Memo", 0, 0},
    {25, "F_KANRI_HI", "管理費", "Memo", 0, 0},
    {26, "F_SHUZEN_KAKAKU", "修繕金積立金", "Double", 0, 0},
    {27, "F_TAINO_UMU", "滞納金有無", "String", 10, 255},
    {28, "F_TAINO_KAKAKU", "滞納金", "Double", 0, 0},
    {29, "F_RIYO_JOKYO", "建物の利用状況", "Memo", 0, 0},
    {30, "F_TOKKI_JIKO_BUN_SEN", "特記事項(専有)", "Memo", 0, 0},
    {31, "F_SAICHITATU_GENKA", "再調達原価", "Double", 0, 0},
    {32, "F_YUKA_MEN_CALC", "床面積計算", "Double", 0, 0},
    {33, "F_TATE_SIJO_RITU", "建物市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {34, "F_TATE_KAKAKU", "定額法建物価格", "Double", 0, 0},
    {35, "F_TEI_TATE_KAKAKU", "定率法建物価格", "Double", 0, 0},
    {36, "F_FUZOKU_KAKAKU", "附属建物加算額", "Double", 0, 0},
    {37, "F_KISO_KAKAKU", "建物価格合計", "Double", 0, 0},
    {38, "F_SIKITI_KAKAKU", "敷地利用権価格", "Double", 0, 0},
    {39, "F_CHOSEI_KAKAKU", "調整後価格", "Double", 0, 0},
    {40, "F_WARI_KAKAKU", "割付価格", "Double", 0, 0},
    {41, "F_KOBETU_RITU", "個別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {42, "F_SIJO_RITU", "市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {43, "F_QUELBO_RITU", "競売市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {44, "F_SENYU_RITU", "占有減価率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {45, "F_SENYU_GAKU", "占有減価額", "Double", 0, 0},
    {46, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
    {47, "F_SEKI_KAKAKU", "評価額", "Double", 0, 0},
    {48, "F_KOTEI_KAKAKU", "固定資産税額", "Double", 0, 0},
    {49, "F_KOSEIHI", "積算価格構成比", "Double", 0, 0, schema::DefaultKind::Integer, 100},
    {50, "F_HYOKAGAKU", "評価額", "Double", 0, 0},
    {51, "F_KOJO_RITU", "その他の控除率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {52, "F_KOJO_GAKU", "その他の控除額", "Double", 0, 0},
    {53, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {54, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {55, "F_HYOJUN_HIJUN", "標準階の比準価格", "Double", 0, 0},
    {56, "F_YUKA_MEN_CALC2", "床面積計算2", "Double", 0, 0},
    {57, "F_KOBETU_RITU3", "個別格差比準", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {58, "F_SIJO_RITU3", "市場性修正率比準", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {59, "F_KYOYU_BUNSI2", "共有持分割合分子2", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {60, "F_KYOYU_BUNBO2", "共有持分割合分母2", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {61, "F_HIJUN_KAKAKU", "比準価格", "Double", 0, 0},
    {62, "F_SAIYO_GENKA_CHK", "採用現価率", "Integer", 0, 0},
    {63, "F_KEIKA_RITU", "経過減価", "Double", 0, 0},
    {64, "F_TEIRITU_KEI", "定率現価計", "Double", 0, 0},
    {65, "F_KAN_GENKA", "観察減価", "Double", 0, 0},
    {66, "F_ZANKA_RITU", "残価率", "Double", 0, 0},
    {67, "F_GENKA_RITU", "定額法による現価率", "Double", 0, 0},
    {68, "F_TEIRITU_GENKA", "定率現価率", "Double", 0, 0},
    {69, "F_TEI_GENKA_HOSEI_RITU", "定率現価補正率", "Double", 0, 0},
    {70, "F_TEI_GENKA_RITU", "定率法による現価率", "Double", 0, 0},
    {71, "F_TEI_GENKA_NAIYO", "定率現価率補正内容", "String", 20, 255},
    {72, "F_SONOTA_GENKA_RITU", "その他現価率", "Double", 0, 0},
    {73, "F_GENKA_BUN", "現価率文章", "Memo", 0, 0},
    {74, "F_KOBETU_RITU2", "個別格差2", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {75, "F_KOTEI_CHK", "固定資産印字チェック", "Integer", 0, 0},
    {76, "F_YAKU_CHK", "床面積約チェック", "Integer", 0, 0},
    {77, "F_YAKU_CHK_GEN", "床面積約チェック現況", "Integer", 0, 0},
    {78, "F_CHK_ZERO", "00表示", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {79, "F_CHK_ZERO_GEN", "00表示現況", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {80, "F_CHK_ZERO_CALC", "00表示計算", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {81, "F_KOZO_SEN", "専有構造", "String", 208, 255},
    {82, "F_KOTEI_TANKA", "固定資産税額単価", "Double", 0, 0},
    {83, "F_FUZOKU_TITLE_PRN", "附属タイトル印字", "Integer", 0, 0},
    {84, "F_HIKIUKESAIMU", "引受債務相当額", "Double", 0, 0},
    {85, "F_MEN_TEXT_CALC", "面積説明計算", "String", 10, 255},
    {86, "F_TAINOKANRIHI_RITU", "滞納管理費等相当額の減価", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {87, "F_CHK_YAKU_PRN", "約印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {88, "F_HAIGU_RITU", "配偶者居住権修正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
};

const schema::TableDef kTable = schema::makeTable("T_MAN", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTMan::ClsTMan() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTMan::tableDef()
{
    return kTable;
}
