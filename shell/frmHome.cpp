/*
 * Runs the home screen: a left pane with folder tree, history and two search forms, and on the
 * right a list of the items found. Whatever fills the list goes through model_, whose rows
 * showRows turns into list items; rowOf turns an item back into a row for opening, renaming or
 * deleting. The current folder is shared through DatFolder and SetDatFolder and decides the
 * layout, the menus and which operations are allowed. ShowForm must run first, since it opens the
 * master database, builds the tree and lists the folder.
 */
#include "shell/frmHome.h"

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/Rounding.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ItemListImages.h"
#include "common/widgets/ReportScreen.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "document/DocumentSession.h"
#include "document/ItemRegistry.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shell/HomeOps.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace {

// Names the ini section as well as the form, so changing it would lose the stored widths and the
// last opened item.
const QString kHomeSection = QStringLiteral("frmHome");
// Widths are stored in the ini file in twips; 15 twips are one pixel at 96 dpi.
constexpr double kHomeTwipsPerPixel = 15.0;
// Used for a column whose layout gives a negative width: 1440 twips are 96 pixels.
constexpr double kHomeDefaultWidth = 1440.0;

QString homeIni() { return AppFolder() + QStringLiteral("DefStyle.ini"); }

// The kinds of the kind search, in the order their conditions are joined.
const struct {
    const char* caption;
    // This number is the key in kindBoxes_ and the value searchFields puts into the kind list. The
    // table's order also sets where the boxes stand.
    int kind;
} kHomeKinds[] = {{"土地", 2},  {"建物", 3},    {"附属", 4},   {"供用物件", 14},      {"マンション", 5},
                  {"収益", 6},  {"件外敷地", 10}, {"申立外", 15}, {"マンション敷地", 12}};

QLabel* homeLabel(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// Reads a number field directly and a text field after dropping commas and blanks: "1,234" gives
// 1234, text that is no number gives 0. The pointer must not be null.
std::int32_t homeNumber(const ctl::ImEdit* e)
{
    if (const auto* n = qobject_cast<const ctl::ImNumber*>(e))
        return std::int32_t(n->value());
    QString t = e->text();
    t.remove(QLatin1Char(','));
    return std::int32_t(t.trimmed().toLongLong());
}

// The search fields that offer master rows, by the field's name.
const struct {
    // Must match a name given in buildUi. The two era code fields offer the same table as the era
    // texts; picking there also fills the text through eraEnter.
    const char* field;
    const char* table;
} kHomePickTables[] = {{"evalEra", "T_WAREKI"},      {"caseEra", "T_WAREKI"},    {"caseSymbol", "T_JIKEN_KIGO"},
                       {"landCategory", "T_TIMOKU"}, {"landPlace", "T_ADDRESS"}, {"buildingPlace", "T_ADDRESS"},
                       {"siteRight", "T_SIKITI_SHURUI"}, {"use", "T_YOTO"},     {"caseEraCode", "T_WAREKI"},
                       {"evalEraCode", "T_WAREKI"}};

}  // namespace

// buildUi comes first, because the loop below numbers the widgets it has created, and the pick
// list owner works on those same fields.
frmHome::frmHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(kHomeSection);
    SetFormClassName(this, kHomeSection);
    setWindowTitle(QStringLiteral("ホーム"));
    buildUi();
    // Lets the model run pending events from inside a long loop, so that a click on the stop
    // button can reach StopSearch.
    model_.pump = [] { QApplication::processEvents(); };
    // The Enter order runs through the fields in the order they were made;
    // the window takes Enter from each of them.
    int tab = 0;
    for (QWidget* w : findChildren<QWidget*>()) {
        // Inner parts of a compound control are skipped, so that the control takes one place in
        // the order and Enter is not handled twice.
        if (!ctl::isFieldKind(w) || ctl::isPartOfControl(w))
            continue;
        ctl::setTabIndex(w, tab++);
        w->installEventFilter(this);
    }
    pick_ = new PickListOwner(
        this, [this](QWidget* field) { return PickField{PickListTableOf(field), 0, false}; }, &focus_);
    // A choice from the list writes the code without an Enter key, so the era text has to be
    // filled from here as well.
    connect(pick_, &PickListOwner::ChoiceWritten, this, [this](QWidget* field) {
        if (field == fields_.value(QStringLiteral("caseEraCode")))
            eraEnter(fields_.value(QStringLiteral("caseEraCode")), fields_.value(QStringLiteral("caseEra")));
        else if (field == fields_.value(QStringLiteral("evalEraCode")))
            eraEnter(fields_.value(QStringLiteral("evalEraCode")), fields_.value(QStringLiteral("evalEra")));
    });
}

frmHome::~frmHome() = default;

