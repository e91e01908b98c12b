#include "shell/ReportExport.h"
#include "shell/frmMain.h"

#include "common/AppFolder.h"
#include "common/ClsIniFile.h"
#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/ScopedFlag.h"
#include "common/widgets/DesktopOpen.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "common/widgets/ReportScreens.h"
#include "common/widgets/WindowPos.h"
#include "db/MduDBCom.h"
#include "document/DocumentSession.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/controls/EndGridEdits.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ListViewControl.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/TreeViewControl.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/Database.h"
#include "platform/notice/BusyNotice.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "shell/InstanceLock.h"
#include "shell/MainTools.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PrintHyoka.h"
#include "shell/PrinterTarget.h"
#include "shell/VersionCheck.h"
#include "shell/frmAbout.h"
#include "shell/frmOptions.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

namespace {

frmMain* g_mainWindow = nullptr;

const QString kMainSection = QStringLiteral("frmMain");
const QString kDockSection = QStringLiteral("frmMain.Docks");
// WindowPos.ini values are read through a 255-byte buffer: the dock layout is
// kept in pieces well below that.
constexpr int kDockPiece = 200;

QString DefStyleFile() { return AppFolder() + QStringLiteral("DefStyle.ini"); }

bool SameFolderText(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

// "#,###": digit groups, and nothing at all for 0.
QString GroupedBytes(qint64 n)
{
    return n == 0 ? QString() : QLocale(QLocale::English).toString(n);
}

bool IsTreeView(QWidget* w)
{
    return dynamic_cast<ctl::TreeViewControl*>(w) != nullptr;
}
bool IsListView(QWidget* w)
{
    return dynamic_cast<ctl::ListViewControl*>(w) != nullptr;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(kMainSection);
    SetFormClassName(this, kMainSection);
    setWindowTitle(ui::programTitle());
    g_mainWindow = this;
    KeepWindowsClearOfMainBars(this);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // Each window sets the toolbar mode when it becomes active.
        QWidget* w = sub ? sub->widget() : nullptr;
        if (!w)
            return;
        const QString name = FormClassName(w);
        if (name == QStringLiteral("frmHome"))
            DispToolbar(0);
        else if (name.compare(QStringLiteral("frmMstH01"), Qt::CaseInsensitive) == 0)
            DispToolbar(2);
        else if (IsReportScreenName(name))
            DispToolbar(1);
    });

    status_ = new QStatusBar(this);
    auto* statusLabel = new QLabel(status_);
    statusLabel->setObjectName(QStringLiteral("Status"));
    panels_.insert(QStringLiteral("Status"), statusLabel);
    status_->addWidget(statusLabel, 1);
    progress_ = new QProgressBar(status_);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setMaximumWidth(240);
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    status_->addPermanentWidget(progress_);
    setStatusBar(status_);

    buildTools();
    buildDocks();
    DispToolbar(0);

    // Designed size, for a place file without this window: the home bar's
    // whole row fits, and it stays inside a 1366 x 768 screen.
    resize(1120, 700);

    placeTimer_ = new QTimer(this);
    placeTimer_->setSingleShot(true);
    placeTimer_->setInterval(500);  // a drag stores once, when it rests
    connect(placeTimer_, &QTimer::timeout, this, &frmMain::StoreWindowPos);

