#pragma once

#include <QString>

// The sentences of the building quick-input dialogs, composed from their
// answers: one line per answer given, CR LF between lines, the whole through
// the report's punctuation option (ConvTouten). Labels line up in code page
// 932 bytes, so their blanks are full- and half-width as written.

// 現況用途: floors, current use, layout.
struct GenYotoAnswers {
    double above = 0;  // floors above ground
    double below = 0;  // floors below ground
    QString yoto;      // 現況用途
    QString madori;    // 間取り
};
QString MakeGenYotoBun(const GenYotoAnswers& a);

// 仕様: the exterior lines only while the exterior panel shows, the interior
// lines only while the interior panel shows.
struct SiyoAnswers {
    bool exterior = true;
    bool interior = true;
    QString kozo, yane, gaiheki;                       // exterior
    QString naiheki, tenjo, yuka, setubi, sonota;      // interior
};
QString MakeSiyoBun(const SiyoAnswers& a);

// 品等 and 保守管理: the one answer as it is.
QString MakeHintoBun(const QString& yuretu);

// 建物の品等.
struct TateHintoAnswers {
    QString sizai;   // 使用資材
    QString seko;    // 施工
    QString sekkei;  // 設計の良否
};
QString MakeTateHintoBun(const TateHintoAnswers& a);

// 設備.
struct SetubiAnswers {
    QString elevator;  // エレベーター
    QString parking;   // 駐車場
    QString meeting;   // 集会所
    QString sonota;    // その他
};
QString MakeSetubiBun(const SetubiAnswers& a);

// 管理の形態等: the name and the legal person only with the 管理組合 answer.
struct KanriAnswers {
    QString kumiai;   // 管理組合 (有無)
    QString name;     // 名称
    QString hojin;    // 法人格
    QString hosiki;   // 管理方式
    QString kaisha;   // 管理会社
    QString keitai;   // 管理形態
};
QString MakeKanriBun(const KanriAnswers& a);

// 管理費等: amounts as their fields show them, conditions on their values.
struct KanrihiAnswers {
    QString kanriText;     // wording of the fee (月額)
    double kanri = 0;
    QString kanriShown;    // the fee as its field shows it
    QString shuzenText;
    double shuzen = 0;
    QString shuzenShown;
    QString taino;         // 滞納 有無
    double tainoAmount = 0;
    QString tainoShown;
    QString era;           // date of the arrears
    double year = 0, month = 0, day = 0;
};
QString MakeKanrihiBun(const KanrihiAnswers& a);
// The display format of the amount fields.
QString KanrihiAmountFormat();
