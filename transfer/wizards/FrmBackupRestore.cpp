/*
 * Shows the backup or restore dialog and carries out the run while the dialog stays open. ShowForm
 * builds and loads the model, fills the controls from it and blocks in exec(); pressOk copies the
 * controls back, lets the model refuse or ask for confirmation, and calls runIt. The run blocks
 * the window, so its progress callbacks both move the bar and process waiting events. Those events
 * can call the dialog's own handlers in the middle of a run, which is why the handlers test
 * running_ first. stop_ carries the user's wish to stop into the run, and result_ carries the
 * outcome back to ShowForm's caller.
 */
#include "transfer/wizards/FrmBackupRestore.h"

#include "transfer/archive/ArchiveProgress.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window stays answerable this often while a run blocks it.
constexpr qint64 kPumpMs = 40;

}  // namespace

FrmBackupRestore::FrmBackupRestore(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("FrmBackupRestore"));
    setObjectName(QStringLiteral("FrmBackupRestore"));
    auto* outer = new QVBoxLayout(this);

    panMainTitle_ = new ctl::SSPanel(this);
    panMainTitle_->setObjectName(QStringLiteral("PanMainTitle"));
    panMainTitle_->setMinimumHeight(32);
    QFont big = panMainTitle_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    panMainTitle_->setFont(big);
    outer->addWidget(panMainTitle_);

    auto* folders = new QGridLayout;
    // Each folder takes two grid rows, the label above and the box with its button below: index 0
    // uses rows 0 and 1, index 1 uses rows 2 and 3. The click handler copies the index, since it
    // outlives this call.
    auto addFolderRow = [&](int index, QLabel*& label, QPushButton*& button) {
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("LblTitle"));
        ctl::setArrayIndex(label, index);
        auto* box = text1_.add(index, new ctl::ImText(this));
        box->setMinimumWidth(360);
        label->setBuddy(box);
        button = new QPushButton(QStringLiteral("フォルダ一覧から選択"), this);
        button->setObjectName(QStringLiteral("CmdGetFolder"));
        ctl::setArrayIndex(button, index);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // this one instead of 開始.
        button->setAutoDefault(false);
        folders->addWidget(label, index * 2, 0, 1, 2);
        folders->addWidget(box, index * 2 + 1, 0);
        folders->addWidget(button, index * 2 + 1, 1);
        connect(button, &QPushButton::clicked, this, [this, index] { pressGetFolder(index); });
    };
    addFolderRow(0, lblTitle0_, cmdGetFolder0_);
    addFolderRow(1, lblTitle1_, cmdGetFolder1_);
    outer->addLayout(folders);

    panBackupOpt_ = new QWidget(this);
    panBackupOpt_->setObjectName(QStringLiteral("PanBackupOpt"));
    auto* options = new QVBoxLayout(panBackupOpt_);
    options->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(QStringLiteral("分割方法"), panBackupOpt_);
    auto* split = new QHBoxLayout(frame);
    check1_ = new ctl::CheckBox(QStringLiteral("分割する"), frame);
    check1_->setObjectName(QStringLiteral("Check1"));
    split->addWidget(check1_);
    split->addSpacing(24);
    split->addWidget(new QLabel(QStringLiteral("サイズ："), frame));
    auto* size = text1_.add(2, new ctl::ImText(frame));
    size->setFixedWidth(72);
    split->addWidget(size);
    split->addWidget(new QLabel(QStringLiteral("MB"), frame));
    split->addStretch();
    options->addWidget(frame);
    const char* const captions[] = {
        "サブフォルダもバックアップ対象とする",
        "バックアップ保存先を削除してバックアップを行う。",
        "ファイルの拡張子が画像ファイル(BMP/TIF/JPG/JPEG/PNG)の場合はバックアップしない。",
    };
    // The position of a caption is the index that fillControls and takeControls use: 0
    // sub-folders, 1 clearing the destination, 2 leaving out images. Reordering the captions alone
    // would attach them to the wrong options.
    for (int i = 0; i < 3; ++i)
        options->addWidget(chkOpt_.add(i, new ctl::CheckBox(QString::fromUtf8(captions[i]), panBackupOpt_)));
    outer->addWidget(panBackupOpt_);

    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("PBar"));
    pBar_->setRange(0, 100);
    pBar_->setValue(0);
    pBar_->setTextVisible(false);
    outer->addWidget(pBar_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK_ = new QPushButton(QStringLiteral("開始(&O)"), this);
    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    cmdCancel_->setAutoDefault(false);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    outer->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { pressCancel(); });
    SetCancelButton(this, cmdCancel_);
    // Enter in a folder box goes on to the next box: only 開始 starts a run.
    MakeKeyboardForm(this);
}

