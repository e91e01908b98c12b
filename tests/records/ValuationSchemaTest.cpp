// The column tables and indexes of the valuation and income records, checked
// against the titles, types, sizes and defaults written out here.
#include "db/TableSchema.h"
#include "records/ValuationTables.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <map>

namespace {

// One line per column: name|title|type|length|DB size|default ("@era": the era of today).
// T_HYOJUN
const char* const kHyojun = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_JIREI_KBN|事例区分|Integer|0|0|
F_KEN_CODE|県コード|Double|0|0|
F_KEN|県|String|60|100|
F_SIKU_CODE|市区町村コード|Double|0|0|
F_SIKU|市区町村|String|60|100|
F_JIREI_NAME1|事例番号1|String|60|100|
F_JIREI_NAME2|事例番号2|Double|0|0|
F_JIREI_NAME3|事例番号3|Double|0|0|
F_ADDRESS|所在|String|60|100|
F_ADDRESS2|住居表示|String|60|100|
F_TIMOKU|地目|String|20|100|
F_TISEKI|地積|Double|0|0|
F_JIREI_KAKAKU|事例価格|Double|0|0|
F_ITI|位置|String|60|100|
F_JITEN_NENGO_CODE|価格時点年号コード|Long|0|0|
F_JITEN_NENGO|価格時点年号|String|20|100|@era
F_JITEN_NEN|価格時点年|Long|0|0|
F_JITEN_TUKI|価格時点月|Integer|0|0|1
F_JITEN_HI|価格時点日|Integer|0|0|1
F_JITEN_YYYYMMDD|価格時点西暦|String|60|100|
F_KYOKYU_SHORI|供給処理施設|String|60|100|
F_SETUMEN_DORO|接面街路|String|60|100|
F_KUIKI_KBN_CODE|区域区分コード|Double|0|0|
F_KUIKI_KBN|区域区分|String|60|100|
F_YOTO_KUIKI_CODE|用途区域コード|Double|0|0|
F_YOTO_KUIKI|用途区域|String|60|100|
F_KENPEI_RITU1|指定建ぺい率|Double|0|0|
F_KENPEI_RITU2|基準建ぺい率|Double|0|0|
F_YOSEKI_RITU1|指定容積率|Double|0|0|
F_YOSEKI_RITU2|基準容積率|Double|0|0|
F_TIIKI_GAIYO|地域の概要|String|60|100|
F_JITEN_RITU|時点修正率|Double|0|0|100
F_HENDO_KBN|変動率区分|Integer|0|0|1
F_TUKISU|月数|Long|0|0|
F_HENDO_RITU|変動率|Double|0|0|
F_HYOJUN_RITU|標準化補正率|Double|0|0|100
F_TIIKI_RITU|地域格差率|Double|0|0|100
F_HYOJUN_KAKAKU|標準価格|Double|0|0|
F_TAIZEN_RITU|対前年変動率|Double|0|0|
F_JITEN_BUN|時点修正文章|Memo|0|0|
F_HYOJUN_BUN|標準化補正文章|Memo|0|0|
F_TIIKI_BUN|地域格差文章|Memo|0|0|
F_HOSEI_BUN|補正率文章|Memo|0|0|
F_TETE_BUN|建付地補正率文章|Memo|0|0|
F_SARA_BUN|更地補正率文章|Memo|0|0|
F_TOTI_RIYU_BUN|土地価格の評価理由|Memo|0|0|
F_SARA_RIYU_BUN|更地価格の評価理由|Memo|0|0|
F_RIYO_GENKYO|利用の現況|Memo|0|0|
F_SHUHEN_RIYO|周辺の利用の現況|Memo|0|0|
F_HANSHUTU_TITEN|搬出地点|String|20|255|
F_HANSHUTU_KYORI|搬出距離|String|20|255|
F_HANSHUTU_JOKYO|搬出地点状況|String|20|255|
F_EKI_NAME|最寄り駅名|String|20|255|
F_EKI_KYORI|最寄り駅距離|String|20|255|
F_SHURAKU_NAME|集落名|String|20|255|
F_SHURAKU_KYORI|集落距離|String|20|255|
F_ITIBA_NAME|市場名|String|20|255|
F_ITIBA_KYORI|市場距離|String|20|255|
F_SHINRIN|森林法|String|20|255|
F_SIZEN_KOEN|自然公園法|String|20|255|
F_HOAN_RIN|保安林|String|20|255|
F_KAIHATU_KYOKA|開発許可|String|20|255|
F_SONOTA_KISEI|その他の規制|String|20|255|
F_YOTOSITEI_SONOTA|用途指定その他|String|120|255|
)";

// T_JIREI
const char* const kJirei = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_KANRI_NO1|管理番号1|String|60|255|
F_KANRI_NO2|管理番号2|Long|0|0|
F_JIREI_NO1|事例番号1|String|60|255|
F_JIREI_NO2|事例番号2|Long|0|0|
F_JIREI_NO3|事例番号3|Long|0|0|
F_JIREI_KIGO|事例記号|String|4|100|
F_JIREI_KAKAKU|事例価格|Double|0|0|
F_JITEN_NENGO_CODE|価格時点年号コード|Long|0|0|
F_JITEN_NENGO|価格時点年号|String|20|100|
F_JITEN_NEN|価格時点年|Long|0|0|
F_JITEN_TUKI|価格時点月|Integer|0|0|
F_JITEN_HI|価格時点日|Integer|0|0|
F_JIJO_RITU|事情補正|Double|0|0|
F_HENDO_KBN|変動率区分|Integer|0|0|
F_TUKISU|月数|Long|0|0|
F_HENDO_RITU|変動率|Double|0|0|
F_JITEN_RITU|時点修正率|Double|0|0|100
F_HYOJUN_RITU|標準化補正率|Double|0|0|100
F_TIIKI_RITU|地域格差率|Double|0|0|100
F_HINTO_RITU|建物品等|Double|0|0|100
F_SISAN_KAKAKU|試算価格|Double|0|0|
)";

