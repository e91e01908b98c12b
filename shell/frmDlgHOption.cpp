/*
 * Edits the print settings and the rounding settings of a report, a group or a property in one
 * dialog. Print settings are tied to record columns by a list of bindings, rounding settings sit
 * in a grid with one row per item, and HOptionModel holds the data behind both. The flow is
 * ShowForm, model Open, prepareLevel, Load_Data, then toControls; before a save, a default or a
 * takeover of the parent's settings, fromControls carries the input back into the model.
 * ShowHOption runs the same model without a window.
 */
#include "shell/frmDlgHOption.h"

#include "common/AppFolder.h"
#include "common/ErrorBoxes.h"
#include "common/widgets/StoreOverAsk.h"
#include "common/Rounding.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/ShosikiCombo.h"
#include "document/OptionChoices.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The font list is filled when it first opens.
class HOptFontCombo : public QComboBox {
public:
    // Runs just before the list drops down; fillFontList hangs on it, so the font families are not
    // read until the user asks for them.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// One note: the item's name as clsOption::Naiyo gives it, the grid column, and the text in UTF-8.
struct HOptNote {
    const char* item;
    int col;
    const char* text;
};

// Fixed cells of the grid that carry a note.
const HOptNote kHOptNotes[] = {
    {"建付地価格", frmDlgHOption::ColWaseki, "1万以上切捨1万未満切上の場合：下4桁以上切捨未満切捨"},
    {"評価額", frmDlgHOption::ColWaseki, "1万以上切捨1万未満切上の場合：下4桁以上切捨未満切捨"},
    {"比準価格", frmDlgHOption::ColWaseki, "※書式11～"},
    {"占有減価", frmDlgHOption::ColRound, "※書式2は一部､新書式･物件毎設定は無効　[3-地積後に率考慮]は農地のみ"},
    {"その他の控除減価", frmDlgHOption::ColRound, "※率考慮の場合のみ 物件毎設定では無効"},
    {"供用その他の控除減価率", frmDlgHOption::ColRound, "※率考慮の場合のみ 物件毎設定では無効"},
    {"供用占有減価", frmDlgHOption::ColRound, "※率考慮の場合のみ 物件毎設定では無効"},
    {"共有持分割合", frmDlgHOption::ColRound, "物件毎設定では無効"},
    {"グループ名印刷", frmDlgHOption::ColKetaKbn, "※物件が複数の場合のみ 物件毎設定では無効"},
    {"床面積", frmDlgHOption::ColKetaKbn, "※内訳が入力されている場合のみ 評価書毎設定でのみ有効"},
    {"収益家賃等補正", frmDlgHOption::ColRound, "収益のみ"},
    {"月率変動率", frmDlgHOption::ColKetaKbn, "※標準画地（地価公示・地価調査）のみ有効"},
    {"調整後価格", frmDlgHOption::ColWaseki, "物件毎設定では無効"},
    {"一括価格", frmDlgHOption::ColWaseki, "物件毎設定では無効"},
    {"引受債務相当額", frmDlgHOption::ColRound, "※書式２，６のみ"},
    {"権利割合", frmDlgHOption::ColRound, "マンション分離書式のみ"},
    {"按分後の価格", frmDlgHOption::ColWaseki, "※書式15,16のみ"},
    {"配偶者居住権修正", frmDlgHOption::ColWaseki, "※書式17,18のみ"},
    {"敷地利用権の及ぶ範囲の価格", frmDlgHOption::ColWaseki, "※建物・マンション"},
};

// The name has to match exactly and the column too; no match gives an empty string and so a blank
// fixed cell. For 比準価格 in ColWaseki it finds ※書式11～, in any other column nothing.
QString hoptNote(const QString& item, int col)
{
    for (const HOptNote& n : kHOptNotes) {
        if (n.col == col && item == QString::fromUtf8(n.item))
            return QString::fromUtf8(n.text);
    }
    return QString();
}

// The choice list of an item in a grid column; empty where the item has none.
QStringList hoptChoices(int item, int col)
{
    // The item number is the grid row, from 1. ColKeta has no list and falls to the default;
    // buildGrid gives it a number box instead.
    switch (col) {
    case frmDlgHOption::ColSettei:
        return OptionSetteiChoices(item);
    case frmDlgHOption::ColKetaKbn:
        return OptionKetaKbnChoices(item);
    case frmDlgHOption::ColRound:
        return OptionRoundChoices(item);
    case frmDlgHOption::ColWaseki:
        return OptionWasekiChoices(item);
    case frmDlgHOption::ColSettei2:
        return OptionSettei2Choices(item);
    default:
        return {};
    }
}

QStringList hoptUtf8(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Setting the layout makes the frame the parent of the widgets in it, which is how boxes and
// labels created without a parent get an owner.
QGroupBox* hoptFrame(const char* caption, QLayout* layout)
{
    auto* frame = new QGroupBox(QString::fromUtf8(caption));
    frame->setLayout(layout);
    return frame;
}

// A caption longer than its column is wide goes on in lines beside the box.
QCheckBox* hoptWrapped(QCheckBox* box)
{
    // check() returns the base type, so the cast finds the control that can wrap; a plain
    // QCheckBox would come back unchanged.
    if (auto* c = qobject_cast<ctl::CheckBox*>(box))
        c->setWordWrap(true);
    return box;
}

QLabel* hoptLabel(const char* text)
{
    return new QLabel(QString::fromUtf8(text));
}

// The grid measures in twips, 1440 to the inch, which at 96 dots per inch makes 15 to the pixel. A
// column of 170 pixels is set as 2550.
constexpr int kTwipsPerPixel = 15;

}  // namespace

// Ties one control to one column of one record. toControls and fromControls cast the widget by
// kind without checking, so kind and widget type have to agree. For Options the group is set and
// widget is null. rec points into model_, which lives as long as the dialog.
struct frmDlgHOption::Binding {
    enum Kind { Check, Options, List, Spin, Text, FontName };
    Kind kind;
    TableRecord* rec;
    int col;
    QWidget* widget;
    QButtonGroup* group = nullptr;
};

// Builds the controls for all three levels at once; prepareLevel later shows what fits the level.
// The model's callbacks are set at the end, since the model itself knows neither the main window
// nor the controls.
frmDlgHOption::frmDlgHOption(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgHOption"));
    SetFormClassName(this, QStringLiteral("frmDlgHOption"));
    setWindowTitle(QStringLiteral("評価書／グループ／物件オプション"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabOption"));
    auto* printPage = new QWidget;
    buildPrintTab(printPage);
    tabs_->addTab(printPage, QStringLiteral("印刷設定"));
    auto* gridPage = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridPage);
    chkSaiyo_ = new ctl::CheckBox(QStringLiteral("この設定を採用する"));
    chkSaiyo_->setObjectName(QStringLiteral("chkSaiyo"));
    // toggled also fires when toControls sets the box, so the grid's visibility follows loaded
    // data. clicked comes from the user alone, so loading does not ask about taking over the
    // parent's settings.
    connect(chkSaiyo_, &QCheckBox::toggled, this, &frmDlgHOption::showGridByAdopt);
    connect(chkSaiyo_, &QCheckBox::clicked, this, &frmDlgHOption::adoptClicked);
    gridLayout->addWidget(chkSaiyo_);
    spdOption_ = new SpreadGrid;
    spdOption_->setObjectName(QStringLiteral("spdOption"));
    gridLayout->addWidget(spdOption_, 1);
    lblNotAdopted_[0] = new QLabel(QStringLiteral(
        "この設定は採用されません。ｸﾞﾙｰﾌﾟ毎設定の場合は評価書設定が、物件毎設定の場合、ｸﾞﾙｰﾌﾟ毎設定もしくは"));
    lblNotAdopted_[1] = new QLabel(QStringLiteral("評価書設定が採用されます。"));
    for (QLabel* l : lblNotAdopted_) {
        l->setObjectName(QStringLiteral("lblNotAdopted"));
        gridLayout->addWidget(l);
    }
    gridLayout->addStretch(0);
    auto* excelRow = new QHBoxLayout;
    excelRow->addStretch();
    cmdExcel_ = new QPushButton(QStringLiteral("Excel保存"));
    cmdExcel_->setObjectName(QStringLiteral("cmdExcel"));
    connect(cmdExcel_, &QPushButton::clicked, this, [this] { ExportGrid(); });
    excelRow->addWidget(cmdExcel_);
    gridLayout->addLayout(excelRow);
    tabs_->addTab(gridPage, QStringLiteral("端数処理等"));
    layout->addWidget(tabs_, 1);
    buildGrid();

    auto* buttons = new QHBoxLayout;
    struct DefaultButton {
        const char* name;
        const char* caption;
        bool system;
        bool save;
    };
    const DefaultButton defaults[] = {
        {"cmdSaveDefault", "ﾕｰｻﾞｰ規定値として保存(&S)", false, true},
        {"cmdLoadDefault", "ﾕｰｻﾞｰ規定値に戻す(&L)", false, false},
        {"cmdLoadSystem", "ｼｽﾃﾑ規定値に戻す(&L)", true, false},
        {"cmdSaveSystem", "ｼｽﾃﾑ規定値として保存(&S)", true, true},
    };
    for (const DefaultButton& d : defaults) {
        auto* b = new QPushButton(QString::fromUtf8(d.caption));
        b->setObjectName(QString::fromLatin1(d.name));
        // The flags are copied because the table is local to the constructor, while the connected
        // function runs long after it. The -1 stands in the place where ShowHOption passes a
        // format number.
        const bool system = d.system, save = d.save;
        connect(b, &QPushButton::clicked, this, [this, system, save] {
            if (save)
                SaveDefault(system, -1);
            else
                LoadDefault(system, -1);
        });
        buttons->addWidget(b);
        // The buttons kept in defaultButtons_ are shown again by prepareLevel for reports and
        // groups, so a button that must stay hidden may not be in that list.
        if (qstrcmp(d.name, "cmdSaveSystem") == 0)
            b->setVisible(false);  // never offered
        else
            defaultButtons_ << b;
    }
    auto* classDefault = new QPushButton(QStringLiteral("ｸﾗｽ初期値に戻す"));
    classDefault->setObjectName(QStringLiteral("cmdClassDefault"));
    classDefault->setVisible(false);  // never offered
    connect(classDefault, &QPushButton::clicked, this, [this] {
        model_.LoadBuiltInDefaults();
        toControls();
    });
    buttons->addWidget(classDefault);
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &frmDlgHOption::pressOK);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetCancelButton(this, cancel);
    // Enter in a field or a box goes on to the next one; it never closes.
    MakeKeyboardForm(this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The main window is looked up at each call, not kept, so running without one just drops the
    // message.
    model_.putStatus = [](const QString& text) {
        if (frmMain* m = frmMain::instance())
            m->Put_StatusBar(QStringLiteral("Status"), text);
    };
    model_.resetProgress = [] {
        if (frmMain* m = frmMain::instance())
            m->Initialize_ProgressBar(0, 1, 0);
    };
    model_.askStoreOver = AskStoreOver;
    model_.untouched = [this] { return shownAtRead_.Untouched(); };
    // Joins the user's input with a record that was read again. The inner step reads the record,
    // shows it and takes a new picture of the controls as the state to compare with. After
    // LayTypedOverRead, fromControls copies what the controls show into the model; without that
    // the model would still hold the plain reread values.
    model_.layTypedOver = [this](const QString& machine) {
        const auto laid = shownAtRead_.LayTypedOverRead(
            [this] {
                model_.Load_Data(model_.report());
                toControls();
                shownAtRead_.Take();
            },
            machine);
        fromControls();  // stored as it shows now
        return laid;
    };
    // Lets the user pick a format in frmDlgShosiki, starting from the proposed one. -1 means no
    // answer: the form is not registered, could not be created (its error is shown) or could not
    // be called. The dialog is created by class name, so this code does not depend on its header,
    // and the unique_ptr deletes it on all paths.
    model_.askFormat = [this](std::int32_t proposed) -> std::int32_t {
        if (!IsFormClassRegistered(QStringLiteral("frmDlgShosiki")))
            return -1;
        std::unique_ptr<QWidget> dlg;
        try {
            dlg.reset(CreateFormInstance(QStringLiteral("frmDlgShosiki")));
        } catch (const vb::VbError& e) {
            ShowErrMsg(e);
            return -1;
        }
        QVariant chosen;
        if (!CallFormMethod(dlg.get(), "ShowForm", {proposed}, &chosen))
            return -1;
        return chosen.toInt();
    };
}

frmDlgHOption::~frmDlgHOption()
{
    // The bindings are plain structs created with new and owned here; the widgets they point to
    // are deleted by their Qt parents.
    qDeleteAll(bindings_);
}

// Creates the box and its binding in one step, so a setting added this way is loaded and saved
// with no further code. The box has no parent until the caller puts it into a layout.
QCheckBox* frmDlgHOption::check(const char* name, const char* caption, TableRecord* rec, int col)
{
    auto* box = new ctl::CheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    bindings_ << new Binding{Binding::Check, rec, col, box};
    return box;
}

// A button's id is its place in the captions, and that id is what the column stores. For optTogo
// the third caption, 印字なし, is stored as 2, so reordering captions would change the meaning of
// stored data. The object names follow the same count, from optTogo_0. The buttons are also
// appended to made when the caller needs single ones.
QButtonGroup* frmDlgHOption::options(const char* name, const QStringList& captions, TableRecord* rec, int col,
                                     QList<QRadioButton*>* made)
{
    auto* group = new QButtonGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new ctl::OptionButton(captions[i]);
        button->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(button, i);
        if (made)
            made->append(button);
    }
    bindings_ << new Binding{Binding::Options, rec, col, nullptr, group};
    return group;
}

// The position in the list is the stored value, as with the option buttons, so entries may not be
// reordered or inserted in the middle.
QComboBox* frmDlgHOption::list(const char* name, const QStringList& items, TableRecord* rec, int col)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    bindings_ << new Binding{Binding::List, rec, col, combo};
    return combo;
}

