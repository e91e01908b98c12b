#pragma once

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "document/MstCatalogue.h"
#include "platform/dao/ReadMark.h"
#include "screens/general/QuickInputKani.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class PickListOwner;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
namespace ctl {
class ImEdit;
class ImNumber;
class ImText;
}  // namespace ctl
namespace dao {
class Database;
}

// The frame of every quick-input dialog ("簡易入力"): a heading, the fields a
// dialog declares, the sentence composed from them, the pick list of the field
// with the focus, the edit menu, and "評価書へ代入" / "ｷｬﾝｾﾙ". A dialog
// declares its fields (index, T_KANI column, master table, for a code field its
// paired name field) and composes its sentence; the frame opens the report and
// master databases, loads the answers, saves them when the window closes
// (unless cancelled) and returns the sentence. Dialogs that keep their answers
// elsewhere override LoadAnswers and SaveAnswers and can do without the list
// and the menu.
class QuickInputDialog : public QDialog {
    Q_OBJECT
public:
    ~QuickInputDialog() override;

    // Opens modally for the property (report, node) of the report in the
    // folder, with `bun` the caller's current text; the sentence taken with
    // "評価書へ代入", else "".
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int node, const QString& bun);

    // The opening without the modal loop (ShowForm's steps before exec), for
    // callers that show the window themselves.
    void Open(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun);
    // Reads the answers into the fields (report 0 reads nothing).
    void Load_Data(std::int32_t report);
    // Writes the answers and stamps the report; nothing when a code is 0 or
    // when the stored answers could not be read (they would be lost). False
    // when another machine changed the report since the read and the user
    // kept that change: nothing stored, the answers read again.
    bool Save_Data();
    // Composes the sentence box from the fields.
    void MakeBun();

    QString Result() const { return result_; }
    ctl::ImText* SentenceBox() const { return bun_; }
    ctl::ImText* Text(int index) const;
    ctl::ImNumber* Number(int index) const;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QMenu* EditMenu() const { return menu_; }
    PickListOwner* PickList() const { return pick_; }
    // The master catalogue index of the current field's list; 0 for none.
    std::int32_t ListKind() const;
    // The edit menu's actions by their place ("マスタ表示(&M)" ...), for the
    // menu's states.
    QAction* MenuAction(const QString& text) const;
    // Sets the menu's states for the focused field and pops it up at the point.
    void ShowEditMenu(const QPoint& globalPos);
    // "マスタ表示(&M)": the master editor picking on the current field's kind.
    void ShowMasterPick();
    // "マスタへ逆登録": the current text field's word into its master, list shown again.
    void AddToMaster();

protected:
    // `formName` names the window and its T_KANI columns; `title` is the heading.
    QuickInputDialog(const QString& formName, const QString& title, QWidget* parent = nullptr);

    // The dialog's fields go here, laid out by the dialog.
    QWidget* FieldArea() const { return area_; }
    // What the dialog shows now counts as read, not typed: for the caller's
    // values a dialog puts into its fields after Open.
    void TakeShownAsRead() { shownAtRead_.Take(); }
    // A text field ImText1(index): its T_KANI column, master table ("" none),
    // limit in bytes (0 none, -1 the column's length). Fields are in Enter
    // order as declared.
    ctl::ImText* AddText(int index, const QString& column, const QString& table, int maxBytes = -1);
    // A number field ImNumber1(index) with its column, display format and range.
    ctl::ImNumber* AddNumber(int index, const QString& column, const QString& format, double min, double max);
    // Makes a number field a code field of the coded master, its name shown in
    // the text field nameIndex.
    void SetCodeField(int index, const QString& table, int nameIndex);
    // The pick list of the text field ImText1(index) shows one master column
    // alone, so that a pick writes that column only (a name without its code).
    void SetListColumn(int index, int column);
    // Without pick list and edit menu (dialogs keeping their own rows).
    void SetWithoutLists() { lists_ = false; }
    // Without the Enter order: Enter in a field is the field's own, and a
    // button with the focus is pressed by it.
    void SetWithoutEnterOrder() { enterOrder_ = false; }
    // The input method and the lot or road tables' set-up share it.
    ClsIME& Ime() { return ime_; }
    // Under a dialog's own table: "行挿入" (cmdRow(0)), "行削除" (cmdRow(1))
    // and the total ImNumber1(0) after `totalCaption`, in ㎡; the line is
    // for the dialog's layout.
    struct RowTools {
        QPushButton* insert = nullptr;
        QPushButton* remove = nullptr;
        ctl::ImNumber* total = nullptr;
        QHBoxLayout* line = nullptr;
    };
    RowTools AddRowTools(const QString& totalCaption);

    // The sentence the fields give, punctuation already applied.
    virtual QString ComposeBun() = 0;
    // Before loading (the panels of a dialog).
    virtual void BeforeLoad() {}
    // After every control was reset, before the answers are read: a dialog's
    // own defaults.
    virtual void AfterReset() {}
    // What "評価書へ代入" hands back for the sentence box's text.
    virtual QString TakenBun(const QString& bun) { return bun; }
    // Reading and writing the answers; by default the declared fields' T_KANI
    // columns. Failures raise.
    virtual void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node);
    virtual void SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node);
    // What ShowForm puts into the sentence box for a non-empty caller text.
    virtual QString ShownBun(const QString& bun) { return bun; }

    void done(int r) override;
    void reject() override;

    dao::Database* ReportDb() const { return hdb_.get(); }
    dao::Database* MasterDb() const { return mdb_.get(); }
    std::int32_t Report() const { return report_; }
    std::int32_t Node() const { return node_; }

private:
    struct Field {
        int index = 0;
        QPointer<ctl::ImEdit> control;
        QString column;
        QString table;
        bool number = false;
        int nameIndex = -1;  // a code field's name field
        int listColumn = 0;  // above 0: the pick list shows this master column alone
    };
    const Field* fieldOf(const QWidget* control) const;
    void fieldChanged();
    // A code field's Enter: the list hidden, the name looked up.
    void codeEntered(const Field& field);
    void lookUpName(const Field& field);
    void pressOk();
    // Enter on a button: on to the next field of the dialog.
    void moveOnFromButton(QWidget* button);
    void pressCancel();
    void closeDatabases();

    QString formName_;
    QuickInputKani kani_;
    std::vector<Field> fields_;
    QWidget* area_ = nullptr;
    QLabel* heading_ = nullptr;
    ctl::ImText* bun_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* menu_ = nullptr;
    PickListOwner* pick_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
    std::unique_ptr<dao::Database> hdb_;
    std::unique_ptr<dao::Database> mdb_;
    std::vector<MstKind> catalogue_;
    std::int32_t count_ = 0;
    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    QString result_;
    bool cancelled_ = false;
    bool lists_ = true;
    bool enterOrder_ = true;
    bool saved_ = false;
    bool readFailed_ = false;  // the stored answers were not read: nothing is saved over them
    dao::ReadMark mark_;       // the report as the answers were read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    bool bunGiven_ = false;    // the sentence shown came from the caller, not from the answers
    QString givenBun_;  // as the caller handed it
    int nextTab_ = 0;
};