// Creates the widgets once and connects them; no data is read here. The panes must be added to
// panes_ in the order of the tab captions, because SelectPane uses one index for both.
void frmHome::buildUi()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(this);
    top->addWidget(splitter_);

    leftPane_ = new QWidget(splitter_);
    leftPane_->setObjectName(QStringLiteral("LeftPane"));
    auto* left = new QVBoxLayout(leftPane_);
    left->setContentsMargins(2, 2, 2, 2);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const char* tabCaptions[] = {"フォルダ", "履歴", "検索", "ﾏｽﾀ検索"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(tabCaptions[i]), leftPane_);
        b->setObjectName(QStringLiteral("cmdTab%1").arg(i));
        b->setAutoFillBackground(true);
        // The four share the pane's width, whatever it is.
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        connect(b, &QPushButton::clicked, this, [this, i] { SelectPane(i); });
        tabs->addWidget(b);
        cmdTab_ << b;
    }
    left->addLayout(tabs);
    panes_ = new QStackedWidget(leftPane_);
    // The panes take the left pane's width, as stored; a search pane's
    // fields do not hold it wider.
    panes_->setMinimumWidth(1);
    left->addWidget(panes_);

    // Folder pane.
    tvwFolder_ = new ctl::TreeView(panes_);
    tvwFolder_->setObjectName(QStringLiteral("tvwFolder"));
    tvwFolder_->setHeaderHidden(true);
    tvwFolder_->setContextMenuPolicy(Qt::CustomContextMenu);
    panes_->addWidget(tvwFolder_);
    connect(tvwFolder_, &ctl::TreeView::nodeClick, this,
            [this](QTreeWidgetItem* n) { FolderClick(ctl::TreeView::key(n)); });
    // cancel is handed back to the tree: true when RenameFolder refused the new name, so the label
    // changes only together with the folder on disk.
    connect(tvwFolder_, &ctl::TreeView::afterLabelEdit, this,
            [this](QTreeWidgetItem* n, QString& text, bool& cancel) { cancel = !RenameFolder(n, text); });
    connect(tvwFolder_, &QWidget::customContextMenuRequested, this, [this] { treePopup(); });
    // The right button only asks for the menu of the folder being listed, and
    // asks with its release.
    tvwFolder_->viewport()->installEventFilter(this);

    // History pane.
    auto* history = new QWidget(panes_);
    auto* hl = new QGridLayout(history);
    hl->addWidget(homeLabel("場所：", history), 0, 0);
    txtHistoryPlace_ = new QLineEdit(history);
    txtHistoryPlace_->setObjectName(QStringLiteral("txtHistoryPlace"));
    hl->addWidget(txtHistoryPlace_, 0, 1);
    auto* browse0 = new QPushButton(QStringLiteral("..."), history);
    browse0->setFixedWidth(28);
    hl->addWidget(browse0, 0, 2);
    chkHistorySub_ = new ctl::CheckBox(QStringLiteral("サブフォルダも表示する"), history);
    hl->addWidget(chkHistorySub_, 1, 0, 1, 3);
    tvwHistory_ = new ctl::TreeView(history);
    tvwHistory_->setObjectName(QStringLiteral("tvwHistory"));
    tvwHistory_->setHeaderHidden(true);
    // History entries are fixed periods and cannot be renamed.
    tvwHistory_->setLabelEdit(false);
    hl->addWidget(tvwHistory_, 2, 0, 1, 3);
    panes_->addWidget(history);
    connect(tvwHistory_, &ctl::TreeView::nodeClick, this,
            [this](QTreeWidgetItem* n) { HistoryClick(ctl::TreeView::key(n)); });

    // The start and stop buttons of search pane i (0 reports, 1 masters), right-aligned.
    auto searchButtons = [this](int i, QWidget* owner) {
        // Stored by pane number, the same number setSearching takes to switch the pair.
        cmdSearchStart_[i] = new QPushButton(QStringLiteral("検索開始(&F)"), owner);
        cmdSearchStop_[i] = new QPushButton(QStringLiteral("検索終了"), owner);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cmdSearchStart_[i]);
        row->addWidget(cmdSearchStop_[i]);
        return row;
    };

    // Report search pane.
    auto* search = new QWidget(panes_);
    auto* sl = new QGridLayout(search);
    sl->setVerticalSpacing(3);
    int r = 0;
    // Registers the edit in fields_ under its name. Both search panes share this hash, so a name
    // used twice would replace the earlier field.
    auto makeField = [&](ctl::ImEdit* e, const char* name, int width) {
        e->setObjectName(QString::fromLatin1(name));
        if (width)
            e->setFixedWidth(width);
        fields_.insert(QString::fromLatin1(name), e);
        return e;
    };
    // A field's hint is its tool tip, as on the screens.
    auto field = [&](const char* name, QWidget* owner, int width = 0, const char* hint = nullptr) {
        ctl::ImEdit* e = makeField(new ctl::ImText(owner), name, width);
        if (hint)
            e->setToolTip(QString::fromUtf8(hint));
        return e;
    };
    auto number = [&](const char* name, QWidget* owner, int width, const char* hint) {
        auto* n = new ctl::ImNumber(owner);
        // Whole numbers without separators, as years, months and codes are written.
        n->setFormat(QStringLiteral("0"));
        n->setToolTip(QString::fromUtf8(hint));
        return makeField(n, name, width);
    };
    const char* const eraHint = "【和暦】　リストから選択もしくは文字入力";
    const char* const eraCodeHint = "【年号コード】　リストから選択もしくはコード入力";
    const char* const eraYearHint = "【和暦年号】　和暦で数値入力";
    sl->addWidget(homeLabel("探す場所：", search), r, 0);
    txtSearchPlace_ = new QLineEdit(search);
    txtSearchPlace_->setObjectName(QStringLiteral("location"));
    auto* browse1 = new QPushButton(QStringLiteral("..."), search);
    browse1->setFixedWidth(28);
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(txtSearchPlace_);
    placeRow->addWidget(browse1);
    sl->addLayout(placeRow, r++, 1);
    optContent_ = new ctl::OptionButton(QStringLiteral("内容検索"), search);
    optKind_ = new ctl::OptionButton(QStringLiteral("種別検索"), search);
    // Makes the content search the starting choice, which searchFields passes on as byContent.
    optContent_->setChecked(true);
    auto* opts = new QHBoxLayout;
    opts->addWidget(optContent_);
    opts->addWidget(optKind_);
    opts->addStretch();
    sl->addLayout(opts, r++, 0, 1, 2);

    // The date rows stand on lines of their own under their captions, over the
    // pane's whole width: beside the captions column they would not fit the
    // pane's default width, and their boxes would cover the 「年」 captions.
    const auto dateRow = [] {
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        row->setContentsMargins(4, 0, 0, 0);
        return row;
    };
    auto* caseRow = dateRow();
    caseRow->addWidget(number("caseEraCode", search, 30, eraCodeHint));
    caseRow->addWidget(field("caseEra", search, 42, eraHint));
    caseRow->addWidget(number("caseYear", search, 30, eraYearHint));
    caseRow->addWidget(homeLabel("年", search));
    caseRow->addWidget(field("caseSymbol", search, 36, "【事件記号】　リスト選択もしくは文字入力"));
    caseRow->addWidget(homeLabel("第", search));
    caseRow->addWidget(field("caseNo", search, 64, "【事件番号】　数値入力"));
    caseRow->addWidget(homeLabel("号", search));
    caseRow->addStretch();
    sl->addWidget(homeLabel("事件番号：", search), r++, 0, 1, 2);
    sl->addLayout(caseRow, r++, 0, 1, 2);
    auto* evalRow = dateRow();
    evalRow->addWidget(number("evalEraCode", search, 30, eraCodeHint));
    evalRow->addWidget(field("evalEra", search, 42, eraHint));
    evalRow->addWidget(number("evalYear", search, 30, eraYearHint));
    evalRow->addWidget(homeLabel("年", search));
    evalRow->addWidget(number("evalMonth", search, 30, "【月】　月を数値入力"));
    evalRow->addWidget(homeLabel("月", search));
    evalRow->addWidget(number("evalDay", search, 30, "【日】　日を数値入力"));
    evalRow->addWidget(homeLabel("日", search));
    evalRow->addStretch();
    sl->addWidget(homeLabel("評価日：", search), r++, 0, 1, 2);
    sl->addLayout(evalRow, r++, 0, 1, 2);
    // Headings stand alone; the others are a caption and its text field.
    const struct {
        const char* caption;
        const char* field;
        const char* hint;
    } textRows[] = {
        {"【土地】", nullptr, nullptr},
        {"所在：", "landPlace", nullptr},
        {"敷地利用権の種類：", "siteRight", "【敷地権】　リスト選択もしくは内容を文字入力もしくはリストから選択"},
        {"地目：", "landCategory", "【地目】　内容を文字入力もしくはリストから選択"},
        {"【建物】", nullptr, nullptr},
        {"所在：", "buildingPlace", nullptr},
        {"用途：", "use", "【用途】　内容を文字入力もしくはリストから選択"},
        {"所有者：", "owner", nullptr},
    };
    for (const auto& t : textRows) {
        sl->addWidget(homeLabel(t.caption, search), r, 0);
        // A row without a field name is a heading; passing its null name on would create an
        // unwanted edit.
        if (t.field)
            sl->addWidget(field(t.field, search, 0, t.hint), r, 1);
        ++r;
    }
    auto* kinds = new QGroupBox(QStringLiteral("印ONの物件を含む評価書を検出"), search);
    auto* kl = new QGridLayout(kinds);
    int k = 0;
    for (const auto& kind : kHomeKinds) {
        auto* box = new ctl::CheckBox(QString::fromUtf8(kind.caption), kinds);
        kindBoxes_.insert(kind.kind, box);
        // Three boxes to a line: the fifth one has k = 4 and lands in row 1, column 1.
        kl->addWidget(box, k / 3, k % 3);
        ++k;
    }
    sl->addWidget(kinds, r++, 0, 1, 2);
    chkSearchSub_ = new ctl::CheckBox(QStringLiteral("サブフォルダも検索する"), search);
    sl->addWidget(chkSearchSub_, r++, 0, 1, 2);
    sl->addLayout(searchButtons(0, search), r++, 0, 1, 2);
    // r is now the first unused row; giving it the stretch keeps the form packed at the top.
    sl->setRowStretch(r, 1);
    panes_->addWidget(search);

    // Master search pane.
    auto* msearch = new QWidget(panes_);
    auto* ml = new QGridLayout(msearch);
    ml->addWidget(homeLabel("タイトル：", msearch), 0, 0);
    ml->addWidget(field("masterTitle", msearch), 0, 1, 1, 2);
    ml->addWidget(homeLabel("含まれる文字：", msearch), 1, 0);
    ml->addWidget(field("masterText", msearch), 1, 1, 1, 2);
    ml->addWidget(homeLabel("フォルダ名：", msearch), 2, 0);
    ml->addWidget(field("masterFolderName", msearch), 2, 1, 1, 2);
    ml->addWidget(homeLabel("探す場所：", msearch), 3, 0);
    txtMasterPlace_ = new QLineEdit(msearch);
    txtMasterPlace_->setObjectName(QStringLiteral("masterLocation"));
    ml->addWidget(txtMasterPlace_, 3, 1);
    auto* browse2 = new QPushButton(QStringLiteral("..."), msearch);
    browse2->setFixedWidth(28);
    ml->addWidget(browse2, 3, 2);
    chkMasterSub_ = new ctl::CheckBox(QStringLiteral("サブフォルダも検索する"), msearch);
    ml->addWidget(chkMasterSub_, 4, 0, 1, 3);
    ml->addLayout(searchButtons(1, msearch), 5, 0, 1, 3);
    ml->setRowStretch(6, 1);
    panes_->addWidget(msearch);
    for (int i = 0; i < 2; ++i) {
        // Nothing is running yet; setSearching later keeps one button of each pair enabled.
        cmdSearchStop_[i]->setEnabled(false);
        connect(cmdSearchStop_[i], &QPushButton::clicked, this, [this] { StopSearch(); });
    }
    connect(cmdSearchStart_[0], &QPushButton::clicked, this, [this] { StartReportSearch(); });
    connect(cmdSearchStart_[1], &QPushButton::clicked, this, [this] { StartMasterSearch(); });
    QLineEdit* places[] = {txtHistoryPlace_, txtSearchPlace_, txtMasterPlace_};
    QPushButton* browsers[] = {browse0, browse1, browse2};
    for (int i = 0; i < 3; ++i) {
        // Copied into a variable of its own so that the lambda keeps this round's edit and not the
        // loop's last one.
        QLineEdit* place = places[i];
        connect(browsers[i], &QPushButton::clicked, this, [this, place] {
            try {
                QString title;
                const QString chosen = BrowseFolder(this, place->text(), title);
                // An empty answer leaves the place as it was.
                if (!chosen.isEmpty())
                    place->setText(chosen);
            } catch (const vb::VbError& e) {
                // This error number ends the browsing without a message; other errors are shown.
                if (e.number() != 32755)
                    ShowErrMsg(e);
            }
        });
    }

    // Right pane: name filter, choice, refresh and the list.
    auto* right = new QWidget(splitter_);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    bar->addWidget(homeLabel("名前：", right));
    txtName_ = new QLineEdit(right);
    txtName_->setObjectName(QStringLiteral("txtName"));
    bar->addWidget(txtName_, 1);
    cmdNameSearch_ = new QPushButton(QStringLiteral("検索"), right);
    bar->addWidget(cmdNameSearch_);
    cmdDetail_ = new QPushButton(QStringLiteral("詳細検索..."), right);
    bar->addWidget(cmdDetail_);
    bar->addWidget(homeLabel("表示絞込み", right));
    cboFilter_ = new QComboBox(right);
    cboFilter_->setObjectName(QStringLiteral("cboFilter"));
    bar->addWidget(cboFilter_);
    cmdRefresh_ = new QPushButton(QStringLiteral("リスト再表示"), right);
    bar->addWidget(cmdRefresh_);
    rl->addLayout(bar);
    lvwList_ = new ctl::ListView(right);
    lvwList_->setObjectName(QStringLiteral("lvwList"));
    lvwList_->setMultiSelect(true);
    lvwList_->setLabelMaxLength(ItemNameMaxLength());
    lvwList_->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwList_->setRootIsDecorated(false);
    rl->addWidget(lvwList_, 1);
    // Keeps the name bar at the top while the list is hidden.
    rl->addStretch(0);
    connect(cmdNameSearch_, &QPushButton::clicked, this, [this] { NameSearch(); });
    connect(cmdDetail_, &QPushButton::clicked, this, [this] { DetailSearch(); });
    // activated is sent for the user's own choice, not when the code sets the index. The choice is
    // just remembered here; the list changes with the next listing.
    connect(cboFilter_, &QComboBox::activated, this, [this](int i) { model_.filter = i; });
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        model_.filter = cboFilter_->currentIndex();
        ListFolder(DatFolder(), {}, true);
    });
    connect(lvwList_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenData(); });
    connect(lvwList_, &QWidget::customContextMenuRequested, this, [this] { listPopup(); });
    lvwList_->viewport()->installEventFilter(this);
    // As in the tree, a refused rename sets cancel and the old name stays in the row.
    connect(lvwList_, &ctl::ListView::afterLabelEdit, this,
            [this](QTreeWidgetItem* i, QString& text, bool& cancel) { cancel = !RenameRow(i, text); });
    connect(lvwList_, &ctl::ListView::columnClick, this,
            [this](int column) { SortListViewByColumn(*lvwList_, column); });

    const QStyle* st = style();
    const QIcon folder = st->standardIcon(QStyle::SP_DirIcon);
    // Both trees get the same images under the same keys, which the addNode calls then use. A key
    // missing here would leave a node without its picture.
    for (ctl::TreeView* t : {tvwFolder_, tvwHistory_}) {
        t->setImage(QStringLiteral("ID_FOLDER"), folder);
        t->setImage(QStringLiteral("ID_ROOT"), st->standardIcon(QStyle::SP_DriveHDIcon));
        t->setImage(QStringLiteral("ID_MST"), st->standardIcon(QStyle::SP_FileDialogDetailedView));
        t->setImage(QStringLiteral("ID_MSTH01"), st->standardIcon(QStyle::SP_FileDialogListView));
        t->setImage(QStringLiteral("ID_TRASH"), st->standardIcon(QStyle::SP_TrashIcon));
        t->setImage(QStringLiteral("ID_HISTORY"), st->standardIcon(QStyle::SP_FileDialogContentsView));
    }
    SetItemListImages(*lvwList_);
    // Extra width goes to the right pane, so the left one keeps its stored width when the window
    // grows.
    splitter_->setStretchFactor(1, 1);
    // The splitter's own resize and show events tell eventFilter when the stored pane width can be
    // applied.
    splitter_->installEventFilter(this);
    SelectPane(0);
}