namespace {

// The buttons of a group in a row (or column), with an optional label first.
QBoxLayout* hoptButtonsOf(QButtonGroup* group, bool vertical, const char* label = nullptr)
{
    QBoxLayout* box = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    if (label)
        box->addWidget(hoptLabel(label));
    for (QAbstractButton* b : group->buttons())
        box->addWidget(b);
    // The stretch at the end keeps the buttons to the left; buildGroupPanel relies on it being the
    // last entry when it inserts a label before it.
    if (!vertical)
        box->addStretch();
    return box;
}

}  // namespace

void frmDlgHOption::buildPrintTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    // The panels' own margins are the page's: the report panel's three
    // columns fit a screen 1024 wide.
    layout->setContentsMargins(4, 4, 4, 4);
    // All three panels exist from the start and the stack shows one of them. Their bindings are
    // all in the same list, so loading and saving go through the panels that are not shown as
    // well.
    panels_ = new QStackedWidget;
    reportPanel_ = buildReportPanel();
    groupPanel_ = buildGroupPanel();
    propertyPanel_ = buildPropertyPanel();
    for (QWidget* p : {reportPanel_, groupPanel_, propertyPanel_})
        panels_->addWidget(p);
    layout->addWidget(panels_);
}

// Lays out the settings that apply to the whole report in three columns, with the base date below
// them. Every control here is bound to the heading record, model_.heading.
QWidget* frmDlgHOption::buildReportPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("picReport"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(hoptLabel("評価書設定の場合のみ："));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    TableRecord* h = &model_.heading;

    auto* toten = new QVBoxLayout;
    toten->addWidget(check("chkToten", "カンマ（，）はテン（、）で印字する", h, ClsTHyodai::col("F_TOTEN_CHK")));
    left->addWidget(hoptFrame("文章中の読点", toten));

    auto* hoseiFont = new QVBoxLayout;
    hoseiFont->addWidget(hoptLabel("補正率文章："));
    hoseiFont->addLayout(hoptButtonsOf(options("optHoseiFont", hoptUtf8({"10 (旧書式)", "10.5 (H25標準書式～)"}), h,
                                               ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")),
                                       false));
    left->addWidget(hoptFrame("フォントサイズ", hoseiFont));

    auto* font = new QGridLayout;
    auto* fontCombo = new HOptFontCombo;
    fontCombo->setObjectName(QStringLiteral("cboFont"));
    fontCombo->setMinimumWidth(150);
    // Until the list is first opened the box holds just the stored name, put there by toControls.
    fontCombo->beforePopup = [this] { fillFontList(); };
    cboFont_ = fontCombo;
    bindings_ << new Binding{Binding::FontName, h, ClsTHyodai::col("F_TANTO_FONT_NAME"), fontCombo};
    auto* size = new QSpinBox;
    size->setObjectName(QStringLiteral("txtFontSize"));
    // The box holds values from 1 to 72 and moves anything outside to the nearer end, so the
    // sample is not drawn with a size of 0.
    size->setRange(1, 72);
    spnFontSize_ = size;
    bindings_ << new Binding{Binding::Spin, h, ClsTHyodai::col("F_TANTO_FONT_SIZE"), size};
    chkBold_ = check("chkFontBold", "太字", h, ClsTHyodai::col("F_TANTO_FONT_BOLD"));
    picSample_ = new QLabel;
    picSample_->setObjectName(QStringLiteral("picSample"));
    picSample_->setFrameShape(QFrame::Panel);
    picSample_->setFrameShadow(QFrame::Sunken);
    picSample_->setMinimumHeight(40);
    picSample_->setAlignment(Qt::AlignCenter);
    // The sample under the choices: the panel's columns stay narrow enough
    // for a small laptop's screen.
    font->addWidget(fontCombo, 0, 0);
    font->addWidget(size, 0, 1);
    font->addWidget(chkBold_, 0, 2);
    font->addWidget(picSample_, 1, 0, 1, 3);
    // A change of name, size or weight redraws the sample at once. toControls sets the name with
    // signals blocked and therefore draws the sample itself at its end.
    connect(fontCombo, &QComboBox::currentTextChanged, this, &frmDlgHOption::drawFontSample);
    connect(size, &QSpinBox::valueChanged, this, &frmDlgHOption::drawFontSample);
    connect(chkBold_, &QCheckBox::toggled, this, &frmDlgHOption::drawFontSample);
    left->addWidget(hoptFrame("評価人のフォント", font));

    // Two choices a row.
    auto* togo = new QGridLayout;
    const QList<QAbstractButton*> togoChoices =
        options("optTogo", hoptUtf8({"＝　（等しい）", "≒　（ほぼ等しい）", "印字なし"}), h, ClsTHyodai::col("F_TOGO_CHK"))
            ->buttons();
    // The third choice, i = 2, lands in row 1, column 0.
    for (int i = 0; i < togoChoices.size(); ++i)
        togo->addWidget(togoChoices[i], i / 2, i % 2);
    left->addWidget(hoptFrame("各計算表の等号の表現", togo));

    auto* tate = hoptButtonsOf(options("optShutaru", hoptUtf8({"主たる建物", "主である建物"}), h,
                                       ClsTHyodai::col("F_SHUTARU_TATE_CHK")),
                               false);
    auto* tateBox = new QVBoxLayout;
    tateBox->addLayout(tate);
    tateBox->addWidget(hoptWrapped(check("chkFuzokuKigo", "附属建物の「基礎となる価格」表の記号を常に”ア”から始める",
                                         h, ClsTHyodai::col("F_FUZOKU_KIGO_CHK"))));
    tateBox->addWidget(check("chkFuzokuGenkyo", "附属建物のタイトルは概況の区分を印字する", h,
                             ClsTHyodai::col("F_FUZOKU_GENKYO_CHK")));
    left->addWidget(hoptFrame("建物の表現", tateBox));

    left->addWidget(hoptFrame("機械・器具等",
                              hoptButtonsOf(options("optKyoyoPage", hoptUtf8({"連続", "機械器具ごと"}), h,
                                                    ClsTHyodai::col("F_KYOYO_NEWPAGE_CHK")),
                                            false, "目録改ページ方法：")));
    left->addStretch();

    auto* kiso = new QVBoxLayout;
    kiso->addLayout(hoptButtonsOf(
        options("optKisoTitle", hoptUtf8({"物件○（土地）物件○（建物）", "建付地価格（物件○）建物価格（物件○）"}), h,
                ClsTHyodai::col("F_KISO_BKN_TITLE")),
        true, "物件タイトル："));
    kiso->addWidget(check("chkRyuboku", "立木価格が０円の場合は出力しない", h,
                          ClsTHyodai::col("F_RYUBOKU_UTIWAKE_PRN_CHK")));
    middle->addWidget(hoptFrame("基礎となる価格", kiso));

    auto* moku = new QVBoxLayout;
    moku->addWidget(hoptWrapped(check("chkKuran", "各物件の登記簿の所在以降は空欄にする（別紙記載の場合等）", h,
                                      ClsTHyodai::col("F_KURAN_CHK"))));
    auto* sikichiken = hoptWrapped(
        check("chkSikichiken", "(敷地権の表示)は\"別紙目録記載のとおり\"とし、敷地権の種類・割合等はを印字しない", h,
              ClsTHyodai::col("F_SIKICHIKEN_CHK")));
    moku->addWidget(sikichiken);
    moku->addWidget(check("chkTotiFigo", "敷地権の土地の符号を印字しない", h, ClsTHyodai::col("F_TOTIFIGO_PRN_CHK")));
    moku->addWidget(check("chkBukkenType", "１物件のみの場合でも物件種類を印字する", h,
                          ClsTHyodai::col("F_BUKKEN_TYPE_CHK")));
    middle->addWidget(hoptFrame("目的物件", moku));

    auto* hyoka = new QVBoxLayout;
    hyoka->addWidget(check("chkTotalHyo", "評価額に一括価格の合計価格表を印字する", h,
                           ClsTHyodai::col("F_TOTAL_HYO_CHK")));
    middle->addWidget(hoptFrame("評価額", hyoka));

    auto* gaikyo = new QVBoxLayout;
    gaikyo->addWidget(hoptWrapped(check("chkSlash", "土地や建物の概況で、空欄の場合は斜線を印字する", h,
                                        ClsTHyodai::col("F_SLASH_FLG"))));
    gaikyo->addWidget(hoptWrapped(check("chkTateGaikyo", "建物の概況で、区分欄を印字しない（建物が１つの場合など）",
                                        h, ClsTHyodai::col("F_TATEGAIKYO_PRN_FLG"))));
    gaikyo->addLayout(hoptButtonsOf(options("optGaikyoWaku", hoptUtf8({"自動調整", "入力行数による"}), h,
                                            ClsTHyodai::col("F_GAIKYO_WAKU")),
                                    false, "印刷調整方法："));
    middle->addWidget(hoptFrame("土地の概況・建物の概要", gaikyo));
    middle->addStretch();

    right->addWidget(hoptFrame("件外土地の表現",
                               hoptButtonsOf(options("optKengai", hoptUtf8({"件外敷地", "目的外土地", "申立外土地"}), h,
                                                     ClsTHyodai::col("F_KENGAI_CHK")),
                                             false)));

    auto* bknno = new QVBoxLayout;
    bknno->addWidget(check("chkGaiyoBknNo", "「土地・建物概況」のタイトルに物件番号を印刷しない", h,
                           ClsTHyodai::col("F_GAIYO_BKNNO_CHK")));
    bknno->addWidget(check("chkKisoBknNo", "「基礎となる価格」のタイトルに物件番号を印刷しない", h,
                           ClsTHyodai::col("F_KISO_BKNNO_CHK")));
    bknno->addWidget(check("chkBknNoBango", "「評価額の算出」の表中の物件番号は\"番号\"と印字する", h,
                           ClsTHyodai::col("F_BKNNO_BANGO_CHK")));
    right->addWidget(hoptFrame("物件番号の印字", bknno));

    auto* round = new QGridLayout;
    round->addWidget(check("chkRound", "価格帯による端数処理を行う", h, ClsTHyodai::col("F_ROUND_CHK")), 0, 0, 1, 4);
    round->addWidget(hoptLabel("端数処理方法"), 1, 0);
    round->addWidget(list("cboRoundKbn", hoptUtf8({"0-四捨五入", "1-切り捨て", "2-切り上げ"}), h,
                          ClsTHyodai::col("F_ROUND_KBN")),
                     1, 1);
    round->addWidget(hoptLabel("丸め桁"), 2, 1);
    const char* bands[7] = {"100未満", "1,000未満", "10,000未満", "100,000未満", "1,000,000未満", "10,000,000未満",
                            "10,000,000以上"};
    // Runs parallel to the captions in bands: the column at place i takes the digit for the price
    // band at place i.
    constexpr int bandCols[7] = {ClsTHyodai::col("F_ROUND1"), ClsTHyodai::col("F_ROUND2"),
                                 ClsTHyodai::col("F_ROUND3"), ClsTHyodai::col("F_ROUND4"),
                                 ClsTHyodai::col("F_ROUND5"), ClsTHyodai::col("F_ROUND6"),
                                 ClsTHyodai::col("F_ROUND7")};
    // The bands in two columns (the first four, then the last three) keep
    // the frame short.
    round->addWidget(hoptLabel("丸め桁"), 2, 3);
    for (int i = 0; i < 7; ++i) {
        // Row 3 is the first below the headings. The band at i = 2 goes to row 5 in column 0, the
        // one at i = 5 to row 4 in column 2; the digit box stands one column to the right.
        const int row = 3 + i % 4, col = i < 4 ? 0 : 2;
        round->addWidget(hoptLabel(bands[i]), row, col, Qt::AlignRight);
        auto* digit = new QSpinBox;
        digit->setObjectName(QStringLiteral("txtRound_%1").arg(i + 1));
        digit->setRange(0, 12);
        round->addWidget(digit, row, col + 1);
        bindings_ << new Binding{Binding::Spin, h, bandCols[i], digit};
    }
    auto* note1 = hoptLabel("★上記表は、何桁目を丸めるかを設定します。(下から)");
    auto* note2 = hoptLabel("（例） 『9,999,999以下』に3を指定して四捨五入の場合　123,568->124,000となります。");
    note1->setWordWrap(true);
    note2->setWordWrap(true);
    round->addWidget(note1, 7, 0, 1, 4);
    round->addWidget(note2, 8, 0, 1, 4);
    auto* roundFrame = hoptFrame("価格丸め", round);
    roundFrame->setMaximumWidth(360);
    right->addWidget(roundFrame);
    right->addStretch();

    // The left and middle columns are as wide as their widest one-line
    // content: their long captions wrap, and the three fit a screen 1024
    // wide. Each is as high as its wrapped lines need, which the tabs do not
    // ask of the pages they hold.
    for (QVBoxLayout* column : {left, middle, right}) {
        auto* holder = new QWidget;
        column->setContentsMargins(0, 0, 0, 0);
        holder->setLayout(column);
        if (column != right) {
            // Measured once the column holds all its controls. Fixing the width first settles
            // where the long captions break, and the height needed follows from that width.
            const int width = holder->minimumSizeHint().width();
            holder->setFixedWidth(width);
            holder->setMinimumHeight(column->totalHeightForWidth(width));
        }
        columns->addWidget(holder);
    }
    outer->addLayout(columns);
    auto* jiten = new QHBoxLayout;
    jiten->addWidget(hoptLabel("価格算定の基準日："));
    jiten->addWidget(list("cboKakakuJiten", hoptUtf8({"0-評価日", "1-現地調査日"}), h,
                          ClsTHyodai::col("F_KAKAKU_JITEN_KBN")));
    jiten->addWidget(hoptLabel("★標準画地の時点修正、建物の経過年数などの月数算出の基点"));
    jiten->addStretch();
    outer->addLayout(jiten);
    outer->addStretch();
    return panel;
}

// Lays out the settings of a group. They are spread over two records: format and the two print
// flags belong to the group's tree node, the rest to the group record itself.
QWidget* frmDlgHOption::buildGroupPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("picGroup"));
    auto* outer = new QVBoxLayout(panel);
    outer->addWidget(hoptLabel("グループ毎設定の場合のみ："));
    TableRecord* t = &model_.groupTree;
    TableRecord* g = &model_.group;

    auto* format = new QHBoxLayout;
    format->addWidget(hoptLabel("書式："));
    cboShosiki_ = new QComboBox;
    cboShosiki_->setObjectName(QStringLiteral("cboShosiki"));
    SetShosikiCombo(cboShosiki_, -1);
    // Bound by position like the other lists, so the place of an entry in the format list is the
    // value stored in F_SHOSIKI_TYPE.
    bindings_ << new Binding{Binding::List, t, ClsTTree::col("F_SHOSIKI_TYPE"), cboShosiki_};
    connect(cboShosiki_, &QComboBox::currentIndexChanged, this, &frmDlgHOption::formatChanged);
    format->addWidget(cboShosiki_);
    format->addStretch();
    outer->addLayout(format);

    auto* ikkatu = hoptButtonsOf(
        options("optIkkatu",
                hoptUtf8({"グループ内の全物件の一括価格を印刷する", "一括価格を印刷しない（評価額を印刷）",
                          "一体画地ごとに一括価格を印刷する"}),
                g, ClsTGroup::col("F_IKKATU_CHK"), &optIkkatu_),
        true);
    chkKisoTitle_ = check("chkKisoTitle",
                          "「基礎となる価格及び評価額（一括価格）の判定」等のタイトルを「基礎となる価格」にする", g,
                          ClsTGroup::col("F_KISO_TITLE_CHK"));
    ikkatu->addWidget(chkKisoTitle_);
    outer->addWidget(hoptFrame("一括価格の印字", ikkatu));

    auto* sekisan = hoptButtonsOf(
        options("optSekisenTitle", hoptUtf8({"評価額", "積算価格"}), g, ClsTGroup::col("F_SEKISEN_TITLE_CHK")), false);
    // The last entry of the row is the stretch, so count() - 1 puts the remark directly behind the
    // buttons.
    sekisan->insertWidget(sekisan->count() - 1, hoptLabel("★新書式７、１３のみで有効"));
    outer->addWidget(hoptFrame("個別価格の価格タイトル", sekisan));

    auto* kyoyo = new QVBoxLayout;
    kyoyo->addWidget(check("chkKyoyoUtiGokei", "内訳価格の合計行を印字する", g,
                           ClsTGroup::col("F_KYOYO_UTI_GOKEI_CHK")));
    outer->addWidget(hoptFrame("機械・器具等", kyoyo));

    auto* sanko = new QVBoxLayout;
    // F_MOKUTEKI_PRN and F_GAIKYO_PRN carry a different question here than in the property panel:
    // a tick box about reference material for a group node, option buttons about the property
    // itself for a property node. They are kept apart by the record, groupTree here and
    // propertyTree there.
    sanko->addWidget(check("chkMokutekiPrn", "「参考価格資料」を印刷しない", t, ClsTTree::col("F_MOKUTEKI_PRN")));
    sanko->addWidget(check("chkGaikyoPrn", "「附属資料の表示」を印刷しない", t, ClsTTree::col("F_GAIKYO_PRN")));
    outer->addWidget(hoptFrame("参考資料等", sanko));
    outer->addStretch();
    return panel;
}

