#pragma once

#include "db/TableRecordOf.h"
#include "platform/vb/Variant.h"

#include <vector>

// One row of T_SHYODAI: the settings and header data of the DCF sheet of an
// income node (report, node); one row per node, read and written through the
// index "F_LINK_CODE" (ReadLinkRow, WriteLinkRow). The record has no defaults
// and is not cleared when it is created: its values stay unset (read as 0 or "")
// until set. F_TIKA_KAI holds the floors above ground and F_TIJO_KAI those
// below, as their titles say; F_FUKURI_SHUKA holds the discount rate in percent.
class ClsTSHyodai : public TableRecordOf<ClsTSHyodai> {
public:
    // Columns of T_SHYODAI in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_HYOKA_TYPE", "評価種類", "Integer", 0, 0},
        {5, "F_HYOKA_JOTAI", "評価状態", "Integer", 0, 0},
        {6, "F_KAKAKU_JITEN", "価格時点", "String", 20, 100},
        {7, "F_TENBAI_NEN", "転売時期", "Long", 0, 0},
        {8, "F_KENTIKU_KIKAN", "建築期間", "Long", 0, 0},
        {9, "F_ADDRESS", "所在地", "String", 60, 255},
        {10, "F_TOTI_MEN", "土地面積", "Double", 0, 0},
        {11, "F_NOBE_MEN", "延床面積", "Double", 0, 0},
        {12, "F_YUKO_RITU", "有効率", "Double", 0, 0},
        {13, "F_YUKO_MEN", "有効面積", "Double", 0, 0},
        {14, "F_YOTO", "用途", "String", 40, 255},
        {15, "F_KOZO_CODE", "構造コード", "Long", 0, 0},
        {16, "F_KOZO", "構造", "String", 6, 255},
        {17, "F_TIKA_KAI", "地上階数", "Long", 0, 0},
        {18, "F_TIJO_KAI", "地下階数", "Long", 0, 0},
        {19, "F_KENTIKU_NEN", "建築年月", "String", 10, 255},
        {20, "F_TIKU_NEN", "建築年数", "Long", 0, 0},
        {21, "F_TOTI_TNAKA", "土地単価", "Double", 0, 0},
        {22, "F_TOTI_SOGAKU", "土地総額", "Double", 0, 0},
        {23, "F_TATE_TANKA", "建物再調達原価単価", "Double", 0, 0},
        {24, "F_TATE_SOGAKU", "建物再調達原価総額", "Double", 0, 0},
        {25, "F_KUTAI_NEN", "駆体耐用年数", "Long", 0, 0},
        {26, "F_SETUBI_NEN", "設備耐用年数", "Long", 0, 0},
        {27, "F_KUTAI_WARI", "駆体割合", "Double", 0, 0},
        {28, "F_SETUBI_WARI", "設備割合", "Double", 0, 0},
        {29, "F_KANSATU_GENKA", "観察原価", "Double", 0, 0},
        {30, "F_KONYU_WARI", "購入費用割合", "Double", 0, 0},
        {31, "F_TESU_WARI", "転売手数料", "Double", 0, 0},
        {32, "F_HYOJUN_NEN", "標準年度", "Long", 0, 0},
        {33, "F_KUSITU_WARI", "空室率", "Double", 0, 0},
        {34, "F_HOSHO_ZAN", "価格時点保証金残高", "Double", 0, 0},
        {35, "F_TATE_KEIHI", "建物取得経費", "Double", 0, 0},
        {36, "F_CALC_MODE", "建築費の計上方法", "Integer", 0, 0},
        {37, "F_FUKURI_SHUKA", "複利終価", "Double", 0, 0},
        {38, "F_JIKO_WARI", "自己資本割引率", "Double", 0, 0},
        {39, "F_DCR", "DCR", "Double", 0, 0},
        {40, "F_KARI_KIKAN", "借入期間", "Double", 0, 0},
        {41, "F_KARI_KINRI", "借入金利", "Double", 0, 0},
        {42, "F_GANRI_RITU", "元利逓増償還率", "Double", 0, 0},
        {43, "F_FORMAT_KBN", "ﾌｫｰﾏｯﾄ区分", "Integer", 0, 0},
        {44, "F_KOJI_GGG", "公示年号", "String", 4, 255},
        {45, "F_KOJI_GGG_CODE", "公示年号コード", "Long", 0, 0},
        {46, "F_KOJI_NEN", "公示年", "Long", 0, 0},
        {47, "F_KEN_CODE", "県コード", "Long", 0, 0},
        {48, "F_KEN", "県", "String", 20, 255},
        {49, "F_SIKU_CODE", "市区町村コード", "Long", 0, 0},
        {50, "F_SIKU", "市区町村", "String", 16, 255},
        {51, "F_TAKU_NO1", "宅地番号1", "String", 20, 255},
        {52, "F_TAKU_NO2", "宅地番号2", "Long", 0, 0},
        {53, "F_TAKU_NO3", "宅地番号3", "Long", 0, 0},
        {54, "F_HYOKAIN_CODE", "評価員コード", "Long", 0, 0},
        {55, "F_HYOKAIN", "評価員", "String", 20, 255},
        {56, "F_BUNKAKAI_CODE", "分科会コード", "Long", 0, 0},
        {57, "F_BUNKAKAI", "分科会", "String", 16, 255},
        {58, "F_YOTO_CODE", "土地用途コード", "Long", 0, 0},
        {59, "F_KYOEKI_CHK", "共益費チェック", "Integer", 0, 0},
        {60, "F_HOSHO_CHK", "保証金チェック", "Integer", 0, 0},
        {61, "F_KENRI_CHK", "権利金チェック", "Integer", 0, 0},
        {62, "F_SIKI_CHK", "敷金チェック", "Integer", 0, 0},
        {63, "F_TYUSHA_DAI", "駐車場台数", "Integer", 0, 0},
        {64, "F_TYUSHA_TANKA", "駐車場代", "Double", 0, 0},
        {65, "F_TYUSHA_KIN", "駐車場収入", "Double", 0, 0},
        {66, "F_SONOTA_SHU", "その他", "String", 100, 255},
        {67, "F_SONOTA_TUKI", "その他月額", "Double", 0, 0},
        {68, "F_SONOTA_NEN", "その他年額", "Double", 0, 0},
        {69, "F_INPUT_CHK11", "手入力チェック1", "Integer", 0, 0},
        {70, "F_INPUT_CHK12", "手入力チェック2", "Integer", 0, 0},
        {71, "F_INPUT_CHK13", "手入力チェック3", "Integer", 0, 0},
        {72, "F_INPUT_CHK14", "手入力チェック4", "Integer", 0, 0},
        {73, "F_INPUT_CHK15", "手入力チェック5", "Integer", 0, 0},
        {74, "F_INPUT_CHK6", "手入力チェック6", "Integer", 0, 0},
        {75, "F_INPUT_CHK7", "手入力チェック7", "Integer", 0, 0},
        {76, "F_NEN_KEIJO11", "年毎計上1", "Integer", 0, 0},
        {77, "F_NEN_KEIJO12", "年毎計上2", "Integer", 0, 0},
        {78, "F_NEN_KEIJO13", "年毎計上3", "Integer", 0, 0},
        {79, "F_NEN_KEIJO14", "年毎計上4", "Integer", 0, 0},
        {80, "F_NEN_KEIJO15", "年毎計上5", "Integer", 0, 0},
        {81, "F_FUKURI_CHK", "複利計算チェック", "Integer", 0, 0},
        {82, "F_KYOEKI_RITU", "標準共益費率", "Double", 0, 0},
        {83, "F_TOTI_INPUT_CHK", "土地手入力チェック", "Integer", 0, 0},
        {84, "F_TATE_INPUT_CHK", "建物手入力チェック", "Integer", 0, 0},
        {85, "F_SHUZEN_INPUT_CHK", "修繕費手入力チェック", "Integer", 0, 0},
        {86, "F_TOTI_ZEI", "土地税額", "Double", 0, 0},
        {87, "F_TOTI_KOSO", "公租公課土地", "Double", 0, 0},
        {88, "F_KOZEI", "固税", "Double", 0, 0},
        {89, "F_TOZEI", "都税", "Double", 0, 0},
        {90, "F_TATE_ZEI", "建物税額", "Double", 0, 0},
        {91, "F_TATE_KOSO", "公租公課建物", "Double", 0, 0},
        {92, "F_SEKKEI_RITU", "設計管理料率", "Double", 0, 0},
        {93, "F_INPUT_CHK21", "手入力チェック1", "Integer", 0, 0},
        {94, "F_INPUT_CHK22", "手入力チェック2", "Integer", 0, 0},
        {95, "F_INPUT_CHK25", "手入力チェック5", "Integer", 0, 0},
        {96, "F_SAIYO_TIN1", "採用賃料1", "Integer", 0, 0},
        {97, "F_SAIYO_TIN2", "採用賃料2", "Integer", 0, 0},
        {98, "F_SAIYO_TIN3", "採用賃料3", "Integer", 0, 0},
        {99, "F_NEN_KEIJO21", "年毎計上1", "Integer", 0, 0},
        {100, "F_BOSHU_INPUT_CHK", "募集経費手入力チェック", "Integer", 0, 0},
        {101, "F_SAIYO_TIN4", "採用賃料4", "Integer", 0, 0},
        {102, "F_TOTI_HENDO_RITU", "土地価格変動率", "Double", 0, 0},
        {103, "F_TATE_HENDO_RITU", "建物価格変動率", "Double", 0, 0},
        {104, "F_KAKAKU_HENDO_RITU", "価格変動率", "Double", 0, 0},
        {105, "F_KONYU_HIYO", "購入費用", "Double", 0, 0},
        {106, "F_INPUT_CHK52", "積算価格手入力チェック", "Integer", 0, 0},
        {107, "F_JUNSHUEKI_GENKA_TTL", "純収益現価合計", "Double", 0, 0},
        {108, "F_JUNSHUEKI_GENKA_WARI", "純収益現価割合", "Double", 0, 0},
        {109, "F_N_SHOMI_JUNSHUEKI", "n年目正味純収益", "Double", 0, 0},
        {110, "F_TR", "最終還元利回り", "Double", 0, 0},
        {111, "F_FUKKI_SISAN", "復帰価格試算", "Double", 0, 0},
        {112, "F_FUKKI_KAKAKU", "復帰価格", "Double", 0, 0},
        {113, "F_FUKURI_GENKA", "複利現価率", "Double", 0, 0},
        {114, "F_FUKKI_GENKA_TTL", "復帰現価合計", "Double", 0, 0},
        {115, "F_FUKKI_GENKA_WARI", "復帰現価割合", "Double", 0, 0},
        {116, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
        {117, "F_SHUEKI_KAKAKU", "収益価格", "Double", 0, 0},
        {118, "F_YUKA_MEN_TTL", "床面積計", "Double", 0, 0},
        {119, "F_SHOKI_TOSI_CHK", "初期投資手入力チェック", "Integer", 0, 0},
        {120, "F_SHOKI_TOSI", "初期投資", "Double", 0, 0},
        {121, "F_TUIKI_BUN", "追記文章", "Memo", 0, 0},
        {122, "F_DCF_BUN", "DCF文章", "Memo", 0, 0},
    };

    ClsTSHyodai();
    static const schema::TableDef& tableDef();

    // One cell of the document print's overview grid.
    struct PrintCell {
        int col;  // grid column (1-based)
        int row;  // grid row (1-based)
        vb::Variant value;
    };
    // The record laid out as title and value pairs: columns 1 to 30 of the
    // record into grid columns 1 (ColTitle) and 2 (COLDATA), 31 to 60 into
    // columns 3 and 4, and so on; record column k stands in grid row
    // (k - 1) mod 30 + 1.
    std::vector<PrintCell> DocumentPrintCells() const;
    static constexpr int kPrintRowsPerPair = 30;

    // F_HYOKA_TYPE as the screen reads it: 0 existing rental building, any
    // other value 1 vacant land.
    static int HyokaTypeCode(double hyokaType);
    // F_FORMAT_KBN as the screen reads it: only 1 is 1 ("調査"), anything else 0 ("公示").
    static int FormatKbnCode(double formatKbn);
    // F_GANRI_RITU: i + i / ((1 + i)^n - 1), i the loan rate as a fraction, n the
    // loan period in years; 0 when the divisor is 0.
    static double GanriRitu(double loanRatePercent, double loanYears);
};