// show and hide of QWidget both end in this virtual method, so overriding it covers them as well
// as direct calls.
void frmHome::setVisible(bool visible)
{
    // Hiding the home screen hides its frame in the window area too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setVisible(visible);
    QWidget::setVisible(visible);
}

// Changes the button colours and the visible pane alone; the list and the current folder stay as
// they are.
void frmHome::SelectPane(int index)
{
    for (int i = 0; i < cmdTab_.size(); ++i) {
        QPalette p = cmdTab_[i]->palette();
        const bool on = i == index;
        p.setColor(QPalette::Button, on ? QColor(0x80, 0x80, 0x80) : QColor(0xE0, 0xE0, 0xE0));
        p.setColor(QPalette::ButtonText, on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        cmdTab_[i]->setPalette(p);
    }
    panes_->setCurrentIndex(index);
}

// Sets the screen up for a fresh start and fills it. An error on the way, such as from opening the
// master database, is shown and skips the remaining steps.
void frmHome::ShowForm()
{
    try {
        // Makes the next Activate count as the first one, which does not list, since the end of
        // this method does that.
        firstActivated_ = false;
        lotCondition_ = SqlCondition();
        // A previous lot search is forgotten, so the standard lot folder asks for its condition
        // again.
        lotSearched_ = false;
        // Must follow the tab indexes given in the constructor, as the Enter key moves through
        // focus_.
        focus_.SetControls(this);
        OpenDB_MST();
        // Without a stored value the pane gets 4335 twips, which is 289 pixels.
        const double left = ReadIni(kHomeSection, QStringLiteral("LeftPainWidth"), homeIni(), QStringLiteral("4335"))
                                .toDouble();
        // Applied once the splitter has its own width: sizes given before
        // that are taken as proportions and the pane comes out wider.
        pendingLeft_ = qRound(left / kHomeTwipsPerPixel);
        applyLeftWidth();
        cboFilter_->clear();
        cboFilter_->addItems({QStringLiteral("全て表示"), QStringLiteral("評価書のみ表示"), QStringLiteral("マスタのみ表示")});
        // The index is the model's filter value; 1 shows reports only and is also what ListFolder
        // assumes when nothing is chosen.
        cboFilter_->setCurrentIndex(1);
        tvwHistory_->clearNodes();
        // Read once, so that the periods below share the same day even if midnight passes
        // meanwhile.
        const QDate today = Clock::today();
        const struct {
            const char* text;
            QDate date;
        } history[] = {{"今日中", today},
                       {"昨日中", today.addDays(-1)},
                       {"一週間以内", today.addDays(-7)},
                       {"二週間以内", today.addDays(-14)},
                       {"三週間以内", today.addDays(-21)},
                       {"１ヶ月以内", today.addMonths(-1)}};
        // A period's key is its first day at midnight, and HistoryClick hands that key to the
        // model as the start. One month back is cut to the shorter month: 31 March leads to the
        // last day of February.
        for (const auto& h : history)
            tvwHistory_->addNode({}, ctl::TreeView::Relation::Last,
                                 h.date.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00"),
                                 QString::fromUtf8(h.text), QStringLiteral("ID_HISTORY"));
        tvwHistory_->addNode({}, ctl::TreeView::Relation::Last, QString(), QStringLiteral("１ヶ月以上"),
                             QStringLiteral("ID_HISTORY"));
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (QMdiArea* area = sub->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
                    // Merely brought to the front, the list asks and tells
                    // nothing of a report that another machine holds; brought
                    // back by 戻る it lists as the user's command does.
                    std::optional<dao::DbLockFile::Unasked> quiet;
                    // While going home through the main window no guard is made; otherwise quiet
                    // lives until the end of this handler and so covers the relisting in Activate.
                    if (frmMain* m = frmMain::instance(); !m || !m->GoingHome())
                        quiet.emplace();
                    if (w == sub)
                        Activate();
                });
            sub->showMaximized();
        }
        // The screen is shown before the tree and the list are filled, so a slow folder does not
        // delay the window itself.
        show();
        BuildFolderTree();
        ListFolder(DatFolder(), {}, true);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Takes back address bar and toolbar from the screen that was active before, then lists the folder
// again. Pass false for relist when nothing has changed in the folder, as CreateData does after a
// failure.
void frmHome::Activate(bool relist)
{
    if (frmMain* m = frmMain::instance()) {
        m->SetAddressBar(QStringLiteral("ホーム"));
        m->DispToolbar(0);
    }
    // ShowForm lists the folder itself, so relisting on the first activation would read it twice.
    if (!firstActivated_) {
        firstActivated_ = true;
        return;
    }
    // Shown again as the program closes: nobody will see the list.
    if (frmMain* m = frmMain::instance(); m && m->Closing())
        return;
    if (relist)
        RefreshList();
}

// Replaces the connection. If opening fails or throws, mst_ ends up null, and eraEnter then leaves
// the era fields alone. An exception is passed on after the reset, for the caller to show.
void frmHome::OpenDB_MST()
{
    CloseDB_MST();
    mst_ = std::make_unique<dao::Database>();
    try {
        if (!OpenProjectDB(*mst_, MstFolder(), QStringLiteral("M"), false))
            mst_.reset();
    } catch (const vb::VbError&) {
        mst_.reset();
        throw;
    }
    pick_->SetDatabase(mst_.get());
}

// The pick list owner holds a raw pointer to this database, so it lets go before the connection is
// closed and destroyed. Calling this without an open database does no harm.
void frmHome::CloseDB_MST()
{
    pick_->Close();
    pick_->SetDatabase(nullptr);
    if (mst_)
        CloseDB(*mst_);
    mst_.reset();
}

void frmHome::FocusList() { lvwList_->setFocus(); }

// Lists without the ask flag, so coming back to the standard lot folder does not open the search
// dialog unasked.
void frmHome::RefreshList() { ListFolder(DatFolder()); }

void frmHome::RefreshTree()
{
    BuildFolderTree();
    RefreshList();
}

// Rebuilds the tree from disk. A node's key is its full path, which is how other methods find
// nodes and learn the folder to work on. Afterwards the node of the current folder is selected, or
// the root when there is none.
void frmHome::BuildFolderTree()
{
    try {
        using R = ctl::TreeView::Relation;
        tvwFolder_->clearNodes();
        tvwFolder_->addNode({}, R::Last, MstFolder(), QStringLiteral("マスタ保管"), QStringLiteral("ID_MST"));
        tvwFolder_->addNode({}, R::Last, MstH01Folder(), QStringLiteral("標準画地マスタ"), QStringLiteral("ID_MSTH01"));
        tvwFolder_->addNode({}, R::Last, RootFolder(), RootFolder(), QStringLiteral("ID_ROOT"));
        txtHistoryPlace_->setText(RootFolder());
        txtSearchPlace_->setText(RootFolder());
        txtMasterPlace_->setText(MstFolder());
        // A std::function, because the lambda calls itself for each subfolder. The child's path
        // becomes its key and the parent key of the next level.
        std::function<void(const QString&, const QString&)> addSubs = [&](const QString& parentKey,
                                                                           const QString& path) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
                const QString child = AddBackSlash(path) + name;
                // The fixed folders may lie below the root and already have nodes of their own; a
                // second node with the same key is avoided.
                if (tvwFolder_->node(child))
                    continue;
                ctl::TreeView::Node* n =
                    tvwFolder_->addNode(parentKey, R::Child, child, name, QStringLiteral("ID_FOLDER"));
                n->setExpanded(true);
                addSubs(child, child);
            }
        };
        if (!RootFolder().isEmpty())
            addSubs(RootFolder(), RootFolder());
        if (auto* root = tvwFolder_->node(RootFolder()))
            root->setExpanded(true);
        // Added on its own only when the walk through the root has not met it already.
        if (!tvwFolder_->node(TrashFolder()))
            tvwFolder_->addNode({}, R::Last, TrashFolder(), QStringLiteral("ごみ箱"), QStringLiteral("ID_TRASH"));
        // Both sides are compared with a closing separator and without regard to case, so two
        // spellings of the same path still match. With no current folder the root is looked for.
        const QString wanted = AddBackSlash(DatFolder().isEmpty() ? RootFolder() : DatFolder());
        QTreeWidgetItemIterator it(tvwFolder_);
        for (; *it; ++it) {
            if (AddBackSlash(ctl::TreeView::key(*it)).compare(wanted, Qt::CaseInsensitive) == 0) {
                tvwFolder_->selectNode(*it);
                SetDatFolder(wanted);
                return;
            }
        }
        // Reached when the current folder has no node, for instance after it was deleted. The root
        // is selected, but DatFolder is left unchanged.
        if (auto* root = tvwFolder_->node(RootFolder())) {
            tvwFolder_->selectNode(root);
            tvwFolder_->scrollToItem(root);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Rebuilds the columns for the model's layout. Default widths come first, stored ones replace
// them, and only then is it known which columns to hide.
void frmHome::setListColumns()
{
    lvwList_->clearColumns();
    QList<double> widths;
    for (const HomeColumn& c : HomeListModel::Layout(model_.layout())) {
        widths << (c.width < 0 ? kHomeDefaultWidth : c.width);
        lvwList_->addColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.title), widths.last());
    }
    loadColumnWidths(widths);
    // A width of 0 hides the column (the header keeps a minimum size otherwise).
    for (int i = 0; i < widths.size(); ++i) {
        lvwList_->setColumnHidden(i, widths[i] <= 0);
        if (widths[i] > 0)
            lvwList_->setColumnWidthTwips(i, widths[i]);
    }
}