// Lays out the settings of a single property, all bound to its tree node. The frames and the
// blank-print choice are kept in members because prepareLevel shows or hides them by kind.
QWidget* frmDlgHOption::buildPropertyPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("picBukken"));
    auto* outer = new QVBoxLayout(panel);
    outer->addWidget(hoptLabel("物件毎設定の場合のみ："));
    TableRecord* t = &model_.propertyTree;

    QList<QRadioButton*> moku;
    grpMokuteki_ = options("optMokuteki", hoptUtf8({"印字する（登記あり）", "印字しない（未登記）", "空欄で印字する"}), t,
                           ClsTTree::col("F_MOKUTEKI_PRN"), &moku);
    // The third choice, stored as 2, which prepareLevel hides for some kinds.
    optKuran_ = moku[2];
    auto* mokuLayout = new QGridLayout;
    mokuLayout->addWidget(moku[0], 0, 0);
    mokuLayout->addWidget(moku[1], 1, 0);
    lblFuzokuOnly_ = hoptLabel("↓附属建物のみ");
    mokuLayout->addWidget(lblFuzokuOnly_, 2, 0);
    mokuLayout->addWidget(optKuran_, 3, 0);
    mokuLayout->addWidget(hoptLabel("所有者等："), 0, 1);
    mokuLayout->addWidget(list("cboShoyusha",
                               hoptUtf8({"0-所有者＋共有持分を印刷する", "1-所有者＋共有持分を印刷しない",
                                         "2-所有者のみ印刷する", "3-共有持分のみ印刷する"}),
                               t, ClsTTree::col("F_SHOYUSHA_PRN_CHK")),
                          0, 2);
    mokuLayout->addWidget(hoptLabel("所有者ラベル："), 1, 1);
    auto* label = new QLineEdit;
    label->setObjectName(QStringLiteral("txtShoyushaLabel"));
    // The length comes from the column's definition, so a longer text cannot be typed than the
    // field is declared for.
    label->setMaxLength(ClsTTree().FieldLength(ClsTTree::col("F_SHOYUSHA_LABEL")));
    bindings_ << new Binding{Binding::Text, t, ClsTTree::col("F_SHOYUSHA_LABEL"), label};
    mokuLayout->addWidget(label, 1, 2);
    mokuLayout->setColumnStretch(3, 1);
    fraMokuteki_ = hoptFrame("目的物件", mokuLayout);
    fraMokuteki_->setObjectName(QStringLiteral("fraMokuteki"));
    outer->addWidget(fraMokuteki_);

    fraGaikyo_ = hoptFrame("物件概況", hoptButtonsOf(options("optGaikyo", hoptUtf8({"印字する", "印字しない"}), t,
                                                             ClsTTree::col("F_GAIKYO_PRN")),
                                                     false));
    fraGaikyo_->setObjectName(QStringLiteral("fraGaikyo"));
    outer->addWidget(fraGaikyo_);
    outer->addStretch();
    return panel;
}

