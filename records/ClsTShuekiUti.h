#pragma once

#include "db/TableRecordOf.h"

// One row of T_SHUEKIUTI: the income and expense breakdown of an income node
// (report, node).
class ClsTShuekiUti : public TableRecordOf<ClsTShuekiUti> {
public:
    // Columns of T_SHUEKIUTI in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_RINRYO_KBN", "賃料区分", "Integer", 0, 0},
        {5, "F_RINRYO_TUKI", "月額支払い賃料", "Double", 0, 0},
        {6, "F_RINRYO_TTL", "年額支払い賃料", "Double", 0, 0},
        {7, "F_CHUSHA_TUKI", "月額駐車場", "Double", 0, 0},
        {8, "F_CHUSHA_TTL", "年額駐車場", "Double", 0, 0},
        {9, "F_KYOEKI_TUKI", "月額共益費", "Double", 0, 0},
        {10, "F_KYOEKI_TTL", "年額共益費", "Double", 0, 0},
        {11, "F_HOSHO_KIN", "保証金運用益", "Double", 0, 0},
        {12, "F_HOSHO_RITU", "保証金運用益の修正率", "Double", 0, 0},
        {13, "F_HOSHO_TTL", "保証金運用益の計", "Double", 0, 0},
        {14, "F_KENRI_NEN", "権利金償却年数", "Double", 0, 0},
        {15, "F_KENRI_RIMAWARI", "権利金利回り", "Double", 0, 0},
        {16, "F_KENRI_KIN", "権利金", "Double", 0, 0},
        {17, "F_KENRI_RITU", "権利金の運用率", "Double", 0, 0},
        {18, "F_KENRI_TTL", "権利金の計", "Double", 0, 0},
        {19, "F_SONOTA_S_TEXT", "その他収入", "String", 255, 255},
        {20, "F_SONOTA_S_TTL", "その他収入の計", "Double", 0, 0},
        {21, "F_SHUEKI_TTL", "純収益", "Double", 0, 0},
        {22, "F_SHUZEN_TTL", "修繕費計", "Double", 0, 0},
        {23, "F_SHUZEN_RITU", "修繕費補正率", "Double", 0, 0},
        {24, "F_IJI_TTL", "維持管理計", "Double", 0, 0},
        {25, "F_IJI_RITU", "維持管理補正率", "Double", 0, 0},
        {26, "F_KOSO_TOTI_TTL", "公租公課（土地）計", "Double", 0, 0},
        {27, "F_KOSO_TOTI_TEXT", "公租公課（土地）", "String", 255, 255},
        {28, "F_KOSO_TATE_TTL", "公租公課（建物）計", "Double", 0, 0},
        {29, "F_KOSO_TATE_TITU1", "公租公課（建物）割合", "Double", 0, 0},
        {30, "F_KOSO_TATE_TITU2", "公租公課（建物）", "Double", 0, 0},
        {31, "F_SONGAI_TTL", "損害保険料計", "Double", 0, 0},
        {32, "F_SONGAI_RITU", "損害保険料", "Double", 0, 0},
        {33, "F_KASI_TTL", "貸倒準備金計", "Double", 0, 0},
        {34, "F_KASI_TEXT", "貸倒準備金", "String", 255, 255},
        {35, "F_AKI_TTL", "空室損失計", "Double", 0, 0},
        {36, "F_AKI_RITU", "空室損失", "Double", 0, 0},
        {37, "F_TORIKOWASI_TTL", "取壊し費用計", "Double", 0, 0},
        {38, "F_TORIKOWASI_RITU", "取壊し費用", "Double", 0, 0},
        {39, "F_SONOTA_H_TEXT", "その他費用", "String", 255, 255},
        {40, "F_SONOTA_H_TTL", "その他費用の計", "Double", 0, 0},
        {41, "F_HIYO_TTL", "総費用", "Double", 0, 0},
        {42, "F_KEIHI_RITU", "経費率", "Double", 0, 0},
        {43, "F_TATE_SHOKITOSI", "建物初期投資額", "Double", 0, 0},
        {44, "F_TATE_SHOKITOSI_A", "建物初期投資額単価", "Double", 0, 0},
        {45, "F_YUKA_MEN_TTL", "床面積計", "Double", 0, 0},
        {46, "F_SEKKEI_KANRI", "設計管理料", "Double", 0, 0},
        {47, "F_JUN_SHUEKI", "純収益", "Double", 0, 0},
        {48, "F_JUN_SHUEKI1", "純収益1", "Double", 0, 0},
        {49, "F_RATE", "還元利回り", "Double", 0, 0},
        {50, "F_ARA_R", "粗利回り", "Double", 0, 0},
        {51, "F_SHUEKI_KAKAKU1", "収益価格1", "Double", 0, 0},
        {52, "F_SHUEKI_KAKAKU2", "収益価格2", "Double", 0, 0},
        {53, "F_SHUEKI_KAKAKU3", "収益価格3", "Double", 0, 0},
    };

    ClsTShuekiUti();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;

    // Formula columns. Rates are in percent; a zero divisor gives 0.
    // F_KENRI_RITU: r + r / ((1 + r)^n - 1), r the yield as a fraction, four decimals.
    static double KenriRitu(double yieldPercent, double years);
    // F_AKI_TTL: the gross income divided by the divisor F_AKI_RITU.
    static double AkiTtl(double grossIncome, double akiRitu);
    // F_KEIHI_RITU before the option's rounding: total expenses / gross income.
    static double KeihiRitu(double totalExpenses, double grossIncome);
    // F_SHUEKI_KAKAKU1 to 3 before the option's rounding: an income capitalised
    // at a rate (net income at the capitalisation rate, gross income at the
    // gross yield).
    static double ShuekiKakaku(double income, double ratePercent);
};
