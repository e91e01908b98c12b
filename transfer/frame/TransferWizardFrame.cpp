/*
 * Builds the pages' shared controls for the transfer wizards, fills the item list and starts the
 * run. The list moves from TransferList rows into the list control, and Items() reads it back,
 * checks included, as the plain items TransferRun works on. TransferRun knows no widgets: the
 * constructor gives it hooks that scroll the list, write the message, move the progress and pump
 * events. Start clears old stop requests, checks the input, runs the derived wizard's RunTransfer
 * under RunLocked and shows the closing message. kind_ is the chosen kind and listedKind_ the kind
 * of the rows now in the list; the two must agree for the codes to mean anything.
 */
#include "transfer/frame/TransferWizardFrame.h"

#include "platform/controls/OptionButton.h"

#include "common/FileOps.h"
#include "common/widgets/ItemListImages.h"
#include "common/widgets/ResourcePictures.h"
#include "common/widgets/TreeHelpers.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TransferWizardFrame::TransferWizardFrame(const QString& className, const QString& band, const QString& title,
                                         TransferRun::Verb verb, QWidget* parent)
    : RunWizardFrame(className, band, title, 4, parent), run_(verb)
{

    kindFrame_ = new QGroupBox(QStringLiteral("種類"), this);
    kindFrame_->setObjectName(QStringLiteral("fraKind"));
    auto* kl = new QHBoxLayout(kindFrame_);
    const char* kinds[] = {"評価書", "標準画地マスタ"};
    for (int i = 0; i < 2; ++i) {
        options_[std::size_t(i)] = new ctl::OptionButton(QString::fromUtf8(kinds[i]), kindFrame_);
        options_[std::size_t(i)]->setObjectName(QStringLiteral("OptPath_%1").arg(i));
        kl->addWidget(options_[std::size_t(i)]);
        // `clicked` comes from the user's click and not from setChecked, so code that sets an
        // option must call SetKindControls itself, as Disp does.
        connect(options_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { SetKindControls(i); });
    }
    options_[0]->setChecked(true);
    source_ = new QLineEdit(this);
    source_->setObjectName(QStringLiteral("ImTxtMotoPath"));
    destination_ = new QLineEdit(this);
    destination_->setObjectName(QStringLiteral("ImTxtSakiPath"));
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("CsCmdRefer_%1").arg(i));
        b->setIcon(QIcon(ResourcePicture(QStringLiteral("ID_FOLDER"), QSize(16, 16))));
        b->setAutoDefault(false);
        // Button 0 belongs to the source box and button 1 to the destination box; SetKindControls
        // relies on this order.
        connect(b, &QPushButton::clicked, this, [this, i] { Browse(i == 0 ? source_ : destination_); });
        browse_[std::size_t(i)] = b;
    }
    list_ = new ctl::ListView(this);
    SetItemListImages(*list_);
    list_->setObjectName(QStringLiteral("lvwList"));
    list_->setCheckBoxes(true);
    for (const TransferColumn& c : TransferList::FirstColumns())
        list_->addColumn(QString::fromUtf8(c.key), QString::fromUtf8(c.title), c.width);
    connect(list_, &ctl::ListView::columnClick, this, [this](int column) { SortListViewByColumn(*list_, column); });
    const char* checkTexts[] = {"全て選択(&A)", "選択の切替(&S)", "選択の解除(&X)"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(checkTexts[i]), this);
        b->setObjectName(QStringLiteral("CmdCheck_%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { CheckRows(i); });
        checks_[std::size_t(i)] = b;
    }

    // The last page is the same in every transfer wizard.
    QWidget* last = Page(3);
    QLabel* heading = ReadyHeading();
    QLabel* panel = ReadyPanel();
    // The button only records the request; Run acts on it at its next yield, before the next
    // checked item.
    QPushButton* stop = MakeBreakButton([this] { run_.RequestStop(); });
    auto* l = new QVBoxLayout(last);
    l->addWidget(heading);
    l->addSpacing(24);
    l->addWidget(panel);
    l->addStretch(1);
    l->addWidget(stop, 0, Qt::AlignRight);

    connect(StartButton(), &QPushButton::clicked, this, &TransferWizardFrame::Start);

    // The run holds the window's thread, so a click on the stop button is delivered only while
    // events are pumped here.
    run_.yield = [] { QApplication::processEvents(); };
    run_.showRow = [this](int row) {
        // The row counts from 0, as topLevelItem does; when there is no such item the scroll is
        // left out.
        if (QTreeWidgetItem* i = list_->topLevelItem(row))
            list_->scrollToItem(i);
    };
    run_.status = [this](const QString& text) {
        MessageLabel()->setText(text);
        // setText alone would be painted at the next event pass, which comes after the step it
        // announces, so the label is painted at once.
        MessageLabel()->repaint();
    };
    // The range is the number of checked items, and Run steps once after each, so a run of 5 items
    // that is not cut short ends at 5.
    run_.startProgress = [this](int count) { InitProgress(0, count, 0); };
    run_.stepProgress = [this] { StepProgress(); };
    EnterMovesFocus();
    ShowPage(0);
}

