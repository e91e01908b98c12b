#pragma once

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ReportScreen.h"
#include "document/MstCatalogue.h"
#include "platform/controls/ControlArray.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class PickListOwner;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class ScreenRow;
struct TypedOverChange;
class ClaSpread;
class TableRecord;
class SpreadGrid;
namespace ctl {
class CheckBox;
class ComboBox;
class ImEdit;
class ImNumber;
class ImText;
class Label;
class OptionButton;
class PictureBox;
class SSCommand;
class SSPanel;
class SSScroll;
}  // namespace ctl
namespace dao {
class Database;
}

// The frame every report screen is built on: title, step and page-jump bars,
// pages stacked on a scroll container, the numbered fields with their
// comments, columns and masters, the Enter order (Ctrl+Enter a line break),
// the pick list beside the focused field, the master and phrase buttons, the
// edit menu, and the life cycle under the tree window: ShowForm opens the
// screen's own connections and loads, Save_Data writes the screen's row and
// stamps the report in one transaction, closing saves. A screen declares its
// pages, fields, lists and switches and supplies its load, save and compute
// routines.
class ReportScreenFrame : public QWidget, public ReportScreen {
    Q_OBJECT
public:
    // How a field moves between its control and its column.
    enum class FieldKind { Text, Number, ListIndex, ListText, Check };

    // What differs between screens.
    struct Switches {
        // The right button on a text box refreshes the menu and shows it; off,
        // the boxes take no right button at all.
        bool textMenu = true;
        // The right button on a number field: no menu; the menu as it stands,
        // only while the field is the remembered one (it has a master); or the
        // menu refreshed, master or not, as on a text box.
        enum class NumberMenu { None, WithMaster, Refreshed };
        NumberMenu numberMenu = NumberMenu::WithMaster;
        // The right button on a grid cell: left to the screen, or the grid
        // takes the focus, the cell becomes active as a click would make it
        // and the menu shows, refreshed for the cell or as it stands.
        enum class GridMenu { None, Refreshed, AsItStands };
        GridMenu gridMenu = GridMenu::None;
        // Up or Down in a box whose pick list shows moves into the list.
        bool arrowsIntoPickList = true;
        // A number field given the focus shows in the property window and
        // re-targets the pick list; off, the number fields take no part in
        // the focus handling and leave both as they stand.
        bool numbersFollowFocus = true;
        int initMode = 1;             // InitFormControls' grid mode
        bool saveNeedsNode = false;   // Save_Data only with both codes
        bool stamp = true;            // TouchPropUpdate after saving
        bool repTextItem = true;      // "置換文字列(&R)..." in the edit menu
        int progressMax = 3;          // the load's progress range; 0: the screen shows no progress
        int toolbarSet = 1;
        // Enter on the last field of the Enter order goes round to the first
        // (the income and the land-and-building value screens); otherwise it stays.
        bool enterWrapsFromLast = false;
        QString dbKind = QStringLiteral("H");  // the database ShowForm opens in the folder
        bool propertyWindow = true;   // fields shown in the property window (modal sub-screens: none)
        // The step buttons' key is this and the screen's own node ("$", "STEP6$"...);
        // empty: "$" and the report's root, for the screens of the report itself.
        QString stepPrefix;
    };

    ~ReportScreenFrame() override;