    // A wait of storage in which no event is handled: the pointer and the
    // text go to the screen now, not when the wait is over.
    ui::setBusyPresenter([this, statusLabel, before = QString(), busy = false](const QString& text,
                                                                               bool begins) mutable {
        if (begins) {
            // Again while it lasts: only the text changes.
            if (!std::exchange(busy, true)) {
                before = statusLabel->text();
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            statusLabel->setText(text);
        } else {
            busy = false;
            statusLabel->setText(before);
            QApplication::restoreOverrideCursor();
        }
        if (isVisible())
            statusLabel->repaint();
        QGuiApplication::sync();
    });
}

frmMain::~frmMain()
{
    ui::setBusyPresenter({});
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

frmMain* frmMain::instance()
{
    return g_mainWindow;
}

void frmMain::buildTools()
{
    for (const ToolDef& t : MainToolTable()) {
        const QString id = QString::fromUtf8(t.id);
        QAction* a = nullptr;
        if (t.kind == ToolKind::Edit) {
            auto* wa = new QWidgetAction(this);
            address_ = new QLineEdit;
            address_->setObjectName(id);
            address_->setMinimumWidth(360);
            address_->setReadOnly(true);
            wa->setDefaultWidget(address_);
            a = wa;
        } else if (t.kind == ToolKind::Label) {
            auto* wa = new QWidgetAction(this);
            auto* label = new QLabel(QString::fromUtf8(t.caption));
            label->setObjectName(id);
            wa->setDefaultWidget(label);
            a = wa;
        } else {
            a = new QAction(QString::fromUtf8(t.caption), this);
        }
        a->setObjectName(id);
        if (t.kind == ToolKind::State)
            a->setCheckable(true);
        if (t.kind == ToolKind::Menu) {
            auto* menu = new QMenu(QString::fromUtf8(t.caption), this);
            menu->setObjectName(id);
            a->setMenu(menu);
            menus_.insert(id, menu);
        }
        if (t.kind == ToolKind::Button || t.kind == ToolKind::State)
            connect(a, &QAction::triggered, this, [this, id] { Dispatch(id); });
        tools_.insert(id, a);
    }
    for (const ToolLayout& l : MainToolLayouts()) {
        const QString container = QString::fromUtf8(l.container);
        QWidget* target = nullptr;
        QToolBar* bar = nullptr;
        if (l.toolbar) {
            bar = new QToolBar(container, this);
            bar->setObjectName(container);
            bar->setMovable(false);
            bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
            addToolBar(Qt::TopToolBarArea, bar);
            if (bars_.isEmpty())
                addToolBarBreak();
            bars_.insert(container, bar);
            target = bar;
        } else {
            target = menus_.value(container);
        }
        for (const QString& id : QString::fromUtf8(l.tools).split(QLatin1Char(','))) {
            if (id == QStringLiteral("|")) {
                if (bar)
                    bar->addSeparator();
                else
                    static_cast<QMenu*>(target)->addSeparator();
                continue;
            }
            QAction* a = tools_.value(id);
            Q_ASSERT(a);
            if (bar) {
                bar->addAction(a);
                if (a->menu())
                    if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                        b->setPopupMode(QToolButton::InstantPopup);
            } else {
                target->addAction(a);
            }
        }
    }
}

void frmMain::buildDocks()
{
    // The tree window and the property window dock here; they come with the
    // report explorer and fill these hosts.
    const struct {
        const char* name;
        const char* title;
        Qt::DockWidgetArea area;
    } docks[] = {{"frmMenu", "物件エクスプローラ", Qt::LeftDockWidgetArea},
                 {"frmProperty", "プロパティ", Qt::LeftDockWidgetArea}};
    for (const auto& d : docks) {
        auto* dock = new QDockWidget(QString::fromUtf8(d.title), this);
        dock->setObjectName(QString::fromUtf8(d.name));
        addDockWidget(d.area, dock);
        dock->hide();
        docks_.insert(QString::fromUtf8(d.name), dock);
    }
}

bool frmMain::Form_Load()
{
    const QString check = ReadIni(kMainSection, QStringLiteral("STARTCHECK"), DefStyleFile(), QString());
    const bool checkOn = check != QStringLiteral("0");
    // The lock is taken in any case, so a later start with the test on sees this one.
    const InstanceLockState lock = AcquireInstanceLock(AppFolder());
    if (checkOn && lock == InstanceLockState::Taken) {
        ui::msgBox(ui::programTitle() + QStringLiteral("は既に起動されています。"), ui::MsgIcon::Exclamation);
        return false;
    }
    // Not knowing is no reason to refuse every start; the user is told the
    // test is off and what stops it.
    if (checkOn && lock == InstanceLockState::Unavailable)
        ui::msgBox(QStringLiteral("『") + QDir::toNativeSeparators(InstanceLockFolder()) +
                       QStringLiteral("』に重複起動チェックのロックを作成できないため、チェックを行わずに起動します。\r\n"
                                      "別のユーザーが作成したファイルやフォルダがこの名前にある場合は、管理者に削除を依頼してください。"),
                   ui::MsgIcon::Exclamation);
    tools_.value(QStringLiteral("ID_重複起動チェックを行う"))->setChecked(checkOn);
    try {
        restoreDockLayout();
    } catch (...) {
    }
    return true;
}

void frmMain::ShowForm()
{
    try {
        setWindowTitle(ui::programTitle());
        PlaceWindow();
        show();
        windowPlaceChanged();
        if (!home_) {
            if (!IsFormClassRegistered(QStringLiteral("frmHome")))
                return;
            home_ = NewFormByName(QStringLiteral("frmHome"));
            if (!home_)
                return;
            AddChild(home_);
            if (!CallFormMethod(home_, "ShowForm"))
                home_->showMaximized();
        }
        DispToolbar(0);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmMain::PlaceWindow()
{
    // A file without this window's section centres it at its current size.
    if (QFileInfo::exists(WindowPosFile())) {
        LoadWindowPos(this, true);
        return;
    }
    // Also sized to the screen, for a display without a window manager.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool frmMain::WindowPosPending() const
{
    return placeTimer_ && placeTimer_->isActive();
}

void frmMain::StoreWindowPos()
{
    if (placeTimer_)
        placeTimer_->stop();
    if (!isVisible() || closing_ || (windowState() & Qt::WindowMinimized))
        return;
    SaveWindowPos(this, true);
}

void frmMain::windowPlaceChanged()
{
    if (isVisible() && !closing_ && placeTimer_)
        placeTimer_->start();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    windowPlaceChanged();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    windowPlaceChanged();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        windowPlaceChanged();
}

void frmMain::printerSetup()
{
    // The printer chosen here is the one the next print offers first.
    PrinterTarget target;
    QPrintDialog dialog(&target.printer(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (dialog.exec() == QDialog::Accepted)
        PrinterTarget::setChosenPrinter(target.printer().printerName());
}

// Side by side (along the width) or one above the other (along the height),
// each shown window taking an equal part of the area.
void frmMain::tileChildren(Qt::Orientation along)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            shown << sub;
    QRect area = mdi_->viewport()->rect();
    area.setHeight(std::max(1, area.height() - arrangeIcons()));
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = shown[i];
        sub->showNormal();
        if (along == Qt::Horizontal) {
            const int left = area.width() * i / n;
            sub->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        } else {
            const int top = area.height() * i / n;
            sub->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        }
    }
}

// Each shown window a title bar's height lower and to the right of the one
// beneath it, all of one size that keeps the last step inside the area (the
// steps start again at the corner after a third of the area's height). The
// windows' own size hints, small as they are, would shrink a screen to its title.
void frmMain::cascadeChildren()
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            shown << sub;
    if (shown.isEmpty())
        return;
    QRect area = mdi_->viewport()->rect();
    area.setHeight(std::max(1, area.height() - arrangeIcons()));
    QMdiSubWindow* first = shown.first();
    const int step = std::max(1, first->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, first));
    const int steps = area.height() / (3 * step);
    const QSize size(std::max(1, area.width() - steps * step), std::max(1, area.height() - steps * step));
    for (int i = 0; i < shown.size(); ++i) {
        const int at = step * (i % (steps + 1));
        shown[i]->showNormal();
        shown[i]->setGeometry(QRect(QPoint(at, at), size));
    }
}

// The minimized windows in rows along the area's bottom edge, a full row
// going on above it; gives the height the rows take, which tiling and
// cascading leave free so that no minimized window ends up hidden.
int frmMain::arrangeIcons()
{
    const QRect area = mdi_->viewport()->rect();
    int left = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isVisible() || !sub->isMinimized())
            continue;
        if (left > 0 && left + sub->width() > area.width()) {
            bottom -= rowHeight;
            left = 0;
            rowHeight = 0;
        }
        sub->move(left, bottom - sub->height());
        left += sub->width();
        rowHeight = std::max(rowHeight, sub->height());
    }
    return area.height() - bottom + rowHeight;
}

void frmMain::AddChild(QWidget* window)
{
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Nor does the frame round a screen: a click on a button that takes no
    // focus (a dialog's button) leaves the field its focus.
    sub->setFocusPolicy(Qt::NoFocus);
    connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    window->installEventFilter(this);
    // The standard-lot master screen hides the home screen: closed by its
    // close box, as by 戻る, it gives the home screen back.
    if (FormClassName(window).compare(QStringLiteral("frmMstH01"), Qt::CaseInsensitive) == 0)
        connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { homeWhenAlone(); }); });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A closed screen stays a child of its frame until it is deleted; a
    // control of it left with the focus would have the frame hand the focus
    // on from a half-destroyed screen. It gives the focus up while whole.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (focus && window->isAncestorOf(focus) && qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            focus->clearFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::homeWhenAlone()
{
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && sub->isVisible() && w->isVisible() && FormClassName(w) != QStringLiteral("frmHome"))
            return;
    }
    returnHome();
}

