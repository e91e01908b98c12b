#include "screens/general/ReportScreenFrame.h"

#include "common/ChangedElsewhereBox.h"
#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/TextHelpers.h"
#include "common/TypedOverChange.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormInit.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ReportScreens.h"
#include "common/widgets/ResourcePictures.h"
#include "common/widgets/ShownValues.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/DocumentSession.h"
#include "document/ItemRegistry.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "masters/PickListOwner.h"
#include "masters/ShowRepText.h"
#include "screens/general/DialogRelease.h"
#include "screens/general/FieldCaption.h"
#include "screens/general/MasterPick.h"
#include "platform/controls/CheckBox.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/ReadMark.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/EndGridEdits.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/ShownPart.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "screens/general/ScreenRow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace {

constexpr int kFrameRightButton = 2;
// Marks a box whose right button already raises the edit menu.
constexpr const char* kEditMenuBound = "qsEditMenuBound";
constexpr double kFrameTwips = 15.0;  // per pixel
constexpr int kFramePageWidth = 820;
constexpr int kHeaderPicture = 40;  // the header picture's side in pixels
const QColor kFrameJumpOff = ctl::fromVbColor(0x808080);
const QColor kFrameWhite = ctl::fromVbColor(0xFFFFFF);

int framePx(double twips) { return int(twips / kFrameTwips + 0.5); }

struct FrameWaitCursor {
    FrameWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~FrameWaitCursor() { QApplication::restoreOverrideCursor(); }
};

void setJumpColours(ctl::SSPanel* button, bool selected)
{
    ctl::setBackColor(button, selected ? kFrameWhite : kFrameJumpOff);
    ctl::setForeColor(button, selected ? QColor(0, 0, 0) : kFrameWhite);
    button->update();
}

QString controlValueText(QWidget* control)
{
    return ShownValueText(control);
}

// The value shown put back as controlValueText gave it.
void setControlValueText(QWidget* control, const QString& value)
{
    if (auto* e = qobject_cast<ctl::ImEdit*>(control))
        e->setText(value);
    else if (auto* c = qobject_cast<ctl::ComboBox*>(control))
        c->setText(value);
    else if (auto* c = qobject_cast<ctl::CheckBox*>(control))
        c->setValue(value.toInt());
    else if (auto* o = qobject_cast<ctl::OptionButton*>(control))
        o->setValue(value == QLatin1String("True"));
}

}  // namespace

// Every value the screen's fields and grid cells show, in one order.
ReportScreenFrame::ShownValues ReportScreenFrame::shownValues() const
{
    // In putBackTyped's walk, so that a typed value goes back into its own field.
    ShownValues values;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<SpreadGrid*>(w)) {
            // A cell is named by its column's heading and its row; a locked
            // cell shows what was computed.
            QStringList headings;
            for (int col = 1; col <= grid->maxCols(); ++col)
                headings << grid->getTextAt(col, 0).simplified();
            for (int row = 1; row <= grid->maxRows(); ++row)
                for (int col = 1; col <= grid->maxCols(); ++col)
                    values.push_back({QStringLiteral("%1（%2行目）").arg(headings[col - 1]).arg(row),
                                      grid->getTextAt(col, row), !grid->isCellLocked(col, row), grid, row});
        } else if (qobject_cast<ctl::ImEdit*>(w) || qobject_cast<ctl::ComboBox*>(w) ||
                   qobject_cast<ctl::CheckBox*>(w) || qobject_cast<ctl::OptionButton*>(w)) {
            values.push_back({FieldCaption(w), controlValueText(w), !ctl::isReadOnly(w)});
        }
    }
    return values;
}

ReportScreenFrame::ReportScreenFrame(const QString& formName, const QString& menuCaption, const QString& address,
                                     int step, QWidget* parent)
    : QWidget(parent), formName_(formName), address_(address), step_(step)
{
    setObjectName(formName);
    SetFormClassName(this, formName);
    setWindowTitle(menuCaption);
    ctl::setBackColor(this, kFrameWhite);

    // Title: the screen's caption, the report and the folder.
    picTitle_ = new ctl::PictureBox(this);
    picTitle_->setObjectName(QStringLiteral("picTitle"));
    picTitle_->setFixedHeight(60);
    auto* titleRow = new QHBoxLayout(picTitle_);
    titleRow->setContentsMargins(12, 4, 12, 4);
    // The header's picture before the caption, shown only on screens that give one.
    Image1_ = new ctl::PictureBox(picTitle_);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setBorderStyle(0);
    Image1_->setAutoFillBackground(false);
    Image1_->setFixedSize(kHeaderPicture, kHeaderPicture);
    Image1_->hide();
    titleRow->addWidget(Image1_);
    lblMenu_ = new ctl::Label(menuCaption, picTitle_);
    lblMenu_->setObjectName(QStringLiteral("lblMenu"));
    QFont big = lblMenu_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    lblMenu_->setFont(big);
    titleRow->addWidget(lblMenu_);
    titleRow->addSpacing(24);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(6);
    header->setVerticalSpacing(2);
    header->addWidget(new ctl::Label(QStringLiteral("タイトル："), picTitle_), 0, 0);
    lblKey_ = new ctl::Label(picTitle_);
    lblKey_->setObjectName(QStringLiteral("lblKey"));
    header->addWidget(lblKey_, 0, 1);
    header->addWidget(new ctl::Label(QStringLiteral("フォルダ："), picTitle_), 1, 0);
    lblFolder_ = new ctl::Label(picTitle_);
    lblFolder_->setObjectName(QStringLiteral("lblFolder"));
    header->addWidget(lblFolder_, 1, 1);
    header->setColumnStretch(1, 1);
    titleRow->addLayout(header, 1);

    // Steps: back, step check, forward and the nine step pictures.
    picNavi_ = new ctl::PictureBox(this);
    picNavi_->setObjectName(QStringLiteral("picNavi"));
    picNavi_->setFixedHeight(34);
    auto* naviRow = new QHBoxLayout(picNavi_);
    naviRow->setContentsMargins(8, 2, 8, 2);
    naviRow->setSpacing(4);
    cmdStep_ = new ctl::SSCommand(QStringLiteral("ｽﾃｯﾌﾟ確認..."), picNavi_);
    cmdStep_->setObjectName(QStringLiteral("cmdStep"));
    const QString moves[] = {QStringLiteral("前ｽﾃｯﾌﾟへ "), QStringLiteral(" 次ｽﾃｯﾌﾟへ")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new ctl::SSCommand(moves[i], picNavi_);
        b->setObjectName(QStringLiteral("sspMove"));
        ctl::setArrayIndex(b, i);
        b->setMinimumWidth(100);
        connect(b, &QPushButton::clicked, this, [this, i] { sspMove_Click(i); });
        sspMove_.push_back(b);
    }
    naviRow->addWidget(sspMove_[0]);
    for (int i = 0; i < 9; ++i) {
        auto* s = new ctl::SSPanel(QString::number(i + 1), picNavi_);
        s->setObjectName(QStringLiteral("sspStep"));
        ctl::setArrayIndex(s, i);
        s->setFixedSize(26, 24);
        s->setBevelOuter(i + 1 == step_ ? ctl::SSPanel::BevelInset : ctl::SSPanel::BevelRaised);
        naviRow->addWidget(s);
        sspStep_.push_back(s);
    }
    naviRow->addWidget(sspMove_[1]);
    naviRow->addSpacing(12);
    naviRow->addWidget(cmdStep_);
    naviRow->addStretch();
    connect(cmdStep_, &QPushButton::clicked, this, &ReportScreenFrame::cmdStep_Click);

    // Page jumps.
    picJump_ = new ctl::PictureBox(this);
    picJump_->setObjectName(QStringLiteral("picJump"));
    picJump_->setFixedHeight(26);
    ctl::setBackColor(picJump_, kFrameJumpOff);
    jumpRow_ = new QHBoxLayout(picJump_);
    jumpRow_->setContentsMargins(0, 0, 0, 0);
    jumpRow_->setSpacing(1);
    jumpRow_->addStretch();

    picBar_ = new ctl::PictureBox(this);
    picBar_->setObjectName(QStringLiteral("picBar"));
    picBar_->setFixedHeight(6);

    sssPage_ = new ctl::SSScroll(this);
    sssPage_->setObjectName(QStringLiteral("sssPage"));
    // Coloured before the screen puts its pages on it, so that the colour is
    // not carried to every control afterwards.
    sssPage_->setBackColor(kFrameWhite);
    ctl::setArrayIndex(sssPage_, 1);
    WatchPageScroll(sssPage_);

    // The edit menu, in the order every screen shows it.
    menu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    menu_->setObjectName(QStringLiteral("mnuEdit"));
    AddEditCommandItems(menu_, this);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("マスタ表示(&M)"), this, &ReportScreenFrame::mnuEditMstShow_Click);
    menu_->addAction(QStringLiteral("マスタへ逆登録"), this, &ReportScreenFrame::mnuEditMstAdd_Click);
    menu_->addAction(QStringLiteral("置換文字列(&R)..."), this, &ReportScreenFrame::mnuEditRepText_Click);

    pick_ = new PickListOwner(
        this,
        [this](QWidget* field) -> PickField {
            const QString master = MasterTitleOf(field);
            if (master.isEmpty())
                return PickField{};
            return PickField{master, PickCategory(field), false, PickListShown(field)};
        },
        &focus_);
    pick_->SetPassedOver(
        [this](QWidget* field) { return !switches_.numbersFollowFocus && qobject_cast<ctl::ImNumber*>(field); });
    connect(pick_, &PickListOwner::ChoiceWritten, this, [this](QWidget* field) {
        const int index = ImNumber1.indexOf(field);
        if (index >= 0)
            NumberEnter(index);
        if (auto* grid = qobject_cast<SpreadGrid*>(field))
            GridCellPicked(grid, grid->activeCol(), grid->activeRow());
        pick_->Close();
    });
    connect(pick_, &PickListOwner::TextWritten, this, [this](QWidget* field) {
        if (auto* grid = qobject_cast<SpreadGrid*>(field))
            GridCellPicked(grid, grid->activeCol(), grid->activeRow());
    });
    connect(qApp, &QApplication::focusChanged, this, &ReportScreenFrame::onFocusChanged);

    // Enter walks the Enter order; Ctrl+Enter (character 10) stays a line break.
    auto* preview = new ctl::KeyPreview(this);
    connect(preview, &ctl::KeyPreview::keyPress, this, [this](QWidget* control, int& ascii) {
        if (ascii != 13 || !control || qobject_cast<SpreadGrid*>(control) || qobject_cast<ctl::ListBox*>(control))
            return;
        ascii = 0;
        const int number = ImNumber1.indexOf(control);
        if (number >= 0) {
            NumberEnter(number);
            pick_->Close();
        }
        moveOn(control, false);
    });
    // A key for a field the user has scrolled away from (or that the focus
    // came back to out of view) first brings the field into view, so that
    // what it changes is seen; its list then comes back beside it, and its
    // page's jump button is marked, as Enter marks it. The focus stays where
    // it is. Keys that leave the field or act elsewhere (Tab, Esc, the
    // access keys) move nothing.
    connect(preview, &ctl::KeyPreview::keyDown, this, [this](QWidget* control, int& code, int shift) {
        if (!control || !isAncestorOf(control) || (shift & ctl::AltKey) || code == ctl::KeyTab
            || code == ctl::KeyEscape || code == ctl::KeyShift || code == ctl::KeyControl || code == ctl::KeyMenu)
            return;
        if (!fieldOf(control) && !qobject_cast<SpreadGrid*>(control))
            return;
        if (wholeInView(control))
            return;
        if (auto* grid = qobject_cast<SpreadGrid*>(control))
            ScrollToControl(grid, grid->activeCol(), grid->activeRow());
        else
            ScrollToControl(control);
        markJumpOf(control);
    });
    resize(960, 700);
    dao::ReadMark::setStoredOverListener(this, [this](const QString& path) { readAgainUnderDialog(path); });
}

