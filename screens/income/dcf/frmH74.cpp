/*
 * Shows the DCF calculation as a menu of pages, each a scrolled stack of sections with fields and
 * grids, and keeps a model behind them. The constructor builds the controls from the tables in
 * DcfPages and DcfFields. After that an edit follows one path: readControls copies the controls
 * into the model, the model computes, and showModel and showGrids copy the results back. showing_
 * is raised during that copy back, so that the changes it causes do not start another round.
 * LoadRecords and SaveRecords connect the same model to the report's database.
 */
#include "screens/income/dcf/frmH74.h"

#include "common/AppFolder.h"
#include "common/ErrorBoxes.h"
#include "common/IniFiles.h"
#include "common/ScopedFlag.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/MstCatalogue.h"
#include "masters/PickListOwner.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/KeyPreview.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/CommonDialog.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTChinryo.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/general/RentRollGrid.h"
#include "screens/general/WaitCursor.h"
#include "screens/income/BreakdownScreen.h"
#include "screens/income/RateKCall.h"
#include "screens/income/dcf/DcfFields.h"
#include "screens/income/dcf/DcfGridView.h"
#include "screens/income/dcf/DcfRates.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

using DWM = frmH74Model;

constexpr double kDcfTwips = 15.0;  // per pixel
// Rounds to the nearest pixel for positive lengths: 280 twips are 18.67 pixels and give 19.
int dcfPx(double twips) { return int(twips / kDcfTwips + 0.5); }

const QColor kDcfWhite = ctl::fromVbColor(16777215);
const QColor kDcfGrey = ctl::fromVbColor(8421504);
const QColor kDcfLightGrey = ctl::fromVbColor(12632256);
const QString kDcfIni = QStringLiteral("DefStyle.ini");
const QString kDcfDefaultMenuWidth = QStringLiteral("3495");
// The Rt page, where the terminal rate's own box stands.
constexpr int kDcfTrSection = 27;

// The fixed captions are tried first, then the pairs of the calculation methods. An index found in
// neither gives an empty caption.
const char* dcfOptionCaption(int index)
{
    switch (index) {
    case 0: return "既存賃貸ビル";
    case 1: return "更地";
    case 14: return "デフォルト状態にある";
    case 15: return "デフォルト状態にない";
    case 16: return "公示";
    case 17: return "調査";
    default: break;
    }
    // The calculation-method pairs: the first button of each pair counts by floor.
    for (const DWM::OptionPair& p : DWM::OptionPairs()) {
        if (p.first == index)
            return "階数毎に計上";
        if (p.second == index)
            return "年毎に計上";
    }
    return "";
}

// The texts a record column limits (ImText1 index to column).
const std::map<int, const char*> kDcfTextColumns = {
    {0, "F_KOZO"}, {1, "F_YOTO"}, {2, "F_ADDRESS"}, {3, "F_KENTIKU_NEN"}, {4, "F_KOJI_GGG"}, {5, "F_KAKAKU_JITEN"},
    {6, "F_BUNKAKAI"}, {7, "F_HYOKAIN"}, {8, "F_TAKU_NO1"}, {9, "F_SIKU"}, {10, "F_KEN"}, {12, "F_SONOTA_SHU"},
};

}  // namespace

frmH74::frmH74(QWidget* parent)
    : ModalReportScreen(QStringLiteral("frmH74"), QStringLiteral("DCF"),
                        QStringLiteral("ホーム > 評価書 > 収益 > ＤＣＦ"), parent)
{
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    switches().gridMenu = Switches::GridMenu::Refreshed;
    switches().enterWrapsFromLast = true;
    // The frame's one container stays empty; the pages are this screen's own.
    Container()->hide();
    // The heading takes the longest page caption.
    if (auto* heading = findChild<ctl::Label*>(QStringLiteral("lblMenu")))
        heading->setMinimumWidth(180);
    if (auto* jumpBar = findChild<ctl::PictureBox*>(QStringLiteral("picJump")); jumpBar && jumpBar->layout())
        jumpBar->layout()->setSpacing(0);
    model_.onStep = [] { UpdateProgressBar(); };
    buildMenu();
    buildSections();
    // The limits can only be set once buildSections has made the text boxes. Each call takes its
    // lengths from one record type, which is why the texts are spread over three calls.
    LimitTexts(ClsTSHyodai(), kDcfTextColumns);
    LimitTexts(ClsTDRate(), {{13, "F_KOBETU_NAIYO"}, {14, "F_SEIYAKU_NAIYO"}, {15, "F_YOTO"}});
    LimitTexts(ClsTDRateT(), {{16, "F_A1_NAIYO"}});
    for (int j = 0; j < DcfPages::kJumpCount; ++j) {
        if (ctl::SSPanel* b = JumpButton(j)) {
            connect(b, &ctl::SSPanel::click, this, [this, j] { sspJumpDcf_Click(j); });
            b->installEventFilter(this);
        }
    }
    // The mouse over a page's button or sentence underlines both.
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        PageButton(k)->installEventFilter(this);
        MenuPanel(k)->installEventFilter(this);
    }
    // Enter first reaches the window: a date box rewrites its date.
    if (ctl::KeyPreview* preview = ctl::KeyPreview::of(this)) {
        connect(preview, &ctl::KeyPreview::keyDown, this, [this](QWidget* control, int& code, int shift) {
            if (code == 13 && shift == 0)
                enterKey(control);
        });
    }
    resize(1180, 800);
}

frmH74::~frmH74()
{
    // Runs in this destructor, while the grids, the spread objects and the overrides of this class
    // can still be reached. Once this body has ended and the members are gone, a virtual call from
    // a base class no longer arrives here.
    Form_Unload();
}

// --- window ------------------------------------------------------------------------------

void frmH74::buildMenu()
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("SSSplitter1"));
    splitter_->setChildrenCollapsible(false);
    picMenu_ = new ctl::PictureBox(splitter_);
    picMenu_->setObjectName(QStringLiteral("picMenu"));
    picMenu_->setMinimumWidth(60);
    // Light-grey captions, the chosen page's white, on the dark menu band.
    ctl::setBackColor(picMenu_, ctl::fromVbColor(0x404040));
    auto* mv = new QVBoxLayout(picMenu_);
    mv->setContentsMargins(4, 4, 4, 4);
    auto* heading = new ctl::Label(QStringLiteral("メニュー"), picMenu_);
    ctl::setForeColor(heading, kDcfWhite);
    mv->addWidget(heading);
    auto* menuScroll = new ctl::SSScroll(picMenu_);
    menuScroll->setObjectName(QStringLiteral("sssMenu"));
    menuScroll->setBackColor(ctl::fromVbColor(0x404040));
    menuScroll->setBorder(false);
    mv->addWidget(menuScroll, 1);
    auto* list = new QVBoxLayout(menuScroll->canvas());
    list->setContentsMargins(0, 0, 0, 0);
    // Pages count from 1, while the two vectors filled here count from 0: the button and sentence
    // of page k are entry k - 1. The controls share their object names, and only the array index
    // tells them apart.
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        const DcfPage& p = DcfPages::Page(k);
        auto* button = new ctl::SSPanel(p.button, menuScroll->canvas());
        button->setBevelOuter(ctl::SSPanel::BevelNone);
        button->setObjectName(QStringLiteral("sspPage"));
        ctl::setArrayIndex(button, k);
        button->setFixedHeight(28);
        ctl::setForeColor(button, kDcfLightGrey);
        auto* sentence = new ctl::SSPanel(p.sentence, menuScroll->canvas());
        sentence->setBevelOuter(ctl::SSPanel::BevelNone);
        sentence->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        sentence->setObjectName(QStringLiteral("sspMenu"));
        ctl::setArrayIndex(sentence, k);
        sentence->setMinimumHeight(40);
        ctl::setForeColor(sentence, kDcfLightGrey);
        connect(button, &ctl::SSPanel::click, this, [this, k] { sspPage_Click(k); });
        connect(sentence, &ctl::SSPanel::click, this, [this, k] { sspPage_Click(k); });
        list->addWidget(button);
        list->addWidget(sentence);
        pageButtons_.push_back(button);
        menuPanels_.push_back(sentence);
    }
    // The hidden grid of the menu has no role.
    grids_[0] = new SpreadGrid(menuScroll->canvas());
    // It still has to fill entry 0 of grids_, because StartGrids goes through the array from 0;
    // the loops that read and show sheets begin at 1.
    grids_[0]->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grids_[0], 0);
    grids_[0]->hide();
    list->addStretch();
    // Measured after the last row has been added, since the canvas takes its size from the
    // finished list. A width below 200 is raised to 200, so the list scrolls sideways in a narrow
    // pane.
    const QSize menuSize = menuScroll->canvas()->sizeHint();
    menuScroll->setScrollSize(std::max(menuSize.width(), 200), menuSize.height());

    picRightPane_ = new QWidget(splitter_);
    picRightPane_->setObjectName(QStringLiteral("picRightPane"));
    // The bars and pages follow the pane wherever the splitter puts it.
    picRightPane_->installEventFilter(this);
    splitter_->setStretchFactor(1, 1);
    // The bars, the message and the pages are children of the window, not of the right pane, so no
    // layout moves them with the splitter. layoutWindow places them by hand.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { layoutWindow(); });

    sspMsg_ = new ctl::SSPanel(QStringLiteral("←　左のメニューからアイコンをクリックしてください。"), this);
    sspMsg_->setObjectName(QStringLiteral("sspMsg"));
    sspMsg_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    picBottom_ = new ctl::PictureBox(this);
    picBottom_->setObjectName(QStringLiteral("picBottom"));
    picBottom_->setFixedHeight(40);
    auto* bottom = new QHBoxLayout(picBottom_);
    bottom->addStretch();
    auto* ok = new ctl::SSCommand(QStringLiteral("OK"), picBottom_);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new ctl::SSCommand(QStringLiteral("ｷｬﾝｾﾙ"), picBottom_);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (ctl::SSCommand* b : {ok, cancel}) {
        b->setMinimumWidth(100);
        // Without a focus policy a click on the button leaves the focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(b);
    }
    // Only the button itself throws the screen's typing away: Esc does not.
    SetNoCancelButton(this);
    connect(ok, &QPushButton::clicked, this, &ModalReportScreen::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &ModalReportScreen::cmdCancel_Click);
}

