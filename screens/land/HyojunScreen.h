#pragma once

#include "common/widgets/ClaSpread.h"
#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/HyojunLots.h"
#include "screens/land/HyojunState.h"

#include <QString>
#include <vector>

class QGridLayout;
class SpreadGrid;

// The standard lot over T_HYOJUN, in two modes: the report's standard-lot node
// (frmH80: four pages, the report's price date, the unified lots, the result
// columns stored, the transfer to and from the standard-lot master) and an item
// of the standard-lot master database (frmMstH01: database "K", property code
// 1, the option defaults, three pages, no warning panel, the result columns
// worked with on the screen only). The calculations and texts are
// HyojunCalc's, the rows HyojunRec's and HyojunLots'.
class HyojunScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::ControlArray<ctl::SSCommand> cmdMstH10{QStringLiteral("cmdMstH10")};
    ctl::ControlArray<ctl::SSCommand> cmdToti{QStringLiteral("cmdToti")};
    ctl::ControlArray<ctl::SSCommand> cmdRow{QStringLiteral("cmdRow")};
    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};
    ctl::ControlArray<ctl::Label> MsgPanel{QStringLiteral("MsgPanel")};

    bool IsMaster() const { return state_.master; }
    const HyojunState& State() const { return state_; }
    const clsOption& Option() const { return option_; }
    ctl::SSCommand* BunButton() const { return cmdBun_; }
    ctl::SSCommand* JitenButton() const { return cmdDlgJiten_; }
    ctl::Label* KakakuKbnLabel() const { return lblKakakuKbn_; }
    QWidget* RinPanel() const { return picRin_; }
    ClaSpread& Spread() { return spread_; }
    SpreadGrid* Grid() const { return grid_; }
    // The lot grid's rows as they stand.
    std::vector<HyojunLot> GridLots() const;

    void cmdBun_Click();
    void cmdDlgJiten_Click();
    // 0 標準化補正 (breakdown kind 2), 1 地域格差 (kind 1).
    void cmdDlgKobetu_Click(int index);
    // 0 stores into the standard-lot master, 1 reads from it.
    void cmdMstH10_Click(int index);
    void cmdToti_Click(int index);
    void cmdRow_Click(int index);

protected:
    HyojunScreen(bool master, const QString& formName, const QString& caption, const QString& address,
                 QWidget* parent);

    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void AfterLoad() override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void NumberEnter(int index) override;
    void StartGrids() override;
    void EndGrids() override;
    std::int32_t PickCategory(const QWidget* field) const override;
    std::int32_t Bukken() const { return IsMaster() ? 1 : Node(); }

private:
    void buildOverview();
    void buildForest();
    void buildPrice();
    void buildLots();
    // `master`: the code field's master ("" none).
    ctl::ImNumber* number(int index, const QString& comment, int width = 110, const QString& master = QString());
    ctl::ImText* text(int index, const QString& master, const QString& comment, int width = 260);

    // A typed text the explanation quotes rebuilds it.
    void explanationTextChanged();
    void readControls();
    void showState(bool all);
    void showField(int index);
    void fillGrid(const std::vector<HyojunLot>& lots);
    void jitenRitu(int flag);
    void kakaku();
    void makeBun();
    void caseMasterOfName();
    void saveToMst();
    void loadFromMst();

    HyojunState state_;
    // The master's record as it was loaded (HyojunStoredValues): a lot
    // nobody edited is not written back and keeps its update time.
    QStringList loadedValues_;
    clsOption option_;
    bool showing_ = false;
    ClaSpread spread_;
    SpreadGrid* grid_ = nullptr;
    ctl::SSCommand* cmdBun_ = nullptr;
    ctl::SSCommand* cmdDlgJiten_ = nullptr;
    ctl::Label* lblKakakuKbn_ = nullptr;
    ctl::Label* rinNotice_ = nullptr;
    QWidget* picRin_ = nullptr;
};
