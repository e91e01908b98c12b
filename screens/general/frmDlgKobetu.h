#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "document/MstCatalogue.h"
#include "document/clsOption.h"
#include "platform/dao/ReadMark.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/frmDlgKobetuModel.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class PickListOwner;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SpreadGrid;
namespace ctl {
class ImText;
}
namespace dao {
class Database;
}

// "格差率算出": breaks a difference rate of a property into its factors, per
// case column a content and a difference on 12 rows, and hands back the
// totals and the sentence. The table is kept in T_KOBETU per property and kind,
// written however the dialog closes; the caller takes a rate on OK only. The
// arithmetic lives in frmDlgKobetuModel; callers go through CallKobetu
// (KobetuCall.h).
class frmDlgKobetu : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgKobetu(QWidget* parent = nullptr);
    ~frmDlgKobetu() override;

    // Opens modally. The totals joined by "," and then "," and the sentence
    // (through the punctuation option); "" when cancelled, closed or without
    // a case. The rows are stored however it closes. `dbKind` "K" keeps the rows in the folder's standard-lot master
    // database; `ritu` plays no part.
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jireiCount, int round, const QString& dbKind);
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jireiCount, int round);

    // ShowForm's steps before the modal loop.
    void Open(const QString& folder, int kind, std::int32_t report, std::int32_t node, int waseki, int keta,
              int jireiCount, int round, const QString& dbKind = QStringLiteral("H"));
    // Reads the options and the rows and computes the totals.
    void Load_Data(std::int32_t report);
    // Writes the rows and stamps the item; false after a failure (shown).
    bool Save_Data();

    QString Result() const { return result_; }
    // The result split into totals and sentence.
    KobetuResult Parts() const;

    // A cell's change, as the grid reports it: a difference recomputes its
    // total, a 和積 choice, a condition or a content recomputes every total,
    // and the sentence is composed again.
    void CellChanged(int col, int row);
    // A condition chosen: the row's 和積 choice starts again at "和".
    void ConditionSelected(int row);
    // "行挿入" / "行削除" at the active row, after asking.
    void InsertRow();
    void DeleteRow();

    // The master kind (catalogue index) of the active cell; 0 for none.
    std::int32_t ListKind() const;
    void ShowEditMenu(const QPoint& globalPos);
    // "マスタ表示(&M)": the master editor on the active cell's master.
    void ShowMasterPick();
    // "マスタへ逆登録": the active cell's text into its master.
    void AddToMaster();

    const frmDlgKobetuModel& Model() const { return *model_; }
    SpreadGrid* Grid() const { return grid_; }
    ctl::ImText* SentenceBox() const { return bun_; }
    QLabel* Heading() const { return heading_; }
    QLabel* Note() const { return note_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* InsertButton() const { return insert_; }
    QPushButton* DeleteButton() const { return delete_; }
    QMenu* EditMenu() const { return menu_; }
    QAction* MenuAction(const QString& text) const;
    PickListOwner* PickList() const { return pick_; }

    // Grid columns of case k (1-based).
    static int ContentCol(int jirei) { return 2 * jirei + 1; }
    static int KakusaCol(int jirei) { return 2 * jirei + 2; }

protected:
    void done(int r) override;
    void reject() override;

private:
    void SetupJireiCols();
    void FitToGrid();
    void SetupPickLists();
    void SetupWasekiCell(int row);
    void FillContentList(int col, int row);
    // The grid's cells into the model and back.
    void ReadGrid();
    void ShowModel();
    void ShowTotals();
    void Recompute();
    void MoveRow(bool insert);
    void CellEntered(int col, int row);
    QString CellTable(int col, int row) const;
    void pressOk();
    void pressCancel();
    // The cell being typed, if any, taken into the grid as Enter takes it.
    void endCellEdit();
    // The grid read and the rows written; false after a failure (shown).
    bool storeRows();
    void closeDatabases();

    std::unique_ptr<frmDlgKobetuModel> model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    QLabel* heading_ = nullptr;
    QLabel* note_ = nullptr;
    ctl::ImText* bun_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* menu_ = nullptr;
    PickListOwner* pick_ = nullptr;
    QPointer<QWidget> lastFocus_;
    clsFocus focus_;
    ClsIME ime_;
    clsOption option_;
    std::unique_ptr<dao::Database> hdb_;
    std::unique_ptr<dao::Database> mdb_;
    std::vector<MstKind> catalogue_;
    std::int32_t count_ = 0;
    QStringList jokenItems_;
    QString folder_;
    QString dbKind_ = QStringLiteral("H");
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    int waseki_ = 0;
    QString result_;
    bool loaded_ = false;
    bool readFailed_ = false;
    bool closed_ = false;
    dao::ReadMark mark_;     // the report as the rows were read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    bool readAgain_ = false;  // the last save found another machine's change kept: read again, stays open
};
