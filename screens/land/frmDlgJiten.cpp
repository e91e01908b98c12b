/*
 * Lets the user work out a time-point correction rate from change rates typed per period, and
 * hands the answer back as text. table_ holds the working data: input handlers copy the controls
 * into it, the JitenTable routines work on it, and showTable() writes it back to the grid and
 * result fields. Open() must run before the modal loop, since it resets the state, fills the
 * controls and reads stored rows. Closing goes through done(), which saves unless the user
 * cancelled or the read failed. loaded_ keeps the handlers quiet while the dialog fills itself.
 */
#include "screens/land/frmDlgJiten.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/StoreOverAsk.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ListHelpers.h"
#include "masters/MstListControls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kJitenRowHeadWidth = 1500;  // twips
constexpr int kJitenColWidth = 1350;

// The date is plain text here; it is interpreted only when the periods are made or loaded.
ctl::ImText* jitenDateField(const QString& name, QWidget* parent)
{
    auto* field = new ctl::ImText(parent);
    field->setObjectName(name);
    field->setMaxLength(10);
    field->setFixedWidth(110);
    return field;
}

}  // namespace

frmDlgJiten::frmDlgJiten(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgJiten"));
    SetFormClassName(this, QStringLiteral("frmDlgJiten"));
    setWindowTitle(QStringLiteral("時点修正率計算表"));

    // The period: the two dates and the interval.
    auto* period = new QGroupBox(QStringLiteral("時点修正率の期間"), this);
    dates_[0] = jitenDateField(QStringLiteral("ImText1_0"), period);
    dates_[1] = jitenDateField(QStringLiteral("ImText1_1"), period);
    dates_[0]->setToolTip(QStringLiteral("【取引時点】"));
    dates_[1]->setToolTip(QStringLiteral("【価格時点】"));
    auto* dateLine = new QHBoxLayout;
    dateLine->addWidget(new QLabel(QStringLiteral("取引時点："), period));
    dateLine->addWidget(dates_[0]);
    dateLine->addWidget(new QLabel(QStringLiteral("～"), period));
    dateLine->addWidget(new QLabel(QStringLiteral("価格時点："), period));
    dateLine->addWidget(dates_[1]);
    dateLine->addStretch(1);
    auto* intervalLine = new QHBoxLayout;
    const char* intervalCaptions[] = {"1年間隔", "半年間隔", "四半期間隔"};
    // The button's index stands for the interval value that showSelections() compares with, so the
    // captions must stay in the order year, half year, quarter.
    for (int i = 0; i < 3; ++i) {
        auto* option = new ctl::OptionButton(QString::fromUtf8(intervalCaptions[i]), period);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Qt sends clicked for a user's click, even on a button already checked, but not for
        // setChecked(), so showing the table does not rebuild the periods.
        connect(option, &QAbstractButton::clicked, this, [this] {
            if (loaded_)
                rebuildPeriods();
        });
        intervals_[static_cast<std::size_t>(i)] = option;
        intervalLine->addWidget(option);
    }
    intervalLine->addStretch(1);
    auto* periodLayout = new QVBoxLayout(period);
    periodLayout->addLayout(dateLine);
    periodLayout->addLayout(intervalLine);

    // The basis of the rates and their rounding.
    auto* basis = new QGroupBox(QStringLiteral("変動率"), this);
    basis->setObjectName(QStringLiteral("Frame1"));
    auto* basisLayout = new QHBoxLayout(basis);
    const char* basisCaptions[] = {"月率", "年率"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new ctl::OptionButton(QString::fromUtf8(basisCaptions[i]), basis);
        option->setObjectName(QStringLiteral("Option2_%1").arg(i));
        // A new basis keeps the periods and typed rates; only the results are worked out again.
        connect(option, &QAbstractButton::clicked, this, [this] {
            if (loaded_)
                recompute();
        });
        bases_[static_cast<std::size_t>(i)] = option;
        basisLayout->addWidget(option);
    }
    keta_ = new ctl::ComboBox(this, ctl::ComboBox::DropdownList);
    keta_->setObjectName(QStringLiteral("Combo1_12"));
    round_ = new ctl::ComboBox(this, ctl::ComboBox::DropdownList);
    round_->setObjectName(QStringLiteral("Combo1_0"));
    // Open() fills and sets these lists while loaded_ is false, so selections made there do not
    // start a recomputation.
    for (ctl::ComboBox* list : {keta_, round_}) {
        connect(list, &ctl::ComboBox::click, this, [this] {
            if (loaded_)
                recompute();
        });
    }
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("小数点桁数："), this), 0, 0, Qt::AlignRight);
    lists->addWidget(keta_, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("端数処理方法："), this), 1, 0, Qt::AlignRight);
    lists->addWidget(round_, 1, 1);
    auto* settings = new QHBoxLayout;
    settings->addWidget(basis);
    settings->addSpacing(16);
    settings->addLayout(lists);
    settings->addStretch(1);

    // The periods, one per column.
    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    spread_.StartObject(grid_);
    spread_.setMaxRows(kRituRow);
    spread_.setMaxCols(1);
    // Column 0 holds the row headings and rows count from 1, so row r takes heads[r - 1]; the
    // order must match the Row enum.
    const char* heads[] = {"から(以上)", "まで(未満)", "月数", "変動率(%)", "時点修正率"};
    for (int r = kStartRow; r <= kRituRow; ++r)
        grid_->setTextAt(0, r, QString::fromUtf8(heads[r - 1]));
    grid_->setColWidth(0, kJitenRowHeadWidth);
    // Five rows and the scroll bar that many periods bring; no empty space below.
    grid_->setFixedHeight(spread_.MaxHeight() / 15 + grid_->horizontalScrollBar()->sizeHint().height() +
                          2 * grid_->frameWidth() + 2);
    // Only the change-rate row is input. The other four rows are written from the table, so
    // changes there are ignored.
    connect(grid_, &SpreadGrid::change, this, [this](int, int row) {
        if (loaded_ && row == kHendoRow)
            recompute();
    });
    connect(grid_, &SpreadGrid::gotFocus, this, [this] { ime_.SetIMEMode(false); });

    // The results.
    average_ = new ctl::ImNumber(this);
    average_->setObjectName(QStringLiteral("ImNumber1_15"));
    average_->setFormat(QStringLiteral("0.00"));
    average_->setMinMax(-99999.99, 99999.99);
    average_->setReadOnly(true);
    average_->setFixedWidth(100);
    ritu_ = new ctl::ImText(this);
    ritu_->setObjectName(QStringLiteral("ImText1_2"));
    ritu_->setReadOnly(true);
    ritu_->setFixedWidth(100);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // An auto-default button in a QDialog answers the Enter key, which would close the dialog
    // while rates are being typed.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmDlgJiten::pressOK);
    connect(cancel, &QPushButton::clicked, this, &frmDlgJiten::pressCancel);
    SetCancelButton(this, cancel);
    auto* results = new QHBoxLayout;
    results->addWidget(new QLabel(QStringLiteral("変動率平均："), this));
    results->addWidget(average_);
    results->addSpacing(16);
    results->addWidget(new QLabel(QStringLiteral("時点修正率："), this));
    results->addWidget(ritu_);
    results->addStretch(1);
    results->addWidget(ok);
    results->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(settings);
    layout->addWidget(new QLabel(QStringLiteral("変動率(%)を入力して下さい。"), this));
    layout->addWidget(grid_);
    layout->addLayout(results);
    layout->addStretch(1);
    resize(760, 400);
    // With no periods yet this formats the grid and leaves one blank column.
    showTable();
    MakeKeyboardForm(this, &focus_);
}

