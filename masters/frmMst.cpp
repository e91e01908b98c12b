/*
 * Runs a modal editor for the master tables: a tree of kinds on the left, a category combo and a
 * grid of checkable rows on the right. Prepare opens the database and fills the tree; choosing a
 * kind or category saves the rows on show, then loadGrid refills model_ and the grid. The grid
 * holds the user's latest edits, so saving, inserting, deleting and picking start with pullRows,
 * and changes made in the model return through pushRows. In pick mode the chosen text leaves
 * through result_. Closing saves once more, stores the layout and closes the database.
 */
#include "masters/frmMst.h"

#include "common/AppFolder.h"
#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/GridPrinter.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/ListHelpers.h"
#include "common/widgets/WindowPos.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/EndGridEdits.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/controls/TreeView.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kMstSection = QStringLiteral("frmMst");
const QString kMstPaneKey = QStringLiteral("LeftPainWidth");
constexpr int kMstDefaultPane = 3495;   // twips

// No separator is added here, so the path is right only if AppFolder() ends with one.
QString mstDefStyle() { return AppFolder() + QStringLiteral("DefStyle.ini"); }

// The pen picture of the phrase rows' button.
QPixmap mstPenPicture()
{
    QPixmap pix(16, 16);
    // A new QPixmap has undefined pixels until it is filled.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(250, 210, 80));
    const QPointF body[] = {{3, 11}, {11, 3}, {13, 5}, {5, 13}};
    p.drawPolygon(body, 4);
    p.setBrush(Qt::black);
    // The tip shares the edge (3,11)-(5,13) with the body, so the two polygons meet without a gap.
    const QPointF tip[] = {{3, 11}, {5, 13}, {2, 14}};
    p.drawPolygon(tip, 3);
    return pix;
}

// The id becomes the action's object name and is the string Dispatch compares; both texts are read
// as UTF-8.
struct MstToolDef {
    const char* id;
    const char* caption;
};
// The order here is the order on the toolbar. An id added here also needs a branch in Dispatch, or
// pressing its button ends in the error message there.
const MstToolDef kMstTools[] = {
    {"ID_FOLDER_CLOSEALL", "戻る"},     {"ID_FILE_SAVE", "保存(&S)"},       {"ID_FILE_PRINT", "印刷(&P)"},
    {"ID_DATA_SORTACE", "昇順(&A)"},    {"ID_DATA_SORTDEC", "降順(&D)"},    {"ID_EDIT_ROWINSERT", "行挿入(&I)"},
    {"ID_EDIT_ROWDELETE", "行削除(&D)"},
};

// Commands of the shared tool set that mean nothing here.
const char* const kMstIgnoredTools[] = {
    "ID_FILE_NEW",       "ID_FOLDER_OPEN",   "ID_FOLDER_CLOSE",   "ID_FILE_PREVIEW", "ID_FILE_STYLE",
    "ID_FILE_EXIT",      "ID_EDIT_COPY",     "ID_EDIT_PASTE",     "ID_EDIT_CUT",     "ID_EDIT_RENAME",
    "ID_EDIT_SELECT",    "ID_EDIT_SELECTAS", "ID_EDIT_SELECTCLA", "ID_VIEW_TOOLBAR", "ID_VIEW_STATUSBAR",
    "ID_TOOL_BACKUP",    "ID_TOOL_RESTOR",   "ID_TOOL_OPTION",
};

}  // namespace