// Sets up one row per option item, row r being item r, and gives each cell its type once.
// modelToGrid and gridToModel later go by the cell type, so what is made a fixed label here is
// neither filled from the model nor written back to it.
void frmDlgHOption::buildGrid()
{
    spread_.StartObject(spdOption_);
    SpreadGrid* g = spdOption_;
    const int rows = model_.option.ArrayCount();
    spread_.setMaxCols(ColCount);
    spread_.setMaxRows(rows);
    const QStringList headers = hoptUtf8({"内容", "設定", "桁区分", "桁数", "端数処理", "計算方法", "その他設定"});
    const int widths[ColCount] = {170, 190, 100, 50, 230, 290, 170};
    for (int c = 1; c <= ColCount; ++c) {
        g->setTextAt(c, 0, headers[c - 1]);
        spread_.setColWidth(c, widths[c - 1] * kTwipsPerPixel);
    }
    for (int r = 1; r <= rows; ++r) {
        const QString name = model_.option.Naiyo(r);
        // Long texts wrap, and their rows grow to hold them (fitGridRows).
        spread_.SetupCellTypeLabel(ColNaiyo, r, name, true, spread::HAlignLeft, spread::VAlignCenter);
        for (int c = ColSettei; c <= ColCount; ++c) {
            const QStringList choices = hoptChoices(r, c);
            // A digit count makes sense only for items that offer a choice in ColKetaKbn; for the
            // others the cell becomes a fixed one.
            const bool digitBox = c == ColKeta && !OptionKetaKbnChoices(r).isEmpty();
            g->setCol(c);
            g->setRow(r);
            if (digitBox) {
                g->setCellType(spread::TypeInteger);
                g->setTypeIntegerMin(-6);
                g->setTypeIntegerMax(6);
                g->setTypeHAlign(spread::HAlignRight);
            } else if (!choices.isEmpty()) {
                g->setCellType(spread::TypeComboBox);
                // The grid takes the entries as one string separated by tabs, so an entry may not
                // contain a tab itself.
                g->setTypeComboBoxList(choices.join(QLatin1Char('\t')));
                g->setTypeTextWordWrap(true);
            } else {
                // Notes are shown in fixed cells alone: an entry in kHOptNotes for a cell that has
                // a choice list would not appear.
                const QString note = hoptNote(name, c);
                spread_.SetupCellTypeLabel(c, r, note, true, spread::HAlignLeft, spread::VAlignCenter);
                // The note is also the tool tip, so it can be read in full when the cell cuts it
                // off.
                if (!note.isEmpty())
                    spread_.setCellToolTipText(c, r, note);
                spread_.setCellBackColor(c, r, 0xE0E0E0);
            }
        }
        spread_.setCellBackColor(ColNaiyo, r, 0xE0E0E0);
    }
    spdOption_->setMinimumHeight(420);
    // Another choice may need more or fewer lines, so the height of its row is worked out again.
    connect(spdOption_, &SpreadGrid::comboSelChange, this, [this](int, int row) { fitGridRow(row); });
    fitGridRows();
    // Numbers and codes only: the grid takes no input-method text.
    connect(spdOption_, &SpreadGrid::gotFocus, this, [this] { ime_.SetIMEMode(false); });
}