// T_HIJUN
const char* const kHijun = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_HIJUN_BUN|比準文章|Memo|0|0|
F_TUIKI_BUN|追記文章|Memo|0|0|
F_HYOKI_KBN|標準基準区分|Integer|0|0|
F_KAISU|標準階数|Integer|0|0|
F_CHUYO_KAKAKU|中庸値|Double|0|0|
F_HYOJUN_HIJUN|標準階の比準価格|Double|0|0|
)";

// T_JITEN
const char* const kJiten = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_COL|列番号|Long|0|0|
F_DATE_START|開始日|String|20|100|
F_DATE_END|終了日|String|20|100|
F_MONTH|月数|Double|0|0|
F_HENDO_RITU|変動率|Double|0|0|
F_JITEN_RITU|時点修正率|Double|0|0|
)";

// T_KOBETU
const char* const kKobetu = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KAKUSA_KBN|格差区分|Integer|0|0|
F_COL|列番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_YOIN_JOKEN_CODE|条件コード|Long|0|0|
F_YOIN_JOKEN|条件名|String|10|255|
F_WASEKI_KBN|和積区分|Integer|0|0|
F_JIREI_DATA|事例データ|String|100|255|
F_KAKUSA|格差|String|10|20|
)";

// T_SONOTA_KOJO
const char* const kSonotaKojo = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KBN|区分|Integer|0|0|
F_ROW|行番号|Long|0|0|
F_DATA|内容|String|100|255|
F_KIN|金額|Double|0|0|
)";

// T_SHUEKI
const char* const kShueki = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_HYOKA_RIYU_BUN|評価理由|Memo|0|0|
F_HYOKA_KBN|評価手法|Double|0|0|
F_SO_SHUEKI|総収益|Double|0|0|
F_SO_HIYO|総費用|Double|0|0|
F_HIYO_RITU|費用率|Double|0|0|1
F_JUN_SHUEKI|純収益|Double|0|0|
F_YATIN_RITU|家賃等補正|Double|0|0|1
F_RATE|還元利回り|Double|0|0|1
F_SONOTA_RITU|その他補正|Double|0|0|1
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_SHUEKI_KAKAKU|収益価格|Double|0|0|
F_SONOTA_BUN|その他文章|Memo|0|0|
F_TENBAI_NEN|転売時期|Long|0|0|
F_JUNSHUEKI_GENKA_TTL|純収益現価合計|Double|0|0|
F_JUNSHUEKI_GENKA_WARI|純収益現価割合|Double|0|0|
F_N_SHOMI_JUNSHUEKI|n年目正味純収益|Double|0|0|
F_TR|最終還元利回り|Double|0|0|
F_FUKKI_SISAN|復帰価格試算|Double|0|0|
F_FUKKI_KAKAKU|復帰価格|Double|0|0|
F_FUKURI_GENKA|複利現価率|Double|0|0|
F_FUKURI_SHUKA|複利終価|Double|0|0|
F_FUKKI_GENKA_TTL|復帰現価合計|Double|0|0|
F_FUKKI_GENKA_WARI|復帰現価割合|Double|0|0|
F_JUN_SHUEKI_CHK|純収益印字チェック|Integer|0|0|
)";

// T_SHUEKIUTI
const char* const kShuekiUti = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_RINRYO_KBN|賃料区分|Integer|0|0|
F_RINRYO_TUKI|月額支払い賃料|Double|0|0|
F_RINRYO_TTL|年額支払い賃料|Double|0|0|
F_CHUSHA_TUKI|月額駐車場|Double|0|0|
F_CHUSHA_TTL|年額駐車場|Double|0|0|
F_KYOEKI_TUKI|月額共益費|Double|0|0|
F_KYOEKI_TTL|年額共益費|Double|0|0|
F_HOSHO_KIN|保証金運用益|Double|0|0|
F_HOSHO_RITU|保証金運用益の修正率|Double|0|0|
F_HOSHO_TTL|保証金運用益の計|Double|0|0|
F_KENRI_NEN|権利金償却年数|Double|0|0|
F_KENRI_RIMAWARI|権利金利回り|Double|0|0|
F_KENRI_KIN|権利金|Double|0|0|
F_KENRI_RITU|権利金の運用率|Double|0|0|
F_KENRI_TTL|権利金の計|Double|0|0|
F_SONOTA_S_TEXT|その他収入|String|255|255|
F_SONOTA_S_TTL|その他収入の計|Double|0|0|
F_SHUEKI_TTL|純収益|Double|0|0|
F_SHUZEN_TTL|修繕費計|Double|0|0|
F_SHUZEN_RITU|修繕費補正率|Double|0|0|
F_IJI_TTL|維持管理計|Double|0|0|
F_IJI_RITU|維持管理補正率|Double|0|0|
F_KOSO_TOTI_TTL|公租公課（土地）計|Double|0|0|
F_KOSO_TOTI_TEXT|公租公課（土地）|String|255|255|
F_KOSO_TATE_TTL|公租公課（建物）計|Double|0|0|
F_KOSO_TATE_TITU1|公租公課（建物）割合|Double|0|0|
F_KOSO_TATE_TITU2|公租公課（建物）|Double|0|0|
F_SONGAI_TTL|損害保険料計|Double|0|0|
F_SONGAI_RITU|損害保険料|Double|0|0|
F_KASI_TTL|貸倒準備金計|Double|0|0|
F_KASI_TEXT|貸倒準備金|String|255|255|
F_AKI_TTL|空室損失計|Double|0|0|
F_AKI_RITU|空室損失|Double|0|0|
F_TORIKOWASI_TTL|取壊し費用計|Double|0|0|
F_TORIKOWASI_RITU|取壊し費用|Double|0|0|
F_SONOTA_H_TEXT|その他費用|String|255|255|
F_SONOTA_H_TTL|その他費用の計|Double|0|0|
F_HIYO_TTL|総費用|Double|0|0|
F_KEIHI_RITU|経費率|Double|0|0|
F_TATE_SHOKITOSI|建物初期投資額|Double|0|0|
F_TATE_SHOKITOSI_A|建物初期投資額単価|Double|0|0|
F_YUKA_MEN_TTL|床面積計|Double|0|0|
F_SEKKEI_KANRI|設計管理料|Double|0|0|
F_JUN_SHUEKI|純収益|Double|0|0|
F_JUN_SHUEKI1|純収益1|Double|0|0|
F_RATE|還元利回り|Double|0|0|
F_ARA_R|粗利回り|Double|0|0|
F_SHUEKI_KAKAKU1|収益価格1|Double|0|0|
F_SHUEKI_KAKAKU2|収益価格2|Double|0|0|
F_SHUEKI_KAKAKU3|収益価格3|Double|0|0|
)";