// Overwrites the defaults with the stored list, position by position. "1200,0,x9" gives 1200, 0
// and 0; columns beyond the stored values keep their default, and surplus values are ignored.
void frmHome::loadColumnWidths(QList<double>& widths)
{
    const QString text = ReadIni(kHomeSection, HomeListModel::WidthKey(model_.layout()), homeIni(), QString());
    if (text.isEmpty())
        return;
    const QStringList values = text.split(QLatin1Char(','));
    for (int i = 0; i < values.size() && i < widths.size(); ++i) {
        // Leading digits only; none gives 0, which hides the column.
        QString digits;
        for (const QChar c : values[i].trimmed()) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        widths[i] = digits.toDouble();
    }
}

// The ini key depends on the current folder's kind, so this must run before SetDatFolder moves on;
// otherwise the widths would be stored for the wrong layout. A hidden column is written as 0,
// which hides it again on loading.
void frmHome::saveColumnWidths()
{
    // Before the first listing there are no columns, and writing would replace the stored widths
    // with an empty text.
    if (lvwList_->columnCount() == 0)
        return;
    QStringList widths;
    for (int i = 0; i < lvwList_->columnCount(); ++i)
        widths << QString::number(lvwList_->isColumnHidden(i) ? 0 : qRound(lvwList_->columnWidthTwips(i)));
    WriteIni(kHomeSection, HomeListModel::WidthKey(FolderKindOf(DatFolder())), homeIni(), widths.join(QLatin1Char(',')));
}

// Fills the list from model_.rows(). Sorting is turned off first, so that rows are not moved about
// while their cells are still being filled, and turned on again at the end.
void frmHome::showRows()
{
    lvwList_->setSorted(false);
    lvwList_->clearItems();
    setListColumns();
    lvwList_->show();
    int n = 0;
    for (const HomeRow& row : model_.rows()) {
        // Keys only need to be unique: results of several folders share codes.
        ctl::ListView::Item* item = lvwList_->addItem(QStringLiteral("$%1").arg(++n), row.name, row.icon);
        // The code is kept as the item's tag, since the key is a mere running number; rowOf reads
        // it back from there.
        ctl::ListView::setTag(item, QString::number(row.code));
        for (int i = 0; i < row.sub.size(); ++i)
            ctl::ListView::setSubItem(item, i + 1, row.sub[i]);
    }
    // The rebuilt columns keep the list's sort and show it in their header.
    const int column = SortColumnOf(*lvwList_);
    // The remembered sort column may not exist in a layout with fewer columns; the list then stays
    // in the model's order.
    if (column >= 0 && column < lvwList_->columnCount()) {
        const bool down = SortOrderOf(*lvwList_) == 1;
        lvwList_->setSorted(true, column, down ? Qt::DescendingOrder : Qt::AscendingOrder);
        lvwList_->headerItem()->setIcon(column, lvwList_->image(down ? QStringLiteral("ID_DEC") : QStringLiteral("ID_ACE")));
    }
}

