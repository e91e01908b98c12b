/*
 * Runs a four-step wizard that enters land rates once and writes them to many lands of one group.
 * Choosing a group in step 1 loads its options, resets the rate fields of step 3 and lists its
 * lands in step 2, so later steps depend on that choice. The breakdown buttons fill two of the
 * rates through CallKobetu. On starting, CheckInputs passes the rates and the number of checked
 * lands to frmWizKobetuModel::Check, and Act hands the same inputs to Apply. The database work for
 * groups, lands and writing is left to the model.
 */
#include "screens/general/frmWizKobetu.h"

#include "common/ErrorBoxes.h"
#include "document/OptionRows.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/vb/VbError.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/WizardPickGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmWizKobetu::frmWizKobetu(QWidget* parent)
    : WizardFrame(QStringLiteral("frmWizKobetu"), QStringLiteral("土地格差率一括入力ウィザード"), 4, parent)
{
    SetHeader(QStringLiteral("個別格差／建付減価／市場性修正／競売市場性修正をまとめて入力します"));

    QWidget* f1 = StepFrame(1);
    group_ = new QComboBox(f1);
    group_->setObjectName(QStringLiteral("Combo1_1"));
    group_->setMinimumWidth(300);
    auto* l1 = new QGridLayout(f1);
    l1->addWidget(new QLabel(QStringLiteral("グループを選択してください。"), f1), 0, 0, 1, 3);
    l1->addWidget(new QLabel(QStringLiteral("ｸﾞﾙｰﾌﾟ："), f1), 1, 0);
    l1->addWidget(group_, 1, 1);
    l1->setColumnStretch(2, 1);
    l1->setRowStretch(2, 1);
    // `activated` fires only when the user picks an entry, so the clear, fill and index changes in
    // Open do not run ChooseGroup.
    connect(group_, &QComboBox::activated, this, &frmWizKobetu::ChooseGroup);

    QWidget* f2 = StepFrame(2);
    // The headings, the widths and the cells that ChooseGroup gives to AddRow share one order of
    // six columns; a change to one needs the same change in the others. Columns 2 to 5, counted
    // from 0, are the rates.
    lands_ = new WizardPickGrid({QStringLiteral("物件種類"), QStringLiteral("物件番号"), QStringLiteral("個別格差"),
                                 QStringLiteral("建付減価"), QStringLiteral("市場性修正"),
                                 QStringLiteral("競売市場性修正")},
                                {1200, 1500, 1000, 1000, 1100, 1500}, f2);
    // The four current rates are numbers.
    for (int c = 2; c <= 5; ++c)
        lands_->AlignRight(c);
    auto* l2 = new QVBoxLayout(f2);
    l2->addWidget(new QLabel(QStringLiteral("対象物件にチェックをつけてください。"), f2));
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("物件選択："), f2), 0, Qt::AlignTop);
    row2->addWidget(lands_, 1);
    l2->addLayout(row2, 1);

    QWidget* f3 = StepFrame(3);
    auto* l3 = new QGridLayout(f3);
    l3->addWidget(new QLabel(QStringLiteral("補正率を入力して下さい。（0の場合は無視）"), f3), 0, 0, 1, 4);
    // `index` only forms the object name while `row` sets the position: number(2, ..., 1) gives
    // "ImNumber1_2" in grid row 1. The indices follow no visual order, and Rate() maps the same
    // ones.
    auto number = [&](int index, const QString& caption, int row) {
        auto* n = new ctl::ImNumber(f3);
        n->setObjectName(QStringLiteral("ImNumber1_%1").arg(index));
        n->setMaximumWidth(110);
        l3->addWidget(new QLabel(caption, f3), row, 0, Qt::AlignRight);
        l3->addWidget(n, row, 1);
        return n;
    };
    kobetu_ = number(2, QStringLiteral("個性率："), 1);
    tate_ = number(1, QStringLiteral("建付減価："), 2);
    sijo_ = number(6, QStringLiteral("市場性修正率："), 3);
    quelbo_ = number(3, QStringLiteral("競売市場性修正率："), 4);
    kobetuBtn_ = new QPushButton(QStringLiteral("..."), f3);
    kobetuBtn_->setObjectName(QStringLiteral("cmdDlgKobetu_0"));
    kobetuBtn_->setToolTip(QStringLiteral("個性率内訳を入力します。"));
    sijoBtn_ = new QPushButton(QStringLiteral("..."), f3);
    sijoBtn_->setObjectName(QStringLiteral("cmdDlgKobetu_1"));
    // In a dialog, Enter can press a push button that has auto-default on; turning it off keeps
    // Enter in a rate field from opening a breakdown.
    for (QPushButton* b : {kobetuBtn_, sijoBtn_}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(32);
    }
    l3->addWidget(kobetuBtn_, 1, 2);
    l3->addWidget(sijoBtn_, 3, 2);
    copy_ = new ctl::CheckBox(QStringLiteral("個別格差内訳も各物件に複写する"), f3);
    copy_->setObjectName(QStringLiteral("chkCopy"));
    copy_->setChecked(true);
    l3->addWidget(copy_, 5, 0, 1, 4);
    l3->setColumnStretch(3, 1);
    l3->setRowStretch(6, 1);
    connect(kobetuBtn_, &QPushButton::clicked, this, [this] { OpenBreakdown(0); });
    connect(sijoBtn_, &QPushButton::clicked, this, [this] { OpenBreakdown(1); });
    EnterMovesFocus();
    SetGridIme(lands_->Grid(), false);
}