QWidget* frmMain::ActiveChild() const
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub)
        sub = mdi_->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* frmMain::activeControl() const
{
    QWidget* active = ActiveChild();
    QWidget* focus = QApplication::focusWidget();
    if (!active || !focus || !active->isAncestorOf(focus))
        return active ? active->focusWidget() : nullptr;
    return focus;
}

bool frmMain::saveActive()
{
    // Errors of the save are not shown again here; the screen has shown them.
    try {
        if (ReportScreen* screen = AsReportScreen(ActiveChild())) {
            screen->Save_Data();
            return !screen->SaveFailed();
        }
        callActive("Save_Data");
    } catch (...) {
    }
    return true;
}

bool frmMain::callHome(const char* method, const QVariantList& args)
{
    return CallFormMethod(home_, method, args);
}

bool frmMain::callActive(const char* method, const QVariantList& args)
{
    return CallFormMethod(ActiveChild(), method, args);
}

bool frmMain::runRegisteredDialog(const QString& className, const char* method, const QVariantList& args)
{
    // The wizards and tools come with their own libraries; until one is
    // registered its command runs only the steps around it.
    if (!IsFormClassRegistered(className))
        return false;
    QWidget* w = FindLoadedForm(className);
    if (!IsFormKeptHidden(w))
        w = NewFormByName(className);
    if (!w)
        return false;
    QVariant result;
    CallFormMethod(w, method, args, &result);
    if (!IsFormKeptHidden(w))
        UnloadQuietly(w);
    return result.toBool();
}

void frmMain::showUnknown(const QString& id)
{
    ui::msgBox(QStringLiteral("[ ") + id + QStringLiteral(" ] が存在しません！"), ui::MsgIcon::Critical);
}

