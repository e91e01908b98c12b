#pragma once

#include "common/widgets/ReportScreen.h"
#include "shell/frmH00Model.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

class QScrollArea;
class frmStep;
namespace ctl {
class Label;
class PictureBox;
class SSCommand;
class SSPanel;
}  // namespace ctl

// The navigation screen, the first screen of an open report: the report's
// folder and name, two pages of guidance with jump tabs, and buttons that step
// through the tree window's nodes. It holds no data of its own.
class frmH00 : public QWidget, public ReportScreen {
    Q_OBJECT
public:
    static constexpr const char* kNodeKey = "$NAVI";

    explicit frmH00(QWidget* parent = nullptr);
    ~frmH00() override;

    // As the tree window opens the navigation node: no node code.
    Q_INVOKABLE void ShowForm(const QString& strFolder, int lngCode, bool blnShow = true);
    void ShowForm(const QString& folder, std::int32_t reportCode, std::int32_t nodeCode, bool show) override;
    void Load_Data() override;
    Q_INVOKABLE void Save_Data() override;

    // What the screen asks of the main window whenever it becomes active.
    void Form_Activate();

    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdStep_Click();
    void sspJump_Click(int index);

    int selectedTab() const { return selectedTab_; }
    ctl::SSPanel* jumpTab(int index) const;
    ctl::PictureBox* page(int index) const;  // 0-based
    QScrollArea* pane() const { return pane_; }
    QString folderText() const;
    QString titleText() const;
    frmStep* stepWindow() const { return step_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    ctl::PictureBox* buildPage(const QString& heading, const QString& html);
    void layoutStrips();
    void stackPages();
    void paintStrips();
    void callTree(const char* method);

    frmH00Model model_;
    QString folder_;
    std::int32_t code_ = 0;
    bool shown_ = false;  // ShowForm has run
    int selectedTab_ = -1;

    ctl::PictureBox* picTitle_ = nullptr;
    ctl::Label* lblFolder_ = nullptr;
    ctl::Label* lblTitle_ = nullptr;
    ctl::PictureBox* picJump_ = nullptr;
    std::vector<ctl::SSPanel*> tabs_;
    ctl::PictureBox* picBar_ = nullptr;
    ctl::SSCommand* cmdPrev_ = nullptr;
    ctl::SSCommand* cmdNext_ = nullptr;
    ctl::SSCommand* cmdStep_ = nullptr;
    QScrollArea* pane_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::vector<ctl::PictureBox*> pages_;
    QPointer<frmStep> step_;
};