// T_SHUEKIUTINO2
const char* const kShuekiUtiNo2 = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_SYOZAI|所在地番|String|255|255|
F_TATEMONONAME|建物の名称|String|255|255|
F_SYURUI|種類|String|255|255|
F_KOUZOU|構造|String|255|255|
F_NOBEYUKA|延床面積|Double|0|0|
F_KEIKA_NEN|経過年数|Double|0|0|
F_TAIYOU_NEN|総耐用年数|Double|0|0|
F_ZANZON_NEN|残存耐用年数|Double|0|0|
F_CHIKU_NEN|築年数経過率|Double|0|0|
F_TOCHIMEN|土地面積|Double|0|0|
F_KIYUNYOUSEKI|基準容積率|Double|0|0|
F_YOUSEKISHIYOU|容積使用率|Double|0|0|
F_SAIYOUCHINRYOU|（AorA'）採用賃料|Double|0|0|
F_KYOUEKIHI|Ｂ共益費等|Double|0|0|
F_YUKOUSOU_SYUUEKI|有効総収益(想定賃料含)|Double|0|0|
F_SOUTEIRITU|想定率|Double|0|0|
F_SOUTEICHIN_BUN|想定賃料採用の理由|Memo|0|0|
F_SYUZEN_KIN|修繕費|Double|0|0|
F_SYUZEN_RITU|修繕費経費率|Double|0|0|
F_IJIKANRI_KIN|維持管理費|Double|0|0|
F_IJIKANRI_RITU|維持管理費経費率|Double|0|0|
F_KOUSOTOCHI_KIN|公租公課土地|Double|0|0|
F_KOUSOTOCHI_RITU|公租公課土地経費率|Double|0|0|
F_KOUSOTATE_KIN|公租公課建物|Double|0|0|
F_KOUSOTATE_RITU|公租公課建物経費率|Double|0|0|
F_SONGAI_KIN|損害保険料|Double|0|0|
F_SONGAI_RITU|損害保険料経費率|Double|0|0|
F_KUUSHITU_KIN|空室損失|Double|0|0|
F_KUUSHITU_RITU|空室損失経費率|Double|0|0|
F_SONOTA1_KOUMOKU|その他1項目|String|255|255|
F_SONOTA1_KIN|その他1|Double|0|0|
F_SONOTA1_RITU|その他1経費率|Double|0|0|
F_SONOTA2_KOUMOKU|その他2項目|String|255|255|
F_SONOTA2_KIN|その他2|Double|0|0|
F_SONOTA2_RITU|その他2経費率|Double|0|0|
F_GOUKEI_KIN|合計|Double|0|0|
F_GOUKEI_RITU|合計経費率|Double|0|0|
F_TATE_SEKI|建物積算価格|Double|0|0|
F_TOCHITATE_SEKI|土地建物積算価格|Double|0|0|
F_HYOUJYUN_RIMAWARI|標準的還元利回り|Double|0|0|
F_KOBETU_RISUKU|個別リスク|Double|0|0|
F_SAIYOU_RIMAWARI|採用還元利回り|Double|0|0|
F_RIMAWARI_BUN|還元利回りの決定|Memo|0|0|
F_SHUEKI_YUUKOU|有効総収益|Double|0|0|
F_SHUEKI_SOUHIYOU|総費用|Double|0|0|
F_SHUEKI_JYUNSYUEKI1|純収益|Double|0|0|
F_SHUEKI_JYUNSYUEKI2|純収益(再掲)|Double|0|0|
F_SHUEKI_KANGENRIMAWARI|還元利回り|Double|0|0|
F_SHUEKI_KAKAKU1|収益価格1|Double|0|0|
F_SHUEKI_KAKAKU2|収益価格2|Double|0|0|
)";