void frmMain::Dispatch(const QString& id)
{
    // A command of the user's: a "No" to taking the report over from another machine is asked again.
    dao::DbLockFile::askAgain();
    auto is = [&id](const char* s) { return id == QString::fromUtf8(s); };
    QAction* tool = tools_.value(id);
    // A command works on what was typed into a grid's cell as a click
    // elsewhere would have taken it; only the edit commands work on the cell's
    // text as it is being typed.
    if (!id.startsWith(QLatin1String("ID_EDIT_")))
        ctl::endGridEdits(this);
    if (is("ID_重複起動チェックを行う")) {
        WriteIni(kMainSection, QStringLiteral("STARTCHECK"), DefStyleFile(),
                 tool && tool->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (is("ID_FILE_NEW_FOLDER")) {
        callHome("FolderCreate");
    } else if (is("ID_FILE_NEW_HYOKA")) {
        if (CloseFormAll())
            callHome("CreateData", {DatFolder(), QStringLiteral("H")});
    } else if (is("ID_FILE_NEW_MSTH01")) {
        callHome("CreateData", {MstH01Folder(), QStringLiteral("K")});
    } else if (is("ID_FILE_OPEN")) {
        if (IsListView(activeControl()))
            callActive("OpenData");
    } else if (is("ID_FOLDER_OPEN")) {
    } else if (is("ID_FOLDER_CLOSE")) {
        CloseFormAll();
    } else if (is("ID_FOLDER_CLOSEALL") || is("ID_FILE_CLOSE")) {
        backCommand();
    } else if (is("ID_FILE_SAVE") || is("ID_FILE_DOC_PRN") || is("ID_FILE_PRNSTYLE")) {
        saveActive();
    } else if (is("ID_FILE_PREVIEW") || is("ID_FILE_PRINT")) {
        printCommand(is("ID_FILE_PREVIEW") ? 1 : 0);
    } else if (is("ID_FOLDER_DATA")) {
        CloseFormAll();
    } else if (is("ID_FILE_EXPORT") || is("ID_FILE_IMPORT")) {
        if (!CloseFormAll())
            return;
        const bool lots = SameFolderText(DatFolder(), MstH01Folder());
        runRegisteredDialog(is("ID_FILE_EXPORT") ? QStringLiteral("FrmWizExport") : QStringLiteral("FrmWizImport"),
                            "Disp", {DatFolder(), lots});
        if (is("ID_FILE_IMPORT"))
            callHome("RefreshList");
    } else if (is("ID_FILE_IMPORTKOUKI")) {
        if (!CloseFormAll())
            return;
        runRegisteredDialog(QStringLiteral("FrmWizHikakuImport"), "Disp", {DatFolder(), 1});
        callHome("RefreshList");
    } else if (is("ID_FILE_STYLE")) {
        printerSetup();
    } else if (is("ID_FILE_COMPACT")) {
        mnuFileCompactDB_Click();
    } else if (is("ID_FILE_EXIT")) {
        close();
    } else if (is("ID_評価書移行") || is("ID_マスタ移行") || is("ID_標準画地マスタ移行") || is("ID_評価書設定移行")) {
        migrateCommand(is("ID_評価書移行") ? 0 : is("ID_マスタ移行") ? 1 : is("ID_標準画地マスタ移行") ? 2 : 3);
    } else if (is("ID_EDIT_COPY")) {
        QWidget* c = activeControl();
        if (c)
            CopyActiveControl(c);
    } else if (is("ID_EDIT_PASTE")) {
        pasteCommand();
    } else if (is("ID_EDIT_CUT")) {
        deleteCommand();
    } else if (is("ID_EDIT_RENAME")) {
        renameCommand();
    } else if (is("ID_EDIT_SELECT")) {
        selectAllCommand();
    } else if (is("ID_EDIT_SELECTAS")) {
        selectInvertCommand();
    } else if (is("ID_EDIT_SELECTCLA")) {
        selectClearCommand();
    } else if (is("ID_DATA_SORTACE") || is("ID_DATA_SORTDEC")) {
    } else if (is("ID_CLA_FOLDER")) {
        if (IsTreeView(activeControl()))
            callActive("FolderClear");
    } else if (is("ID_VIEW_MENUWINDOW") || is("ID_VIEW_PROPWINDOW")) {
        QWidget* active = ActiveChild();
        if (active && IsReportScreenName(FormClassName(active)))
            ShowDockForm(is("ID_VIEW_MENUWINDOW") ? QStringLiteral("frmMenu") : QStringLiteral("frmProperty"));
        else
            ui::msgBox(QStringLiteral("ここでは操作できません。"), ui::MsgIcon::Exclamation);
    } else if (is("ID_VIEW_TOOLBAR")) {
    } else if (is("ID_VIEW_STATUSBAR")) {
        status_->setVisible(!status_->isVisible());
    } else if (is("ID_TOOL_BACKUP") || is("ID_TOOL_RESTOR")) {
        backupCommand(is("ID_TOOL_BACKUP") ? 1 : 2);
    } else if (is("ID_TOOL_OPTION")) {
        frmOptions dlg(this);
        dlg.exec();
    } else if (is("ID_TOOL_MST")) {
        runRegisteredDialog(QStringLiteral("frmMst"), "ShowForm", {MstFolder(), 0, false, 0});
    } else if (is("ID_CONVERT_H") || is("ID_CONVERT_M") || is("ID_CONVERT_K")) {
        convertCommand(is("ID_CONVERT_H") ? 0 : is("ID_CONVERT_M") ? 1 : 2);
    } else if (is("ID_OUTPUT_EXCEL") || is("ID_OUTPUT_PDF") || is("ID_OUTPUT_RTF")) {
        // The file is built from the database: it must hold what the screen shows.
        if (saveActive())
            ExportReportFile(is("ID_OUTPUT_RTF")   ? ReportExportKind::Rtf
                         : is("ID_OUTPUT_PDF") ? ReportExportKind::Pdf
                                               : ReportExportKind::Excel,
                         DatFolder(), CurrentItemCode(), this);
    } else if (is("ID_Web用CSV作成")) {
        if (!CloseFormAll())
            return;
        runRegisteredDialog(QStringLiteral("frmWizExportWeb"), "Disp", {DatFolder()});
    } else if (is("ID_Web事例起動")) {
        openWebCases();
    } else if (is("ID_WINDOW_C")) {
        cascadeChildren();
    } else if (is("ID_WINDOW_H")) {
        tileChildren(Qt::Vertical);
    } else if (is("ID_WINDOW_V")) {
        tileChildren(Qt::Horizontal);
    } else if (is("ID_WINDOW_I")) {
        arrangeIcons();
    } else if (is("ID_HELP_CONTENTS") || is("ID_HELP_FIND") || is("ID_HELP_SPT")) {
    } else if (is("ID_HELP_VERSION")) {
        frmAbout about(this);
        about.exec();
    } else if (is("ID_TRASN_CLA")) {
        callActive("ClearTrash");
    } else if (is("ID_TRASH_UNDO")) {
        callActive("UndoTrash");
    } else if (is("ID_TRASH_DEL")) {
        callActive("DeleteTrash");
    } else if (is("ID_所有者一括入力") || is("ID_土地格差一括入力") || is("ID_グループ新規作成") ||
               is("ID_供用一括査定")) {
        QWidget* tree = docks_.value(QStringLiteral("frmMenu"))->widget();
        const char* method = is("ID_所有者一括入力")     ? "ShoyushaWiz"
                             : is("ID_土地格差一括入力") ? "TotiKakusaWiz"
                             : is("ID_グループ新規作成") ? "GroupWiz"
                                                         : "KyoyoWiz";
        CallFormMethod(tree, method);
    } else if (is("ID_再計算")) {
        if (ui::msgBox(QStringLiteral("すべて再計算します。\r\nよろしいですか？"), ui::MsgIcon::Question,
                       ui::MsgButtons::OkCancel) == ui::MsgResult::Ok)
            CallFormMethod(docks_.value(QStringLiteral("frmMenu"))->widget(), "ReCalc");
    } else {
        if (tool && tools_.contains(id)) {
            for (const ToolDef& t : MainToolTable())
                if (id == QString::fromUtf8(t.id) && t.kind != ToolKind::Button && t.kind != ToolKind::State)
                    return;
        }
        showUnknown(id);
    }
}

void frmMain::DispToolbar(int nTlb)
{
    QToolBar* home = bars_.value(QStringLiteral("ホームツールバー"));
    QToolBar* report = bars_.value(QStringLiteral("評価ツールバー"));
    QToolBar* lot = bars_.value(QStringLiteral("標準画地ツールバー"));
    QAction* exitTool = tools_.value(QStringLiteral("ID_FILE_EXIT"));
    QAction* backTool = tools_.value(QStringLiteral("ID_FOLDER_CLOSEALL"));
    switch (nTlb) {
    case 0:
        home->show();
        report->hide();
        lot->hide();
        backTool->setVisible(false);
        exitTool->setVisible(true);
        break;
    case 1: {
        QAction* kyoyo = tools_.value(QStringLiteral("ID_供用一括査定"));
        kyoyo->setVisible(false);
        try {
            // Set on every activation: a report another machine holds hides
            // the button, and nobody is asked or told anything for a button.
            const dao::DbLockFile::Unasked quiet;
            dao::Database db;
            if (!DatFolder().isEmpty() && OpenProjectDB(db, DatFolder(), QStringLiteral("H"), false)) {
                if (CountBukken(db, 0, 14, QString(), CurrentItemCode()) > 0)
                    kyoyo->setVisible(true);
                CloseDB(db);
            }
        } catch (const vb::VbError&) {
        }
        report->show();
        home->hide();
        lot->hide();
        exitTool->setVisible(false);
        backTool->setVisible(true);
        break;
    }
    case 2:
        lot->show();
        home->hide();
        report->hide();
        exitTool->setVisible(false);
        backTool->setVisible(true);
        break;
    default:
        break;
    }
}

void frmMain::Put_StatusBar(const QString& key, const QString& text)
{
    if (QLabel* panel = panels_.value(key))
        panel->setText(text);
}

QString frmMain::StatusText(const QString& key) const
{
    QLabel* panel = panels_.value(key);
    return panel ? panel->text() : QString();
}

void frmMain::Initialize_ProgressBar(std::int32_t lngMin, std::int32_t lngMax, std::int32_t lngValue)
{
    const int minimum = lngMin >= 0 ? lngMin : 0;
    const int maximum = lngMax > minimum ? lngMax : minimum + 1;
    const int before = progress_->value();
    progress_->setRange(minimum, maximum);
    if (lngValue <= maximum && lngValue >= minimum)
        progress_->setValue(lngValue);
    else if (before >= minimum && before <= maximum)
        progress_->setValue(before);
}

void frmMain::Update_ProgressBar()
{
    if (progress_->value() < progress_->maximum())
        progress_->setValue(progress_->value() + 1);
}

void frmMain::SetAddressBar(const QString& text)
{
    address_->setText(text);
}

void frmMain::ShowPopup(const QString& menuId)
{
    if (QMenu* menu = menus_.value(menuId))
        menu->popup(QCursor::pos());
}

void frmMain::ShowDockForm(const QString& name)
{
    QDockWidget* dock = docks_.value(name);
    if (!dock)
        return;
    // The docked windows are made when first shown and again after CloseFormAll unloaded them.
    // An unloaded one may wait for its deletion still.
    const bool empty = !dock->widget() || !LoadedForms().contains(dock->widget());
    if ((name == QLatin1String("frmProperty") || name == QLatin1String("frmMenu")) && empty
        && IsFormClassRegistered(name))
        if (QWidget* form = NewFormByName(name))
            dock->setWidget(form);
    dock->show();
}

bool frmMain::CloseFormAll() { return closeForms(true); }

bool frmMain::closeForms(bool keepHidden, bool whatever)
{
    // The report screens first, each storing what it holds: the first that
    // cannot stays, with what was typed, and the command stops there.
    if (!whatever && !LeaveReportScreens())
        return false;
    QWidget* active = ActiveChild();
    if (active) {
        const QString name = FormClassName(active);
        if (name != QStringLiteral("frmMain") && name != QStringLiteral("frmHome"))
            UnloadForm(active);
    }
    for (QDockWidget* dock : docks_)
        dock->hide();
    for (QWidget* w : LoadedForms()) {
        const QString name = FormClassName(w);
        if (name == QStringLiteral("frmMain"))
            continue;
        if (name == QStringLiteral("frmHome")) {
            w->show();
            continue;
        }
        if (keepHidden && IsFormKeptHidden(w))
            continue;
        UnloadForm(w);
    }
    return true;
}

void frmMain::backCommand()
{
    QWidget* active = ActiveChild();
    const auto isHome = [](const QWidget* w) { return FormClassName(w) == QStringLiteral("frmHome"); };
    bool onlyPickLists = true;
    for (QWidget* w : LoadedForms()) {
        const QString name = FormClassName(w);
        if (w == this || w == active || name == QStringLiteral("frmMenu") || name == QStringLiteral("frmProperty") ||
            isHome(w))
            continue;
        // A window closed out of sight (the step window, a dialog) holds no way back.
        if (!w->isVisible())
            continue;
        if (name != QStringLiteral("frmListBox")) {
            onlyPickLists = false;
            break;
        }
    }
    if (onlyPickLists || !active || isHome(active)) {
        backHome();
        return;
    }
    if (!(IsReportScreenName(FormClassName(active)) ? LeaveReportScreen(active) : UnloadForm(active)))
        return;
    // With no screen left beside the home screen the way back ends at home.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w != active && !isHome(w) && LoadedForms().contains(w))
            return;
    }
    backHome();
}

void frmMain::backHome()
{
    const ScopedFlag going(goingHome_);
    if (!CloseFormAll())
        return;
    // The report is closed as from any report: one taken over from another
    // machine is let go of too, not kept locked behind the home screen.
    DocumentSession::instance().closeItem();
    returnHome();
}

void frmMain::returnHome()
{
    QWidget* home = home_;
    if (!home)
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (sub->widget() && FormClassName(sub->widget()) == QStringLiteral("frmHome"))
                home = sub->widget();
    if (!home)
        return;
    home->show();
    auto* sub = qobject_cast<QMdiSubWindow*>(home->parentWidget());
    if (sub && mdi_->activeSubWindow() != sub) {
        sub->show();
        mdi_->setActiveSubWindow(sub);
    }
    // Activation gives the address and the toolbar; they are set here as
    // well for a home screen that was active already.
    SetAddressBar(QStringLiteral("ホーム"));
    DispToolbar(0);
}

void frmMain::pasteCommand()
{
    QWidget* active = ActiveChild();
    if (!active)
        return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        ui::msgBox(QStringLiteral("データの型が一致しません！"), ui::MsgIcon::Exclamation);
        return;
    }
    QWidget* c = activeControl();
    if (IsListView(c))
        callActive("CopyData");
    else if (IsTreeView(c))
        callActive("FolderPaste");
    else if (c)
        PasteActiveControl(c);
}

