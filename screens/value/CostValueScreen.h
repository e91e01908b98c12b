#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/value/ValueScreenModel.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

class QGridLayout;
class SpreadGrid;
namespace ctl {
class Label;
class SSCommand;
}

// STEP6 "評価額算出" of a land-and-building group valued by the cost approach:
// frmH21, the standard formats' frmH295 and the spouse's residence right
// frmH217, one window whose differences are data (ValueLayout). Two pages
// hold the land, building, lot, site-use right and valuation tables, the
// lump-sum value and the texts of the valuation chapter; the tables live in
// the model and the grids show them.
class CostValueScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    // The market breakdown: (folder, report, property, current rate, the
    // group's option set) → the dialog's answer ("" cancelled).
    using SijoDialog = std::function<QString(const QString&, std::int32_t, std::int32_t, double, const clsOption&)>;
    // Replaces the dialog call of every value screen; an empty one restores
    // the default, which opens "frmDlgKobetu" by name ("" when not registered).
    static void SetSijoDialog(SijoDialog dialog);

    explicit CostValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);
    ~CostValueScreen() override;

    ValueScreenModel& Model() { return model_; }
    ValueScreenKind Kind() const { return model_.kind(); }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    SpreadGrid* vaSpread1(int index) const;
    ClaSpread& Spread(int index) { return spreads_[index]; }
    ctl::Label* FormatLabel() const { return label32_; }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    ctl::ControlArray<ctl::SSCommand> cmdBun{QStringLiteral("cmdBun")};

    void cmdBun_Click(int index);
    virtual void vaSpread1_Change(int index, int col, int row);
    virtual void vaSpread1_ButtonClicked(int index, int col, int row);
    // The model's tables, texts and numbers onto the controls.
    virtual void ShowModel();

protected:
    // A screen of the family with a model of its own; it builds its pages itself.
    CostValueScreen(std::unique_ptr<ValueScreenModel> model, QWidget* parent);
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
    bool event(QEvent* e) override;

    SpreadGrid* addGrid(int index, int minHeight);
    ctl::ImNumber* addTotal(int index);
    ctl::SSCommand* addBunButton(int index, const QString& caption);
    // The format number Label1(32) in the title bar.
    void addFormatLabel();
    // Parts of the pages every screen of the family shows, each put at row r
    // of its page, r moved on past it.
    ctl::ImText* addTextBox(int index, const QString& master, const QString& tip);
    static void addHead(QGridLayout* page, int& r, std::initializer_list<QWidget*> parts);
    void addTotalRow(QGridLayout* page, int& r, int index);
    ctl::ImNumber* addLumpRow(QGridLayout* page, int& r, int index,
                              const QString& caption = QStringLiteral("一括価格"));
    ctl::Label* numberedLabel(const QString& caption, int index) const;
    // The hint "※改行は[Ctrl]+{Enter]" beside a text's caption.
    ctl::Label* lineBreakLabel() const;
    void addBasicParts(QGridLayout* page, int& r);
    void addTuikiPart(QGridLayout* page, int& r, int repButton = 2);
    void addHanteiPart(QGridLayout* page, int& r, const QString& tip);
    // The site-use right table and its text; `riyokenButton` the index of the
    // land-use right text's cmdBun (-1 none).
    void addSikitiPart(QGridLayout* page, int& r, const QString& label, const QString& textLabel, const QString& tip,
                       int riyokenButton);
    void addHoseiRituPart(QGridLayout* page, int& r);
    // `repButton` the index of its pasting button.
    void addSonotaPart(QGridLayout* page, int& r, int repButton = 7);
    virtual void readControls();
    virtual void showTexts();
    virtual void showNumbers();
    void showGrid(int index);
    void hoseiButton(int row);
    // Every correction row's breakdown text composed, when the group composes
    // texts (false when it does not).
    bool composeHoseiTexts();
    // The market breakdown of a property or item at its present rate ("" cancelled).
    QString askSijo(std::int32_t node, double rate);
    // How the screen opens the breakdown when no test dialog stands in.
    virtual QString openSijo(std::int32_t node, double rate);
    // Whether the screen is stored before a text is composed: cmdBun(index),
    // or a lot's correction text for -1.
    virtual bool StoresBeforeText(int bunIndex) const;
    dao::Database* openDb() const;
    bool showing() const { return showing_; }
    // Set while the model is put onto the controls: their change events stay idle.
    bool& showingFlag() { return showing_; }
    // The grids whose rows grow to fit their texts.
    std::set<int> fittedGrids_{value::kHosei, value::kKakutiBun};

private:
    void buildPages();
    int gridIndex(const SpreadGrid* grid) const;
    void fitLotRows(int index, int row = 0);
    void refreshFormat();
    void kakutiBunButton(int row);
    void sijoButton(int row);

    std::unique_ptr<ValueScreenModel> ownModel_;
    ValueScreenModel& model_;
    std::map<int, SpreadGrid*> grids_;
    std::map<int, ClaSpread> spreads_;
    ctl::Label* label32_ = nullptr;
    bool showing_ = false;
};
