#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ModalReportScreen.h"
#include "screens/income/dcf/DcfPages.h"
#include "screens/income/dcf/frmH74Model.h"

#include <array>

class QSplitter;
class RentRollGrid;
class SpreadGrid;
namespace ctl {
class ImNumber;
class Label;
class PictureBox;
class SSCommand;
class SSPanel;
class SSScroll;
}  // namespace ctl

// "DCF": the income node's discounted-cash-flow sheet, a modal sub-screen of
// the income screen. Beside the frame's own page container it lays out a
// menu pane on a splitter, eight page containers with their 29 sections and
// 22 grids, and uses the frame's jump bar for each page's captions; the
// values live in frmH74Model.
class frmH74 : public ModalReportScreen {
    Q_OBJECT
public:
    explicit frmH74(QWidget* parent = nullptr);
    ~frmH74() override;

    frmH74Model& Model() { return model_; }
    int CurrentPage() const { return page_; }
    int CurrentJump() const { return jump_; }
    ctl::SSScroll* PageContainer(int k) const { return pages_.at(static_cast<std::size_t>(k - 1)); }
    ctl::PictureBox* Section(int n) const { return sections_.at(static_cast<std::size_t>(n - 1)); }
    SpreadGrid* Grid(int i) const { return grids_.at(static_cast<std::size_t>(i)); }
    ctl::SSPanel* PageButton(int k) const { return pageButtons_.at(static_cast<std::size_t>(k - 1)); }
    ctl::SSPanel* MenuPanel(int k) const { return menuPanels_.at(static_cast<std::size_t>(k - 1)); }
    ctl::SSPanel* Message() const { return sspMsg_; }
    QSplitter* Splitter() const { return splitter_; }
    ctl::Label* PageSample() const { return lblPage_; }
    // The terminal rate on the first page: a second box of ImNumber1(122),
    // whatever is typed into either shows in both.
    ctl::ImNumber* FirstPageTr() const { return trFirstPage_; }
    // The menu pane's width in twips, as DefStyle.ini keeps it.
    int MenuPaneTwips() const;

    // A page button or menu sentence clicked.
    void sspPage_Click(int k);
    void ShowPage(int k);
    void ShowDcfPage(int k);
    void sspJumpDcf_Click(int j);
    void ResizePage(int k);
    // The sum of a grid's shown column widths, its row headers included, in twips.
    double FullGridTwips(int i) const;
    void LayoutDcfPages();
    void Option1_Click(int index);
    // A manual-input box clicked (after its value changed).
    void Check1_Click(int index);
    void RefreshPageNoSample();
    void cmdFont_Click();
    void cmdTool_Click(int index);
    // cmdTool(3): the year-count dialog, then the grids laid out again and recomputed.
    void ChangeYears();
    void cmdDialog2_Click();
    void OpenShuekiUtiScreen();
    // The rent roll's row buttons: (1) 行挿入, (7) 行削除, (2) 同上.
    void CSCmdBtn2_Click(int index);
    RentRollGrid* Roll() const { return roll_; }

protected:
    void AfterOpen() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void NumberEnter(int index) override;
    void EnterReached(QWidget* from, QWidget* now) override;
    std::int32_t PickCategory(const QWidget* field) const override;
    bool PickListShown(const QWidget* field) const override;
    void StartGrids() override;
    void EndGrids() override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void buildSections();
    void buildSection(int n, QWidget* canvas);
    ctl::ImNumber* makeFirstPageTr(const QString& tip);
    void layoutWindow();
    void stackSections(int k);
    void scrollToSection(int k, int section);
    // The section's jump panel marked and the section scrolled to the top.
    void showSection(int j);
    void readControls();
    void showModel();
    void showGrids();
    void applyHyokaType();
    void gridChanged(int grid, int col, int row);
    void makeRentRoll(SpreadGrid* grid);
    void enterKey(QWidget* control);
    bool kenMissing(QWidget* field);
    int sectionOf(const QWidget* control) const;

    frmH74Model model_;
    int page_ = 0;
    int jump_ = 0;
    bool showing_ = false;
    QSplitter* splitter_ = nullptr;
    QWidget* picMenu_ = nullptr;
    QWidget* picRightPane_ = nullptr;
    ctl::PictureBox* picBottom_ = nullptr;
    ctl::SSPanel* sspMsg_ = nullptr;
    ctl::Label* lblPage_ = nullptr;
    ctl::ImNumber* trFirstPage_ = nullptr;
    ctl::SSPanel* sspSample_ = nullptr;
    QWidget* chkPageNo_ = nullptr;
    std::vector<ctl::SSPanel*> pageButtons_;
    std::vector<ctl::SSPanel*> menuPanels_;
    std::vector<ctl::SSScroll*> pages_;
    std::vector<ctl::PictureBox*> sections_;
    std::array<SpreadGrid*, DcfPages::kGridCount> grids_{};
    std::array<ClaSpread, DcfPages::kGridCount> spreads_;
    // Each sheet as its grid last showed it, so only what changed is shown again.
    std::array<DcfSheet, DcfPages::kGridCount> shown_;
    RentRollGrid* roll_ = nullptr;
};
