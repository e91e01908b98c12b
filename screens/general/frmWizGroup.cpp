/*
 * Runs the wizard that adds a valuation group: a name, a format with its counts, and an editable
 * list of properties. Choosing a format presets the counts, and each change of a count rebuilds
 * the list through frmWizGroupModel. The grid is the only store of the list: List() reads it into
 * rows, an edit changes the rows, and ShowList() writes them back and sets the move buttons. On
 * finishing, the rows go to CreateGroup(), whose result becomes the wizard's own.
 */
#include "screens/general/frmWizGroup.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/ShosikiCombo.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

constexpr int kKindCol = 1;
constexpr int kNumberCol = 2;
constexpr int kEdaCol = 3;
constexpr int kSortCol = 4;

GroupOptionDefaultsHook& optionHook()
{
    // Static inside the function, so it is constructed on first use and can be set before any
    // wizard exists.
    static GroupOptionDefaultsHook hook;
    return hook;
}

}  // namespace

void SetGroupOptionDefaults(GroupOptionDefaultsHook hook)
{
    optionHook() = std::move(hook);
}

frmWizGroup::frmWizGroup(QWidget* parent)
    : WizardFrame(QStringLiteral("frmWizGroup"), QStringLiteral("グループ作成ウィザード"), 4, parent)
{
    SetHeader(QStringLiteral("グループとグループに含まれる物件を作成します"));
    buildStep1();
    buildStep2();
    buildStep3();
    EnterMovesFocus();
    // Must follow buildStep3(), which makes the grid.
    SetGridIme(grid_, false);
}

void frmWizGroup::buildStep1()
{
    QWidget* f = StepFrame(1);
    auto* label = new QLabel(QStringLiteral("一括売却ｸﾞﾙｰﾌﾟ名："), f);
    name_ = new QComboBox(f);
    name_->setObjectName(QStringLiteral("Combo1_0"));
    name_->setEditable(true);
    name_->setMinimumWidth(300);
    auto* l = new QGridLayout(f);
    l->addWidget(label, 0, 0);
    l->addWidget(name_, 0, 1);
    l->setColumnStretch(2, 1);
    l->setRowStretch(1, 1);
}

void frmWizGroup::buildStep2()
{
    QWidget* f = StepFrame(2);
    auto* l = new QGridLayout(f);
    l->addWidget(new QLabel(QStringLiteral("書式："), f), 0, 0);
    format_ = new QComboBox(f);
    format_->setObjectName(QStringLiteral("Combo1_1"));
    SetShosikiCombo(format_, -1);
    l->addWidget(format_, 0, 1, 1, 5);
    l->addWidget(new QLabel(QStringLiteral("作成できる物件等は書式によって異なります。"), f), 1, 1, 1, 5);
    int i = 0;
    for (const frmWizGroupModel::CountLine& line : frmWizGroupModel::CountLines()) {
        auto* box = new ctl::ImNumber(f);
        box->setObjectName(QStringLiteral("ImNumber1_%1").arg(line.field));
        box->setMinMax(0, 999);
        box->setMaximumWidth(70);
        // Keyed by the model's field index, not by the place on the page, since the model's counts
        // use the same key.
        counts_[line.field] = box;
        // Six boxes fill the first block of three columns and the rest go to the second: i = 7
        // gives row 3, column 3.
        const int row = 2 + i % 6, col = (i / 6) * 3;
        l->addWidget(new QLabel(QString::fromUtf8(line.caption), f), row, col, Qt::AlignRight);
        l->addWidget(box, row, col + 1);
        l->addWidget(new QLabel(QStringLiteral("件"), f), row, col + 2);
        connect(box, &ctl::ImEdit::changed, this, [this] {
            if (!filling_)
                Rebuild();
        });
        ++i;
    }
    l->setColumnStretch(6, 1);
    l->setRowStretch(8, 1);
    // Connected only after the combo is filled: formatChosen() ends in ShowList(), which needs the
    // grid that buildStep3() makes later.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            formatChosen();
    });
}

