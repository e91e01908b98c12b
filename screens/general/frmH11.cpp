/*
 * Shows and edits the properties of a report: a list, two rows per property on six description
 * pages, special notes, catalogue pictures and machinery. LoadRecords puts the heading, the
 * property walk and the pictures into the fields and grids; SaveRecords reads them back and leaves
 * the grid rows to frmH11Model to store. Hidden columns 1 and 4 carry a property's code and kind
 * through that round trip. The grids and machinery targets must be prepared before a load. While
 * filling_ is set, cell changes come from the program and CellChanged ignores them.
 */
#include "screens/general/frmH11.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ResourcePictures.h"
#include "document/TreeQueries.h"
#include "masters/PickListOwner.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "screens/general/ScreenRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace h11m = frmH11Model;

namespace {

const char* const kLineBreakNote = "※改行は[Ctrl]+{Enter]";

QString h11Col(const char* column) { return QString::fromLatin1(column); }

// Five of these columns belong to fields created in the constructor. F_TOKKI_FREE_CHK has no field
// of its own: LoadRecords turns it into a choice of option button, and SaveRecords writes it back
// from there.
QStringList headingColumns()
{
    static constexpr auto kOwn = ClsTHyodai::names("F_MOKUTEKI_CHUKI", "F_TOKKI_FREE_CHK", "F_TOKKI_FREE",
                                                   "F_MOKUTEKI_SONOTA", "F_KOJOTEITO_BUN_CHK", "F_MOKUROKU_LAST_CHK");
    QStringList out;
    for (const char* n : kOwn.names)
        out << QString::fromLatin1(n);
    return out;
}

ctl::Label* h11Note(const QString& text)
{
    return new ctl::Label(text);
}

// The description pages' captions beside the grid.
QStringList pageNotes(int page)
{
    const QString upper = QStringLiteral("上行が登記簿、下行が現況");
    const QString first = QStringLiteral("※優先して印刷");
    const QString breakdown = QStringLiteral("※内訳を優先して印刷");
    // Land and site have no breakdown to print, so they lack that caption. A page without paired
    // rows gets an empty list.
    switch (page) {
    case h11m::kLand: case h11m::kSite: return {upper, first, QString::fromUtf8(kLineBreakNote)};
    case h11m::kBuilding: case h11m::kWhole: case h11m::kUnit: return {upper, first, breakdown, QString::fromUtf8(kLineBreakNote)};
    case h11m::kAnnex:
        return {upper, first, breakdown, QStringLiteral("※登記簿欄の種類・構造が空欄の場合は、符号は現況欄へ印字")};
    default: return {};
    }
}

}  // namespace

