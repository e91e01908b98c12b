/*
 * Edits the roads that a group of lots faces in a fixed-size grid and turns them, with the ticked
 * lots, into one sentence. Roads() and SetRoads() are the path between the grid and a plain list:
 * loading, saving, composing and the row buttons all use them. Edits in the road grid and both row
 * buttons end in MakeBun(), so the sentence follows the table.
 */
#include "screens/land/frmDlgSetumen.h"

#include "document/MstLookup.h"
#include "document/Touten.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/Variant.h"
#include "screens/general/DialogGrid.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Columns count from 1 because row 0 and column 0 of the grid are its headings; kKijun, the last
// one, also serves as the column count.
enum SetumenCol { kHoui = 1, kYaku, kFukuin, kHoso, kDoro, kKijun };

}  // namespace

frmDlgSetumen::frmDlgSetumen(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgSetumen"), QStringLiteral("接面道路"), LotColumns::Numbers, parent)
{
    SetWithoutLists();
    SetWithoutEnterOrder();
    // The labels are looked up by object name. findChild returns null for an unknown name, and the
    // base wording then stays.
    if (auto* prompt = findChild<QLabel*>(QStringLiteral("Label2_1")))
        prompt->setText(QStringLiteral("幅員・舗装有無・道路の種類を入力して下さい。"));
    if (auto* note = findChild<QLabel*>(QStringLiteral("Label2_0")))
        note->setText(QStringLiteral("※上記表を入力すると自動生成されます"));
    SentenceBox()->setObjectName(QStringLiteral("ImText1_11"));
    SentenceBox()->setToolTip(QStringLiteral("【接面道路】　建築基準法上の道路かどうか明確に記載する。"));

    roads_ = new SpreadGrid(LandFields());
    roads_->setObjectName(QStringLiteral("vaSpread1_1"));
    // The wrapper must be attached to the grid before the sizes, headings and cell types below are
    // set through it.
    road_.StartObject(roads_);
    road_.setMaxCols(kKijun);
    road_.setMaxRows(kSetumenRows);
    const char* heads[] = {"方位", "約", "幅員ｍ", "舗装", "道路の種別", "(建築基準法)"};
    const int widths[] = {700, 500, 800, 1100, 1300, 2600};
    for (int c = kHoui; c <= kKijun; ++c) {
        road_.setCellText(c, 0, vb::Variant(QString::fromUtf8(heads[c - 1])));
        road_.setColWidth(c, widths[c - 1]);
        // The width column is numeric and gets its float type after the loop; the other five
        // become combo boxes.
        if (c == kFukuin)
            continue;
        // The cell type applies to the current column and row, so both are set first; row -1
        // stands for the whole column.
        roads_->setCol(c);
        roads_->setRow(-1);
        roads_->setCellType(spread::TypeComboBox);
        roads_->setTypeComboBoxEditable(true);
    }
    road_.SetupCellTypeFloat(kFukuin, -1, 1, QStringLiteral("999.9"), QStringLiteral("-999.9"), 1, false, false);
    // The changed position is ignored because the sentence depends on all the rows, not just the
    // edited one.
    connect(roads_, &SpreadGrid::change, this, [this](int, int) { MakeBun(); });
    // Both tables switch the input method as the other grid dialogs' do.
    ConnectDialogGrid(this, roads_, road_, Ime());
    if (LotGrid())
        ConnectDialogGrid(this, LotGrid(), LotSpread(), Ime());

    AddFieldRow(QString(), {roads_});
    auto* insert = new QPushButton(QStringLiteral("行挿入"), LandFields());
    insert->setObjectName(QStringLiteral("cmdRow_0"));
    auto* remove = new QPushButton(QStringLiteral("行削除"), LandFields());
    remove->setObjectName(QStringLiteral("cmdRow_1"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these and
    // shift the rows.
    for (QPushButton* b : {insert, remove})
        b->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, &frmDlgSetumen::InsertRoad);
    connect(remove, &QPushButton::clicked, this, &frmDlgSetumen::DeleteRoad);
    AddFieldRow(QString(), {insert, remove, Caption(QString())});
    resize(1000, 520);
}

frmDlgSetumen::~frmDlgSetumen() = default;

void frmDlgSetumen::BeforeLoad()
{
    // The lists come in the order the database gives them, as the grid's
    // combo lists always did.
    dao::Database* mdb = MasterDb();
    // Without an open master database the combo lists stay unfilled; the cells are editable, so
    // text can still be typed.
    if (!mdb || !mdb->isOpen())
        return;
    struct List {
        int col;
        const char* table;
        bool withName;
        int column;
    };
    const List lists[] = {{kHoui, "T_HOUI", false, 0},        {kYaku, "T_YAKU", false, 0},
                          {kHoso, "T_HOSO", true, 0},         {kDoro, "T_DORO_SHURUI", false, 2},
                          {kKijun, "T_KENTIKU_KIJUN", false, 0}};
    for (const List& l : lists)
        road_.setCellCboData(l.col, -1, GetMstList(*mdb, QString::fromLatin1(l.table), 0, l.withName, l.column));
}

std::vector<SetumenRoad> frmDlgSetumen::Roads() const
{
    // The result has kSetumenRows entries, blank rows included, with grid row r at index r - 1.
    // InsertRoad() and DeleteRoad() rely on that fixed length.
    std::vector<SetumenRoad> out;
    for (int r = 1; r <= kSetumenRows; ++r)
        out.push_back({road_.CellText(kHoui, r), road_.CellText(kYaku, r), road_.CellValue(kFukuin, r),
                       road_.CellText(kHoso, r), road_.CellText(kDoro, r), road_.CellText(kKijun, r)});
    return out;
}

void frmDlgSetumen::SetRoads(const std::vector<SetumenRoad>& roads)
{
    for (int r = 1; r <= kSetumenRows; ++r) {
        // A short list leaves blank roads in the remaining rows, which clears what an earlier
        // group had there; entries beyond kSetumenRows are ignored.
        const SetumenRoad x = r <= static_cast<int>(roads.size()) ? roads[static_cast<std::size_t>(r - 1)] : SetumenRoad{};
        roads_->setTextAt(kHoui, r, x.houi);
        roads_->setTextAt(kYaku, r, x.yaku);
        roads_->setNumberAt(kFukuin, r, x.fukuin);
        roads_->setTextAt(kHoso, r, x.hoso);
        roads_->setTextAt(kDoro, r, x.doro);
        roads_->setTextAt(kKijun, r, x.kijun);
    }
}

void frmDlgSetumen::InsertRoad()
{
    const int r = roads_->activeRow();
    if (r >= 1 && r < kSetumenRows) {
        std::vector<SetumenRoad> rows = Roads();
        // With eight rows and row 3 current, the blank goes to index 2, the old row 3 becomes row
        // 4, and the resize from nine back to eight drops the old row 8.
        rows.insert(rows.begin() + (r - 1), SetumenRoad{});
        rows.resize(kSetumenRows);
        SetRoads(rows);
    }
    MakeBun();
}

void frmDlgSetumen::DeleteRoad()
{
    const int r = roads_->activeRow();
    // The question comes first in the condition, so it is asked even when no valid row is current;
    // the range test then guards the erase.
    if (ui::msgBox(QStringLiteral("現在の行を削除します。よろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel) == ui::MsgResult::Ok &&
        r >= 1 && r <= kSetumenRows) {
        std::vector<SetumenRoad> rows = Roads();
        rows.erase(rows.begin() + (r - 1));
        // Refills the list to its fixed length: deleting row 3 of eight moves row 4 up to 3 and
        // leaves row 8 blank.
        rows.push_back(SetumenRoad{});
        SetRoads(rows);
    }
    MakeBun();
}

QString frmDlgSetumen::ComposeBun()
{
    return MakeSetumenBun(LotTicks(), Roads());
}

QString frmDlgSetumen::TakenBun(const QString& bun)
{
    return ConvTouten(bun);
}

void frmDlgSetumen::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // The roads are in the grid before the base class loads its part, so a sentence composed
    // during that call would already see this group's roads.
    SetRoads(LoadSetumenRows(db, report, node));
    LandQuickInputDialog::LoadAnswers(db, report, node);
}

void frmDlgSetumen::SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // Hands over the whole grid, blank rows included, so a row's position is kept.
    SaveSetumenRows(db, report, node, Roads());
}
