/*
 * Lays out the one-page form of a group's lease terms and saves it. The constructor gives the
 * frame a row from frmH15Model and makes each input with the name of its column, through small
 * lambdas for memo texts, numbers, amounts and dates. Date inputs take their columns from
 * frmH15Model::Dates() by position, so both sides must agree on that order. On saving, the inputs
 * go into the row, the Western dates are derived from it, and only then is the row written.
 */
#include "screens/general/frmH15.h"

#include "common/widgets/MainWindowCalls.h"
#include "document/OptionRows.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"
#include "screens/general/PageLine.h"
#include "screens/general/frmH15Model.h"

#include <QGridLayout>

namespace {

const QString kLeaseEra = QStringLiteral("和暦");
const QString kLeaseEraTip = QStringLiteral("【和暦】　リストから選択もしくは文字入力");
const QString kLeaseYearTip = QStringLiteral("【和暦年号】　和暦で数値入力");
const QString kLeaseMonthTip = QStringLiteral("【月】　月を数値入力");
const QString kLeaseDayTip = QStringLiteral("【日】　日を数値入力");
const QString kLeaseAmountTip = QStringLiteral("【金額】　数値を入力");
const QString kLeaseAmountKindTip = QStringLiteral("【金額区分】　月額や年額等の文字を入力");
const QString kLeaseAmountFormat = QStringLiteral("#,##0");
// Fourteen nines: a double holds whole numbers exactly up to 2^53, about 9.0e15, so amounts up to
// this limit lose no yen.
constexpr double kLeaseMaxAmount = 99999999999999.0;
constexpr int kLeaseTextWidth = 520;

QString leaseTip(const char* topic)
{
    return QStringLiteral("【%1】　文字を入力　空の場合はタイトルも印字されません").arg(QString::fromUtf8(topic));
}

// Column names are plain ASCII, so Latin-1 is enough here, while leaseTip() must decode its
// Japanese topic as UTF-8.
QString c(const char* column) { return QString::fromLatin1(column); }

}  // namespace