ReportScreenFrame::~ReportScreenFrame()
{
    dao::ReadMark::setStoredOverListener(this, {});
    // Focus moves while QWidget tears the children down; by then this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    closeDatabases();
}

// --- declaring -----------------------------------------------------------------

QGridLayout* ReportScreenFrame::AddPage(const QString& caption, const QString& jumpCaption)
{
    auto* page = new ctl::PictureBox(sssPage_->canvas());
    const int number = int(pages_.size()) + 1;
    page->setObjectName(QStringLiteral("picPage"));
    ctl::setArrayIndex(page, number);
    page->setBorderStyle(0);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(20, 12, 20, 20);
    auto* heading = new ctl::Label(caption, page);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    heading->setFont(f);
    v->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    v->addLayout(grid);
    v->addStretch(1);
    pages_.push_back({page, jumpCaption.isEmpty() ? caption : jumpCaption});
    if (ctl::SSPanel* b = JumpButton(number - 1))
        b->setCaption(pages_.back().jumpCaption);
    return grid;
}

void ReportScreenFrame::registerField(QWidget* control, FieldKind kind, const QString& column,
                                      const QString& master, const QString& comment)
{
    control->setToolTip(comment);
    ctl::setTabIndex(control, nextTab_++);
    fields_.push_back(Field{control, kind, column, master});
}

ctl::ImText* ReportScreenFrame::AddText(int index, const QString& column, const QString& master,
                                        const QString& comment, bool multiLine)
{
    auto* t = ImText1.add(index, new ctl::ImText(BuildParent()));
    t->setLengthAsByte(true);
    t->setShowContextMenu(false);
    if (multiLine) {
        t->setMultiLine(true);
        t->setMinimumHeight(110);
    }
    if (row_ && !column.isEmpty())
        t->setMaxLength(row_->TextLength(column));
    registerField(t, FieldKind::Text, column, master, comment);
    bindEditMenu(t);
    return t;
}

ctl::ImNumber* ReportScreenFrame::AddNumber(int index, const QString& column, const QString& comment,
                                            const QString& format, double min, double max,
                                            const QString& master)
{
    auto* n = ImNumber1.add(index, new ctl::ImNumber(BuildParent()));
    n->setFormat(format);
    n->setMinMax(min, max);
    n->setShowContextMenu(false);
    registerField(n, FieldKind::Number, column, master, comment);
    connect(n, &ctl::ImEdit::changed, this, [this, n] { fieldChanged(n); });
    bindEditMenu(n);
    return n;
}

ctl::ComboBox* ReportScreenFrame::AddCombo(int index, const QString& column, FieldKind kind,
                                           const QStringList& items, const QString& comment, bool editable)
{
    auto* c = Combo1.add(index, new ctl::ComboBox(BuildParent(),
                                                  editable ? ctl::ComboBox::DropdownCombo : ctl::ComboBox::DropdownList));
    c->addItems(items);
    c->setListIndex(-1);
    registerField(c, kind, column, QString(), comment);
    connect(c, &ctl::ComboBox::click, this, [this, c] { fieldChanged(c); });
    connect(c, &ctl::ComboBox::lostFocus, this, [this, c] { FieldAcceptable(c); });
    return c;
}

void ReportScreenFrame::SetKeptWithNoChoice(QWidget* list, std::function<bool(double)> kept)
{
    for (Field& f : fields_) {
        if (f.control == list)
            f.keptWithNoChoice = kept;
    }
}

ctl::CheckBox* ReportScreenFrame::AddCheck(int index, const QString& column, const QString& caption,
                                           const QString& comment)
{
    auto* c = Check1.add(index, new ctl::CheckBox(caption, BuildParent()));
    registerField(c, FieldKind::Check, column, QString(), comment);
    connect(c, &ctl::CheckBox::changed, this, [this, c] { fieldChanged(c); });
    return c;
}

void ReportScreenFrame::BindField(QWidget* control, FieldKind kind, const QString& column)
{
    ctl::setTabIndex(control, nextTab_++);
    fields_.push_back(Field{control, kind, column, QString()});
}

ctl::SSCommand* ReportScreenFrame::AddDropButton(int index, const QString& master, int textIndex)
{
    auto* b = cmdDrop.add(index, new ctl::SSCommand(QStringLiteral("マスタ表示"), BuildParent()));
    // Kept when a screen draws the button as a symbol.
    b->setToolTip(QStringLiteral("マスタ表示"));
    ctl::setTabStop(b, false);
    b->setFocusPolicy(Qt::NoFocus);
    dropTargets_.emplace_back(index, textIndex);
    dropMasters_.push_back(master);
    connect(b, &QPushButton::clicked, this, [this, index] { cmdDrop_Click(index); });
    return b;
}

ctl::SSCommand* ReportScreenFrame::AddRepTextButton(int index, int textIndex)
{
    auto* b = cmdRepText.add(index, new ctl::SSCommand(QStringLiteral("置換文字列挿入"), BuildParent()));
    ctl::setTabStop(b, false);
    b->setFocusPolicy(Qt::NoFocus);
    repTextTargets_.emplace_back(index, textIndex);
    connect(b, &QPushButton::clicked, this, [this, index] { cmdRepText_Click(index); });
    return b;
}