    // --- what the tree and main windows call ---------------------------------
    Q_INVOKABLE void ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode,
                              bool blnShow = true) override;
    void WillStayHidden() override { staysHidden_ = true; }
    bool CanReopen() const override { return unloaded_ && OpensAgain(); }
    bool ReadyToReopen() override;
    void Load_Data() override { Load_Data(report_); }
    Q_INVOKABLE void Load_Data(std::int32_t lngCode);
    Q_INVOKABLE void Save_Data() override;
    // Save, pick list closed, connections closed; once. False, with nothing
    // closed, when the save failed while another screen is to take this
    // one's place (LeavingReportScreens): the screen stays with what is typed.
    bool Form_Unload();
    void Form_Activate();

    // --- state and controls, for the screens and for tests --------------------
    QString Folder() const { return folder_; }
    std::int32_t Report() const { return report_; }
    std::int32_t Node() const { return node_; }
    bool Loaded() const { return loaded_; }
    bool LoadFailed() const { return loadFailed_; }
    bool ReportUnreached() const override { return reportUnreached_; }
    bool SaveFailed() const override { return saveFailed_; }
    const QString& Address() const { return address_; }
    int SelectedJump() const { return selectedJump_; }
    ctl::SSPanel* JumpButton(int index) const;
    ctl::PictureBox* Page(int page) const;  // 1-based
    ctl::SSScroll* Container() const;
    QString KeyText() const;
    QString FolderText() const;
    // The header's picture beside the caption (Image1); hidden unless the
    // screen gives one.
    ctl::PictureBox* HeaderImage() const;
    QMenu* EditMenu() const { return menu_; }
    QAction* MenuAction(const QString& text) const;
    PickListOwner* PickList() const { return pick_; }
    clsFocus& Focus() { return focus_; }
    const ClsIME& Ime() const { return ime_; }
    // The master catalogue index of a field (0 for none) and of the remembered field.
    std::int32_t MasterIndexOf(const QWidget* field) const;
    std::int32_t CurrentMasterIndex() const;
    // The field's master title ("" none).
    QString MasterTitleOf(const QWidget* field) const;
    // The column a declared field is bound to ("" none).
    QString FieldColumn(const QWidget* field) const;

    ctl::ControlArray<ctl::ImText> ImText1{QStringLiteral("ImText1")};
    ctl::ControlArray<ctl::ImNumber> ImNumber1{QStringLiteral("ImNumber1")};
    ctl::ControlArray<ctl::ComboBox> Combo1{QStringLiteral("Combo1")};
    ctl::ControlArray<ctl::CheckBox> Check1{QStringLiteral("Check1")};
    ctl::ControlArray<ctl::OptionButton> Option1{QStringLiteral("Option1")};
    ctl::ControlArray<ctl::SSCommand> cmdDrop{QStringLiteral("cmdDrop")};
    ctl::ControlArray<ctl::SSCommand> cmdRepText{QStringLiteral("cmdRepText")};

    // --- frame operations ------------------------------------------------------
    void sspJump_Click(int index);
    void sspMove_Click(int index);
    void cmdStep_Click();
    // The edit menu: states refreshed for the focused field, shown at the point.
    void ShowEditMenu(const QPoint& globalPos, bool refresh = true);
    void mnuEditMstShow_Click();
    void mnuEditMstAdd_Click();
    void mnuEditRepText_Click();
    void cmdDrop_Click(int index);
    void cmdRepText_Click(int index);
    // Brings the control (for a grid, the cell; without one, or without rows,
    // the grid) into the visible area.
    void ScrollToControl(QWidget* control, int col = 0, int row = 0);
    void LayoutPages();
    // Shows a result in a number box. The box being typed in keeps what was
    // typed; a value the box cannot hold (beyond its limits) leaves it empty,
    // and the error box says so once, not again while some box stays over.
    // False when the value is not shown: what the box shows is what the
    // screen reads back and saves.
    bool ShowNumber(ctl::ImNumber* box, bool empty, double value);
    // A box that shows a sum: what is typed into it gives way at once to the
    // computed value ShowNumber is given, even while the box is typed in.
    void ReplacesTyping(ctl::ImNumber* box);

