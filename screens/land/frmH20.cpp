/*
 * Edits the land overview of one report node on three pages: sentence fields, a grid of lot
 * numbers, and further sentence fields. The model's tables describe the fields and buttons, and
 * the chosen land kind decides which of them are shown or enabled. Loading goes from the database
 * to the row, then to the controls and the grid; saving runs the other way. Save_Data() decides
 * beforehand whether the lots are written, SaveRecords() writes them, and a lot error is kept in
 * members until the save has ended.
 */
#include "screens/land/frmH20.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTGroup.h"
#include "screens/general/QuickInputCall.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

namespace {

using H20Kind = ReportScreenFrame::FieldKind;

const QString kH20BreakNote = QStringLiteral("※改行は[Ctrl]+{Enter]");
// The lot number is the only column left unlocked. It has to remain the last one, since
// LoadKakutiGrid() locks the columns before it.
constexpr int kH20KakutiCol = 5;
constexpr int kH20KakutiLength = 20;

const frmH20Model::TextField& h20Field(int index)
{
    // An index missing from the table ends in error 340, Visual Basic's error for a control array
    // element that does not exist, so a wrong number in the layout below shows up when the screen
    // is built.
    for (const frmH20Model::TextField& f : frmH20Model::TextFields())
        if (f.index == index)
            return f;
    throw vb::VbError(340, QStringLiteral("ImText2(%1)").arg(index));
}

}  // namespace