void ReportScreenFrame::ShowPart(QWidget* part, bool shown)
{
    if (part && part->isHidden() == shown)
        part->setVisible(shown);
}

void ReportScreenFrame::HideField(QWidget* control)
{
    control->hide();
    ctl::setTabStop(control, false);
}

ctl::Label* ReportScreenFrame::PageLabel(const QString& text, QWidget* page) const
{
    return new ctl::Label(text, page ? page : BuildParent());
}

QWidget* ReportScreenFrame::BuildParent() const
{
    return pages_.empty() ? static_cast<QWidget*>(sssPage_->canvas()) : pages_.back().page;
}

void ReportScreenFrame::SetRow(std::unique_ptr<ScreenRow> row)
{
    row_ = std::move(row);
}

const ReportScreenFrame::Field* ReportScreenFrame::fieldOf(const QWidget* control) const
{
    if (!control)
        return nullptr;
    for (const Field& f : fields_)
        if (f.control == control)
            return &f;
    return nullptr;
}

// --- state ----------------------------------------------------------------------

ctl::SSPanel* ReportScreenFrame::JumpButton(int index) const
{
    // Up to ten (the target-properties screen has ten pages), each made when
    // first asked for: most screens have two to five pages.
    if (index < 0 || index >= kJumpButtons)
        return nullptr;
    auto* self = const_cast<ReportScreenFrame*>(this);
    while (int(sspJump_.size()) <= index) {
        const int i = int(sspJump_.size());
        auto* b = new ctl::SSPanel(picJump_);
        b->setObjectName(QStringLiteral("sspJump"));
        ctl::setArrayIndex(b, i);
        b->setBevelOuter(ctl::SSPanel::BevelNone);
        // 130 wide where the bar has room; where it has not (ten pages
        // beside the docked tree) the shown buttons share the bar evenly,
        // their captions fitted, and the last is never cut off.
        b->setMaximumWidth(130);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        b->hide();
        setJumpColours(b, false);
        connect(b, &ctl::SSPanel::click, self, [self, i] { self->sspJump_Click(i); });
        jumpRow_->insertWidget(i, b, 1);
        self->sspJump_.push_back(b);
    }
    return sspJump_[size_t(index)];
}

ctl::PictureBox* ReportScreenFrame::Page(int page) const
{
    return page >= 1 && page <= int(pages_.size()) ? pages_[size_t(page - 1)].page : nullptr;
}

ctl::SSScroll* ReportScreenFrame::Container() const { return sssPage_; }
ctl::PictureBox* ReportScreenFrame::HeaderImage() const { return Image1_; }

void ReportScreenFrame::SetHeaderPicture(std::function<QPixmap(int side)> draw)
{
    if (!draw) {
        Image1_->setPicture(QPixmap());
        Image1_->hide();
        return;
    }
    // Drawn when first painted or asked for: a screen loaded hidden draws none.
    Image1_->setPictureMaker([draw = std::move(draw)] { return draw(kHeaderPicture); });
    Image1_->show();
}

QString ReportScreenFrame::KeyText() const { return lblKey_->text(); }
QString ReportScreenFrame::FolderText() const { return lblFolder_->text(); }

QAction* ReportScreenFrame::MenuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void ReportScreenFrame::SetMenuCaption(const QString& caption)
{
    lblMenu_->setText(caption);
    setWindowTitle(caption);
}

void ReportScreenFrame::SetFieldMaster(QWidget* control, const QString& master)
{
    for (Field& f : fields_)
        if (f.control == control)
            f.master = master;
}

QString ReportScreenFrame::MasterTitleOf(const QWidget* field) const
{
    if (const auto* grid = qobject_cast<const SpreadGrid*>(field)) {
        const int col = grid->activeCol();
        const int row = grid->activeRow();
        return col > 0 && row > 0 ? GridCellMaster(grid, col, row) : QString();
    }
    const Field* f = fieldOf(field);
    return f ? f->master : QString();
}

QString ReportScreenFrame::FieldColumn(const QWidget* field) const
{
    const Field* f = fieldOf(field);
    return f ? f->column : QString();
}

std::int32_t ReportScreenFrame::MasterIndexOf(const QWidget* field) const
{
    const QString title = MasterTitleOf(field);
    return title.isEmpty() ? 0 : FindMstIndex(catalogue_, count_, title);
}

std::int32_t ReportScreenFrame::CurrentMasterIndex() const
{
    return MasterIndexOf(pick_->CurrentField());
}

// --- life cycle -----------------------------------------------------------------

void ReportScreenFrame::ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode,
                                 bool blnShow)
{
    try {
        selectedJump_ = 0;
        folder_ = strFolder;
        container_ = 1;
        report_ = lngCode;
        node_ = lngBknCode;
        lblFolder_->setText(folder_);
        ime_.SetContext(this);
        StartGrids();
        focus_.SetControls(this);
        focus_.SetWrapsFromLast(switches_.enterWrapsFromLast);
        pick_->SetArrowsEnterList(switches_.arrowsIntoPickList);
        walkGridsOnEnter();
        bindEditMenus();
        openDatabases();
        // The lists and the records are read in one read of each file, not a lock per statement.
        std::optional<dao::ReadTransaction> readMaster;
        std::optional<dao::ReadTransaction> readReport;
        if (mdb_)
            readMaster.emplace(*mdb_);
        if (hdb_)
            readReport.emplace(*hdb_);
        count_ = GetMstCatalogue(catalogue_);
        pick_->SetDatabase(mdb_ && mdb_->isOpen() ? mdb_.get() : nullptr);
        hideButtonsWithoutField();
        setupPages(blnShow || !staysHidden_);
        limitRowTexts();
        if (blnShow)
            CallFormMethod(FindLoadedForm(QStringLiteral("frmProperty")), "SetBarPicture",
                           {QStringLiteral("BMP_GRABAR")});
        FillLists();
        Load_Data(report_);
        readReport.reset();
        readMaster.reset();
        if (blnShow) {
            // The main window hosts the screen in a sub-window of its own, which
            // stays hidden until the screen itself is shown.
            if (!qobject_cast<QMdiSubWindow*>(parentWidget()))
                AddChildWindow(this);
            followActivation();
            showMaximized();
            Form_Activate();
        }
        shown_ = true;
        LayoutPages();
        sspJump_Click(0);
    } catch (const std::exception& e) {
        // Half opened: closing must not save the empty controls.
        loadFailed_ = true;
        ShowErrMsg(e);
    }
}

void ReportScreenFrame::openDatabases()
{
    ReopenReportDatabases(pick_, hdb_, mdb_, folder_, switches_.dbKind);
    // The close took the masters from the pick lists.
    pick_->SetDatabase(mdb_ && mdb_->isOpen() ? mdb_.get() : nullptr);
}

void ReportScreenFrame::closeDatabases()
{
    CloseReportDatabases(pick_, hdb_.get(), mdb_.get());
}

void ReportScreenFrame::resetStatus()
{
    PutStatusBar(QString());
    if (switches_.progressMax > 0)
        InitializeProgressBar(0, 3, 0);
}

void ReportScreenFrame::stepProgress()
{
    if (switches_.progressMax > 0)
        UpdateProgressBar();
}

void ReportScreenFrame::Load_Data(std::int32_t lngCode)
{
    report_ = lngCode;
    FrameWaitCursor wait;
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    loaded_ = false;
    loadFailed_ = false;
    reportUnreached_ = false;
    lblKey_->clear();
    try {
        if (report_ != 0) {
            if (switches_.progressMax > 0)
                InitializeProgressBar(0, switches_.progressMax, 0);
            BeforeClear();
            InitFormControls(this, switches_.initMode);
            if (hdb_ && hdb_->isLost())
                openDatabases();  // as for a save
            if (!hdb_ || !hdb_->isOpen()) {
                // The one opener has said why (or the user's refusal in this
                // action stands): no second box.
                loadFailed_ = true;
                reportUnreached_ = true;
            } else {
                const dao::ReadTransaction read(*hdb_);
                // What another machine saved since this program last had
                // the report is read now, in a generation of its own.
                hdb_->compareMark();
                readGeneration_ = hdb_->changeGeneration();
                lblKey_->setText(GetPropKey(*hdb_, report_));
                LoadRecords(*hdb_);
                AfterLoad();
                loaded_ = true;
                Compute(nullptr);
                if (!staysHidden_)
                    readValues_ = shownValues();  // nobody types into a screen that stays hidden
            }
        }
    } catch (const std::exception& e) {
        // What was read stays on the screen; the row is no longer saved over.
        loadFailed_ = true;
        ShowErrMsg(e);
    }
    loaded_ = true;
    // A screen that shows nothing of its report takes no typing as if it
    // did: its pages stay out of reach until a save reads it again.
    sssPage_->setEnabled(!reportUnreached_);
    resetStatus();
    // Read again while shown: the property window follows what the screen shows now.
    if (!staysHidden_ && isVisible())
        showActiveProperty();
}

