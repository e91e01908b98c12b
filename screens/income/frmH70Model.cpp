#include "screens/income/frmH70Model.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/OptionRows.h"
#include "document/Touten.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"
#include "screens/general/ScreenRow.h"

#include <cmath>
#include <exception>
#include <functional>
#include <memory>

namespace {

using M = frmH70Model;

constexpr double kIncomeMoney = 999999999999.0;

// Each step of a computation goes on past a failing one.
void incomeStep(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

double incomeRound(double v, std::int32_t method, std::int16_t position)
{
    return HasuShori(v, method, position);
}

double incomeRoundBy(const clsOption& option, const char* item, double v)
{
    return incomeRound(v, option.Round(item, 0), option.RoundKeta(item, v));
}

QString incomeText(double v)
{
    return vb::CStr(v);
}

// The T_SHUEKI columns 4 to 27 and the field each comes from.
struct IncomeColumn {
    const char* column;
    int field;  // -1: not a number field
};
constexpr IncomeColumn kIncomeNumbers[] = {
    {"F_SO_SHUEKI", M::kSoShueki},        {"F_SO_HIYO", M::kSoHiyo},
    {"F_HIYO_RITU", M::kHiyoRitu},        {"F_JUN_SHUEKI", M::kJunShueki},
    {"F_YATIN_RITU", M::kYatinRitu},      {"F_RATE", M::kRate},
    {"F_SONOTA_RITU", M::kSonotaRitu},    {"F_TENBAI_NEN", M::kTenbaiNen},
    {"F_JUNSHUEKI_GENKA_TTL", M::kGenkaTtl}, {"F_JUNSHUEKI_GENKA_WARI", M::kGenkaWari},
    {"F_N_SHOMI_JUNSHUEKI", M::kNShomi},  {"F_TR", M::kTr},
    {"F_FUKKI_SISAN", M::kFukkiSisan},    {"F_FUKKI_KAKAKU", M::kFukkiKakaku},
    {"F_FUKURI_GENKA", M::kFukuriGenka},  {"F_FUKURI_SHUKA", M::kFukuriShuka},
    {"F_FUKKI_GENKA_TTL", M::kFukkiGenkaTtl}, {"F_FUKKI_GENKA_WARI", M::kFukkiGenkaWari},
};

ScreenRow shuekiRow()
{
    QStringList columns;
    for (int i = 4; i <= 27; ++i)
        columns << QString::fromUtf8(ClsTShueki::kColumns[i - 1].name);
    return ScreenRow([] { return std::make_unique<ClsTShueki>(); }, columns);
}

void setIncomeFormat(BuildingField& f, const QString& format, double min, double max)
{
    f.format = format;
    f.minValue = min;
    f.maxValue = max;
}

}  // namespace

frmH70Model::frmH70Model()
{
    for (int i = 0; i < kFieldCount; ++i)
        setIncomeFormat(fields[i], QStringLiteral("#,##0"), -kIncomeMoney, kIncomeMoney);
    setIncomeFormat(fields[kYatinRitu], QStringLiteral("#0.00"), 0, 99.99);
    setIncomeFormat(fields[kFukuriShuka], QStringLiteral("#0.00000"), 0, 9.99999);
    setIncomeFormat(fields[kFukuriGenka], QStringLiteral("#0.00"), 0, 99.99);
    setIncomeFormat(fields[kTr], QStringLiteral("#0.00"), 0, 99.99);
    setIncomeFormat(fields[kTenbaiNen], QStringLiteral("#0"), 0, 999);
    setIncomeFormat(fields[kGenkaWari], QStringLiteral("#0.0"), -9999.9, 9999.9);
    setIncomeFormat(fields[kFukkiGenkaWari], QStringLiteral("#0.0"), -9999.9, 9999.9);
    setIncomeFormat(fields[kRate], QStringLiteral("#0.00"), 0, 99.99);
    setIncomeFormat(fields[kSonotaRitu], QStringLiteral("#0.00"), 0, 99);
    setIncomeFormat(fields[kHiyoRitu], QStringLiteral("#0.00"), 0, 99.99);
    for (int i : {kSisanKakaku, kFukkiSisan, kFukkiKakaku, kFukuriShuka, kFukkiGenkaTtl, kDcfSisan, kDcfKakaku,
                  kGenkaWari, kFukkiGenkaWari})
        fields[i].showComputed();
    Clear();
}

void frmH70Model::Clear()
{
    for (int i = 0; i < kFieldCount; ++i) {
        fields[i].clear();
        fields[i].tag.clear();
    }
    method = kMethod1;
    junShuekiChk = 0;
    riyuBun.clear();
    sonotaBun.clear();
    ApplyMethodStates();
}

void frmH70Model::ApplyOptionFormats()
{
    fields[kYatinRitu].enabled = option.Settei("収益家賃等補正") != 0;
    const std::pair<int, const char*> items[] = {
        {kSonotaRitu, "収益その他補正"}, {kRate, "還元利回り"}, {kHiyoRitu, "収益総費用割合"}};
    for (const auto& [index, item] : items)
        setIncomeFormat(fields[index], option.FormatString(item), option.MinValue(item), option.MaxValue(item));
}

void frmH70Model::Load(dao::Database& db, std::int32_t reportCode, std::int32_t nodeCode)
{
    report = reportCode;
    node = nodeCode;
    Clear();
    if (report == 0)
        return;
    ReadOptionList(option, db, report, node);
    ApplyOptionFormats();
    LoadShueki(db);
    LoadDcfResult(db);
    ApplyMethodStates();
    CalcShuekiKakaku();
}

void frmH70Model::LoadShueki(dao::Database& db)
{
    if (report == 0)
        return;
    ScreenRow row = shuekiRow();
    row.Load(db, report, node);
    riyuBun = row.Text(QStringLiteral("F_HYOKA_RIYU_BUN"));
    const double kbn = row.Number(QStringLiteral("F_HYOKA_KBN"));
    method = kbn == 1 ? kMethod2 : kbn == 2 ? kMethod3 : kbn == 3 ? kDcf : kMethod1;
    junShuekiChk = row.Number(QStringLiteral("F_JUN_SHUEKI_CHK")) != 0 ? 1 : 0;
    for (int i : {kSoShueki, kSoHiyo, kHiyoRitu, kJunShueki, kYatinRitu, kRate, kSonotaRitu}) {
        for (const IncomeColumn& c : kIncomeNumbers)
            if (c.field == i)
                fields[i].setValue(row.Number(QString::fromUtf8(c.column)));
    }
    fields[kSisanKakaku].setValue(row.Number(QStringLiteral("F_SISAN_KAKAKU")));
    fields[kShuekiKakaku].setValue(row.Number(QStringLiteral("F_SHUEKI_KAKAKU")));
    sonotaBun = row.Text(QStringLiteral("F_SONOTA_BUN"));
}

void frmH70Model::LoadDcfResult(dao::Database& db)
{
    if (report == 0)
        return;
    ScreenRow row = shuekiRow();
    row.Load(db, report, node);
    for (const IncomeColumn& c : kIncomeNumbers) {
        if (c.field == kTenbaiNen || c.field == kGenkaTtl || c.field == kGenkaWari || c.field == kNShomi
            || c.field == kTr || c.field == kFukkiSisan || c.field == kFukkiKakaku || c.field == kFukuriGenka
            || c.field == kFukuriShuka || c.field == kFukkiGenkaTtl || c.field == kFukkiGenkaWari)
            fields[c.field].setValue(row.Number(QString::fromUtf8(c.column)));
    }
    fields[kDcfSisan].setValue(row.Number(QStringLiteral("F_SISAN_KAKAKU")));
    fields[kDcfKakaku].setValue(row.Number(QStringLiteral("F_SHUEKI_KAKAKU")));
}

void frmH70Model::Save(dao::Database& db)
{
    if (report == 0 || node == 0)
        return;
    SaveShueki(db);
}

void frmH70Model::SaveShueki(dao::Database& db) const
{
    ScreenRow row = shuekiRow();
    row.SetText(QStringLiteral("F_HYOKA_RIYU_BUN"), riyuBun);
    row.SetNumber(QStringLiteral("F_HYOKA_KBN"), method);
    for (const IncomeColumn& c : kIncomeNumbers)
        row.SetNumber(QString::fromUtf8(c.column), num(c.field));
    const bool dcf = method == kDcf;
    row.SetNumber(QStringLiteral("F_SISAN_KAKAKU"), num(dcf ? kDcfSisan : kSisanKakaku));
    row.SetNumber(QStringLiteral("F_SHUEKI_KAKAKU"), num(dcf ? kDcfKakaku : kShuekiKakaku));
    row.SetText(QStringLiteral("F_SONOTA_BUN"), sonotaBun);
    row.SetNumber(QStringLiteral("F_JUN_SHUEKI_CHK"), junShuekiChk);
    row.Save(db, report, node);
}

void frmH70Model::SetMethod(int m)
{
    method = m >= kMethod1 && m <= kDcf ? m : kMethod1;
    ApplyMethodStates();
    CalcShuekiKakaku();
}

void frmH70Model::ApplyMethodStates()
{
    BuildingField& ratio = fields[kHiyoRitu];
    BuildingField& expenses = fields[kSoHiyo];
    switch (method) {
    case kMethod1:
        ratio.enabled = true;
        ratio.border = 1;
        expenses.enabled = false;
        break;
    case kMethod2:
        ratio.enabled = false;
        ratio.border = 0;
        expenses.enabled = false;
        break;
    case kMethod3:
        ratio.enabled = false;
        ratio.border = 0;
        expenses.enabled = true;
        break;
    default:
        break;
    }
    sheet3Enabled = method == kMethod3;
    checkEnabled = method == kMethod3;
}

bool frmH70Model::NetIncomeTyped() const
{
    return (method == kMethod1 && num(kHiyoRitu) == 0) || (method == kMethod3 && num(kSoHiyo) == 0);
}

void frmH70Model::put(int index, double value, const QString& tag)
{
    BuildingField& f = fields[index];
    if (f.setValue(value))
        f.tag = tag;
}

void frmH70Model::CalcShuekiKakaku()
{
    if (method == kDcf) {
        CalcDcfSummary();
        return;
    }
    BuildingField& net = fields[kJunShueki];
    if (NetIncomeTyped())
        net.showTyped();
    else
        net.showComputed();

    double v = num(kSoShueki);
    QString f = incomeText(v);
    incomeStep([&] {
        if (method == kMethod1) {
            const double ratio = num(kHiyoRitu);
            if (ratio != 0) {
                const double r = 1 - ratio;
                if (r != 0) {
                    v = v * r;
                    f += QStringLiteral(" * ") + incomeText(r);
                }
                v = incomeRound(v, 0, 0);
                put(kJunShueki, v, f);
            } else {
                v = num(kJunShueki);
            }
        } else if (method == kMethod3) {
            const double e = num(kSoHiyo);
            if (e != 0) {
                v = v - e;
                f += QStringLiteral(" - ") + incomeText(e);
                v = incomeRound(v, 0, 0);
                put(kJunShueki, v, f);
            } else {
                v = num(kJunShueki);
            }
        }
    });
    f = incomeText(v);
    incomeStep([&] {
        const double y = num(kYatinRitu);
        if (fields[kYatinRitu].enabled && y != 0) {
            v = v * y;
            f += QStringLiteral(" * ") + incomeText(y);
        }
    });
    incomeStep([&] {
        const double d = num(kRate) / 100;
        if (d != 0) {
            v = v / d;
            f += QStringLiteral(" / ") + incomeText(d);
        }
    });
    incomeStep([&] {
        const double s = num(kSonotaRitu);
        if (s != 0) {
            v = v * s;
            f += QStringLiteral(" * ") + incomeText(s);
        }
    });
    incomeStep([&] {
        v = incomeRound(v, 0, 0);
        put(kSisanKakaku, v, f);
    });
    incomeStep([&] {
        v = incomeRoundBy(option, "収益価格", v);
        put(kShuekiKakaku, v, incomeText(v) + QStringLiteral("を端数処理"));
    });
}

void frmH70Model::CalcDcfSummary()
{
    const double n = num(kTenbaiNen);
    double v = num(kNShomi);
    QString f = incomeText(v);
    incomeStep([&] {
        const double d = num(kTr) / 100;
        if (d != 0) {
            v = v / d;
            f += QStringLiteral(" / ") + incomeText(d);
        }
        put(kFukkiSisan, incomeRound(v, 0, 0), f);
    });
    incomeStep([&] { put(kFukkiKakaku, incomeRoundBy(option, "復帰価格", v), f); });
    incomeStep([&] {
        const double x = num(kFukuriGenka) / 100;
        const double factor = 1 / std::pow(1 + x, n - 1);
        if (!std::isfinite(factor))
            return;
        put(kFukuriShuka, incomeRound(factor, 0, -5), incomeText(x));
    });
    incomeStep([&] {
        put(kFukkiGenkaTtl, incomeRound(num(kFukkiKakaku) * num(kFukuriShuka), 0, 0),
            incomeText(num(kFukkiKakaku)) + QStringLiteral(" * ") + incomeText(num(kFukuriShuka)));
    });
    double total = 0;
    const QString g = incomeText(num(kGenkaTtl)) + QStringLiteral(" + ") + incomeText(num(kFukkiGenkaTtl));
    incomeStep([&] {
        total = num(kGenkaTtl) + num(kFukkiGenkaTtl);
        put(kDcfSisan, incomeRound(total, 0, 0), g);
    });
    incomeStep([&] { put(kDcfKakaku, incomeRoundBy(option, "収益価格", total), g); });
    incomeStep([&] {
        const double price = num(kDcfKakaku);
        // A stale share of another price would print: none without a price.
        if (price == 0) {
            put(kGenkaWari, 0, QString());
            put(kFukkiGenkaWari, 0, QString());
            return;
        }
        const auto share = [&](int part, int box) {
            incomeStep([&] {
                put(box, incomeRound(num(part) / price * 100, 0, -1),
                    incomeText(num(part)) + QStringLiteral(" / ") + incomeText(price) + QStringLiteral(" * 100 "));
            });
        };
        share(kGenkaTtl, kGenkaWari);
        share(kFukkiGenkaTtl, kFukkiGenkaWari);
    });
}

QString frmH70Model::MakeShuekiBun(int actualRent) const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString yatin = QStringLiteral("地域の標準的な賃貸条件と比較して割高・割安要素を勘案して査定した。");
    const QString sonota =
        QStringLiteral("専有部分の維持管理の状況及び不具合箇所並びに賃料水準の持続妥当性等を勘案して査定した。");
    QString text;
    QString sign;
    const auto line = [&](const QString& label, const QString& sentence) {
        sign = sign.isEmpty() ? QStringLiteral("ア") : NextKana(sign, 1);
        text += sign + label + sentence + crlf;
    };
    if (method == kDcf) {
        text += QStringLiteral("ア・イ") + QStringLiteral("　　　　　：") + QStringLiteral("分析期間中のキャッシュフロー参照")
                + crlf;
        text += QStringLiteral("ウ") + QStringLiteral("　最終還元利回り：")
                + QStringLiteral("後述の割引率を参考として対象物件の存する地域の特性及び社会・")
                + QStringLiteral("経済情勢等を考慮のうえ、上記のとおり査定した。") + crlf;
        text += QStringLiteral("オ") + QStringLiteral("　複利現価率　　：")
                + QStringLiteral("複利現価率に用いた割引率は一般市場における収益物件の")
                + QStringLiteral("標準的な還元利回りを基準として査定した。") + crlf;
    } else if (method == kMethod2) {
        line(QStringLiteral("　総収益　　　："), actualRent == 1 ? QStringLiteral("現行賃料を基に査定した。")
                                                               : QStringLiteral("空室部分を現行賃料を基に想定して適用した。"));
        line(QStringLiteral("　家賃等補正　："), yatin);
        line(QStringLiteral("　粗利回り　　："),
             QStringLiteral("近隣の収益物件の期待利回り及び当該不動産の収益の安定性等を勘案し査定した。"));
        line(QStringLiteral("　その他補正率："), sonota);
    } else {
        line(QStringLiteral("　総収益　　　："),
             actualRent == 1 ? QStringLiteral("現行賃料を基に査定した。")
                             : QStringLiteral("総収益は可能総収益から空室損失・貸倒損失を除いた有効総収益とした。"));
        sign = NextKana(sign, 1);  // イ is left out
        if (checkEnabled && junShuekiChk != 0)
            line(QStringLiteral("　純収益　　　："),
                 QStringLiteral("総収益－総費用（修繕費・維持管理費等の各項目についき積算価格等を基に査定した。）"));
        line(QStringLiteral("　家賃等補正　："), yatin);
        line(QStringLiteral("　還元利回り　："),
             QStringLiteral("当該不動産の投資対象としての危険性・流動性・資産としての安定性等を勘案し査定した。"));
        line(QStringLiteral("　その他補正率："), sonota);
    }
    return ConvTouten(text);
}

