/*
 * Fills a read-only grid from a constant table and returns the marker of the row the user picks.
 * OK and a double click both go through pressOK, which stores the marker in result_ and accepts;
 * ShowForm clears result_ beforehand, so every other way of closing yields an empty string.
 * ShowRepText takes that empty string as a cancelled pick.
 */
#include "masters/frmDlgRepText.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Column 2 holds the marker the sentence receives.
constexpr int kRepTextMarkerCol = 2;

// One grid row, its members in the order of columns 1 to 4; the text is UTF-8 and is converted
// when the grid is filled.
struct RepTextRow {
    const char* kind;
    const char* marker;
    const char* note;
    const char* content;
};
constexpr RepTextRow kRepTextRows[] = {
    {"関数", "$改ページ$", "改ページします", ""},
};

}  // namespace

frmDlgRepText::frmDlgRepText(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("frmDlgRepText"));
    setWindowTitle(QStringLiteral("置換文字列"));

    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("sprList"));
    grid_->setMaxCols(4);
    // Taken from the table, so a marker added there gets its row without a change here.
    grid_->setMaxRows(static_cast<int>(std::size(kRepTextRows)));
    const char* headings[] = {"分類", "置換文字", "説明", "内容"};
    const double widths[] = {900, 1800, 2400, 1800};
    // Grid columns count from 1 and the arrays from 0; row 0 holds the headings.
    for (int c = 1; c <= 4; ++c) {
        grid_->setTextAt(c, 0, QString::fromUtf8(headings[c - 1]));
        grid_->setColWidth(c, widths[c - 1]);
    }
    grid_->setColWidth(0, 300);
    // Column and row -1 address the whole grid, so the static type set next applies to all cells
    // and none can be typed into.
    grid_->setCol(-1);
    grid_->setRow(-1);
    grid_->setCellType(spread::TypeStaticText);
    grid_->setOperationMode(spread::OperationSingleSelect);
    int r = 1;
    for (const RepTextRow& row : kRepTextRows) {
        grid_->setTextAt(1, r, QString::fromUtf8(row.kind));
        grid_->setTextAt(2, r, QString::fromUtf8(row.marker));
        grid_->setTextAt(3, r, QString::fromUtf8(row.note));
        grid_->setTextAt(4, r, QString::fromUtf8(row.content));
        ++r;
    }
    // A double click on the heading row picks nothing.
    connect(grid_, &SpreadGrid::dblClick, this, [this](int, int row) {
        if (row >= 1)
            pressOK();
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmDlgRepText::pressOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetCancelButton(this, cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("挿入したい行を選択してください。"), this));
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(520, 220);
}

QString frmDlgRepText::ShowForm()
{
    // Drops the marker of an earlier showing, which a cancel would otherwise return again.
    result_.clear();
    try {
        spread_.StartObject(grid_);
        exec();
    } catch (const std::exception&) {
        result_.clear();
    }
    // Runs after an exception too, as the catch above lets control go on, and so pairs with
    // StartObject.
    spread_.EndObject();
    return result_;
}

void frmDlgRepText::pressOK()
{
    const int row = grid_->activeRow();
    if (row < 1) {
        ui::msgBox(QStringLiteral("行を選択してください。"), ui::MsgIcon::Exclamation);
        return;
    }
    // Stored before accept() ends exec(), because ShowForm reads it right after. With row 1 active
    // this is "$改ページ$".
    result_ = grid_->getTextAt(kRepTextMarkerCol, row);
    accept();
}