void frmMain::deleteCommand()
{
    QWidget* c = activeControl();
    if (!ActiveChild() || !c)
        return;
    if (IsTreeView(c))
        callActive("FolderDelete");
    else if (IsListView(c))
        callActive("Delete_Data");
    else
        DeleteActiveControl(c);
}

void frmMain::renameCommand()
{
    QWidget* c = activeControl();
    if (auto* tree = qobject_cast<ctl::TreeView*>(c))
        tree->startLabelEdit();
    else if (auto* list = qobject_cast<ctl::ListView*>(c))
        list->startLabelEdit();
    else if (IsTreeView(c) || IsListView(c))
        if (auto* view = qobject_cast<QAbstractItemView*>(c))
            if (view->currentIndex().isValid())
                view->edit(view->currentIndex());
}

void frmMain::selectAllCommand()
{
    try {
        QWidget* active = ActiveChild();
        if (!active)
            return;
        if (FormClassName(active) == QStringLiteral("frmHome"))
            CallFormMethod(active, "FocusList");
        QWidget* c = activeControl();
        if (!c)
            return;
        // A grid not being typed in: its current block (the cells last
        // addressed) becomes the selection and block mode ends; what it
        // copies then leaves its hidden columns out.
        auto* grid = qobject_cast<SpreadGrid*>(c);
        if (grid && !grid->isEditing()) {
            grid->setAction(spread::ActionSelectBlock);
            grid->setBlockMode(false);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(c); view && !grid) {
            view->selectAll();
        } else {
            SelectAllText(c);
        }
    } catch (...) {
    }
}