// Lists a folder according to its kind and makes the surrounding controls fit. cond narrows the
// rows for master, trash and data folders; standard lots use lotCondition_ instead. ask permits
// opening the lot search dialog, so calls that merely refresh leave it false.
void frmHome::ListFolder(const QString& folder, const SqlCondition& cond, bool ask)
{
    // With no entry chosen the filter falls back to 1, reports only.
    model_.filter = cboFilter_->currentIndex() < 0 ? 1 : cboFilter_->currentIndex();
    const QString path = AddBackSlash(folder);
    txtHistoryPlace_->setText(path);
    txtSearchPlace_->setText(path);
    txtMasterPlace_->setText(MstFolder());
    model_.clear();
    lvwList_->clearItems();
    cboFilter_->setEnabled(true);
    cmdRefresh_->setEnabled(true);
    // Hidden for a start; the standard lot case below brings it back.
    cmdDetail_->hide();
    const HomeFolderKind kind = FolderKindOf(path);
    model_.setLayout(kind);
    try {
        switch (kind) {
        case HomeFolderKind::Root:
            // The root holds no items of its own, so the list is hidden; showRows makes it visible
            // again for another folder.
            lvwList_->hide();
            return;
        case HomeFolderKind::Master:
            model_.ListMasterFolder(path, cond);
            break;
        case HomeFolderKind::StandardLot:
            cmdDetail_->show();
            // Without a condition yet, the columns are shown over an empty list. DetailSearch then
            // sets lotSearched_ and calls this method again, which takes the path below; a
            // cancelled dialog leaves the list empty.
            if (!lotSearched_) {
                showRows();
                if (ask)
                    DetailSearch();
                return;
            }
            model_.ListStandardLots(path, lotCondition_);
            break;
        case HomeFolderKind::Trash:
            model_.ListTrash(cond);
            break;
        case HomeFolderKind::Data:
            model_.ListDataFolder(path, cond);
            break;
        }
    } catch (const vb::VbError& e) {
        // After an error the listing still goes on to showRows, so the rows gathered up to then
        // appear.
        ShowErrMsg(e);
    }
    showRows();
    selectLastItem();
}

// LastID is the code OpenItem stored last. Restoring it after a listing brings the user back to
// the item just worked on.
void frmHome::selectLastItem()
{
    const QString last = ReadIni(kHomeSection, QStringLiteral("LastID"), homeIni(), QStringLiteral("0"));
    if (SelectListItem(*lvwList_, last, 3) && lvwList_->currentItem())
        lvwList_->scrollToItem(lvwList_->currentItem());
}

// Clicking the folder already listed does nothing. Otherwise the column widths are saved first,
// while DatFolder still names the folder they belong to.
void frmHome::FolderClick(const QString& key)
{
    if (key.toUpper() == DatFolder().toUpper())
        return;
    saveColumnWidths();
    SetDatFolder(AddBackSlash(key));
    ListFolder(DatFolder(), {}, true);
}

