#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <cstdint>

class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;

// The main window: the child windows' area, the tools built from one table,
// command dispatch by identifier, toolbar modes, status, progress and address
// services, and the two docked windows of an open report.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();  // the loaded main window, or nullptr

    // The second-instance test and the docking set-up. False when another
    // instance runs and the test is on: the warning has been shown and the
    // program must end.
    bool Form_Load();
    // Caption, saved place (else maximised), shown, over the home screen.
    void ShowForm();
    // The saved place from WindowPos.ini; without one of its own (a file that
    // holds only other windows), the whole screen, maximised.
    void PlaceWindow();
    // The place is stored shortly after each move, resize or state change, so
    // a program that is killed comes back where it was.
    bool WindowPosPending() const;
    void StoreWindowPos();

    void Dispatch(const QString& id);
    // DispToolbar, SetAddressBar and AddChild are callable by name as well
    // (common/widgets/MainWindowCalls.h).
    Q_INVOKABLE void DispToolbar(int nTlb);
    // Callable by name too (common/widgets/MainWindowCalls.h), for the
    // windows of libraries that cannot see this class.
    Q_INVOKABLE void Put_StatusBar(const QString& key, const QString& text);
    QString StatusText(const QString& key) const;
    Q_INVOKABLE void Initialize_ProgressBar(std::int32_t lngMin, std::int32_t lngMax, std::int32_t lngValue);
    Q_INVOKABLE void Update_ProgressBar();
    Q_INVOKABLE void SetAddressBar(const QString& text);
    void Put_AddressBar(const QString& text) { SetAddressBar(text); }
    void ShowPopup(const QString& menuId);
    void ShowDockForm(const QString& name);
    // False when a report screen could not store what it holds: it stays,
    // with what was typed (its save has said why), and the command stops.
    bool CloseFormAll();
    void mnuFileCompactDB_Click();

    // Adds a window as a child of the window area and shows it there.
    Q_INVOKABLE void AddChild(QWidget* window);
    QWidget* ActiveChild() const;
    QWidget* HomeForm() const { return home_; }

    QAction* Tool(const QString& id) const { return tools_.value(id); }
    QMenu* ToolMenu(const QString& id) const { return menus_.value(id); }
    QToolBar* Bar(const QString& caption) const { return bars_.value(caption); }
    QProgressBar* ProgressBar() const { return progress_; }
    QDockWidget* Dock(const QString& name) const { return docks_.value(name); }
    QMdiArea* MdiArea() const { return mdi_; }

    // Whether closing asks first; tests that close without a box switch it off.
    bool confirmClose = true;
    // True from the confirmed close on: windows that go then list nothing.
    bool Closing() const { return closing_; }
    // True while 戻る brings the home screen back: its listing is the user's
    // command, not a bare activation, and may ask about a report held elsewhere.
    bool GoingHome() const { return goingHome_; }
    // The program ended by the system (SIGTERM at a log-out or shutdown,
    // SIGHUP): as 終了, but without its question, and with no box that would
    // hold the shutdown up (each goes to the standard error with its default
    // answer: another machine's lock is not taken over). The dialogs and
    // boxes open now close as their cancel closes them, and what opened them
    // runs to its end; once the program waits at its main loop with none
    // open, every screen stores what it holds and closes (one that cannot
    // closes all the same) and the program ends, its databases let go.
    void EndBySystem();
    bool EndingBySystem() const { return endingBySystem_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTools();
    void buildDocks();
    void saveDockLayout();
    void restoreDockLayout();
    void backCommand();
    // Shows and activates the home screen, with its address and toolbar mode.
    void returnHome();
    // The home screen back when no other window shows.
    void homeWhenAlone();
    void pasteCommand();
    void deleteCommand();
    void selectAllCommand();
    void selectInvertCommand();
    void selectClearCommand();
    void renameCommand();
    void backupCommand(int mode);
    void migrateCommand(int mode);
    void printerSetup();
    void tileChildren(Qt::Orientation along);
    void cascadeChildren();
    int arrangeIcons();
    void convertCommand(int mode);
    void openWebCases();
    void printCommand(int mode);
    // A window its close box only hid is opened again as it was left.
    bool runRegisteredDialog(const QString& className, const char* method, const QVariantList& args);
    // `CloseFormAll`; `keepHidden` spares the windows kept by their close box
    // (only the program's end unloads them); `whatever` closes a screen that
    // could not store what it holds all the same.
    bool closeForms(bool keepHidden, bool whatever = false);
    // False when the active screen's save wrote nothing (it has said why).
    bool saveActive();
    // Every window closed, the report with them, and the home screen shown.
    void backHome();
    bool callHome(const char* method, const QVariantList& args = {});
    bool callActive(const char* method, const QVariantList& args = {});
    QWidget* activeControl() const;
    void showUnknown(const QString& id);

    void windowPlaceChanged();

    QTimer* placeTimer_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QWidget* home_ = nullptr;
    QHash<QString, QAction*> tools_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> bars_;
    QHash<QString, QLabel*> panels_;
    QHash<QString, QDockWidget*> docks_;
    QLineEdit* address_ = nullptr;
    QStatusBar* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool closing_ = false;
    bool goingHome_ = false;
    bool endingBySystem_ = false;
    bool endQueued_ = false;
};
