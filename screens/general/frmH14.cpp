/*
 * Runs a group's reference-material screen over two kinds of storage: the texts and the year are
 * fields bound to the group's row, while the fixed-asset grid is filled from, and written back to,
 * the records of the single properties. On load the base frame fills the fields and then the grid
 * is rebuilt; on save the grid is read back into rows and handed to the model. BeforeClear reads
 * the node's options, which CreateBun later consults to decide whether to compose the
 * reference-price text. The button composes the same text without asking the options.
 */
#include "screens/general/frmH14.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/OptionRows.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTGroup.h"
#include "screens/general/PageLine.h"
#include "screens/general/SankoKakakuBun.h"
#include "screens/general/frmH14Model.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// The multi-line texts share index 0 with the title, so they sit in the
// text array from this offset.
constexpr int kSecondTexts = 100;
// Grid columns count from 1 and must follow the order of KoteiHeadings(). Columns 2 and 3, the
// kind and number texts, are only shown and are addressed by plain number.
constexpr int kColCode = 1, kColType = 4, kColKakaku = 5, kColTanka = 6, kColPrint = 7;

const QString kBreakNote = QStringLiteral("※改行は[Ctrl]+{Enter]");
const QString kTextComment = QStringLiteral("【参考価格資料の趣旨】　必要な場合のみ文章を入力");
const QString kFuzoku = QStringLiteral("附属資料");

QString g(const char* column) { return QString::fromLatin1(column); }

}  // namespace

frmH14::frmH14(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH14"), QStringLiteral("参考資料"),
                        QStringLiteral("ホーム > 評価書 > 参考資料"), 8, parent)
{
    switches().numberMenu = Switches::NumberMenu::None;
    switches().numbersFollowFocus = false;
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP7$");
    SetRow(std::make_unique<ScreenRow>(frmH14Model::NewRow()));

    // Puts a text's label, note and buttons into one grid row across both columns; the text itself
    // is added by the caller in the row below. The stretch pushes the buttons to the right edge.
    auto textHead = [this](QGridLayout* page, int row, const QString& label, const QString& note, QWidget* drop,
                           QWidget* rep, QWidget* extra = nullptr) {
        auto* head = new QHBoxLayout;
        head->setSpacing(4);
        head->addWidget(PageLabel(label));
        if (!note.isEmpty())
            head->addWidget(PageLabel(note));
        head->addStretch(1);
        if (extra)
            head->addWidget(extra);
        head->addWidget(drop);
        head->addWidget(rep);
        head->addWidget(PageLabel(kBreakNote));
        page->addLayout(head, row, 0, 1, 2);
    };
    // Adds the offset to the index, so text 1 sits at 101 in the text array. The drop and replace
    // buttons of that text must be given the same sum, or they would point at another field.
    auto bigText = [this](int index, const char* column, const QString& master) {
        ctl::ImText* t = AddText(kSecondTexts + index, g(column), master, kTextComment, true);
        t->setMinimumWidth(720);
        return t;
    };

    // Page 1: the reference prices.
    QGridLayout* p1 = AddPage(QStringLiteral("1 参考価格"));
    ctl::ImText* jirei = bigText(1, ClsTGroup::name("F_JIREI_BUN"), QStringLiteral("参考価格内訳文章"));
    jirei->setMinimumHeight(260);
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    cmdBun_->setToolTip(QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    ctl::setTabStop(cmdBun_, false);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH14::cmdBun_Click);
    textHead(p1, 0, QStringLiteral("参考価格："), QString(),
             AddDropButton(1, QStringLiteral("参考価格内訳文章"), kSecondTexts + 1),
             AddRepTextButton(0, kSecondTexts + 1), cmdBun_);
    p1->addWidget(jirei, 1, 0, 1, 2);

    // Page 2: the fixed-asset values.
    QGridLayout* p2 = AddPage(QStringLiteral("2 固定資産評価額"), QStringLiteral("2 固定資産額"));
    // The next free row of page 2, shared by the labelled lines, the grid and the purpose text, so
    // the order of the calls below is the order on the page.
    int r = 0;
    auto line = [&](const QString& label, std::initializer_list<QWidget*> widgets) {
        AddPageLine(p2, r, label.isEmpty() ? nullptr : PageLabel(label), widgets);
    };
    ctl::ImText* title = AddText(0, g(ClsTGroup::name("F_KOTEI_TITLE_NO")), kFuzoku,
                                 QStringLiteral("【タイトル】　文字入力"));
    title->setFixedWidth(220);
    line(QStringLiteral("タイトル："), {title, PageLabel(QStringLiteral("空欄にすると「２　固定資産額」と印字。"))});
    ctl::ImText* era = AddText(18, g(ClsTGroup::name("F_KOTEI_NENGO")), QStringLiteral("和暦"),
                               QStringLiteral("【和暦】　リストから選択もしくは文字入力"));
    era->setFixedWidth(70);
    // The lower limit is 0 for the year, month and day alike, because 0 is how a part of the date
    // is left out.
    auto number = [this](int index, const char* column, const QString& comment, double max) {
        ctl::ImNumber* n = AddNumber(index, g(column), comment, QStringLiteral("##0"), 0, max);
        n->setFixedWidth(48);
        return n;
    };
    line(QStringLiteral("価格年度："),
         {era, number(17, ClsTGroup::name("F_KOTEI_NEN"), QStringLiteral("【和暦年号】　和暦で数値入力"), 999),
          PageLabel(QStringLiteral("年度")), PageLabel(QStringLiteral("（")),
          number(7, ClsTGroup::name("F_KOTEI_TUKI"), QStringLiteral("【月】　月を数値入力"), 12),
          PageLabel(QStringLiteral("月")),
          number(8, ClsTGroup::name("F_KOTEI_HI"), QStringLiteral("【日】　日を数値入力"), 31),
          PageLabel(QStringLiteral("日")), PageLabel(QStringLiteral("）")),
          PageLabel(QStringLiteral("年月を入力した場合は年月日で印字"))});
    line(QString(), {PageLabel(QStringLiteral("全て０の場合は、この欄は印字されません。"))});
    line(QString(), {PageLabel(QStringLiteral("「印刷有」チェックがついている物件のみ印刷"))});
    line(QString(), {PageLabel(QStringLiteral("「印刷有」チェックがついていれば価格が０円でも印字されます。"))});

    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(720, 220);
    BindGrid(grid_, spread_);
    JoinEnterOrder(grid_);
    // Only edits of the amount column have an effect in this handler; the other columns are picked
    // up when the grid is read back on save.
    connect(grid_, &SpreadGrid::change, this, &frmH14::vaSpread1_Change);
    p2->addWidget(grid_, r++, 0, 1, 2);

    ctl::ImText* sanko = bigText(4, ClsTGroup::name("F_SANKO_BUN"), QStringLiteral("参考価格文章"));
    textHead(p2, r++, QStringLiteral("参考価格資料の趣旨"), QStringLiteral("必要な場合のみ入力"),
             AddDropButton(4, QStringLiteral("参考価格文章"), kSecondTexts + 4), AddRepTextButton(1, kSecondTexts + 4));
    p2->addWidget(sanko, r++, 0, 1, 2);

    // Page 3: the attached materials.
    QGridLayout* p3 = AddPage(QStringLiteral("3 附属資料"));
    ctl::ImText* fuzoku = bigText(0, ClsTGroup::name("F_FUZOKU_SIRYO"), kFuzoku);
    fuzoku->setMinimumHeight(200);
    textHead(p3, 0, QStringLiteral("附属資料の表示"), QStringLiteral("※番号も入力"),
             AddDropButton(7, kFuzoku, kSecondTexts + 0), AddRepTextButton(2, kSecondTexts + 0));
    p3->addWidget(fuzoku, 1, 0, 1, 2);
}