void frmH74::buildSections()
{
    // The containers must all exist before the sections, because a section is created on the
    // canvas of its page. They stay hidden until ShowPage chooses one.
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        auto* page = new ctl::SSScroll(this);
        page->setObjectName(QStringLiteral("sssPage"));
        ctl::setArrayIndex(page, k);
        page->setBackColor(kDcfWhite);
        page->setBorder(false);
        page->hide();
        WatchPageScroll(page);
        pages_.push_back(page);
    }
    // Sized in advance, since buildSection writes to the entry of its own number, n - 1, and does
    // not append.
    sections_.resize(DcfPages::kSectionCount, nullptr);
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        for (const DcfSection& s : DcfPages::Page(k).sections)
            buildSection(s.number, PageContainer(k)->canvas());
    }
    // Stacking waits until the sections are filled, because each position is the sum of the
    // heights above it.
    for (int k = 1; k <= DcfPages::kPageCount; ++k)
        stackSections(k);
}

// Builds one section from top to bottom: its heading, the fields whose table row names section n,
// the extra buttons some sections have, and last its grid if the page table gives it one. The
// local helpers place and put share the position in the field grid and the sentence being built,
// so the order of the calls decides where a control lands.
void frmH74::buildSection(int n, QWidget* canvas)
{
    auto* section = new ctl::PictureBox(canvas);
    section->setObjectName(QStringLiteral("picPage"));
    ctl::setArrayIndex(section, n);
    section->setBorderStyle(0);
    sections_[static_cast<std::size_t>(n - 1)] = section;
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(12, 8, 12, 8);
    const int k = DcfPages::PageOfSection(n);
    QString heading;
    // 0 means a section without a sheet, as sheet 0 is the menu's hidden grid.
    int gridIndex = 0;
    for (const DcfSection& s : DcfPages::Page(k).sections) {
        if (s.number == n) {
            heading = s.heading;
            gridIndex = s.grid;
        }
    }
    auto* title = new ctl::Label(heading, section);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    // Field columns hold the widest list box.
    g->setColumnMinimumWidth(1, 200);
    g->setColumnMinimumWidth(3, 200);
    v->addLayout(g);
    int r = 0;
    int c = 0;
    // Two fields a line, captions on the left of each.
    auto place = [&](QWidget* caption, QWidget* field, bool wide = false) {
        // A wide field needs a line of its own: if the left half is already taken, it moves down
        // one line.
        if (wide && c != 0) {
            ++r;
            c = 0;
        }
        if (caption)
            g->addWidget(caption, r, c * 2, Qt::AlignRight);
        // Each half has a caption column and a field column, so c = 1 puts the caption in column 2
        // and the field in column 3. A wide field covers columns 1 to 3.
        g->addWidget(field, r, c * 2 + 1, 1, wide ? 3 : 1, Qt::AlignLeft);
        // For a wide field c is not counted up and stays 0. Two ordinary fields take c = 0 and c =
        // 1, and then the next line begins.
        if (wide || ++c == 2) {
            ++r;
            c = 0;
        }
    };
    // A row's caption, field and the text after it: in the grid, or in the
    // sentence its line builds ("駐車場：" [台数] "台×" [月額] ...).
    QHBoxLayout* sentence = nullptr;
    auto put = [&](const DcfFields::Row& row, QWidget* field) {
        const QString caption = QString::fromUtf8(row.caption);
        const QString after = QString::fromUtf8(row.after);
        if (row.line == DcfFields::Grid) {
            // Closes the open sentence. Without this, a later row that continues a sentence would
            // be added to the line above this field.
            sentence = nullptr;
            QWidget* shown = field;
            if (!after.isEmpty()) {
                shown = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(shown);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(field);
                h->addWidget(PageLabel(after));
            }
            place(caption.isEmpty() ? nullptr : PageLabel(caption), shown);
            return;
        }
        // A row that should continue a sentence also begins a line when none is open, so the first
        // sentence row of a section need not be marked as a start.
        if (row.line == DcfFields::Starts || !sentence) {
            auto* line = new QWidget(BuildParent());
            sentence = new QHBoxLayout(line);
            sentence->setContentsMargins(0, 0, 0, 0);
            sentence->setSpacing(4);
            place(nullptr, line, true);
        }
        if (!caption.isEmpty())
            sentence->addWidget(PageLabel(caption));
        sentence->addWidget(field);
        if (!after.isEmpty())
            sentence->addWidget(PageLabel(after));
    };
    std::vector<MstKind> catalogue;
    GetMstCatalogue(catalogue);
    auto titleOf = [&catalogue](const QString& table) {
        // An empty table name never matches, so a field without a master gets an empty title.
        for (const MstKind& kind : catalogue) {
            if (!table.isEmpty() && kind.Table == table)
                return kind.Title;
        }
        return QString();
    };
    for (const DcfFields::Row& row : DcfFields::Rows()) {
        if (row.section != n)
            continue;
        const QString caption = QString::fromUtf8(row.caption);
        const QString tip = QString::fromUtf8(row.tip);
        switch (row.kind) {
        case DcfFields::Kind::Number: {
            // ImNumber1 holds one control for an index, and for the terminal rate that is the box
            // in the Rt section. Any other section showing the rate gets a separate box outside
            // the array, which passes its typing on.
            if (row.index == DWM::kTr && row.section != kDcfTrSection) {
                put(row, makeFirstPageTr(tip));
                break;
            }
            const QString master = titleOf(DWM::FieldMstTable(true, row.index));
            ctl::ImNumber* box = AddNumber(row.index, QString(), tip, model_.numbers[row.index].format,
                                           -BuildingField::kLimit, BuildingField::kLimit, master);
            box->setFixedWidth(120);
            // Enter passes over the rate pages' results.
            if (DcfRates::Computed(row.index) ||
                std::find(DWM::TaxLineCopies().begin(), DWM::TaxLineCopies().end(), row.index) !=
                    DWM::TaxLineCopies().end())
                ctl::setTabStop(box, false);
            if (row.index == DWM::kTr) {
                // "簡易入力": the terminal rate's build-up.
                auto* b = new ctl::SSCommand(QStringLiteral("..."), section);
                b->setObjectName(QStringLiteral("cmdDialog2"));
                ctl::setArrayIndex(b, 2);
                b->setToolTip(QStringLiteral("簡易入力画面入力します"));
                b->setFocusPolicy(Qt::NoFocus);
                b->setFixedWidth(28);
                connect(b, &QPushButton::clicked, this, &frmH74::cmdDialog2_Click);
                auto* pair = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(pair);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(box);
                h->addWidget(b);
                put(row, pair);
                break;
            }
            // The number chosen here is also the button's array index and the argument of
            // cmdTool_Click, so the two places must agree. -1 stands for a field without a button.
            const int tool = row.index == 17                       ? 0
                             : row.index == DWM::kTateTanka1       ? 1
                             : row.index == DWM::kKyoekiRatio      ? 2
                             : row.index == DWM::kTenbai           ? 3
                                                                   : -1;
            if (tool >= 0) {
                // The tool button beside its box.
                const char* tips[] = {"土地総額算出ウインドウ表示", "再調達原価算出ウインドウ表示", "代入",
                                      "転売時期変更ダイアログを表示します。"};
                auto* b = new ctl::SSCommand(tool == 3   ? QStringLiteral("...")
                                             : tool == 2 ? QStringLiteral("代入")
                                                         : QStringLiteral("→"),
                                             section);
                b->setObjectName(QStringLiteral("cmdTool"));
                ctl::setArrayIndex(b, tool);
                b->setToolTip(QString::fromUtf8(tips[tool]));
                b->setFocusPolicy(Qt::NoFocus);
                if (tool != 2)
                    b->setFixedWidth(28);
                connect(b, &QPushButton::clicked, this, [this, tool] { cmdTool_Click(tool); });
                if (tool == 2) {
                    // 代入 ends the sentence of the ratio.
                    put(row, box);
                    // Relies on the put call just before having left a sentence open. The table
                    // row of this field must therefore be a sentence row: for a Grid row put sets
                    // sentence to null.
                    sentence->addWidget(b);
                    sentence->addStretch();
                    break;
                }
                auto* pair = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(pair);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(box);
                h->addWidget(b);
                if (tool == 3)
                    h->addWidget(PageLabel(QStringLiteral("年度期初")));
                put(row, pair);
            } else if (row.nameBox >= 0) {
                // Code and name stand side by side in one cell of the field grid. The row's
                // nameBox gives the name's index in ImText1, apart from the code's index in
                // ImNumber1.
                ctl::ImText* name = AddText(row.nameBox, QString(), QString(), QString());
                name->setFixedWidth(180);
                // The land-use name is the master's, refilled from the code; it is not kept itself.
                if (row.nameBox == 11) {
                    ctl::setReadOnly(name, true);
                    ctl::setTabStop(name, false);
                }
                auto* pair = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(pair);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(box);
                h->addWidget(name);
                put(row, pair);
            } else {
                put(row, box);
            }
            // These codes belong to a prefecture, so the warning comes as soon as the box is
            // entered, before anything is typed.
            if (DWM::CodeNeedsKen(row.index))
                connect(box, &ctl::ImEdit::gotFocus, this, [this, box] { kenMissing(box); });
            if (row.index == DWM::kRisk) {
                // The premium is the sum of its parts: a typed value gives way once the box is left.
                connect(box, &ctl::ImEdit::lostFocus, this, [this, box] {
                    // showing_ is raised so that writing the sum back is not taken for typing and
                    // computed again.
                    ScopedFlag showing(showing_);
                    BuildingFieldBinder::Show(*this, model_.numbers[DWM::kRisk], box, false);
                });
            }
            break;
        }
        case DcfFields::Kind::Text: {
            // The two long texts get a line to themselves and a button that offers stored
            // sentences; the other texts share a line with a second field.
            const bool memo = row.index == DWM::kTuikiBun || row.index == DWM::kDcfBun;
            const QString master = titleOf(DWM::FieldMstTable(false, row.index));
            ctl::ImText* t = AddText(row.index, QString(), master, tip, memo);
            t->setFixedWidth(memo ? 560 : 300);
            if (memo) {
                const int drop = row.index == DWM::kTuikiBun ? 0 : 8;
                const QString kind = row.index == DWM::kTuikiBun ? QStringLiteral("DCF追記文章") : QStringLiteral("DCF文章");
                auto* w = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(w);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(t);
                h->addWidget(AddDropButton(drop, kind, row.index), 0, Qt::AlignTop);
                place(PageLabel(caption), w, true);
            } else if (row.index == DWM::kPriceDate) {
                // The calendar button is kept, without an action.
                auto* calendar = new ctl::SSCommand(QStringLiteral("ｶﾚﾝﾀﾞｰ表示"), section);
                calendar->setObjectName(QStringLiteral("cmdCarender"));
                calendar->setEnabled(false);
                auto* w = new QWidget(BuildParent());
                auto* h = new QHBoxLayout(w);
                h->setContentsMargins(0, 0, 0, 0);
                t->setFixedWidth(200);
                h->addWidget(t);
                h->addWidget(calendar);
                place(PageLabel(caption), w);
            } else {
                put(row, t);
            }
            // Text 8 depends on the prefecture like the codes above; PickListShown and
            // PickCategory name the same index and have to change with it.
            if (row.index == 8)
                connect(t, &ctl::ImEdit::gotFocus, this, [this, t] { kenMissing(t); });
            if (row.index == 17) {
                auto* font = new ctl::SSCommand(QStringLiteral("フォント..."), section);
                font->setObjectName(QStringLiteral("cmdFont"));
                connect(font, &QPushButton::clicked, this, &frmH74::cmdFont_Click);
                place(nullptr, font);
            }
            break;
        }
        case DcfFields::Kind::Check: {
            ctl::CheckBox* box = AddCheck(row.index, QString(), caption, tip);
            // The box carries its caption itself.
            DcfFields::Row bare = row;
            // Clearing the caption in the copy stops put from adding it a second time as a label.
            // A text after the field is still added.
            bare.caption = "";
            put(bare, box);
            break;
        }
        case DcfFields::Kind::Combo: {
            // These two lists are kept by their text, since a name may be typed that is not among
            // the items and then has no list index.
            const bool named = row.index == DcfRates::kUseCombo || row.index == DcfRates::kRegionCombo;
            const bool editable = row.index == 8 || named;
            ctl::ComboBox* combo = AddCombo(row.index, QString(), named ? FieldKind::ListText : FieldKind::ListIndex,
                                            model_.comboItems[row.index], tip, editable);
            combo->setFixedWidth(180);
            place(PageLabel(caption), combo);
            if (row.index == 8)
                connect(combo, &ctl::ComboBox::changed, this, &frmH74::RefreshPageNoSample);
            if (named) {
                if (combo->lineEdit())
                    combo->lineEdit()->setMaxLength(DcfRates::kNameLength);
                // The lists follow the regional correction table when they take the focus.
                connect(combo, &ctl::ComboBox::gotFocus, this, [this, combo, index = row.index] {
                    // Must come before showing_ is raised, because readControls returns at once
                    // while it is set. The names below come from the model's copy of the
                    // correction table, which has to hold the latest typing.
                    readControls();
                    const QString now = combo->text();
                    ScopedFlag showing(showing_);
                    const QStringList names = DcfRates::Names(model_.sheets[DcfRates::kTableGrid], index);
                    combo->clear();
                    combo->addItems(names);
                    // indexOf gives -1 for a name that is not in the table, which leaves no item
                    // chosen. The text is therefore put back last, and a typed name survives the
                    // refill.
                    combo->setListIndex(int(names.indexOf(now)));
                    combo->setText(now);
                });
                // A name typed rather than chosen counts when the list is left.
                connect(combo, &ctl::ComboBox::lostFocus, this, [this, combo, index = row.index] {
                    // Compares with the model, so a name that was already taken over when it was
                    // chosen is not computed a second time.
                    if (Loaded() && combo->text() != model_.comboTexts[static_cast<std::size_t>(index)])
                        Compute(combo);
                });
            }
            break;
        }
        case DcfFields::Kind::Options: {
            auto* box = new QGroupBox(caption);
            auto* h = new QHBoxLayout(box);
            // The table row carries both indexes of a pair. The handler is connected to both
            // buttons, and Option1_Click ignores the one that has been switched off.
            for (int b : {row.index, row.second}) {
                auto* o = Option1.add(b, new ctl::OptionButton(QString::fromUtf8(dcfOptionCaption(b)), box));
                h->addWidget(o);
                JoinEnterOrder(o);
                connect(o, &ctl::OptionButton::changed, this, [this, b] { Option1_Click(b); });
            }
            place(nullptr, box, true);
            break;
        }
        case DcfFields::Kind::Note:
            place(nullptr, PageLabel(caption), true);
            break;
        }
    }
    if (n == 4) {
        auto* breakdown = new ctl::SSCommand(QStringLiteral("初年度収入・費用内訳入力..."), section);
        breakdown->setObjectName(QStringLiteral("cmdH71"));
        ctl::setArrayIndex(breakdown, 0);
        breakdown->setFocusPolicy(Qt::NoFocus);
        connect(breakdown, &QPushButton::clicked, this, &frmH74::OpenShuekiUtiScreen);
        place(nullptr, breakdown);
        // The row buttons act on the rent roll's active row.
        auto* buttons = new QWidget(BuildParent());
        auto* h = new QHBoxLayout(buttons);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        // The numbers are those CSCmdBtn2_Click tells apart: 1 inserts a row, 7 deletes one and 2
        // copies the row above.
        for (const auto& [caption, index] : {std::pair{"行挿入", 1}, std::pair{"行削除", 7}, std::pair{"同上", 2}}) {
            auto* b = new ctl::SSCommand(QString::fromUtf8(caption), section);
            b->setObjectName(QStringLiteral("CSCmdBtn2"));
            ctl::setArrayIndex(b, index);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, index = index] { CSCmdBtn2_Click(index); });
            h->addWidget(b);
        }
        auto* hint = new ctl::Label(QStringLiteral("←対象行を選択して実行"), section);
        hint->setObjectName(QStringLiteral("Label1"));
        ctl::setArrayIndex(hint, 315);
        h->addWidget(hint);
        place(nullptr, buttons, true);
    }
    if (n == 24 || n == 26) {
        // Kept without an action: 再表示 and the yield-master buttons.
        const QStringList captions = n == 24 ? QStringList{QStringLiteral("再表示")}
                                             : QStringList{QStringLiteral("利回りマスタから取込..."),
                                                           QStringLiteral("利回りマスタへ保存...")};
        for (const QString& caption : captions) {
            auto* b = new ctl::SSCommand(caption, section);
            b->setEnabled(false);
            place(nullptr, b);
        }
    }
    if (n == 29) {
        auto* chk = new ctl::CheckBox(QStringLiteral("ページ番号を付ける"), section);
        chk->setObjectName(QStringLiteral("chkPageNo"));
        chkPageNo_ = chk;
        JoinEnterOrder(chk);
        connect(chk, &ctl::CheckBox::changed, this, &frmH74::RefreshPageNoSample);
        place(nullptr, chk);
        lblPage_ = new ctl::Label(section);
        lblPage_->setObjectName(QStringLiteral("lblPage"));
        lblPage_->setFixedWidth(200);
        place(PageLabel(QStringLiteral("見本：")), lblPage_);
        sspSample_ = new ctl::SSPanel(QStringLiteral("Ａａあア123"), section);
        sspSample_->setObjectName(QStringLiteral("sspSample"));
        sspSample_->setFixedSize(200, 40);
        place(nullptr, sspSample_);
    }
    if (gridIndex > 0) {
        auto* grid = new SpreadGrid(section);
        grid->setObjectName(QStringLiteral("vaSpread1"));
        ctl::setArrayIndex(grid, gridIndex);
        // The entry in grids_ has the same index as the sheet in the model and the object in
        // spreads_. readControls, showGrids and StartGrids rely on that match.
        grids_[static_cast<std::size_t>(gridIndex)] = grid;
        JoinEnterOrder(grid);
        // The valuation table heads its section, above the two long texts, so its jump shows it whole.
        if (n == 23)
            v->insertWidget(1, grid);
        else
            v->addWidget(grid);
        // The handler gets the sheet's number along with the cell, so that one method can serve
        // all the grids and treat the rent roll apart.
        connect(grid, &SpreadGrid::change, this, [this, gridIndex](int col, int row) { gridChanged(gridIndex, col, row); });
        if (gridIndex == DWM::kRentGrid)
            makeRentRoll(grid);
    }
    v->addStretch();
    // Gives the section its natural size now; stackSections needs a height before the page has
    // ever been shown.
    section->adjustSize();
}

