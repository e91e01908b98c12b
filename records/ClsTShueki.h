#pragma once

#include "db/TableRecordOf.h"

#include <QString>

// One row of T_SHUEKI: the result of the income approach of an income node
// (report, node), with the summary figures of its DCF calculation.
class ClsTShueki : public TableRecordOf<ClsTShueki> {
public:
    // Columns of T_SHUEKI in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_HYOKA_RIYU_BUN", "評価理由", "Memo", 0, 0},
        {5, "F_HYOKA_KBN", "評価手法", "Double", 0, 0},
        {6, "F_SO_SHUEKI", "総収益", "Double", 0, 0},
        {7, "F_SO_HIYO", "総費用", "Double", 0, 0},
        {8, "F_HIYO_RITU", "費用率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {9, "F_JUN_SHUEKI", "純収益", "Double", 0, 0},
        {10, "F_YATIN_RITU", "家賃等補正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {11, "F_RATE", "還元利回り", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {12, "F_SONOTA_RITU", "その他補正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {13, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
        {14, "F_SHUEKI_KAKAKU", "収益価格", "Double", 0, 0},
        {15, "F_SONOTA_BUN", "その他文章", "Memo", 0, 0},
        {16, "F_TENBAI_NEN", "転売時期", "Long", 0, 0},
        {17, "F_JUNSHUEKI_GENKA_TTL", "純収益現価合計", "Double", 0, 0},
        {18, "F_JUNSHUEKI_GENKA_WARI", "純収益現価割合", "Double", 0, 0},
        {19, "F_N_SHOMI_JUNSHUEKI", "n年目正味純収益", "Double", 0, 0},
        {20, "F_TR", "最終還元利回り", "Double", 0, 0},
        {21, "F_FUKKI_SISAN", "復帰価格試算", "Double", 0, 0},
        {22, "F_FUKKI_KAKAKU", "復帰価格", "Double", 0, 0},
        {23, "F_FUKURI_GENKA", "複利現価率", "Double", 0, 0},
        {24, "F_FUKURI_SHUKA", "複利終価", "Double", 0, 0},
        {25, "F_FUKKI_GENKA_TTL", "復帰現価合計", "Double", 0, 0},
        {26, "F_FUKKI_GENKA_WARI", "復帰現価割合", "Double", 0, 0},
        {27, "F_JUN_SHUEKI_CHK", "純収益印字チェック", "Integer", 0, 0},
    };

    ClsTShueki();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;

    // Caption of the income method F_HYOKA_KBN 0 to 3, as the method buttons
    // show it; the empty text for any other code.
    static QString MethodCaption(int hyokaKbn);

    // DCF figures. Rates are in percent; a zero divisor gives 0.
    // F_FUKURI_SHUKA: 1 / (1 + discount rate)^(n - 1).
    static double FukuriShuka(double discountRatePercent, double resaleYear);
    // F_FUKKI_SISAN: the year-n net income capitalised at the terminal rate.
    static double FukkiSisan(double netIncomeYearN, double terminalRatePercent);
    // F_JUNSHUEKI_GENKA_WARI, F_FUKKI_GENKA_WARI: a present value as a
    // percentage of the income price, one decimal.
    static double GenkaWari(double presentValue, double incomePrice);
};