// T_CHINRYO
const char* const kChinryo = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_MEISHO|名称|String|20|255|
F_KIJUN_KBN|基準階区分|Integer|0|0|
F_KUBUN|区分|String|20|20|
F_UE|上階|Double|0|0|
F_SITA|下階|Double|0|0|
F_BAI|階数倍|Double|0|0|
F_TOKI_MEN|登記簿面積|Double|0|0|
F_TIN_MEN|賃貸面積|Double|0|0|
F_TIN_TAN_1|可能月額賃料㎡単価|Double|0|0|
F_TIN_KIN_1|可能月額賃料|Double|0|0|
F_KYOEKI_TAN_1|可能共益費㎡単価|Double|0|0|
F_KYOEKI_KIN_1|可能共益費|Double|0|0|
F_TIN_TOTAL_1|可能賃料合計|Double|0|0|
F_TIN_TAN_2|実際月額賃料㎡単価|Double|0|0|
F_TIN_KIN_2|実際月額賃料|Double|0|0|
F_KYOEKI_TAN_2|実際共益費㎡単価|Double|0|0|
F_KYOEKI_KIN_2|実際共益費|Double|0|0|
F_TIN_TOTAL_2|実際賃料合計|Double|0|0|
F_TIN_TAN_3|自用月額賃料㎡単価|Double|0|0|
F_TIN_KIN_3|自用月額賃料|Double|0|0|
F_KYOEKI_TAN_3|自用共益費㎡単価|Double|0|0|
F_KYOEKI_KIN_3|自用共益費|Double|0|0|
F_TIN_TOTAL_3|自用賃料合計|Double|0|0|
F_KUSITU_RITU|空室率|Double|0|0|
F_KUSITU_RITU2|空室率自用含まず|Double|0|0|
F_KU_CHK|空室チェック|Integer|0|0|
F_YATIN_TXT|家賃内容|String|20|255|
F_SIKI_TUKI|敷金月数|Double|0|0|
F_SIKI_KIN|敷金|Double|0|0|
F_JIKI_TXT|賃貸借時期|String|30|255|
F_TOKKI|特記事項|String|30|255|
F_HOSHO_MON_1|可能保証月数|Double|0|0|
F_HOSHO_KIN_1|可能保証金|Double|0|0|
F_KEN_MON_1|可能権利月数|Double|0|0|
F_KEN_KIN_1|可能権利金|Double|0|0|
F_HOSHO_MON_2|実際保証月数|Double|0|0|
F_HOSHO_KIN_2|実際保証金|Double|0|0|
F_KEN_MON_2|実際権利月数|Double|0|0|
F_KEN_KIN_2|実際権利金|Double|0|0|
F_HOSHO_MON_3|自用保証月数|Double|0|0|
F_HOSHO_KIN_3|自用保証金|Double|0|0|
F_KEN_MON_3|自用権利月数|Double|0|0|
F_KEN_KIN_3|自用権利金|Double|0|0|
)";

// T_CHINRYONO2
const char* const kChinryoNo2 = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_MEISHO|名称|String|20|255|
F_KIJUN_KBN|基準階区分|Integer|0|0|
F_KUBUN|区分|String|20|20|
F_UE|上階|Double|0|0|
F_SITA|下階|Double|0|0|
F_BAI|階数倍|Double|0|0|
F_YUKA_MEN|床面積|Double|0|0|
F_CHIN_MEN|賃貸面積|Double|0|0|
F_TUKIGAKU_CHIN|月額支払賃料|Double|0|0|
F_KYOUEKIHI|共益費等|Double|0|0|
F_SOUTEI_CHIN|想定賃料|Double|0|0|
F_SAIYOU_CHIN|採用賃料|Double|0|0|
)";

// T_CHINTAI
const char* const kChintai = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_SENYU_NENGO_CODE|占有年号コード|Long|0|0|
F_SENYU_NENGO|占有年号|String|20|100|
F_SENYU_NEN|占有年|Long|0|0|
F_SENYU_TUKI|占有月|Integer|0|0|
F_SENYU_HI|占有日|Integer|0|0|
F_KEIYAKU_NENGO_CODE|契約年号コード|Long|0|0|
F_KEIYAKU_NENGO|契約年号|String|20|100|
F_KEIYAKU_NEN|契約年|Long|0|0|
F_KEIYAKU_TUKI|契約月|Integer|0|0|
F_KEIYAKU_HI|契約日|Integer|0|0|
F_SENYU_KENGEN|占有権原|String|20|100|
F_KEIYAKU_NENSU|契約年数|Double|0|0|
F_SAISIN1_NENGO_CODE|最新1年号コード|Long|0|0|
F_SAISIN1_NENGO|最新1年号|String|20|100|
F_SAISIN1_NEN|最新1年|Long|0|0|
F_SAISIN1_TUKI|最新1月|Integer|0|0|
F_SAISIN1_HI|最新1日|Integer|0|0|
F_SAISIN2_NENGO_CODE|最新2年号コード|Long|0|0|
F_SAISIN2_NENGO|最新2年号|String|20|100|
F_SAISIN2_NEN|最新2年|Long|0|0|
F_SAISIN2_TUKI|最新2月|Integer|0|0|
F_SAISIN2_HI|最新2日|Integer|0|0|
F_KOSIN_KBN|更新種別|String|20|100|
F_KASI_NAME|貸主|String|28|100|
F_KARI_NAME|借主|String|28|100|
F_SENYU_NAME|占有者|String|28|100|
F_TUKI_TINRYO|月額賃料|Double|0|0|
F_ITIJI_KIN|一時金|Double|0|0|
F_HENKAN|返還|String|40|255|
F_TOKU_BUN|特約|Memo|0|0|
F_BIKO_BUN|備考|Memo|0|0|
)";

// T_RATE_ROW
const char* const kRate = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KBN|区分|Integer|0|0|
F_ROW|行番号|Long|0|0|
F_DATA|内容|String|100|255|
F_RATE|利回り|Double|0|0|
)";