ctl::ImText* FrmBackupRestore::text(int index) const
{
    return text1_[index];
}

ctl::CheckBox* FrmBackupRestore::option(int index) const
{
    return chkOpt_[index];
}

int FrmBackupRestore::ShowForm(const QString& szBRPath, int nBackupRestoreKbn, const QString& strFileName)
{
    // Cleared on each call, so that every way out except a completed run gives 0, including an
    // unknown mode, Esc and an error.
    result_ = 0;
    if (nBackupRestoreKbn != BackupRestoreModel::Backup && nBackupRestoreKbn != BackupRestoreModel::Restore)
        return 0;
    try {
        // A new model for each call keeps the folders and options of an earlier call from reaching
        // this one.
        model_ = BackupRestoreModel(nBackupRestoreKbn, strFileName);
        model_.load(BackupRestoreModel::settingsFile(), szBRPath);
        fillControls();
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return result_;
}

void FrmBackupRestore::fillControls()
{
    panMainTitle_->setCaption(model_.caption());
    setWindowTitle(model_.caption());
    lblTitle0_->setText(model_.firstLabel());
    lblTitle1_->setText(model_.secondLabel());
    text1_[0]->setText(model_.first);
    text1_[1]->setText(model_.second);
    panBackupOpt_->setVisible(model_.isBackup());
    if (model_.isBackup()) {
        check1_->setValue(model_.divide ? 1 : 0);
        text1_[2]->setText(model_.divideSize);
        chkOpt_[0]->setValue(model_.subFolders ? 1 : 0);
        chkOpt_[1]->setValue(model_.clearDestination ? 1 : 0);
        chkOpt_[2]->setValue(model_.leaveOutImages ? 1 : 0);
    } else {
        // The size box is hidden for a restore, but takeControls still reads it, so it is given a
        // fixed value here.
        text1_[2]->setText(QStringLiteral("1.0"));
    }
    pBar_->setValue(0);
    // Hiding or showing the options panel changes the height the dialog needs.
    adjustSize();
}

void FrmBackupRestore::takeControls()
{
    model_.first = text1_[0]->text();
    model_.second = text1_[1]->text();
    model_.divide = check1_->value() == 1;
    model_.divideSize = text1_[2]->text();
    model_.subFolders = chkOpt_[0]->value() == 1;
    model_.clearDestination = chkOpt_[1]->value() == 1;
    model_.leaveOutImages = chkOpt_[2]->value() == 1;
}

void FrmBackupRestore::pressGetFolder(int index)
{
    // Events are processed during a run, so a click can arrive here while the model is at work.
    if (running_)
        return;
    QString title;
    const QString chosen = BrowseFolder(this, text1_[index]->text(), title);
    // An empty answer means no folder was chosen, and the box keeps its text.
    if (!chosen.isEmpty())
        text1_[index]->setText(chosen);
}

void FrmBackupRestore::pressOk()
{
    if (running_)
        return;
    // The refusal and the confirmation both work on the model, so it must hold what is on screen
    // before either is asked.
    takeControls();
    const QString refusal = model_.refusal();
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal, ui::MsgIcon::Exclamation);
        // The focus goes to the first folder box whatever the refusal was about.
        text1_[0]->setFocus();
        return;
    }
    if (!model_.confirm())
        return;
    runIt();
}