// Takes the index without the offset, so callers ask for 0, 1 or 4.
ctl::ImText* frmH14::ImText2(int index) const
{
    return ImText1.value(kSecondTexts + index);
}

void frmH14::BeforeClear()
{
    // The options are reset before the test, so that with no open database the settings of the
    // node shown before do not stay in force.
    option_ = clsOption();
    if (ReportDb() && ReportDb()->isOpen())
        ReadOptionList(option_, *ReportDb(), Report(), Node());
}

// Sets up the columns and leaves the grid without data rows; fillKotei adds those on load.
// Headings go into row 0, which is why the data rows start at 1.
void frmH14::StartGrids()
{
    spread_.StartObject(grid_);
    const QStringList headings = frmH14Model::KoteiHeadings();
    spread_.setMaxCols(headings.size());
    spread_.setMaxRows(0);
    for (int c = 1; c <= headings.size(); ++c)
        spread_.setCellText(c, 0, vb::Variant(headings[c - 1]));
    spread_.setColWidth(2, 1400);
    spread_.setColWidth(3, 1800);
    spread_.setColWidth(kColKakaku, 2800);
    spread_.setColWidth(kColTanka, 1800);
    spread_.setColWidth(kColPrint, 900);
    // The code and the kind number are hidden but not left out: koteiRows() reads them back to
    // tell SaveKoteiList which record each line belongs to.
    grid_->setColHidden(kColCode, true);
    grid_->setColHidden(kColType, true);
}

void frmH14::EndGrids()
{
    spread_.EndObject();
}

void frmH14::LoadRecords(dao::Database& db)
{
    ReportScreenFrame::LoadRecords(db);
    loadKoteiList(db);
}