frmH20::frmH20(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH20"), QStringLiteral("土地の概況"),
                        QStringLiteral("ホーム > 評価書 > 土地の概況"), 3, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP4$");
    switches().repTextItem = false;  // no phrase fields
    switches().initMode = 0;  // the grid is emptied by its own loader
    // Loading advances the bar twice, once in LoadRecords() and once in LoadKakutiGrid().
    switches().progressMax = 2;
    // The row must exist before any load or save, as both dereference Row().
    SetRow(std::make_unique<ScreenRow>(frmH20Model::NewRow()));

    // The field's heading line (label, note, buttons, break note) and the field below it.
    auto text = [this](int index) {
        const frmH20Model::TextField& f = h20Field(index);
        ctl::ImText* t = AddText(index, QString::fromLatin1(f.column), f.master, f.comment, true);
        // The sentence fields share one object name and are told apart by their index in ImText2.
        t->setObjectName(QStringLiteral("ImText2"));
        t->setMinimumWidth(700);
        return t;
    };
    auto dropButton = [this](int index) {
        // The layout gives only the button number; the master and the field it fills come from the
        // table that ShowTotiKbnFields() also uses to enable it.
        for (const frmH20Model::DropButton& b : frmH20Model::DropButtons()) {
            if (b.index != index)
                continue;
            ctl::SSCommand* c = AddDropButton(index, b.master, b.field);
            c->setObjectName(QStringLiteral("cmdDrop2"));
            c->setToolTip(QStringLiteral("マスタ表示"));
            return c;
        }
        throw vb::VbError(340, QStringLiteral("cmdDrop2(%1)").arg(index));
    };
    auto dialogButton = [this](int index) {
        auto* c = cmdDialog2.add(index, new ctl::SSCommand(QStringLiteral("簡易入力")));
        c->setToolTip(QStringLiteral("簡易入力画面入力します"));
        ctl::setTabStop(c, false);
        // With no focus policy a click does not take the focus away from the field being edited.
        c->setFocusPolicy(Qt::NoFocus);
        connect(c, &QPushButton::clicked, this, [this, index] { cmdDialog2_Click(index); });
        return c;
    };
    auto heading = [this](const frmH20Model::TextField& f, std::initializer_list<QWidget*> buttons) {
        auto* head = new QHBoxLayout;
        head->setSpacing(4);
        // An empty label or note adds no widget, so it leaves no gap; the stretch after them
        // pushes the buttons and the break note to the right.
        if (!f.label.isEmpty())
            head->addWidget(PageLabel(f.label));
        if (!f.note.isEmpty())
            head->addWidget(PageLabel(f.note));
        head->addStretch(1);
        for (QWidget* b : buttons)
            head->addWidget(b);
        head->addWidget(PageLabel(kH20BreakNote));
        return head;
    };
    // Takes two grid rows and moves r past them; a negative dialog number means no quick-input
    // button. On page 1 the land-kind line uses row 0, so the first block puts its heading in row
    // 1 and its field in row 2 and leaves r1 at 3.
    auto block = [&](QGridLayout* g, int& r, int index, int drop, int dialog) {
        const frmH20Model::TextField& f = h20Field(index);
        ctl::ImText* t = text(index);
        auto* head = dialog >= 0 ? heading(f, {dropButton(drop), dialogButton(dialog)}) : heading(f, {dropButton(drop)});
        g->addLayout(head, r++, 0, 1, 2);
        g->addWidget(t, r++, 0, 1, 2);
    };

    // Page 1: land kind, print switch, location, neighbourhood, nature, public law.
    QGridLayout* g1 = AddPage(QStringLiteral("1 土地概況①"));
    int r1 = 0;
    {
        // The land kind is bound by its list position, and TotiKbn() returns that same position,
        // so reordering the list would change the meaning of stored values.
        ctl::ComboBox* kbn = AddCombo(0, QString::fromLatin1(ClsTGroup::name("F_TOTI_KBN")), H20Kind::ListIndex,
                                      frmH20Model::TotiKbnList(), QString(), false);
        kbn->setFixedWidth(180);
        connect(kbn, &ctl::ComboBox::click, this, [this] { Combo1_Click(0); });
        ctl::CheckBox* print = AddCheck(3, QString::fromLatin1(ClsTGroup::name("F_CHK_PRINT")),
                                        QStringLiteral("「土地の概況」は印字しない"), QString());
        print->setObjectName(QStringLiteral("Check2"));
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(PageLabel(QStringLiteral("書式：")));
        line->addWidget(kbn);
        line->addWidget(PageLabel(QStringLiteral("←書式を決定")));
        line->addSpacing(40);
        line->addWidget(print);
        line->addStretch(1);
        g1->addLayout(line, r1++, 0, 1, 2);
    }
    block(g1, r1, 1, 17, 7);
    block(g1, r1, 6, 16, -1);
    block(g1, r1, 9, 10, 4);
    {
        // The items on the left, the contents on the right, line facing line.
        const frmH20Model::TextField& items = h20Field(frmH20Model::kKohoItemsField);
        const frmH20Model::TextField& contents = h20Field(frmH20Model::kKohoContentsField);
        // This copy keeps the label but has an empty note, because the two notes are placed under
        // their own boxes below instead of in the shared heading.
        auto* head = heading(frmH20Model::TextField{items.index, items.column, items.page, items.label, QString(),
                                                    QString(), QString()},
                             {dropButton(9), dialogButton(frmH20Model::kKohoButton)});
        g1->addLayout(head, r1++, 0, 1, 2);
        ctl::ImText* left = text(items.index);
        ctl::ImText* right = text(contents.index);
        left->setMinimumWidth(200);
        left->setMaximumWidth(240);
        right->setMinimumWidth(480);
        // Only the right-hand box advances r1, which keeps both boxes in one row and both notes in
        // the next.
        g1->addWidget(left, r1, 0);
        g1->addWidget(right, r1++, 1);
        g1->addWidget(PageLabel(items.note), r1, 0);
        g1->addWidget(PageLabel(contents.note), r1++, 1);
        g1->setColumnStretch(1, 1);
    }

    // Page 2: the unified lots.
    QGridLayout* g2 = AddPage(QStringLiteral("2 一体画地設定"));
    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(720, 300);
    BindGrid(grid_, spread_);
    JoinEnterOrder(grid_);
    g2->addWidget(grid_, 0, 0);

    // Page 3: area, lot conditions, roads, use, supply, notes.
    QGridLayout* g3 = AddPage(QStringLiteral("3 土地概況②"));
    int r3 = 0;
    {
        auto* line = new QHBoxLayout;
        line->addWidget(PageLabel(QStringLiteral("地積合計：")));
        lblChiseki_ = PageLabel(QString());
        lblChiseki_->setObjectName(QStringLiteral("lblChiseki"));
        lblChiseki_->setMinimumWidth(160);
        line->addWidget(lblChiseki_);
        line->addStretch(1);
        g3->addLayout(line, r3++, 0, 1, 2);
    }
    // The arguments after the row are the field, its drop button and its quick-input button. These
    // are three separate numberings: field 10 goes with drop button 15 and dialog button 2.
    block(g3, r3, 10, 15, 2);
    block(g3, r3, 11, 14, 0);
    block(g3, r3, 12, 13, -1);
    block(g3, r3, 15, 12, 3);
    block(g3, r3, 4, 3, -1);
    block(g3, r3, 0, 0, -1);
    block(g3, r3, 3, 2, 5);
    block(g3, r3, 2, 1, 6);
    block(g3, r3, 17, 11, -1);

    // Starts with no land kind chosen. It has to come last, since it looks up the fields and
    // buttons created above.
    ShowTotiKbnFields(-1);
}

int frmH20::TotiKbn() const
{
    ctl::ComboBox* kbn = Combo1.value(0);
    // A missing combo box gives -1, the same value as no selection.
    return kbn ? kbn->listIndex() : -1;
}

void frmH20::Combo1_Click(int index)
{
    if (index == 0)
        ShowTotiKbnFields(TotiKbn());
}

