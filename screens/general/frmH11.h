#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/frmH11Model.h"

#include <QStringList>
#include <array>
#include <vector>

namespace ctl {
class SSCommand;
class PictureBox;
}

// The report's target properties (STEP3): the property list, the registered
// and actual descriptions of every kind, special notes, catalogue pictures and
// machinery. It keeps no records of its own: it edits the properties' rows
// and the report heading, and does not stamp the report when it saves.
class frmH11 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH11(QWidget* parent = nullptr);

    // vaSpread1(1) to vaSpread1(11); index 10 is not used (null).
    SpreadGrid* vaSpread1(int index) const;
    ClaSpread& Spread(int index) { return spreads_[size_t(index)]; }
    // The grid of a page (page 10: vaSpread1(11)).
    static int GridOfPage(int page) { return page == frmH11Model::kMachines ? 11 : page; }

    // Page 1: jump to the active list row's property.
    void cmdDlg_Click();
    // Print order through the order dialog; confirmed: save, then reload.
    void cmdBknSort_Click();
    void Option1_Click(int index);
    void cmdChk_Click(int index);
    // The cell change handling of a description page (calculation area, row
    // height, the list's mirror of column 5) and of the picture names.
    void CellChanged(int page, int col, int row);
    // A button cell pressed on a description page or the picture page.
    void ButtonClicked(int page, int col, int row);
    void CopyPair(int page, int actualRow);
    // The three dialogs of the description pages.
    void OpenLandArea(int page, int row);
    void OpenFloorArea(int page, int row);
    void OpenOwners(int page, int row);
    // Page 9.
    void PickBukkenImage(int row);
    void cmdRow_Click(int index);
    QStringList PictureNames() const;

    // The pairs a page's grid holds now, as its save reads them.
    std::vector<frmH11Model::Pair> PairsOf(int page) const;
    std::vector<frmH11Model::NoteRow> NotesRows() const;
    std::vector<frmH11Model::MachineRow> MachineRows() const;

protected:
    void StartGrids() override;
    void EndGrids() override;
    void FillLists() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    QString GridCellMaster(const SpreadGrid* grid, int col, int row) const override;
    void GridCellPicked(SpreadGrid* grid, int col, int row) override;

private:
    SpreadGrid* addGrid(int index, int page);
    // The grid's vaSpread1 index; 0 for none of the screen's.
    int gridIndex(const SpreadGrid* grid) const;
    void setupDescriptionGrid(int page);
    void putPair(int page, int row, const frmH11Model::Pair& p);
    void fitRow(int grid, int row);
    void calcArea(int page, int regRow);
    void fillGrids(const frmH11Model::Walk& walk);
    // A stored row carries the root's code and number in its hidden columns;
    // a row added by 行追加 starts with the root's code only.
    void appendPicture(const QString& name, const QString& rootNumber = QString());
    void step(dao::Database& db, const char* what, const std::function<void()>& body);

    std::array<SpreadGrid*, 12> grids_{};
    std::array<ClaSpread, 12> spreads_;
    std::vector<frmH11Model::Target> targets_;
    QStringList pictures_;  // the names the picture rows hold, to restore a refused entry
    std::int32_t root_ = 0;
    ctl::PictureBox* picTokki_ = nullptr;
    bool filling_ = false;
    bool stepFailed_ = false;  // a step of the last save showed its error and went on
};