// T_RATE
const char* const kDRate = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_HYOJUN_RATE|標準的利回り|Double|0|0|
F_TOSI_KIKAN|投資期間|Double|0|0|
F_KOKUSAI|国債|Double|0|0|
F_SHASAI|社債|Double|0|0|
F_KASI_KINRI|貸出金利|Double|0|0|
F_RISK|リスクプレミアム|Double|0|0|
F_ANZEN|安全性|Double|0|0|
F_RYUDO|流動性|Double|0|0|
F_SONOTA|その他|Double|0|0|
F_YOTO_HOSEI|全国地域用途補正|Double|0|0|
F_TIIKI|地域|String|60|255|
F_YOTO_TIKU|用途地区|String|60|255|
F_YOIN_HOSEI|用途要因補正|Double|0|0|
F_YOTO|用途|String|60|255|
F_SIJO_RISK|市場リスク|Double|0|0|
F_JIGYO_RISK|事業リスク|Double|0|0|
F_SONOTA_RISK|その他リスク|Double|0|0|
F_R1|ｒ1|Double|0|0|
F_SIJO_HOSEI|市場補正|Double|0|0|
F_KOBETU_YOIN|個別的要因|Double|0|0|
F_KOBETU_NAIYO|個別内容|String|60|255|
F_R2|ｒ2|Double|0|0|
F_SEYAKU_JOKEN|制約条件|Double|0|0|
F_SEIYAKU_NAIYO|制約内容|String|60|255|
F_RATE|還元利回り|Double|0|0|
F_TOSI_RATE|一般投資利回り|Double|0|0|
F_TORI_JIREI|取引事例|Double|0|0|
F_TAKKEN|宅建業者|Double|0|0|
F_TOSI|投資家|Double|0|0|
F_GAIJIN_TOSI|外人投資家|Double|0|0|
F_KOSEI_WARI|構成割合|Double|0|0|
F_KEIZAI_NEN|経済耐用年数|Double|0|0|
F_NEN_SHOKYAKU|年間償却率|Double|0|0|
F_NEN_GERAKU|年間下落率|Double|0|0|
F_R1_HIJU|ｒ1比重|Double|0|0|
F_R2_HIJU|ｒ2比重|Double|0|0|
F_WARI|割引率|Double|0|0|
F_CHOSEI_WARI|調整後割引率|Double|0|0|
)";

// T_RATET
const char* const kDRateT = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_A1|α1|Double|0|0|
F_A1_NAIYO|α1内容|String|60|255|
F_SN|Ｓn|Double|0|0|
F_TEN_WARI|転売構成割合|Double|0|0|
F_TEN_NEN|転売経済耐用年数|Double|0|0|
F_TEN_RITU|転売年間償却率|Double|0|0|
F_SHOKYAKU_RITU|償還基金率|Double|0|0|
F_GERAKU_RITU|下落率|Double|0|0|
F_A2R|α2ｒ|Double|0|0|
F_A2|α2|Double|0|0|
F_YOSO1|予想価格1|Double|0|0|
F_YOSO2|予想価格2|Double|0|0|
F_V1_HIJU|Ｖ1比重|Double|0|0|
F_V2_HIJU|Ｖ2比重|Double|0|0|
F_CHOSEI_KAKAKU|調整価格|Double|0|0|
F_TRATE|ターミナルレート|Double|0|0|
)";