void ReportScreenFrame::Save_Data()
{
    // A connection that failed (the share went away, or another machine took
    // the report over) would only repeat its failure, naming a holder that
    // may have let go since; one that could not be opened then (the user
    // would not take it over) is tried again: the one opener opens the file,
    // asking the user where another machine holds it.
    saveFailed_ = false;
    readAgainShown_ = false;
    if (report_ == 0 || (switches_.saveNeedsNode && node_ == 0))
        return;
    if (reportUnreached_) {
        // Nothing on the screen is the report's: the user's save reads it
        // again (the opener asks or says why not); closing stores nothing.
        if (!unloading_) {
            if (!hdb_ || !hdb_->isOpen())
                openDatabases();
            Load_Data(report_);
            saveFailed_ = reportUnreached_;
        }
        return;
    }
    if (nodeGone_) {
        // Stored, its rows would belong to no group or property of the tree.
        saveFailed_ = true;
        if (!unloading_)
            ui::msgBox(QStringLiteral("この画面のグループ又は物件は削除されているため、保存できません。"),
                       ui::MsgIcon::Exclamation);
        return;
    }
    if (loadFailed_) {
        // The row is not saved over with what a failed read left; the user's
        // save says so rather than pass for done.
        if (!unloading_)
            ui::msgBox(QStringLiteral("この画面は読み込めなかったため、保存できません。"), ui::MsgIcon::Exclamation);
        resetStatus();
        return;
    }
    if (!hdb_ || !hdb_->isOpen() || hdb_->isLost())
        openDatabases();
    if (!hdb_ || !hdb_->isOpen()) {
        // The one opener has said why.
        saveFailed_ = true;
        resetStatus();
        return;
    }
    bool changedElsewhere = false;
    {
        FrameWaitCursor wait;
        PutStatusBar(QStringLiteral("保存しています..."));
        if (switches_.progressMax > 0)
            InitializeProgressBar(0, 3, 0);
        try {
            dao::Transaction tx(*hdb_);
            // Begun, the report is this program's again: a screen read before
            // another machine saved it never writes over that save.
            changedElsewhere = hdb_->changeGeneration() != readGeneration_;
            if (!changedElsewhere) {
                SaveRecords(*hdb_);
                if (switches_.stamp)
                    TouchPropUpdate(*hdb_, report_);
                tx.commit();
                if (!staysHidden_)
                    readValues_ = shownValues();  // stored: nothing typed is left unsaved
            }
        } catch (const std::exception& e) {
            saveFailed_ = true;
            ShowErrMsg(e);
        }
        resetStatus();
    }
    if (changedElsewhere && !nodeGoneElsewhere()) {
        if (readAgainAfterChangeElsewhere()) {
            readGeneration_ = hdb_->changeGeneration();  // the user's word: stored over it
            Save_Data();
        } else {
            readAgainShown_ = saveFailed_;  // a box said so: the user sees the screen read again
        }
    }
}

dao::Database* ReportScreenFrame::SavedReportDb()
{
    Save_Data();
    if (saveFailed_ || loadFailed_ || reportUnreached_)
        return nullptr;
    dao::Database* db = ReportDb();
    return db && db->isOpen() ? db : nullptr;
}

void ReportScreenFrame::putBackTyped(const ShownValues& typed, const ShownValues& wasRead)
{
    std::size_t i = 0;
    const auto typedAt = [&](std::size_t k) {
        return k < typed.size() && k < wasRead.size() && typed[k].typedIn && typed[k].value != wasRead[k].value;
    };
    // In the order shownValues lists them.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<SpreadGrid*>(w)) {
            for (int row = 1; row <= grid->maxRows(); ++row)
                for (int col = 1; col <= grid->maxCols(); ++col, ++i)
                    if (typedAt(i))
                        grid->setTextAt(col, row, typed[i].value);
        } else if (qobject_cast<ctl::ImEdit*>(w) || qobject_cast<ctl::ComboBox*>(w) ||
                   qobject_cast<ctl::CheckBox*>(w) || qobject_cast<ctl::OptionButton*>(w)) {
            if (typedAt(i))
                setControlValueText(w, typed[i].value);
            ++i;
        }
    }
    Compute(nullptr);
}

QStringList ReportScreenFrame::listedTyped(QStringList typed)
{
    constexpr int kListed = 10;
    if (typed.size() > kListed) {
        const qsizetype more = typed.size() - kListed;
        typed = typed.mid(0, kListed);
        typed << QStringLiteral("ほか %1 項目").arg(more);
    }
    return typed;
}

void ReportScreenFrame::typedNotStored(const QString& head, const QStringList& typed, const QString& tail)
{
    ui::msgBox(head + QStringLiteral("\r\n\r\nこの画面で入力した内容：\r\n") + listedTyped(typed).join(QStringLiteral("\r\n")) +
                   (tail.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + tail),
               ui::MsgIcon::Exclamation);
}

QString ReportScreenFrame::typedLine(const ShownValue& v)
{
    const QString value = v.value.isEmpty() ? QStringLiteral("（空欄）") : v.value;
    return v.caption.isEmpty() ? QStringLiteral("・") + value : QStringLiteral("・%1：%2").arg(v.caption, value);
}

QStringList ReportScreenFrame::typedLines(const ShownValues& shown) const
{
    QStringList typed;
    if (staysHidden_) {
        // Opened by the program alone (the recalculation): nothing typed.
    } else if (shown.size() == readValues_.size()) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].value == readValues_[i].value || !shown[i].typedIn)
                continue;  // a box the user cannot type in shows what was computed
            typed << typedLine(shown[i]);
        }
    } else {
        typed << QStringLiteral("・（表の行）");
    }
    return typed;
}

bool ReportScreenFrame::nodeGoneElsewhere()
{
    if (node_ == 0 || !hdb_ || !hdb_->isOpen())
        return false;
    try {
        if (GetBukkenType(*hdb_, report_, node_) >= 0)
            return false;
    } catch (const std::exception& e) {
        // Not known to be there: nothing is stored over it.
        saveFailed_ = true;
        ShowErrMsg(e);
        return true;
    }
    nodeGone_ = true;
    saveFailed_ = true;
    const QStringList typed = typedLines(shownValues());
    const QString head = ChangedElsewhereHead(hdb_->changedOn()) +
                         QStringLiteral("\r\nこの画面のグループ又は物件は、報告書から削除されています。");
    if (typed.isEmpty())
        ui::msgBox(head, ui::MsgIcon::Exclamation);
    else
        typedNotStored(head, typed, QString());
    // What it shows stays in view, for no typing: nothing here is stored now.
    sssPage_->setEnabled(false);
    CallFormMethod(FindLoadedForm(QStringLiteral("frmMenu")), "ReadTreeAgain");
    return true;
}

bool ReportScreenFrame::readAgainAfterChangeElsewhere()
{
    const ShownValues shown = shownValues();
    const QString machine = hdb_->changedOn();
    const QString where = ChangedElsewherePlace(machine);
    const QString head = ChangedElsewhereHead(machine);
    QStringList typed = typedLines(shown);
    if (!typed.isEmpty()) {
        // Field by field only where the rows of the screen are the ones read:
        // otherwise all it shows is stored, and the box says so.
        const bool fieldByField = shown.size() == readValues_.size();
        if (fieldByField) {
            // A value a dialog handed the screen, or one typed as the other
            // machine typed it, is what the file holds now: only a typed
            // value that differs from the file is the user's to choose.
            const ShownValues wasRead = readValues_;
            Load_Data(report_);
            if (loadFailed_) {
                // The read said why; what was typed is named, not lost unsaid.
                typedNotStored(head, typed, QString());
                saveFailed_ = true;
                return false;
            }
            const ShownValues now = shownValues();
            if (now == shown)
                return false;  // the file holds all the screen showed, the typed too
            if (now.size() != shown.size()) {
                // The other machine added or removed rows: the typed has no
                // place of its own in what the file holds now.
                typedNotStored(head, typed, QStringLiteral("画面を読み直しました。"));
                saveFailed_ = true;
                return false;
            }
            // Only a value the other machine changed as well is the user's to
            // choose: what was typed goes over the file as it is now, every
            // other value being the file's, and is stored unasked.
            putBackTyped(shown, wasRead);
            const TypedOverChange over = typedOverChange(shown, wasRead, now);
            if (over.both.empty())
                return true;
            // Asked over the screen as a yes would store it.
            typed.clear();
            for (std::size_t i : over.typed)
                typed << typedLine(shown[i]);
        }
        typed = listedTyped(typed);
        ui::MsgRequest ask;
        ask.text = head + QStringLiteral("\r\n\r\nこの画面で入力した内容：\r\n") + typed.join(QStringLiteral("\r\n")) +
                   (fieldByField
                        ? QStringLiteral("\r\n\r\n入力した内容を保存して、%1での変更を上書きしますか？\r\n"
                                         "[はい]を選ぶと、画面を読み直して、入力した項目だけを保存します。\r\n")
                        : QStringLiteral("\r\n\r\nこの画面の内容をすべて保存して、%1での変更を上書きしますか？\r\n"
                                         "[はい]を選ぶと、この画面に表示している内容をすべて保存します。\r\n"))
                       .arg(where) +
                   QStringLiteral("[いいえ]を選ぶと、入力した内容は保存せずに、画面を読み直します。");
        ask.icon = ui::MsgIcon::Exclamation;
        ask.buttons = ui::MsgButtons::YesNo;
        ask.defaultButton = 1;
        if (ui::msgBox(ask) != ui::MsgResult::Yes) {
            Load_Data(report_);
            saveFailed_ = true;
            return false;
        }
        return true;
    }
    Load_Data(report_);
    if (shownValues() == shown)
        return false;  // the file holds what the screen showed: nothing is lost
    ui::msgBox(head + QStringLiteral("\r\n画面を読み直しました。"), ui::MsgIcon::Exclamation);
    saveFailed_ = true;
    return false;
}