frmH11::frmH11(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH11"), QStringLiteral("目的物件"),
                        QStringLiteral("ホーム > 評価書 > 目的物件"), 2, parent)
{
    switches().stamp = false;
    switches().repTextItem = false;
    // A right click on a cell shows the menu with the states it was last given.
    switches().gridMenu = Switches::GridMenu::AsItStands;
    // A choice from the pick list stays in its field or cell; the list's add
    // button also takes a cell's word.
    PickList()->SetKeepFocus(true);
    PickList()->SetAddFromCells(true);
    // The heading record is of the same type as the cover's, but the columns named here are
    // different ones from those the cover screen handles.
    SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTHyodai>(); }, headingColumns()));

    // Page 1: the list.
    QGridLayout* g1 = AddPage(QStringLiteral("1 物件一覧"));
    int r = 0;
    g1->addWidget(addGrid(1, 1), r++, 0, 1, 3);
    auto* jump = new ctl::SSCommand(QStringLiteral("目的物件入力ﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ"));
    jump->setObjectName(QStringLiteral("cmdDlg"));
    connect(jump, &QPushButton::clicked, this, &frmH11::cmdDlg_Click);
    auto* sort = new ctl::SSCommand(QStringLiteral("物件印刷順序設定..."));
    sort->setObjectName(QStringLiteral("cmdBknSort"));
    connect(sort, &QPushButton::clicked, this, &frmH11::cmdBknSort_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(jump);
    buttons->addWidget(sort);
    buttons->addWidget(h11Note(QStringLiteral("規定は物件番号順。特別に設定する場合に実行")));
    buttons->addStretch(1);
    g1->addLayout(buttons, r++, 0, 1, 3);
    ctl::ImText* chuki = AddText(1, h11Col("F_MOKUTEKI_CHUKI"), QStringLiteral("目的物件文章"),
                                 QStringLiteral("【目的物件文章】　現況欄についての説明等を記載する"), true);
    chuki->setMinimumWidth(720);
    g1->addWidget(PageLabel(QStringLiteral("目的物件文章")), r++, 0, 1, 3);
    g1->addWidget(chuki, r++, 0, 1, 3);

    // Pages 2 to 7: the descriptions.
    const char* captions[] = {"", "", "2 土地", "3 建物", "4 一棟建物", "5 専有部分", "6 敷地権", "7 附属建物"};
    // The captions are looked up by page number; the two empty entries stand for numbers 0 and 1,
    // which have no description page.
    for (int page = h11m::kLand; page <= h11m::kAnnex; ++page) {
        QGridLayout* g = AddPage(QString::fromUtf8(captions[page]));
        auto* notes = new QHBoxLayout;
        notes->setSpacing(16);
        for (const QString& n : pageNotes(page))
            notes->addWidget(h11Note(n));
        // Only these two pages have the buttons that set or clear the check column. Land uses
        // button indexes 0 and 1, site 2 and 3, and cmdChk_Click works out both page and action
        // from that number.
        if (page == h11m::kLand || page == h11m::kSite) {
            const int first = page == h11m::kLand ? 0 : 2;
            for (int i = 0; i < 2; ++i) {
                auto* b = new ctl::SSCommand(i == 0 ? QStringLiteral("全ON") : QStringLiteral("全OFF"));
                b->setObjectName(QStringLiteral("cmdChk"));
                ctl::setArrayIndex(b, first + i);
                connect(b, &QPushButton::clicked, this, [this, first, i] { cmdChk_Click(first + i); });
                notes->addWidget(b);
            }
        }
        notes->addStretch(1);
        g->addLayout(notes, 0, 0);
        g->addWidget(addGrid(page, page), 1, 0);
    }

    // Page 8: special notes.
    QGridLayout* g8 = AddPage(QStringLiteral("8 特記事項"));
    auto* how = new QGroupBox(QStringLiteral("入力方法"));
    auto* howRow = new QHBoxLayout(how);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is entry per property and index 1 is free entry; the stored flag uses the same
        // two numbers.
        auto* o = Option1.add(i, new ctl::OptionButton(i == 0 ? QStringLiteral("物件ごとに入力")
                                                             : QStringLiteral("フリー入力")));
        howRow->addWidget(o);
        JoinEnterOrder(o);
        connect(o, &ctl::OptionButton::changed, this, [this, i] { Option1_Click(i); });
    }
    howRow->addStretch(1);
    g8->addWidget(how, 0, 0);
    g8->addWidget(h11Note(QString::fromUtf8(kLineBreakNote)), 1, 0);
    g8->addWidget(addGrid(8, h11m::kNotes), 2, 0);
    picTokki_ = new ctl::PictureBox;
    picTokki_->setObjectName(QStringLiteral("picTokki"));
    auto* tokki = new QVBoxLayout(picTokki_);
    tokki->setContentsMargins(0, 0, 0, 0);
    auto* dropRow = new QHBoxLayout;
    dropRow->addWidget(PageLabel(QStringLiteral("特記事項（フリー入力）")));
    dropRow->addWidget(AddDropButton(0, QStringLiteral("目的物件特記事項文章"), 0));
    dropRow->addStretch(1);
    tokki->addLayout(dropRow);
    ctl::ImText* free = AddText(0, h11Col("F_TOKKI_FREE"), QString(), QString(), true);
    free->setMinimumSize(720, 160);
    tokki->addWidget(free);
    g8->addWidget(picTokki_, 3, 0);
    g8->addWidget(PageLabel(QStringLiteral("その他")), 4, 0);
    ctl::ImText* sonota = AddText(2, h11Col("F_MOKUTEKI_SONOTA"), QString(), QStringLiteral("【その他】　文章入力"), true);
    sonota->setMinimumWidth(720);
    g8->addWidget(sonota, 5, 0);
    // Hidden until a choice is known. Option1_Click then shows either this panel or grid 8.
    picTokki_->hide();

    // Page 9: catalogue pictures.
    QGridLayout* g9 = AddPage(QStringLiteral("9 物件目録"));
    auto* rowButtons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* b = new ctl::SSCommand(i == 0 ? QStringLiteral("行追加") : QStringLiteral("行削除"));
        b->setObjectName(QStringLiteral("cmdRow"));
        // Index 0 adds a row and index 1 deletes one, as cmdRow_Click expects.
        ctl::setArrayIndex(b, i);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdRow_Click(i); });
        rowButtons->addWidget(b);
    }
    rowButtons->addWidget(AddCheck(1, h11Col("F_MOKUROKU_LAST_CHK"), QStringLiteral("最終ページに印字する"), QString()));
    rowButtons->addStretch(1);
    g9->addWidget(h11Note(QStringLiteral("※物件目録等の画像を追加する場合は、［行追加］ボタンを押してください。")), 0, 0);
    g9->addLayout(rowButtons, 1, 0);
    g9->addWidget(addGrid(9, h11m::kPictures), 2, 0);

    // Page 10: machinery.
    QGridLayout* g10 = AddPage(QStringLiteral("10 機械器具等"));
    g10->addWidget(AddCheck(0, h11Col("F_KOJOTEITO_BUN_CHK"),
                            QStringLiteral("「※工場抵当法第３条による登記なし」を印字する"), QString()),
                   0, 0);
    auto* mNotes = new QHBoxLayout;
    mNotes->setSpacing(16);
    mNotes->addWidget(h11Note(QString::fromUtf8(kLineBreakNote)));
    mNotes->addWidget(h11Note(QStringLiteral("物件番号はすべての供用物件で設定してください。")));
    mNotes->addWidget(h11Note(QStringLiteral("※機械器具等の目録で、どの物件番号の下に印字するかを設定する。")));
    mNotes->addStretch(1);
    g10->addLayout(mNotes, 1, 0);
    // The machinery grid is number 11, while its handlers receive the page constant kMachines.
    // Code that goes from a grid to its page has to translate, as GridCellPicked does.
    g10->addWidget(addGrid(11, h11m::kMachines), 2, 0);
}

// Returns null for an index out of range and also for a number that has no grid, such as 10.
SpreadGrid* frmH11::vaSpread1(int index) const
{
    return index >= 0 && index < int(grids_.size()) ? grids_[size_t(index)] : nullptr;
}

// Creates one grid, ties it to the spread wrapper of the same index and connects its signals. The
// index selects the array slot, while the page is what the handlers receive; the two differ for
// the machinery grid.
SpreadGrid* frmH11::addGrid(int index, int page)
{
    auto* grid = new SpreadGrid;
    grid->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid, index);
    // No wider than the page area shows beside the tree at 1366 x 768: a grid
    // scrolls its own columns, and one past the area's edge scrolled the page
    // sideways, off its headings, whenever a cell at its right took the focus.
    grid->setMinimumSize(page == h11m::kNotes || page == h11m::kPictures ? 760 : 900, page == h11m::kList ? 320 : 260);
    grids_[size_t(index)] = grid;
    BindGrid(grid, spreads_[size_t(index)]);
    JoinEnterOrder(grid);
    // The page is captured by value, so each grid keeps reporting its own page after this call has
    // ended.
    connect(grid, &SpreadGrid::change, this, [this, page](int col, int row) { CellChanged(page, col, row); });
    connect(grid, &SpreadGrid::buttonClicked, this,
            [this, page](int col, int row, int) { ButtonClicked(page, col, row); });
    if (page == h11m::kList)
        connect(grid, &SpreadGrid::dblClick, this, [this](int, int row) {
            // Row 0 is the heading, and a double click there opens nothing.
            if (row > 0)
                cmdDlg_Click();
        });
    // Ctrl+Enter outside editing moves on through the cells as Enter does.
    grid->setEditEnterAction(spread::EnterNext);
    return grid;
}

// Finds a grid's number by comparing pointers. 0 means null or a grid that is not one of this
// screen's, which is why the search starts at 1.
int frmH11::gridIndex(const SpreadGrid* grid) const
{
    for (int i = 1; grid && i < int(grids_.size()); ++i)
        if (grids_[size_t(i)] == grid)
            return i;
    return 0;
}