SpreadGrid* frmDlgHOption::grid() const
{
    return spdOption_;
}

// The names are "report", "group" and "property"; any other gives null.
QWidget* frmDlgHOption::panel(const QString& level) const
{
    if (level == QLatin1String("report"))
        return reportPanel_;
    if (level == QLatin1String("group"))
        return groupPanel_;
    if (level == QLatin1String("property"))
        return propertyPanel_;
    return nullptr;
}

QStringList frmDlgHOption::FontNames()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        // On Windows a family with a leading @ is the variant for vertical writing, of no use for
        // this text.
        if (!family.startsWith(QLatin1Char('@')))
            names << family;
    }
    return names;
}

// Replaces the single stored name by the full list when the list is first opened after a load;
// toControls clears the flag, because it cuts the list back to one name. Signals are blocked so
// that clearing and refilling do not redraw the sample.
void frmDlgHOption::fillFontList()
{
    if (fontsFilled_)
        return;
    fontsFilled_ = true;
    const QString current = cboFont_->currentText();
    const QSignalBlocker block(cboFont_);
    cboFont_->clear();
    cboFont_->addItems(FontNames());
    int at = cboFont_->findText(current);
    // A stored font that this machine does not have goes in at the top and stays selected. Without
    // it, just opening the list would lose the name and the next save would store another.
    if (at < 0 && !current.isEmpty()) {
        cboFont_->insertItem(0, current);
        at = 0;
    }
    cboFont_->setCurrentIndex(at);
}