ctl::ImNumber* frmH74::makeFirstPageTr(const QString& tip)
{
    auto* box = new ctl::ImNumber(BuildParent());
    // The name differs from the boxes of the array and no array index is set. readControls
    // therefore does not read this box: its value reaches the model through the Rt section's box
    // only.
    box->setObjectName(QStringLiteral("ImNumber1Tr"));
    box->setFormat(model_.numbers[DWM::kTr].format);
    box->setMinMax(-BuildingField::kLimit, BuildingField::kLimit);
    box->setShowContextMenu(false);
    box->setToolTip(tip);
    box->setFixedWidth(120);
    JoinEnterOrder(box);
    trFirstPage_ = box;
    // Typing here is typing into the Rt page's box: its change runs the screen's rules.
    connect(box, &ctl::ImEdit::changed, this, [this, box] {
        ctl::ImNumber* own = ImNumber1.value(DWM::kTr);
        // Does nothing while the model is being shown, as showModel writes to both boxes itself,
        // or before the Rt section's box exists.
        if (showing_ || !own)
            return;
        // An empty box empties the other one instead of writing 0. A value is passed on only if it
        // differs, so equal boxes cause no further change and no calculation.
        if (box->isEmpty())
            own->clearControl();
        else if (own->isEmpty() || own->value() != box->value())
            own->setValue(box->value());
    });
    return box;
}

