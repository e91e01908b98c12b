#include "records/ClsTHyodai.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_JIKEN_NENGO_CODE", "事件年号コード", "Long", 0, 0},
    {5, "F_JIKEN_NENGO", "事件年号", "String", 20, 100, schema::DefaultKind::TodayGengo},
    {6, "F_JIKEN_NEN", "事件年", "Long", 0, 0},
    {7, "F_JIKEN_KIGO", "事件記号", "String", 20, 100},
    {8, "F_JIKEN_NO", "事件番号", "String", 20, 100},
    {9, "F_JIKEN_NENGO_CODE2", "事件年号コード2", "Long", 0, 0},
    {10, "F_JIKEN_NENGO2", "事件年号2", "String", 20, 100},
    {11, "F_JIKEN_NEN2", "事件年2", "Long", 0, 0},
    {12, "F_JIKEN_KIGO2", "事件記号2", "String", 20, 100},
    {13, "F_JIKEN_NO2", "事件番号2", "String", 20, 100},
    {14, "F_JIKEN_NENGO_CODE3", "事件年号コード3", "Long", 0, 0},
    {15, "F_JIKEN_NENGO3", "事件年号3", "String", 20, 100},
    {16, "F_JIKEN_NEN3", "事件年3", "Long", 0, 0},
    {17, "F_JIKEN_KIGO3", "事件記号3", "String", 20, 100},
    {18, "F_JIKEN_NO3", "事件番号3", "String", 20, 100},
    {19, "F_JIKEN_NENGO_CODE4", "事件年号コード4", "Long", 0, 0},
    {20, "F_JIKEN_NENGO4", "事件年号4", "String", 20, 100},
    {21, "F_JIKEN_NEN4", "事件年4", "Long", 0, 0},
    {22, "F_JIKEN_KIGO4", "事件記号4", "String", 20, 100},
    {23, "F_JIKEN_NO4", "事件番号4", "String", 20, 100},
    {24, "F_JIKEN_NENGO_CODE5", "事件年号コード5", "Long", 0, 0},
    {25, "F_JIKEN_NENGO5", "事件年号5", "String", 20, 100},
    {26, "F_JIKEN_NEN5", "事件年5", "Long", 0, 0},
    {27, "F_JIKEN_KIGO5", "事件記号5", "String", 20, 100},
    {28, "F_JIKEN_NO5", "事件番号5", "String", 20, 100},
    {29, "F_HAKKO_NO", "発行番号", "String", 20, 100},
    {30, "F_GENCHO_NENGO_CODE", "現調年号コード", "Long", 0, 0},
    {31, "F_GENCHO_NENGO", "現調年号", "String", 20, 100, schema::DefaultKind::TodayGengo},
    {32, "F_GENCHO_NEN", "現調年", "Long", 0, 0},
    {33, "F_GENCHO_TUKI", "現調月", "Integer", 0, 0},
    {34, "F_GENCHO_HI", "現調日", "Integer", 0, 0},
    {35, "F_HYOKA_NENGO_CODE", "評価年号コード", "Long", 0, 0},
    {36, "F_HYOKA_NENGO", "評価年号", "String", 20, 100, schema::DefaultKind::TodayGengo},
    {37, "F_HYOKA_NEN", "評価年", "Long", 0, 0},
    {38, "F_HYOKA_TUKI", "評価月", "Integer", 0, 0},
    {39, "F_HYOKA_HI", "評価日", "Integer", 0, 0},
    {40, "F_JUMEI_NENGO_CODE", "受命年号コード", "Long", 0, 0},
    {41, "F_JUMEI_NENGO", "受命年号", "String", 20, 100},
    {42, "F_JUMEI_NEN", "受命年", "Long", 0, 0},
    {43, "F_JUMEI_TUKI", "受命月", "Integer", 0, 0},
    {44, "F_JUMEI_HI", "受命日", "Integer", 0, 0},
    {45, "F_TEISHUTU_NENGO_CODE", "提出年号コード", "Long", 0, 0},
    {46, "F_TEISHUTU_NENGO", "提出年号", "String", 20, 100},
    {47, "F_TEISHUTU_NEN", "提出年", "Long", 0, 0},
    {48, "F_TEISHUTU_TUKI", "提出月", "Integer", 0, 0},
    {49, "F_TEISHUTU_HI", "提出日", "Integer", 0, 0},
    {50, "F_SAIBAN_NAME", "裁判所名", "String", 112, 100},
    {51, "F_SIKAKU_NAME", "資格名", "String", 20, 100},
    {52, "F_TANTO_NAME", "担当者", "String", 40, 100},
    {53, "F_HYOKA_BUN", "価格の種類文章", "Memo", 0, 0},
    {54, "F_HYOKA_JOKEN_BUN", "評価条件文章", "Memo", 0, 0},
    {55, "F_SHOSIKI_TYPE", "書式タイプ", "Integer", 0, 0},
    {56, "F_HYOKA_TYPE", "評価種類", "Integer", 0, 0},
    {57, "F_FONT_NAME", "フォント名", "String", 20, 100, schema::DefaultKind::Text, 0, "ＭＳ Ｐゴシック"},
    {58, "F_PAGE_NO_CHK", "ページ番号有無", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
    {59, "F_PAGE_NO_FORMAT", "ページ番号スタイル", "String", 20, 100, schema::DefaultKind::Text, 0, "-#-"},
    {60, "F_PAGE_ALGIN", "ページ番号位置", "Integer", 0, 0},
    {61, "F_PAGE_START", "開始ページ番号", "Long", 0, 0, schema::DefaultKind::Integer, 1},
    {62, "F_PRINT_SCALE", "印刷スケール", "Double", 0, 0, schema::DefaultKind::Integer, 100},
    {63, "F_PRINT_TANI", "印刷単位", "Integer", 0, 0},
    {64, "F_SLASH_FLG", "斜線フラグ", "Integer", 0, 0},
    {65, "F_PAGE_OFFSETY", "ページ番号垂直シフト", "Double", 0, 0},
    {66, "F_ROUND_CHK", "価格丸め採用チェック", "Integer", 0, 0},
    {67, "F_ROUND_KBN", "価格丸め方法", "Integer", 0, 0},
    {68, "F_ROUND1", "価格丸め桁1", "Double", 0, 0},
    {69, "F_ROUND2", "価格丸め桁2", "Double", 0, 0},
    {70, "F_ROUND3", "価格丸め桁3", "Double", 0, 0},
    {71, "F_ROUND4", "価格丸め桁4", "Double", 0, 0},
    {72, "F_ROUND5", "価格丸め桁5", "Double", 0, 0},
    {73, "F_ROUND6", "価格丸め桁6", "Double", 0, 0},
    {74, "F_ROUND7", "価格丸め桁7", "Double", 0, 0},
    {75, "F_TOKKI_FREE_CHK", "特記事項フリーチェック", "Integer", 0, 0},
    {76, "F_TOKKI_FREE", "特記事項フリー文章", "Memo", 0, 0},
    {77, "F_SEIRI_KIGO", "整理記号", "String", 20, 100},
    {78, "F_SEIRI_NO", "整理番号", "String", 20, 100},
    {79, "F_MOKUTEKI_CHUKI", "目的物件注記文章", "Memo", 0, 0},
    {80, "F_GAIYO_BKNNO_CHK", "土地概況物件番号印字チェック", "Integer", 0, 0},
    {81, "F_KISO_BKNNO_CHK", "基礎物件番号印字チェック", "Integer", 0, 0},
    {82, "F_LAST_BUN_CHK", "付加文章印字チェック", "Integer", 0, 0},
    {83, "F_LAST_BUN", "最終ページ付加文章", "Memo", 0, 0},
    {84, "F_KAKAKU_JITEN_KBN", "価格時点区分", "Integer", 0, 0},
    {85, "F_TOTAL_HYO_CHK", "合計価格表印字チェック", "Integer", 0, 0},
    {86, "F_SUB_TITLE", "サブタイトル", "String", 40, 100},
    {87, "F_ELSE_TITLE", "その他タイトル", "String", 40, 100},
    {88, "F_KENGAI_CHK", "件外土地チェック", "Integer", 0, 0},
    {89, "F_JIKEN_NO_TXT", "事件番号その他", "String", 30, 100},
    {90, "F_SONOTA_KISAI_TXT", "その他記載", "String", 30, 100},
    {91, "F_TATEGAIKYO_PRN_FLG", "建物概況区分印字フラグ", "Integer", 0, 0},
    {92, "F_GAIKYO_WAKU", "概況枠印字調整", "Integer", 0, 0},
    {93, "F_FUZOKU_KIGO_CHK", "附属建物記号チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {94, "F_KURAN_CHK", "空欄チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {95, "F_RYUBOKU_UTIWAKE_PRN_CHK", "立木内訳価格印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {96, "F_KYOYO_NEWPAGE_CHK", "機械器具改ページ", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {97, "F_SHUTARU_TATE_CHK", "主たる建物チェック", "Integer", 0, 0},
    {98, "F_JIKEN_SONOTA_KISAI_TXT", "事件番号その他記載", "String", 60, 200},
    {99, "F_JIKEN_SONOTA_KISAI_TXT2", "事件番号その他記載2", "String", 60, 200},
    {100, "F_TOGO_CHK", "等号チェック", "Integer", 0, 0},
    {101, "F_MOKUTEKI_SONOTA", "目的物件その他文章", "Memo", 0, 0},
    {102, "F_BUKKEN_TYPE_CHK", "物件種類印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {103, "F_TOTIFIGO_PRN_CHK", "土地の符号印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {104, "F_BKNNO_BANGO_CHK", "物件番号番号チェック", "Integer", 0, 0},
    {105, "F_TANTO_FONT_NAME", "担当者フォント名", "String", 60, 200},
    {106, "F_TANTO_FONT_SIZE", "担当者フォントサイズ", "Integer", 0, 0},
    {107, "F_TANTO_FONT_BOLD", "担当者フォント強調", "Integer", 0, 0},
    {108, "F_KISO_BKN_TITLE", "基礎物件タイトル", "Integer", 0, 0},
    {109, "F_HOSEI_BUN_FONT_SIZE", "補正率文章フォントサイズ", "Double", 0, 0},
    {110, "F_GENCHO_NENGO_CODE2", "現調年号コード2", "Long", 0, 0},
    {111, "F_GENCHO_NENGO2", "現調年号2", "String", 20, 100, schema::DefaultKind::Text, 0, ""},
    {112, "F_GENCHO_NEN2", "現調年2", "Long", 0, 0},
    {113, "F_GENCHO_TUKI2", "現調月2", "Integer", 0, 0},
    {114, "F_GENCHO_HI2", "現調日2", "Integer", 0, 0},
    {115, "F_GENCHO_NENGO_CODE3", "現調年号コード3", "Long", 0, 0},
    {116, "F_GENCHO_NENGO3", "現調年号3", "String", 20, 100, schema::DefaultKind::Text, 0, ""},
    {117, "F_GENCHO_NEN3", "現調年3", "Long", 0, 0},
    {118, "F_GENCHO_TUKI3", "現調月3", "Integer", 0, 0},
    {119, "F_GENCHO_HI3", "現調日3", "Integer", 0, 0},
    {120, "F_KOJOTEITO_BUN_CHK", "工場抵当文章印字チェック", "Integer", 0, 0},
    {121, "F_MOKUROKU_LAST_CHK", "物件目録最終印字チェック", "Integer", 0, 0},
    {122, "F_FUZOKU_GENKYO_CHK", "附属建物現況タイトルチェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {123, "F_SIKICHIKEN_CHK", "敷地権の表示チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
    {124, "F_TOTEN_CHK", "文章中の読点", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
};

const schema::TableDef kTable = schema::makeTable("T_HYODAI", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTHyodai::ClsTHyodai() : TableRecord(kTable, GetKind::Converting)
{
    Clear();
}

void ClsTHyodai::Clear()
{
    TableRecord::Clear();
    COLDATA("F_TANTO_FONT_NAME", QStringLiteral("ＭＳ 明朝"));
    COLDATA("F_TANTO_FONT_SIZE", std::int16_t{16});
    COLDATA("F_TANTO_FONT_BOLD", std::int16_t{0});
    COLDATA("F_KISO_BKN_TITLE", std::int16_t{1});
    COLDATA("F_HOSEI_BUN_FONT_SIZE", std::int16_t{0});
    COLDATA("F_TOTEN_CHK", std::int16_t{1});
}

const schema::TableDef& ClsTHyodai::tableDef()
{
    return kTable;
}
