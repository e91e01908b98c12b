/*
 * Builds a wizard with a property list on step 1 and a one-column grid of owner names on step 2,
 * and passes both to the model. Open fills the property list, CheckInputs tests the ticks and
 * names, and Act writes them and records success in result_, which Show_Form returns after the
 * modal run. Grid rows count from 1 while the QStringList counts from 0, so row r is names[r - 1].
 * SetOwnerName is the one place where rows are added.
 */
#include "screens/general/frmWizShoyusha.h"

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizShoyushaModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kOwnerStartRows = 10;
constexpr int kOwnerChars = 100;
}  // namespace

frmWizShoyusha::frmWizShoyusha(QWidget* parent)
    : WizardFrame(QStringLiteral("frmWizShoyusha"), QStringLiteral("所有者入力ウィザード"), 3, parent)
{
    SetHeader(QStringLiteral("所有者をまとめて入力します"));

    items_ = AddItemStep();

    QWidget* f2 = StepFrame(2);
    owners_ = new SpreadGrid(f2);
    owners_->setObjectName(QStringLiteral("vaSpread1_2"));
    ownerSpread_.StartObject(owners_);
    ownerSpread_.setMaxCols(1);
    // The grid starts with no rows so that SetOwnerName adds them and gives the new cells their
    // edit type; rows made here directly would miss that setup.
    ownerSpread_.setMaxRows(0);
    ownerSpread_.setCellText(1, 0, vb::Variant(QStringLiteral("所有者名")));
    ownerSpread_.setColWidth(1, 5000);
    for (int r = 1; r <= kOwnerStartRows; ++r)
        SetOwnerName(r, QString());
    connect(owners_, &SpreadGrid::change, this, [this](int, int row) { ownerEdited(row); });
    // Owner names are typed in Japanese; the property list above closes it.
    SetGridIme(owners_, true);
    auto* ins = new QPushButton(QStringLiteral("行挿入"), f2);
    ins->setObjectName(QStringLiteral("cmdInsert"));
    auto* del = new QPushButton(QStringLiteral("行削除"), f2);
    del->setObjectName(QStringLiteral("cmdDelete"));
    // In a Qt dialog an auto-default button can be pressed by Enter, which here would insert or
    // delete a row while names are typed.
    for (QPushButton* b : {ins, del})
        b->setAutoDefault(false);
    connect(ins, &QPushButton::clicked, this, &frmWizShoyusha::InsertOwnerRow);
    connect(del, &QPushButton::clicked, this, &frmWizShoyusha::DeleteOwnerRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ins);
    buttons->addWidget(del);
    buttons->addStretch(1);
    auto* l2 = new QVBoxLayout(f2);
    l2->addWidget(new QLabel(QStringLiteral("所有者名を入力して下さい。"), f2));
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("所有者入力："), f2), 0, Qt::AlignTop);
    row2->addWidget(owners_, 1);
    l2->addLayout(row2, 1);
    l2->addLayout(buttons);
}

bool frmWizShoyusha::Open(const QString& folder, std::int32_t report)
{
    // Cleared at each opening, so a window closed without running the action does not report an
    // earlier success.
    result_ = false;
    return OpenReport(folder, report, [&] {
        FillItems(*items_, frmWizShoyushaModel::Items(ReportDb(), report));
    });
}

bool frmWizShoyusha::Show_Form(const QString& folder, int report)
{
    if (!Open(folder, report))
        return false;
    RunModal();
    return result_;
}

// Blank rows stay in the list, because a name's position becomes its owner number when the model
// writes it.
QStringList frmWizShoyusha::OwnerNames() const
{
    QStringList names;
    for (int r = 1; r <= ownerSpread_.MaxRows(); ++r)
        names << ownerSpread_.CellText(1, r);
    return names;
}

void frmWizShoyusha::SetOwnerName(int row, const QString& name)
{
    if (row > ownerSpread_.MaxRows()) {
        // With 10 rows and row 11 asked for, from is 11 and one row is set up. Existing rows keep
        // their setup, and a smaller row number does not shrink the grid.
        const int from = ownerSpread_.MaxRows() + 1;
        ownerSpread_.setMaxRows(row);
        for (int r = from; r <= row; ++r)
            ownerSpread_.SetupCellTypeEdit(1, r, spread::HAlignLeft, kOwnerChars, spread::CharSetAscii, spread::CaseDefault);
    }
    ownerSpread_.setCellText(1, row, vb::Variant(name));
}

void frmWizShoyusha::ownerEdited(int row)
{
    // Editing the last row gives a new one below it.
    if (row == ownerSpread_.MaxRows())
        SetOwnerName(row + 1, QString());
}

void frmWizShoyusha::InsertOwnerRow()
{
    const int r = owners_->activeRow();
    if (r < 1 || r >= ownerSpread_.MaxRows())
        return;
    // The names are shifted in a copy and written back whole. A, B, C with row 2 active becomes A,
    // blank, B, C, and writing the fourth name adds the row it needs.
    QStringList names = OwnerNames();
    names.insert(r - 1, QString());
    for (int i = 0; i < names.size(); ++i)
        SetOwnerName(i + 1, names[i]);
}

void frmWizShoyusha::DeleteOwnerRow()
{
    const int r = owners_->activeRow();
    QStringList names = OwnerNames();
    if (r < 1 || r > names.size())
        return;
    names.removeAt(r - 1);
    for (int i = 0; i < names.size(); ++i)
        SetOwnerName(i + 1, names[i]);
    // Writing back A, C after deleting B from A, B, C leaves the old C in row 3; cutting the row
    // count to 2 removes it.
    ownerSpread_.setMaxRows(std::int32_t(names.size()));
}

std::optional<WizardRefusal> frmWizShoyusha::CheckInputs()
{
    return frmWizShoyushaModel::Check(items_->CheckedCodes().size(), OwnerNames());
}

bool frmWizShoyusha::Act()
{
    result_ = RunShowingFailure(
        [this] { frmWizShoyushaModel::Apply(ReportDb(), ReportNo(), items_->CheckedCodes(), OwnerNames()); });
    return result_;
}