void frmH14::loadKoteiList(dao::Database& db)
{
    UpdateProgressBar();
    std::vector<frmH14Model::KoteiRow> rows;
    try {
        // The model appends to rows as it reads, so when it throws, the vector already holds the
        // lines finished before the failure.
        frmH14Model::KoteiList(db, Report(), Node(), rows);
    } catch (const vb::VbError&) {
        // The rows read so far are shown; the frame reports the failure and
        // keeps the screen from saving over what it could not read.
        fillKotei(rows);
        throw;
    }
    fillKotei(rows);
}

void frmH14::fillKotei(const std::vector<frmH14Model::KoteiRow>& rows)
{
    // Going through 0 rows drops the lines of the previous node before the new ones are made.
    spread_.setMaxRows(0);
    spread_.setMaxRows(std::int32_t(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const frmH14Model::KoteiRow& k = rows[size_t(i)];
        const int row = i + 1;
        spread_.setCellText(kColCode, row, vb::Variant(QString::number(k.code)));
        spread_.setCellText(2, row, vb::Variant(k.kind));
        spread_.setCellText(3, row, vb::Variant(k.number));
        spread_.setCellText(kColType, row, vb::Variant(QString::number(k.type)));
        // Locks columns 1 to 4, the ones that identify the property; amount, unit price and print
        // flag stay open for typing.
        for (int c = 1; c <= kColType; ++c)
            spread_.setCellLock(c, row, true);
        spread_.SetupCellTypeFloat(kColKakaku, row, 1, QStringLiteral("99999999999999"), QStringLiteral("0"), 0, false,
                                   true);
        spread_.setCellValue(kColKakaku, row, vb::Variant(k.kakaku));
        spread_.SetupCellTypeFloat(kColTanka, row, 1, QStringLiteral("99999999999999"), QStringLiteral("0"), 0, false,
                                   true);
        spread_.setCellValue(kColTanka, row, vb::Variant(k.tanka));
        spread_.SetupCellTypeCheck(kColPrint, row, true);
        spread_.setCellValue(kColPrint, row, vb::Variant(std::int32_t{k.print ? 1 : 0}));
    }
}

// Leaves the kind and number texts empty in the returned rows, since saving needs only the code,
// the kind number and the three edited values.
std::vector<frmH14Model::KoteiRow> frmH14::koteiRows() const
{
    std::vector<frmH14Model::KoteiRow> rows;
    for (int row = 1; row <= spread_.MaxRows(); ++row) {
        frmH14Model::KoteiRow k;
        k.code = std::int32_t(spread_.CellValue(kColCode, row));
        k.type = std::int32_t(spread_.CellValue(kColType, row));
        k.kakaku = spread_.CellValue(kColKakaku, row);
        k.tanka = spread_.CellValue(kColTanka, row);
        k.print = spread_.CellValue(kColPrint, row) != 0;
        rows.push_back(k);
    }
    return rows;
}

void frmH14::SaveRecords(dao::Database& db)
{
    // The group's own row is saved first, then the values of each listed property. A failure in
    // the base call therefore leaves the properties untouched.
    ReportScreenFrame::SaveRecords(db);
    UpdateProgressBar();
    frmH14Model::SaveKoteiList(db, Report(), koteiRows());
}

void frmH14::vaSpread1_Change(int col, int row)
{
    // Row 0 is the heading. The flag is written to column 7, which this test turns away, so that
    // write cannot set off a second round. A typed 1200000 ticks the box and a typed 0 clears it;
    // a box ticked by hand afterwards stays until the amount changes again.
    if (col != kColKakaku || row < 1 || row > spread_.MaxRows())
        return;
    spread_.setCellValue(kColPrint, row,
                         vb::Variant(std::int32_t{frmH14Model::PrintFollowsAmount(spread_.CellValue(col, row)) ? 1 : 0}));
}

void frmH14::makeSankoKakakuBun()
{
    // Without an open database or a report number there is nothing to compose from, and the field
    // keeps its text.
    if (!ReportDb() || !ReportDb()->isOpen() || Report() == 0)
        return;
    // Put only once the whole text is made, so a failure leaves the field as it was.
    const QString text = MakeSankoKakakuBun(*ReportDb(), Report(), Node());
    if (ctl::ImText* field = ImText2(1))
        field->setText(text);
}

void frmH14::cmdBun_Click()
{
    // The error is caught here because an exception must not escape from a slot into Qt's event
    // handling. CreateBun has no such catch and passes it to its caller.
    try {
        makeSankoKakakuBun();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmH14::CreateBun()
{
    // Relies on the options read by BeforeClear, so that must have run for the current node first.
    if (option_.Settei("文章自動作成") != 0)
        makeSankoKakakuBun();
}
