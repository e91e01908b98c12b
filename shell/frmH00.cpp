/*
 * Shows a guidance screen with a title strip, jump tabs, step buttons and a scroll pane holding
 * two stacked pages. ShowForm drives it: it opens the model on the folder, loads the title, places
 * the screen in the main window, stacks the pages and selects the first tab. Tabs and pages share
 * one index, and a jump is simply a scroll to the page's top. Stepping is handed to the tree
 * window by name, and messages go to the main window when there is one.
 */
#include "shell/frmH00.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ResourcePictures.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/vb/VbError.h"
#include "shell/frmH00Pages.h"
#include "shell/frmMain.h"
#include "shell/frmStep.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A twip is 1/1440 inch, so 15 of them make a pixel at 96 dpi.
constexpr double kNaviTwips = 15.0;  // per pixel
// Used both to fix a page's width and to compute its height, which must agree or wrapped text
// would be cut off.
constexpr int kNaviPageWidth = 760;
const QColor kNaviTabOn(255, 255, 255);
const QColor kNaviTabOff(128, 128, 128);

// Adding 0.5 before the cut rounds to the nearest pixel for values from zero up: 260 gives 17 and
// 600 gives 40.
int navPx(double twips) { return int(twips / kNaviTwips + 0.5); }

// Status and progress as every screen leaves them after loading.
void clearNaviStatus()
{
    if (frmMain* m = frmMain::instance()) {
        m->Put_StatusBar(QStringLiteral("Status"), QString());
        m->Initialize_ProgressBar(0, 3, 0);
    }
}

void setNaviTabColours(ctl::SSPanel* tab, bool selected)
{
    ctl::setBackColor(tab, selected ? kNaviTabOn : kNaviTabOff);
    ctl::setForeColor(tab, selected ? QColor(0, 0, 0) : QColor(255, 255, 255));
    tab->update();
}

}  // namespace

