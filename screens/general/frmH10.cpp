/*
 * Builds the two-page cover screen and ties its fields to columns of one heading row. The
 * constructor does nearly all the work: it installs the row, then creates texts, numbers and
 * combos by index and column name, while this class adds no load or save code of its own. Texts,
 * numbers and combos are counted separately, so the same index can occur once in each kind. The
 * one rule between fields lets the other title be typed only for the matching report kind; it is
 * applied at construction, when the kind changes and after a load.
 */
#include "screens/general/frmH10.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "records/ClsTHyodai.h"
#include "screens/general/PageLine.h"
#include "screens/general/frmH10Model.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

using Kind = ReportScreenFrame::FieldKind;

// Master name given to the era field of the dates and the case numbers alike. The comment texts
// below are shared in the same way, so a change to one shows at each field that uses it.
const QString kCoverEra = QStringLiteral("和暦");
const QString kCoverEraComment = QStringLiteral("【和暦】　リストから選択もしくは文字入力");
const QString kCoverYearComment = QStringLiteral("【和暦年号】　和暦で数値入力");
const QString kCoverMonthComment = QStringLiteral("【月】　月を数値入力");
const QString kCoverDayComment = QStringLiteral("【日】　日を数値入力");
const QString kCoverKigoComment = QStringLiteral("【事件記号】　リスト選択もしくは文字入力");
const QString kCoverNoComment = QStringLiteral("【事件番号】　数値入力");
const QString kCoverOnlyIfNeeded = QStringLiteral("※必要な場合のみ");

// Latin-1 is enough here because the column names are plain ASCII; the Japanese texts go through
// QStringLiteral instead.
QString h(const char* column) { return QString::fromLatin1(column); }

}  // namespace

