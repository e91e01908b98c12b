#pragma once

#include <QString>
#include <vector>

// The sentences of the land quick-input dialogs, composed from their answers:
// first one line "物件" + property numbers per ticked unified lot, then one
// line per answer given, CR LF between lines, the whole through the report's
// punctuation option (ConvTouten) unless said otherwise. Labels line up in
// code page 932 bytes, so their blanks are full- or half-width as written.

// One row of a dialog's unified-lot list as the sentence sees it.
struct LotTick {
    bool ticked = false;
    QString bukken;  // the lot's property numbers, "1,2-1"
};
// The lot lines alone, without punctuation.
QString MakeLotLines(const std::vector<LotTick>& lots);

// The display formats the lot-conditions dialog shows its numbers in, and
// which its sentence therefore uses.
QString KakutiAreaFormat();    // "###,###,##0.00"
QString KakutiLengthFormat();  // "##0.0"

// 供給処理施設.
struct KyokyuAnswers {
    QString suido;      // 上水道
    QString gasu;       // ガス配管
    QString toshigasu;  // 都市ガス
    QString gesui;      // 下水道
};
QString MakeKyokyuBun(const std::vector<LotTick>& lots, const KyokyuAnswers& a);

// 画地条件. The second area (F_CHISEKI) takes no part in the sentence.
struct KakutiAnswers {
    QString kiboYaku;  // prefix of the area ("約")
    double kibo = 0;   // area ㎡
    QString kiboSetumei;
    QString magutiYaku;
    double maguti = 0, maguti2 = 0;
    QString okuyukiYaku;
    double okuyuki = 0, okuyuki2 = 0;
    QString keijo;          // 形状 (the name of the shape code)
    QString tisei;          // 地勢
    QString kouteisa;       // 高低差
    QString setumenKankei;  // 接面道路との関係
    QString sikitiWari;     // 敷地権割合
};
QString MakeKakutiBun(const std::vector<LotTick>& lots, const KakutiAnswers& a);

// The public-law dialogs: the item names and the sentence, line for line. Only
// the sentence goes through the punctuation option.
struct KohoBun {
    QString komoku;
    QString bun;
};
// 宅地 and 農地: the fifth row is 防火規制 (宅地) or 農振法上の規制 (農地).
struct KohoAnswers {
    QString kuiki;              // 区域区分 name
    QString yoto;               // 用途地域 name
    double kenpei1 = 0;         // 建ぺい率 指定
    double kenpei2 = 0;         // 建ぺい率 基準
    double yoseki1 = 0;         // 容積率 指定
    double yoseki2 = 0;         // 容積率 基準
    QString fifth;              // 防火規制 or 農振法上の規制
    QString sonota;             // その他規制
};
KohoBun MakeKohoBun(const KohoAnswers& a);   // residential land
KohoBun MakeKoho2Bun(const KohoAnswers& a);  // farmland
// 山林.
struct Koho3Answers {
    QString kuiki;      // 区域区分 name
    QString shinrin;    // 森林法
    QString sizenKoen;  // 自然公園法
    QString hoanRin;    // 保安林
    QString kaihatu;    // 開発許可
    QString sonota;     // その他規制
};
KohoBun MakeKoho3Bun(const Koho3Answers& a);

// 接面道路: one road per grid row; rows of width 0 are not roads. No
// punctuation here: the dialog applies it when the sentence is handed back.
struct SetumenRoad {
    QString houi;    // 方位
    QString yaku;    // 約
    double fukuin = 0;
    QString hoso;    // 舗装
    QString doro;    // 道路の種別
    QString kijun;   // (建築基準法)
};
QString MakeSetumenBun(const std::vector<LotTick>& lots, const std::vector<SetumenRoad>& roads);

// 道路条件及び交通接近条件等: distances are texts as typed.
struct DoroAnswers {
    QString houi;        // 接面道路 direction
    QString shurui;      // road kind
    QString kyori;       // width (ｍ)
    QString titen;       // 搬出地点
    QString titenKyori;  // its distance (ｍ)
    QString jokyo;       // road condition there
    QString itiba;       // 最寄り市場
    QString itibaKyori;  // (km)
    QString shuraku;     // 最寄り集落
    QString shurakuKyori;
};
QString MakeDoroBun(const std::vector<LotTick>& lots, const DoroAnswers& a);

// 位置・交通.
struct IchiAnswers {
    QString rosen, eki, houi, kyoriKbn, yaku, kyori, tani;                       // station line
    QString sonota;                                                              // remark
    QString basuRosen, basu, basuHoui, basuKyoriKbn, basuYaku, basuKyori, basuTani;  // bus line
};
QString MakeIchiBun(const std::vector<LotTick>& lots, const IchiAnswers& a);

// 自然的条件（農地）.
struct SizenAnswers {
    QString tisei, nissho, kangai, dojo, kosaku;
};
QString MakeSizenBun(const std::vector<LotTick>& lots, const SizenAnswers& a);

// 自然的条件（山林）: the elevations are texts; the line stands when either
// reads as a number other than 0.
struct Sizen2Answers {
    QString kion, kansitu, kaze, hyoko, hyoko2, houi, keisha, keishaIti, jimi;
};
QString MakeSizen2Bun(const std::vector<LotTick>& lots, const Sizen2Answers& a);

// 立木（山林）.
struct RyubokuAnswers {
    QString jushu, seicho, keisitu, buiku;
};
QString MakeRyubokuBun(const std::vector<LotTick>& lots, const RyubokuAnswers& a);