// Builds the widgets from top to bottom but sets no positions for the strips and the pane;
// layoutStrips does that on resize. The title texts stay empty until ShowForm.
frmH00::frmH00(QWidget* parent) : QWidget(parent)
{
    SetFormClassName(this, QStringLiteral("frmH00"));
    setWindowTitle(QStringLiteral("ﾅﾋﾞｹﾞｰｼｮﾝ"));
    ctl::setBackColor(this, QColor(255, 255, 255));

    // Title strip: the screen's name, the folder and the report.
    picTitle_ = new ctl::PictureBox(this);
    picTitle_->setObjectName(QStringLiteral("picTitle"));
    picTitle_->setFixedHeight(64);
    auto* titleRow = new QHBoxLayout(picTitle_);
    titleRow->setContentsMargins(12, 4, 12, 4);
    auto* caption = new ctl::Label(QStringLiteral("ﾅﾋﾞｹﾞｰｼｮﾝ"), picTitle_);
    QFont big = caption->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    caption->setFont(big);
    titleRow->addWidget(caption);
    titleRow->addSpacing(24);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(6);
    header->setVerticalSpacing(2);
    header->addWidget(new ctl::Label(QStringLiteral("フォルダ："), picTitle_), 0, 0);
    lblFolder_ = new ctl::Label(picTitle_);
    lblFolder_->setObjectName(QStringLiteral("lblFolder"));
    header->addWidget(lblFolder_, 0, 1);
    header->addWidget(new ctl::Label(QStringLiteral("タイトル："), picTitle_), 1, 0);
    lblTitle_ = new ctl::Label(picTitle_);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    header->addWidget(lblTitle_, 1, 1);
    header->setColumnStretch(1, 1);
    titleRow->addLayout(header, 1);

    // Jump strip: one tab per page.
    picJump_ = new ctl::PictureBox(this);
    picJump_->setObjectName(QStringLiteral("picJump"));
    picJump_->setFixedHeight(30);
    ctl::setBackColor(picJump_, kNaviTabOff);
    auto* jumpRow = new QHBoxLayout(picJump_);
    jumpRow->setContentsMargins(0, 0, 0, 0);
    jumpRow->setSpacing(1);
    const QString tabCaptions[] = {QStringLiteral("1 評価手順"), QStringLiteral("2 Ｑ＆Ａ")};
    // The index i must equal the page's place in pages_, since sspJump_Click uses it for both
    // lists. The captions are used again below as page headings.
    for (int i = 0; i < 2; ++i) {
        auto* tab = new ctl::SSPanel(tabCaptions[i], picJump_);
        tab->setObjectName(QStringLiteral("sspJump%1").arg(i));
        ctl::setArrayIndex(tab, i);
        tab->setBevelOuter(ctl::SSPanel::BevelNone);
        tab->setFixedWidth(140);
        setNaviTabColours(tab, false);
        jumpRow->addWidget(tab);
        connect(tab, &ctl::SSPanel::click, this, [this, i] { sspJump_Click(i); });
        tabs_.push_back(tab);
    }
    jumpRow->addStretch();

    // Bar strip: stepping through the tree.
    picBar_ = new ctl::PictureBox(this);
    picBar_->setObjectName(QStringLiteral("picBar"));
    picBar_->setFixedHeight(40);
    auto* barRow = new QHBoxLayout(picBar_);
    barRow->setContentsMargins(8, 4, 8, 4);
    cmdPrev_ = new ctl::SSCommand(QStringLiteral("前ｽﾃｯﾌﾟへ "), picBar_);
    cmdPrev_->setObjectName(QStringLiteral("cmdPrev"));
    cmdNext_ = new ctl::SSCommand(QStringLiteral(" 次ｽﾃｯﾌﾟへ"), picBar_);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    cmdStep_ = new ctl::SSCommand(QStringLiteral("ｽﾃｯﾌﾟ確認..."), picBar_);
    cmdStep_->setObjectName(QStringLiteral("cmdStep"));
    for (ctl::SSCommand* b : {cmdPrev_, cmdNext_, cmdStep_})
        b->setMinimumWidth(110);
    barRow->addWidget(cmdPrev_);
    barRow->addWidget(cmdNext_);
    barRow->addSpacing(16);
    barRow->addWidget(cmdStep_);
    barRow->addStretch();
    connect(cmdPrev_, &QPushButton::clicked, this, &frmH00::cmdPrev_Click);
    connect(cmdNext_, &QPushButton::clicked, this, &frmH00::cmdNext_Click);
    connect(cmdStep_, &QPushButton::clicked, this, &frmH00::cmdStep_Click);

    // The pages, stacked in one white, borderless pane.
    pane_ = new QScrollArea(this);
    pane_->setObjectName(QStringLiteral("sspScroll"));
    pane_->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size stackPages gives it; a resizable widget would be stretched by the
    // scroll area instead.
    pane_->setWidgetResizable(false);
    ctl::setBackColor(pane_->viewport(), QColor(255, 255, 255));
    // Must exist before buildPage runs, because the pages are created as its children. setWidget
    // below hands it to the scroll area.
    canvas_ = new QWidget;
    ctl::setBackColor(canvas_, QColor(255, 255, 255));
    pages_.push_back(buildPage(tabCaptions[0], NaviProcedureText()));
    pages_.push_back(buildPage(tabCaptions[1], NaviQandAText()));
    pane_->setWidget(canvas_);

    resize(900, 640);
}

frmH00::~frmH00() = default;