// The helpers let go of the grid and the window here, while both still exist: child widgets are
// deleted only later, by the base class destructor.
frmDlgJiten::~frmDlgJiten()
{
    spread_.EndObject();
    ime_.ReleaseContext();
}

// exec() returns after done() has settled result_, so the text can be read straight away. An empty
// string means there is no answer to take over.
QString frmDlgJiten::ShowForm(const QString& toriJiten, const QString& kakakuJiten, int hendoKbn, double average,
                              const QString& jitenRitu, int keta, int round, int monthMode, dao::Database* db,
                              std::int32_t link, std::int32_t bukken)
{
    Open(toriJiten, kakakuJiten, hendoKbn, average, jitenRitu, keta, round, monthMode, db, link, bukken);
    exec();
    return result_;
}

void frmDlgJiten::Open(const QString& toriJiten, const QString& kakakuJiten, int hendoKbn, double average,
                       const QString& jitenRitu, int keta, int round, int monthMode, dao::Database* db,
                       std::int32_t link, std::int32_t bukken)
{
    // Stays false until read() has finished, so that filling the controls does not trigger the
    // handlers. The flags below are reset as well, because one dialog object can be opened more
    // than once.
    loaded_ = false;
    readFailed_ = false;
    result_.clear();
    cancelled_ = false;
    closed_ = false;
    db_ = db;
    link_ = link;
    bukken_ = bukken;
    ime_.SetContext(this);
    focus_.SetControls(this);
    table_ = JitenTable{};
    table_.monthMode = static_cast<std::int16_t>(monthMode);
    // Codes 0 and 3 both select the monthly basis and 1 the yearly one; any other code leaves both
    // buttons unselected.
    table_.basis = hendoKbn == 0 || hendoKbn == 3 ? JitenTable::Monthly
                   : hendoKbn == 1                ? JitenTable::Yearly
                                                  : JitenTable::None;
    // Without a stored table the periods are built when the user picks an
    // interval; a click on the one shown picks it too.
    table_.interval = JitenTable::Year;
    // Must come before recompute(), which takes the interval and basis back from the buttons;
    // otherwise the old selection would overwrite the one set above.
    showSelections();
    dates_[0]->setText(toriJiten);
    dates_[1]->setText(kakakuJiten);
    try {
        average_->setValue(average);
    } catch (const vb::VbError&) {
        average_->clearControl();  // out of the field's range: the recomputation replaces it
    }
    // The caller's rate stays visible until the table has a rate text of its own, since
    // showTable() does not overwrite it with an empty one.
    ritu_->setText(jitenRitu);

    // Both lists are filled and set before recompute(), which reads their codes into the table.
    SetKetaList(*keta_);
    SetRoundList(*round_);
    keta_->setListIndex(0);
    round_->setListIndex(0);
    SetCboByCode(*keta_, keta);
    SetCboByCode(*round_, round);
    recompute();

    // read() passes these dates to the load, and readAgain() restores them, so they must be set
    // first.
    openedDates_[0] = toriJiten;
    openedDates_[1] = kakakuJiten;
    read();
}