void frmH20::ShowTotiKbnFields(int totiKbn)
{
    // Fields that do not apply are hidden, while their buttons stay in view and are only disabled.
    // A button follows the field named in its table entry, not its own index, and entries without
    // a control are skipped.
    for (const frmH20Model::TextField& f : frmH20Model::TextFields())
        if (ctl::ImText* t = ImText2.value(f.index))
            t->setVisible(frmH20Model::TextFieldShown(f.index, totiKbn));
    for (const frmH20Model::DropButton& b : frmH20Model::DropButtons())
        if (ctl::SSCommand* c = cmdDrop2.value(b.index))
            c->setEnabled(frmH20Model::TextFieldShown(b.field, totiKbn));
    for (const frmH20Model::DialogButton& b : frmH20Model::DialogButtons())
        if (ctl::SSCommand* c = cmdDialog2.value(b.index))
            c->setEnabled(frmH20Model::TextFieldShown(b.field, totiKbn));
    // The sentence pages grow and shrink with their fields, so none is cut off.
    for (int page : {1, 3}) {
        // Page 2 is left out because its lot grid does not depend on the land kind.
        if (ctl::PictureBox* p = Page(page))
            p->resize(p->width(), p->sizeHint().height());
    }
    // Comes after the resizing so that the pages are arranged with their new heights.
    LayoutPages();
}

void frmH20::BeforeClear()
{
    // The area total is a computed label with no column behind it, so it is emptied separately.
    lblChiseki_->clear();
}

void frmH20::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    // The order matters: the row is filled first, the controls are set from it, and only then can
    // the land kind be read back from the combo box to choose the fields.
    frmH20Model::LoadTotiGaikyo(db, Report(), Node(), *Row());
    FieldsFromRow();
    Combo1_Click(0);
    lblChiseki_->setText(frmH20Model::ChisekiText(db, Report(), Node()));
    LoadKakutiGrid(db);
}

void frmH20::AfterLoad()
{
    // Applied once more at the end, so the fields match the loaded land kind even if their
    // visibility was changed after LoadRecords().
    Combo1_Click(0);
}

void frmH20::StartGrids()
{
    spread_.StartObject(grid_);
    const QStringList headings = frmH20Model::KakutiHeadings();
    // The heading list sets the number of columns, but the widths below and the grid code address
    // columns 1 to 5 directly, so the list needs at least five entries.
    spread_.setMaxCols(std::int32_t(headings.size()));
    spread_.setMaxRows(0);
    // Grid columns count from 1 and the list from 0; row 0 is the heading row.
    for (int c = 1; c <= headings.size(); ++c)
        spread_.setCellText(c, 0, vb::Variant(headings[c - 1]));
    spread_.setColWidth(1, 900);
    spread_.setColWidth(2, 1500);
    spread_.setColWidth(3, 2200);
    spread_.setColWidth(4, 1500);
    spread_.setColWidth(kH20KakutiCol, 1800);
}

void frmH20::EndGrids()
{
    spread_.EndObject();
}