// Reads pages_.size() before the caller appends the result, so the first page is named picPage1
// and gets array index 1, although page() counts from 0.
ctl::PictureBox* frmH00::buildPage(const QString& heading, const QString& html)
{
    auto* page = new ctl::PictureBox(canvas_);
    page->setObjectName(QStringLiteral("picPage%1").arg(pages_.size() + 1));
    page->setBorderStyle(0);
    ctl::setArrayIndex(page, int(pages_.size()) + 1);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(24, 16, 24, 24);
    auto* title = new ctl::Label(heading, page);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    auto* body = new ctl::Label(page);
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    body->setText(html);
    v->addWidget(body);
    page->setFixedWidth(kNaviPageWidth);
    // Wrapped text has a height that depends on the width. Fixing both here lets stackPages read
    // the final size without waiting for a layout pass.
    page->setFixedHeight(v->totalHeightForWidth(kNaviPageWidth));
    SetResourcePictureWhenShown(page, QStringLiteral("BMP_GRABAR"));
    return page;
}

// An index out of range gives null, which sspJump_Click relies on for its first call, when
// selectedTab_ is still -1.
ctl::SSPanel* frmH00::jumpTab(int index) const
{
    return index >= 0 && index < int(tabs_.size()) ? tabs_[index] : nullptr;
}

ctl::PictureBox* frmH00::page(int index) const
{
    return index >= 0 && index < int(pages_.size()) ? pages_[index] : nullptr;
}

QString frmH00::folderText() const { return lblFolder_->text(); }
QString frmH00::titleText() const { return lblTitle_->text(); }

// The general entry for report screens; this screen has no use for the node code and drops it.
void frmH00::ShowForm(const QString& folder, std::int32_t reportCode, std::int32_t, bool show)
{
    ShowForm(folder, int(reportCode), show);
}