frmH15::frmH15(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH15"), QStringLiteral("賃貸借の態様"),
                        QStringLiteral("ホーム > 評価書 > 賃貸借の態様"), 8, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP9$");
    switches().numberMenu = Switches::NumberMenu::None;
    SetRow(std::make_unique<ScreenRow>(frmH15Model::NewRow()));

    QGridLayout* g = AddPage(QStringLiteral("1 賃貸借内容"));
    int r = 0;
    auto line = [&](const QString& label, std::initializer_list<QWidget*> widgets) {
        // Top alignment keeps the label level with the first text line of a 46-pixel memo box; an
        // empty label passes null, which is how a line continues the one above.
        AddPageLine(g, r, label.isEmpty() ? nullptr : PageLabel(label), widgets, Qt::AlignRight | Qt::AlignTop);
    };
    // A multi-line text with its master button at the right.
    int drop = 0;
    auto memo = [&](const QString& label, int index, const char* column, const QString& master, const QString& tip) {
        ctl::ImText* t = AddText(index, c(column), master, tip, true);
        t->setFixedSize(kLeaseTextWidth, 46);
        // The button index counts the memo calls, apart from the text index: 所有者と占有者の関係 has text 4
        // and button 3, 契約の目的 has text 3 and button 4. A memo added in between shifts the index of
        // the buttons after it.
        ctl::SSCommand* b = AddDropButton(drop++, master, index);
        b->setText(QStringLiteral("▼"));
        b->setFixedWidth(26);
        line(label, {t, b});
    };
    // Texts and numbers are indexed separately, texts 0 to 26 and numbers 0 to 39, each index used
    // once on the page. They do not follow the page order, so a new input needs an index beyond
    // these.
    auto text = [&](int index, const char* column, const QString& master, const QString& tip, int width) {
        ctl::ImText* t = AddText(index, c(column), master, tip);
        t->setFixedWidth(width);
        return t;
    };
    auto number = [&](int index, const char* column, const QString& tip, double max, int width) {
        ctl::ImNumber* n = AddNumber(index, c(column), tip, QStringLiteral("##0"), 0, max);
        n->setFixedWidth(width);
        return n;
    };
    auto amount = [&](int index, const char* column) {
        ctl::ImNumber* n = AddNumber(index, c(column), kLeaseAmountTip, kLeaseAmountFormat, 0, kLeaseMaxAmount);
        n->setFixedWidth(130);
        return n;
    };
    const std::vector<frmH15Model::DateColumns>& dates = frmH15Model::Dates();
    // A date: era, year, month and day, each with its unit after it.
    auto date = [&](size_t which, int era, int year, int month, int day) -> std::vector<QWidget*> {
        const frmH15Model::DateColumns& d = dates[which];
        // A braced list is evaluated from left to right, so the inputs are made as era, year,
        // month, day, and Enter walks them in that order. The same calls as plain function
        // arguments would have no fixed order.
        return {text(era, d.era, kLeaseEra, kLeaseEraTip, 64), number(year, d.year, kLeaseYearTip, 999, 40),
                PageLabel(QStringLiteral("年")), number(month, d.month, kLeaseMonthTip, 12, 36),
                PageLabel(QStringLiteral("月")), number(day, d.day, kLeaseDayTip, 31, 36),
                PageLabel(QStringLiteral("日"))};
    };
    auto dateLine = [&](const QString& label, const std::vector<QWidget*>& widgets) {
        AddPageLine(g, r, label.isEmpty() ? nullptr : PageLabel(label), widgets);
    };
    // The first list is taken by value, so the caller's own vector stays as it was.
    auto join = [](std::vector<QWidget*> a, std::initializer_list<QWidget*> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    memo(QStringLiteral("所在地："), 0, "F_SHOZAI", QStringLiteral("所在"), leaseTip("所在地"));
    memo(QStringLiteral("賃貸人："), 1, "F_CHINTAI_NIN", QStringLiteral("賃貸借人文章"), leaseTip("賃貸人"));
    memo(QStringLiteral("賃借人："), 2, "F_CHINSHAKU_NIN", QStringLiteral("賃貸借人文章"), leaseTip("賃借人"));
    memo(QStringLiteral("所有者と占有者の関係："), 4, "F_KANKEI", QStringLiteral("占有者関係文章"),
         leaseTip("所有者と占有者の関係"));
    memo(QStringLiteral("契約の目的："), 3, "F_KEIYAKU_MOKU", QStringLiteral("契約目的文章"), leaseTip("契約の目的"));
    memo(QStringLiteral("契約面積："), 6, "F_KEIYAKU_MEN", QStringLiteral("契約面積文章"), leaseTip("契約面積"));

    // Calling date() inside the argument list is fine here, as the other argument makes only a
    // label and no input that Enter could reach.
    dateLine(QStringLiteral("契約期間："), join(date(0, 5, 6, 7, 8), {PageLabel(QStringLiteral("から"))}));
    // The date first: the Enter order is the order of making, and arguments are made in any order.
    std::vector<QWidget*> until = date(1, 7, 0, 1, 2);
    dateLine(QString(), join(until,
                             {PageLabel(QStringLiteral("まで")),
                              number(3, "F_KEIYAKU_NENSU", QStringLiteral("【年数】　数値入力"), 999, 44),
                              PageLabel(QStringLiteral("年間"))}));
    // Without a label this text reads as part of the contract period above it, for terms that have
    // no dates.
    memo(QString(), 8, "F_KEIYAKU_NAIYO", QStringLiteral("契約期間文章"),
         QStringLiteral("【契約期間】　”期間の定めなし”等の文字を入力　空の場合はタイトルも印字されません"));

    // Rents: as first agreed, as revised, as now paid.
    struct Rent {
        const char* caption;
        size_t from;
        int texts[3];     // era from, era to, amount kind
        int numbers[7];   // from y m d, to y m d, amount
        const char* kindColumn;
        const char* amountColumn;
    };
    // The second value is the position of the start date in frmH15Model::Dates(), and the end date
    // is the next one: 改訂 has 4, so it takes F_TIN2_NENGO1 and its neighbours from entry 4 and
    // F_TIN2_NENGO2 from entry 5.
    const Rent rents[] = {
        {"当初", 2, {9, 10, 11}, {4, 5, 9, 10, 11, 12, 13}, "F_TIN1_KIN_TXT", "F_TIN1_KIN"},
        {"改訂", 4, {12, 13, 14}, {14, 15, 16, 17, 18, 19, 20}, "F_TIN2_KIN_TXT", "F_TIN2_KIN"},
        {"現行", 6, {15, 16, 17}, {21, 22, 23, 24, 25, 26, 27}, "F_TIN3_KIN_TXT", "F_TIN3_KIN"},
    };
    bool first = true;
    for (const Rent& rent : rents) {
        std::vector<QWidget*> from{PageLabel(QString::fromUtf8(rent.caption))};
        // date() runs once, before the loop starts, so its inputs exist before anything of the end
        // date is made.
        for (QWidget* w : date(rent.from, rent.texts[0], rent.numbers[0], rent.numbers[1], rent.numbers[2]))
            from.push_back(w);
        from.push_back(PageLabel(QStringLiteral("から")));
        dateLine(first ? QStringLiteral("賃料：") : QString(), from);
        // An empty label as wide as the caption (当初, 改訂 or 現行) indents the second line, so that
        // the end date stands under the start date.
        auto* pad = PageLabel(QString());
        pad->setFixedWidth(from.front()->sizeHint().width());
        std::vector<QWidget*> to{pad};
        for (QWidget* w : date(rent.from + 1, rent.texts[1], rent.numbers[3], rent.numbers[4], rent.numbers[5]))
            to.push_back(w);
        to.push_back(PageLabel(QStringLiteral("まで")));
        // Made after the end date, so Enter goes on from its day to the amount kind and then to
        // the amount.
        to.push_back(text(rent.texts[2], rent.kindColumn, QStringLiteral("賃料区分"), kLeaseAmountKindTip, 80));
        to.push_back(amount(rent.numbers[6], rent.amountColumn));
        to.push_back(PageLabel(QStringLiteral("円")));
        dateLine(QString(), to);
        first = false;
    }

    // The braced list makes the three amounts in the order 28, 29, 30, which is also their order
    // on the line.
    dateLine(QStringLiteral("一時金等の授受："),
             {PageLabel(QStringLiteral("権利金")), amount(28, "F_KENRI_KIN"), PageLabel(QStringLiteral("円")),
              PageLabel(QStringLiteral("敷金")), amount(29, "F_SIKI_KIN"), PageLabel(QStringLiteral("円")),
              PageLabel(QStringLiteral("保証金")), amount(30, "F_HOSHO_KIN"), PageLabel(QStringLiteral("円"))});

    memo(QStringLiteral("地代の滞納："), 18, "F_TAINO", QStringLiteral("地代滞納文章"), leaseTip("地代の滞納"));
    memo(QStringLiteral("特約の主なもの："), 19, "F_TOKUYAKU", QStringLiteral("特約文章"),
         QStringLiteral("【特約】　\"無断譲渡転貸の禁止\"等の文字を入力　空の場合はタイトルも印字されません"));
    dateLine(QStringLiteral("原因："),
             {text(21, "F_GENIN", QStringLiteral("賃貸借原因"),
                   QStringLiteral("【原因】　創設・更新・承諾・転貸借等の内容をリストまたは文字入力"), 300)});
    dateLine(QStringLiteral("契約書の有無："),
             {text(20, "F_KEUYAKU_UMU", QStringLiteral("有無"), QStringLiteral("【有無】　リスト選択もしくは内容入力"),
                   160)});
    memo(QStringLiteral("農業委員会への届出："), 22, "F_TODOKE", QStringLiteral("農業委員会への届出文章"),
         QStringLiteral("【農業委員会への届出】　有無・農地法・農業経営基盤強化促進法などをリスト選択もしくは文字入力"));
    memo(QStringLiteral("登記の有無："), 23, "F_TOKI_UMU", QStringLiteral("登記の有無文章"),
         QStringLiteral("【登記の有無】　有無・転貸借・地上権の登記などをリスト選択もしくは文字入力"));

    // Positions 8 to 10 of frmH15Model::Dates() are the single dates; unlike the contract and rent
    // periods they have no end date beside them.
    dateLine(QStringLiteral("当初契約日："), date(8, 24, 31, 32, 33));
    dateLine(QStringLiteral("占有開始日："), join(date(9, 25, 34, 35, 36), {PageLabel(QStringLiteral("より"))}));
    dateLine(QStringLiteral("土地抵当権設定日："), join(date(10, 26, 37, 38, 39), {PageLabel(QStringLiteral("設定"))}));
}

void frmH15::BeforeClear()
{
    // With no open report database the list is not read and option_ keeps what it held.
    if (ReportDb() && ReportDb()->isOpen())
        ReadOptionList(option_, *ReportDb(), Report(), Node());
}

void frmH15::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // The order matters: SetWesternDates() reads the era parts from the row, so the inputs must be
    // in it first, and the derived columns must be set before Save() to go out with the same
    // write. The era table comes from the master database, the row goes to db.
    FieldsToRow();
    frmH15Model::SetWesternDates(*Row(), MasterDb());
    Row()->Save(db, Report(), Node());
}