void frmDlgHOption::drawFontSample()
{
    auto* size = static_cast<QSpinBox*>(spnFontSize_);
    QFont f(cboFont_->currentText());
    f.setPointSize(size->value());
    f.setBold(chkBold_->isChecked());
    picSample_->setFont(f);
    picSample_->setText(QStringLiteral("鑑定　太郎"));
}

// Fits the dialog to the level and kind of the opened node. Everything is made visible first and
// then reduced, so nothing is left over from an earlier node. It has to run before the controls
// are filled: toControls does not choose an option button that is hidden here.
void frmDlgHOption::prepareLevel()
{
    const int kind = model_.kind();
    for (QPushButton* b : defaultButtons_)
        b->setVisible(false);
    chkSaiyo_->setEnabled(true);
    fraMokuteki_->setVisible(true);
    fraGaikyo_->setVisible(true);
    optKuran_->setVisible(true);
    lblFuzokuOnly_->setVisible(true);
    switch (HOptionModel::LevelOf(kind)) {
    case HOptionModel::Level::Report:
        setWindowTitle(QStringLiteral("評価書設定"));
        // There is no level above the report whose settings could apply instead, so the tick
        // cannot be changed; the format belongs to groups and properties.
        chkSaiyo_->setEnabled(false);
        cboShosiki_->setEnabled(false);
        panels_->setCurrentWidget(reportPanel_);
        // A report opens on the second page, the grid of rounding settings; for the other levels
        // the current page is left as it is.
        tabs_->setCurrentIndex(1);
        for (QPushButton* b : defaultButtons_)
            b->setVisible(true);
        break;
    case HOptionModel::Level::Group:
        setWindowTitle(QStringLiteral("グループ毎設定"));
        cboShosiki_->setEnabled(true);
        panels_->setCurrentWidget(groupPanel_);
        for (QPushButton* b : defaultButtons_)
            b->setVisible(true);
        break;
    case HOptionModel::Level::Property:
        setWindowTitle(QStringLiteral("物件毎設定"));
        cboShosiki_->setEnabled(true);
        panels_->setCurrentWidget(propertyPanel_);
        // Kinds 3, 4 and 5 show both frames, with the blank choice for 4 alone. Kinds 6, 9, 11 and
        // 13 show neither frame, 10 and 15 just 物件概況, 14 everything, and all other kinds just
        // 目的物件. The default buttons stay hidden at this level.
        switch (kind) {
        case 3:
        case 4:
        case 5:
            optKuran_->setVisible(kind == 4);
            lblFuzokuOnly_->setVisible(kind == 4);
            break;
        case 6:
        case 9:
        case 11:
        case 13:
            fraMokuteki_->setVisible(false);
            fraGaikyo_->setVisible(false);
            break;
        case 10:
        case 15:
            fraMokuteki_->setVisible(false);
            break;
        case 14:
            break;
        default:
            fraGaikyo_->setVisible(false);
            break;
        }
        break;
    }
}