void frmH74::makeRentRoll(SpreadGrid* grid)
{
    // The columns as the sheet styles a unit row: list, limits, decimals, locks.
    const ClsTChinryo rec;
    std::vector<RentRollColumn> columns = BreakdownScreen::UnitColumns(
        DcfRentRoll::Headings(), rec.FieldDBLength("F_KUBUN"), rec.FieldDBLength("F_MEISHO"));
    // Row 1 of the model's sheet is the pattern for the columns, so the model needs a styled unit
    // row by the time this screen is built; At throws if there is no row.
    const DcfSheet& sheet = model_.sheets[DWM::kRentGrid];
    for (int c = 1; c <= int(columns.size()) && c <= sheet.Cols(); ++c) {
        const DcfSheet::Cell& cell = sheet.At(c, 1);
        RentRollColumn& col = columns[std::size_t(c - 1)];
        col.locked = cell.locked;
        if (col.kind != RentRollColumn::Number)
            continue;
        // Decimals are the characters after the point: #,##0.00 has 8 characters with the point at
        // position 5, and 8 - 5 - 1 gives 2. A format without a point gives 0.
        const int point = int(cell.format.indexOf(QLatin1Char('.')));
        col.decimals = point < 0 ? 0 : int(cell.format.size()) - point - 1;
        col.maxValue = vb::CStr(cell.maxValue);
        col.minValue = vb::CStr(cell.minValue);
    }
    // Shift+Delete clears a block; what it cleared then goes through the sheet
    // like any edit (the roll's own change handling stays idle: the model
    // grows and computes the rows).
    connect(grid, &SpreadGrid::keyDown, this, [this, grid](int& keyCode, int shift) {
        // Handles the Delete key, code 46, with the Shift bit set. Other keys pass on with their
        // code unchanged.
        if (keyCode != 46 || (shift & 1) == 0 || !roll_)
            return;
        int r1 = grid->selBlockRow(), r2 = grid->selBlockRow2();
        // Without a selected block the whole roll counts as selected.
        if (r1 < 0 || r2 < 0) {
            r1 = 1;
            r2 = grid->maxRows();
        }
        // "計" is never cleared: the lowest unit row of the block counts.
        const int top = std::min(r1, r2);
        // A block that holds nothing but the totals row gives a bottom above its top, and then no
        // calculation follows.
        const int bottom = std::min(std::max(r1, r2), grid->maxRows() - 1);
        roll_->DeleteBlock();
        // A key code of 0 marks the key as used, so the grid does not act on it as well.
        keyCode = 0;
        if (top <= bottom)
            gridChanged(DWM::kRentGrid, 0, bottom);
    });
    roll_ = new RentRollGrid(grid, spreads_[DWM::kRentGrid], this);
    roll_->setColumns(std::move(columns));
    roll_->setMultiplierColumn(DcfRentRoll::kBai);
    roll_->setBlockClearShift(1);
    roll_->setGate([] { return false; });
}

