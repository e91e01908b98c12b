/*
 * Gathers the source folder and two options for a migration and passes them to run_. Disp must
 * come first for a given use: it settles the kind, and layoutKind then shows, hides and fills the
 * controls to suit it. Edits of the source box and toggles of check2_ lead to refreshDestination,
 * which displays what Destination() works out. CheckInput and RunIt call Destination() again
 * instead of reading the label, so the checked, shown and used folders come from the same inputs.
 */
#include "transfer/wizards/FrmWizCnvQuelbo.h"

#include "platform/controls/CheckBox.h"

#include "common/FileOps.h"
#include "common/widgets/ResourcePictures.h"
#include "platform/notice/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's size when it loads, in twips.
constexpr int kQuelboHeightTwips = 10170;
constexpr int kQuelboWidthTwips = 12360;
constexpr int kQuelboTwipsPerPixel = 15;

}  // namespace

FrmWizCnvQuelbo::FrmWizCnvQuelbo(QWidget* parent)
    : FrmWizConvertFrame(QStringLiteral("FrmWizCnvQuelbo"), QStringLiteral("評価書移行ツール"),
                         QStringLiteral("旧システム移行ツール"), 2, parent)
{
    // In pixels this is 12360 / 15 = 824 wide and 10170 / 15 = 678 high.
    resize(kQuelboWidthTwips / kQuelboTwipsPerPixel, kQuelboHeightTwips / kQuelboTwipsPerPixel);
    QWidget* p0 = Page(0);
    QLabel* heading = Heading(QStringLiteral("Step1:データの場所を指定してください。"), p0);
    source_ = new QLineEdit(p0);
    source_->setObjectName(QStringLiteral("ImTPath"));
    browse_ = new QPushButton(p0);
    browse_->setObjectName(QStringLiteral("CsCmdRefer_0"));
    browse_->setIcon(QIcon(ResourcePicture(QStringLiteral("ID_FOLDER"), QSize(16, 16))));
    browse_->setAutoDefault(false);
    connect(browse_, &QPushButton::clicked, this, [this] { Browse(source_); });
    hint_ = new QLabel(p0);
    hint_->setObjectName(QStringLiteral("lblMsg_0"));
    check1_ = new ctl::CheckBox(QStringLiteral("サブフォルダも含む"), p0);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    check2_ = new ctl::CheckBox(QStringLiteral("フォルダを作成する"), p0);
    check2_->setObjectName(QStringLiteral("Check2"));
    destination_ = new QLabel(QStringLiteral("（現在のフォルダ）"), p0);
    destination_->setObjectName(QStringLiteral("lblPath"));
    destination_->setFrameShape(QFrame::StyledPanel);
    destination_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(heading);
    l0->addSpacing(16);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("移行元のフォルダ："), p0), 0, 0);
    grid->addWidget(source_, 0, 1);
    grid->addWidget(browse_, 0, 2);
    grid->addWidget(hint_, 1, 1, 1, 2);
    grid->addWidget(check1_, 2, 1, 1, 2);
    grid->addWidget(check2_, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("移行先のフォルダ："), p0), 4, 0);
    grid->addWidget(destination_, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    l0->addLayout(grid);
    l0->addStretch(1);

    // Every edit of the source box, typed or set, refreshes the destination 開始 uses.
    connect(source_, &QLineEdit::textChanged, this, [this] { refreshDestination(); });
    // check2_ is one of the inputs of Destination(), so the label would go stale without this.
    connect(check2_, &QCheckBox::toggled, this, [this] { refreshDestination(); });

    // Processing events between steps lets the window repaint and take clicks while RunIt has not
    // yet returned.
    run_.yield = [] { QApplication::processEvents(); };
    run_.status = [this](const QString& text) { ShowStatus(text); };
    run_.startProgress = [this](int max) { InitProgress(0, max, 0); };
    run_.stepProgress = [this] { StepProgress(); };
    run_.log = [this](const QString& source, const QString& outcome) { AppendLog(source, outcome); };
    ShowPage(0);
}

void FrmWizCnvQuelbo::Disp(const QString& szPath, int nImportMode)
{
    SetOpening(szPath);
    // Kinds 0 to 3 are kept; anything else, such as -1 or 4, becomes 0. This has to precede
    // layoutKind, which reads kind_ throughout.
    kind_ = nImportMode >= 0 && nImportMode <= 3 ? nImportMode : 0;
    layoutKind();
    Open(szPath);
}

void FrmWizCnvQuelbo::layoutKind()
{
    const bool reports = kind_ == 0;
    // RunIt passes the state of check1_ even when the box is hidden, so for the other kinds it is
    // cleared as well as hidden. Returning to kind 0 ticks it again.
    check1_->setChecked(reports);
    check1_->setVisible(reports);
    check2_->setVisible(reports);
    // A hidden tick would still affect Destination(). For kind 0 the box keeps the state it has.
    if (!reports)
        check2_->setChecked(false);
    hint_->setText(MigrateOldFolder::Hint(kind_));
    source_->setText(MigrateOldFolder::ProposedSource(kind_, MigrateOldFolder::OldBase()));
    // Needed although the source box has a handler: textChanged is not emitted when the proposed
    // text equals the present one, yet the kind may have changed.
    refreshDestination();
    SetHeader(MigrateOldFolder::KindWord(kind_) + QStringLiteral("移行ツール"));
}

QString FrmWizCnvQuelbo::Destination() const
{
    return MigrateOldFolder::Destination(kind_, OpeningFolder(), source_->text(), check2_->isChecked());
}

void FrmWizCnvQuelbo::refreshDestination()
{
    destination_->setText(Destination());
    // Paints the label immediately instead of waiting for the event loop.
    destination_->repaint();
}

bool FrmWizCnvQuelbo::CheckInput()
{
    bool sourceFault = false;
    const QString refusal = MigrateOldFolder::CheckInput(kind_, source_->text(), Destination(), &sourceFault);
    if (refusal.isEmpty())
        return true;
    // A fault in the source folder goes through RefuseFolder, whose answer is returned; any other
    // refusal is shown in a box here.
    if (sourceFault)
        return RefuseFolder(refusal);
    ui::msgBox(refusal, ui::MsgIcon::Exclamation);
    return false;
}

bool FrmWizCnvQuelbo::RunIt()
{
    // A stop request left from an earlier run would otherwise carry over into this one.
    run_.ClearStop();
    // Only Stopped gives false. True therefore means the run was not stopped, not that each folder
    // succeeded.
    return run_.Run(kind_, source_->text(), Destination(), check1_->isChecked())
           != MigrateOldFolder::Outcome::Stopped;
}