// Can run again on an open screen. The order matters: the model must be open before Load_Data asks
// for the name, and the pages must have positions before the first tab scrolls to one.
void frmH00::ShowForm(const QString& strFolder, int lngCode, bool blnShow)
{
    try {
        pane_->horizontalScrollBar()->setValue(0);
        pane_->verticalScrollBar()->setValue(0);
        folder_ = strFolder;
        code_ = lngCode;
        lblFolder_->setText(folder_);
        // The return value is not looked at: without an open report database reportName gives an
        // empty text and the guidance pages still show.
        model_.open(folder_);
        Load_Data();
        if (blnShow) {
            frmMain* m = frmMain::instance();
            // On a later call the parent is already an MDI frame, so the screen is not added to
            // the main window twice.
            if (m && !qobject_cast<QMdiSubWindow*>(parentWidget()))
                m->AddChild(this);
            showMaximized();
            Form_Activate();
        }
        stackPages();
        // Set before the jump, because sspJump_Click ignores calls until the screen has been
        // shown.
        shown_ = true;
        sspJump_Click(0);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// An error is shown and ends here, so the wait cursor and the status line are put back after a
// failed read too. Code 0 leaves the title blank.
void frmH00::Load_Data()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (frmMain* m = frmMain::instance())
            m->Put_StatusBar(QStringLiteral("Status"), QStringLiteral("読み込んでいます..."));
        lblTitle_->clear();
        if (code_ != 0) {
            if (frmMain* m = frmMain::instance())
                m->Initialize_ProgressBar(0, 3, 0);
            lblTitle_->setText(model_.reportName(code_));
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    QApplication::restoreOverrideCursor();
    clearNaviStatus();
}

void frmH00::Save_Data()
{
    // Nothing of the screen's own is stored.
    clearNaviStatus();
}

void frmH00::Form_Activate()
{
    if (frmMain* m = frmMain::instance()) {
        m->SetAddressBar(QStringLiteral("ホーム > 評価書 > ナビゲーション"));
        m->DispToolbar(1);
    }
}

// Calls the named method of the tree window with this screen's node key, so the tree knows where
// the step starts. The call goes by name, without a link to the tree's class.
void frmH00::callTree(const char* method)
{
    QWidget* tree = FindLoadedForm(QStringLiteral("frmMenu"));
    if (CallFormMethod(tree, method, {QString::fromLatin1(kNodeKey)}))
        return;
    // Without the tree window there is nothing to step through.
    if (frmMain* m = frmMain::instance())
        m->Put_StatusBar(QStringLiteral("Status"), QStringLiteral("物件エクスプローラが開かれていません。"));
}

void frmH00::cmdPrev_Click() { callTree("PrevStep"); }
void frmH00::cmdNext_Click() { callTree("NextStep"); }

// The step window is made on first use and kept. step_ is a QPointer, so it turns null when the
// window is destroyed and a new one is made next time.
void frmH00::cmdStep_Click()
{
    if (!step_)
        step_ = new frmStep(this);
    step_->ShowForm(1);
}

void frmH00::sspJump_Click(int index)
{
    // isVisibleTo asks whether the tab itself is hidden, not whether the screen is on display. The
    // first tab can thus be selected while the screen is loaded without being shown.
    ctl::SSPanel* tab = jumpTab(index);
    if (!shown_ || !tab || !tab->isVisibleTo(this))
        return;
    if (ctl::SSPanel* before = jumpTab(selectedTab_))
        setNaviTabColours(before, false);
    setNaviTabColours(tab, true);
    selectedTab_ = index;
    // The page's position on the canvas is also the scroll value that brings it to the top of the
    // view.
    const int top = pages_[index]->y();
    if (pane_->verticalScrollBar()->value() != top)
        pane_->verticalScrollBar()->setValue(top);
}

// Measures the pages, lets the model compute their positions and applies them. The three lists run
// in step, so tops[i] belongs to pages_[i] and tabs_[i].
void frmH00::stackPages()
{
    std::vector<frmH00Model::PageBox> boxes;
    // isHidden is true just for a page hidden on purpose; isVisible would also be false while the
    // whole screen is not shown.
    for (ctl::PictureBox* p : pages_)
        boxes.push_back({p->height(), p->width(), !p->isHidden()});
    const frmH00Model::Stack s = frmH00Model::stackPages(boxes);
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (s.tops[i] >= 0)
            pages_[i]->move(0, s.tops[i]);
        tabs_[i]->setVisible(s.tops[i] >= 0);
    }
    // Room below the last page, so that its tab can bring it to the top of the view.
    int lastTop = 0;
    for (int top : s.tops)
        lastTop = std::max(lastTop, top);
    // With pages 500 and 300 high and a view of 400, the last page starts at 500 and the content
    // ends at 800. The canvas becomes 900 high, so the scroll range reaches exactly 500.
    canvas_->resize(s.width, std::max(s.height, lastTop + pane_->viewport()->height()));
}

// The strips keep their fixed heights of 64, 30 and 40, so the pane starts at 134. It leaves 17
// pixels free on the right and 40 below: a window of 900 by 640 gets a pane of 883 by 466. The
// lower bound 0 covers a window smaller than that.
void frmH00::layoutStrips()
{
    int top = 0;
    for (ctl::PictureBox* strip : {picTitle_, picJump_, picBar_}) {
        strip->setGeometry(0, top, width(), strip->height());
        top += strip->height();
    }
    pane_->setGeometry(0, top, std::max(0, width() - navPx(260)), std::max(0, height() - top - navPx(600)));
    paintStrips();
}

void frmH00::paintStrips()
{
    for (ctl::PictureBox* strip : {picTitle_, picBar_})
        SetResourcePictureWhenShown(strip, QStringLiteral("BMP_GRABAR"));
}

// The strips come first, because stackPages needs the pane's new view height. Before ShowForm
// there is no stack to renew.
void frmH00::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutStrips();
    if (shown_)
        stackPages();
}

// Closing ends the model's database connections and takes the step window along.
void frmH00::closeEvent(QCloseEvent* e)
{
    Save_Data();
    model_.close();
    if (step_)
        step_->close();
    QWidget::closeEvent(e);
}

// Address bar and toolbar belong to whichever screen is active, so they are set again on
// activation; the event then goes on to QWidget.
bool frmH00::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}