// Connects each grid with the spread object of the same index. The rent roll starts after its own
// spread object has been attached, because it works on that object. Grid 0 is attached too but not
// bound, as it takes no edits.
void frmH74::StartGrids()
{
    for (int i = 0; i < DcfPages::kGridCount; ++i) {
        spreads_[static_cast<std::size_t>(i)].StartObject(grids_[static_cast<std::size_t>(i)]);
        if (i > 0)
            BindGrid(grids_[static_cast<std::size_t>(i)], spreads_[static_cast<std::size_t>(i)]);
        if (i == DWM::kRentGrid && roll_)
            roll_->Start();
    }
}

void frmH74::EndGrids()
{
    for (ClaSpread& s : spreads_)
        s.EndObject();
}

// The reverse of dcfPx for the stored menu width: 233 pixels are written as 3495 twips, which
// AfterOpen turns into 233 pixels again.
int frmH74::MenuPaneTwips() const
{
    return int(picMenu_->width() * kDcfTwips + 0.5);
}

void frmH74::AfterOpen()
{
    if (Report() == 0) {
        // No report: the cleared screen with its first choices, nothing read.
        model_.ClearDcfScreen();
        showGrids();
        showModel();
        LayoutDcfPages();
    }
    // Opens the first page only after the contents are in place. This also hides the message that
    // asks for a choice from the menu.
    sspPage_Click(1);
    const double twips =
        vb::Val(ReadIni(QStringLiteral("frmH74"), QStringLiteral("LeftPainWidth"), AppFolder() + kDcfIni,
                        kDcfDefaultMenuWidth));
    // A stored width that is missing, unreadable or not positive becomes 3495 twips, or 233
    // pixels. The menu keeps at least 60 pixels and the right pane is asked for at least 100.
    const int menu = std::max(60, dcfPx(twips > 0 ? twips : 3495));
    splitter_->setSizes({menu, std::max(100, width() - menu)});
    layoutWindow();
}

void frmH74::closeEvent(QCloseEvent* e)
{
    // Written before the base class handles the event, while the splitter still has its final
    // width.
    WriteIni(QStringLiteral("frmH74"), QStringLiteral("LeftPainWidth"), AppFolder() + kDcfIni,
             QString::number(MenuPaneTwips()));
    ModalReportScreen::closeEvent(e);
}

bool frmH74::event(QEvent* e)
{
    // The address bar names this sheet while it is active.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ModalReportScreen::event(e);
}

bool frmH74::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
        // Enter and Leave share one path and differ only in whether the underline is set. The font
        // is replaced only if the underline really changes, and the event still goes on to the
        // base class.
        const bool over = e->type() == QEvent::Enter;
        auto underline = [over](QWidget* w) {
            QFont f = w->font();
            if (f.underline() != over) {
                f.setUnderline(over);
                w->setFont(f);
            }
        };
        for (int k = 1; k <= DcfPages::kPageCount; ++k) {
            if (watched == PageButton(k) || watched == MenuPanel(k)) {
                underline(PageButton(k));
                underline(MenuPanel(k));
            }
        }
        for (int j = 0; j < DcfPages::kJumpCount; ++j) {
            if (ctl::SSPanel* b = JumpButton(j); b && watched == b)
                underline(b);
        }
    }
    // Moving the pane counts as well as resizing it, since the controls placed over it take their
    // left edge from its position.
    if (watched == picRightPane_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        layoutWindow();
    return ModalReportScreen::eventFilter(watched, e);
}

void frmH74::resizeEvent(QResizeEvent* e)
{
    ModalReportScreen::resizeEvent(e);
    layoutWindow();
}

void frmH74::layoutWindow()
{
    // A resize can arrive before buildMenu has made the splitter, and then there is nothing to
    // place.
    if (!splitter_)
        return;
    try {
        picBottom_->setGeometry(0, height() - picBottom_->height(), width(), picBottom_->height());
        splitter_->setGeometry(0, 0, width(), std::max(0, height() - picBottom_->height()));
        // The pane lies inside the splitter, but the bars and pages are placed in window
        // coordinates, so its corner has to be mapped first.
        const QRect right(picRightPane_->mapTo(this, QPoint(0, 0)), picRightPane_->size());
        int top = right.top();
        // The bars are stacked in this order, each starting where the one before it ends. What is
        // left below them belongs to the message and the pages, which share the same top.
        for (const char* name : {"picTitle", "picJump", "picBar"}) {
            if (auto* bar = findChild<ctl::PictureBox*>(QString::fromLatin1(name))) {
                bar->setGeometry(right.left(), top, right.width(), bar->height());
                bar->raise();
                top += bar->height();
            }
        }
        sspMsg_->setGeometry(right.left(), top, right.width(), 30);
        sspMsg_->raise();
        for (ctl::SSScroll* p : pages_) {
            p->setGeometry(right.left(), top, right.width(), std::max(0, right.bottom() - top));
            p->raise();
        }
        // Comes last, because the sections take their width from the page's new visible width.
        ResizePage(page_);
    } catch (const std::exception&) {
    }
}

void frmH74::ResizePage(int k)
{
    if (k < 1 || k > DcfPages::kPageCount)
        return;
    ctl::SSScroll* page = PageContainer(k);
    const DcfPage& p = DcfPages::Page(k);
    // Only pages marked as widened follow the window; the others keep the sizes stackSections gave
    // them.
    if (!p.widened)
        return;
    // Sections never shrink below 7170 twips, or 478 pixels; in a narrower window the page scrolls
    // sideways.
    const int width = std::max(dcfPx(7170), page->visibleWidth());
    int widest = width;
    for (const DcfSection& s : p.sections) {
        ctl::PictureBox* section = Section(s.number);
        int gridWidth = 0;
        if (s.grid > 0) {
            // Leaves room for the section's margins: a width of 800 pixels gives the grid 800 - 19
            // - 24 = 757.
            gridWidth = std::max(100, width - dcfPx(280) - 24);
            // 可能総収入 shows every year at once: the page scrolls, not the grid.
            if (s.grid == 2)
                gridWidth = std::max(gridWidth, dcfPx(FullGridTwips(2) + 200));
            Grid(s.grid)->setFixedWidth(gridWidth);
        }
        // A section never narrower than its fields need.
        int w = std::max(width, section->minimumSizeHint().width());
        if (s.grid == 2)
            w = std::max(w, gridWidth + dcfPx(500));
        // Only the width changes here. Height and position remain as stackSections left them, so a
        // change in height needs LayoutDcfPages.
        section->resize(w, section->height());
        widest = std::max(widest, w);
    }
    page->setScrollSize(widest, page->scrollHeight());
}

double frmH74::FullGridTwips(int i) const
{
    const SpreadGrid* grid = Grid(i);
    // The row header counts as column 0 and adds its width unless hidden, as the other columns do.
    // The sum is what ResizePage needs to show the whole grid without its own scroll bar.
    double twips = grid->isColHidden(0) ? 0 : grid->colWidth(0);
    for (int c = 1; c <= grid->maxCols(); ++c) {
        if (!grid->isColHidden(c))
            twips += grid->colWidth(c);
    }
    return twips;
}

void frmH74::stackSections(int k)
{
    ctl::SSScroll* page = PageContainer(k);
    if (page->vPosition() != 0)
        page->setVPosition(0);
    int top = 0;
    int widest = 0;
    for (const DcfSection& s : DcfPages::Page(k).sections) {
        ctl::PictureBox* section = Section(s.number);
        // A grid's height may have changed since the last stacking, so each section is measured
        // again before the next one is placed below it.
        section->adjustSize();
        section->move(0, top);
        // isHidden asks for the section's own state, not whether it is on the screen now, so
        // sections of a page that is not open still count. A hidden section takes no height,
        // except section 4, whose place is kept.
        if (!section->isHidden() || s.number == 4) {
            top += section->height();
            widest = std::max(widest, section->width());
        }
    }
    page->setScrollSize(widest, top);
}