// Builds the widgets and connections only. No database is open yet and no kind is chosen, so the
// controls that depend on a kind start hidden; loadGrid, SelectKind and Prepare show them.
frmMst::frmMst(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMst"));
    SetFormClassName(this, QStringLiteral("frmMst"));
    setWindowTitle(QStringLiteral("マスタ"));
    setSizeGripEnabled(true);
    resize(900, 600);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const MstToolDef& t : kMstTools) {
        QAction* a = toolbar_->addAction(QString::fromUtf8(t.caption));
        const QString id = QString::fromUtf8(t.id);
        a->setObjectName(id);
        // The id is captured by value because the loop's variable is gone when the action fires.
        connect(a, &QAction::triggered, this, [this, id] { Dispatch(id); });
    }
    outer->addWidget(toolbar_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    // Neither pane can be dragged down to nothing, so the divider can always be grasped again.
    splitter_->setChildrenCollapsible(false);
    outer->addWidget(splitter_, 1);

    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("LeftPane"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 7, 7);  // 100 twips free at the right and bottom
    tvwMst_ = new ctl::TreeView(left);
    tvwMst_->setObjectName(QStringLiteral("tvwMst"));
    tvwMst_->setLabelEdit(false);
    tvwMst_->setHeaderHidden(true);
    // The icons are registered before fillTree adds nodes, which get their image from kindImage.
    tvwMst_->setImage(QStringLiteral("ID_MST_BUN"), style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tvwMst_->setImage(QStringLiteral("ID_FOLDER"), style()->standardIcon(QStyle::SP_DirIcon));
    tvwMst_->setImage(QStringLiteral("ID_MST"), style()->standardIcon(QStyle::SP_FileIcon));
    leftLayout->addWidget(tvwMst_);
    splitter_->addWidget(left);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RightPane"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 0, 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("フォルダ：")));
    lblFolder_ = new QLabel;
    lblFolder_->setObjectName(QStringLiteral("lblFolder"));
    folderRow->addWidget(lblFolder_, 1);
    rightLayout->addLayout(folderRow);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("名前：")));
    lblName_ = new QLabel;
    lblName_->setObjectName(QStringLiteral("lblName"));
    nameRow->addWidget(lblName_, 1);
    rightLayout->addLayout(nameRow);
    lblHint_ = new QLabel(QStringLiteral("左のリストから表示したいマスタをクリックしてください。"));
    rightLayout->addWidget(lblHint_);
    auto* kbnRow = new QHBoxLayout;
    lblKbn_ = new QLabel(QStringLiteral("区分："));
    kbnRow->addWidget(lblKbn_);
    cboKbn_ = new ctl::ComboBox(nullptr, ctl::ComboBox::DropdownList);
    cboKbn_->setObjectName(QStringLiteral("cboKbn"));
    cboKbn_->setMinimumWidth(240);
    kbnRow->addWidget(cboKbn_);
    lblKbnHint_ = new QLabel(QStringLiteral("区分のあるマスタの場合は、区分を選択してください。"));
    kbnRow->addWidget(lblKbnHint_, 1);
    rightLayout->addLayout(kbnRow);
    spd_ = new SpreadGrid;
    spd_->setObjectName(QStringLiteral("spdMst"));
    rightLayout->addWidget(spd_, 1);
    auto* buttons = new QHBoxLayout;
    cmdAll_ = new QPushButton(QStringLiteral("全選択"));
    cmdNone_ = new QPushButton(QStringLiteral("解除"));
    cmdImport_ = new QPushButton(QStringLiteral("FD/CD読込"));
    cmdImport_->setObjectName(QStringLiteral("cmdImport"));
    cmdPick_ = new QPushButton(QStringLiteral("評価書へ代入(複数選択可)"));
    cmdPick_->setObjectName(QStringLiteral("cmdPick"));
    // None of them is the window's default: Enter in the list of kinds or
    // the category combo would press it (marking every row, or picking).
    for (QPushButton* b : {cmdAll_, cmdNone_, cmdImport_, cmdPick_})
        b->setAutoDefault(false);
    buttons->addWidget(cmdAll_);
    buttons->addWidget(cmdNone_);
    buttons->addWidget(cmdImport_);
    buttons->addStretch(1);
    buttons->addWidget(cmdPick_);
    rightLayout->addLayout(buttons);
    // Keeps the headings at the top while the grid is hidden.
    rightLayout->addStretch(0);
    splitter_->addWidget(right);
    // Only the right pane has a stretch factor, so extra window width goes to the grid and the
    // tree keeps its own.
    splitter_->setStretchFactor(1, 1);

    lblKbn_->hide();
    cboKbn_->hide();
    lblKbnHint_->hide();
    spd_->hide();
    cmdAll_->hide();
    cmdNone_->hide();
    cmdImport_->hide();
    cmdPick_->hide();

    // Node keys are "$" and the kind's position, as fillTree writes them: "$12" loses its first
    // character and gives 12.
    connect(tvwMst_, &ctl::TreeView::nodeClick, this, [this](QTreeWidgetItem* node) {
        if (node)
            SelectKind(ctl::TreeView::key(node).mid(1).toInt());
    });
    // Clicks that arise while SelectKind fills the combo are dropped; the others save and load.
    connect(cboKbn_, &ctl::ComboBox::click, this, [this] {
        if (!filling_)
            ChooseCategoryIndex(cboKbn_->listIndex());
    });
    connect(spd_, &SpreadGrid::change, this, &frmMst::gridChanged);
    // Only the pen column of a phrase kind reacts. Column 1 holds the marks and the texts start at
    // 2, so with a ColCount of 3 the texts take 2 to 4 and the pen is in 5.
    connect(spd_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) {
        if (model_.isPhraseKind(model_.currentKind()) && col == model_.kind(model_.currentKind()).ColCount + 2)
            EditPhrase(row);
    });
    connect(cmdAll_, &QPushButton::clicked, this, [this] { MarkAll(true); });
    connect(cmdNone_, &QPushButton::clicked, this, [this] { MarkAll(false); });
    connect(cmdImport_, &QPushButton::clicked, this, &frmMst::ImportArchive);
    connect(cmdPick_, &QPushButton::clicked, this, &frmMst::Pick);
    MakeKeyboardForm(this);
    // Lets eventFilter see the grid gain and lose the focus.
    spd_->installEventFilter(this);
}

