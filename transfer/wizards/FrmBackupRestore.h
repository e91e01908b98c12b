#pragma once

#include "transfer/archive/BackupRestoreModel.h"

#include "platform/controls/ControlArray.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
namespace ctl {
class CheckBox;
class ImText;
class SSPanel;
}  // namespace ctl

// "バックアップ" / "復元": backs a data folder up into an archive set, or
// restores a set into a folder. Called by name: ShowForm(data folder, mode
// 1 or 2, archive name) gives -1 after a completed run, else 0. While a run
// goes the bar shows its progress, ｷｬﾝｾﾙ asks whether to stop it and the close
// box is refused.
class FrmBackupRestore : public QDialog {
    Q_OBJECT
public:
    explicit FrmBackupRestore(QWidget* parent = nullptr);

    Q_INVOKABLE int ShowForm(const QString& szBRPath, int nBackupRestoreKbn, const QString& strFileName);

    // What the buttons do, also for tests.
    void pressOk();
    void pressCancel();
    void pressGetFolder(int index);

    bool running() const { return running_; }
    ctl::SSPanel* titlePanel() const { return panMainTitle_; }
    QLabel* label(int index) const { return index == 0 ? lblTitle0_ : lblTitle1_; }
    ctl::ImText* text(int index) const;
    QPushButton* folderButton(int index) const { return index == 0 ? cmdGetFolder0_ : cmdGetFolder1_; }
    QWidget* optionsPanel() const { return panBackupOpt_; }
    ctl::CheckBox* splitCheck() const { return check1_; }
    ctl::CheckBox* option(int index) const;
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    QProgressBar* progressBar() const { return pBar_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void fillControls();
    void takeControls();
    void runIt();
    void setRunning(bool on);
    void showBytes(qint64 done, qint64 total);
    void showDisk(int number, int count);
    void keepResponding();

    BackupRestoreModel model_{BackupRestoreModel::Backup, QString()};
    int result_ = 0;
    bool running_ = false;
    std::atomic<bool> stop_{false};
    QElapsedTimer sincePump_;

    ctl::SSPanel* panMainTitle_ = nullptr;
    QLabel* lblTitle0_ = nullptr;
    QLabel* lblTitle1_ = nullptr;
    ctl::ControlArray<ctl::ImText> text1_{QStringLiteral("Text1")};
    QPushButton* cmdGetFolder0_ = nullptr;
    QPushButton* cmdGetFolder1_ = nullptr;
    QWidget* panBackupOpt_ = nullptr;
    ctl::CheckBox* check1_ = nullptr;
    ctl::ControlArray<ctl::CheckBox> chkOpt_{QStringLiteral("ChkOpt")};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QProgressBar* pBar_ = nullptr;
};