void ReportScreenFrame::readAgainUnderDialog(const QString& path)
{
    if (report_ == 0 || !loaded_ || loadFailed_ || reportUnreached_ || nodeGone_ || staysHidden_ || !hdb_ ||
        !hdb_->isOpen() || hdb_->isLost() || hdb_->path() != path || hdb_->changeGeneration() == readGeneration_)
        return;
    const ShownValues shown = shownValues();
    const ShownValues wasRead = readValues_;
    if (shown.size() != wasRead.size())
        return;  // rows of its own added or removed: its save asks about all it shows
    const std::uint64_t generation = readGeneration_;
    const QString head = ChangedElsewhereHead(hdb_->changedOn());
    const QStringList typed = typedLines(shown);
    Load_Data(report_);
    const ShownValues now = shownValues();
    if (typed.isEmpty()) {
        // As its save would say: what it showed is not what the file holds now.
        if (!loadFailed_ && now != shown)
            ui::msgBox(head + QStringLiteral("\r\n画面を読み直しました。"), ui::MsgIcon::Exclamation);
        return;
    }
    if (loadFailed_ || now.size() != shown.size()) {
        // What was typed has no place in the file as it is now: as its save would.
        typedNotStored(head, typed, loadFailed_ ? QString() : QStringLiteral("画面を読み直しました。"));
        return;
    }
    putBackTyped(shown, wasRead);
    if (typedOverChange(shown, wasRead, now).both.empty())
        return;
    // Changed on both sides: shown and read as before, for its save to ask.
    putBackTyped(shown, now);
    readValues_ = wasRead;
    readGeneration_ = generation;
}

TypedOverChange ReportScreenFrame::typedOverChange(const ShownValues& shown, const ShownValues& wasRead,
                                                   const ShownValues& now)
{
    return TypedOverChange::Of(
        shown, wasRead, now, [](const ShownValue& v) { return std::make_pair(v.grid, v.grid ? v.row : 0); },
        [](const ShownValue& v) { return v.typedIn; });
}

void ReportScreenFrame::LoadRecords(dao::Database& db)
{
    stepProgress();
    if (!row_)
        return;
    row_->Load(db, report_, node_);
    FieldsFromRow();
}

void ReportScreenFrame::SaveRecords(dao::Database& db)
{
    stepProgress();
    if (!row_)
        return;
    FieldsToRow();
    row_->Save(db, report_, node_);
}

void ReportScreenFrame::FieldsFromRow()
{
    for (const Field& f : fields_) {
        if (!f.control || f.column.isEmpty())
            continue;
        QWidget* c = f.control;
        switch (f.kind) {
        case FieldKind::Text:
            static_cast<ctl::ImEdit*>(c)->setText(row_->Text(f.column));
            break;
        case FieldKind::Number:
            static_cast<ctl::ImNumber*>(c)->setValue(row_->Number(f.column));
            break;
        case FieldKind::ListIndex: {
            auto* combo = static_cast<ctl::ComboBox*>(c);
            const double code = row_->Number(f.column);
            // A code the list cannot show: no selection, the stored code kept.
            const bool shown = code >= 0 && code < combo->listCount() && code == std::floor(code);
            combo->setListIndex(shown ? int(code) : -1);
            break;
        }
        case FieldKind::ListText:
            static_cast<ctl::ComboBox*>(c)->setText(row_->Text(f.column));
            break;
        case FieldKind::Check:
            if (auto* check = qobject_cast<ctl::CheckBox*>(c))
                check->setValue(row_->Number(f.column) != 0 ? 1 : 0);
            break;
        }
    }
}

void ReportScreenFrame::FieldsToRow()
{
    for (const Field& f : fields_) {
        if (!f.control || f.column.isEmpty())
            continue;
        QWidget* c = f.control;
        switch (f.kind) {
        case FieldKind::Text:
            row_->SetText(f.column, static_cast<ctl::ImEdit*>(c)->text());
            break;
        case FieldKind::Number:
            row_->SetNumber(f.column, static_cast<ctl::ImNumber*>(c)->value());
            break;
        case FieldKind::ListIndex:
            if (const int i = static_cast<ctl::ComboBox*>(c)->listIndex(); i >= 0)
                row_->SetNumber(f.column, i);
            else if (f.keptWithNoChoice && !f.keptWithNoChoice(row_->Number(f.column)))
                row_->SetNumber(f.column, -1);
            break;
        case FieldKind::ListText:
            if (row_->IsNumberColumn(f.column))
                row_->SetNumber(f.column, CnvNumVal(vb::Variant(static_cast<ctl::ComboBox*>(c)->text())));
            else
                row_->SetText(f.column, static_cast<ctl::ComboBox*>(c)->text());
            break;
        case FieldKind::Check:
            if (auto* check = qobject_cast<ctl::CheckBox*>(c))
                row_->SetNumber(f.column, check->value() != 0 ? 1 : 0);
            break;
        }
    }
}

bool ReportScreenFrame::Form_Unload()
{
    if (unloaded_)
        return true;
    // A figure still being typed in a cell is the screen's, whatever closes it
    // (a tool bar button takes no focus from the cell): it is taken into its
    // grid now, while the screen can still follow the change and save it.
    ctl::endGridEdits(this);
    {
        const ScopedFlag closing(unloading_);
        Save_Data();
    }
    // Nor does its own close box leave a screen just read again after another
    // machine's save, the box saying so: the user sees what the file holds.
    // A screen whose group or property is gone has said what it did not
    // store: it goes, nothing else to keep it for.
    if (saveFailed_ && !nodeGone_ && (LeavingReportScreens() || (closedByUser_ && readAgainShown_)))
        return false;
    // The user's own close of a screen that could not store what was typed:
    // it goes only when the user says so; the default keeps the screen.
    if (saveFailed_ && !nodeGone_ && closedByUser_ && !staysHidden_ && shownValues() != readValues_ &&
        ui::msgBox(QStringLiteral("入力した内容を保存できませんでした。\r\n"
                                  "閉じると入力した内容は失われます。入力した内容を破棄して閉じますか？"),
                   ui::MsgIcon::Exclamation, ui::MsgButtons::YesNo, QString(), 1) != ui::MsgResult::Yes)
        return false;
    unloaded_ = true;
    // The property window shows nothing of a screen that is gone.
    if (!staysHidden_ && isActiveScreen())
        loadProperty(QString(), QString(), QString());
    pick_->Close();
    lastFocused_ = nullptr;
    ime_.ReleaseContext();
    EndGrids();
    focus_.ClearControl();
    if (stepWindow_)
        stepWindow_->close();
    closeDatabases();
    return true;
}

bool ReportScreenFrame::ReadyToReopen()
{
    if (!unloaded_ || !OpensAgain())
        return false;
    // What ShowForm and Load_Data do not set anew.
    unloaded_ = false;
    loadFailed_ = false;
    saveFailed_ = false;
    reportUnreached_ = false;
    nodeGone_ = false;
    loaded_ = true;
    shown_ = false;
    windowReturning_ = false;
    lastFocused_ = nullptr;
    changing_ = nullptr;
    unshown_.clear();
    return true;
}

