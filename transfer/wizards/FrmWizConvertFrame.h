#pragma once

#include "common/widgets/RunWizardFrame.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The frame of the conversion and migration wizards: the transfer wizards'
// pages and buttons with a log on the last page. The first page's 次へ refuses
// an empty folder box; 開始 checks the input, empties the log, runs and closes
// with "完了しました。" or "処理を中止しました。". The close box hides the window
// and keeps its state; ｷｬﾝｾﾙ unloads it; while a run lasts only 中止 works.
class FrmWizConvertFrame : public RunWizardFrame {
    Q_OBJECT
public:
    FrmWizConvertFrame(const QString& className, const QString& band, const QString& title, int pages,
                       QWidget* parent = nullptr);

    // 開始: true when a run took place.
    bool Start();

    QPlainTextEdit* Log() const { return log_; }
    QString LogText() const;

protected:
    // The folder box 次へ and the input check look at.
    virtual QLineEdit* FolderBox() const = 0;
    // The check before a run (its message shown); false refuses the run.
    virtual bool CheckInput() = 0;
    // The run; false when a stop was confirmed.
    virtual bool RunIt() = 0;
    virtual void RequestStop() = 0;

    // Opening: the folder kept, the page, the Enter order, shown modally.
    void Open(const QString& path);
    void AppendLog(const QString& folder, const QString& outcome);
    void ShowStatus(const QString& text);
    // The folder box refused at 開始: its message, the focus to the box.
    bool RefuseFolder(const QString& text);

    QLineEdit* RequiredBox(int page) const override { return page == 0 ? FolderBox() : nullptr; }

private:
    QPlainTextEdit* log_ = nullptr;
};
