#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/ReadMark.h"
#include "screens/income/frmDlgRateKModel.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
namespace ctl {
class ImNumber;
}
namespace dao {
class Database;
}

// "簡易入力" of a yield: the appraiser builds a yield up from nine component
// rows (text and rate in percent) and takes their total into the caller's
// box. The rows are kept per node and kind in T_RATE_ROW; OK and the close
// box store them, ｷｬﾝｾﾙ does not. The rows and total live in
// frmDlgRateKModel; callers go through CallRateK (RateKCall.h).
class frmDlgRateK : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgRateK(QWidget* parent = nullptr);
    ~frmDlgRateK() override;

    // Opens modally with the caller's box value. The total box's value after
    // OK; the value passed in after ｷｬﾝｾﾙ, the close box, or when the report
    // database cannot be opened.
    Q_INVOKABLE double ShowForm(const QString& folder, int report, int node, int kind, double value);

    // ShowForm's steps before the modal loop; false when the report database
    // could not be opened (shown).
    bool Open(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind, double value);
    // The kind's rows into the grid (without codes, none).
    void Load_Data(std::int32_t report);
    // Stores the nine rows; false after a failure (shown once, the old rows kept).
    bool Save_Data();

    // A cell's change: a rate gives the total box the rows' sum.
    void CellChanged(int col, int row);
    void ShowEditMenu(const QPoint& globalPos);

    double Result() const { return result_; }
    const frmDlgRateKModel& Model() const { return model_; }
    SpreadGrid* Grid() const { return grid_; }
    ctl::ImNumber* TotalBox() const { return total_; }
    QLabel* Heading() const { return title_; }
    QLabel* Prompt() const { return prompt_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QMenu* EditMenu() const { return menu_; }
    QAction* MenuAction(const QString& text) const;

    static constexpr int kCaptionCol = 1;
    static constexpr int kDataCol = 2;
    static constexpr int kRateCol = 3;

protected:
    void done(int r) override;

private:
    void ReadGrid();
    void ShowRows();
    void pressOk();
    void pressCancel();

    frmDlgRateKModel model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    QLabel* title_ = nullptr;
    QLabel* prompt_ = nullptr;
    ctl::ImNumber* total_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* menu_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
    std::unique_ptr<dao::Database> hdb_;
    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    double result_ = 0;
    bool cancelled_ = false;
    bool loaded_ = false;
    bool readFailed_ = false;
    bool closed_ = false;
    dao::ReadMark mark_;     // the report as the rows were read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    bool readAgain_ = false;  // the last save found another machine's change kept: read again, stays open
};