// The model decides by grid number, so for the machinery this passes 11 and not the page constant.
QString frmH11::GridCellMaster(const SpreadGrid* grid, int col, int row) const
{
    return h11m::CellMaster(gridIndex(grid), col, row);
}

// A word chosen from the pick list gets the same follow-up as a typed one: row height, calculated
// area and the copy in the list on page 1.
void frmH11::GridCellPicked(SpreadGrid* grid, int col, int row)
{
    const int index = gridIndex(grid);
    if (index > 0)
        CellChanged(index == 11 ? h11m::kMachines : index, col, row);
}

// --- grids ---------------------------------------------------------------------------------

void frmH11::StartGrids()
{
    // Number 10 has no grid, hence the test for null.
    for (int i = 1; i <= 11; ++i)
        if (grids_[size_t(i)])
            spreads_[size_t(i)].StartObject(grids_[size_t(i)]);
    // Sets the column count from the number of headings and empties the grid. Row 0 holds the
    // headings, so data begins at row 1.
    auto headers = [this](int grid, const QStringList& texts) {
        ClaSpread& s = spreads_[size_t(grid)];
        s.setMaxCols(texts.size());
        s.setMaxRows(0);
        for (int c = 1; c <= texts.size(); ++c)
            s.setCellText(c, 0, vb::Variant(texts[c - 1]));
        // Columns 1 and 4 are hidden rather than left out because saving reads the property's code
        // and kind from them. Column 2 stays visible in the list alone.
        grids_[size_t(grid)]->setColHidden(1, true);
        grids_[size_t(grid)]->setColHidden(2, grid != 1);
        grids_[size_t(grid)]->setColHidden(4, true);
    };
    headers(1, {"物件ID", "種類", "物件番号", "物件種類番号", "登記簿上", "現況", " "});
    grids_[1]->setColHidden(7, true);
    // The list only reflects what is entered on other pages, so its six columns are locked over
    // their whole length, which row -1 stands for.
    for (int c = 1; c <= 6; ++c)
        spreads_[1].setCellLock(c, -1, true);
    spreads_[1].setColWidth(2, 1300);
    spreads_[1].setColWidth(3, 1200);
    spreads_[1].setColWidth(5, 5400);
    spreads_[1].setColWidth(6, 5400);

    for (int page = h11m::kLand; page <= h11m::kAnnex; ++page) {
        // The first four columns are the same on every description page. The page's own columns
        // follow, so entry i of PageColumns always stands in column i + 5: the first in 5, the
        // fourth in 8.
        QStringList texts{"物件ID", "種類", h11m::NumberHeader(page), "物件種類番号"};
        for (const h11m::Column& c : h11m::PageColumns(page))
            texts << QString::fromUtf8(c.header);
        headers(page, texts);
        spreads_[size_t(page)].setColWidth(3, 1100);
        const std::vector<h11m::Column>& cols = h11m::PageColumns(page);
        for (int i = 0; i < int(cols.size()); ++i) {
            const h11m::Column& c = cols[size_t(i)];
            const bool narrow = c.cell == h11m::Cell::Check || c.cell == h11m::Cell::Button;
            // The long free-text header is shown whole.
            const bool free = QString::fromUtf8(c.header).contains(QStringLiteral("定型文"));
            spreads_[size_t(page)].setColWidth(i + 5, narrow ? 900 : c.cell == h11m::Cell::Number ? 1500 : free ? 5200 : 2200);
            // The column is hidden but keeps its place, so the i + 5 rule still holds for the
            // columns to its right.
            if (c.cell == h11m::Cell::HiddenButton)
                grids_[size_t(page)]->setColHidden(i + 5, true);
        }
    }

    headers(8, {"物件ID", "種類", "物件番号", "物件ID", "特記事項", "ﾏｽﾀ表示"});
    grids_[8]->setColHidden(6, true);
    spreads_[8].setColWidth(3, 1100);
    spreads_[8].setColWidth(5, 9000);

    headers(9, {"物件ID", "種類", "符号", "物件種類番号", "画像選択", "画像ファイル名", "表示"});
    for (int c : {2, 3, 7})
        grids_[9]->setColHidden(c, true);
    spreads_[9].setColWidth(5, 1200);
    spreads_[9].setColWidth(6, 7000);

    headers(11, {"物件ID", "種類", "符号", "物件種類番号", "目録物件番号", "種類・名称", "   記号・型式   (製造番号)",
                 "個数延長", "製作者", "製造年月和暦", "年", "月", "日", "備考"});
    // The day is not shown, yet fillGrids writes it and MachineRows reads it back from this
    // column, so it must stay in the grid.
    grids_[11]->setColHidden(13, true);
    spreads_[11].setCellLock(3, -1, true);
    spreads_[11].setColWidth(5, 2400);
    for (int c : {6, 7, 14})
        spreads_[11].setColWidth(c, 2200);
    for (int c : {8, 9, 10})
        spreads_[11].setColWidth(c, 1700);
    for (int c : {11, 12})
        spreads_[11].setColWidth(c, 600);
}

// Counterpart of StartGrids, run for the whole array of wrappers.
void frmH11::EndGrids()
{
    for (ClaSpread& s : spreads_)
        s.EndObject();
}

void frmH11::FillLists()
{
    // The machinery targets are built once per opening; a reload keeps them.
    targets_.clear();
    // Without an open report database the list stays empty, and the machinery combos then have
    // nothing to offer.
    if (ReportDb() && ReportDb()->isOpen())
        targets_ = h11m::MachineTargets(*ReportDb(), Report());
}