// Run this after rows have been added or removed. It fits the grids to their rows first, then
// stacks the sections from the new heights, and widens the open page last; in another order the
// sections would overlap or leave gaps.
void frmH74::LayoutDcfPages()
{
    try {
        for (int i = 2; i <= 21; ++i) {
            // Grid 17 is left out here because it has a higher minimum, 120 pixels instead of 40,
            // and is set after the loop.
            if (i == 17)
                continue;
            SpreadGrid* grid = Grid(i);
            const int height = dcfPx(spreads_[static_cast<std::size_t>(i)].MaxHeight() + 250);
            grid->setFixedHeight(std::max(40, height));
        }
        Grid(17)->setFixedHeight(std::max(120, dcfPx(spreads_[17].MaxHeight() + 250)));
        Grid(1)->setFixedHeight(std::max(60, dcfPx(spreads_[1].MaxHeight() + 250)));
        for (int k = 1; k <= DcfPages::kPageCount; ++k)
            stackSections(k);
        ResizePage(page_);
    } catch (const std::exception&) {
    }
}

// Also called by AfterOpen for the first page, so opening the screen and clicking in the menu set
// the caption and title in the same way.
void frmH74::sspPage_Click(int k)
{
    sspMsg_->hide();
    SetMenuCaption(DcfPages::Page(k).button);
    // The window keeps naming the valuation object.
    setWindowTitle(DWM::OverviewCaption(model_.HyokaType()));
    ShowPage(k);
}

void frmH74::ShowPage(int k)
{
    // Choosing the open page again changes nothing, so its scroll position stays.
    if (k == page_)
        return;
    if (page_ > 0) {
        PageContainer(page_)->hide();
        ctl::setForeColor(PageButton(page_), kDcfLightGrey);
        ctl::setForeColor(MenuPanel(page_), kDcfLightGrey);
    }
    // Has to be set before ShowDcfPage, which ends by choosing the first jump panel. That step
    // works on page_, and with the old value it would scroll the page just left.
    page_ = k;
    if (k <= 0)
        return;
    ctl::setForeColor(PageButton(k), kDcfWhite);
    ctl::setForeColor(MenuPanel(k), kDcfWhite);
    ShowDcfPage(k);
    ResizePage(k);
    PageContainer(k)->show();
    PageContainer(k)->raise();
    // Shown, the container knows its visible width.
    ResizePage(k);
}

void frmH74::ShowDcfPage(int k)
{
    for (int j = 0; j < 10; ++j) {
        if (ctl::SSPanel* b = JumpButton(j))
            b->hide();
    }
    if (k <= 0)
        return;
    const QStringList& jumps = DcfPages::Page(k).jumps;
    // Captions beyond the number of panels are ignored, and an empty caption leaves its panel
    // hidden.
    for (int j = 0; j < jumps.size() && j < DcfPages::kJumpCount; ++j) {
        ctl::SSPanel* b = JumpButton(j);
        b->setCaption(jumps.at(j));
        b->setVisible(!jumps.at(j).isEmpty());
    }
    // Panels shown are packed left to right at once.
    if (auto* bar = findChild<ctl::PictureBox*>(QStringLiteral("picJump")); bar && bar->layout())
        bar->layout()->activate();
    // A page thus opens at its first section with the first panel marked.
    sspJumpDcf_Click(0);
}

void frmH74::sspJumpDcf_Click(int j)
{
    if (page_ <= 0)
        return;
    // Closing the pick list is what sets a click apart from a move by Enter: EnterReached calls
    // showSection directly, and the list stays open for the field reached.
    PickList()->Close();
    showSection(j);
}

void frmH74::showSection(int j)
{
    if (page_ <= 0)
        return;
    auto colours = [](ctl::SSPanel* b, bool on) {
        if (!b)
            return;
        ctl::setBackColor(b, on ? kDcfWhite : kDcfGrey);
        ctl::setForeColor(b, on ? QColor(0, 0, 0) : kDcfWhite);
        b->update();
    };
    // The old panel is cleared before the new one is marked. In the other order, choosing the same
    // panel twice would leave it unmarked.
    colours(JumpButton(jump_), false);
    colours(JumpButton(j), true);
    jump_ = j;
    // Sections are numbered through all the pages, and base is the number of a page's first one.
    // With a base of 10, panel 2 shows section 12.
    scrollToSection(page_, DcfPages::Page(page_).base + j);
}

void frmH74::scrollToSection(int k, int section)
{
    // A panel without a section on this page leads to a number of another page, and the scroll
    // position then stays.
    if (DcfPages::PageOfSection(section) != k)
        return;
    ctl::SSScroll* page = PageContainer(k);
    const int y = Section(section)->y();
    if (page->vPosition() != y)
        page->setVPosition(y);
}

int frmH74::sectionOf(const QWidget* control) const
{
    // Climbs from the control through its parents, because a field usually sits inside helper
    // widgets within its section. A control outside the sections gives 0.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            if (sections_[i] == w)
                return int(i) + 1;
        }
    }
    return 0;
}

void frmH74::enterKey(QWidget* control)
{
    if (!control)
        return;
    // Only two texts hold dates; for any other control Enter has no effect here.
    const int text = ImText1.indexOf(control);
    if (text == DWM::kPriceDate || text == DWM::kBuildMonth) {
        readControls();
        const DWM::DateEnter r = model_.RewriteDate(text);
        if (r == DWM::DateEnter::NotDate)
            ui::msgBox(QStringLiteral("入力されたデータは日付として認識できません。"), ui::MsgIcon::Exclamation);
        // After a text that is not a date the fields are shown again too, so they match what the
        // model holds. An empty date needs no rewriting.
        if (r != DWM::DateEnter::Empty)
            showModel();
    }
}

void frmH74::EnterReached(QWidget* from, QWidget* now)
{
    // A move into another section of the page (forward from a field or a
    // grid's last cell, or round to the first) shows that section from its
    // top with its jump panel marked, as a click on the panel does.
    const int to = sectionOf(now);
    // The field's pick list stays open and follows it.
    if (to != 0 && to != sectionOf(from) && DcfPages::PageOfSection(to) == page_)
        showSection(to - DcfPages::Page(page_).base);
    ReportScreenFrame::EnterReached(from, now);
}

bool frmH74::kenMissing(QWidget* field)
{
    // Reads the controls first, so that a prefecture typed a moment ago counts before its absence
    // is reported.
    readControls();
    if (model_.KenCode() != 0)
        return false;
    PickList()->Close();
    ui::msgBox(QStringLiteral("県コードが入力されていません。"), ui::MsgIcon::Exclamation);
    // The focus moves once the field's own focus change has ended.
    (void)field;
    QTimer::singleShot(0, this, [this] { SafeSetFocus(ImNumber1[DWM::kKenCode]); });
    return true;
}

bool frmH74::PickListShown(const QWidget* field) const
{
    // A field of the prefecture's masters offers nothing before a prefecture is given.
    const int number = ImNumber1.indexOf(field);
    const bool ken = number >= 0 ? DWM::CodeNeedsKen(number) : ImText1.indexOf(field) == 8;
    return !ken || (ImNumber1[DWM::kKenCode] && ImNumber1[DWM::kKenCode]->value() != 0);
}

std::int32_t frmH74::PickCategory(const QWidget* field) const
{
    const int number = ImNumber1.indexOf(field);
    const bool ken = number >= 0 ? DWM::CodeNeedsKen(number) : ImText1.indexOf(field) == 8;
    // Fields tied to a prefecture limit their list to its code; the other fields use category 0.
    return ken ? model_.KenCode() : 0;
}