bool ReportScreenFrame::eventFilter(QObject* watched, QEvent* e)
{
    // The frame round the screen closes by the user's hand only (its close
    // box, Ctrl+F4); the program closes the screen itself.
    if (e->type() == QEvent::Close && watched == parentWidget() && qobject_cast<QMdiSubWindow*>(watched) &&
        !unloaded_) {
        // The user's command: a "No" to taking the report back is asked again.
        dao::DbLockFile::askAgain();
        const ScopedFlag user(closedByUser_);
        if (!close()) {
            e->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void ReportScreenFrame::closeEvent(QCloseEvent* e)
{
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void ReportScreenFrame::Form_Activate()
{
    if (!isVisible())
        return;
    SetAddressBar(address_);
    DispToolbar(switches_.toolbarSet);
    // The property window shows this screen's field, not the last screen's.
    showActiveProperty();
}

bool ReportScreenFrame::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The focus the window gets back with it comes next; it must not undo
        // a page jump made by the click that activated the window.
        windowReturning_ = true;
        QTimer::singleShot(0, this, [this] { windowReturning_ = false; });
    }
    if (e->type() == QEvent::WindowActivate && shown_)
        Form_Activate();
    return QWidget::event(e);
}

// --- pages ------------------------------------------------------------------------

void ReportScreenFrame::setupPages(bool sizeNow)
{
    sssPage_->setBackColor(kFrameWhite);
    sssPage_->setBorder(false);
    sssPage_->setHPosition(0);
    sssPage_->setVPosition(0);
    for (const PageInfo& p : pages_) {
        p.page->setBorderStyle(0);
        p.page->move(0, p.page->y());
    }
    if (sizeNow)
        sizePages();
    layoutBars();
}

void ReportScreenFrame::sizePages()
{
    pagesSized_ = true;
    for (const PageInfo& p : pages_) {
        const QSize hint = p.page->sizeHint();  // the page's whole layout asked once
        p.page->resize(std::max(kFramePageWidth, hint.width()), hint.height());
        SetResourcePictureWhenShown(p.page, QStringLiteral("BMP_GRABAR"));
    }
}

void ReportScreenFrame::showEvent(QShowEvent* e)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->installEventFilter(this);
    // Said to stay hidden and shown after all: sized as it shows.
    if (!pagesSized_ && shown_) {
        sizePages();
        LayoutPages();
        if (ctl::PictureBox* page = Page(selectedJump_ + 1))
            sssPage_->setVPosition(page->y());
    }
    QWidget::showEvent(e);
}

void ReportScreenFrame::LayoutPages()
{
    int top = 0;
    int widest = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        ctl::PictureBox* page = pages_[i].page;
        page->move(0, top);
        widest = std::max(widest, page->width());
        if (ctl::SSPanel* b = JumpButton(int(i)))
            b->setVisible(!page->isHidden());
        if (!page->isHidden())
            top += page->height();
    }
    sssPage_->setScrollSize(widest, top);
}

void ReportScreenFrame::layoutBars()
{
    int top = 0;
    for (ctl::PictureBox* bar : {picTitle_, picNavi_, picJump_, picBar_}) {
        bar->setGeometry(0, top, width(), bar->height());
        top += bar->height();
    }
    sssPage_->setGeometry(0, top, std::max(0, width() - framePx(260)), std::max(0, height() - top - framePx(600)));
}

void ReportScreenFrame::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutBars();
}

void ReportScreenFrame::sspJump_Click(int index)
{
    ctl::SSPanel* button = JumpButton(index);
    ctl::PictureBox* page = Page(index + 1);
    if (!button || !page)
        return;
    pick_->Close();
    if (ctl::SSPanel* before = JumpButton(selectedJump_))
        setJumpColours(before, false);
    setJumpColours(button, true);
    selectedJump_ = index;
    if (sssPage_->vPosition() != page->y())
        sssPage_->setVPosition(page->y());
}

void ReportScreenFrame::WatchPageScroll(ctl::SSScroll* container)
{
    // The user's scrolling closes the list; the screen's own (a field brought
    // into view) takes the list along with its field.
    connect(container, &ctl::SSScroll::userScrolled, this, [this] { pick_->Close(); });
    connect(container, &ctl::SSScroll::scrolled, this, [this] { pick_->FollowField(); });
}

void ReportScreenFrame::ScrollToControl(QWidget* control, int col, int row)
{
    if (!control)
        return;
    // The container whose canvas holds the control: the screen's pages, or
    // one of the containers a screen keeps of its own.
    ctl::SSScroll* page = nullptr;
    for (QWidget* w = control->parentWidget(); w && w != this && !page; w = w->parentWidget())
        page = ctl::SSScroll::ofCanvas(w);
    if (!page)
        return;
    QRect r(control->mapTo(page->canvas(), QPoint(0, 0)), control->size());
    if (auto* grid = qobject_cast<SpreadGrid*>(control)) {
        // In the grid's own coordinates: below its column headers. A grid
        // without the cell (no rows) shows its top.
        QRect cell = col > 0 && row > 0 ? grid->cellRect(col, row) : QRect();
        if (!cell.isEmpty()) {
            // A grid that scrolls its own cells brings the cell to the edge
            // of its cell area: the page shows where the cell will stand.
            const QRect view = grid->viewport()->geometry();
            if (cell.left() > view.right())
                cell.moveRight(view.right());
            else if (cell.right() < view.left())
                cell.moveLeft(view.left());
            if (cell.top() > view.bottom())
                cell.moveBottom(view.bottom());
            else if (cell.bottom() < view.top())
                cell.moveTop(view.top());
            cell &= view;
        }
        if (!cell.isEmpty())
            r = QRect(r.topLeft() + cell.topLeft(), cell.size());
        else
            r.setHeight(std::min(r.height(), page->visibleHeight() - framePx(340)));
    }
    const int w = page->visibleWidth() - framePx(340);
    const int h = page->visibleHeight() - framePx(340);
    auto fit = [](int pos, int low, int high, int extent) {
        if (low >= pos && pos + extent >= high)
            return pos;
        const int moved = high - extent;
        return moved < pos ? low : moved;
    };
    // Sideways the page moves only for a control not wholly in view, and one
    // wider than the view shows its left edge: a margin kept on the right
    // would cut off the page's left column for nothing.
    int x = page->hPosition();
    const int left = r.left(), right = r.right() + 1;
    if (left < x || right > x + page->visibleWidth())
        x = right - left > w ? left : fit(x, left, right, w);
    const int y = fit(page->vPosition(), r.top(), r.bottom() + 1, h);
    if (x != page->hPosition())
        page->setHPosition(x);
    if (y != page->vPosition())
        page->setVPosition(y);
}

// --- focus --------------------------------------------------------------------------

void ReportScreenFrame::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    QWidget* control = ctl::controlOf(now);
    if (!switches_.numbersFollowFocus && qobject_cast<ctl::ImNumber*>(control))
        return;
    // Back from another screen or window: the property window shows this
    // screen's field again, also when it is the field that had the focus.
    const bool arrived = !old || !isAncestorOf(old);
    if (fieldOf(control)) {
        if (arrived && control == lastFocused_)
            showProperty(control);
        fieldFocused(control);
    } else if (arrived) {
        if (qobject_cast<SpreadGrid*>(control))
            loadProperty(QString(), QString(), QString());
        else
            showActiveProperty(true);
    }
}

void ReportScreenFrame::fieldFocused(QWidget* control)
{
    if (control == lastFocused_ && switches_.propertyWindow)
        return;
    lastFocused_ = control;
    ScrollToControl(control);
    showProperty(control);
    followProperty(control);
}

void ReportScreenFrame::showProperty(QWidget* control)
{
    loadProperty(control->toolTip(), ctl::tag(control), controlValueText(control));
}

void ReportScreenFrame::followProperty(QWidget* control)
{
    // The shown value (and the formula its compute leaves) follows the field's
    // own edits; connected after the compute, so the compute has run.
    disconnect(propertyEdits_);
    const auto follow = [this, control] {
        if (control == lastFocused_ && ctl::controlOf(QApplication::focusWidget()) == control)
            showProperty(control);
    };
    if (auto* e = qobject_cast<ctl::ImEdit*>(control))
        propertyEdits_ = connect(e, &ctl::ImEdit::changed, this, follow);
    else if (auto* c = qobject_cast<ctl::ComboBox*>(control))
        propertyEdits_ = connect(c, &ctl::ComboBox::click, this, follow);
    else if (auto* c = qobject_cast<ctl::CheckBox*>(control))
        propertyEdits_ = connect(c, &ctl::CheckBox::changed, this, follow);
}