// Writes one property into two rows: r takes the registered state and r + 1 the actual one. Code,
// label, number and kind go into row r alone, so other methods must step back to the odd row to
// identify a property. Both value lists of the pair need an entry for every page column, buttons
// included, because they are read by position.
void frmH11::putPair(int page, int r, const h11m::Pair& p)
{
    ClaSpread& s = spreads_[size_t(page)];
    SpreadGrid* grid = grids_[size_t(page)];
    s.setCellText(0, r, vb::Variant(QStringLiteral("登記")));
    s.setCellText(0, r + 1, vb::Variant(QStringLiteral("現況")));
    s.setCellText(1, r, vb::Variant(QString::number(p.code)));
    s.setCellText(2, r, vb::Variant(p.label));
    s.setCellText(3, r, vb::Variant(p.number));
    s.setCellLock(3, r, true);
    s.setCellText(4, r, vb::Variant(QString::number(p.kind)));
    // In the lower row, column 3 holds a copy button where the upper row shows the locked number.
    // The cell type calls act on the cell last addressed with setCol and setRow, so those two come
    // first.
    grid->setCol(3);
    grid->setRow(r + 1);
    grid->setCellType(spread::TypeButton);
    grid->setTypeButtonText(QStringLiteral("複写"));
    grid->setTypeButtonPicture(ResourcePicture(QStringLiteral("BMP_PASTE"), QSize(16, 16)));
    const std::vector<h11m::Column>& cols = h11m::PageColumns(page);
    for (int i = 0; i < int(cols.size()); ++i) {
        const h11m::Column& c = cols[size_t(i)];
        const int col = i + 5;
        for (int k = 0; k < 2; ++k) {
            const int row = r + k;
            const char* column = k == 0 ? c.reg : c.act;
            const vb::Variant& v = (k == 0 ? p.reg : p.act)[size_t(i)];
            if (c.cell == h11m::Cell::Button || c.cell == h11m::Cell::HiddenButton) {
                grid->setCol(col);
                grid->setRow(row);
                grid->setCellType(spread::TypeButton);
                grid->setTypeButtonText(QStringLiteral("..."));
                continue;
            }
            // A column can exist on one side only. The side without a database column becomes a
            // locked grey cell, which keeps both rows equally wide.
            if (!column) {
                s.SetupCellTypeLabel(col, row, QString(), true, 0, 2);
                s.setCellBackColor(col, row, spread::ColorButtonFace);
                s.setCellLock(col, row, true);
                continue;
            }
            switch (c.cell) {
            case h11m::Cell::Text:
                s.SetupCellTypeEdit(col, row, 0, 0, spread::CharSetAscii, spread::CaseDefault);
                grid->setCol(col);
                grid->setRow(row);
                grid->setTypeEditMultiLine(true);
                s.setCellText(col, row, v);
                break;
            case h11m::Cell::Number:
                s.SetupCellTypeFloat(col, row, 1, QStringLiteral("9999999999.99"), QStringLiteral("-9999999999.99"), 2,
                                     false, true);
                s.setCellValue(col, row, v);
                break;
            case h11m::Cell::Check:
                s.SetupCellTypeCheck(col, row, true);
                s.setCellValue(col, row, v);
                break;
            default:
                break;
            }
        }
    }
    // Heights are fitted last, once the texts that decide them are in the cells.
    fitRow(page, r);
    fitRow(page, r + 1);
}

// Makes the row as high as its tallest text, with 300 as the smallest height. A missing grid or a
// row outside it is ignored, so callers need not check first.
void frmH11::fitRow(int grid, int row)
{
    SpreadGrid* g = vaSpread1(grid);
    if (!g || row < 1 || row > g->maxRows())
        return;
    g->setRowHeight(row, std::max(300.0, g->maxTextRowHeight(row)));
}

// Replaces the rows of the list, the description pages, the notes and the machinery with the
// contents of a walk. Pictures are not part of the walk and are added one by one in appendPicture.
// Setting filling_ keeps CellChanged from treating these writes as typed edits.
void frmH11::fillGrids(const h11m::Walk& walk)
{
    filling_ = true;
    ClaSpread& list = spreads_[1];
    list.setMaxRows(std::int32_t(walk.list.size()));
    for (int i = 0; i < int(walk.list.size()); ++i) {
        const h11m::ListRow& l = walk.list[size_t(i)];
        const int r = i + 1;
        list.setCellText(1, r, vb::Variant(QString::number(l.code)));
        list.setCellText(2, r, vb::Variant(l.label));
        list.setCellText(3, r, vb::Variant(l.number));
        list.setCellText(4, r, vb::Variant(QString::number(l.kind)));
        list.setCellText(5, r, vb::Variant(l.reg));
        list.setCellText(6, r, vb::Variant(l.act));
    }
    for (int page = h11m::kLand; page <= h11m::kAnnex; ++page) {
        const std::vector<h11m::Pair>& pairs = walk.pages[page];
        // Two rows per property: three properties give six rows, which begin at rows 1, 3 and 5.
        spreads_[size_t(page)].setMaxRows(std::int32_t(pairs.size() * 2));
        for (int i = 0; i < int(pairs.size()); ++i)
            putPair(page, 2 * i + 1, pairs[size_t(i)]);
    }
    ClaSpread& notes = spreads_[8];
    notes.setMaxRows(std::int32_t(walk.notes.size()));
    for (int i = 0; i < int(walk.notes.size()); ++i) {
        const h11m::NoteRow& n = walk.notes[size_t(i)];
        const int r = i + 1;
        notes.setCellText(1, r, vb::Variant(QString::number(n.code)));
        notes.setCellText(2, r, vb::Variant(n.label));
        notes.setCellText(3, r, vb::Variant(n.number));
        notes.setCellLock(3, r, true);
        notes.setCellText(4, r, vb::Variant(QString::number(n.kind)));
        notes.SetupCellTypeEdit(5, r, 0, 0, spread::CharSetAscii, spread::CaseDefault);
        grids_[8]->setCol(5);
        grids_[8]->setRow(r);
        grids_[8]->setTypeEditMultiLine(true);
        notes.setCellText(5, r, vb::Variant(n.text));
        fitRow(8, r);
    }
    ClaSpread& m = spreads_[11];
    m.setMaxRows(std::int32_t(walk.machines.size()));
    QStringList items;
    for (const h11m::Target& t : targets_)
        items << t.text;
    // The combo entries follow the order of targets_, so a selected index is also a position in
    // that vector. MachineRows relies on this to turn the selection back into a code.
    const QString itemList = items.join(QLatin1Char('\t'));
    for (int i = 0; i < int(walk.machines.size()); ++i) {
        const h11m::MachineRow& k = walk.machines[size_t(i)];
        const int r = i + 1;
        m.setRowHeight(r, 22 * 15);
        m.setCellText(1, r, vb::Variant(QString::number(k.code)));
        m.setCellText(2, r, vb::Variant(k.label));
        m.setCellText(3, r, vb::Variant(k.number));
        m.setCellText(4, r, vb::Variant(QString::number(k.kind)));
        grids_[11]->setCol(5);
        grids_[11]->setRow(r);
        grids_[11]->setCellType(spread::TypeComboBox);
        m.setCellCboData(5, r, itemList);
        // Starts with no selection. It stays that way when the stored target is 0 or names a
        // property that is no longer among the targets.
        m.setCellCboSelIndex(5, r, -1);
        for (int t = 0; t < int(targets_.size()); ++t) {
            if (targets_[size_t(t)].code == k.target) {
                m.setCellCboSelIndex(5, r, std::int16_t(t));
                break;
            }
        }
        const QString texts[] = {k.shurui, k.kigo, k.kasuto, k.seisakusha, k.nengo};
        const int textCols[] = {6, 7, 8, 9, 10};
        for (int j = 0; j < 5; ++j) {
            m.SetupCellTypeEdit(textCols[j], r, 0, 0, spread::CharSetAscii, spread::CaseDefault);
            m.setCellText(textCols[j], r, vb::Variant(texts[j]));
        }
        m.SetupCellTypeEdit(14, r, 0, 0, spread::CharSetAscii, spread::CaseDefault);
        m.setCellText(14, r, vb::Variant(k.sonota));
        const double nums[] = {k.nen, k.tuki, k.hi};
        for (int j = 0; j < 3; ++j) {
            m.SetupCellTypeFloat(11 + j, r, 1, QStringLiteral("9999"), QStringLiteral("0"), 0, false, false);
            // An undated machine keeps its date cells empty instead of showing zeros.
            if (k.dated)
                m.setCellValue(11 + j, r, vb::Variant(nums[j]));
        }
    }
    filling_ = false;
}