// The database is closed here too because a dialog that was prepared but never closed has not been
// through closing().
frmMst::~frmMst()
{
    CloseDB(db_);
}

// Blocks until the dialog is closed. The result is empty when Prepare fails or when the user
// leaves without Pick, so a caller cannot tell these two apart.
QString frmMst::ShowForm(const QString& folder, const QString& kind, bool pickMode, int category)
{
    if (!Prepare(folder, kind, pickMode, category))
        return QString();
    exec();
    return result_;
}

// Category 0 stands for no category chosen beforehand.
QString frmMst::ShowForm(const QString& folder, const QString& kind, bool pickMode)
{
    return ShowForm(folder, kind, pickMode, 0);
}

QString frmMst::ShowForm(const QString& folder, const QString& kind)
{
    return ShowForm(folder, kind, false, 0);
}

// Readies everything ShowForm needs before exec(): settings, window layout, database, tree and, if
// asked for, the first kind and category. Returns false when the database does not open or a
// VbError is raised, which is shown here. A kind that resolves to position 0 leaves the tree
// without a selection.
bool frmMst::Prepare(const QString& folder, const QString& kind, bool pickMode, int category)
{
    try {
        const std::int32_t position = model_.resolveKind(kind);
        folder_ = folder;
        result_.clear();
        pickMode_ = pickMode;
        cmdPick_->setVisible(pickMode);
        ime_.SetContext(this);
        // Ties the helper to the grid before SelectKind below, since loadGrid works through
        // spread_; closing() ends both this and the input method context.
        spread_.StartObject(spd_);
        LoadWindowSize(this, true);
        lblFolder_->setText(folder);
        setLeftPaneWidth(ReadIni(kMstSection, kMstPaneKey, mstDefStyle(), QString::number(kMstDefaultPane)).toInt());
        // The database must be open before a kind is selected, because SelectKind reads categories
        // and rows from it.
        if (!OpenProjectDB(db_, MstFolder(), QStringLiteral("M"), true))
            return false;
        fillTree();
        if (position != 0) {
            // Looks the node up by the key fillTree gave it, so position 3 is "$3". A missing node
            // raises a subscript error, which the handler below turns into a message and false.
            QTreeWidgetItem* node = tvwMst_->node(QStringLiteral("$") + QString::number(position));
            if (!node)
                vb::raise(vb::ErrSubscript);
            tvwMst_->selectNode(node);
            tvwMst_->scrollToItem(node);
            SelectKind(position);
            // The category can only follow the kind: SelectKind fills and shows the combo that
            // SelectCategory searches.
            if (category != 0 && model_.isCategorised(position))
                SelectCategory(category);
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

// The catalogue is counted from 1 and its element 0 is passed over, which leaves position 0 free
// to mean no kind.
void frmMst::fillTree()
{
    tvwMst_->clearNodes();
    const auto& catalogue = model_.catalogue();
    for (std::int32_t i = 1; i <= model_.kindCount(); ++i) {
        const MstKind& k = catalogue[static_cast<std::size_t>(i)];
        tvwMst_->addNode(QString(), ctl::TreeView::Relation::Last, QStringLiteral("$") + QString::number(i), k.Title,
                         MstEditModel::kindImage(k));
    }
}

// Switches the editor to another kind. A categorised kind gets its combo filled and is first
// loaded with category 0; the rows follow once a category is chosen.
void frmMst::SelectKind(int position)
{
    cmdImport_->hide();
    // The kind already on show is neither saved nor read again, so edits in the grid stay as they
    // are.
    if (position == model_.currentKind())
        return;
    // Must come before loadGrid, which empties both the grid and the model.
    saveCurrent();
    try {
        if (model_.isCategorised(position)) {
            // Mutes the combo's click while it is being filled. ChooseCategoryIndex would
            // otherwise load with model_.currentKind(), which is still the previous kind at this
            // point.
            filling_ = true;
            cboKbn_->clear();
            cboKbn_->addItems(model_.categoryItems(db_, position));
            cboKbn_->setListIndex(0);
            filling_ = false;
            lblKbn_->show();
            cboKbn_->show();
            lblKbnHint_->show();
        }
        loadGrid(position, 0);
    } catch (const vb::VbError& e) {
        // categoryItems can raise while the flag is set; without this reset the combo would ignore
        // the user from then on.
        filling_ = false;
        ShowErrMsg(e);
    }
}

// The category code is taken from the text of the chosen item, not from its index. The rows on
// show are saved first, since loadGrid discards them.
void frmMst::ChooseCategoryIndex(int index)
{
    saveCurrent();
    cmdImport_->hide();
    try {
        loadGrid(model_.currentKind(), MstEditModel::categoryOfItem(cboKbn_->list(index)));
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Selects a category as a click would. True means the model really holds that category afterwards;
// a code of 0 or less, a hidden combo, or a code that did not get loaded gives false.
bool frmMst::SelectCategory(int code)
{
    // isVisibleTo is needed because Prepare calls this before exec(): isVisible() would be false
    // for every child of a dialog not yet shown.
    if (!cboKbn_->isVisibleTo(this) || code <= 0)
        return false;
    SetCboByCode(*cboKbn_, code);  // its click saves the category shown and loads this one
    return model_.currentCategory() == code;
}

// Empties and hides everything first and shows the grid last, so a kind of 0, a kind without rows
// to show or a read that raises leaves an empty, hidden grid. Errors go up to SelectKind and
// ChooseCategoryIndex, which show them.
void frmMst::loadGrid(int kind, int category)
{
    spd_->hide();
    cmdAll_->hide();
    cmdNone_->hide();
    cmdImport_->hide();
    spread_.setMaxRows(0);
    model_.clear();
    if (kind == 0)
        return;
    // The chosen kind is named at once, before a categorised kind's category is chosen.
    lblName_->setText(model_.kind(kind).Title);
    // Only hiding is done here; SelectKind shows the combo, after filling it.
    if (!model_.isCategorised(kind)) {
        lblKbn_->hide();
        cboKbn_->hide();
        lblKbnHint_->hide();
    }
    model_.load(db_, kind, category);
    if (!model_.showsRows())
        return;
    cmdImport_->setVisible(model_.importShown());
    // The columns come first: pushRows writes into the hidden code column, which has its place
    // only after this.
    setGridColumns();
    pushRows();
    spd_->show();
    cmdAll_->show();
    cmdNone_->show();
}

namespace {
// The hidden column after the shown ones keeps each row's stored code, so
// that a sort or an insertion carries it along with the row.
int mstOriginCol(const MstEditModel& m)
{
    // Example with a ColCount of 3: marks in 1, texts in 2 to 4, and the code in 5. With a
    // KindFlag of -1 the pen button takes 5 and the code moves to 6.
    const MstKind& k = m.kind(m.currentKind());
    return k.ColCount + (k.KindFlag == -1 ? 3 : 2);
}
}  // namespace

// Lays the grid out for the current kind: marks, one edit column per catalogue column, a pen
// button for phrase kinds, and the hidden code column at the end. A row of -1 addresses the whole
// column, row 0 the headings.
void frmMst::setGridColumns()
{
    const std::int32_t kind = model_.currentKind();
    const std::vector<MstEditColumn> cols = model_.columns(kind);
    const bool phrase = model_.isPhraseKind(kind);
    const int n = int(cols.size());
    const int originCol = mstOriginCol(model_);
    spread_.setMaxCols(originCol);
    // The kind shown before may have hidden its code column among these.
    spd_->setColHidden(-1, false);
    for (int c = 2; c <= originCol; ++c)
        spread_.setCellText(c, 0, vb::Variant(QString()));
    spread_.SetupCellTypeCheck(1, -1, true);
    spread_.setColWidth(1, 400);
    spread_.setCellText(1, 0, vb::Variant(QStringLiteral(" ")));  // no column letter over the marks
    // The catalogue's widths are in character widths of the grid's font.
    const double tpp = GetScreenMetrics(this).twipsPerPixelX;
    // Converts the width of a "0" from pixels to twips. With 7 pixels and 15 twips per pixel that
    // is 105, so a column of 10 characters gets 10 * 105 + 8 * 15 = 1170 twips.
    const double charTwips = spd_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * tpp;
    const double padTwips = 8 * tpp;
    for (int i = 0; i < n; ++i) {
        const MstEditColumn& c = cols[static_cast<std::size_t>(i)];
        spread_.SetupCellTypeEdit(i + 2, -1, 0, c.maxLength, spread::CharSetAscii, spread::CaseDefault);
        // A column the catalogue gives no caption stays blank, not lettered.
        spread_.setCellText(i + 2, 0, vb::Variant(c.title.isEmpty() ? QStringLiteral(" ") : c.title));
        spread_.setColWidth(i + 2, static_cast<std::int32_t>(std::lround(c.widthChars * charTwips + padTwips)));
    }
    if (phrase) {
        // setCol and setRow choose the cells that the property calls after them act on, so each
        // pair has to stand before its own settings.
        spd_->setCol(2);
        spd_->setRow(-1);
        spd_->setTypeEditMultiLine(true);
        spd_->setCol(n + 2);
        spd_->setRow(-1);
        spd_->setCellType(spread::TypeButton);
        spd_->setTypeButtonPicture(mstPenPicture());
        spread_.setCellText(n + 2, 0, vb::Variant(QStringLiteral(" ")));  // the pens have no heading either
        spread_.setColWidth(n + 2, static_cast<std::int32_t>(std::lround(4 * charTwips + padTwips)));
    }
    // Hidden last, because the call above that shows all columns would bring it back.
    spd_->setColHidden(originCol, true);
}

// Rebuilds the grid's rows from the model. Whatever was typed since the last pullRows is lost, so
// callers pull first unless the model was just loaded.
void frmMst::pushRows()
{
    const int originCol = mstOriginCol(model_);
    const int count = int(model_.rows().size());
    // Going through 0 drops the old rows, so none of their contents stay behind in cells that are
    // not written below.
    spread_.setMaxRows(0);
    spread_.setMaxRows(count);
    for (int r = 1; r <= count; ++r) {
        const MstEditRow& row = model_.rows()[static_cast<std::size_t>(r - 1)];
        spread_.setCellValue(1, r, vb::Variant(static_cast<std::int32_t>(row.marked ? 1 : 0)));
        // Stops short of the code column, so a row with surplus texts cannot overwrite its stored
        // code.
        for (int i = 0; i < row.texts.size() && i + 2 < originCol; ++i)
            spd_->setTextAt(i + 2, r, row.texts[i]);
        // A code of 0 is written as an empty cell; pullRows turns the empty text back into 0.
        spd_->setTextAt(originCol, r, row.origin ? QString::number(row.origin) : QString());
    }
    fitRowHeights();
}

// Replaces the model's rows with the grid's, in the grid's present order. This is how typed text,
// marks and a sort reach the model.
void frmMst::pullRows()
{
    if (!model_.showsRows())
        return;
    const int n = model_.kind(model_.currentKind()).ColCount;
    const int originCol = mstOriginCol(model_);
    std::vector<MstEditRow> rows;
    for (int r = 1; r <= spread_.MaxRows(); ++r) {
        MstEditRow row;
        row.marked = spread_.CellValue(1, r) != 0;
        for (int i = 0; i < n; ++i)
            row.texts << spd_->getTextAt(i + 2, r);
        // A row added by typing has an empty code cell, and toInt gives 0 for it.
        row.origin = spd_->getTextAt(originCol, r).toInt();
        rows.push_back(std::move(row));
    }
    model_.rows() = std::move(rows);
}

void frmMst::fitRowHeights()
{
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        fitRowHeight(r);
}

// Example: a font height of 14 pixels gives (14 + 6) * 15 = 300 twips at 15 twips per pixel, so a
// measured height of 0 becomes 300 while 620 stays 620.
void frmMst::fitRowHeight(int row)
{
    // A row is at least one line high, also when the grid measures no height.
    const double line = (spd_->fontMetrics().height() + 6) * GetScreenMetrics(this).twipsPerPixelY;
    const double h = spd_->maxTextRowHeight(row);
    spd_->setRowHeight(row, std::max(h, line));
}

void frmMst::gridChanged(int col, int row)
{
    // Text in the last row adds an empty one below it, so there is a next row to type in: with 5
    // rows, an entry in row 5 makes 6. Ticking a mark in column 1 does not count as an entry.
    if (row == spread_.MaxRows() && spread_.IsDataRow(row) && col > 1) {
        spread_.setMaxRows(row + 1);
    }
    // A typed line break, or a longer phrase, needs the row's height.
    if (col > 1)
        fitRowHeight(row);
}

// Takes the grid's rows into the model and writes them to the database. With no rows on show there
// is nothing to write and that counts as success; a failure is shown here and gives false.
bool frmMst::saveCurrent()
{
    if (!model_.showsRows())
        return true;
    try {
        pullRows();
        model_.save(db_);
        {
            // The rows now stand for the rows written.
            const int originCol = mstOriginCol(model_);
            // The codes held by the model after the save go back into the hidden column, because
            // the next pullRows reads them from there. Both counts limit the loop, as the grid and
            // the model need not have the same number of rows.
            for (int r = 1; r <= spread_.MaxRows() && r <= int(model_.rows().size()); ++r) {
                const std::int32_t o = model_.rows()[static_cast<std::size_t>(r - 1)].origin;
                spd_->setTextAt(originCol, r, o ? QString::number(o) : QString());
            }
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

// The result is dropped; saveCurrent has already shown any error.
void frmMst::zpfSave_Data2()
{
    saveCurrent();
}

// Runs the command behind a tool id. Ids in kMstIgnoredTools pass silently, while an unknown one
// is reported by name.
void frmMst::Dispatch(const QString& id)
{
    auto is = [&id](const char* s) { return id == QString::fromUtf8(s); };
    // A tool takes no focus from the cell being typed: its text counts first.
    ctl::endGridEdits(this);
    if (is("ID_FOLDER_CLOSEALL") || is("ID_FILE_CLOSE")) {
        // The rows are saved on the way out, through closeEvent and closing().
        close();
    } else if (is("ID_FILE_SAVE")) {
        saveCurrent();
    } else if (is("ID_FILE_PRINT")) {
        printGrid();
    } else if (is("ID_DATA_SORTACE") || is("ID_DATA_SORTDEC")) {
        sortRows(is("ID_DATA_SORTACE"));
    } else if (is("ID_EDIT_ROWINSERT")) {
        insertRows();
    } else if (is("ID_EDIT_ROWDELETE")) {
        deleteMarkedRows();
    } else if (std::none_of(std::begin(kMstIgnoredTools), std::end(kMstIgnoredTools),
                            [&](const char* s) { return id == QString::fromUtf8(s); })) {
        ui::msgBox(QStringLiteral("[ ") + id + QStringLiteral(" ] が存在しません！"), ui::MsgIcon::Critical);
    }
}

void frmMst::sortRows(bool ascending)
{
    // Only the grid's rows are sorted, by its active column, as its own text sort does.
    if (!model_.showsRows() || (focusWidget() != spd_ && QApplication::focusWidget() != spd_))
        return;
    // Brings the model up to date so that lastDataRow counts what is in the grid now.
    pullRows();
    const int last = model_.lastDataRow();
    const int col = spd_->activeCol();
    if (last < 2 || col < 1)
        return;
    // Sorting stops at the last row with data, so the empty rows stay at the bottom. The model
    // keeps the old order until the next pullRows.
    spd_->sortRows(col, ascending, 1, last);
    fitRowHeights();
}

// Inserts as many rows as the selected block has, at its first row; without a block, one row at
// the active row.
void frmMst::insertRows()
{
    if (!model_.showsRows())
        return;
    pullRows();
    int first = spd_->selBlockRow();
    int last = spd_->selBlockRow2();
    if (first < 1)
        first = std::max(1, spd_->activeRow());
    if (last < first)
        last = first;
    // A block over rows 3 to 5 inserts 5 - 3 + 1 = 3 rows at row 3.
    model_.insertRows(first, last - first + 1);
    pushRows();
}

void frmMst::deleteMarkedRows()
{
    if (!model_.showsRows())
        return;
    if (ui::msgBox(QStringLiteral("チェックのついている行を削除します。よろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
        return;
    pullRows();
    // Works on the model alone; the database changes with the next save.
    model_.deleteMarked();
    pushRows();
}

// Sets the marks in the grid only, the empty last row included; the model gets them with the next
// pullRows.
void frmMst::MarkAll(bool marked)
{
    if (!model_.showsRows())
        return;
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        spread_.setCellValue(1, r, vb::Variant(static_cast<std::int32_t>(marked ? 1 : 0)));
}

// Prints the grid as it stands, unsaved edits included, with the folder and "window title:kind
// title" as its texts.
void frmMst::printGrid()
{
    if (!model_.showsRows())
        return;
    if (ui::msgBox(QStringLiteral("現在のマスタを印刷します。よろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
        return;
    try {
        PrintGrid(*spd_, {folder_, windowTitle() + QStringLiteral(":") + model_.kind(model_.currentKind()).Title});
    } catch (const vb::VbError& e) {
        // No usable printer is said in plain words, not as an error number.
        if (e.description() == NoPrinterText())
            ui::msgBox(e.description(), ui::MsgIcon::Exclamation);
        else
            ShowErrMsg(e);
    }
}

// Hands the phrase in column 2 to the sentence editor and puts the returned text back into the
// same cell. The editor is created and called by name, so this code does not depend on its class.
void frmMst::EditPhrase(int row)
{
    // The sentence editor comes with the phrase pickers; without it the pen does nothing.
    const QString editor = QStringLiteral("frmBunEdit");
    if (row < 1 || row > spread_.MaxRows() || !IsFormClassRegistered(editor))
        return;
    QWidget* w = NewFormByName(editor);
    if (!w)
        return;
    QVariant text;
    const bool called = CallFormMethod(w, "ShowForm", {spd_->getTextAt(2, row)}, &text);
    // Unloaded before the outcome is looked at, so the editor goes away when the call failed too.
    UnloadQuietly(w);
    if (!called)
        return;
    spd_->setTextAt(2, row, text.toString());
    // Gives the new text the same treatment as typed text: a further empty row if this was the
    // last one, and a fitting height.
    gridChanged(2, row);
}

void frmMst::ImportArchive()
{
    // An empty string means the import may run; otherwise the text is the reason shown to the
    // user.
    const QString refusal = model_.importRefusal(cboKbn_->isVisibleTo(this));
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal, ui::MsgIcon::Exclamation);
        return;
    }
    const QString importer = QStringLiteral("frmMst00");
    if (!IsFormClassRegistered(importer))
        return;
    QWidget* w = NewFormByName(importer);
    if (!w)
        return;
    CallFormMethod(w, "ShowForm",
                   {QVariant::fromValue<QObject*>(this), QVariant::fromValue<QObject*>(spd_), model_.importNumber(),
                    model_.currentCategory()});
    UnloadQuietly(w);
    // The import writes its rows into the grid (a single prefecture is stored
    // by the next save); the rows are taken from there, not read again.
    if (!model_.showsRows())
        return;
    // Pulling first is essential, since pushRows would otherwise overwrite the imported rows with
    // the model's older ones.
    pullRows();
    model_.ensureTrailingEmptyRow();
    pushRows();
}

// Ends the dialog with the text of the chosen rows as its result. When the model finds nothing to
// pick, the dialog stays open after the message.
void frmMst::Pick()
{
    if (!pickMode_)
        return;
    pullRows();
    // Row 0 tells the model that no row is active, as no rows are on show.
    const int active = model_.showsRows() ? spd_->activeRow() : 0;
    const std::optional<QString> text = model_.pickText(active);
    if (!text) {
        ui::msgBox(QStringLiteral("代入したい行を選択してください。"), ui::MsgIcon::Exclamation);
        return;
    }
    // Set before accept(), because ShowForm returns result_ as soon as exec() ends. accept() also
    // passes through done(), so the rows are saved.
    result_ = *text;
    accept();
}

// Gives the width in twips, the unit stored in the ini file: 233 pixels at 15 twips per pixel are
// 3495.
int frmMst::leftPaneWidth() const
{
    const QList<int> sizes = splitter_->sizes();
    const double tpp = GetScreenMetrics(this).twipsPerPixelX;
    return sizes.isEmpty() ? 0 : static_cast<int>(std::lround(sizes.front() * tpp));
}

// The reverse of leftPaneWidth. Values of 0 or less are ignored, which also covers ini text that
// is not a number, since toInt gives 0 for it.
void frmMst::setLeftPaneWidth(int twips)
{
    if (twips <= 0)
        return;
    const double tpp = GetScreenMetrics(this).twipsPerPixelX;
    const int px = static_cast<int>(std::lround(twips / tpp));
    // Before the first layout the splitter may not have its final width, so the dialog's own width
    // is considered too. With 900 pixels in total and 3495 twips at 15 per pixel, the panes get
    // 233 and 667.
    const int total = std::max(splitter_->width(), width());
    splitter_->setSizes({px, std::max(1, total - px)});
}

// Does the work of leaving exactly once, whichever way the dialog is closed.
void frmMst::closing()
{
    if (closed_)
        return;
    closed_ = true;
    // Has to come before EndObject and CloseDB: saving reads the grid through spread_ and writes
    // through db_.
    saveCurrent();
    WriteIni(kMstSection, kMstPaneKey, mstDefStyle(), QString::number(leftPaneWidth()));
    SaveWindowPos(this, true);
    ime_.ReleaseContext();
    spread_.EndObject();
    CloseDB(db_);
}

// For a visible dialog QDialog::closeEvent goes on to reject() and so to done(), where closed_
// stops a second run.
void frmMst::closeEvent(QCloseEvent* event)
{
    closing();
    QDialog::closeEvent(event);
}

// accept() and Esc arrive here without a close event, so closing() must be called from here as
// well.
void frmMst::done(int r)
{
    closing();
    QDialog::done(r);
}

// Switches the input method mode on while the grid has the focus and off when it leaves. The event
// itself is passed on, so the grid still handles its focus change.
bool frmMst::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == spd_) {
        if (event->type() == QEvent::FocusIn)
            ime_.SetIMEMode(true);
        else if (event->type() == QEvent::FocusOut)
            ime_.SetIMEMode(false);
    }
    return QDialog::eventFilter(watched, event);
}