void frmMain::selectInvertCommand()
{
    QWidget* active = ActiveChild();
    if (active && FormClassName(active) == QStringLiteral("frmHome"))
        CallFormMethod(active, "FocusList");
    QWidget* c = activeControl();
    if (!IsListView(c))
        return;
    if (auto* view = qobject_cast<QAbstractItemView*>(c)) {
        QItemSelectionModel* sel = view->selectionModel();
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r)
            sel->select(model->index(r, 0), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    }
}

void frmMain::selectClearCommand()
{
    QWidget* c = activeControl();
    if (!c)
        return;
    if (auto* view = qobject_cast<QAbstractItemView*>(c)) {
        if (IsListView(c))
            view->clearSelection();
    } else {
        dropSelection(c);
    }
}

void frmMain::backupCommand(int mode)
{
    QString kind = QStringLiteral("QsQuelboHyoka");
    if (SameFolderText(DatFolder(), MstFolder()))
        kind = QStringLiteral("QsQuelboMST");
    else if (SameFolderText(DatFolder(), MstH01Folder()))
        kind = QStringLiteral("QsQuelboKOUKI");
    // A restore replaces the folder's files: a report window left open would
    // save into them, and open databases would keep the old ones. The
    // destination may be retyped in the dialog, so the master connection
    // closes for every restore.
    const bool restore = mode == 2;
    if (restore) {
        // Also the windows kept by their close box: their rows are items of
        // the files a restore replaces.
        if (!closeForms(false))
            return;
        DocumentSession::instance().closeItem();
        callHome("CloseDB_MST");
    }
    bool restored = false;
    try {
        restored = runRegisteredDialog(QStringLiteral("FrmBackupRestore"), "ShowForm", {DatFolder(), mode, kind});
    } catch (const vb::VbError& e) {
        QApplication::restoreOverrideCursor();
        ShowErrMsg(e);
    }
    if (!restore)
        return;
    try {
        callHome("OpenDB_MST");
        if (restored)
            callHome("RefreshList");
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmMain::migrateCommand(int mode)
{
    if (!CloseFormAll())
        return;
    const QString folder = mode == 0 ? DatFolder() : mode == 1 ? MstFolder() : mode == 2 ? MstH01Folder() : OptionFolder();
    if (mode == 0 && !folder.isEmpty() &&
        !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) {
        ui::msgBox(QStringLiteral("選択したフォルダには既にファイルが存在します。\r\n別のフォルダを選択してください。"),
                   ui::MsgIcon::Exclamation);
        return;
    }
    callHome("CloseDB_MST");
    runRegisteredDialog(QStringLiteral("FrmWizCnvQuelbo"), "Disp", {folder, mode});
    callHome("OpenDB_MST");
    callHome("RefreshTree");
}

void frmMain::convertCommand(int mode)
{
    if (!CloseFormAll())
        return;
    const QString folder = mode == 0 ? RootFolder() : mode == 1 ? MstFolder() : MstH01Folder();
    runRegisteredDialog(QStringLiteral("FrmWizConvert"), "Disp", {folder, mode});
    callHome("RefreshList");
}

void frmMain::openWebCases()
{
    // The service is on the maker's server, the host of the update check.
    const QString host = VersionHostUrl();
    if (host.isEmpty()) {
        ui::msgBox(QStringLiteral("Web事例サービスを起動できませんでした。\r\n接続先が設定されていません。\r\n"),
                   ui::MsgIcon::Information);
        return;
    }
    OpenWithShell(this, host + QStringLiteral("/~jirei/quelboweb/login.php"), QString());
}

void frmMain::printCommand(int mode)
{
    const QString busy = mode == 1 ? QStringLiteral("プレビューしています...") : QStringLiteral("印刷しています...");
    if (mode == 1)
        Put_StatusBar(QStringLiteral("Status"), busy);
    const QStringList ids = {QStringLiteral("ID_FILE_PREVIEW"), QStringLiteral("ID_FILE_PRINT")};
    auto enableTools = [this, &ids](bool on) {
        for (const QString& id : ids)
            if (QAction* a = tools_.value(id))
                a->setEnabled(on);
        for (QToolBar* bar : std::as_const(bars_))
            bar->repaint();
    };
    enableTools(false);
    // What the screen holds is printed, or nothing: a save that could not
    // reach the report has said why, and the command ends there.
    const bool saved = saveActive();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Put_StatusBar(QStringLiteral("Status"), busy);
    // Only a report screen prints; from any other window nothing is said.
    QWidget* active = ActiveChild();
    if (saved && active && IsReportScreenName(FormClassName(active))) {
        ui::MsgRequest ask;
        ask.text = QStringLiteral("再計算しますか？");
        ask.icon = ui::MsgIcon::Question;
        ask.buttons = ui::MsgButtons::YesNoCancel;
        const ui::MsgResult answer = ui::msgBox(ask);
        // Until the report printer installs its document there is nothing to
        // print, and nothing to recalculate for.
        if (answer != ui::MsgResult::Cancel && HasPageDocumentMaker()) {
            // A recalculation that could not have the report (it said why) prints nothing.
            QVariant recalculated;
            if (answer == ui::MsgResult::Yes)
                CallFormMethod(FindLoadedForm(QStringLiteral("frmMenu")), "ReCalc", {}, &recalculated);
            if (!recalculated.isValid() || recalculated.toBool())
                PrintHyoka(mode, DatFolder(), CurrentItemCode());
        }
    }
    enableTools(true);
    QApplication::restoreOverrideCursor();
    Put_StatusBar(QStringLiteral("Status"), QString());
}

void frmMain::mnuFileCompactDB_Click()
{
    QString folder = DatFolder();
    if (folder.isEmpty()) {
        ui::DialogRequest req;
        req.kind = ui::DialogKind::Folder;
        req.title = QStringLiteral("修復と最適化するフォルダを選択してください。");
        req.initialDir = RootFolder();
        req.parent = this;
        const ui::DialogAnswer answer = ui::runDialog(req);
        if (!answer.accepted || answer.path.isEmpty())
            return;
        folder = AddBackSlash(answer.path);
    }
    ui::MsgRequest ask;
    ask.text = QStringLiteral("指定したﾌｫﾙﾀﾞ\r\n") + folder +
               QStringLiteral("\r\nにあるﾃﾞｰﾀに対して修復と最適化を実行します。\r\nよろしいですか？");
    ask.icon = ui::MsgIcon::Question;
    ask.buttons = ui::MsgButtons::YesNo;
    ask.defaultButton = 1;
    if (ui::msgBox(ask) != ui::MsgResult::Yes)
        return;
    QString lines;
    // Names are matched in any case ("a.mdb", "b.MDB", "c.Mdb"), as the
    // folders copied from Windows hold them.
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.MDB")},
                                                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        if (name.right(4).toUpper() != QStringLiteral(".MDB"))
            continue;
        try {
            const QString path = folder + name;
            const qint64 before = QFileInfo(path).size();
            CompactDB(path);
            const qint64 after = QFileInfo(path).size();
            lines += QStringLiteral("\r\n[") + name + QStringLiteral("] ") + GroupedBytes(before) +
                     QStringLiteral("Byte-->") + GroupedBytes(after) + QStringLiteral("Byte");
        } catch (...) {
        }
    }
    ui::msgBox(folder + QStringLiteral("*.MDB\r\n修復と最適を実行しました。") + lines, ui::MsgIcon::Information);
}

void frmMain::saveDockLayout()
{
    clsIniFile ini;
    ini.Initialize(WindowPosFile());
    const QString state = QString::fromLatin1(saveState().toBase64());
    const int pieces = int((state.size() + kDockPiece - 1) / kDockPiece);
    ini.SetIniString(kDockSection, QStringLiteral("Count"), vb::Variant(QString::number(pieces)));
    for (int i = 0; i < pieces; ++i)
        ini.SetIniString(kDockSection, QStringLiteral("State%1").arg(i + 1),
                         vb::Variant(state.mid(i * kDockPiece, kDockPiece)));
}

void frmMain::restoreDockLayout()
{
    clsIniFile ini;
    ini.Initialize(WindowPosFile());
    const int pieces = ini.GetIniLong(kDockSection, QStringLiteral("Count"));
    if (pieces <= 0)
        return;
    QString state;
    for (int i = 0; i < pieces; ++i)
        state += ini.GetIniString(kDockSection, QStringLiteral("State%1").arg(i + 1));
    restoreState(QByteArray::fromBase64(state.toLatin1()));
    // Both stay hidden until a report opens.
    for (QDockWidget* dock : docks_)
        dock->hide();
}

namespace {

// What a box asked when nobody is there to answer is given.
ui::MsgResult quietAnswer(ui::MsgButtons buttons)
{
    for (const ui::MsgResult r : {ui::MsgResult::Cancel, ui::MsgResult::No, ui::MsgResult::Ok})
        for (int i = 0; i < ui::buttonCount(buttons); ++i)
            if (ui::buttonResult(buttons, i) == r)
                return r;
    return ui::buttonResult(buttons, 0);
}

}  // namespace

void frmMain::EndBySystem()
{
    if (endingBySystem_)
        return;
    endingBySystem_ = true;
    // Nobody is there to answer a box: its text goes to the standard error
    // and the answer that changes nothing is taken (Cancel, else No, else
    // the lone OK), never a default "Yes" to a delete or a replace.
    ui::setMsgPresenter([](const ui::MsgRequest& r) {
        qWarning("%s: %s", qUtf8Printable(r.caption), qUtf8Printable(r.text));
        return quietAnswer(r.buttons);
    });
    // Acted on only where the program would wait for the user: the main
    // loop with no box or dialog open is nowhere in the middle of a save.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (endQueued_)
            return;
        endQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                endQueued_ = false;
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    popup->close();
                    return;
                }
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    // A box open is answered as the presenter above answers.
                    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                        for (const auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
                            if (QAbstractButton* button = box->button(b)) {
                                button->click();
                                return;
                            }
                    }
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->reject();
                    else
                        modal->close();
                    return;
                }
                if (QThread::currentThread()->loopLevel() > 1 || closing_) {
                    // The program waits inside (a save taking the report
                    // back, a close under way): looked at again a little
                    // later, not on every wake-up this call itself causes.
                    endQueued_ = true;
                    QTimer::singleShot(100, this, [this] { endQueued_ = false; });
                    return;
                }
                close();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });
    // The main loop may be waiting already.
    dispatcher->wakeUp();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The close box is the user's command: a "No" to taking the report back
    // from another machine is asked again.
    if (!endingBySystem_)
        dao::DbLockFile::askAgain();
    if (confirmClose && !endingBySystem_ &&
        ui::msgBox(ui::programTitle() + QStringLiteral("を終了します。よろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel) != ui::MsgResult::Ok) {
        event->ignore();
        return;
    }
    closing_ = true;
    // A screen that cannot store what it holds keeps the program open, as it
    // keeps any command that leaves it; a shutdown cannot wait for it.
    if (!closeForms(false, endingBySystem_)) {
        closing_ = false;
        event->ignore();
        return;
    }
    if (home_) {
        UnloadQuietly(home_);
        home_ = nullptr;
    }
    const QString ini = DefStyleFile();
    WriteIni(kMainSection, QStringLiteral("RootFolder"), ini, RootFolder());
    WriteIni(kMainSection, QStringLiteral("DatFolder"), ini, DatFolder());
    WriteIni(kMainSection, QStringLiteral("MstFolder"), ini, MstFolder());
    // Dock states are saved for a window state that is not maximised first.
    try {
        saveDockLayout();
    } catch (...) {
    }
    SaveWindowPos(this, true);
    MarkFormUnloaded(this);
    ReleaseInstanceLock();
    event->accept();
}