int frmH70Model::IsActualRent(dao::Database& db, std::int32_t report, std::int32_t node)
{
    ScreenRow row([] { return std::make_unique<ClsTShuekiUti>(); }, {QStringLiteral("F_RINRYO_KBN")});
    if (!row.Load(db, report, node))
        return 0;
    return row.Number(QStringLiteral("F_RINRYO_KBN")) == 1 ? 1 : 0;
}

void frmH70Model::zpfLoadTableShuekiUti(dao::Database& db, std::int32_t code)
{
    ScreenRow row([] { return std::make_unique<ClsTShuekiUti>(); },
                  {QStringLiteral("F_SHUEKI_TTL"), QStringLiteral("F_HIYO_TTL"), QStringLiteral("F_KEIHI_RITU"),
                   QStringLiteral("F_JUN_SHUEKI"), QStringLiteral("F_JUN_SHUEKI1"), QStringLiteral("F_RATE"),
                   QStringLiteral("F_ARA_R")});
    row.Load(db, report, code);
    fields[kSoShueki].setValue(row.Number(QStringLiteral("F_SHUEKI_TTL")));
    fields[kSoHiyo].setValue(row.Number(QStringLiteral("F_HIYO_TTL")));
    fields[kHiyoRitu].setValue(row.Number(QStringLiteral("F_KEIHI_RITU")));
    fields[kJunShueki].setValue(
        row.Number(method == kMethod1 ? QStringLiteral("F_JUN_SHUEKI1") : QStringLiteral("F_JUN_SHUEKI")));
    fields[kRate].setValue(row.Number(method == kMethod2 ? QStringLiteral("F_ARA_R") : QStringLiteral("F_RATE")));
    CalcShuekiKakaku();
}

