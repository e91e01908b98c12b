/*
 * Composes the text of each quick-input dialog from its answer struct. The functions share one
 * pattern: test an answer, put its label before it, append the line through addLine, and pass the
 * finished text through ConvTouten once at the end. They keep no state, and an unanswered dialog
 * hands ConvTouten an empty text.
 */
#include "screens/building/BuildingMakeBun.h"

#include "common/EraDates.h"
#include "common/TextHelpers.h"
#include "document/Touten.h"

#include <cmath>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Appends a line, CR LF first unless the text is still empty.
void addLine(QString& text, const QString& line)
{
    text = AddSuffix(text, kLineBreak) + line;
}

// A floor count as its field shows it: a plain whole number.
QString plainNumber(double v)
{
    // Rounds to the nearest whole number, a half going to the even neighbour in the default
    // rounding mode: 3 gives "3", 2.5 gives "2".
    return QString::number(static_cast<long long>(std::nearbyint(v)));
}

std::int16_t wholePart(double v)
{
    return static_cast<std::int16_t>(std::nearbyint(v));
}

}  // namespace

QString MakeGenYotoBun(const GenYotoAnswers& a)
{
    QString s;
    if (a.above != 0 || a.below != 0) {
        QString line = QStringLiteral("階層　");
        if (a.above != 0)
            line += QStringLiteral("地上") + plainNumber(a.above) + QStringLiteral("階");
        if (a.below != 0)
            line += QStringLiteral("地下") + plainNumber(a.below) + QStringLiteral("階");
        addLine(s, line + QStringLiteral("建て"));
    }
    if (!a.yoto.isEmpty())
        addLine(s, QStringLiteral("現況用途　") + a.yoto);
    if (!a.madori.isEmpty())
        addLine(s, QStringLiteral("間取り　 ") + a.madori);
    return ConvTouten(s);
}

QString MakeSiyoBun(const SiyoAnswers& a)
{
    // The text member is a reference into the answers, so the table copies no strings and is valid
    // only while the argument lives, which covers this call.
    struct Line {
        bool shown;
        const char* label;
        const QString& text;
    };
    // The table order is the line order in the text. A line needs both its panel showing and a
    // text, so answers left in a hidden panel stay out.
    const Line lines[] = {
        {a.exterior, "構　造　", a.kozo},   {a.exterior, "屋　根　", a.yane},     {a.exterior, "外　壁　", a.gaiheki},
        {a.interior, "内　壁　", a.naiheki}, {a.interior, "天　井　", a.tenjo},    {a.interior, "　床　　", a.yuka},
        {a.interior, "設　備　", a.setubi},  {a.interior, "その他　", a.sonota},
    };
    QString s;
    for (const Line& l : lines)
        if (l.shown && !l.text.isEmpty())
            addLine(s, QString::fromUtf8(l.label) + l.text);
    return ConvTouten(s);
}

QString MakeHintoBun(const QString& yuretu)
{
    return ConvTouten(yuretu);
}

QString MakeTateHintoBun(const TateHintoAnswers& a)
{
    QString s;
    if (!a.sizai.isEmpty())
        addLine(s, QStringLiteral("使用資材　　") + a.sizai);
    if (!a.seko.isEmpty())
        addLine(s, QStringLiteral("施　　工　　") + a.seko);
    if (!a.sekkei.isEmpty())
        addLine(s, QStringLiteral("設計の良否　") + a.sekkei);
    return ConvTouten(s);
}

QString MakeSetubiBun(const SetubiAnswers& a)
{
    QString s;
    if (!a.elevator.isEmpty())
        addLine(s, QStringLiteral("エレベーター　") + a.elevator);
    if (!a.parking.isEmpty())
        addLine(s, QStringLiteral("駐　 車　 場　") + a.parking);
    if (!a.meeting.isEmpty())
        addLine(s, QStringLiteral("集　 会　 所　") + a.meeting);
    if (!a.sonota.isEmpty())
        addLine(s, QStringLiteral("そ　 の　 他　（") + a.sonota + QStringLiteral("）"));
    return ConvTouten(s);
}

QString MakeKanriBun(const KanriAnswers& a)
{
    QString s;
    // The name and the legal person extend the 管理組合 line instead of getting their own, so without
    // that answer they are dropped even when filled in.
    if (!a.kumiai.isEmpty()) {
        QString line = QStringLiteral("管理組合 ") + a.kumiai;
        if (!a.name.isEmpty())
            line += QStringLiteral("　名称（") + a.name + QStringLiteral("）");
        if (!a.hojin.isEmpty())
            line += QStringLiteral("　法人格　") + a.hojin;
        addLine(s, line);
    }
    if (!a.hosiki.isEmpty())
        addLine(s, QStringLiteral("管理方式 ") + a.hosiki);
    if (!a.kaisha.isEmpty())
        addLine(s, QStringLiteral("管理会社 ") + a.kaisha);
    if (!a.keitai.isEmpty())
        addLine(s, QStringLiteral("管理形態 ") + a.keitai);
    return ConvTouten(s);
}

QString MakeKanrihiBun(const KanrihiAnswers& a)
{
    // Both fee amounts are padded on the left to this width, which puts their 円 in one column when
    // the wordings before them are equally wide.
    constexpr int kAmountWidth = 12;
    QString s;
    if (a.kanri != 0)
        addLine(s, QStringLiteral("管　 理　 費　") + a.kanriText + PadLeftAnsi(a.kanriShown, kAmountWidth)
                       + QStringLiteral("円"));
    if (a.shuzen != 0)
        addLine(s, QStringLiteral("修繕金積立金　") + a.shuzenText + PadLeftAnsi(a.shuzenShown, kAmountWidth)
                       + QStringLiteral("円"));
    // An amount or a wording alone is enough for the arrears line. The bracketed amount appears
    // only when it is not zero, while the date and 時点 close the line in either case.
    if (a.tainoAmount != 0 || !a.taino.isEmpty()) {
        QString line = QStringLiteral("滞　 納　 額　") + a.taino;
        if (a.tainoAmount != 0)
            line += QStringLiteral("（") + a.tainoShown + QStringLiteral("円）");
        line += FormatNenGappi(a.era, wholePart(a.year), wholePart(a.month), wholePart(a.day), true);
        addLine(s, line + QStringLiteral("時点"));
    }
    return ConvTouten(s);
}

QString KanrihiAmountFormat()
{
    return QStringLiteral("#,##0");
}