// Fills the list with items from the chosen period below the given place. The columns follow the
// current folder's kind, since that folder itself does not change.
void frmHome::HistoryClick(const QString& startKey)
{
    const QString place = txtHistoryPlace_->text();
    if (place.isEmpty() || !FolderExists(place)) {
        ui::msgBox(QStringLiteral("場所が指定されていないか存在しません。"), ui::MsgIcon::Exclamation);
        return;
    }
    // The node's key is the start of the period; it is empty for the entry without a date.
    historyStart_ = startKey;
    model_.clear();
    model_.setLayout(FolderKindOf(DatFolder()));
    try {
        model_.ListHistory(place, historyStart_, chkHistorySub_->isChecked());
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    showRows();
}

// Rebuilds the row from the list item and not from the model, because sorting, renaming and
// removing change the list alone. Column 0 is the name, so column 1 goes to sub[0].
HomeRow frmHome::rowOf(QTreeWidgetItem* item) const
{
    HomeRow row;
    row.icon = ctl::ListView::iconKey(item);
    row.code = ctl::ListView::tag(item).toInt();
    row.name = item->text(0);
    for (int i = 1; i < lvwList_->columnCount(); ++i)
        row.sub << item->text(i);
    return row;
}

void frmHome::showPlainError(const vb::VbError& e)
{
    ui::msgBox(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
               ui::MsgIcon::None, ui::MsgButtons::Ok);
}

// Opens the current row in its own folder, which for a search result can differ from the one being
// listed. Items in the trash have to be restored before they can be opened.
void frmHome::OpenData()
{
    try {
        if (FolderKindOf(DatFolder()) == HomeFolderKind::Trash)
            return;
        QTreeWidgetItem* item = lvwList_->currentItem();
        // The current item can be one that is no longer selected; both must hold, or a double
        // click could open a row the user does not see marked.
        if (!item || !item->isSelected())
            return;
        const HomeRow row = rowOf(item);
        SetCurrentItemCode(row.code);
        OpenItem(row.subItem(2), HomeListModel::KindOfIcon(row.icon), row.code);
    } catch (const vb::VbError& e) {
        showPlainError(e);
    }
}

// Makes the item's folder current and opens the screen for its kind: H a report, M a master, K a
// standard lot. Other kinds return without a screen, but the folder has been changed by then.
void frmHome::OpenItem(const QString& folder, const QString& kind, std::int32_t code)
{
    try {
        SetDatFolder(AddBackSlash(folder));
        // Code 0 stands for no particular item, so the remembered one is kept.
        if (code != 0) {
            SetCurrentItemCode(code);
            WriteIni(kHomeSection, QStringLiteral("LastID"), homeIni(), QString::number(code));
        }
        frmMain* main = frmMain::instance();
        QString screen;
        if (kind == QLatin1String("H")) {
            // The session is opened before the docks and the report screen are created, so that
            // they find the item in place.
            DocumentSession::instance().openItem(DatFolder(), code);
            hide();
            if (main) {
                // The tree and property windows live in the docks; a dock
                // still empty gets its window by name.
                for (const QString& name : {QStringLiteral("frmMenu"), QStringLiteral("frmProperty")}) {
                    QDockWidget* dock = main->Dock(name);
                    // A dock that already has its window keeps it; a new one is made only if the
                    // form class is registered.
                    if (dock && !dock->widget() && IsFormClassRegistered(name))
                        if (QWidget* w = NewFormByName(name))
                            dock->setWidget(w);
                    main->ShowDockForm(name);
                }
            }
            screen = QStringLiteral("frmH00");
        } else if (kind == QLatin1String("M")) {
            screen = QStringLiteral("frmMst");
        } else if (kind == QLatin1String("K")) {
            hide();
            screen = QStringLiteral("frmMstH01");
        } else {
            return;
        }
        if (IsFormClassRegistered(screen)) {
            if (QWidget* w = NewFormByName(screen)) {
                // The master screen is not put into the window area, which goes with home staying
                // visible for kind M.
                if (main && kind != QLatin1String("M"))
                    main->AddChild(w);
                // Screens with the ReportScreen interface get a typed call with node code 0;
                // others are called by method name.
                if (ReportScreen* rs = AsReportScreen(w))
                    rs->ShowForm(folder, code, 0);
                else
                    CallFormMethod(w, "ShowForm", {folder, code});
            }
        } else if (main) {
            main->Put_StatusBar(QStringLiteral("Status"), QStringLiteral("[ ") + screen + QStringLiteral(" ] が存在しません！"));
        }
        // The tree is loaded after the report screen has been opened. The window in the dock is
        // preferred, and a loaded one elsewhere is the fallback.
        if (kind == QLatin1String("H")) {
            QWidget* tree = nullptr;
            if (main && main->Dock(QStringLiteral("frmMenu")))
                tree = main->Dock(QStringLiteral("frmMenu"))->widget();
            if (!tree)
                tree = FindLoadedForm(QStringLiteral("frmMenu"));
            CallFormMethod(tree, "Load_Data", {DatFolder(), code});
        } else if (kind == QLatin1String("M")) {
            // Home was not hidden for a master, so it takes its toolbar back and lists the folder
            // again.
            Activate();
        }
        // A standard lot's screen is the active window now: its own toolbar stays.
    } catch (const vb::VbError& e) {
        showPlainError(e);
    }
}

// Stores what ShowForm and loadColumnWidths read next time. The pane width is turned back into
// twips: 289 pixels are written as 4335.
void frmHome::closeEvent(QCloseEvent* event)
{
    CloseDB_MST();
    const QList<int> sizes = splitter_->sizes();
    if (!sizes.isEmpty())
        WriteIni(kHomeSection, QStringLiteral("LeftPainWidth"), homeIni(),
                 QString::number(qRound(sizes.first() * kHomeTwipsPerPixel)));
    saveColumnWidths();
    event->accept();
}

// The trash has its own menu with other commands than a normal list.
void frmHome::listPopup()
{
    if (frmMain* m = frmMain::instance())
        m->ShowPopup(FolderKindOf(DatFolder()) == HomeFolderKind::Trash ? QStringLiteral("ID_TRASH")
                                                                          : QStringLiteral("ID_LIST"));
}

// Trash and master folder offer no folder commands, so no menu comes up for them.
void frmHome::treePopup()
{
    ctl::TreeView::Node* n = tvwFolder_->selectedNode();
    if (!n)
        return;
    const QString key = ctl::TreeView::key(n);
    if (key == TrashFolder() || key == MstFolder())
        return;
    if (frmMain* m = frmMain::instance())
        m->ShowPopup(QStringLiteral("ID_EDIT"));
}

// ---- Searches -------------------------------------------------------------------

ctl::ImEdit* frmHome::searchField(const QString& name) const { return fields_.value(name); }

// Finds the field by pointer. An empty result means that it has no pick list; the null test keeps
// a null widget from matching a table name missing in fields_.
QString frmHome::PickListTableOf(const QWidget* field) const
{
    for (const auto& p : kHomePickTables)
        if (field && field == fields_.value(QString::fromLatin1(p.field)))
            return QString::fromLatin1(p.table);
    return QString();
}

// Closes the list for number fields and fills the era text behind the two code fields before the
// focus moves on, so the text is there when the next field is reached.
void frmHome::enterField(QWidget* field)
{
    if (qobject_cast<ctl::ImNumber*>(field)) {
        pick_->Close();
        if (field == fields_.value(QStringLiteral("caseEraCode")))
            eraEnter(fields_.value(QStringLiteral("caseEraCode")), fields_.value(QStringLiteral("caseEra")));
        else if (field == fields_.value(QStringLiteral("evalEraCode")))
            eraEnter(fields_.value(QStringLiteral("evalEraCode")), fields_.value(QStringLiteral("evalEra")));
    }
    focus_.NextControls(field, false);
}

// Sets the stored left width once the splitter has a real size. With 289 wanted, a splitter 1000
// wide and a handle of 5, the right side gets 706. pendingLeft_ at -1 means done, so the user's
// own dragging is not undone by later resizes.
void frmHome::applyLeftWidth()
{
    if (pendingLeft_ < 0 || !splitter_->isVisible() || splitter_->width() <= 0)
        return;
    const int left = pendingLeft_;
    const int right = splitter_->width() - splitter_->handleWidth() - left;
    // A first, smaller size on the way to the window's own is not the last word.
    if (right > 0)
        pendingLeft_ = -1;
    splitter_->setSizes({left, std::max(0, right)});
}

// Serves three sorts of objects: the splitter for its first size, the two viewports for the right
// mouse button, and the input fields for Enter. What is not handled goes on to QWidget.
bool frmHome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == splitter_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        applyLeftWidth();
    // The pointers are tested because the first filter is installed while buildUi is still
    // running, before the list exists.
    const bool overTree = tvwFolder_ && watched == tvwFolder_->viewport();
    const bool overList = lvwList_ && watched == lvwList_->viewport();
    if (overTree || overList) {
        // The menus come when the right button is released over the pane, not
        // when it is pressed (the platform's menu request); the menu key still asks.
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        const bool mouse = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease ||
                           event->type() == QEvent::MouseButtonDblClick;
        const auto* m = mouse ? static_cast<QMouseEvent*>(event) : nullptr;
        // The menu opens only if the button is released inside the viewport, so dragging away
        // cancels it. On the tree the event is swallowed, which keeps a right click from selecting
        // another folder; on the list it goes on, so the row can be selected.
        if (m && m->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint()))
                overTree ? treePopup() : listPopup();
            if (overTree)
                return true;
        }
    }
    // The window sees Enter before its fields and moves along the Enter order.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Returning true afterwards keeps the field from treating the same key a second time.
            enterField(qobject_cast<QWidget*>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCheckBox* frmHome::kindBox(int kind) const { return kindBoxes_.value(kind); }

// Copies the search form into a plain structure. Content fields and kinds are both filled
// whichever option is chosen; byContent tells the model which search is wanted. Kinds are added in
// the order of kHomeKinds, not in the order of ticking.
ReportSearchFields frmHome::searchFields() const
{
    ReportSearchFields f;
    auto text = [this](const char* n) { return fields_.value(QString::fromLatin1(n))->text(); };
    auto number = [this](const char* n) { return homeNumber(fields_.value(QString::fromLatin1(n))); };
    f.byContent = optContent_->isChecked();
    f.caseEra = text("caseEra");
    f.caseYear = number("caseYear");
    f.caseSymbol = text("caseSymbol");
    f.caseNo = text("caseNo");
    f.evalEra = text("evalEra");
    f.evalYear = number("evalYear");
    f.evalMonth = number("evalMonth");
    f.evalDay = number("evalDay");
    f.landPlace = text("landPlace");
    f.siteRight = text("siteRight");
    f.landCategory = text("landCategory");
    f.buildingPlace = text("buildingPlace");
    f.use = text("use");
    for (const auto& k : kHomeKinds)
        if (kindBoxes_.value(k.kind)->isChecked())
            f.kinds << k.kind;
    return f;
}

// Keeps start and stop opposite, so a second search cannot be started from the same pane while one
// is running.
void frmHome::setSearching(int pane, bool running)
{
    cmdSearchStart_[pane]->setEnabled(!running);
    cmdSearchStop_[pane]->setEnabled(running);
}

// Runs the search within this call. Events are handled only where the model or this method lets
// them through, and the rows found appear when the search returns, also after a stop or an error.
void frmHome::StartReportSearch()
{
    const QString place = txtSearchPlace_->text();
    if (place.isEmpty() || !FolderExists(place)) {
        ui::msgBox(QStringLiteral("場所が指定されていないか存在しません。"), ui::MsgIcon::Exclamation);
        return;
    }
    setSearching(0, true);
    // Cleared before events are processed, so that a stop left over from an earlier search does
    // not end this one.
    model_.stop = false;
    // Lets the buttons repaint before the long call begins.
    QApplication::processEvents();
    model_.clear();
    model_.setLayout(FolderKindOf(DatFolder()));
    model_.filter = cboFilter_->currentIndex();
    try {
        model_.SearchReports(place, searchFields(), txtName_->text(), chkSearchSub_->isChecked());
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    showRows();
    setSearching(0, false);
}

void frmHome::StartMasterSearch()
{
    setSearching(1, true);
    model_.stop = false;
    QApplication::processEvents();
    // Masters are what this search finds, so the display filter is set to the matching entry.
    cboFilter_->setCurrentIndex(2);
    model_.setLayout(FolderKindOf(DatFolder()));
    try {
        // Looks in the master folder, with the title and the contained text as they stand in the
        // form.
        model_.SearchMasters(MstFolder(), fields_.value(QStringLiteral("masterTitle"))->text(),
                             fields_.value(QStringLiteral("masterText"))->text());
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    showRows();
    setSearching(1, false);
}

// Raises the flag and frees the buttons without waiting. The start method that is still running
// goes on to showRows once the model returns.
void frmHome::StopSearch()
{
    model_.stop = true;
    setSearching(0, false);
    setSearching(1, false);
}

// An empty name adds no condition and so lists the whole folder. The list is read again from the
// folder and not filtered on screen.
void frmHome::NameSearch()
{
    SqlCondition cond;
    if (!txtName_->text().isEmpty())
        cond.addContains(QStringLiteral("F_KEY"), txtName_->text());
    ListFolder(DatFolder(), cond, true);
}

// Asks for a lot condition in a dialog created by name and lists the lots that match. The
// condition stays in lotCondition_, so later refreshes repeat the same search.
void frmHome::DetailSearch()
{
    if (!IsFormClassRegistered(QStringLiteral("frmDlgSQLMstH01")))
        return;
    QWidget* dlg = NewFormByName(QStringLiteral("frmDlgSQLMstH01"));
    if (!dlg)
        return;
    QVariant result;
    CallFormMethod(dlg, "ShowForm", {}, &result);
    // result already holds its own copy of the answer, so the dialog can go before it is looked
    // at.
    ReleaseForm(dlg);
    // Cancelled gives no answer at all; a search with no field filled gives
    // an empty condition, which lists every lot.
    if (!result.isValid())
        return;
    lotCondition_ = SqlCondition::fromVariant(result);
    lotSearched_ = true;
    // lotSearched_ is set by now, so this call lists the lots and does not open the dialog again.
    ListFolder(DatFolder());
}

// Translates the code into the era text. When MstCodeLeavesName says so, the text typed by the
// user is kept. Errors end here, because the calls come from event and signal handlers.
void frmHome::eraEnter(ctl::ImEdit* codeField, ctl::ImEdit* eraField)
{
    try {
        const QString table = QStringLiteral("T_WAREKI");
        const std::int32_t code = homeNumber(codeField);
        if (mst_ && !MstCodeLeavesName(table, code))
            eraField->setText(GetMstCodeName(*mst_, table, code, 0));
    } catch (const vb::VbError& e) {
        ui::msgBox(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   ui::MsgIcon::Critical);
    }
}

// ---- Folder operations ------------------------------------------------------------

void frmHome::FolderCreate()
{
    try {
        ctl::TreeView::Node* n = tvwFolder_->selectedNode();
        if (!n) {
            ui::msgBox(QStringLiteral("フォルダを選択して下さい。"), ui::MsgIcon::Exclamation);
            return;
        }
        const QString parent = AddBackSlash(ctl::TreeView::key(n));
        const HomeFolderKind kind = FolderKindOf(parent);
        // Items and folders are told apart by these special places, so no subfolder may be made
        // below them; the root and normal data folders are allowed.
        if (kind == HomeFolderKind::Trash || kind == HomeFolderKind::Master || kind == HomeFolderKind::StandardLot) {
            ui::msgBox(QStringLiteral("マスタ保管／ごみ箱フォルダの下位にはフォルダは作成できません。"),
                       ui::MsgIcon::Exclamation);
            return;
        }
        // FreeFolderName gives a name not yet taken, so mkdir does not collide with an earlier new
        // folder.
        const QString name = FreeFolderName(parent, QStringLiteral("新しいフォルダ"));
        const QString path = parent + name;
        if (!QDir().mkdir(path))
            vb::raise(75);
        // The node is added directly; rebuilding the tree here would end the name editing that
        // starts below.
        ctl::TreeView::Node* child = tvwFolder_->addNode(ctl::TreeView::key(n), ctl::TreeView::Relation::Child, path,
                                                         name, QStringLiteral("ID_FOLDER"));
        tvwFolder_->selectNode(child);
        // The name editor opens on the new folder: what is typed names it.
        tvwFolder_->startLabelEdit(child);
        SetDatFolder(path);
        ListFolder(path);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Called while the label editor closes. False keeps the old label, true accepts the new one; the
// folder on disk has been renamed before true is returned.
bool frmHome::RenameFolder(QTreeWidgetItem* node, const QString& newText)
{
    try {
        // An empty text means the name is allowed; otherwise it is the reason to show.
        const QString refusal = FolderNameRefusal(newText);
        if (!refusal.isEmpty()) {
            ui::msgBox(refusal, ui::MsgIcon::Exclamation);
            return false;
        }
        const QString oldPath = ctl::TreeView::key(node);
        // The fixed folders are named by the program's settings.
        if (!node->parent() || IsFixedFolder(oldPath))
            return false;
        const QString newPath = AddBackSlash(ctl::TreeView::key(node->parent())) + newText;
        if (QFileInfo::exists(newPath)) {
            ui::msgBox(newText + QStringLiteral("は既に存在するので指定できません。"), ui::MsgIcon::Exclamation);
            return false;
        }
        // Success is checked twice, by the shell's answer and by looking for the new folder, so
        // the label does not change without the folder.
        if (ShellRename(oldPath, newPath, FOF_NOCONFIRMATION) != ShellOk || !FolderExists(newPath))
            return false;
        // The tree is rebuilt once the edit has ended: every key below changes.
        SetDatFolder(AddBackSlash(newPath));
        // Queued, because rebuilding at once would delete the node whose edit signal is still
        // being handled.
        QMetaObject::invokeMethod(this, [this] { RefreshTree(); }, Qt::QueuedConnection);
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void frmHome::FolderDelete()
{
    try {
        ctl::TreeView::Node* n = tvwFolder_->selectedNode();
        if (!n) {
            ui::msgBox(QStringLiteral("フォルダを選択して下さい。"), ui::MsgIcon::Exclamation);
            return;
        }
        const QString key = ctl::TreeView::key(n);
        if (IsFixedFolder(key)) {
            ui::msgBox(QStringLiteral("このフォルダは削除できません。"), ui::MsgIcon::Exclamation);
            return;
        }
        // With undo allowed the folder goes to the system's recycle bin where possible. The shell
        // may ask the user, so whether it was deleted is checked on disk afterwards.
        ShellDelete(key, FOF_ALLOWUNDO);
        if (FolderExists(key))
            return;
        // The neighbour is chosen while the node still exists: next sibling, then previous one,
        // then parent. For the last of three folders that is the second.
        ctl::TreeView::Node* next = tvwFolder_->nextSibling(n);
        if (!next)
            next = tvwFolder_->previousSibling(n);
        if (!next)
            next = n->parent();
        const QString nextKey = next ? ctl::TreeView::key(next) : QString();
        tvwFolder_->removeNode(key);
        if (!nextKey.isEmpty()) {
            // Looked up again by key after the removal; the folder becomes current and is listed,
            // so the list does not go on showing deleted items.
            tvwFolder_->selectNode(tvwFolder_->node(nextKey));
            SetDatFolder(nextKey);
            ListFolder(nextKey);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmHome::FolderClear()
{
    try {
        ctl::TreeView::Node* n = tvwFolder_->selectedNode();
        if (!n) {
            ui::msgBox(QStringLiteral("フォルダを選択して下さい。"), ui::MsgIcon::Exclamation);
            return;
        }
        const QString key = ctl::TreeView::key(n);
        if (IsFixedFolder(key)) {
            ui::msgBox(QStringLiteral("このフォルダは削除できません。"), ui::MsgIcon::Exclamation);
            return;
        }
        // FOF_FILESONLY limits a wildcard delete to files, so subfolders stay unless the user
        // agrees below.
        int flags = FOF_ALLOWUNDO | FOF_FILESONLY;
        if (CountSubFolders(key) > 0) {
            // Yes removes the subfolders too, No deletes the files and keeps them, Cancel does
            // nothing at all.
            const ui::MsgResult a =
                ui::msgBox(QStringLiteral("このフォルダ内にはサブフォルダが存在します。\r\nサブフォルダを削除してもよろしいですか？"),
                           ui::MsgIcon::Question, ui::MsgButtons::YesNoCancel, QString(), 1);
            if (a == ui::MsgResult::Cancel)
                return;
            if (a == ui::MsgResult::Yes)
                flags = FOF_ALLOWUNDO;
        }
        // The pattern empties the folder and leaves the folder itself in place. The tree is
        // rebuilt because subfolders may be gone.
        ShellDelete(AddBackSlash(key) + QStringLiteral("*.*"), flags);
        RefreshTree();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmHome::FolderPaste()
{
    try {
        // The clipboard is expected to hold a folder's path as text; anything else ends the paste
        // without a message.
        const QString source = QApplication::clipboard()->text();
        if (source.isEmpty() || !FolderExists(source))
            return;
        ctl::TreeView::Node* n = tvwFolder_->selectedNode();
        if (!n) {
            ui::msgBox(QStringLiteral("コピー先のフォルダを選択してください。"), ui::MsgIcon::Exclamation);
            return;
        }
        const QString key = ctl::TreeView::key(n);
        const HomeFolderKind kind = FolderKindOf(key);
        if (kind == HomeFolderKind::Trash || kind == HomeFolderKind::Master || kind == HomeFolderKind::StandardLot) {
            ui::msgBox(QStringLiteral("このフォルダには貼り付けはできません。"), ui::MsgIcon::Exclamation);
            return;
        }
        QString from = source;
        // Closing slashes are cut so that the last part of the path is the folder's name: "a/b//"
        // becomes "a/b". A lone "/" is left as it is.
        while (from.size() > 1 && from.endsWith(QLatin1Char('/')))
            from.chop(1);
        // Pasting next to the original must not overwrite it, so a free name is taken for the
        // copy.
        const QString name = FreeCopyName(key, GetPathTail(from));
        const QString path = AddBackSlash(key) + name;
        // A copy that was cancelled or did not arrive leaves the tree and the current folder
        // unchanged.
        if (ShellCopy(from, path, FOF_MULTIDESTFILES | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR) != ShellOk ||
            !FolderExists(path))
            return;
        ctl::TreeView::Node* child =
            tvwFolder_->addNode(key, ctl::TreeView::Relation::Child, path, name, QStringLiteral("ID_FOLDER"));
        tvwFolder_->selectNode(child);
        SetDatFolder(path);
        ListFolder(path);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// ---- Item operations --------------------------------------------------------------

void frmHome::CreateData(const QString& folder, const QString& kind)
{
    const QString path = AddBackSlash(folder);
    try {
        const HomeFolderKind where = FolderKindOf(path);
        // New items need a database of their folder; the root and the trash do not take any.
        if (where == HomeFolderKind::Root || where == HomeFolderKind::Trash) {
            ui::msgBox(QStringLiteral("このフォルダは、データフォルダではないので、新規作成できません。"),
                       ui::MsgIcon::Exclamation);
            return;
        }
        // The master folder accepts only kind K here.
        if (where == HomeFolderKind::Master && kind != QLatin1String("K")) {
            ui::msgBox(QStringLiteral("マスタ保管フォルダには、データは作成できません。"), ui::MsgIcon::Exclamation);
            return;
        }
        // Stays 0 unless an item was really created, and so decides below whether anything is
        // opened.
        std::int32_t code = 0;
        {
            dao::Database db;
            // True as the last argument allows the database to be created, so the first item of an
            // empty folder can be made too.
            if (!OpenProjectDB(db, path, kind, true)) {
                Activate(false);
                return;
            }
            const QString proposal = MakeNewPropName(db, kind, QString());
            QString name;
            if (IsFormClassRegistered(QStringLiteral("frmDlgNew"))) {
                QWidget* dlg = NewFormByName(QStringLiteral("frmDlgNew"));
                QVariant result;
                CallFormMethod(dlg, "ShowForm", {path, kind, proposal, 1}, &result);
                ReleaseForm(dlg);
                // An empty name means that the user cancelled or that no dialog is available.
                // Nothing is created then, and the list is simply shown again.
                name = result.toString();
            }
            if (!name.isEmpty()) {
                code = CreateNewHyoka(db, kind, name);
                if (code == 0) {
                    // Its own box has told why; nothing was written.
                    Activate(false);
                    return;
                }
            }
        }
        if (code != 0) {
            // The inner block has ended, so db is destroyed before the screen opens the same
            // database. For a report home is hidden by now and must not take the toolbar back.
            OpenItem(path, kind, code);
            if (kind == QLatin1String("H"))
                return;
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        Activate(false);
        return;
    }
    Activate();
}

// Gives ascending positions in the list as displayed, an order actOnSelectedRows relies on when it
// walks backwards.
QList<int> frmHome::selectedRowIndexes() const
{
    QList<int> out;
    for (int i = 0; i < lvwList_->itemCount(); ++i)
        if (lvwList_->topLevelItem(i)->isSelected())
            out << i;
    return out;
}

// The selected rows, last first and master rows left out, after the question;
// a row leaves the list only when the operation really did its work.
void frmHome::actOnSelectedRows(const QString& noneText, const QString& question,
                                const std::function<bool(const HomeRow&)>& op)
{
    try {
        const QList<int> rows = selectedRowIndexes();
        if (rows.isEmpty()) {
            ui::msgBox(noneText, ui::MsgIcon::Exclamation);
            return;
        }
        if (ui::msgBox(question, ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
            return;
        // Going backwards keeps the remaining positions right: with rows 1 and 3 selected,
        // removing 3 does not move 1, while the other way round 3 would become 2.
        for (int k = int(rows.size()) - 1; k >= 0; --k) {
            QTreeWidgetItem* item = lvwList_->topLevelItem(rows[k]);
            const HomeRow row = rowOf(item);
            if (HomeListModel::KindOfIcon(row.icon) == QLatin1String("M"))
                continue;
            if (op(row))
                lvwList_->removeItem(ctl::ListView::key(item));
        }
    } catch (const vb::VbError& e) {
        // An error ends the run. Rows handled before it are gone from the list, the rest stay and
        // can be tried again.
        showPlainError(e);
    }
}

void frmHome::Delete_Data()
{
    // While the trash is listed, a row's folder is where it came from: 削除
    // deletes from the trash instead of moving anything there.
    if (FolderKindOf(DatFolder()) == HomeFolderKind::Trash) {
        DeleteTrash();
        return;
    }
    // The rows move to the trash and can still be brought back with UndoTrash.
    actOnSelectedRows(QStringLiteral("削除したいデータが選択されていないか存在しません。"),
                      QStringLiteral("選択中のデータをごみ箱へ移動します。よろしいですか？"),
                      [](const HomeRow& row) { return HomeOps::MoveToTrash(row); });
}

void frmHome::UndoTrash()
{
    actOnSelectedRows(QStringLiteral("対象データが選択されていないか存在しません。"),
                      QStringLiteral("選択中のデータを元の場所へ戻します。よろしいですか？"),
                      [this](const HomeRow& row) {
                          // Set by Restore when it had to make the original folder again; the tree
                          // then needs a new node for it.
                          bool made = false;
                          const bool restored = HomeOps::Restore(row, &made);
                          if (made)
                              BuildFolderTree();
                          return restored;
                      });
}

void frmHome::DeleteTrash()
{
    actOnSelectedRows(
        QStringLiteral("削除したいデータが選択されていないか存在しません。"),
        QStringLiteral("選択中のデータを完全に削除します。よろしいですか？\r\nこの操作を実行したデータは元へ戻せなくなります。"),
        [](const HomeRow& row) { return HomeOps::DeleteForGood(row); });
}

void frmHome::ClearTrash()
{
    try {
        if (ui::msgBox(QStringLiteral("ごみ箱を空にします。よろしいですか？\r\nデータは元へ戻せなくなります。"),
                       ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
            return;
        // itemAt counts from 1, unlike topLevelItem, so the loop runs from the count down to 1.
        // Starting at the end keeps the positions of rows not yet visited.
        for (int i = lvwList_->itemCount(); i >= 1; --i) {
            QTreeWidgetItem* item = lvwList_->itemAt(i);
            const HomeRow row = rowOf(item);
            if (HomeListModel::KindOfIcon(row.icon) == QLatin1String("M"))
                continue;
            // Removed from the list only after the item was really deleted, so what remains on
            // screen still exists.
            if (HomeOps::DeleteForGood(row))
                lvwList_->removeItem(ctl::ListView::key(item));
        }
    } catch (const vb::VbError& e) {
        showPlainError(e);
    }
}

void frmHome::CopyData()
{
    try {
        const QString text = QApplication::clipboard()->text();
        if (text.isEmpty())
            return;
        // PasteRows does the copying into the current folder and returns the new rows, which are
        // added to the list without reading the folder again.
        const QList<HomeRow> rows = HomeOps::PasteRows(text, DatFolder());
        // Keys must be unique, but the count can be lower than the highest number in use. With $1
        // to $5 and $2 removed the count is 4; $5 is tried, found taken, and $6 is used.
        int n = lvwList_->itemCount();
        for (const HomeRow& row : rows) {
            QString key;
            do
                key = QStringLiteral("$%1").arg(++n);
            while (lvwList_->item(key));
            ctl::ListView::Item* item = lvwList_->addItem(key, row.name, row.icon);
            ctl::ListView::setTag(item, QString::number(row.code));
            // A row can have more values than the list has columns, so the loop stops at the last
            // column.
            for (int i = 0; i < row.sub.size() && i + 1 < lvwList_->columnCount(); ++i)
                ctl::ListView::setSubItem(item, i + 1, row.sub[i]);
        }
    } catch (const vb::VbError& e) {
        showPlainError(e);
    }
}

// Called as the label editor closes. True keeps the new text, false brings back the old one; the
// name is checked before any database is touched.
bool frmHome::RenameRow(QTreeWidgetItem* item, const QString& newText)
{
    try {
        if (!CheckItemName(newText))
            return false;
        const HomeRow row = rowOf(item);
        // A row of a search or history result lives in its own folder.
        const QString folder = row.subItem(2).isEmpty() ? DatFolder() : row.subItem(2);
        // A row in the trash names the folder it came from, but its data lie in the trash, so the
        // rename has to go there.
        const QString where = FolderKindOf(DatFolder()) == HomeFolderKind::Trash ? TrashFolder() : folder;
        if (HomeOps::RenameItem(where, HomeListModel::KindOfIcon(row.icon), row.code, newText) ==
            HomeOps::RenameResult::NoDatabase) {
            ui::msgBox(QStringLiteral("データベースが存在しません。"), ui::MsgIcon::Exclamation);
            return false;
        }
        return true;
    } catch (const vb::VbError& e) {
        showPlainError(e);
        return false;
    }
}