void frmWizGroup::buildStep3()
{
    QWidget* f = StepFrame(3);
    auto* note = new QLabel(QStringLiteral("土地／建物／マンションの場合は、物件番号を、マンション敷地の場合は土地の符号、"
                                           "標準画地や収益・比準の場合は名称を入力してください。"),
                            f);
    note->setWordWrap(true);
    grid_ = new SpreadGrid(f);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    // The fourth column is hidden below and is neither filled nor read by ShowList() and List().
    spread_.setMaxCols(kSortCol);
    spread_.setMaxRows(0);
    // Row 0 holds the headings; the data rows start at 1.
    spread_.setCellText(kKindCol, 0, vb::Variant(QStringLiteral("物件種類")));
    spread_.setCellText(kNumberCol, 0, vb::Variant(QStringLiteral("物件番号土地符号名称等")));
    spread_.setCellText(kEdaCol, 0, vb::Variant(QStringLiteral("枝番")));
    spread_.setColWidth(kKindCol, 1800);
    spread_.setColWidth(kNumberCol, 3000);
    spread_.setColWidth(kEdaCol, 900);
    grid_->setColHidden(kSortCol, true);
    // Leaving a cell without entering a data row keeps the move buttons as they are.
    connect(grid_, &SpreadGrid::leaveCell, this, [this](int, int, int, int newRow, bool&) {
        if (newRow > 0)
            rowEntered(newRow);
    });

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> defs[] = {
        {"cmdSort", "物件番号で並べ替え"}, {"cmdReset", "物件再設定"}, {"cmdInsert", "行挿入"},
        {"cmdDelete", "行削除"},           {"cmdUp", "上へ移動"},     {"cmdDown", "下へ移動"},
    };
    for (const auto& [name, caption] : defs) {
        auto* b = new QPushButton(QString::fromUtf8(caption), f);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog Qt lets Enter press an auto-default button, which here could change the list
        // by accident.
        b->setAutoDefault(false);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // Button() looks the widgets up by object name, so the names in defs and in these calls must
    // match.
    connect(Button("cmdSort"), &QPushButton::clicked, this, &frmWizGroup::SortList);
    connect(Button("cmdReset"), &QPushButton::clicked, this, &frmWizGroup::Rebuild);
    connect(Button("cmdInsert"), &QPushButton::clicked, this, &frmWizGroup::InsertRow);
    connect(Button("cmdDelete"), &QPushButton::clicked, this, &frmWizGroup::DeleteRow);
    up_ = Button("cmdUp");
    down_ = Button("cmdDown");
    connect(up_, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveRow(1); });

    auto* row = new QHBoxLayout;
    row->addWidget(grid_, 1);
    row->addLayout(buttons);
    auto* l = new QVBoxLayout(f);
    l->addWidget(note);
    l->addLayout(row, 1);
}

QPushButton* frmWizGroup::Button(const QString& objectName) const
{
    return StepFrame(3)->findChild<QPushButton*>(objectName);
}

QString frmWizGroup::kindLabel(std::int16_t kind)
{
    try {
        // A failed lookup must not stop the list from being built, so kind 10 falls back to its
        // fixed label and other kinds to an empty one.
        return GetBukkenKindLabel(ReportDb(), ReportNo(), kind);
    } catch (const vb::VbError&) {
        return kind == 10 ? QStringLiteral("件外敷地") : QString();
    }
}

bool frmWizGroup::Open(const QString& folder, std::int32_t report)
{
    result_ = 0;
    folder_ = folder;
    if (!OpenReport(folder, report))
        return false;
    // Selecting the format fires formatChosen(), which fills the counts and builds the first list.
    // This comes after OpenReport() because the kind labels are looked up in the report's
    // database. Format 14 starts with one standard lot, one land and one building, numbered １, １
    // and ２ while no name is given.
    format_->setCurrentIndex(14);
    return true;
}

int frmWizGroup::Show_Form(const QString& folder, int report)
{
    if (!Open(folder, report))
        return 0;
    RunModal();
    // Still 0 unless Act() created a group.
    return result_;
}

void frmWizGroup::formatChosen()
{
    const auto enabled = frmWizGroupModel::FormatCounts(format_->currentIndex());
    // Each setValue() may report a change; the flag holds those back so the list is built once,
    // from the complete set of counts.
    filling_ = true;
    for (auto& [field, box] : counts_) {
        const auto it = enabled.find(field);
        // A field missing from the map is disabled and set to 0; one that is present with 0 stays
        // open for input.
        box->setEnabled(it != enabled.end());
        box->setValue(it == enabled.end() ? 0 : it->second);
    }
    filling_ = false;
    Rebuild();
}

void frmWizGroup::Rebuild()
{
    std::map<int, std::int32_t> counts;
    for (const auto& [field, box] : counts_)
        counts[field] = static_cast<std::int32_t>(box->value());
    // Kept so that GoNext() can tell whether the name has changed since. The new list replaces the
    // grid's rows, hand edits included.
    builtName_ = name_->currentText();
    ShowList(frmWizGroupModel::BuildList(counts, builtName_,
                                         [this](std::int16_t kind) { return kindLabel(kind); }));
}

void frmWizGroup::GoNext()
{
    WizardFrame::GoNext();
    // The list was built when the wizard opened, before a name was typed;
    // typing does not rebuild it, so hand edits of the list stay.
    if (upStepNumber() != 3 || name_->currentText() == builtName_)
        return;
    // Going from name A to B turns the standard lot A-１ into B-１ and leaves the other rows alone.
    // builtName_ is still the old name during the renaming and is updated after it.
    auto rows = List();
    frmWizGroupModel::RenameStandardLots(rows, kindLabel(9), builtName_, name_->currentText());
    builtName_ = name_->currentText();
    ShowList(rows, grid_->activeRow());
}