// Takes the number in the field's object name, not its row; an index other than 1, 2, 3 or 6 gives
// null.
ctl::ImNumber* frmWizKobetu::Rate(int index) const
{
    switch (index) {
    case 2: return kobetu_;
    case 1: return tate_;
    case 6: return sijo_;
    case 3: return quelbo_;
    default: return nullptr;
    }
}

// Clears the result and group code of an earlier run before the report is opened. A group code of
// 0 means that no group is chosen yet, which OpenBreakdown tests.
bool frmWizKobetu::Open(const QString& folder, std::int32_t report)
{
    result_ = false;
    group_code_ = 0;
    folder_ = folder;
    return OpenReport(folder, report, [&] {
        group_->clear();
        for (const auto& g : frmWizKobetuModel::Groups(ReportDb(), report))
            group_->addItem(g.title, g.code);
        // Adding the first entry to an empty combo box selects it. Going back to -1 leaves no
        // group showing, in line with `group_code_` being 0.
        group_->setCurrentIndex(-1);
    });
}

// Since Open sets `result_` to false and only Act changes it afterwards, leaving the wizard
// without starting gives false, the same as a failed Open.
bool frmWizKobetu::Show_Form(const QString& folder, int report)
{
    if (!Open(folder, report))
        return false;
    RunModal();
    return result_;
}

void frmWizKobetu::ChooseGroup(int listIndex)
{
    if (listIndex < 0)
        return;
    // Set before the reads below because both the option list and the land query take this code.
    group_code_ = group_->itemData(listIndex).toInt();
    try {
        // Starts from a fresh object so that no option of the previously chosen group remains in
        // it.
        option_ = clsOption();
        ReadOptionList(option_, ReportDb(), ReportNo(), group_code_);
        // These strings are option item names, not captions: the field captioned 個性率 takes its
        // format and limits from "個別格差".
        const std::pair<ctl::ImNumber*, const char*> fields[] = {
            {kobetu_, "個別格差"}, {tate_, "建付減価"}, {sijo_, "市場性修正率"}, {quelbo_, "競売市場性修正率"}};
        for (const auto& [box, item] : fields) {
            const clsOption::Ref ref(QString::fromUtf8(item));
            box->setFormat(option_.FormatString(ref));
            box->setMinMax(option_.MinValue(ref), option_.MaxValue(ref));
            // 0 stands for "leave this rate alone", so a rate typed for the former group is not
            // carried over to the new one.
            box->setValue(0);
        }
        lands_->Clear();
        for (const auto& land : frmWizKobetuModel::Lands(ReportDb(), ReportNo(), group_code_)) {
            lands_->AddRow(land.node, {land.kindLabel, land.number, QString::number(land.kobetu),
                                       QString::number(land.tate), QString::number(land.sijo),
                                       QString::number(land.quelbo)});
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmWizKobetu::OpenBreakdown(int index)
{
    if (group_code_ == 0)
        return;
    // Kinds 0 and 3 are the ones that Apply later copies to the lands. The call passes the group's
    // code as the node, and CopyBreakdown reads its source rows under that same code.
    const std::int16_t kind = index == 0 ? 0 : 3;
    ctl::ImNumber* box = index == 0 ? kobetu_ : sijo_;
    const KobetuResult r = CallKobetu(folder_, kind, ReportNo(), group_code_, box->value(), option_);
    // An empty result leaves the typed rate untouched; otherwise Ritu(1) replaces it.
    if (!r.IsEmpty())
        box->setValue(r.Ritu(1));
    if (index == 1)
        sijo_->setFocus();
}

// The braces fill Rates by position, and all four members are doubles, so a swapped pair would
// compile and write rates into the wrong columns. Keep the order kobetu, tate, sijo, quelbo.
frmWizKobetuModel::Rates frmWizKobetu::rates() const
{
    return {kobetu_->value(), tate_->value(), sijo_->value(), quelbo_->value()};
}

std::optional<WizardRefusal> frmWizKobetu::CheckInputs()
{
    return frmWizKobetuModel::Check(rates(), lands_->CheckedCodes().size());
}

bool frmWizKobetu::Act()
{
    // The checked lands and rates are read when the action runs. The outcome is kept in `result_`
    // for Show_Form and also returned to the frame.
    result_ = RunShowingFailure([this] {
        frmWizKobetuModel::Apply(ReportDb(), ReportNo(), group_code_, lands_->CheckedCodes(), rates(),
                                 copy_->isChecked());
    });
    return result_;
}