TransferWizardFrame::~TransferWizardFrame()
{
    CloseDB(master_);
}

void TransferWizardFrame::Disp(const QString& path, int importMode)
{
    SetOpening(path);
    // Only mode 1 opens on standard lots; any other value means reports.
    kind_ = importMode == 1 ? 1 : 0;
    try {
        // Disp may be called again on the same window, so a master that is still open is kept.
        if (!master_.isOpen())
            OpenProjectDB(master_, MstFolder(), QStringLiteral("M"), true);
    } catch (const vb::VbError&) {
        // The wizards do not use the master; a failure is not theirs to tell.
    }
    OpeningBox()->setText(OpeningFolder());
    options_[std::size_t(kind_)]->setChecked(true);
    // Called by hand because setChecked above does not emit `clicked`; it also puts the kind's
    // folder in the box and drops rows of the other kind.
    SetKindControls(kind_);
    ShowFromStart();
}

void TransferWizardFrame::SetKindControls(int kind)
{
    kind_ = kind;
    QLineEdit* box = OpeningBox();
    // The box and button on the database side are the ones tied to the kind, which is the source
    // in some wizards and the destination in others.
    QPushButton* button = browse_[SourceIsDatabaseSide() ? 0 : 1];
    const bool lots = kind == 1;
    // Changing the kind overwrites whatever was typed. Standard lots have one fixed folder, so box
    // and button are locked for them; going back to reports restores the opening folder and
    // unlocks both.
    box->setText(lots ? MstH01Folder() : OpeningFolder());
    box->setEnabled(!lots);
    button->setEnabled(!lots);
    // Rows of the other kind are no items of this one: their codes would
    // name other reports or standard lots.
    if (kind != listedKind_)
        list_->clearItems();
}

void TransferWizardFrame::SetListColumns(bool standardLots)
{
    // The list control's default width for the columns the set leaves open.
    constexpr double kDefaultWidth = 1440;
    // The old columns go first, since addColumn appends; filling twice would otherwise leave
    // eighteen columns in place of nine.
    list_->clearColumns();
    const auto& columns = TransferList::Columns(standardLots);
    for (const TransferColumn& c : columns)
        list_->addColumn(QString::fromUtf8(c.key), QString::fromUtf8(c.title), c.width < 0 ? kDefaultWidth : c.width);
    // A width of 0 hides the column (the header keeps a minimum size otherwise).
    for (int i = 0; i < int(columns.size()); ++i)
        list_->setColumnHidden(i, columns[std::size_t(i)].width == 0);
}

