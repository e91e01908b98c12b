/*
 * Asks for a kind of property and a name and returns them as one string, or an empty string when
 * nothing was confirmed. ShowForm fetches the one label that depends on the report, prepare()
 * builds a fresh BukkenDialogModel and fills the widgets from it, and the modal loop runs.
 * Choosing a kind goes to the model first; showKind then copies type text, caption, dash and
 * suggestions back to the widgets. The model also decides at OK whether the name is accepted.
 */
#include "shell/frmDlgBukken.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "common/widgets/PropertyIcons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

frmDlgBukken::frmDlgBukken(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgBukken"));
    SetFormClassName(this, QStringLiteral("frmDlgBukken"));
    setWindowTitle(QStringLiteral("物件追加"));

    lvwList_ = new ctl::ListView;
    lvwList_->setObjectName(QStringLiteral("lvwList"));
    // The pictures are registered under their keys here; prepare() gives the list items just the
    // key.
    for (const QString& key : PropertyIconKeys())
        lvwList_->setImage(key, PropertyIcon(key));
    lvwList_->addColumn(QStringLiteral("kind"), QStringLiteral("物件種類"), 2400);
    lvwList_->setHideColumnHeaders(true);
    lvwList_->setMinimumWidth(170);
    lvwList_->setMaximumWidth(190);
    lvwList_->setMinimumHeight(150);
    // This handles a click on the row that is already current, for which Qt sends no change of the
    // current item. A click on another row sends both signals and chooses the same entry twice.
    connect(lvwList_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { chooseEntry(lvwList_->indexOfTopLevelItem(item)); });
    // A kind reached with the arrow keys is chosen as a clicked one is.
    connect(lvwList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item is null when the list loses its last one; there is no kind to choose
        // then.
        if (item && !lvwList_->signalsBlocked())
            chooseEntry(lvwList_->indexOfTopLevelItem(item));
    });

    lblType_ = new QLabel;
    lblType_->setObjectName(QStringLiteral("lblType"));
    caption_ = new QLabel(QStringLiteral("物件番号："));
    caption_->setObjectName(QStringLiteral("Label1_0"));
    // Each kind's caption reads on one line above the name, and the name
    // stays where it is whichever kind is chosen.
    int captionWidth = 0;
    for (const QString& text : BukkenDialogModel::allNameCaptions())
        captionWidth = std::max(captionWidth, caption_->fontMetrics().horizontalAdvance(text));
    caption_->setMinimumWidth(captionWidth + 2 * caption_->margin() + 4);
    dash_ = new QLabel(QStringLiteral("-"));
    dash_->setObjectName(QStringLiteral("Label1_1"));
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("Combo1_0"));
    // Editable, so that the suggestions are an offer and a name outside them can be typed.
    combo_->setEditable(true);
    combo_->setMinimumWidth(180);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("物件種類:")), 0, 0);
    form->addWidget(lblType_, 0, 1, 1, 2);
    form->addWidget(caption_, 1, 0, 1, 3);
    form->addWidget(dash_, 2, 0, Qt::AlignRight);
    form->addWidget(combo_, 2, 1, 1, 2);
    form->setColumnStretch(2, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmDlgBukken::pressOk);
    connect(cancel, &QPushButton::clicked, this, &frmDlgBukken::pressCancel);
    SetCancelButton(this, cancel);
    // Enter in the name goes on, not OK; in the list of kinds it is OK.
    MakeKeyboardForm(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("物件種類：")));
    left->addWidget(lvwList_);
    top->addLayout(left);
    top->addLayout(right, 1);

    auto* note1 = new QLabel(QStringLiteral("作成できる物件の種類グループの書式により異なります。"));
    auto* note2 = new QLabel(
        QStringLiteral("書式の変更は、物件エクスプローラから対象グループを選択し［設定］ボタンをクリックします。"));
    note2->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addLayout(buttons);
    resize(480, 300);
}

frmDlgBukken::~frmDlgBukken() = default;