// --- load and save ----------------------------------------------------------------------------

void frmH11::step(dao::Database& db, const char* what, const std::function<void()>& body)
{
    (void)db;
    (void)what;
    // Runs one part of a load or save and reports its error on the spot, so the parts after it
    // still run. The caller sees no exception of these two kinds; stepFailed_ is what remains, and
    // the progress bar moves on either way.
    try {
        body();
    } catch (const vb::VbError& e) {
        stepFailed_ = true;
        ShowErrMsg(e);
    } catch (const std::exception& e) {
        stepFailed_ = true;
        ShowErrMsg(5, QString::fromLocal8Bit(e.what()));
    }
    UpdateProgressBar();
}

// Loads in three separate steps, so that a failure in one still lets the others show what they
// can. The flag is cleared first, because it must tell at the end whether this load failed and not
// an earlier one.
void frmH11::LoadRecords(dao::Database& db)
{
    stepFailed_ = false;
    // Outside the steps on purpose of order: each later part needs the root group, and an error
    // here goes straight to the caller.
    root_ = GetGroupNo(db, Report(), 0);
    step(db, "heading", [&] {
        Row()->Load(db, Report(), root_);
        FieldsFromRow();
        // Only a stored 1 means free entry; any other value selects entry per property.
        const bool free = Row()->Number(h11Col("F_TOKKI_FREE_CHK")) == 1;
        Option1[free ? 1 : 0]->setValue(true);
        // Called directly, so the right input is shown without relying on setValue to raise the
        // button's signal.
        Option1_Click(free ? 1 : 0);
    });
    h11m::Walk walk;
    step(db, "walk", [&] {
        try {
            h11m::LoadMokutekiBukken(db, Report(), walk, [] { UpdateProgressBar(); });
        } catch (...) {
            // The rows appended before the failure are shown.
            fillGrids(walk);
            // Passed on so that step reports the error and marks the load as failed, although part
            // of the rows is already on the screen.
            throw;
        }
        fillGrids(walk);
    });
    step(db, "pictures", [&] {
        spreads_[9].setMaxRows(0);
        // pictures_ runs parallel to the grid, with row r at position r - 1, so both are emptied
        // together.
        pictures_.clear();
        const QStringList names = h11m::LoadMokuroku(db, Report());
        // The root's number is needed for picture rows only, so it is not looked up when there are
        // none.
        const QString rootNumber = names.isEmpty() ? QString() : GetBukkenNo(db, root_);
        for (const QString& name : names)
            appendPicture(name, rootNumber);
    });
    // Each part said what it could not read: a blank heading or an empty
    // picture list is not stored over the rows the file holds.
    if (stepFailed_)
        MarkLoadFailed();
}

// Saves the heading, the six description pages, the notes, the machinery and the pictures as
// separate steps. A failing step does not stop the next one, so a save can be partly done.
// stepFailed_ is set but not cleared here; a caller that wants to test it, such as OpenLandArea,
// must clear it beforehand.
void frmH11::SaveRecords(dao::Database& db)
{
    InitializeProgressBar(0, 7, 0);
    const std::int32_t report = Report();
    step(db, "heading", [&] {
        const std::int32_t root = GetGroupNo(db, report, 0);
        FieldsToRow();
        // The flag has no bound field, so it is set after FieldsToRow and before the row is saved.
        Row()->SetNumber(h11Col("F_TOKKI_FREE_CHK"), Option1[1]->value() ? 1 : 0);
        Row()->Save(db, report, root);
    });
    for (const int page : {h11m::kLand, h11m::kBuilding, h11m::kWhole, h11m::kUnit, h11m::kSite, h11m::kAnnex})
        step(db, "grid", [&] { h11m::SaveGrid(db, report, page, PairsOf(page)); });
    step(db, "notes", [&] { h11m::SaveNotes(db, report, NotesRows()); });
    step(db, "machinery", [&] { h11m::SaveKikaiKigu(db, report, MachineRows()); });
    step(db, "pictures", [&] { h11m::SaveMokuroku(db, report, PictureNames()); });
}