// An index is more than a label: applyKind and the drop buttons find their field by it. When a
// field is renumbered, those places have to follow, and the new number must still be free among
// fields of the same kind.
frmH10::frmH10(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH10"), QStringLiteral("表紙"), QStringLiteral("ホーム > 評価書 > 表紙"), 1,
                        parent)
{
    SetRow(std::make_unique<ScreenRow>(frmH10Model::NewRow()));

    // Page 1: the cover.
    QGridLayout* g = AddPage(QStringLiteral("1 表紙"));
    // Row counter of page 1, shared by reference with the helpers below. It has moved past a line
    // once AddPageLine has placed it, and the lookup at r - 1 further down depends on that.
    int r = 0;
    // An empty label passes a null caption, which is how the second and later case numbers and
    // survey dates stand under the first without repeating its heading. A note becomes one more
    // label behind the fields.
    auto line = [&](const QString& label, std::initializer_list<QWidget*> widgets, const QString& note = QString()) {
        QWidget* caption = label.isEmpty() ? nullptr : PageLabel(label);
        std::vector<QWidget*> all(widgets);
        if (!note.isEmpty())
            all.push_back(PageLabel(note));
        AddPageLine(g, r, caption, all);
    };
    auto text = [&](int index, const char* column, const QString& master, const QString& comment, int width) {
        ctl::ImText* t = AddText(index, h(column), master, comment);
        t->setFixedWidth(width);
        return t;
    };
    // The mask has room for three digits, enough for 999, the largest limit passed by the callers.
    // The lower limit is 0 for every field made here.
    auto number = [&](int index, const char* column, const QString& comment, double max) {
        ctl::ImNumber* n = AddNumber(index, h(column), comment, QStringLiteral("##0"), 0, max);
        n->setFixedWidth(48);
        return n;
    };
    // The era is a text field, while year, month and day are number fields limited to 999, 12 and
    // 31. A braced list is evaluated from left to right, so the fields are created in the order in
    // which they are read on the screen.
    auto date = [&](const QString& label, int era, const char* eraCol, int year, const char* yearCol, int month,
                    const char* monthCol, int day, const char* dayCol, const QString& note) {
        line(label,
             {text(era, eraCol, kCoverEra, kCoverEraComment, 70), number(year, yearCol, kCoverYearComment, 999),
              PageLabel(QStringLiteral("年")), number(month, monthCol, kCoverMonthComment, 12),
              PageLabel(QStringLiteral("月")), number(day, dayCol, kCoverDayComment, 31),
              PageLabel(QStringLiteral("日"))},
             note);
    };
    // Only the year index counts among the numbers; era, kigo and no count among the texts. The
    // second case number, for example, uses 14 for its year, and the third uses 14 again for its
    // kigo text without a clash.
    auto caseRow = [&](const QString& label, int era, const char* eraCol, int year, const char* yearCol, int kigo,
                       const char* kigoCol, int no, const char* noCol, const QString& note) {
        line(label,
             {text(era, eraCol, kCoverEra, kCoverEraComment, 70), number(year, yearCol, kCoverYearComment, 999),
              PageLabel(QStringLiteral("年")), text(kigo, kigoCol, QStringLiteral("事件記号"), kCoverKigoComment, 60),
              PageLabel(QStringLiteral("第")), text(no, noCol, QString(), kCoverNoComment, 90),
              PageLabel(QStringLiteral("号"))},
             note);
    };

    // The field is bound by list index, so choosing "8-その他" gives 8 whatever the wording of the
    // entry. applyKind compares that same index.
    ctl::ComboBox* kind = AddCombo(1, h(ClsTHyodai::name("F_HYOKA_TYPE")), Kind::ListIndex, frmH10Model::HyokaTypes(),
                                   QStringLiteral("【評価種類】　リスト選択"), false);
    kind->setFixedWidth(160);
    // applyKind enables and disables this field by its index, 28.
    ctl::ImText* other = text(28, ClsTHyodai::name("F_ELSE_TITLE"), QString(),
                              QStringLiteral("【その他タイトル】　評価種類が「8-その他」の場合表紙のタイトルを入力する"), 260);
    line(QStringLiteral("評価種類："), {kind, other});
    line(QStringLiteral("サブタイトル："),
         {text(27, ClsTHyodai::name("F_SUB_TITLE"), QString(),
               QStringLiteral("【サブタイトル】　必要に応じて表紙のタイトルの下へ印字したい文字を入力する"), 360)},
         kCoverOnlyIfNeeded);
    line(QStringLiteral("整理番号："),
         {text(26, ClsTHyodai::name("F_SEIRI_KIGO"), QStringLiteral("整理記号"),
               QStringLiteral("【整理記号】　自社の整理番号等の頭文字。リスト選択もしくは文字入力"), 120),
          PageLabel(QStringLiteral("第")),
          text(17, ClsTHyodai::name("F_SEIRI_NO"), QString(), QStringLiteral("【整理記号】　自社の整理番号等。数値入力"),
               120),
          PageLabel(QStringLiteral("号"))},
         kCoverOnlyIfNeeded);
    caseRow(QStringLiteral("事件番号："), 18, ClsTHyodai::name("F_JIKEN_NENGO"), 17, ClsTHyodai::name("F_JIKEN_NEN"), 6,
            ClsTHyodai::name("F_JIKEN_KIGO"), 2, ClsTHyodai::name("F_JIKEN_NO"), QString());
    // The text after the first case number goes on the same line.
    {
        ctl::ImText* after = text(7, ClsTHyodai::name("F_HAKKO_NO"), QString(),
                                  QStringLiteral("【追記文字】　「等」などを入力"), 60);
        // The caseRow call above has already moved r on, so r - 1 is its row. The cast holds only
        // while column 1 of that row contains a horizontal box. Inserting at count() - 1 puts the
        // field in front of the box's last item: in a box of eight items it takes position 7 and
        // the former last item moves to 8.
        auto* box = static_cast<QHBoxLayout*>(g->itemAtPosition(r - 1, 1)->layout());
        box->insertWidget(box->count() - 1, after);
    }
    line(QStringLiteral("事件番号他："),
         {text(29, ClsTHyodai::name("F_JIKEN_NO_TXT"), QString(),
               QStringLiteral("【事件番号その他】　必要に応じて事件番号の下へ印字したい文字を入力する"), 360)});
    caseRow(QString(), 9, ClsTHyodai::name("F_JIKEN_NENGO2"), 14, ClsTHyodai::name("F_JIKEN_NEN2"), 11,
            ClsTHyodai::name("F_JIKEN_KIGO2"), 10, ClsTHyodai::name("F_JIKEN_NO2"), kCoverOnlyIfNeeded);
    caseRow(QString(), 12, ClsTHyodai::name("F_JIKEN_NENGO3"), 15, ClsTHyodai::name("F_JIKEN_NEN3"), 14,
            ClsTHyodai::name("F_JIKEN_KIGO3"), 13, ClsTHyodai::name("F_JIKEN_NO3"), kCoverOnlyIfNeeded);
    caseRow(QString(), 15, ClsTHyodai::name("F_JIKEN_NENGO4"), 16, ClsTHyodai::name("F_JIKEN_NEN4"), 21,
            ClsTHyodai::name("F_JIKEN_KIGO4"), 16, ClsTHyodai::name("F_JIKEN_NO4"), kCoverOnlyIfNeeded);
    caseRow(QString(), 22, ClsTHyodai::name("F_JIKEN_NENGO5"), 20, ClsTHyodai::name("F_JIKEN_NEN5"), 25,
            ClsTHyodai::name("F_JIKEN_KIGO5"), 23, ClsTHyodai::name("F_JIKEN_NO5"), kCoverOnlyIfNeeded);
    const QString sonota = QStringLiteral("【事件番号その他記載】　必要に応じて事件番号の下へ印字したい文字を入力する");
    line(QString(), {text(31, ClsTHyodai::name("F_JIKEN_SONOTA_KISAI_TXT"), QString(), sonota, 360)});
    line(QString(), {text(32, ClsTHyodai::name("F_JIKEN_SONOTA_KISAI_TXT2"), QString(), sonota, 360)});
    date(QStringLiteral("受命日："), 5, ClsTHyodai::name("F_JUMEI_NENGO"), 6, ClsTHyodai::name("F_JUMEI_NEN"), 7,
         ClsTHyodai::name("F_JUMEI_TUKI"), 8, ClsTHyodai::name("F_JUMEI_HI"), QStringLiteral("※入力した場合のみ印字"));
    date(QStringLiteral("現地調査："), 0, ClsTHyodai::name("F_GENCHO_NENGO"), 0, ClsTHyodai::name("F_GENCHO_NEN"), 18,
         ClsTHyodai::name("F_GENCHO_TUKI"), 19, ClsTHyodai::name("F_GENCHO_HI"), QStringLiteral("現地調査・評価日は必須"));
    date(QString(), 33, ClsTHyodai::name("F_GENCHO_NENGO2"), 21, ClsTHyodai::name("F_GENCHO_NEN2"), 22,
         ClsTHyodai::name("F_GENCHO_TUKI2"), 23, ClsTHyodai::name("F_GENCHO_HI2"), QString());
    date(QString(), 34, ClsTHyodai::name("F_GENCHO_NENGO3"), 24, ClsTHyodai::name("F_GENCHO_NEN3"), 25,
         ClsTHyodai::name("F_GENCHO_TUKI3"), 27, ClsTHyodai::name("F_GENCHO_HI3"), QString());
    date(QStringLiteral("評価日："), 1, ClsTHyodai::name("F_HYOKA_NENGO"), 1, ClsTHyodai::name("F_HYOKA_NEN"), 2,
         ClsTHyodai::name("F_HYOKA_TUKI"), 3, ClsTHyodai::name("F_HYOKA_HI"), QString());
    date(QStringLiteral("提出日："), 8, ClsTHyodai::name("F_TEISHUTU_NENGO"), 10, ClsTHyodai::name("F_TEISHUTU_NEN"), 11,
         ClsTHyodai::name("F_TEISHUTU_TUKI"), 12, ClsTHyodai::name("F_TEISHUTU_HI"), QString());
    line(QStringLiteral("その他記載："),
         {text(30, ClsTHyodai::name("F_SONOTA_KISAI_TXT"), QString(),
               QStringLiteral("【その他記載】　必要に応じて発行番号などを日付の下へ印字したい文字を入力する"), 360)});
    // Created ahead of its line because the drop button beside it refers to text index 19.
    ctl::ImText* court = text(19, ClsTHyodai::name("F_SAIBAN_NAME"), QStringLiteral("裁判所"),
                              QStringLiteral("【裁判所】　裁判所名を支部名敬称等(御中など)も含めて入力"), 360);
    line(QStringLiteral("裁判所："), {court, AddDropButton(2, QStringLiteral("裁判所"), 19)},
         QStringLiteral("敬称(御中等)も含めて入力"));
    line(QStringLiteral("評価人："),
         {text(20, ClsTHyodai::name("F_SIKAKU_NAME"), QStringLiteral("資格"),
               QStringLiteral("【資格】　評価人の資格を選択もしくは入力"), 160),
          text(3, ClsTHyodai::name("F_TANTO_NAME"), QStringLiteral("担当者"),
               QStringLiteral("【評価人名】　評価人を選択もしくは入力"), 190)});

    // Carried through unchanged: the cover layout and the era codes.
    HideField(AddCombo(0, h(ClsTHyodai::name("F_SHOSIKI_TYPE")), Kind::ListIndex, frmH10Model::CoverLayouts(),
                       QString(), false));
    // These are number indexes and have nothing to do with the texts of the same number: number 26
    // is the era code of the case, while text 26 is F_SEIRI_KIGO.
    const std::pair<int, const char*> codes[] = {{26, ClsTHyodai::name("F_JIKEN_NENGO_CODE")},
                                                 {4, ClsTHyodai::name("F_GENCHO_NENGO_CODE")},
                                                 {5, ClsTHyodai::name("F_HYOKA_NENGO_CODE")},
                                                 {9, ClsTHyodai::name("F_JUMEI_NENGO_CODE")},
                                                 {13, ClsTHyodai::name("F_TEISHUTU_NENGO_CODE")}};
    // The limits span the 32-bit integers except the very lowest, so they do not narrow the codes
    // the way the limits of the visible fields would.
    for (const auto& [index, column] : codes)
        HideField(AddNumber(index, h(column), QString(), QStringLiteral("#########0"), -2147483647.0, 2147483647.0));

    // Page 2: the appraisal conditions.
    QGridLayout* g2 = AddPage(QStringLiteral("2 評価条件"), QStringLiteral("2 評価の条件"));
    const QString breakNote = QStringLiteral("※改行は[Ctrl]+{Enter]");
    ctl::ImText* bun = AddText(4, h(ClsTHyodai::name("F_HYOKA_BUN")), QStringLiteral("価格の種類文章"),
                               QStringLiteral("【価格の種類】　文章入力"), true);
    ctl::ImText* joken = AddText(24, h(ClsTHyodai::name("F_HYOKA_JOKEN_BUN")), QStringLiteral("評価条件"),
                                 QStringLiteral("【評価の条件】　文章入力"), true);
    joken->setMinimumHeight(220);
    int r2 = 0;
    // Each block takes two grid rows, a heading line with its buttons and the text below it. The
    // first block fills rows 0 and 1, the second rows 2 and 3.
    auto textBlock = [&](const QString& label, ctl::ImText* field, QWidget* drop, QWidget* rep, const QString& note) {
        auto* head = new QHBoxLayout;
        head->setSpacing(4);
        head->addWidget(PageLabel(label));
        head->addWidget(PageLabel(note));
        head->addStretch(1);
        head->addWidget(drop);
        head->addWidget(rep);
        head->addWidget(PageLabel(breakNote));
        g2->addLayout(head, r2++, 0);
        field->setMinimumWidth(700);
        g2->addWidget(field, r2++, 0);
    };
    // The 4 here and the 24 in the next call are the text indexes of bun and joken, which both
    // buttons of a block must share.
    textBlock(QStringLiteral("価格の種類："), bun, AddDropButton(0, QStringLiteral("価格の種類文章"), 4),
              AddRepTextButton(0, 4), QStringLiteral("↓［評価額］画面でも入力することができます。"));
    textBlock(QStringLiteral("評価の条件："), joken, AddDropButton(1, QStringLiteral("評価条件"), 24),
              AddRepTextButton(2, 24), QString());

    // The handler captures this alone. The helpers above capture locals by reference and must not
    // be used in a handler, since those locals end with the constructor.
    connect(kind, &QComboBox::currentIndexChanged, this, [this] { applyKind(); });
    // Connecting does not report the present selection, so the starting state is set by hand.
    applyKind();
}

// Enables the other title while the kind stands at list index 8 and disables it otherwise. Text
// already typed there is not cleared, so it is still present when the user returns to that kind.
void frmH10::applyKind()
{
    if (ctl::ComboBox* kind = Combo1.value(1))
        ImText1[28]->setEnabled(kind->listIndex() == frmH10Model::kOtherKind);
}

// The combo signals only a change of index. A loaded report with the same kind as before would
// raise nothing, so the rule is applied again here.
void frmH10::AfterLoad()
{
    applyKind();
}

void frmH10::Compute(QWidget* /*changed*/)
{
    // The cover computes nothing.
}