// T_SHYODAI
const char* const kSHyodai = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_HYOKA_TYPE|評価種類|Integer|0|0|
F_HYOKA_JOTAI|評価状態|Integer|0|0|
F_KAKAKU_JITEN|価格時点|String|20|100|
F_TENBAI_NEN|転売時期|Long|0|0|
F_KENTIKU_KIKAN|建築期間|Long|0|0|
F_ADDRESS|所在地|String|60|255|
F_TOTI_MEN|土地面積|Double|0|0|
F_NOBE_MEN|延床面積|Double|0|0|
F_YUKO_RITU|有効率|Double|0|0|
F_YUKO_MEN|有効面積|Double|0|0|
F_YOTO|用途|String|40|255|
F_KOZO_CODE|構造コード|Long|0|0|
F_KOZO|構造|String|6|255|
F_TIKA_KAI|地上階数|Long|0|0|
F_TIJO_KAI|地下階数|Long|0|0|
F_KENTIKU_NEN|建築年月|String|10|255|
F_TIKU_NEN|建築年数|Long|0|0|
F_TOTI_TNAKA|土地単価|Double|0|0|
F_TOTI_SOGAKU|土地総額|Double|0|0|
F_TATE_TANKA|建物再調達原価単価|Double|0|0|
F_TATE_SOGAKU|建物再調達原価総額|Double|0|0|
F_KUTAI_NEN|駆体耐用年数|Long|0|0|
F_SETUBI_NEN|設備耐用年数|Long|0|0|
F_KUTAI_WARI|駆体割合|Double|0|0|
F_SETUBI_WARI|設備割合|Double|0|0|
F_KANSATU_GENKA|観察原価|Double|0|0|
F_KONYU_WARI|購入費用割合|Double|0|0|
F_TESU_WARI|転売手数料|Double|0|0|
F_HYOJUN_NEN|標準年度|Long|0|0|
F_KUSITU_WARI|空室率|Double|0|0|
F_HOSHO_ZAN|価格時点保証金残高|Double|0|0|
F_TATE_KEIHI|建物取得経費|Double|0|0|
F_CALC_MODE|建築費の計上方法|Integer|0|0|
F_FUKURI_SHUKA|複利終価|Double|0|0|
F_JIKO_WARI|自己資本割引率|Double|0|0|
F_DCR|DCR|Double|0|0|
F_KARI_KIKAN|借入期間|Double|0|0|
F_KARI_KINRI|借入金利|Double|0|0|
F_GANRI_RITU|元利逓増償還率|Double|0|0|
F_FORMAT_KBN|ﾌｫｰﾏｯﾄ区分|Integer|0|0|
F_KOJI_GGG|公示年号|String|4|255|
F_KOJI_GGG_CODE|公示年号コード|Long|0|0|
F_KOJI_NEN|公示年|Long|0|0|
F_KEN_CODE|県コード|Long|0|0|
F_KEN|県|String|20|255|
F_SIKU_CODE|市区町村コード|Long|0|0|
F_SIKU|市区町村|String|16|255|
F_TAKU_NO1|宅地番号1|String|20|255|
F_TAKU_NO2|宅地番号2|Long|0|0|
F_TAKU_NO3|宅地番号3|Long|0|0|
F_HYOKAIN_CODE|評価員コード|Long|0|0|
F_HYOKAIN|評価員|String|20|255|
F_BUNKAKAI_CODE|分科会コード|Long|0|0|
F_BUNKAKAI|分科会|String|16|255|
F_YOTO_CODE|土地用途コード|Long|0|0|
F_KYOEKI_CHK|共益費チェック|Integer|0|0|
F_HOSHO_CHK|保証金チェック|Integer|0|0|
F_KENRI_CHK|権利金チェック|Integer|0|0|
F_SIKI_CHK|敷金チェック|Integer|0|0|
F_TYUSHA_DAI|駐車場台数|Integer|0|0|
F_TYUSHA_TANKA|駐車場代|Double|0|0|
F_TYUSHA_KIN|駐車場収入|Double|0|0|
F_SONOTA_SHU|その他|String|100|255|
F_SONOTA_TUKI|その他月額|Double|0|0|
F_SONOTA_NEN|その他年額|Double|0|0|
F_INPUT_CHK11|手入力チェック1|Integer|0|0|
F_INPUT_CHK12|手入力チェック2|Integer|0|0|
F_INPUT_CHK13|手入力チェック3|Integer|0|0|
F_INPUT_CHK14|手入力チェック4|Integer|0|0|
F_INPUT_CHK15|手入力チェック5|Integer|0|0|
F_INPUT_CHK6|手入力チェック6|Integer|0|0|
F_INPUT_CHK7|手入力チェック7|Integer|0|0|
F_NEN_KEIJO11|年毎計上1|Integer|0|0|
F_NEN_KEIJO12|年毎計上2|Integer|0|0|
F_NEN_KEIJO13|年毎計上3|Integer|0|0|
F_NEN_KEIJO14|年毎計上4|Integer|0|0|
F_NEN_KEIJO15|年毎計上5|Integer|0|0|
F_FUKURI_CHK|複利計算チェック|Integer|0|0|
F_KYOEKI_RITU|標準共益費率|Double|0|0|
F_TOTI_INPUT_CHK|土地手入力チェック|Integer|0|0|
F_TATE_INPUT_CHK|建物手入力チェック|Integer|0|0|
F_SHUZEN_INPUT_CHK|修繕費手入力チェック|Integer|0|0|
F_TOTI_ZEI|土地税額|Double|0|0|
F_TOTI_KOSO|公租公課土地|Double|0|0|
F_KOZEI|固税|Double|0|0|
F_TOZEI|都税|Double|0|0|
F_TATE_ZEI|建物税額|Double|0|0|
F_TATE_KOSO|公租公課建物|Double|0|0|
F_SEKKEI_RITU|設計管理料率|Double|0|0|
F_INPUT_CHK21|手入力チェック1|Integer|0|0|
F_INPUT_CHK22|手入力チェック2|Integer|0|0|
F_INPUT_CHK25|手入力チェック5|Integer|0|0|
F_SAIYO_TIN1|採用賃料1|Integer|0|0|
F_SAIYO_TIN2|採用賃料2|Integer|0|0|
F_SAIYO_TIN3|採用賃料3|Integer|0|0|
F_NEN_KEIJO21|年毎計上1|Integer|0|0|
F_BOSHU_INPUT_CHK|募集経費手入力チェック|Integer|0|0|
F_SAIYO_TIN4|採用賃料4|Integer|0|0|
F_TOTI_HENDO_RITU|土地価格変動率|Double|0|0|
F_TATE_HENDO_RITU|建物価格変動率|Double|0|0|
F_KAKAKU_HENDO_RITU|価格変動率|Double|0|0|
F_KONYU_HIYO|購入費用|Double|0|0|
F_INPUT_CHK52|積算価格手入力チェック|Integer|0|0|
F_JUNSHUEKI_GENKA_TTL|純収益現価合計|Double|0|0|
F_JUNSHUEKI_GENKA_WARI|純収益現価割合|Double|0|0|
F_N_SHOMI_JUNSHUEKI|n年目正味純収益|Double|0|0|
F_TR|最終還元利回り|Double|0|0|
F_FUKKI_SISAN|復帰価格試算|Double|0|0|
F_FUKKI_KAKAKU|復帰価格|Double|0|0|
F_FUKURI_GENKA|複利現価率|Double|0|0|
F_FUKKI_GENKA_TTL|復帰現価合計|Double|0|0|
F_FUKKI_GENKA_WARI|復帰現価割合|Double|0|0|
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_SHUEKI_KAKAKU|収益価格|Double|0|0|
F_YUKA_MEN_TTL|床面積計|Double|0|0|
F_SHOKI_TOSI_CHK|初期投資手入力チェック|Integer|0|0|
F_SHOKI_TOSI|初期投資|Double|0|0|
F_TUIKI_BUN|追記文章|Memo|0|0|
F_DCF_BUN|DCF文章|Memo|0|0|
)";

// T_DLIST
const char* const kDList = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_SS_INDEX|表番号|Integer|0|0|
F_ROW|行番号|Long|0|0|
F_COL|列番号|Long|0|0|
F_DATA|値|String|255|255|
)";

// One expected table, written out by hand instead of being derived from the schema. A change to a
// column, size, default or index must therefore be made both in the schema and here, and a change
// made by accident in one place shows up as a failure.
struct SchemaCase {
    // Used as the key into the map built by reportTables, so it must match the schema's table name
    // exactly, including case.
    const char* table;
    // Points to one of the text blocks above. The position of a line in the block is the expected
    // column number, so inserting a line in the middle shifts every column after it.
    const char* columns;
    const char* indexes;  // "name:field,field;name:field,..." after "PrimaryKey:F_CODE"
};