// Without an open database or with a zero link or property code nothing is loaded, and the table
// is shown as it stands. After a failure the dialog still opens, but done() will not save.
void frmDlgJiten::read()
{
    try {
        if (db_ && db_->isOpen() && link_ != 0 && bukken_ != 0) {
            // The mark is taken before the rows are read, so a save that lands between the two
            // steps counts as later than the mark.
            mark_.take(*db_);
            LoadJitenRows(*db_, link_, bukken_, table_, openedDates_[0], openedDates_[1]);
        }
    } catch (const vb::VbError& e) {
        // The stored table was not read whole: it must not be saved over.
        readFailed_ = true;
        ShowErrMsg(e);
    }
    showSelections();
    showTable();
    loaded_ = true;
    // Taken last, after everything is on screen; an earlier snapshot would make the dialog's own
    // filling look like typing.
    shownAtRead_.Take();
}

void frmDlgJiten::pressOK()
{
    // The answer comes from table_, not from the controls, so each handler that accepts input must
    // have updated the table by now. It is set before accept(), which runs done().
    result_ = JitenResultText(table_);
    accept();
}

void frmDlgJiten::pressCancel()
{
    result_.clear();
    // Set before reject(), because done() sees the same result code for the close box and tells
    // the two apart by this flag alone.
    cancelled_ = true;
    reject();
}

// OK, cancel and the close box all end here. The table may be saved on OK or the close box, but
// the answer survives only on OK.
void frmDlgJiten::done(int result)
{
    // Once closing has begun, a second call skips the save and only passes the result on.
    if (!closed_) {
        closed_ = true;
        if (result != QDialog::Accepted)
            result_.clear();
        // The close box keeps the table too; only ｷｬﾝｾﾙ drops it.
        if (!cancelled_ && !readFailed_ && db_ && db_->isOpen()) {
            // An error during the save is shown and the dialog then closes as asked.
            try {
                // A table read before another machine saved the report is
                // not stored over that save without the user's word.
                const auto outcome =
                    mark_.store(*db_, [this] { SaveJitenRows(*db_, link_, bukken_, table_); }, AskStoreOver,
                                [this] { return shownAtRead_.Untouched(); });
                // Returning without QDialog::done() keeps the modal loop running. closed_ is
                // cleared so that the next attempt to close can save again.
                if (outcome == dao::ReadMark::Outcome::NotStored) {
                    closed_ = false;
                    readAgain();
                    return;  // stays open with the table as the file holds it
                }
                // Here the dialog does close, so the answer made in pressOK() from the old table
                // has to be made again from the reread one.
                if (outcome == dao::ReadMark::Outcome::TheirsKept) {
                    // Nothing typed: the rates handed back are those of the table the file holds.
                    readAgain();
                    if (result == QDialog::Accepted)
                        result_ = JitenResultText(table_);
                }
            } catch (const vb::VbError& e) {
                ShowErrMsg(e);
            }
        }
    }
    QDialog::done(result);
}

// Date edits made since opening are dropped, because the stored rows are loaded for the opening
// dates. loaded_ is off until read() turns it on again.
void frmDlgJiten::readAgain()
{
    loaded_ = false;
    dates_[0]->setText(openedDates_[0]);
    dates_[1]->setText(openedDates_[1]);
    read();
}