// Looks up a code and fills the name beside it; boxes without a name box are passed over. If the
// prefecture is still needed, the focus moves there and nothing is shown again. After an error the
// message comes first, and the fields are then shown as the model has them.
void frmH74::NumberEnter(int index)
{
    if (DWM::CodeNameBox(index) < 0)
        return;
    readControls();
    try {
        if (model_.LookupCode(MasterDb(), index) == DWM::Lookup::NeedKen) {
            ui::msgBox(QStringLiteral("県コードが入力されていません。"), ui::MsgIcon::Exclamation);
            SafeSetFocus(ImNumber1[DWM::kKenCode]);
            return;
        }
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    showModel();
}

// --- model and controls -----------------------------------------------------------------

void frmH74::readControls()
{
    // While the model is being shown, some controls still hold old values. Reading them now would
    // put those back over results just computed.
    if (showing_)
        return;
    for (int i = 0; i < DWM::kNumberCount; ++i) {
        // Not every index has a control. One without it keeps its model value, so loaded or
        // computed figures that are not on the screen are not lost.
        if (ctl::ImNumber* box = ImNumber1.value(i))
            BuildingFieldBinder::Read(model_.numbers[i], box);
    }
    for (int i = 0; i < DWM::kTextCount; ++i) {
        if (ctl::ImText* t = ImText1.value(i))
            model_.texts[i] = t->text();
    }
    for (int i = 0; i < DWM::kCheckCount; ++i) {
        if (ctl::CheckBox* c = Check1.value(i))
            model_.checks[i] = c->value() != 0 ? 1 : 0;
    }
    for (int i = 0; i < DWM::kComboCount; ++i) {
        if (ctl::ComboBox* c = Combo1.value(i)) {
            // Both are kept: most lists are shown again by their index, the two name lists by
            // their text as well.
            model_.combos[i] = c->listIndex();
            model_.comboTexts[i] = c->text();
        }
    }
    for (int i = 0; i < DWM::kOptionCount; ++i) {
        if (ctl::OptionButton* o = Option1.value(i))
            model_.options[i] = o->value();
    }
    for (int i = 1; i < DcfPages::kGridCount; ++i)
        dcfgrid::Read(*grids_[static_cast<std::size_t>(i)], model_.sheets[static_cast<std::size_t>(i)]);
}

void frmH74::showModel()
{
    ScopedFlag showing(showing_);
    for (int i = 0; i < DWM::kNumberCount; ++i) {
        if (ctl::ImNumber* box = ImNumber1.value(i))
            BuildingFieldBinder::Show(*this, model_.numbers[i], box, true);
    }
    // The first page's terminal rate follows, but not while it is being typed in.
    if (trFirstPage_ && !trFirstPage_->hasFocus())
        BuildingFieldBinder::Show(*this, model_.numbers[DWM::kTr], trFirstPage_, true);
    // Each control that shows something else takes the model's value.
    const auto showAll = [](auto& controls, const auto& values, auto get, auto set) {
        for (int i = 0; i < int(values.size()); ++i) {
            auto* c = controls.value(i);
            if (c && get(c) != values[static_cast<std::size_t>(i)])
                set(c, values[static_cast<std::size_t>(i)]);
        }
    };
    showAll(ImText1, model_.texts, [](ctl::ImText* t) { return t->text(); },
            [](ctl::ImText* t, const QString& v) { t->setText(v); });
    showAll(Check1, model_.checks, [](ctl::CheckBox* c) { return c->value(); },
            [](ctl::CheckBox* c, int v) { c->setValue(v); });
    showAll(Combo1, model_.combos, [](ctl::ComboBox* c) { return c->listIndex(); },
            [](ctl::ComboBox* c, int v) { c->setListIndex(v); });
    // The lists that keep a text show it, whether or not it is one of their items.
    for (int i : {DcfRates::kUseCombo, DcfRates::kRegionCombo}) {
        // Comes after the list index, since choosing an item can change the text; in the other
        // order a typed name could be lost.
        ctl::ComboBox* c = Combo1.value(i);
        if (c && c->text() != model_.comboTexts[static_cast<std::size_t>(i)])
            c->setText(model_.comboTexts[static_cast<std::size_t>(i)]);
    }
    showAll(Option1, model_.options, [](ctl::OptionButton* o) { return o->value(); },
            [](ctl::OptionButton* o, bool v) { o->setValue(v); });
    // Must follow the option buttons, because the valuation type decides which fields are enabled.
    applyHyokaType();
}

void frmH74::showGrids()
{
    ScopedFlag showing(showing_);
    for (std::size_t i = 1; i < DcfPages::kGridCount; ++i) {
        // Show gets the sheet last shown beside the new one. The copy below must be made after
        // this call, or the two would be equal and nothing would appear to have changed. Before
        // StartGrids there is no attached spread object, and null is passed instead.
        dcfgrid::Show(model_.sheets[i], *grids_[i], spreads_[i].grid() ? &spreads_[i] : nullptr, &shown_[i]);
        shown_[i] = model_.sheets[i];
    }
    // The rent roll's units are numbered, its last row is the totals row.
    SpreadGrid* rent = grids_[DWM::kRentGrid];
    // With 5 rows the headers read 1 to 4 and then the totals mark. They are written again each
    // time, because an inserted or deleted row shifts the numbers.
    for (int r = 1; r <= rent->maxRows(); ++r)
        rent->setTextAt(0, r, r == rent->maxRows() ? QStringLiteral("計") : QString::number(r));
}

void frmH74::applyHyokaType()
{
    // Only valuation type 1 uses these fields; for other types they are disabled but keep their
    // values.
    const int type = model_.HyokaType();
    setWindowTitle(DWM::OverviewCaption(type));
    for (int i : DWM::SwitchedNumbers()) {
        if (ctl::ImNumber* box = ImNumber1.value(i))
            box->setEnabled(type == 1);
    }
    if (ctl::ComboBox* c = Combo1.value(DWM::kSwitchedCombo))
        c->setEnabled(type == 1);
}

void frmH74::LoadRecords(dao::Database& db)
{
    // Report and node have to be set before Load, which uses them to find the records.
    model_.report = Report();
    model_.node = Node();
    model_.Load(db, MasterDb());
    // Loaded grids are shown whole.
    shown_.fill(DcfSheet());
    showGrids();
    showModel();
    // Follows showGrids, because the heights are measured from the rows the grids now have.
    LayoutDcfPages();
    RefreshPageNoSample();
}

void frmH74::SaveRecords(dao::Database& db)
{
    // Takes in the field still being edited, so that the last typing is saved even if nothing has
    // computed it yet.
    readControls();
    model_.Save(db);
}

// Finds the array the changed control belongs to and runs only the calculations that depend on it.
// The controls are read before and shown after, so the calculations see the new input and their
// results reach every page, not just the open one.
void frmH74::Compute(QWidget* changed)
{
    if (showing_ || !changed)
        return;
    readControls();
    const int number = ImNumber1.indexOf(changed);
    if (number >= 0) {
        auto* box = ImNumber1[number];
        // An emptied code box that has lost the focus clears the code as a whole. While it still
        // has the focus the user may be typing a new code, so only the name is removed.
        if (box->isEmpty() && DWM::CodeNameBox(number) >= 0 && !box->hasFocus())
            model_.ClearCode(number);
        else if (box->isEmpty() && DWM::CodeNameBox(number) >= 0)
            model_.texts[static_cast<std::size_t>(DWM::CodeNameBox(number))].clear();
        const int partner = DWM::LinkedField(number);
        if (partner >= 0)
            model_.SetNum(number, model_.Num(number));
        model_.NumberChanged(number, page_);
    } else if (const int box = Check1.indexOf(changed); box >= 0) {
        Check1_Click(box);
        // Check1_Click shows the fields and grids itself, so the common ending below is not
        // needed.
        return;
    } else if (const int combo = Combo1.indexOf(changed); combo >= 0) {
        // Combos 1, 2, 3 and 6 affect the expenses, 4 and 5 the two rates, 7 to 9 only the page
        // number sample, and 11 the yearly balance. Any other list is just read and shown again.
        if (combo == 1 || combo == 2 || combo == 3 || combo == 6)
            model_.CalcDcfShishutsu();
        else if (combo == 4 || combo == 5) {
            model_.CalcGoingRate();
            model_.CalcTerminalRate();
        } else if (combo == 7 || combo == 8 || combo == 9)
            RefreshPageNoSample();
        else if (combo == 11)
            model_.CalcNendoShushi();
    }
    showModel();
    showGrids();
}

void frmH74::gridChanged(int grid, int col, int row)
{
    // Writing results into a grid also reports changes; those are ignored here, or each
    // calculation would start the next.
    if (showing_)
        return;
    (void)col;
    readControls();
    bool changed = false;
    bool fields = false;
    if (grid == DWM::kRentGrid) {
        // The rent roll is handled whichever page is open, and its result tells whether rows
        // changed. The yearly balance follows because it builds on the rents.
        changed = model_.RentRowEdited(row);
        model_.CalcNendoShushi();
    }
    if (Loaded()) {
        // The open page tells which calculation the edited grid feeds. Only on page 2 are fields
        // computed along with the sheets, so only there are the fields shown again.
        switch (page_) {
        case 2: model_.CalcShokiChinryo(); fields = true; break;
        case 3: model_.CalcNendoShushi(); break;
        case 4: model_.CalcDcfShishutsu(); break;
        case 5: model_.CalcSanteiHyo(); break;
        case 7: model_.CalcGoingRate(); model_.CalcTerminalRate(); break;
        default: break;
        }
        changed = true;
    }
    if (changed) {
        showGrids();
        if (fields)
            showModel();
        // An edit may have added a row to the rent roll, and the sections below it then have to
        // move down.
        if (grid == DWM::kRentGrid)
            LayoutDcfPages();
    }
}

void frmH74::Check1_Click(int index)
{
    try {
        // Expects the controls to have been read already, as Compute does. If the model throws,
        // the message appears and the fields are still shown again, so the check box agrees with
        // the model.
        model_.Check1_Click(index, page_);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    showModel();
    showGrids();
}

void frmH74::CSCmdBtn2_Click(int index)
{
    readControls();
    // The row comes from the grid and not from the model. Because the row buttons take no focus,
    // the user's place in the roll is kept.
    const int row = grids_[DWM::kRentGrid]->activeRow();
    bool changed = false;
    try {
        if (index == 1)
            changed = model_.InsertRentRow(row);
        else if (index == 7)
            changed = model_.DeleteRentRow(row);
        else if (index == 2)
            changed = model_.CopyRentRowAbove(row);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    // The model refuses some rows by returning false; then nothing is drawn again.
    if (!changed)
        return;
    showGrids();
    showModel();
    LayoutDcfPages();
}

void frmH74::Option1_Click(int index)
{
    // A change in a pair is reported for both buttons. Only the one now switched on goes further,
    // so the grids are laid out once.
    if (showing_ || !Option1[index]->value())
        return;
    readControls();
    if (index == 0 || index == 1)
        applyHyokaType();
    // On pages 3 and 4 the choice changes the rows of the grids, so they are laid out anew before
    // the calculation fills them. On other pages nothing is computed.
    if (page_ == 3) {
        model_.InitShunyuGrids();
        model_.CalcNendoShushi();
    } else if (page_ == 4) {
        model_.InitHiyoGrids();
        model_.CalcDcfShishutsu();
    } else {
        return;
    }
    showGrids();
    LayoutDcfPages();
}

void frmH74::RefreshPageNoSample()
{
    // The lists on other sections can report changes before the label of section 29 is built.
    if (!lblPage_)
        return;
    auto* chk = qobject_cast<ctl::CheckBox*>(chkPageNo_);
    const QString format = Combo1[8] ? Combo1[8]->currentText() : QString();
    // The number sign in the format is replaced by 1, so "- # -" shows "- 1 -". With the box off
    // or no format the sample is empty.
    lblPage_->setText(chk && chk->value() != 0 && !format.isEmpty() ? QString(format).replace(QLatin1Char('#'), QLatin1Char('1'))
                                                                   : QString());
    const int position = Combo1[7] ? Combo1[7]->listIndex() : 0;
    lblPage_->setAlignment(position == 1 ? Qt::AlignRight : position == 2 ? Qt::AlignLeft : Qt::AlignHCenter);
}

void frmH74::cmdFont_Click()
{
    ui::CommonDialog dialog(this);
    dialog.font = QFont(ImText1[17]->text());
    try {
        // Makes a cancelled dialog throw, which the handler below turns into leaving everything as
        // it was.
        dialog.cancelError = true;
        dialog.showFont();
    } catch (const std::exception&) {
        return;  // cancelled
    }
    // Only the family name goes into the text field. Size, style and colour chosen in the dialog
    // affect just the sample.
    ImText1[17]->setText(dialog.font.family());
    sspSample_->setFont(dialog.font);
    ctl::setForeColor(sspSample_, dialog.color);
}

// Buttons 0 and 1 only move the focus to their box. Button 2 assigns the ratio and shows the
// result, and button 3 opens the year dialog.
void frmH74::cmdTool_Click(int index)
{
    if (index == 0)
        SafeSetFocus(ImNumber1[17]);
    else if (index == 1)
        SafeSetFocus(ImNumber1[DWM::kTateTanka1]);
    if (index == 3) {
        ChangeYears();
        return;
    }
    if (index != 2)
        return;
    readControls();
    // False means that the ratio has not been entered; the model's figures are then not shown
    // again.
    if (!model_.AssignKyoekiRatio()) {
        ui::msgBox(QStringLiteral("標準共益費率を入力して下さい。"), ui::MsgIcon::Exclamation);
        return;
    }
    showModel();
    showGrids();
}

// Lets the user choose the resale year and rebuilds the year grids for it. The dialog is opened by
// its class name, so this does nothing where that class is not registered. Fields and grids are
// both shown again and the pages laid out, because the number of years changes the number of rows.
void frmH74::ChangeYears()
{
    const QString name = QStringLiteral("frmDlgNen");
    if (!IsFormClassRegistered(name))
        return;
    QWidget* dialog = NewFormByName(name);
    if (!dialog)
        return;
    readControls();
    // The dialog opens on the field as it stands (an empty field as 0), not
    // on the year count the grids were laid out for.
    const double typed = model_.Num(DWM::kTenbai);
    // Kept within what the dialog's box accepts: an entry of 150 opens it at 99 and a negative one
    // at 0.
    const int shown = vb::CLng(std::clamp(typed, 0.0, 99.0));
    QVariant result;
    CallFormMethod(dialog, "ShowForm", {QStringLiteral("H"), shown, false}, &result);
    // The answer was copied into result, so the dialog can be released before it is read.
    ReleaseForm(dialog);
    const int years = result.toString().toInt();
    // 0 is the dialog's answer for a cancel, and the grids then stay as they are.
    if (years == 0)
        return;
    {
        WaitCursor wait;
        model_.ChangeYears(years);
    }
    showModel();
    showGrids();
    LayoutDcfPages();
}

void frmH74::cmdDialog2_Click()
{
    readControls();
    const double value = CallRateK(Folder(), Report(), Node(), 2, model_.Num(DWM::kTr));
    // 0 means that no rate was taken over, so the rate already in the field remains.
    if (value == 0)
        return;
    model_.SetNum(DWM::kTr, value);
    // The valuation table depends on the terminal rate, so it is computed before the fields and
    // grids are shown.
    model_.CalcSanteiHyo();
    showModel();
    showGrids();
}

void frmH74::OpenShuekiUtiScreen()
{
    const QString name = QStringLiteral("frmH75");
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("収入・費用内訳の画面は使用できません。"));
        return;
    }
    QWidget* form = NewFormByName(name);
    if (!form)
        return;
    QVariant result;
    CallFormMethod(form, "ShowForm", {Folder(), int(Report()), int(Node())}, &result);
    ReleaseForm(form);
    // Only a result of 1 leads to an import, and only with a report and an open database to read
    // from.
    if (result.toInt() != 1 || Report() == 0 || !ReportDb())
        return;
    {
        WaitCursor wait;
        // Read after the other screen has closed and before the import. The import then works on
        // what the user typed here, and fields it does not replace keep that typing.
        readControls();
        try {
            model_.ImportShuekiUti(*ReportDb());
        } catch (const std::exception& e) {
            // What was taken before the failure stays on the screen.
            ShowErrMsg(e);
        }
        showGrids();
        showModel();
        // Imported rows can change the length of the rent roll, so the heights are set again, even
        // if the import stopped halfway.
        LayoutDcfPages();
    }
    PutStatusBar(QString());
}