void frmH20::LoadKakutiGrid(dao::Database& db)
{
    UpdateProgressBar();
    // Dropping to zero rows first keeps cells of the previously shown node from carrying over into
    // the new rows.
    spread_.setMaxRows(0);
    const std::vector<frmH20Model::KakutiRow> rows = frmH20Model::LoadKakutiGrid(db, Report(), Node());
    spread_.setMaxRows(std::int32_t(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const frmH20Model::KakutiRow& k = rows[size_t(i)];
        // Row 0 holds the headings, so rows[0] goes into grid row 1.
        const int row = i + 1;
        spread_.setCellText(1, row, vb::Variant(QString::number(k.code)));
        spread_.setCellText(2, row, vb::Variant(k.kindLabel));
        spread_.setCellText(3, row, vb::Variant(k.number));
        spread_.setCellText(4, row, vb::Variant(QString::number(k.kind)));
        // Limits the typed lot number to 20 characters of the ASCII set.
        spread_.SetupCellTypeEdit(kH20KakutiCol, row, 0, kH20KakutiLength, spread::CharSetAscii, spread::CaseDefault);
        spread_.setCellText(kH20KakutiCol, row, vb::Variant(k.kakutiNo));
    }
    // Only the lot number is typed; the code and the kind are what the save needs.
    for (int c = 1; c < kH20KakutiCol; ++c)
        spread_.setCellLock(c, -1, true);
}

std::vector<frmH20Model::KakutiRow> frmH20::GridRows() const
{
    std::vector<frmH20Model::KakutiRow> rows;
    // With no grid attached there is nothing to read, and the caller gets an empty list.
    if (!spread_.grid())
        return rows;
    for (std::int32_t r = 1; r <= spread_.MaxRows(); ++r) {
        frmH20Model::KakutiRow k;
        // The columns must mirror LoadKakutiGrid(). Code and kind were written there as decimal
        // text, so toInt() restores them; text that is not a number would become 0.
        k.code = spread_.CellText(1, r).toInt();
        k.kindLabel = spread_.CellText(2, r);
        k.number = spread_.CellText(3, r);
        k.kind = spread_.CellText(4, r).toInt();
        k.kakutiNo = spread_.CellText(kH20KakutiCol, r);
        rows.push_back(k);
    }
    return rows;
}

void frmH20::Save_Data()
{
    // These members carry the state between this method and SaveRecords(), so what an earlier save
    // left is cleared first.
    saveLots_ = false;
    lotError_.clear();
    lotErrorNo_ = 0;
    // The lots are checked only with a report, a node, a successful load and an open database.
    // Otherwise, or when the check returns false, saveLots_ is false and SaveRecords() writes the
    // overview without the lots.
    if (Report() != 0 && Node() != 0 && !LoadFailed() && ReportDb() && ReportDb()->isOpen())
        saveLots_ = frmH20Model::CheckKakutiNoEntered(GridRows());
    ReportScreenFrame::Save_Data();
    // Reset so that a SaveRecords() call not prepared by this method does not write the lots.
    saveLots_ = false;
    // Shown once the save has ended, outside its transaction.
    if (lotErrorNo_ != 0) {
        // Copied before it is cleared, because the box still needs the number. If the lot write
        // raised error 5, lotErrorNo_ is 5 here, the box shows 5 with its text, and the member is
        // already back at 0.
        const int number = lotErrorNo_;
        lotErrorNo_ = 0;  // a save run again within this one (the user's yes) has shown its own
        ShowErrMsg(number, lotError_);
    }
}

void frmH20::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Takes over the typed values first, since SaveTotiGaikyo() is given the row and not the
    // controls.
    FieldsToRow();
    frmH20Model::SaveTotiGaikyo(db, Report(), Node(), *Row());
    if (!saveLots_)
        return;
    // A failing write-back leaves the tree and the lot rows as they were; the
    // overview is saved all the same.
    try {
        frmH20Model::SaveKakutiLots(db, Report(), Node(), GridRows());
    } catch (const vb::VbError& e) {
        // Nothing is thrown on, so the caller goes on as after a successful write; the stored
        // number is the only sign of the failure. A VbError keeps its own number, while other
        // exceptions are reported as ErrInvalidCall.
        lotErrorNo_ = e.number();
        lotError_ = e.description();
    } catch (const std::exception& e) {
        lotErrorNo_ = vb::ErrInvalidCall;
        lotError_ = QString::fromLocal8Bit(e.what());
    }
}

void frmH20::cmdDialog2_Click(int index)
{
    const frmH20Model::DialogButton* button = frmH20Model::FindDialogButton(index);
    if (!button)
        return;
    try {
        // The dialogs list the lots as this save writes them into the tree.
        // Its box said why; the dialog would list other lots than the screen.
        if (button->savesFirst && !SavedReportDb())
            return;
        // The same button can open different dialogs, as the class depends on the current land
        // kind too.
        const QString dialog = frmH20Model::DialogClass(index, TotiKbn());
        // The ordinary dialogs serve a single field, so the shared call handles them; the
        // public-law button fills two and continues below.
        if (index != frmH20Model::kKohoButton) {
            CallQuickInput(ImText2.value(button->field), dialog, Folder(), Report(), Node(), button->mode);
            return;
        }
        // The public-law dialogs take the items and hand them back with the contents.
        if (!IsFormClassRegistered(dialog))
            return;
        ctl::ImText* items = ImText2[frmH20Model::kKohoItemsField];
        ctl::ImText* contents = ImText2[frmH20Model::kKohoContentsField];
        QWidget* form = NewFormByName(dialog);
        if (!form)
            return;
        QVariant result;
        // Starts with the present items, so they stay unchanged if the form has no Komoku method.
        QVariant komoku = items->text();
        CallFormMethod(form, "ShowForm", {Folder(), Report(), Node(), items->text(), contents->text()}, &result);
        if (HasFormMethod(form, "Komoku"))
            CallFormMethod(form, "Komoku", {}, &komoku);
        // Released only after Komoku has been read, because the items come from the form itself.
        ReleaseForm(form);
        // An empty sentence leaves both fields as they were, so items edited in the dialog are
        // dropped with it.
        if (result.toString().isEmpty())
            return;
        // Both fields are replaced together, since each item line belongs to the contents line
        // beside it.
        items->setText(komoku.toString());
        contents->setText(result.toString());
    } catch (const std::exception& e) {
        // Errors from the save or the dialog end in a box here, because Qt does not support
        // exceptions passing out of a slot.
        ShowErrMsg(e);
    }
}