std::vector<frmWizGroupModel::ListRow> frmWizGroup::List() const
{
    std::vector<frmWizGroupModel::ListRow> rows;
    // Blank rows are returned too, so an index in the result is the grid row less one.
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        rows.push_back({spread_.CellText(kKindCol, r), spread_.CellText(kNumberCol, r), spread_.CellText(kEdaCol, r)});
    return rows;
}

void frmWizGroup::ShowList(const std::vector<frmWizGroupModel::ListRow>& rows, int activeRow)
{
    // The label for kind 10 comes from the same lookup that BuildList() uses, so built rows and
    // offered choices agree.
    const QStringList kinds = frmWizGroupModel::OfferedKinds(format_->currentIndex(), kindLabel(10));
    spread_.setMaxRows(std::int32_t(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
        const auto& row = rows[std::size_t(r - 1)];
        // Only the number may be typed freely; kind and branch number are picked from their lists.
        const std::tuple<int, QString, bool> cells[] = {
            {kKindCol, kinds.join(QLatin1Char('\t')), false},
            {kNumberCol, QStringLiteral("１\t２\t３\t(１)\t(２)\t(３)"), true},
            {kEdaCol, QStringLiteral("イ\tロ\tハ"), false},
        };
        for (const auto& [col, list, editable] : cells) {
            grid_->setCol(col);
            grid_->setRow(r);
            grid_->setCellType(spread::TypeComboBox);
            grid_->setTypeComboBoxList(list);
            grid_->setTypeComboBoxEditable(editable);
            grid_->setLock(false);
        }
        spread_.setCellText(kKindCol, r, vb::Variant(row.kind));
        spread_.setCellText(kNumberCol, r, vb::Variant(row.number));
        spread_.setCellText(kEdaCol, r, vb::Variant(row.eda));
    }
    if (!rows.empty()) {
        // Lets DeleteRow() pass the old position: with row 5 of 5 deleted, 5 is brought back to 4.
        activeRow = std::clamp(activeRow, 1, int(rows.size()));
        grid_->setActiveCell(kKindCol, activeRow);
    }
    // Called directly because the number of rows can change while the active row stays the same,
    // and the down button depends on both.
    rowEntered(rows.empty() ? 0 : activeRow);
}

void frmWizGroup::rowEntered(int row)
{
    const int last = spread_.MaxRows();
    // Row 0 means an empty list and disables both buttons; in a list of three, row 1 can only go
    // down and row 3 only up.
    up_->setEnabled(row > 1);
    down_->setEnabled(row >= 1 && row < last);
}

void frmWizGroup::SortList()
{
    auto rows = List();
    frmWizGroupModel::SortByNumber(rows);
    ShowList(rows);
}

void frmWizGroup::MoveRow(int delta)
{
    auto rows = List();
    const int r = grid_->activeRow();
    const int to = r + delta;
    if (r < 1 || to < 1 || to > int(rows.size()))
        return;
    // The selection then follows the moved row, so repeated clicks carry the same row on.
    std::swap(rows[std::size_t(r - 1)], rows[std::size_t(to - 1)]);
    ShowList(rows, to);
}

void frmWizGroup::InsertRow()
{
    auto rows = List();
    const int r = grid_->activeRow();
    if (r < 1 || r >= int(rows.size()))
        return;
    // The blank row goes in at the active position and becomes the active row, pushing the old one
    // down. It needs a number and a kind before the check passes, unless no row with data follows
    // it.
    rows.insert(rows.begin() + (r - 1), frmWizGroupModel::ListRow{});
    ShowList(rows, r);
}

void frmWizGroup::DeleteRow()
{
    auto rows = List();
    const int r = grid_->activeRow();
    if (r < 1 || r > int(rows.size()))
        return;
    rows.erase(rows.begin() + (r - 1));
    ShowList(rows, r);
}

std::optional<WizardRefusal> frmWizGroup::CheckInputs()
{
    return frmWizGroupModel::Check(name_->currentText(), format_->currentIndex(), List());
}

bool frmWizGroup::Act()
{
    frmWizGroupModel::OptionDefaults defaults;
    // Without an installed hook defaults stays empty and CreateGroup() skips that step. Otherwise
    // the wrapper adds the folder and report number, which the model does not pass on.
    if (optionHook()) {
        defaults = [this](std::int32_t node, std::int32_t kind, std::int32_t format) {
            return optionHook()(folder_, ReportNo(), node, kind, format);
        };
    }
    try {
        result_ = frmWizGroupModel::CreateGroup(ReportDb(), ReportNo(), name_->currentText(), format_->currentIndex(), List(),
                                                defaults);
    } catch (const vb::VbError& e) {
        // An error leaves no group code, so the wizard reports failure just as when CreateGroup()
        // returns 0.
        result_ = 0;
        ShowErrMsg(e);
    }
    return result_ != 0;
}