// An unselected interval counts as a year, while an unselected basis stays None.
void frmDlgJiten::readInputs()
{
    table_.interval = intervals_[1]->isChecked()   ? JitenTable::HalfYear
                      : intervals_[2]->isChecked() ? JitenTable::Quarter
                                                   : JitenTable::Year;
    table_.basis = bases_[0]->isChecked()   ? JitenTable::Monthly
                   : bases_[1]->isChecked() ? JitenTable::Yearly
                                            : JitenTable::None;
    table_.keta = GetListCode(*keta_);
    table_.round = GetListCode(*round_);
    // Grid column k belongs to periods[k - 1]. With no periods the grid still has one blank
    // column, and min(0, 1) = 0 keeps it from being read into an empty vector.
    const int cols = std::min(static_cast<int>(table_.periods.size()), spread_.MaxCols());
    for (int k = 1; k <= cols; ++k)
        table_.periods[static_cast<std::size_t>(k - 1)].hendo = spread_.CellValue(k, kHendoRow);
}

void frmDlgJiten::showSelections()
{
    // table_.interval is compared with the button index, so 0, 1 and 2 must mean year, half year
    // and quarter.
    for (int i = 0; i < 3; ++i)
        intervals_[static_cast<std::size_t>(i)]->setChecked(table_.interval == i);
    // Neither basis may be selected: a checked exclusive button cannot be
    // unchecked otherwise.
    for (ctl::OptionButton* b : bases_)
        b->setAutoExclusive(false);
    bases_[0]->setChecked(table_.basis == JitenTable::Monthly);
    bases_[1]->setChecked(table_.basis == JitenTable::Yearly);
    for (ctl::OptionButton* b : bases_)
        b->setAutoExclusive(true);
}

// Rewrites the whole grid from table_, so rates typed since the last readInputs() would be lost;
// the handlers call that first.
void frmDlgJiten::showTable()
{
    // At least one column is kept, so the grid does not vanish while there are no periods.
    const int cols = std::max(1, static_cast<int>(table_.periods.size()));
    spread_.setMaxCols(cols);
    // Column and row -1 address the whole sheet. The static type goes on first and the rate row is
    // then made a number cell; in the other order the rates could not be typed.
    grid_->setCol(-1);
    grid_->setRow(-1);
    grid_->setCellType(spread::TypeStaticText);
    grid_->setTypeHAlign(spread::HAlignCenter);
    spread_.SetupCellTypeFloat(-1, kHendoRow, spread::HAlignRight, QStringLiteral("999.99"),
                               QStringLiteral("-999.99"), 2, false, false);
    grid_->setCol(-1);
    grid_->setRow(kRituRow);
    grid_->setTypeHAlign(spread::HAlignRight);
    grid_->setRow(kMonthRow);
    grid_->setTypeHAlign(spread::HAlignRight);
    for (int k = 1; k <= cols; ++k) {
        grid_->setTextAt(k, 0, QString::number(k));
        grid_->setColWidth(k, kJitenColWidth);
        const JitenTable::Period p =
            k <= static_cast<int>(table_.periods.size()) ? table_.periods[static_cast<std::size_t>(k - 1)]
                                                         : JitenTable::Period{};
        grid_->setTextAt(k, kStartRow, p.start);
        grid_->setTextAt(k, kEndRow, p.end);
        // A column with neither date shows a blank instead of 0 months.
        grid_->setTextAt(k, kMonthRow, p.start.isEmpty() && p.end.isEmpty() ? QString() : vb::CStr(p.months));
        // A zero rate is shown as an empty cell, so a typed 0 disappears at the next showing while
        // the table still holds 0.
        if (p.hendo == 0)
            grid_->setTextAt(k, kHendoRow, QString());
        else
            grid_->setNumberAt(k, kHendoRow, p.hendo);
        grid_->setTextAt(k, kRituRow, p.rituText);
    }
    // An average outside the field's range of -99999.99 to 99999.99 leaves the field empty;
    // table_.average keeps the number.
    try {
        average_->setValue(table_.average);
    } catch (const vb::VbError&) {
        average_->clearControl();
    }
    if (!table_.rituText.isEmpty())
        ritu_->setText(table_.rituText);
}

// Uses the dates now in the fields, not those from opening. When MakeJitenKikan() returns false
// the grid is left as it was.
void frmDlgJiten::rebuildPeriods()
{
    readInputs();
    if (MakeJitenKikan(table_, dates_[0]->text(), dates_[1]->text()))
        showTable();
}

// The three steps must run in this order: inputs into the table, results from the table, then the
// table back to the screen.
void frmDlgJiten::recompute()
{
    readInputs();
    CalcJitenHyoRitu(table_);
    showTable();
}
