#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/dao/ReadMark.h"
#include "screens/land/JitenTable.h"

#include <QDialog>
#include <array>
#include <cstdint>

class SpreadGrid;
namespace ctl {
class ComboBox;
class ImNumber;
class ImText;
class OptionButton;
}  // namespace ctl
namespace dao {
class Database;
}

// "時点修正率計算表": the time-point correction rate from the transaction date to
// the price date, one grid column per period, the user typing the change
// rates. Kept in T_JITEN of the caller's property when the caller gives a
// database and codes. Callers go through CallJitenDialog (JitenCall.h).
class frmDlgJiten : public QDialog {
    Q_OBJECT
public:
    // Grid rows.
    enum Row { kStartRow = 1, kEndRow, kMonthRow, kHendoRow, kRituRow };

    explicit frmDlgJiten(QWidget* parent = nullptr);
    ~frmDlgJiten() override;

    // Opens modally and gives the answer of OK ("0,-0.5,98.5"); "" after
    // ｷｬﾝｾﾙ or the close box. `db` is the caller's, or null.
    QString ShowForm(const QString& toriJiten, const QString& kakakuJiten, int hendoKbn, double average,
                     const QString& jitenRitu, int keta, int round, int monthMode, dao::Database* db,
                     std::int32_t link, std::int32_t bukken);
    // ShowForm's steps before the modal loop.
    void Open(const QString& toriJiten, const QString& kakakuJiten, int hendoKbn, double average,
              const QString& jitenRitu, int keta, int round, int monthMode, dao::Database* db,
              std::int32_t link, std::int32_t bukken);

    void pressOK();
    void pressCancel();
    QString Result() const { return result_; }

    const JitenTable& Table() const { return table_; }
    SpreadGrid* Grid() const { return grid_; }
    ctl::ImText* DateField(int index) const { return dates_[static_cast<std::size_t>(index)]; }
    ctl::OptionButton* IntervalOption(int index) const { return intervals_[static_cast<std::size_t>(index)]; }
    ctl::OptionButton* BasisOption(int index) const { return bases_[static_cast<std::size_t>(index)]; }
    ctl::ComboBox* KetaList() const { return keta_; }
    ctl::ComboBox* RoundList() const { return round_; }
    ctl::ImNumber* AverageField() const { return average_; }
    ctl::ImText* RituField() const { return ritu_; }

protected:
    void done(int result) override;

private:
    // Interval, basis, lists and typed rates into the table.
    void readInputs();
    // The table into the grid and the two result fields.
    void showTable();
    // The table for the dates the dialog was opened with: the report's stored
    // one, or built from the dates without a report. Shown, and taken as read.
    void read();
    // The dates put back as opened, and the table read again.
    void readAgain();
    void showSelections();
    void rebuildPeriods();
    void recompute();

    std::array<ctl::ImText*, 2> dates_{};
    std::array<ctl::OptionButton*, 3> intervals_{};
    std::array<ctl::OptionButton*, 2> bases_{};
    ctl::ComboBox* keta_ = nullptr;
    ctl::ComboBox* round_ = nullptr;
    SpreadGrid* grid_ = nullptr;
    ctl::ImNumber* average_ = nullptr;
    ctl::ImText* ritu_ = nullptr;
    ClaSpread spread_;
    ClsIME ime_;
    clsFocus focus_;

    JitenTable table_;
    dao::Database* db_ = nullptr;
    std::int32_t link_ = 0;
    std::int32_t bukken_ = 0;
    QString result_;
    bool cancelled_ = false;
    bool loaded_ = false;
    bool readFailed_ = false;  // the stored rows could not be read
    bool closed_ = false;
    dao::ReadMark mark_;  // the report as the table was read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    QString openedDates_[2];
};