// result_ is emptied first and filled by pressOk alone, so a cancel, a closed window and a
// database error all return an empty string.
QString frmDlgBukken::ShowForm(const QString& folder, int report, int kind, const QString& name, bool createMode,
                               int format, int landFlag)
{
    result_.clear();
    try {
        QString kind10;
        {
            // The connection is needed for one label and is closed before the modal loop, so the
            // database is not held open while the user thinks.
            dao::Database db;
            OpenProjectDB(db, folder, QStringLiteral("H"), false);
            kind10 = GetBukkenKindLabel(db, report, 10);
            CloseDB(db);
        }
        prepare(kind, name, createMode, format, landFlag, kind10);
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return result_;
}

// Sets the dialog up from scratch, so the same dialog can be prepared again for another node. The
// model comes first because the list entries, the chosen kind and the suggestions are all read
// from it; the name comes last.
void frmDlgBukken::prepare(std::int32_t kind, const QString& name, bool createMode, std::int32_t format,
                           std::int32_t landFlag, const QString& kind10Label)
{
    result_.clear();
    model_ = std::make_unique<BukkenDialogModel>(kind, format, landFlag, kind10Label);
    {
        // Filling the list chooses nothing: the requested kind stands until the user picks one.
        const QSignalBlocker quiet(lvwList_);
        lvwList_->clearItems();
        const auto& entries = model_->entries();
        for (const BukkenKindEntry& e : entries)
            lvwList_->addItem(QStringLiteral("$%1").arg(e.kind), e.text, e.picture);
    }
    // For a rename the list stays visible but takes no input, with a button-coloured background to
    // show it, so the kind cannot be changed along with the name.
    if (!createMode) {
        lvwList_->setEnabled(false);
        lvwList_->setStyleSheet(QStringLiteral("background: palette(button);"));
        setWindowTitle(QStringLiteral("名前の変更"));
    } else {
        lvwList_->setEnabled(true);
        lvwList_->setStyleSheet(QString());
        setWindowTitle(QStringLiteral("物件追加"));
    }
    // The caption and the dash follow a kind clicked in the list; until then
    // they stand as the window opens.
    lblType_->clear();
    caption_->setText(QStringLiteral("物件番号："));
    dash_->setVisible(true);
    // When the requested kind is listed, its entry is selected and chooseEntry is called directly,
    // so model and labels are set whether or not the selection sends a signal. When it is not, the
    // type text stays empty and just the suggestions are filled.
    if (ListItemExists(*lvwList_, QStringLiteral("$%1").arg(kind), QString(), 1)) {
        SelectListItem(*lvwList_, QStringLiteral("$%1").arg(kind), 1);
        chooseEntry(model_->initialEntry());
    } else {
        fillSuggestions();
    }
    // Has to follow the filling of the suggestions, which puts back whatever text the box held
    // before; on a dialog used again that would be the previous name.
    combo_->setEditText(name);
}

// The index is the row in the list, which prepare() filled in the order of the model's entries.
// Before prepare() there is no model and nothing happens.
void frmDlgBukken::chooseEntry(int index)
{
    if (!model_)
        return;
    model_->chooseEntry(index);
    showKind();
}

void frmDlgBukken::showKind()
{
    lblType_->setText(model_->kindText());
    caption_->setText(model_->nameCaption());
    dash_->setVisible(model_->showsDash());
    fillSuggestions();
}

// Clearing the box empties the text as well, and adding items to an empty box makes the first one
// current. The typed text is therefore kept aside and put back, so changing the kind does not lose
// a name already entered.
void frmDlgBukken::fillSuggestions()
{
    const QString typed = combo_->currentText();
    combo_->clear();
    combo_->addItems(model_->suggestions());
    combo_->setEditText(typed);
}

void frmDlgBukken::pressOk()
{
    if (!model_)
        return;
    // The model builds the answer from the chosen kind and the typed name; an empty answer means
    // it refused the name.
    const QString answer = model_->answer(combo_->currentText());
    if (answer.isEmpty()) {
        // The refusal was about the name: the dialog stays open with the name
        // ready to be typed over, wherever the focus was before.
        combo_->setFocus(Qt::OtherFocusReason);
        combo_->lineEdit()->selectAll();
        return;
    }
    result_ = answer;
    accept();
}

void frmDlgBukken::pressCancel()
{
    result_.clear();
    reject();
}
