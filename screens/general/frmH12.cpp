/*
 * Builds the valuation screen: a locked grid of values per property above an editable text, and a
 * second, hidden page whose fields are bound to style columns of the same record. The constructor
 * makes the widgets and ties them to columns; StartGrids shapes the grid, LoadRecords lets the
 * base class load and then fills the grid from frmH12Model, and EndGrids closes the grid object.
 * Grid writes go through spread_, which the constructor binds to grid_, so that binding has to
 * come first.
 */
#include "screens/general/frmH12.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "screens/general/frmH12Model.h"
#include "screens/general/frmH13Model.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

using ValueKind = ReportScreenFrame::FieldKind;

QString valueCol(const char* column) { return QString::fromLatin1(column); }

}  // namespace

frmH12::frmH12(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH12"), QStringLiteral("評価額"),
                        QStringLiteral("ホーム > 評価書 > 評価額"), 1, parent)
{
    SetRow(std::make_unique<ScreenRow>(frmH12Model::NewRow()));

    QGridLayout* g = AddPage(QStringLiteral("1 評価額"));
    int r = 0;
    g->addWidget(PageLabel(QStringLiteral("Ⅰ　評価額")), r++, 0, 1, 2);
    g->addWidget(PageLabel(QStringLiteral("順序は左の物件エクスプローラで[▲]［▼］で変更可能。")), r++, 0, 1, 2);

    // The grid is created without a parent; adding it to the page's layout hands it to the page.
    // Tab passes over it because its cells are locked and take no input.
    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    ctl::setTabStop(grid_, false);
    grid_->setMinimumSize(720, 260);
    BindGrid(grid_, spread_);
    g->addWidget(grid_, r++, 0, 1, 2);

    // The text box is made before the heading line because the two buttons there refer to it by
    // its index 4. On the page it still stands below them: the heading line takes layout row 3,
    // the box row 4.
    ctl::ImText* bun = AddText(4, valueCol(ClsTHyodai::name("F_HYOKA_BUN")), QStringLiteral("価格の種類文章"),
                               QStringLiteral("【価格の種類】"), true);
    bun->setMinimumWidth(560);
    bun->setMinimumHeight(80);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(PageLabel(QStringLiteral("価格の種類：")));
    head->addWidget(AddDropButton(0, QStringLiteral("価格の種類文章"), 4));
    head->addWidget(AddRepTextButton(0, 4));
    head->addWidget(PageLabel(QStringLiteral("↓［表紙］画面でも入力することができます。")));
    head->addWidget(PageLabel(QStringLiteral("※改行は[Ctrl]+{Enter]")));
    head->addStretch(1);
    g->addLayout(head, r++, 0, 1, 2);
    g->addWidget(bun, r++, 0, 1, 2);

    // The style page stays out of sight; its columns go back as they were loaded.
    QGridLayout* g2 = AddPage(QStringLiteral("2 スタイル"));
    int r2 = 0;
    ctl::ImText* font = AddText(17, valueCol(ClsTHyodai::name("F_FONT_NAME")), QString(), QString());
    HideField(font);
    g2->addWidget(font, r2++, 0);
    auto* pageNo = new ctl::CheckBox(QStringLiteral("ページ番号を付ける"));
    pageNo->setObjectName(QStringLiteral("chkPageNo"));
    BindField(pageNo, ValueKind::Check, valueCol(ClsTHyodai::name("F_PAGE_NO_CHK")));
    g2->addWidget(pageNo, r2++, 0);
    g2->addWidget(AddCombo(8, valueCol(ClsTHyodai::name("F_PAGE_NO_FORMAT")), ValueKind::ListText,
                           frmH13Model::PageFormats(), QString(), true),
                  r2++, 0);
    g2->addWidget(AddCombo(7, valueCol(ClsTHyodai::name("F_PAGE_ALGIN")), ValueKind::ListIndex,
                           frmH13Model::PageAlignments(), QString(), false),
                  r2++, 0);
    g2->addWidget(AddNumber(123, valueCol(ClsTHyodai::name("F_PAGE_START")), QString(), QStringLiteral("#####0"),
                            -99999, 99999),
                  r2++, 0);
    g2->addWidget(AddCombo(10, valueCol(ClsTHyodai::name("F_PRINT_SCALE")), ValueKind::ListText,
                           frmH13Model::Scales(), QString(), true),
                  r2++, 0);
    Page(2)->hide();
}

// Only the headings set the column count, while the widths here and the writes in LoadHyokaList
// use fixed columns 1 to 5. A change to the headings' order or number must be carried through to
// both.
void frmH12::StartGrids()
{
    spread_.StartObject(grid_);
    const QStringList headings = frmH12Model::Headings();
    spread_.setMaxCols(headings.size());
    spread_.setMaxRows(0);
    // Grid columns count from 1 and the list from 0, so column 1 takes headings[0]. Row 0 is the
    // heading row.
    for (int c = 1; c <= headings.size(); ++c)
        spread_.setCellText(c, 0, vb::Variant(headings[c - 1]));
    spread_.setColWidth(1, 900);
    spread_.setColWidth(2, 1400);
    spread_.setColWidth(3, 2600);
    spread_.setColWidth(4, 1400);
    spread_.setColWidth(5, 2200);
    // Row -1 addresses the whole column, which matters here as there are no data rows yet.
    for (int c = 1; c <= headings.size(); ++c)
        spread_.setCellLock(c, -1, true);
}

void frmH12::EndGrids()
{
    spread_.EndObject();
}

void frmH12::LoadRecords(dao::Database& db)
{
    ReportScreenFrame::LoadRecords(db);
    LoadHyokaList(db);
}

// With report number 0 it returns at once and leaves the grid as it was.
void frmH12::LoadHyokaList(dao::Database& db)
{
    if (Report() == 0)
        return;
    UpdateProgressBar();
    // The vector is declared outside the try and filled by reference, so rows added before a
    // failure survive into the fill below. Errors other than VbError pass to the caller.
    std::vector<frmH12Model::ValueRow> rows;
    try {
        frmH12Model::HyokaList(db, Report(), rows);
    } catch (const vb::VbError& e) {
        // The rows built so far are shown.
        ShowErrMsg(e);
    }
    // Going down to 0 first drops the rows of an earlier load; otherwise a row with code 0, which
    // skips columns 1 to 3, could keep old texts there.
    spread_.setMaxRows(0);
    spread_.setMaxRows(std::int32_t(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const frmH12Model::ValueRow& v = rows[size_t(i)];
        const int row = i + 1;
        // A row with code 0 shows just its label and price. With three rows, indexes 0 to 2 land
        // in grid rows 1 to 3.
        if (v.code != 0) {
            spread_.setCellText(1, row, vb::Variant(QString::number(v.code)));
            spread_.setCellText(2, row, vb::Variant(v.kind));
            spread_.setCellText(3, row, vb::Variant(v.number));
        }
        spread_.setCellText(4, row, vb::Variant(v.label));
        // The cell gets its number type before its value, so the price is written into a numeric
        // cell.
        spread_.SetupCellTypeFloat(5, row, 1, QStringLiteral("99999999999999"), QStringLiteral("-99999999999999"), 0,
                                   false, true);
        spread_.setCellValue(5, row, vb::Variant(v.price));
        spread_.setCellLock(5, row, true);
    }
}