void FrmBackupRestore::runIt()
{
    // A stop confirmed in an earlier run of this dialog would otherwise still be set when this one
    // starts.
    stop_ = false;
    ArchiveProgress progress;
    progress.bytes = [this](qint64 done, qint64 total) { showBytes(done, total); };
    progress.disk = [this](int number, int count) { showDisk(number, count); };
    progress.stop = &stop_;
    ArchiveStatus status = ArchiveStatus::Failed;
    setRunning(true);
    try {
        status = model_.run(&progress);
    } catch (const vb::VbError& e) {
        // The controls are released before the error box appears, and the dialog stays open with
        // its input for another try.
        setRunning(false);
        ShowErrMsg(e);
        return;
    }
    setRunning(false);
    // Done is tested before stop_, so a stop confirmed too late to interrupt the work still counts
    // as a completed run. Only this branch saves the settings and closes the dialog; after any
    // other status it stays open.
    if (status == ArchiveStatus::Done) {
        ui::msgBox(model_.completion(), ui::MsgIcon::Information);
        result_ = -1;
        model_.save(BackupRestoreModel::settingsFile());
        accept();
    } else if (stop_) {
        ui::msgBox(QStringLiteral("処理を中断しました。"), ui::MsgIcon::Information);
    }
}

void FrmBackupRestore::setRunning(bool on)
{
    running_ = on;
    // ｷｬﾝｾﾙ is left out of this list on purpose: it must stay enabled, as it is how a run is
    // stopped.
    for (QWidget* w : {static_cast<QWidget*>(cmdOK_), static_cast<QWidget*>(cmdGetFolder0_),
                       static_cast<QWidget*>(cmdGetFolder1_), static_cast<QWidget*>(panBackupOpt_)})
        w->setEnabled(!on);
    for (int i = 0; i < 2; ++i)
        text1_[i]->setReadOnly(on);
    pBar_->setTextVisible(on);
    if (!on) {
        // showBytes and showDisk each set a range of their own, so the idle range has to be put
        // back along with the value.
        pBar_->setRange(0, 100);
        pBar_->setValue(0);
    }
    // Without a valid timer the next keepResponding processes events at once, so the disabled
    // controls show without waiting for the interval.
    sincePump_.invalidate();
}

void FrmBackupRestore::showBytes(qint64 done, qint64 total)
{
    pBar_->setFormat(QStringLiteral("%p%"));
    pBar_->setRange(0, 1000);
    // The bar counts in thousandths because byte totals can exceed the int range of QProgressBar.
    // With 3,000,000,000 of 4,000,000,000 bytes done the value is 750, shown as 75%. A total of 0
    // gives 0 instead of a division by zero.
    pBar_->setValue(total > 0 ? int(done * 1000 / total) : 0);
    keepResponding();
}

void FrmBackupRestore::showDisk(int number, int count)
{
    pBar_->setFormat(QStringLiteral("%1 / %2 枚目").arg(number).arg(count));
    pBar_->setRange(0, count);
    // The text names the disk in work, while the bar shows the disks already finished: disk 1 of 3
    // stands at 0 and disk 3 of 3 at 2.
    pBar_->setValue(number - 1);
    keepResponding();
}

void FrmBackupRestore::keepResponding()
{
    // The run holds the event loop; ｷｬﾝｾﾙ is seen here.
    if (sincePump_.isValid() && sincePump_.elapsed() < kPumpMs)
        return;
    // Handlers such as pressCancel and closeEvent run inside this call, on top of the unfinished
    // run.
    QCoreApplication::processEvents();
    // Started after the events are handled, so time spent in the stop question does not count
    // towards the interval.
    sincePump_.start();
}

void FrmBackupRestore::pressCancel()
{
    if (running_) {
        // Once the user has said Yes the question is not repeated. Setting stop_ is only a
        // request: the dialog stays open and runIt reports the end when the run returns.
        if (!stop_ && ui::msgBox(QStringLiteral("処理を中止します。よろしいですか？"), ui::MsgIcon::Question,
                                 ui::MsgButtons::YesNo) == ui::MsgResult::Yes)
            stop_ = true;
        return;
    }
    result_ = 0;
    QDialog::reject();
}

void FrmBackupRestore::reject()
{
    // Esc while running asks as ｷｬﾝｾﾙ does.
    if (running_) {
        pressCancel();
        return;
    }
    QDialog::reject();
}

void FrmBackupRestore::closeEvent(QCloseEvent* e)
{
    // Without this test QDialog::closeEvent would call reject(), and the close box would ask the
    // stop question as Esc does.
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