protected:
    // A loader that showed its own error for a part and read the rest: the
    // screen is not saved over its rows with what that part left.
    void MarkLoadFailed() { loadFailed_ = true; }
    // `formName` ("frmH10"), `menuCaption` (lblMenu), `address` (address bar),
    // `step` (cmdStep's step number).
    ReportScreenFrame(const QString& formName, const QString& menuCaption, const QString& address, int step,
                      QWidget* parent = nullptr);

    Switches& switches() { return switches_; }

    // --- declaring the screen ----------------------------------------------------
    // A page with its caption (the jump button's caption may differ); its
    // fields go into the returned grid. Pages are numbered from 1.
    QGridLayout* AddPage(const QString& caption, const QString& jumpCaption = QString());
    // Fields: array index, column ("" none), master title ("" none), comment
    // (tool tip). Fields join the Enter order in the order declared.
    ctl::ImText* AddText(int index, const QString& column, const QString& master, const QString& comment,
                         bool multiLine = false);
    // A number field with a master takes the code of the row picked.
    ctl::ImNumber* AddNumber(int index, const QString& column, const QString& comment, const QString& format,
                             double min, double max, const QString& master = QString());
    // A list: the stored value is its index (ListIndex) or its text (ListText).
    ctl::ComboBox* AddCombo(int index, const QString& column, FieldKind kind, const QStringList& items,
                            const QString& comment, bool editable);
    // A ListIndex list with nothing chosen saves -1 over a stored code `kept`
    // refuses; without such a rule every stored code stays.
    void SetKeptWithNoChoice(QWidget* list, std::function<bool(double)> kept);
    ctl::CheckBox* AddCheck(int index, const QString& column, const QString& caption, const QString& comment);
    // A control of the screen outside the arrays (chkPageNo) bound to a column.
    void BindField(QWidget* control, FieldKind kind, const QString& column);
    // Master button `cmdDrop(index)` on the master title into the text field.
    ctl::SSCommand* AddDropButton(int index, const QString& master, int textIndex);
    // Phrase button `cmdRepText(index)` into the text field.
    ctl::SSCommand* AddRepTextButton(int index, int textIndex);
    // Takes the control out of sight and out of the Enter order.
    static void HideField(QWidget* control);
    // Shows or hides a part of a page. A part already so is left alone:
    // showing one polishes every control in it, which a screen that stays
    // hidden never needs.
    static void ShowPart(QWidget* part, bool shown);
    // The header caption (lblMenu) and the address bar's text, for screens
    // whose heading follows the node.
    void SetMenuCaption(const QString& caption);
    // The header's picture, drawn by `draw` at the side in pixels it is
    // given; an empty one hides it.
    void SetHeaderPicture(std::function<QPixmap(int side)> draw);
    void SetAddress(const QString& address) { address_ = address; }
    // Changes the master a field's pick list and menu offer ("" none).
    void SetFieldMaster(QWidget* control, const QString& master);
    // The label of a field row on a page; made in BuildParent() unless told.
    ctl::Label* PageLabel(const QString& text, QWidget* page = nullptr) const;
    // Where new controls are made: the page last added (else the canvas), so
    // that placing them in its grid does not move them to another parent.
    QWidget* BuildParent() const;

    // --- the screen's routines ---------------------------------------------------
    // The key the tree window's step buttons take (Switches::stepPrefix).
    QString StepKey();
    // The screen's lists, filled before loading.
    virtual void FillLists() {}
    // Before the controls are cleared (the preparatory step).
    virtual void BeforeClear() {}
    // Load and save routines; each advances the progress bar by one. By default
    // the row model's columns to and from the bound fields.
    virtual void LoadRecords(dao::Database& db);
    virtual void SaveRecords(dao::Database& db);
    // After loading, before the compute routine.
    virtual void AfterLoad() {}
    // The compute routine (after loading and on a change): the changed control,
    // nullptr after loading.
    virtual void Compute(QWidget* changed) { (void)changed; }
    // A number field's own Enter reaction (before the pick list closes).
    virtual void NumberEnter(int index) { (void)index; }
    // Called when a bound control leaves with an unacceptable value; false keeps it.
    virtual bool FieldAcceptable(QWidget* control) { (void)control; return true; }
    // A screen whose every opening sets all it shows, whatever the node opened
    // before it, can open again for another node after it closed.
    virtual bool OpensAgain() const { return false; }
    // Said by the recalculation before ShowForm: what only a shown screen
    // needs may be left out.
    bool StaysHidden() const { return staysHidden_; }
    // Screens with grids start and end their wrappers here.
    virtual void StartGrids() {}
    virtual void EndGrids() {}
    // A grid of the screen and its wrapper: taking the focus brings the active
    // cell into view with the input method off; moving to another cell brings
    // that cell into view, clears the property window and sets the input
    // method by the cell; a cell's tip is the wrapper's tool-tip text. Once
    // per grid, however often the screen opens.
    void BindGrid(SpreadGrid* grid, ClaSpread& spread);
    // The same cell entry for a cell the screen made active itself (the grid
    // raises no leave-cell event then), with the pick list for the cell.
    void EnterGridCell(SpreadGrid* grid, int col, int row);
    // A page container of the screen: the user's scrolling of it closes the
    // pick list, the screen's own moves the list along with its field.
    void WatchPageScroll(ctl::SSScroll* container);
    // Enter moved the focus from one control to another (forward, or round to
    // the first): the one reached is brought into view (a grid: its active
    // cell) and the jump button of its page marked. A screen with sections of
    // its own shows the section first.
    virtual void EnterReached(QWidget* from, QWidget* now);
    // Puts a control that is not a declared field (a grid, an option button)
    // into the Enter order after the fields declared so far.
    void JoinEnterOrder(QWidget* control);
    // The master title of a grid cell ("" none), asked with the cell being
    // entered; grids offer no masters unless the screen says so.
    virtual QString GridCellMaster(const SpreadGrid* grid, int col, int row) const
    {
        (void)grid; (void)col; (void)row;
        return QString();
    }
    // A master text went into a grid cell (pick list or マスタ表示): the
    // screen runs the cell's change handling here.
    virtual void GridCellPicked(SpreadGrid* grid, int col, int row) { (void)grid; (void)col; (void)row; }

    // The category a field's pick list shows (0 unless the screen says so).
    virtual std::int32_t PickCategory(const QWidget* field) const { (void)field; return 0; }
    // Whether a field bound to a list kind shows the floating list (else only
    // the edit menu offers its kind).
    virtual bool PickListShown(const QWidget* field) const { (void)field; return true; }

    // The field whose change is being computed (nullptr outside a change).
    QWidget* ChangingField() const { return changing_; }
    // Text fields hold at most the length of their columns as the record's
    // column table gives it (bytes of code page 932): ImText1 index to column
    // of `record`, for screens that keep their own record.
    void LimitTexts(const TableRecord& record, const std::map<int, const char*>& columns);

    // The screen's row of the report database; set by screens that use the
    // default load and save routines.
    void SetRow(std::unique_ptr<ScreenRow> row);
    ScreenRow* Row() const { return row_.get(); }
    // Moves every bound field from and to the row model.
    void FieldsFromRow();
    void FieldsToRow();

    // Saves the screen for a command that reads what it shows back from the
    // file: the report's connection (the save may have opened it anew), or
    // null when the file does not hold what the screen shows.
    dao::Database* SavedReportDb();
    dao::Database* ReportDb() const { return hdb_.get(); }
    dao::Database* MasterDb() const { return mdb_.get(); }

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Field {
        QPointer<QWidget> control;
        FieldKind kind = FieldKind::Text;
        QString column;
        QString master;
        std::function<bool(double)> keptWithNoChoice;
    };
    struct PageInfo {
        ctl::PictureBox* page = nullptr;
        QString jumpCaption;
    };
    const Field* fieldOf(const QWidget* control) const;
    void registerField(QWidget* control, FieldKind kind, const QString& column, const QString& master,
                       const QString& comment);
    void fieldChanged(QWidget* control);
    void fieldFocused(QWidget* control);
    void onFocusChanged(QWidget* old, QWidget* now);
    // sizeNow: each page's whole layout is asked for its size; a screen that
    // stays hidden leaves that to a showing that may come after all.
    void setupPages(bool sizeNow);
    void sizePages();
    void layoutBars();
    void showProperty(QWidget* control);
    void followProperty(QWidget* control);
    // The property window shows the screen's remembered field (nothing for
    // none) when the screen is the active one or holds the focus.
    void showActiveProperty(bool focused = false);
    void followActivation();
    bool isActiveScreen() const;
    void cellEntered(SpreadGrid* grid, int col, int row, bool scroll = true);
    // A mouse button is down: what takes the focus or a cell now was reached
    // by the mouse, not by keys.
    static bool mouseHeld();
    // The field (a grid's active cell) shown whole by the page and every
    // container it lies in.
    bool wholeInView(QWidget* control) const;
    // The right button on every box and grid of the screen, however made,
    // raises the edit menu by the screen's rule; once per control.
    void bindEditMenus();
    void bindEditMenu(ctl::ImEdit* box);
    void boxRightClick(ctl::ImEdit* box);
    void gridRightClick(SpreadGrid* grid, int col, int row);
    // Enter in each grid of the screen walks its cells, then the Enter order.
    void walkGridsOnEnter();
    // Hides the master and phrase buttons whose text box the screen lacks.
    void hideButtonsWithoutField();
    void gridEnter(SpreadGrid* grid);
    // The Enter move from a control (a grid's cells first with `grid`); the
    // control that is current afterwards.
    QWidget* moveOn(QWidget* from, bool grid);
    // Marks the jump button of the page that holds the control, as a click on it does.
    void markJumpOf(QWidget* control);
    void showGridMaster(SpreadGrid* grid);
    void loadProperty(const QString& comment, const QString& formula, const QString& value);
    void openDatabases();
    void closeDatabases();
    // What the screen shows, field by field (grids cell by cell).
    struct ShownValue {
        QString caption;
        QString value;
        bool typedIn = true;  // a field the user types in
        const QWidget* grid = nullptr;  // a grid's cell: its grid and row
        int row = 0;
        bool operator==(const ShownValue& o) const { return value == o.value; }
    };
    using ShownValues = std::vector<ShownValue>;
    ShownValues shownValues() const;
    // After a fresh read: the values the user typed (those shown otherwise
    // than wasRead) put back, each in its own field or cell.
    void putBackTyped(const ShownValues& typed, const ShownValues& wasRead);
    // The save found the report changed by another machine since the screen
    // was read: the screen is read again and what was typed put back over
    // it; true (stored) when the other machine changed none of the values
    // (grid rows) typed here, with no box. Otherwise one box, the screen
    // read again, nothing stored: what was typed since is listed in it, and
    // true (stored over that change) only on the user's explicit yes.
    bool readAgainAfterChangeElsewhere();
    // A dialog over the screen stored over another machine's change: what it
    // hands the screen is made of the file as it is now, so the screen takes
    // that file as its read, with what was typed laid over it, when the other
    // machine changed none of the typed values (with nothing typed, one box
    // says it was read again where it showed otherwise); otherwise it stays
    // as it was, for its save to ask.
    void readAgainUnderDialog(const QString& path);
    // The values typed since the read (shown otherwise than wasRead) and
    // otherwise than the file holds now, and of those the ones changed on
    // both sides (a field, or a cell of a grid row changed on both sides).
    static TypedOverChange typedOverChange(const ShownValues& shown, const ShownValues& wasRead,
                                           const ShownValues& now);
    // The save found the report changed elsewhere, and the screen's group or
    // property gone from it: one box, nothing stored, then or later (true).
    bool nodeGoneElsewhere();
    // The values typed since the read, one line each for a box.
    QStringList typedLines(const ShownValues& shown) const;
    static QString typedLine(const ShownValue& v);
    // One box naming the typed values the save did not store.
    static void typedNotStored(const QString& head, const QStringList& typed, const QString& tail);
    static QStringList listedTyped(QStringList typed);
    void resetStatus();
    // Advances the main window's bar, on screens that show progress.
    void stepProgress();
    void limitRowTexts();

    QString formName_;
    QString address_;
    int step_ = 1;
    Switches switches_;

    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    bool loaded_ = true;
    bool loadFailed_ = false;
    bool saveFailed_ = false;
    bool reportUnreached_ = false;  // the load found no report database to read
    bool nodeGone_ = false;  // another machine took the screen's group or property out of the report
    std::uint64_t readGeneration_ = 0;  // the report's change generation when the screen was read
    ShownValues readValues_;            // what the screen showed once read
    bool unloading_ = false;  // the save of Form_Unload
    bool closedByUser_ = false;  // the frame's close box or Ctrl+F4
    bool readAgainShown_ = false;  // the last save found another machine's change: box shown, screen read again
    bool unloaded_ = false;
    bool shown_ = false;
    bool pagesSized_ = false;
    bool staysHidden_ = false;
    bool windowReturning_ = false;  // between the window's activation and its focus coming back
    int selectedJump_ = 0;
    int container_ = 1;
    QPointer<QWidget> lastFocused_;
    QPointer<QWidget> changing_;
    std::vector<QPointer<QWidget>> unshown_;  // boxes left empty for a value they cannot hold
    std::vector<QPointer<QWidget>> replacesTyping_;
    std::vector<const SpreadGrid*> boundGrids_;
    std::vector<QPointer<SpreadGrid>> enterGrids_;
    std::vector<QPointer<SpreadGrid>> menuGrids_;
    QMetaObject::Connection propertyEdits_;
    QMetaObject::Connection activation_;

    std::unique_ptr<dao::Database> hdb_;
    std::unique_ptr<dao::Database> mdb_;
    std::vector<MstKind> catalogue_;
    std::int32_t count_ = 0;
    std::unique_ptr<ScreenRow> row_;
    std::vector<Field> fields_;
    std::vector<PageInfo> pages_;
    std::vector<std::pair<int, int>> dropTargets_;     // cmdDrop index -> ImText1 index
    std::vector<std::pair<int, int>> repTextTargets_;  // cmdRepText index -> ImText1 index
    std::vector<QString> dropMasters_;
    int nextTab_ = 0;

    ctl::PictureBox* picTitle_ = nullptr;
    ctl::PictureBox* Image1_ = nullptr;
    ctl::Label* lblMenu_ = nullptr;
    ctl::Label* lblKey_ = nullptr;
    ctl::Label* lblFolder_ = nullptr;
    ctl::PictureBox* picNavi_ = nullptr;
    ctl::SSCommand* cmdStep_ = nullptr;
    std::vector<ctl::SSCommand*> sspMove_;
    std::vector<ctl::SSPanel*> sspStep_;
    ctl::PictureBox* picJump_ = nullptr;
    static constexpr int kJumpButtons = 10;
    QHBoxLayout* jumpRow_ = nullptr;  // the jump buttons, then a stretch
    std::vector<ctl::SSPanel*> sspJump_;
    ctl::PictureBox* picBar_ = nullptr;
    ctl::SSScroll* sssPage_ = nullptr;
    QMenu* menu_ = nullptr;
    PickListOwner* pick_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
    QPointer<QWidget> stepWindow_;
};
