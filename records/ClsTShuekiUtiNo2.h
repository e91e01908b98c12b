#pragma once

#include "db/TableRecordOf.h"

// One row of T_SHUEKIUTINO2: the second income sheet (direct capitalisation
// over the effective gross income) of an income node (report, node).
class ClsTShuekiUtiNo2 : public TableRecordOf<ClsTShuekiUtiNo2> {
public:
    // Columns of T_SHUEKIUTINO2 in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_SYOZAI", "所在地番", "String", 255, 255},
        {5, "F_TATEMONONAME", "建物の名称", "String", 255, 255},
        {6, "F_SYURUI", "種類", "String", 255, 255},
        {7, "F_KOUZOU", "構造", "String", 255, 255},
        {8, "F_NOBEYUKA", "延床面積", "Double", 0, 0},
        {9, "F_KEIKA_NEN", "経過年数", "Double", 0, 0},
        {10, "F_TAIYOU_NEN", "総耐用年数", "Double", 0, 0},
        {11, "F_ZANZON_NEN", "残存耐用年数", "Double", 0, 0},
        {12, "F_CHIKU_NEN", "築年数経過率", "Double", 0, 0},
        {13, "F_TOCHIMEN", "土地面積", "Double", 0, 0},
        {14, "F_KIYUNYOUSEKI", "基準容積率", "Double", 0, 0},
        {15, "F_YOUSEKISHIYOU", "容積使用率", "Double", 0, 0},
        {16, "F_SAIYOUCHINRYOU", "（AorA'）採用賃料", "Double", 0, 0},
        {17, "F_KYOUEKIHI", "Ｂ共益費等", "Double", 0, 0},
        {18, "F_YUKOUSOU_SYUUEKI", "有効総収益(想定賃料含)", "Double", 0, 0},
        {19, "F_SOUTEIRITU", "想定率", "Double", 0, 0},
        {20, "F_SOUTEICHIN_BUN", "想定賃料採用の理由", "Memo", 0, 0},
        {21, "F_SYUZEN_KIN", "修繕費", "Double", 0, 0},
        {22, "F_SYUZEN_RITU", "修繕費経費率", "Double", 0, 0},
        {23, "F_IJIKANRI_KIN", "維持管理費", "Double", 0, 0},
        {24, "F_IJIKANRI_RITU", "維持管理費経費率", "Double", 0, 0},
        {25, "F_KOUSOTOCHI_KIN", "公租公課土地", "Double", 0, 0},
        {26, "F_KOUSOTOCHI_RITU", "公租公課土地経費率", "Double", 0, 0},
        {27, "F_KOUSOTATE_KIN", "公租公課建物", "Double", 0, 0},
        {28, "F_KOUSOTATE_RITU", "公租公課建物経費率", "Double", 0, 0},
        {29, "F_SONGAI_KIN", "損害保険料", "Double", 0, 0},
        {30, "F_SONGAI_RITU", "損害保険料経費率", "Double", 0, 0},
        {31, "F_KUUSHITU_KIN", "空室損失", "Double", 0, 0},
        {32, "F_KUUSHITU_RITU", "空室損失経費率", "Double", 0, 0},
        {33, "F_SONOTA1_KOUMOKU", "その他1項目", "String", 255, 255},
        {34, "F_SONOTA1_KIN", "その他1", "Double", 0, 0},
        {35, "F_SONOTA1_RITU", "その他1経費率", "Double", 0, 0},
        {36, "F_SONOTA2_KOUMOKU", "その他2項目", "String", 255, 255},
        {37, "F_SONOTA2_KIN", "その他2", "Double", 0, 0},
        {38, "F_SONOTA2_RITU", "その他2経費率", "Double", 0, 0},
        {39, "F_GOUKEI_KIN", "合計", "Double", 0, 0},
        {40, "F_GOUKEI_RITU", "合計経費率", "Double", 0, 0},
        {41, "F_TATE_SEKI", "建物積算価格", "Double", 0, 0},
        {42, "F_TOCHITATE_SEKI", "土地建物積算価格", "Double", 0, 0},
        {43, "F_HYOUJYUN_RIMAWARI", "標準的還元利回り", "Double", 0, 0},
        {44, "F_KOBETU_RISUKU", "個別リスク", "Double", 0, 0},
        {45, "F_SAIYOU_RIMAWARI", "採用還元利回り", "Double", 0, 0},
        {46, "F_RIMAWARI_BUN", "還元利回りの決定", "Memo", 0, 0},
        {47, "F_SHUEKI_YUUKOU", "有効総収益", "Double", 0, 0},
        {48, "F_SHUEKI_SOUHIYOU", "総費用", "Double", 0, 0},
        {49, "F_SHUEKI_JYUNSYUEKI1", "純収益", "Double", 0, 0},
        {50, "F_SHUEKI_JYUNSYUEKI2", "純収益(再掲)", "Double", 0, 0},
        {51, "F_SHUEKI_KANGENRIMAWARI", "還元利回り", "Double", 0, 0},
        {52, "F_SHUEKI_KAKAKU1", "収益価格1", "Double", 0, 0},
        {53, "F_SHUEKI_KAKAKU2", "収益価格2", "Double", 0, 0},
    };

    ClsTShuekiUtiNo2();
    static const schema::TableDef& tableDef();

    // Formula columns; a zero divisor gives 0.
    // F_CHIKU_NEN: 100 - remaining life / total life x 100, whole.
    static double ChikuNen(double remainingYears, double totalYears);
    // F_YOUSEKISHIYOU: floor area / (land area x standard ratio / 100) x 100, one decimal.
    static double YousekiShiyou(double floorArea, double landArea, double standardRatioPercent);
    // F_SOUTEIRITU: assumed rents / adopted rent x 100, two decimals.
    static double SouteiRitu(double assumedRent, double adoptedRent);
    // F_SHUEKI_KAKAKU1: net income / rate x 100, before the option's rounding.
    static double ShuekiKakaku1(double netIncome, double ratePercent);
};