void TransferWizardFrame::fill(const std::vector<TransferListRow>& rows, bool standardLots)
{
    list_->clearItems();
    // Recorded even when `rows` is empty, so that SetKindControls compares against the kind listed
    // last.
    listedKind_ = standardLots ? 1 : 0;
    SetListColumns(standardLots);
    int n = 0;
    for (const TransferListRow& r : rows) {
        // Keys run K1, K2 and so on in row order and say nothing of the item; the item's code is
        // in the tag.
        ctl::ListView::Item* item = list_->addItem(QStringLiteral("K%1").arg(++n), r.text, r.icon);
        ctl::ListView::setTag(item, r.tag);
        // Sub-items count from 1 and `sub` from 0, so sub[0] lands in sub-item 1, the column after
        // the name.
        for (int s = 0; s < r.sub.size(); ++s)
            ctl::ListView::setSubItem(item, s + 1, r.sub[s]);
    }
}

void TransferWizardFrame::ListReports(const QString& folder)
{
    fill(TransferList::ListReports(folder), false);
    // Keeps the folder the rows came from, which may differ later from the text in the box.
    listedFolder_ = AddBackSlash(folder);
}

void TransferWizardFrame::ListStandardLots(const QString& folder)
{
    fill(TransferList::ListStandardLots(folder), true);
    listedFolder_ = AddBackSlash(folder);
}

int TransferWizardFrame::CountChecked() const
{
    return TransferRun::CountChecked(Items());
}

void TransferWizardFrame::CheckRows(int how)
{
    for (int i = 1; i <= list_->itemCount(); ++i) {
        ctl::ListView::Item* item = list_->itemAt(i);
        // 0 checks each row, 1 inverts and 2 clears, in the order of the buttons: with rows 1 and
        // 3 of three checked, 1 leaves just row 2 checked.
        ctl::ListView::setChecked(item, how == 0 ? true : how == 1 ? !ctl::ListView::isChecked(item) : false);
    }
}

std::vector<TransferItem> TransferWizardFrame::Items() const
{
    std::vector<TransferItem> items;
    // The list counts from 1. Items are taken in the order shown, so a run follows the user's
    // sorting.
    for (int i = 1; i <= list_->itemCount(); ++i) {
        const ctl::ListView::Item* item = list_->itemAt(i);
        items.push_back({item->text(0), ctl::ListView::tag(item), ctl::ListView::isChecked(item)});
    }
    return items;
}

bool TransferWizardFrame::CheckRunInput()
{
    // The tests go from source to destination to checks, and the first that fails ends the check
    // with its own text and control, so the user sees one message at a time.
    auto refuse = [this](const QString& text, QWidget* control) { return Refuse(text, control); };
    const QString source = source_->text();
    if (source.isEmpty() || !FolderExists(AddBackSlash(source)))
        return refuse(QStringLiteral("評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"),
                      source_);
    const QString destination = destination_->text();
    if (destination.isEmpty() || !FolderExists(AddBackSlash(destination)))
        return refuse(DestinationMessage(), destination_);
    if (CountChecked() == 0)
        return refuse(QStringLiteral("対象データにが選択されていません。チェックをつけてください。"), list_);
    return true;
}

bool TransferWizardFrame::Start()
{
    // The run pumps events, so another start could arrive while one is under way; it is turned
    // away here.
    if (Running())
        return false;
    // A confirmed stop leaves the flag set. Without this the next run would ask about stopping
    // before its first item.
    run_.ClearStop();
    if (!CheckRunInput())
        return false;
    TransferRun::Outcome outcome = TransferRun::Outcome::Done;
    // The outcome is brought out through the reference, so the closing box is shown only after
    // RunLocked has returned.
    RunLocked([this, &outcome] { outcome = RunTransfer(); });
    const QString closing = TransferRun::ClosingMessage(outcome);
    if (!closing.isEmpty())
        ui::msgBox(closing, ui::MsgIcon::Information);
    // True says that a run took place, even a stopped or failed one; false means it never began.
    return true;
}

void TransferWizardFrame::Unloading()
{
    // Disp opens the master again when it finds it closed, so the window can be shown again after
    // this.
    CloseDB(master_);
}