bool ReportScreenFrame::isActiveScreen() const
{
    // Under the main window only the active sub-window's screen speaks.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

void ReportScreenFrame::followActivation()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (activation_ || !sub || !sub->mdiArea())
        return;
    // A switch between screens may leave the focus where it was in each: the
    // sub-window's activation is what tells this screen it is the one shown.
    activation_ = connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* now) {
        if (now && now == parentWidget())
            showActiveProperty();
    });
}

void ReportScreenFrame::showActiveProperty(bool focused)
{
    if (!focused && !isActiveScreen())
        return;
    QWidget* field = lastFocused_;
    if (field && fieldOf(field))
        showProperty(field);
    else
        loadProperty(QString(), QString(), QString());
}

void ReportScreenFrame::loadProperty(const QString& comment, const QString& formula, const QString& value)
{
    if (!switches_.propertyWindow)
        return;
    DocumentSession::instance().showFieldProperty(comment, formula, value);
}

void ReportScreenFrame::BindGrid(SpreadGrid* grid, ClaSpread& spread)
{
    if (std::find(boundGrids_.begin(), boundGrids_.end(), grid) != boundGrids_.end())
        return;
    boundGrids_.push_back(grid);
    // A grid or cell reached by the mouse is under the pointer already:
    // moving the page then would take the release away from the pressed cell
    // (a button cell would not act, a double click would open another cell).
    connect(grid, &SpreadGrid::gotFocus, this, [this, grid] {
        if (!windowReturning_ && !mouseHeld())
            ScrollToControl(grid, grid->activeCol(), grid->activeRow());
        ime_.SetIMEMode(false);
    });
    connect(grid, &SpreadGrid::leaveCell, this, [this, grid](int, int, int col, int row, bool&) {
        cellEntered(grid, col, row, !mouseHeld());
    });
    connect(grid, &SpreadGrid::textTipFetch, this, [&spread](int col, int row, QString& tip) {
        if (col >= 1 && row >= 1 && spread.grid())
            tip = spread.CellToolTipText(col, row);
    });
}

bool ReportScreenFrame::mouseHeld()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

bool ReportScreenFrame::wholeInView(QWidget* control) const
{
    // Cut only by the scroll areas, as the pick list judges its field.
    const ctl::ShownPart part = ctl::shownPart(control, this);
    return !part.shown.isEmpty() && part.shown == part.full;
}

void ReportScreenFrame::cellEntered(SpreadGrid* grid, int col, int row, bool scroll)
{
    if (col < 1 || row < 1)
        return;
    if (scroll)
        ScrollToControl(grid, col, row);
    // A cell has no comment, formula or value of its own to show.
    loadProperty(QString(), QString(), QString());
    SetSpreadIME(grid, col, row, ime_);
}

void ReportScreenFrame::EnterGridCell(SpreadGrid* grid, int col, int row)
{
    if (!grid || col < 1 || row < 1)
        return;
    cellEntered(grid, col, row);
    // The list follows a focused grid's cells by itself; otherwise it is told.
    if (pick_->CurrentField() != grid)
        pick_->FieldFocused(grid);
}

void ReportScreenFrame::walkGridsOnEnter()
{
    for (SpreadGrid* grid : findChildren<SpreadGrid*>()) {
        // A screen opened inside this one walks its own grids.
        QWidget* owner = grid->parentWidget();
        while (owner && !qobject_cast<ReportScreenFrame*>(owner))
            owner = owner->parentWidget();
        if (owner != this || std::find(enterGrids_.begin(), enterGrids_.end(), grid) != enterGrids_.end())
            continue;
        enterGrids_.emplace_back(grid);
        // The grid raises the key after an edit is committed, so a typed cell
        // is written before the move; a screen's own handler may take it first.
        connect(grid, &SpreadGrid::keyDown, this, [this, grid](int& key, int shift) {
            if (key != 13 || (shift & 2))
                return;  // Ctrl+Enter stays with the grid: a line break in a multi-line cell
            key = 0;
            gridEnter(grid);
        });
    }
}

void ReportScreenFrame::gridEnter(SpreadGrid* grid)
{
    const int col = grid->activeCol();
    const int row = grid->activeRow();
    // The next visible cell, the next row's first, then the next field.
    if (moveOn(grid, true) == grid && (grid->activeCol() != col || grid->activeRow() != row))
        EnterGridCell(grid, grid->activeCol(), grid->activeRow());
}

QWidget* ReportScreenFrame::moveOn(QWidget* from, bool grid)
{
    focus_.NextControls(from, grid);
    QWidget* now = focus_.CurrentControl();
    if (!now || now == from)
        return now;
    // A grid that Enter comes to is walked from its first visible cell, not
    // from wherever it was left.
    if (auto* g = qobject_cast<SpreadGrid*>(now)) {
        int col = 1, row = 1;
        while (col < g->maxCols() && g->isColHidden(col))
            ++col;
        while (row < g->maxRows() && g->isRowHidden(row))
            ++row;
        if (col <= g->maxCols() && row <= g->maxRows()) {
            g->setActiveCell(col, row);
            EnterGridCell(g, col, row);
        }
    }
    EnterReached(from, now);
    return now;
}

void ReportScreenFrame::EnterReached(QWidget* from, QWidget* now)
{
    (void)from;
    auto* g = qobject_cast<SpreadGrid*>(now);
    ScrollToControl(now, g ? g->activeCol() : 0, g ? g->activeRow() : 0);
    markJumpOf(now);
}

void ReportScreenFrame::markJumpOf(QWidget* control)
{
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i].page->isAncestorOf(control))
            continue;
        if (int(i) == selectedJump_)
            return;
        if (ctl::SSPanel* before = JumpButton(selectedJump_))
            setJumpColours(before, false);
        if (ctl::SSPanel* b = JumpButton(int(i)))
            setJumpColours(b, true);
        selectedJump_ = int(i);
        return;
    }
}

void ReportScreenFrame::JoinEnterOrder(QWidget* control)
{
    ctl::setTabIndex(control, nextTab_++);
}

