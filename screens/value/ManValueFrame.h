#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/value/ManValueModel.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

class QHBoxLayout;
class SpreadGrid;
namespace ctl {
class Label;
class SSCommand;
}

// The window of every condominium value screen (STEP6 of formats 2 to 8,
// 13, 16, 17 and 20): the report-screen frame laid out by the screen's
// description (pages, group fields, the area list, grids, the format label
// in the title bar, the STEP6 key) over the screen's model. Loading and
// saving are the frame's (one transaction, one error box; a failed load is
// not saved over); the grids show the model's tables, typed cells and the
// dialogs' answers go back into them, and a changed number box runs the
// step its description gives.
class ManValueFrame : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit ManValueFrame(std::unique_ptr<ManValueModel> model, QWidget* parent = nullptr);
    ~ManValueFrame() override;

    ManValueModel& Model() { return *model_; }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    SpreadGrid* vaSpread1(int index) const;
    ClaSpread& Spread(int index) { return spreads_[index]; }
    ctl::Label* FormatLabel() const { return formatLabel_; }
    ctl::ControlArray<ctl::SSCommand> cmdBun{QStringLiteral("cmdBun")};

    void cmdBun_Click(int index);
    void vaSpread1_Change(int index, int col, int row);
    void vaSpread1_ButtonClicked(int index, int col, int row);
    // The model's tables and computed numbers onto the controls.
    virtual void ShowModel();

protected:
    void FillLists() override;
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void AfterLoad() override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void StartGrids() override;
    void EndGrids() override;
    QString GridCellMaster(const SpreadGrid* grid, int col, int row) const override;
    void GridCellPicked(SpreadGrid* grid, int col, int row) override;
    // After a typed cell or a dialog's answer went into the model (by default nothing more).
    virtual void AfterCellChange(int index, int col, int row) { (void)index; (void)col; (void)row; }
    // The line under a grid, at the grid's right edge, made when first asked
    // for: a table's total stands there, in the page's sight, where beside a
    // table about as wide as the page shows it would stand off its right edge.
    static QHBoxLayout* LineUnderGrid(SpreadGrid* grid);
    // Puts the control on that line, before what was put there before.
    static void PutUnderGrid(SpreadGrid* grid, QWidget* control);
    // Puts the control between the grid and that line (a note on the table).
    static void PutBetweenGridAndLine(SpreadGrid* grid, QWidget* control);

private:
    bool saveBeforeBun();
    void buildPages();
    SpreadGrid* addGrid(const ManScreenDesc::Grid& g);
    // Whether the item leaves no room beside it on its line.
    bool fillsLine(const ManScreenDesc::Item& item) const;
    // The control of a page item, made and declared; nullptr for none.
    QWidget* itemWidget(const ManScreenDesc::Item& item);
    QWidget* addField(const ManScreenDesc::Field& f);
    // A computed box whose own change computes it again: open to typing.
    bool retypedAtOnce(int index) const;
    int gridIndex(const SpreadGrid* grid) const;
    void showGrid(int index);
    void showNumbers();
    void showTexts();
    // The computed boxes and the table cells whose figure lies past their
    // bounds, by name.
    QSet<QString> pastBounds() const;
    void fitRows(int index, int row = 0);
    dao::Database* openDb() const;

    std::unique_ptr<ManValueModel> model_;
    std::map<int, SpreadGrid*> grids_;
    std::map<int, ClaSpread> spreads_;
    ctl::Label* formatLabel_ = nullptr;
    bool showing_ = false;
    // A typed number box as it stood before the last key.
    struct BeforeKey {
        QPointer<ctl::ImNumber> box;
        QString text;
        int start = 0, length = 0;
    } beforeKey_;
};