// Reads a page back into pairs, the reverse of putPair. A page whose wrapper has no grid gives an
// empty result.
std::vector<h11m::Pair> frmH11::PairsOf(int page) const
{
    std::vector<h11m::Pair> out;
    const ClaSpread& s = spreads_[size_t(page)];
    if (!s.grid())
        return out;
    const std::vector<h11m::Column>& cols = h11m::PageColumns(page);
    // Steps by two and asks for both rows, so a last row without a partner would be left out. Four
    // rows give pairs at 1 and 3.
    for (int r = 1; r + 1 <= s.MaxRows(); r += 2) {
        h11m::Pair p;
        p.code = std::int32_t(h11m::CellNumber(s.CellText(1, r)));
        p.kind = std::int32_t(h11m::CellNumber(s.CellText(4, r)));
        for (int i = 0; i < int(cols.size()); ++i) {
            const h11m::Column& c = cols[size_t(i)];
            for (int k = 0; k < 2; ++k) {
                // Each page column adds one value to either side. Buttons add an empty string,
                // because without it the values after them would slide to the wrong column.
                std::vector<vb::Variant>& values = k == 0 ? p.reg : p.act;
                if (c.cell == h11m::Cell::Text)
                    values.push_back(vb::Variant(s.CellText(i + 5, r + k)));
                else if (c.cell == h11m::Cell::Number || c.cell == h11m::Cell::Check)
                    values.push_back(vb::Variant(s.CellValue(i + 5, r + k)));
                else
                    values.push_back(vb::Variant(QString()));
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Takes code, kind and text from the grid. The label and the number are only displayed, so they
// are passed on empty.
std::vector<h11m::NoteRow> frmH11::NotesRows() const
{
    std::vector<h11m::NoteRow> out;
    const ClaSpread& s = spreads_[8];
    for (int r = 1; s.grid() && r <= s.MaxRows(); ++r)
        out.push_back(h11m::NoteRow{std::int32_t(h11m::CellNumber(s.CellText(1, r))), QString(), QString(),
                              std::int32_t(h11m::CellNumber(s.CellText(4, r))), s.CellText(5, r)});
    return out;
}

// Reads the machinery rows back, turning the chosen combo entry into the code of its property.
std::vector<h11m::MachineRow> frmH11::MachineRows() const
{
    std::vector<h11m::MachineRow> out;
    const ClaSpread& s = spreads_[11];
    for (int r = 1; s.grid() && r <= s.MaxRows(); ++r) {
        h11m::MachineRow m;
        m.code = std::int32_t(h11m::CellNumber(s.CellText(1, r)));
        const int index = s.CellCboSelIndex(5, r);
        // With nothing selected the index is -1 and the target becomes 0. The upper bound also
        // guards against an index that no longer fits targets_.
        m.target = index >= 0 && index < int(targets_.size()) ? targets_[size_t(index)].code : 0;
        m.shurui = s.CellText(6, r);
        m.kigo = s.CellText(7, r);
        m.kasuto = s.CellText(8, r);
        m.seisakusha = s.CellText(9, r);
        m.nengo = s.CellText(10, r);
        // Years and months are whole numbers.
        m.nen = std::trunc(s.CellValue(11, r));
        m.tuki = std::trunc(s.CellValue(12, r));
        m.hi = std::trunc(s.CellValue(13, r));
        m.sonota = s.CellText(14, r);
        out.push_back(m);
    }
    return out;
}

// --- page 1 and page 8 --------------------------------------------------------------------------

void frmH11::cmdDlg_Click()
{
    // Jumps from the active list row to the same property on its description page. Nothing happens
    // without a data row or when the property's kind has no page.
    try {
        SpreadGrid* list = grids_[1];
        const int row = list->activeRow();
        if (row <= 0 || row > list->maxRows())
            return;
        const std::int32_t code = std::int32_t(h11m::CellNumber(spreads_[1].CellText(1, row)));
        const int page = h11m::PageOfKind(std::int32_t(h11m::CellNumber(spreads_[1].CellText(4, row))));
        if (page == 0)
            return;
        // sspJump_Click counts pages from 0 while the page constants count from 1, so page 2 is
        // reached with 1.
        sspJump_Click(page - 1);
        const int grid = GridOfPage(page);
        ClaSpread& s = spreads_[size_t(grid)];
        for (int r = 1; r <= s.MaxRows(); ++r) {
            // The row numbers of the list and the page do not agree, so the property is searched
            // by code. The code stands in the upper row only, and the cursor therefore lands on
            // the registered side.
            if (s.CellText(1, r) == QString::number(code)) {
                s.MoveActiveCell(std::max(1, grids_[size_t(grid)]->activeCol()), r);
                ScrollToControl(grids_[size_t(grid)], 5, r);
                break;
            }
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Opens the print order dialog and, if it reports a change, saves this screen and loads it again
// so that the rows appear in the new order. The save comes first because the reload replaces
// everything in the grids.
void frmH11::cmdBknSort_Click()
{
    QWidget* dialog = nullptr;
    try {
        if (!IsFormClassRegistered(QStringLiteral("frmDlgBknSort"))) {
            PutStatusBar(QStringLiteral("物件印刷順序設定は使用できません。"));
            return;
        }
        dialog = CreateFormInstance(QStringLiteral("frmDlgBknSort"));
        QVariant result;
        CallFormMethod(dialog, "ShowForm", {Folder(), Report()}, &result);
        if (result.toBool()) {
            // A save that stored nothing has said why and keeps what was typed.
            Save_Data();
            if (!SaveFailed())
                Load_Data(Report());
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    // Placed after the catch, so a dialog whose call raised an error is released too.
    ReleaseForm(dialog);
}

void frmH11::Option1_Click(int index)
{
    // The button that has just been switched off can report a change as well. Only the one now on
    // may decide what is shown.
    if (!Option1[index] || !Option1[index]->value())
        return;
    // Both inputs keep their contents; only the one in force shows.
    grids_[8]->setVisible(index == 0);
    picTokki_->setVisible(index == 1);
}

// --- pages 2 to 7 ----------------------------------------------------------------------------------

void frmH11::cmdChk_Click(int index)
{
    // Indexes 0 and 1 belong to land, 2 and 3 to site; even switches on and odd switches off.
    // Index 3, for example, clears column 10 of the site page.
    const int page = index < 2 ? h11m::kLand : h11m::kSite;
    const int col = page == h11m::kLand ? 11 : 10;
    ClaSpread& s = spreads_[size_t(page)];
    // Steps over the odd rows, since the check belongs to the property's registered row.
    for (int r = 1; r <= s.MaxRows(); r += 2)
        s.setCellValue(col, r, vb::Variant(index % 2 == 0 ? 1.0 : 0.0));
}

// Recalculates the area figure of one property from the registered and actual areas. regRow must
// be the odd row of the pair; the result is written there whichever side was changed. Pages
// without an area column are left alone.
void frmH11::calcArea(int page, int regRow)
{
    const int area = h11m::AreaColumn(page);
    if (area == 0)
        return;
    ClaSpread& s = spreads_[size_t(page)];
    // Land and site pass their areas on as text and the other pages as numbers, so the cell is
    // read in the form that suits the page.
    const bool text = page == h11m::kLand || page == h11m::kSite;
    auto cell = [&](int row) {
        return text ? vb::Variant(s.CellText(area, row)) : vb::Variant(s.CellValue(area, row));
    };
    // When the model returns no value, the figure already in the cell stays.
    if (const std::optional<double> v = h11m::CalcArea(page, cell(regRow), cell(regRow + 1)))
        s.setCellValue(h11m::CalcColumn(page), regRow, vb::Variant(*v));
}

// Follow-up to an edited cell. Pictures are checked and remembered, notes only need a new height,
// and the description pages also update the calculated area and the list. Changes made while the
// program fills the grids are ignored, and so is the heading row.
void frmH11::CellChanged(int page, int col, int row)
{
    if (filling_ || row < 1)
        return;
    try {
        if (page == h11m::kPictures && col == 6) {
            const QString name = spreads_[9].CellText(6, row);
            if (!h11m::AcceptPictureName(name)) {
                // A refused name is replaced by the last accepted one, which is the reason
                // pictures_ is kept beside the grid. value() gives an empty string if the row has
                // no entry.
                spreads_[9].setCellText(6, row, vb::Variant(pictures_.value(row - 1)));
                return;
            }
            if (row - 1 < pictures_.size())
                pictures_[row - 1] = name;
            fitRow(9, row);
            return;
        }
        if (page == h11m::kNotes) {
            fitRow(8, row);
            return;
        }
        if (page < h11m::kLand || page > h11m::kAnnex)
            return;
        // Finds the upper row of the pair: row 3 stays 3 and row 4 becomes 3.
        const int reg = row % 2 == 1 ? row : row - 1;
        if (col == h11m::AreaColumn(page))
            calcArea(page, reg);
        fitRow(page, row);
        // The first page column is repeated in the list on page 1. An edit in the upper row goes
        // to list column 5 and one in the lower row to column 6, in the list row with the same
        // code.
        if (col == 5) {
            ClaSpread& list = spreads_[1];
            const QString code = spreads_[size_t(page)].CellText(1, reg);
            const QString text = spreads_[size_t(page)].CellText(5, row);
            for (int r = 1; r <= list.MaxRows(); ++r)
                if (list.CellText(1, r) == code)
                    list.setCellText(row == reg ? 5 : 6, r, vb::Variant(text));
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Sends a button click to its action. On the pictures page the selection button is in column 5; on
// the description pages the model tells which column holds which button.
void frmH11::ButtonClicked(int page, int col, int row)
{
    if (row < 1)
        return;
    if (page == h11m::kPictures) {
        if (col == 5)
            PickBukkenImage(row);
        return;
    }
    if (page < h11m::kLand || page > h11m::kAnnex)
        return;
    // The copy button exists in the lower row of a pair only, and lower rows have even numbers.
    if (col == 3 && row % 2 == 0)
        CopyPair(page, row);
    else if (col == h11m::LandAreaButton(page))
        OpenLandArea(page, row);
    else if (col == h11m::FloorAreaButton(page))
        OpenFloorArea(page, row);
    else if (col == h11m::OwnersButton(page))
        OpenOwners(page, row);
}

// Copies the registered values of a property to its actual row, directly above to below: a click
// in row 4 takes from row 3. The model says which columns may be copied, and the others keep their
// contents.
void frmH11::CopyPair(int page, int actualRow)
{
    try {
        ClaSpread& s = spreads_[size_t(page)];
        for (int c = 5; c <= s.MaxCols(); ++c)
            if (h11m::Copies(page, c))
                s.setCellText(c, actualRow, vb::Variant(s.CellText(c, actualRow - 1)));
        fitRow(page, actualRow);
        // Called here because the follow-up below is for column 5 and would not by itself
        // recalculate the area.
        calcArea(page, actualRow - 1);
        // The list follows the copied first column.
        CellChanged(page, 5, actualRow);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Opens the land area breakdown for one property and then shows what the database holds. Pending
// edits are saved first, the row is searched again, and after the dialog the whole pair is read
// afresh, since more than the area may differ.
void frmH11::OpenLandArea(int page, int row)
{
    QWidget* dialog = nullptr;
    try {
        ClaSpread& s = spreads_[size_t(page)];
        // The code is noted before the save. Row numbers may change when the list is read again,
        // whereas the code still identifies the property.
        const std::int32_t code = std::int32_t(h11m::CellNumber(s.CellText(1, row % 2 == 1 ? row : row - 1)));
        if (!IsFormClassRegistered(QStringLiteral("frmDlgTiseki"))) {
            PutStatusBar(QStringLiteral("地積内訳の画面は使用できません。"));
            return;
        }
        // The dialog reads the land rows: every pending edit goes first, by
        // the list's own save, which writes nothing read before another
        // machine changed the report. A save that stored only part of the
        // list leaves the dialog unopened, as does a list that could not be read.
        stepFailed_ = false;
        if (!SavedReportDb() || stepFailed_)
            return;
        // The save may have read the list again: the property's row is found anew.
        int reg = 0;
        for (int r = 1; r + 1 <= s.MaxRows() && reg == 0; r += 2)
            if (std::int32_t(h11m::CellNumber(s.CellText(1, r))) == code)
                reg = r;
        if (reg == 0)
            return;
        const int area = h11m::AreaColumn(page);
        dialog = CreateFormInstance(QStringLiteral("frmDlgTiseki"));
        CallFormMethod(dialog, "ShowForm", {Folder(), Report(), code, s.CellText(area, reg), s.CellText(area, reg + 1)});
        ReleaseForm(dialog);
        // Built from the database and not from the cells, so the rows show what is stored once the
        // dialog has closed. The kind still comes from the grid's hidden column.
        const h11m::Pair p = h11m::MakePair(*ReportDb(), Report(), page, code, std::int32_t(h11m::CellNumber(s.CellText(4, reg))));
        // Rewriting the pair is not an edit by the user. The catch below resets the flag too,
        // since otherwise later typing would go unnoticed.
        filling_ = true;
        putPair(page, reg, p);
        filling_ = false;
    } catch (const vb::VbError& e) {
        filling_ = false;
        ShowErrMsg(e);
    }
    ReleaseForm(dialog);
}

// Opens the floor area breakdown for the side that was clicked and takes its total into the cell
// beside the button. Unlike the land dialog, it saves nothing beforehand and receives the current
// cell value as a parameter.
void frmH11::OpenFloorArea(int page, int row)
{
    QWidget* dialog = nullptr;
    try {
        const int reg = row % 2 == 1 ? row : row - 1;
        ClaSpread& s = spreads_[size_t(page)];
        const std::int32_t code = std::int32_t(h11m::CellNumber(s.CellText(1, reg)));
        if (!IsFormClassRegistered(QStringLiteral("frmDlgYukaMen"))) {
            PutStatusBar(QStringLiteral("床面積内訳の画面は使用できません。"));
            return;
        }
        // The area stands in the column right of its button, and the side is passed as 0 for the
        // upper row and 1 for the lower one.
        const int areaCol = h11m::FloorAreaButton(page) + 1;
        const int kind = row == reg ? 0 : 1;
        dialog = CreateFormInstance(QStringLiteral("frmDlgYukaMen"));
        QVariant total;
        CallFormMethod(dialog, "ShowForm",
                       {Folder(), Report(), code, kind, QString(), s.CellValue(areaCol, row)}, &total);
        ReleaseForm(dialog);
        const double value = total.toDouble();
        // An unset result converts to 0, so a dialog that returns nothing leaves the typed area as
        // it was. A total of exactly 0 is treated the same way.
        if (value != 0) {
            s.setCellValue(areaCol, row, vb::Variant(value));
            calcArea(page, reg);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    ReleaseForm(dialog);
}

// Opens the owners dialog for the property and the clicked side, 0 for registered and 1 for
// actual. Nothing is read back, as the grid shows no value from it.
void frmH11::OpenOwners(int page, int row)
{
    QWidget* dialog = nullptr;
    try {
        const int reg = row % 2 == 1 ? row : row - 1;
        const std::int32_t code = std::int32_t(h11m::CellNumber(spreads_[size_t(page)].CellText(1, reg)));
        if (!IsFormClassRegistered(QStringLiteral("frmDlgShoyusha"))) {
            PutStatusBar(QStringLiteral("所有者の画面は使用できません。"));
            return;
        }
        dialog = CreateFormInstance(QStringLiteral("frmDlgShoyusha"));
        CallFormMethod(dialog, "ShowForm", {Folder(), Report(), code, row == reg ? 0 : 1});
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    ReleaseForm(dialog);
}

// --- page 9 ------------------------------------------------------------------------------------------

void frmH11::appendPicture(const QString& name, const QString& rootNumber)
{
    // Adds a row at the end of the picture grid and the same name to pictures_. Both must grow
    // together, because the other methods use row - 1 as the position in that list.
    ClaSpread& s = spreads_[9];
    SpreadGrid* grid = grids_[9];
    const int r = s.MaxRows() + 1;
    s.setMaxRows(r);
    s.setCellText(1, r, vb::Variant(QString::number(root_)));
    s.setCellText(3, r, vb::Variant(rootNumber));
    grid->setCol(5);
    grid->setRow(r);
    grid->setCellType(spread::TypeButton);
    grid->setTypeButtonText(QStringLiteral("画像選択"));
    s.SetupCellTypeEdit(6, r, 0, 100, spread::CharSetAscii, spread::CaseDefault);
    // Guards the name against the check in CellChanged, which would compare it with an entry
    // pictures_ does not have yet.
    filling_ = true;
    s.setCellText(6, r, vb::Variant(name));
    filling_ = false;
    pictures_ << name;
}

// Returns one name per row, blank ones included, so that positions in the result match the grid
// rows. cmdRow_Click depends on this when it names the row to remove.
QStringList frmH11::PictureNames() const
{
    QStringList out;
    const ClaSpread& s = spreads_[9];
    for (int r = 1; s.grid() && r <= s.MaxRows(); ++r)
        out << s.CellText(6, r);
    return out;
}

// Lets the user choose an image for a row. An empty choice or a picture that could not be placed
// leaves the old name standing.
void frmH11::PickBukkenImage(int row)
{
    try {
        ClaSpread& s = spreads_[9];
        if (row < 1 || row > s.MaxRows())
            return;
        const QString current = s.CellText(6, row);
        const QString chosen = ShowFileDlgApi(this, QStringLiteral("画像ﾌｧｲﾙ(*.jpg,*.bmp) |*.bmp;*.jpg;*.jpeg"),
                                              QString(), QStringLiteral("画像選択"), current);
        if (chosen.isEmpty())
            return;
        // The cell receives the name returned by the model, which need not be the path that was
        // chosen.
        const std::optional<QString> name = h11m::PlacePicture(Folder(), chosen);
        if (!name)
            return;
        s.setCellText(6, row, vb::Variant(*name));
        // Kept in step by hand, so that a name refused later falls back to this one.
        pictures_[row - 1] = *name;
        fitRow(9, row);
    } catch (const std::exception&) {
        // Any other failure while choosing leaves the row as it is.
    }
}

void frmH11::cmdRow_Click(int index)
{
    try {
        ClaSpread& s = spreads_[9];
        if (index == 0) {
            appendPicture(QString());
            // The new row is the last one, so MaxRows is its number. If the user chooses no file,
            // the row remains with an empty name and can be filled later.
            PickBukkenImage(s.MaxRows());
            sspJump_Click(8);
            return;
        }
        const int r = grids_[9]->activeRow();
        if (r <= 0 || r > s.MaxRows())
            return;
        // The model comes first and needs the names as they were, with the row counted from 0: row
        // 3 is position 2. If it raises an error, the grid and pictures_ are still unchanged and
        // still match.
        h11m::RemovePicture(*ReportDb(), Folder(), Report(), PictureNames(), r - 1);
        s.DeleteRow(r, 1);
        pictures_.removeAt(r - 1);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}