void frmH70Model::zpfLoadTableShuekiUti2(dao::Database& db, std::int32_t code)
{
    ScreenRow row([] { return std::make_unique<ClsTShuekiUtiNo2>(); },
                  {QStringLiteral("F_SHUEKI_YUUKOU"), QStringLiteral("F_SHUEKI_SOUHIYOU"),
                   QStringLiteral("F_SHUEKI_JYUNSYUEKI1"), QStringLiteral("F_SHUEKI_KANGENRIMAWARI")});
    row.Load(db, report, code);
    fields[kSoShueki].setValue(row.Number(QStringLiteral("F_SHUEKI_YUUKOU")));
    fields[kSoHiyo].setValue(row.Number(QStringLiteral("F_SHUEKI_SOUHIYOU")));
    fields[kHiyoRitu].setValue(0);
    fields[kJunShueki].setValue(row.Number(QStringLiteral("F_SHUEKI_JYUNSYUEKI1")));
    fields[kRate].setValue(row.Number(QStringLiteral("F_SHUEKI_KANGENRIMAWARI")));
    CalcShuekiKakaku();
}

int frmH70Model::RateDialogKind(int button) const
{
    if (button == 2)
        return method == kMethod2 ? 1 : 0;
    if (button == 0)
        return 2;
    return -1;
}

int frmH70Model::RateDialogField(int button)
{
    return button == 2 ? kRate : button == 0 ? kTr : -1;
}

bool frmH70Model::TakeRate(int button, double value)
{
    const int index = RateDialogField(button);
    if (index < 0 || value == 0)
        return false;
    if (!fields[index].setValue(value))
        return false;
    CalcShuekiKakaku();
    return true;
}