// The order of the rows is free, because tables are looked up by name, but their number is not: it
// is compared with the number of registered tables. In the index text the field order counts and
// may differ from the column order. T_DLIST has the columns F_ROW, F_COL but the index order
// F_COL, F_ROW, and T_SONOTA_KOJO has F_KBN, F_ROW but the index order F_ROW, F_KBN.
const SchemaCase kCases[] = {
    {"T_HYOJUN", kHyojun, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_JIREI", kJirei, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
    {"T_HIJUN", kHijun, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_JITEN", kJiten,
     "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_COL;F_DATE:F_LINK_CODE,F_BUKKEN_CODE,F_DATE_START,F_DATE_END"},
    {"T_KOBETU", kKobetu, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_KAKUSA_KBN,F_COL,F_ROW"},
    {"T_SONOTA_KOJO", kSonotaKojo, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
    {"T_SHUEKI", kShueki, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_SHUEKIUTI", kShuekiUti, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_SHUEKIUTINO2", kShuekiUtiNo2, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_CHINRYO", kChinryo, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
    {"T_CHINRYONO2", kChinryoNo2, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
    {"T_CHINTAI", kChintai, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
    {"T_RATE_ROW", kRate, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
    {"T_RATE", kDRate, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_RATET", kDRateT, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_SHYODAI", kSHyodai, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
    {"T_DLIST", kDList, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_SS_INDEX,F_COL,F_ROW"},
};

// Splits a block into one string per column, in order. The lines are compared whole and are not
// trimmed, so a stray space at the end of a line makes that column fail. The block for T_JITEN
// gives 9 strings.
QStringList expectedLines(const char* text)
{
    // Each raw string starts with a line break after its opening bracket and ends with one before
    // the closing bracket. Skipping empty parts removes both, so index 0 is the F_CODE line. It
    // also means that blank lines inside a block do not count as columns.
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Writes a schema column in the same form as the expected lines, so that one string comparison
// covers name, title, type, both sizes and default, and a failure prints the two lines in full.
// F_JITEN_TUKI, with lengths 0 and 0 and the integer default 1, becomes
// "F_JITEN_TUKI|価格時点月|Integer|0|0|1".
QString columnLine(const schema::ColumnDef& c)
{
    // Stays empty when there is no default. The final bar is still written, which is why the
    // expected lines without a default end in a bar.
    QString dflt;
    // There is no default label, so a kind added to the enum without a case here would leave the
    // text empty and look the same as a column without a default.
    switch (c.defaultKind) {
    case schema::DefaultKind::None: break;
    // Only the value is written, not its kind. An integer default of 100 gives "100", and a text
    // default with the same characters would give the same line.
    case schema::DefaultKind::Integer: dflt = QString::number(c.defaultInt); break;
    // None of the expected blocks above has a plain text default. This case lets such a column be
    // described in the same format if one is added.
    case schema::DefaultKind::Text: dflt = QString::fromUtf8(c.defaultText); break;
    // A fixed mark stands for the era, so the expected text does not depend on the day the test
    // runs. The records test resolves the same mark to the real era when it checks a cleared
    // record.
    case schema::DefaultKind::TodayGengo: dflt = QStringLiteral("@era"); break;
    }
    // The three texts are filled in with a single arg call, so a percent sign followed by a digit
    // in a name cannot be taken for one of the first three places. The calls that follow fill the
    // lowest place still open, so their order decides the result: length, then database size, then
    // default. F_KEN gives "F_KEN|県|String|60|100|".
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.title), QString::fromUtf8(c.typeName))
        .arg(c.length)
        .arg(c.dbSize)
        .arg(dflt);
}

// Gives "name:field,field" with the fields in index order, the form used in kCases. The primary
// and unique flags are not part of the text, so the index test checks them separately.
QString plainIndexText(const schema::IndexDef& ix)
{
    // The fields are neither sorted nor reduced. An index with the right fields in another order
    // must fail, since a lookup by the leading fields depends on that order.
    QStringList fields;
    for (const char* f : ix.fields)
        fields << QString::fromUtf8(f);
    return QString::fromUtf8(ix.name) + QLatin1Char(':') + fields.join(QLatin1Char(','));
}

// Maps each table name to its definition. The map holds plain pointers and owns nothing, so it can
// be used only while the definitions themselves exist. It is built anew for each test that asks
// for it.
std::map<QString, const schema::TableDef*> reportTables()
{
    std::map<QString, const schema::TableDef*> byName;
    // Calls valuationTableDefs without an argument, so it depends on the default database kind.
    // The first test compares the size of that list with the one for the report database.
    for (const schema::TableDef* def : valuationTableDefs())
        byName[QString::fromUtf8(def->tableName)] = def;
    return byName;
}

// Checks the list against kCases by count only; the names are covered by the tests that look up
// each case.
TEST(ValuationSchema, EveryTableIsRegisteredOnce)
{
    // Fails when a table is registered without a row in kCases, which would otherwise leave its
    // columns and indexes unchecked by the loops below.
    EXPECT_EQ(valuationTableDefs().size(), std::size(kCases));
    // The second count is what catches duplicates. If one of the 17 entries were replaced by a
    // repeat of another, the list would still hold 17 but the map only 16.
    EXPECT_EQ(reportTables().size(), std::size(kCases));
    EXPECT_EQ(valuationTableDefs(schema::DbKind::Report).size(), std::size(kCases));
    // A kind that has none of these tables gets an empty list, not an error, so a caller can loop
    // over the result for whatever kind it is creating.
    EXPECT_TRUE(valuationTableDefs(schema::DbKind::Master).empty());
}

// Compares every column with its expected line by position. The order of columns is therefore part
// of what is checked, which matters because records can address a column by its number.
TEST(ValuationSchema, ColumnsTitlesTypesSizesAndDefaults)
{
    const auto tables = reportTables();
    for (const SchemaCase& c : kCases) {
        SCOPED_TRACE(c.table);
        const auto it = tables.find(QString::fromUtf8(c.table));
        // Must come before the iterator is used, since a missing table gives the end iterator. As
        // an ASSERT it ends the whole test, so later tables are not checked in that run.
        ASSERT_NE(it, tables.end());
        const schema::TableDef& def = *it->second;
        const QStringList expected = expectedLines(c.columns);
        // Stops before the loop if the counts differ, because expected[i] would otherwise be read
        // past its end. When a column is added in one place only, this is the failure to expect,
        // rather than a mismatch on a line.
        ASSERT_EQ(def.columnCount, expected.size());
        for (int i = 0; i < def.columnCount; ++i) {
            // Column numbers start at 1 while the array starts at 0. The stored number has to
            // follow the position: the entry at index 2 is column 3, F_BUKKEN_CODE, and the
            // records test reaches it as column 3 in every table.
            EXPECT_EQ(def.columns[i].no, i + 1);
            EXPECT_EQ(columnLine(def.columns[i]), expected[i]) << "column " << i + 1;
        }
        // The code must come first. The records test inserts a row with F_CODE alone and then
        // checks the columns from number 2 on as Null, which holds only with this order. Index 0
        // is valid here because the count was matched with a block that has lines.
        EXPECT_EQ(QString::fromUtf8(def.columns[0].name), QStringLiteral("F_CODE"));
    }
}

// Checks names, fields and order of the indexes as one text, and then the flags. The position of
// an index in the list matters too, because the primary key is expected at the front.
TEST(ValuationSchema, IndexesInFieldOrder)
{
    const auto tables = reportTables();
    for (const SchemaCase& c : kCases) {
        SCOPED_TRACE(c.table);
        // A missing table makes at throw, which the test framework reports as a failure, so no end
        // check is needed as it is with find.
        const schema::TableDef& def = *tables.at(QString::fromUtf8(c.table));
        QStringList got;
        for (const schema::IndexDef& ix : def.indexes)
            got << plainIndexText(ix);
        // The primary key is the same for all tables, so it is added here and left out of kCases.
        // For T_JITEN the full text holds three parts: PrimaryKey, F_LINK_CODE and F_DATE, in that
        // order.
        EXPECT_EQ(got.join(QLatin1Char(';')),
                  QStringLiteral("PrimaryKey:F_CODE;") + QString::fromUtf8(c.indexes));
        // Guards the reads of indexes[0] below. The text comparison above is an EXPECT and lets
        // the test continue even with an empty list.
        ASSERT_FALSE(def.indexes.empty());
        EXPECT_TRUE(def.indexes[0].primary);
        EXPECT_TRUE(def.indexes[0].unique);
        // Starts after the primary key. A table with no other index would simply skip the loop.
        for (std::size_t i = 1; i < def.indexes.size(); ++i) {
            EXPECT_FALSE(def.indexes[i].primary);
            // The link index is not unique, so the database itself accepts two rows with the same
            // keys. Having one row per node rests on WriteLinkRow, which edits the row it finds
            // instead of adding another.
            EXPECT_FALSE(def.indexes[i].unique);
        }
    }
}

// Checks the flag for every table, both where it must be set and where it must not be.
TEST(ValuationSchema, RecordsWithoutDefaultField)
{
    const auto tables = reportTables();
    for (const SchemaCase& c : kCases) {
        const QString name = QString::fromUtf8(c.table);
        // Whole names are compared, so T_RATE is in this group and T_RATE_ROW is not. The same
        // four tables are marked as not cleared at birth in the records test, and the two lists
        // have to change together.
        const bool without = name == QLatin1String("T_RATE") || name == QLatin1String("T_RATET")
                             || name == QLatin1String("T_SHYODAI") || name == QLatin1String("T_DLIST");
        // The flag is not the same as having a column with a default. T_JITEN has no default in
        // any of its lines and still must have the flag set, while these four tables must not. In
        // the records test, the records of the four start with unset columns and raise an error
        // from DefaultValue.
        EXPECT_EQ(tables.at(name)->hasDefaults, !without) << c.table;
    }
}

// Covers the definitions only. The records test creates both files and compares the fields and
// indexes that result.
TEST(ValuationSchema, StandardLotDatabaseHoldsTheSameStandardLotAndFactorTables)
{
    const auto report = reportTables();
    const auto lot = valuationTableDefs(schema::DbKind::StandardLot);
    // Must hold before lot[0] and lot[1] are read. A third table for this kind would stop the test
    // here.
    ASSERT_EQ(lot.size(), 2u);
    // EXPECT_STREQ compares the characters, whereas EXPECT_EQ on two char pointers would compare
    // addresses. The order is fixed as well, with T_HYOJUN before T_KOBETU.
    EXPECT_STREQ(lot[0]->tableName, "T_HYOJUN");
    EXPECT_STREQ(lot[1]->tableName, "T_KOBETU");
    // The very same definitions: same columns and the same indexes in both databases.
    EXPECT_EQ(lot[0], report.at(QStringLiteral("T_HYOJUN")));
    // Both sides are pointers, so this asks for the same object and not for equal contents. A
    // separate copy for the standard-lot database would fail even if it matched today, because the
    // two could then drift apart.
    EXPECT_EQ(lot[1], report.at(QStringLiteral("T_KOBETU")));
}

}  // namespace