void ReportScreenFrame::fieldChanged(QWidget* control)
{
    if (!loaded_)
        return;
    ScopedFlag computing(loaded_, false);
    const QPointer<QWidget> was = changing_;
    changing_ = control;
    try {
        Compute(control);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    changing_ = was;
}

void ReportScreenFrame::ReplacesTyping(ctl::ImNumber* box)
{
    replacesTyping_.emplace_back(box);
}

bool ReportScreenFrame::ShowNumber(ctl::ImNumber* box, bool empty, double value)
{
    if (!box)
        return false;
    // The user's own typing is never written over while it is being computed,
    // unless the box shows a sum that takes no typing.
    if (box == changing_ && box->hasFocus() &&
        std::find(replacesTyping_.begin(), replacesTyping_.end(), box) == replacesTyping_.end())
        return true;
    const auto over = std::find(unshown_.begin(), unshown_.end(), box);
    if (empty || (value >= box->minValue() && value <= box->maxValue())) {
        if (over != unshown_.end())
            unshown_.erase(over);
        if (empty) {
            if (!box->isEmpty())
                box->clearControl();
        } else if (box->isEmpty() || box->value() != value) {
            box->setValue(value);
        }
        return true;
    }
    if (!box->isEmpty())
        box->clearControl();
    ctl::setTag(box, QString());
    if (over == unshown_.end()) {
        std::erase_if(unshown_, [](const QPointer<QWidget>& p) { return p.isNull(); });
        const bool first = unshown_.empty();
        unshown_.emplace_back(box);
        if (first)
            ShowErrMsg(vb::VbError(vb::ErrInvalidProperty, vb::errorDescription(vb::ErrInvalidProperty)));
    }
    return false;
}

void ReportScreenFrame::LimitTexts(const TableRecord& record, const std::map<int, const char*>& columns)
{
    for (const auto& [index, name] : columns) {
        const QString column = QString::fromLatin1(name);
        if (ctl::ImText* t = ImText1.value(index))
            t->setMaxLength(record.ColType(column) == QLatin1String("String") ? record.FieldLength(column) : 0);
    }
}

void ReportScreenFrame::limitRowTexts()
{
    if (!row_)
        return;
    for (const Field& f : fields_)
        if (auto* t = qobject_cast<ctl::ImText*>(f.control.data()); t && f.kind == FieldKind::Text && !f.column.isEmpty())
            t->setMaxLength(row_->TextLength(f.column));
}

// --- steps ----------------------------------------------------------------------------

QString ReportScreenFrame::StepKey()
{
    if (!switches_.stepPrefix.isEmpty())
        return switches_.stepPrefix + QString::number(node_);
    std::int32_t root = 0;
    if (hdb_ && hdb_->isOpen())
        root = GetParentNo(*hdb_, report_, 0);
    return QStringLiteral("$") + QString::number(root);
}

void ReportScreenFrame::sspMove_Click(int index)
{
    try {
        // A file lost under the screen is opened again before the step is
        // read from it, as for a save: its old refusal is not shown again.
        if (hdb_ && hdb_->isLost()) {
            openDatabases();
            if (!hdb_ || !hdb_->isOpen())
                return;  // the one opener has said why
        }
        QWidget* tree = FindLoadedForm(QStringLiteral("frmMenu"));
        if (!CallFormMethod(tree, index == 0 ? "PrevStep" : "NextStep", {StepKey()}))
            PutStatusBar(QStringLiteral("物件エクスプローラが開かれていません。"));
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

void ReportScreenFrame::cmdStep_Click()
{
    if (!stepWindow_) {
        if (!IsFormClassRegistered(QStringLiteral("frmStep")))
            return;
        stepWindow_ = NewFormByName(QStringLiteral("frmStep"));
    }
    CallFormMethod(stepWindow_, "ShowForm", {step_});
}

// --- edit menu and master buttons ----------------------------------------------------

void ReportScreenFrame::ShowEditMenu(const QPoint& globalPos, bool refresh)
{
    if (refresh) {
        const std::int32_t kind = CurrentMasterIndex();
        QWidget* active = ctl::controlOf(QApplication::focusWidget());
        MenuAction(QStringLiteral("マスタ表示(&M)"))->setEnabled(kind > 0);
        MenuAction(QStringLiteral("マスタへ逆登録"))->setEnabled(kind > 0 && !qobject_cast<ctl::ImNumber*>(active));
        MenuAction(QStringLiteral("貼り付け(&V)"))->setEnabled(!QApplication::clipboard()->text().isEmpty());
    }
    MenuAction(QStringLiteral("置換文字列(&R)..."))->setVisible(switches_.repTextItem);
    menu_->popup(globalPos);
}

void ReportScreenFrame::bindEditMenus()
{
    const auto own = [this](QWidget* w) {
        QWidget* owner = w->parentWidget();
        while (owner && !qobject_cast<ReportScreenFrame*>(owner))
            owner = owner->parentWidget();
        return owner == this && w->window() == window();
    };
    // Boxes the screen made beside the declared fields (the tables' totals)
    // are right-clicked like any other where every box shows the menu.
    if (switches_.textMenu && switches_.numberMenu == Switches::NumberMenu::Refreshed)
        for (ctl::ImEdit* box : findChildren<ctl::ImEdit*>())
            if (own(box))
                bindEditMenu(box);
    // Where the family leaves the right button to the screen, a cell's editor keeps its own menu.
    if (switches_.gridMenu == Switches::GridMenu::None)
        return;
    for (SpreadGrid* grid : findChildren<SpreadGrid*>()) {
        if (!own(grid) || std::find(menuGrids_.begin(), menuGrids_.end(), grid) != menuGrids_.end())
            continue;
        menuGrids_.emplace_back(grid);
        connect(grid, &SpreadGrid::rightClick, this, [this, grid](int col, int row) { gridRightClick(grid, col, row); });
    }
}

void ReportScreenFrame::bindEditMenu(ctl::ImEdit* box)
{
    if (box->property(kEditMenuBound).toBool())
        return;
    box->setProperty(kEditMenuBound, true);
    box->setShowContextMenu(false);
    connect(box, &ctl::ImEdit::mouseDown, this, [this, box](int button, int, int, int) {
        if (button == kFrameRightButton)
            boxRightClick(box);
    });
}

void ReportScreenFrame::boxRightClick(ctl::ImEdit* box)
{
    using NumberMenu = Switches::NumberMenu;
    if (!qobject_cast<ctl::ImNumber*>(box)) {
        if (switches_.textMenu)
            ShowEditMenu(QCursor::pos(), true);
    } else if (switches_.numberMenu == NumberMenu::Refreshed) {
        ShowEditMenu(QCursor::pos(), true);
    } else if (switches_.numberMenu == NumberMenu::WithMaster && pick_->CurrentField()) {
        ShowEditMenu(QCursor::pos(), false);
    }
}

void ReportScreenFrame::gridRightClick(SpreadGrid* grid, int col, int row)
{
    using GridMenu = Switches::GridMenu;
    if (switches_.gridMenu == GridMenu::None || !grid->isEnabled())
        return;
    // A cell being edited keeps its editor: the grid has the focus already.
    QWidget* focused = QApplication::focusWidget();
    if (focused != grid && !grid->isAncestorOf(focused))
        grid->setFocus(Qt::MouseFocusReason);
    // Entered as the user's move: the screen's and the frame's cell entry run.
    if (col != grid->activeCol() || row != grid->activeRow())
        grid->enterCell(col, row);
    ShowEditMenu(QCursor::pos(), switches_.gridMenu == GridMenu::Refreshed);
}

void ReportScreenFrame::mnuEditMstShow_Click()
{
    QPointer<QWidget> field = pick_->CurrentField();
    if (auto* grid = qobject_cast<SpreadGrid*>(field.data())) {
        showGridMaster(grid);
        return;
    }
    auto* number = qobject_cast<ctl::ImNumber*>(field.data());
    if (masterpick::ShowAndPut(catalogue_, count_, CurrentMasterIndex(), field, number != nullptr, focus_,
                               mdb_.get())
            == masterpick::Put::Code
        && field) {
        NumberEnter(ImNumber1.indexOf(number));
        pick_->Close();
    }
}

void ReportScreenFrame::showGridMaster(SpreadGrid* grid)
{
    const int col = grid->activeCol();
    const int row = grid->activeRow();
    const std::int32_t kind = CurrentMasterIndex();
    if (kind <= 0)
        return;
    // The editor takes the focus, which ends the cell's editing: where the caret stood is kept.
    const bool editing = grid->editMode();
    const int selStart = editing ? grid->selStart() : 0;
    const int selLength = editing ? grid->selLength() : 0;
    QPointer<SpreadGrid> guard = grid;
    const QString chosen = masterpick::PickText(catalogue_, count_, kind);
    if (!guard)
        return;
    grid->setFocus(Qt::OtherFocusReason);
    if (chosen.isEmpty())
        return;
    if (grid->activeCol() != col || grid->activeRow() != row)
        grid->setActiveCell(col, row);
    if (editing) {
        if (!grid->editMode()) {
            grid->setEditMode(true);
            grid->setSelStart(selStart);
            grid->setSelLength(selLength);
        }
        // The cell's own change follows when its editing ends.
        grid->setSelText(chosen);
        return;
    }
    grid->setTextAt(col, row, chosen);
    GridCellPicked(grid, col, row);
}

void ReportScreenFrame::mnuEditMstAdd_Click()
{
    const std::int32_t kind = CurrentMasterIndex();
    QWidget* field = pick_->CurrentField();
    if (kind <= 0 || qobject_cast<ctl::ImNumber*>(field))
        return;
    masterpick::AddText(mdb_.get(), catalogue_[size_t(kind)].Table, field, *pick_,
                        [](const std::exception& ex) { ShowErrMsg(ex); });
}

void ReportScreenFrame::mnuEditRepText_Click()
{
    QWidget* target = ctl::controlOf(QApplication::focusWidget());
    if (target && isAncestorOf(target))
        ShowRepText(target);
}

void ReportScreenFrame::hideButtonsWithoutField()
{
    // A master or phrase button whose text box the screen does not have
    // would act on nothing.
    for (const auto& [button, text] : dropTargets_)
        if (!ImText1.value(text))
            if (ctl::SSCommand* b = cmdDrop.value(button))
                b->hide();
    for (const auto& [button, text] : repTextTargets_)
        if (!ImText1.value(text))
            if (ctl::SSCommand* b = cmdRepText.value(button))
                b->hide();
}

void ReportScreenFrame::cmdDrop_Click(int index)
{
    for (size_t i = 0; i < dropTargets_.size(); ++i) {
        if (dropTargets_[i].first != index)
            continue;
        ctl::ImText* field = ImText1.value(dropTargets_[i].second);
        if (!field)
            return;
        const QString chosen = masterpick::PickText(catalogue_, count_, FindMstIndex(catalogue_, count_, dropMasters_[i]));
        if (field && !chosen.isEmpty())
            field->setSelText(chosen);
        return;
    }
}

void ReportScreenFrame::cmdRepText_Click(int index)
{
    for (const auto& [button, text] : repTextTargets_) {
        if (button == index) {
            if (ctl::ImText* field = ImText1.value(text))
                ShowRepText(field);
            return;
        }
    }
}