// Opens the node, fits the dialog, loads it and, unless show is 0, runs it modally. The order
// counts: prepareLevel needs the kind the model got in Open, and loading needs the visibility
// prepareLevel set. The result is true only after an OK that saved; with show 0 it is therefore
// false even when loading went well.
bool frmDlgHOption::ShowForm(const QString& folder, int report, int node, int kind, int show)
{
    result_ = false;
    ime_.SetContext(this);
    if (!model_.Open(folder, report, node, kind))
        return false;
    prepareLevel();
    if (!Load_Data(report))
        return false;
    if (show != 0)
        exec();
    return result_;
}

void frmDlgHOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened on its page of settings with a field to type into, not on the tabs.
    FocusFirstField(this);
}

// Runs one step of the model under the wait cursor and passes its result on. The step reports
// failure by its return value, as the cursor is restored after a normal return.
template <class F>
bool frmDlgHOption::busy(F&& step)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = step();
    QApplication::restoreOverrideCursor();
    return ok;
}

// The controls are filled even when the read failed, so they match what the model holds. The
// picture for the later comparison is taken after that, otherwise the filling itself would count
// as the user's input.
bool frmDlgHOption::Load_Data(int report)
{
    const bool ok = busy([&] { return model_.Load_Data(report); });
    toControls();
    shownAtRead_.Take();
    return ok;
}

bool frmDlgHOption::Save_Data()
{
    fromControls();
    const bool ok = busy([&] { return model_.Save_Data(); });
    // A refused format change shows the format kept.
    toControls();
    // The model has read the record again, so the state now shown becomes the new one to compare
    // the next input with.
    if (model_.readAgain)
        shownAtRead_.Take();
    return ok;
}

bool frmDlgHOption::LoadDefault(bool system, int format)
{
    // The input goes into the model first because toControls rewrites all the controls from it
    // afterwards: a value the default does not set would otherwise jump back to what was loaded.
    // When the load fails the controls are left as they are.
    fromControls();
    const bool shown = isVisible();
    const bool ok = busy([&] { return model_.LoadDefault(system, format, shown); });
    if (ok)
        toControls();
    return ok;
}

bool frmDlgHOption::SaveDefault(bool system, int format)
{
    // What is stored as the default is what the dialog shows at this moment, saved or not.
    fromControls();
    const bool shown = isVisible();
    return busy([&] { return model_.SaveDefault(system, format, shown); });
}

// Copies the whole model into the controls: the bound columns, the adopt tick and the grid, then
// the states that depend on them. loading_ is set meanwhile, so adoptClicked asks nothing.
void frmDlgHOption::toControls()
{
    loading_ = true;
    fontsFilled_ = false;
    for (Binding* b : bindings_) {
        const vb::Variant value = b->rec->COLDATA(b->col);
        switch (b->kind) {
        case Binding::Check:
            // Any value other than 0 shows as ticked; fromControls writes it back as 1.
            static_cast<QCheckBox*>(b->widget)->setChecked(CnvLngVal(value) != 0);
            break;
        case Binding::Options: {
            QAbstractButton* chosen = b->group->button(CnvLngVal(value));
            // isHidden asks for the button's own state. isVisible would be false for all buttons
            // here as long as the dialog is not yet on the screen, and no choice would be set.
            if (chosen && !chosen->isHidden()) {
                chosen->setChecked(true);
            } else if (QAbstractButton* on = b->group->checkedButton()) {
                // No visible choice for the value: none is shown chosen.
                b->group->setExclusive(false);
                on->setChecked(false);
                b->group->setExclusive(true);
            }
            break;
        }
        case Binding::List: {
            auto* combo = static_cast<QComboBox*>(b->widget);
            const int at = CnvLngVal(value);
            // A value outside the list shows as no choice, not as a wrong one.
            combo->setCurrentIndex(at >= 0 && at < combo->count() ? at : -1);
            break;
        }
        case Binding::Spin:
            static_cast<QSpinBox*>(b->widget)->setValue(CnvLngVal(value));
            break;
        case Binding::Text:
            static_cast<QLineEdit*>(b->widget)->setText(value.toString());
            break;
        case Binding::FontName: {
            auto* combo = static_cast<QComboBox*>(b->widget);
            // Blocked, because clearing and adding would each redraw the sample with a half-set
            // font.
            const QSignalBlocker block(combo);
            combo->clear();
            combo->addItem(value.toString());
            combo->setCurrentIndex(0);
            break;
        }
        }
    }
    chkSaiyo_->setChecked(model_.adopted);
    modelToGrid();
    // Called directly because setChecked sends toggled only when the tick really changes; the same
    // holds for formatChanged and the format list.
    showGridByAdopt();
    formatChanged();
    // The middle choice of optIkkatu is tied to the model's word at group level; at the other
    // levels it stays enabled, its panel not being shown.
    const bool estimateOffered = model_.level() != HOptionModel::Level::Group || model_.ikkatuEstimateOffered();
    optIkkatu_[1]->setEnabled(estimateOffered);
    drawFontSample();
    loading_ = false;
}

// The counterpart of toControls: writes all bound controls, the adopt tick and the grid into the
// model, whichever panel is showing. Numbers go back as 16-bit values, texts as strings.
void frmDlgHOption::fromControls()
{
    for (Binding* b : bindings_) {
        vb::Variant value;
        switch (b->kind) {
        case Binding::Check:
            value = vb::Variant(static_cast<std::int16_t>(static_cast<QCheckBox*>(b->widget)->isChecked() ? 1 : 0));
            break;
        case Binding::Options:
            // checkedId is -1 when no button is chosen; the column then gets 0, the first choice.
            // Lists with nothing selected are treated the same way below.
            value = vb::Variant(static_cast<std::int16_t>(std::max(0, b->group->checkedId())));
            break;
        case Binding::List:
            value = vb::Variant(static_cast<std::int16_t>(std::max(0, static_cast<QComboBox*>(b->widget)->currentIndex())));
            break;
        case Binding::Spin:
            value = vb::Variant(static_cast<std::int16_t>(static_cast<QSpinBox*>(b->widget)->value()));
            break;
        case Binding::Text:
            value = vb::Variant(static_cast<QLineEdit*>(b->widget)->text());
            break;
        case Binding::FontName:
            value = vb::Variant(static_cast<QComboBox*>(b->widget)->currentText());
            break;
        }
        b->rec->COLDATA(b->col, value);
    }
    model_.adopted = chkSaiyo_->isChecked();
    gridToModel();
}

// Fills the choice and number cells from the option items. The values stand in an array indexed by
// grid column; the two leading zeros fill the unused place 0 and the name column, so the order
// here has to follow that of the columns.
void frmDlgHOption::modelToGrid()
{
    const clsOption& o = model_.option;
    for (int r = 1; r <= o.ArrayCount(); ++r) {
        const std::int32_t values[ColCount + 1] = {0, 0, o.Settei(r), o.KetaKbn(r), o.Keta(r), o.RoundMethod(r),
                                                   o.Waseki(r), o.Settei2(r)};
        for (int c = ColSettei; c <= ColCount; ++c) {
            const int type = spdOption_->cellType(c, r);
            if (type == spread::TypeComboBox) {
                // Taking the choice away first makes sure that a code missing from the list does
                // not leave the previous item's choice standing. gridToModel reads an index below
                // 0 as nothing chosen.
                spread_.setCellCboSelIndex(c, r, -1);
                spread_.setCellCboSelCode(c, r, values[c]);
            } else if (type == spread::TypeInteger) {
                spdOption_->setNumberAt(c, r, values[c]);
            }
        }
    }
    fitGridRows();
}

void frmDlgHOption::fitGridRow(int row)
{
    constexpr double kOneLine = 300;  // twips: the grid's row height
    // A row is as high as its highest wrapped text but at least 300 twips, 20 pixels: a text of
    // 240 gives 300, one of 620 gives 620.
    spdOption_->setRowHeight(row, std::max(kOneLine, spdOption_->maxTextRowHeight(row)));
}

void frmDlgHOption::fitGridRows()
{
    for (int r = 1; r <= spdOption_->maxRows(); ++r)
        fitGridRow(r);
}

// Writes the grid back item by item. Cells without an input of their own are passed over, so the
// item keeps the value it was loaded with, and a value the grid cannot show survives a save.
void frmDlgHOption::gridToModel()
{
    clsOption& o = model_.option;
    for (int r = 1; r <= o.ArrayCount(); ++r) {
        for (int c = ColSettei; c <= ColCount; ++c) {
            const int type = spdOption_->cellType(c, r);
            std::int32_t value = 0;
            if (type == spread::TypeComboBox) {
                // Nothing chosen: the item's value is none of the list's (an
                // item without digits), and nobody chose one, so it stays.
                if (spread_.CellCboSelIndex(c, r) < 0)
                    continue;
                value = spread_.CellCboSelCode(c, r);
            }
            else if (type == spread::TypeInteger)
                value = static_cast<std::int32_t>(spread_.CellValue(c, r));
            else
                continue;  // a fixed cell keeps the item's value
            switch (c) {
            case ColSettei:
                o.Settei(r, value);
                break;
            case ColKetaKbn:
                o.KetaKbn(r, static_cast<std::int16_t>(value));
                break;
            case ColKeta:
                o.Keta(r, value);
                break;
            case ColRound:
                // The method goes in as the third argument, with an amount of 0; modelToGrid reads
                // it back through RoundMethod.
                o.Round(r, 0.0, value);
                break;
            case ColWaseki:
                o.Waseki(r, static_cast<std::int16_t>(value));
                break;
            case ColSettei2:
                o.Settei2(r, value);
                break;
            default:
                break;
            }
        }
    }
}

// Shows either the grid with its export button or the two lines saying that the settings of a
// higher level apply. The values in the hidden grid stay and are still written back by
// fromControls.
void frmDlgHOption::showGridByAdopt()
{
    const bool on = chkSaiyo_->isChecked();
    spdOption_->setVisible(on);
    cmdExcel_->setVisible(on);
    for (QLabel* l : lblNotAdopted_)
        l->setVisible(!on);
}

// Offers to copy the settings that applied so far when the user ticks the box. Taking the tick
// away asks nothing. After a No the box stays ticked and the item's own values are used as they
// stand.
void frmDlgHOption::adoptClicked(bool ticked)
{
    if (loading_ || !ticked)
        return;
    if (ui::msgBox(QStringLiteral("今まで有効だった親の設定データを取り込みますか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::YesNo) != ui::MsgResult::Yes)
        return;
    // Brings the new tick into model_.adopted together with the other input; without this,
    // toControls would set the box back to its old state.
    fromControls();
    if (busy([&] { return model_.AdoptParent(); }))
        toControls();
}

void frmDlgHOption::formatChanged()
{
    const int at = cboShosiki_->currentIndex();
    // The title choice can be changed for the formats at positions 9 and 15 of the list; for the
    // others it is greyed but keeps its tick.
    chkKisoTitle_->setEnabled(at == 9 || at == 15);
}

void frmDlgHOption::pressOK()
{
    if (!Save_Data())
        return;  // the box has told why; the input stays for another try
    result_ = true;
    accept();
}

void frmDlgHOption::closeEvent(QCloseEvent* event)
{
    model_.Close();
    QDialog::closeEvent(event);
}

// Writes the grid as it shows now, unsaved input included, to a workbook with a fixed name in the
// application folder. The column headings form the first row. Returns false after showing the
// error when writing fails.
bool frmDlgHOption::ExportGrid()
{
    QList<QVariantList> rows;
    QVariantList header;
    for (int c = 1; c <= ColCount; ++c)
        header << spdOption_->getTextAt(c, 0);
    rows << header;
    for (int r = 1; r <= spread_.MaxRows(); ++r) {
        QVariantList line;
        for (int c = 1; c <= ColCount; ++c) {
            // Digit counts go out as numbers so that the sheet can calculate with them; all other
            // cells, the notes in the fixed ones included, go out as the text shown.
            if (spdOption_->cellType(c, r) == spread::TypeInteger)
                line << static_cast<int>(spread_.CellValue(c, r));
            else
                line << spread_.CellText(c, r);
        }
        rows << line;
    }
    try {
        xlsx::WriteWorkbook(AppFolder() + QStringLiteral("frmDlgHOption.xlsx"),
                            {xlsx::Sheet{QStringLiteral("sheet1"), rows}});
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

// Gives a node the user's default settings for a format and saves them, with no window. The steps
// depend on each other and stop at the first that fails, before anything is saved. There are no
// controls here, so the callbacks for untouched input, for laying input over a reread and for
// asking a format are left unset.
bool ShowHOption(const QString& folder, std::int32_t report, std::int32_t node, std::int32_t kind,
                 std::int32_t format)
{
    HOptionModel model;
    model.askStoreOver = AskStoreOver;
    model.resetProgress = [] {
        if (frmMain* m = frmMain::instance())
            m->Initialize_ProgressBar(0, 1, 0);
    };
    if (!model.Open(folder, report, node, kind) || !model.Load_Data(report) ||
        !model.LoadDefault(false, format, false))
        return false;
    if (model.level() == HOptionModel::Level::Group) {
        // Set after LoadDefault, so it replaces whatever the default held. Formats 2, 4, 6 and 8
        // store 1, the second choice of optIkkatu, which prints the estimate and no lump price;
        // format 7, for example, stores 0, the lump price for the whole group.
        const bool estimate = format == 2 || format == 4 || format == 6 || format == 8;
        model.group.COLDATA(ClsTGroup::col("F_IKKATU_CHK"), vb::Variant(static_cast<std::int16_t>(estimate ? 1 : 0)));
    }
    return model.Save_Data();
}
