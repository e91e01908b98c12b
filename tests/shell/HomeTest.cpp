#include "ProgramFolderFixture.h"
#include "common/Clock.h"
#include "common/CsvFields.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "document/CaseNumberText.h"
#include "document/ItemRegistry.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/Compactor.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/HomeListModel.h"
#include "shell/HomeOps.h"
#include "shell/StartUp.h"
#include "shell/frmDlgNew.h"
#include "shell/frmDlgOpen.h"
#include "shell/frmDlgSQLMstH01.h"
#include "shell/frmHome.h"
#include "shell/frmMain.h"
#include "support/DamagedPages.h"
#include "support/EventWait.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

// Stand-ins for the windows a home screen opens by name.
// The standard-lot master screen as the home screen opens it.
class HomeStubLotScreen : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void ShowForm(const QString&, std::int32_t code)
    {
        shownCode = code;
        show();
    }
    static inline std::int32_t shownCode = 0;
};

class HomeStubTree : public QWidget {
    Q_OBJECT
public:
    static inline QString loadedFolder;
    static inline int loadedCode = 0;
    Q_INVOKABLE void Load_Data(const QString& folder, int code)
    {
        loadedFolder = folder;
        loadedCode = code;
    }
};

// The land-price search: answers with the condition set before.
class HomeStubLandSearch : public QWidget {
    Q_OBJECT
public:
    static inline SqlCondition answer;
    static inline bool cancelled = false;  // no answer at all, as ｷｬﾝｾﾙ gives
    static inline int calls = 0;
    Q_INVOKABLE QVariant ShowForm()
    {
        ++calls;
        return cancelled ? QVariant() : answer.toVariant();
    }
};

class HomeStubNewDialog : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline QVariantList asked;
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, const QString& name, int mode)
    {
        asked = {folder, kind, name, mode};
        return answer;
    }
};

namespace {

void homeWaitFocus(QWidget* w)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
}

struct Report {
    const char* folder;
    const char* name;
    const char* era;
    int year;
    const char* symbol;
    const char* number;
    int nodeKind;         // 2 land, 3 building, 0 none
    const char* place;
};

}  // namespace

class HomeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        stageKihon();
        root = dir.file("data") + QLatin1Char('/');
        QDir().mkpath(root);
        SetRootFolder(root);
        SetMstFolder(app + QStringLiteral("Mst"));
        SetMstH01Folder(app + QStringLiteral("MstH01"));
        QDir().mkpath(MstFolder());
        dao::Database mst;
        ASSERT_TRUE(OpenProjectDB(mst, MstFolder(), QStringLiteral("M"), true));
        if (GetMstName(mst, QStringLiteral("T_KEN"), 13, 0, QStringLiteral("F_COL2")).isEmpty())
            AddMstItem(mst, QStringLiteral("T_KEN"), 0, QStringLiteral("13"), QStringLiteral("東京都"));
        CloseDB(mst);
        const Report reports[] = {
            {"A", "甲野邸", "令和", 5, "ワ", "12", 2, "千代田区一番町"},
            {"A", "乙山's 物件", "", 0, "", "", 3, "港区"},
            {"B", "丙川", "平成", 30, "ケ", "1234567", 2, "新宿区"},
            {"C", "空の評価書", "", 0, "", "", 0, ""},
        };
        for (const Report& r : reports)
            codes << addReport(root + QString::fromLatin1(r.folder), r);
        // One item in the trash.
        const std::int32_t gone = addReport(root + QStringLiteral("C"), {"C", "捨てた物", "", 0, "", "", 2, "x"});
        MoveHyokaToTrashForTest(root + QStringLiteral("C/"), gone);
    }

    void TearDown() override
    {
        Clock::reset();
        ProgramFolderTest::TearDown();
    }

    // A standard lot in the standard-lot master: its kind, prefecture and address.
    std::int32_t addLot(const char* name, int kbn, const char* ken, const char* address)
    {
        dao::Database db;
        EXPECT_TRUE(OpenProjectDB(db, MstH01Folder(), QStringLiteral("K"), true));
        const std::int32_t code = CreateNewHyoka(db, QStringLiteral("K"), QString::fromUtf8(name));
        db.execute(QStringLiteral("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, F_KEN, "
                                  "F_ADDRESS) VALUES (?, ?, 1, ?, ?, ?)"),
                   {vb::Variant(GetNewCode(db, QStringLiteral("T_HYOJUN"))), vb::Variant(code),
                    vb::Variant(std::int16_t(kbn)), vb::Variant(QString::fromUtf8(ken)),
                    vb::Variant(QString::fromUtf8(address))});
        CloseDB(db);
        return code;
    }

    static void MoveHyokaToTrashForTest(const QString& folder, std::int32_t code)
    {
        HomeRow row;
        row.icon = QStringLiteral("ID_HYOKA");
        row.code = code;
        row.sub = {QStringLiteral("評価書"), folder, QString()};
        ASSERT_TRUE(HomeOps::MoveToTrash(row));
    }

    std::int32_t addReport(const QString& folder, const Report& r)
    {
        dao::Database db;
        EXPECT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        const std::int32_t code = CreateNewHyoka(db, QStringLiteral("H"), QString::fromUtf8(r.name));
        db.execute(QStringLiteral("UPDATE T_HYODAI SET F_JIKEN_NENGO = ?, F_JIKEN_NEN = ?, F_JIKEN_KIGO = ?, "
                                  "F_JIKEN_NO = ?, F_HYOKA_NENGO = ?, F_HYOKA_NEN = ?, F_HYOKA_TUKI = ?, "
                                  "F_HYOKA_HI = ? WHERE F_LINK_CODE = ?"),
                   {vb::Variant(QString::fromUtf8(r.era)), vb::Variant(std::int32_t(r.year)),
                    vb::Variant(QString::fromUtf8(r.symbol)), vb::Variant(QString::fromUtf8(r.number)),
                    vb::Variant(QStringLiteral("令和")), vb::Variant(std::int32_t(6)), vb::Variant(std::int16_t(4)),
                    vb::Variant(std::int16_t(1)), vb::Variant(code)});
        if (r.nodeKind != 0) {
            const std::int32_t node = GetNewCode(db, QStringLiteral("T_TREE"));
            db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE) VALUES (?, ?, ?)"),
                       {vb::Variant(node), vb::Variant(code), vb::Variant(std::int16_t(r.nodeKind))});
            const QString table = r.nodeKind == 2 ? QStringLiteral("T_TOTI") : QStringLiteral("T_TATE");
            db.execute(QStringLiteral("INSERT INTO ") + table +
                           QStringLiteral(" (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SHOZAI) VALUES (?, ?, ?, ?)"),
                       {vb::Variant(GetNewCode(db, table)), vb::Variant(code), vb::Variant(node),
                        vb::Variant(QString::fromUtf8(r.place))});
        }
        CloseDB(db);
        return code;
    }

    // The main window with the home screen, and stubs for what it opens.
    frmHome* showHome()
    {
        RegisterShellForms();
        RegisterForm(QStringLiteral("frmMenu"), [] { return new HomeStubTree; });
        RegisterForm(QStringLiteral("frmH00"), [] { return new QWidget; });
        RegisterForm(QStringLiteral("frmDlgNew"), [] { return new HomeStubNewDialog; });
        main = new frmMain;
        main->confirmClose = false;
        main->resize(1200, 800);
        main->ShowForm();
        QApplication::processEvents();
        return qobject_cast<frmHome*>(main->HomeForm());
    }

    // A click on the tool's button in the main window's toolbar.
    void clickTool(const char* id)
    {
        QAction* tool = main->Tool(QString::fromLatin1(id));
        ASSERT_NE(tool, nullptr) << id;
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            if (QWidget* b = bar->widgetForAction(tool); b && b->isVisible()) {
                mouse::click(b);
                return;
            }
        ADD_FAILURE() << "no toolbar shows " << id;
    }
    // The focus a click gives a view (a click sent to a widget gives none).
    static void clickFocus(QAbstractItemView* view)
    {
        view->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 100 && QApplication::focusWidget() != view; ++i)
            QCoreApplication::processEvents();
    }
    // A click on a node of a tree, where it shows.
    static void clickNode(ctl::TreeView* tree, const QString& key)
    {
        QTreeWidgetItem* n = tree->node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        tree->scrollToItem(n);
        clickFocus(tree);
        mouse::click(tree->viewport(), tree->visualItemRect(n).center());
    }
    // A click on a row of a list, where it shows; a double click opens it.
    static void clickRow(ctl::ListView* list, QTreeWidgetItem* row, bool twice = false)
    {
        list->scrollToItem(row);
        clickFocus(list);
        const QPoint at = list->visualItemRect(row).center();
        if (twice)
            mouse::doubleClick(list->viewport(), at);
        else
            mouse::click(list->viewport(), at);
    }
    // 名前の変更 on what was clicked last, then the new name typed over the
    // old one and Enter.
    void renameTyping(const QString& text)
    {
        main->Tool(QStringLiteral("ID_EDIT_RENAME"))->trigger();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no name editor has the focus";
        keys::press(Qt::Key_A, Qt::ControlModifier, QString(), editor);
        keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), editor);
        keys::type(text, editor);
        keys::enter(editor);
        // The editor hands its text on once Enter has gone through the event loop.
        const QPointer<QLineEdit> open(editor);
        for (int i = 0; i < 100 && open && open->isVisible(); ++i)
            QApplication::processEvents();
    }
    // A window's button by its caption; the test fails without one.
    static QPushButton* buttonOf(QWidget& window, const char* caption)
    {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption))
                return b;
        ADD_FAILURE() << "no button " << caption;
        return new QPushButton(&window);  // clicked, it does nothing
    }
    // A click on a check box or an option button, on its indicator.
    static void clickBox(QWidget* box) { mouse::click(box, QPoint(6, box->height() / 2)); }
    // Replaces a box's text with what is typed.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        ASSERT_TRUE(keys::focus(box));
        keys::press(Qt::Key_A, Qt::ControlModifier, QString(), box);
        keys::type(text, box);
    }

    QStringList names(const frmHome* home) const
    {
        QStringList out;
        for (int i = 1; i <= home->List()->itemCount(); ++i)
            out << home->List()->itemAt(i)->text(0);
        return out;
    }

    QString root;
    QList<std::int32_t> codes;
    frmMain* main = nullptr;
};

// The left pane opens at its stored width (twips) and writes it back unchanged.
TEST_F(HomeTest, TheLeftPaneOpensAtItsStoredWidth)
{
    WriteIni(QStringLiteral("frmHome"), QStringLiteral("LeftPainWidth"), defStyle(), QStringLiteral("4335"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    QWidget* left = home->findChild<QWidget*>(QStringLiteral("LeftPane"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width(), 289);
    main->close();
    EXPECT_EQ(iniValue(QStringLiteral("frmHome"), QStringLiteral("LeftPainWidth")), QStringLiteral("4335"));
}

// At the left pane's default width every field and caption of the two search
// panes stands whole, none over another: the date rows' boxes do not cover
// their 「年」「月」「日」 captions.
TEST_F(HomeTest, TheSearchPanesShowEveryFieldWholeAtTheDefaultWidth)
{
    WriteIni(QStringLiteral("frmHome"), QStringLiteral("LeftPainWidth"), defStyle(), QStringLiteral("4335"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    for (int pane : {2, 3}) {
        SCOPED_TRACE(pane);
        mouse::click(home->paneButton(pane));
        QWidget* shown = nullptr;
        for (QWidget* w : home->findChildren<QWidget*>())
            if (auto* stack = qobject_cast<QStackedWidget*>(w); stack && stack->currentIndex() == pane)
                shown = stack->currentWidget();
        ASSERT_NE(shown, nullptr);
        QList<QWidget*> parts;
        for (QWidget* w : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                parts << w;
        ASSERT_GT(parts.size(), 5);
        for (int i = 0; i < parts.size(); ++i) {
            const QRect a = parts[i]->geometry();
            const QString an = parts[i]->objectName().isEmpty() ? parts[i]->property("text").toString() : parts[i]->objectName();
            EXPECT_GE(a.left(), 0) << an.toStdString();
            EXPECT_LE(a.right(), shown->width() - 1) << an.toStdString();
            for (int j = i + 1; j < parts.size(); ++j) {
                const QString bn = parts[j]->objectName().isEmpty() ? parts[j]->property("text").toString() : parts[j]->objectName();
                EXPECT_FALSE(a.intersects(parts[j]->geometry())) << an.toStdString() << " / " << bn.toStdString();
            }
        }
    }
}

TEST_F(HomeTest, EachFolderKindListsItsLayoutAndRows)
{
    HomeListModel m;
    m.setLayout(HomeFolderKind::Data);
    m.ListDataFolder(root + QStringLiteral("A"));
    ASSERT_EQ(m.rows().size(), 2);
    const HomeRow& first = m.rows()[0];
    EXPECT_EQ(m.columnCount(), 9);
    EXPECT_EQ(first.subItem(2), root + QStringLiteral("A/"));
    EXPECT_EQ(first.subItem(7), first.subItem(2));
    EXPECT_EQ(first.subItem(8), first.subItem(3));
    EXPECT_EQ(first.subItem(5), QStringLiteral("令和 5年ワ第    12号"));
    EXPECT_EQ(first.subItem(6), QStringLiteral("令和 6年 4月 1日"));
    EXPECT_EQ(m.rows()[1].subItem(5), QString());  // no case data
    // A number of six or more characters stands unchanged.
    EXPECT_EQ(CaseNumberText(QStringLiteral("平成"), 30, QStringLiteral("ケ"), QStringLiteral("1234567")),
              QStringLiteral("平成30年ケ第1234567号"));

    m.clear();
    m.setLayout(HomeFolderKind::Trash);
    m.ListTrash();
    ASSERT_EQ(m.rows().size(), 1);
    EXPECT_EQ(m.rows()[0].name, QStringLiteral("捨てた物"));
    EXPECT_EQ(m.rows()[0].subItem(2), root + QStringLiteral("C/"));
    EXPECT_FALSE(m.rows()[0].subItem(3).isEmpty());

    m.clear();
    m.setLayout(HomeFolderKind::Master);
    m.ListMasterFolder(MstFolder());
    EXPECT_GT(m.rows().size(), 100);
    EXPECT_EQ(m.rows()[0].subItem(1), QStringLiteral("マスタ"));

    // A folder without a database lists nothing.
    m.clear();
    m.setLayout(HomeFolderKind::Data);
    QDir().mkpath(root + QStringLiteral("D"));
    m.ListDataFolder(root + QStringLiteral("D"));
    EXPECT_TRUE(m.rows().isEmpty());
    for (auto [kind, count] : {std::pair{HomeFolderKind::Master, 4}, std::pair{HomeFolderKind::Trash, 4},
                               std::pair{HomeFolderKind::StandardLot, 11}, std::pair{HomeFolderKind::Root, 9}})
        EXPECT_EQ(int(HomeListModel::Layout(kind).size()), count);
}

TEST_F(HomeTest, WindowListsReselectsLastIdOpensReportsButNotTrashRows)
{
    SetDatFolder(root + QStringLiteral("A"));
    WriteIni(QStringLiteral("frmHome"), QStringLiteral("LastID"), defStyle(), QString::number(codes[1]));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(names(home), (QStringList{QStringLiteral("甲野邸"), QStringLiteral("乙山's 物件")}));
    ASSERT_EQ(home->List()->selectedItems().size(), 1);
    EXPECT_EQ(home->List()->currentItem()->text(0), QStringLiteral("乙山's 物件"));
    EXPECT_EQ(home->FilterCombo()->currentIndex(), 1);
    home->grab().save(QStringLiteral("/tmp/frmHome.png"));

    // The trash: its row never opens.
    clickNode(home->FolderTree(), TrashFolder());
    ASSERT_EQ(home->List()->itemCount(), 1);
    clickRow(home->List(), home->List()->itemAt(1), true);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(HomeStubTree::loadedCode, 0);

    // The root lists nothing and hides the list.
    clickNode(home->FolderTree(), RootFolder());
    EXPECT_FALSE(home->List()->isVisible());

    // Opening a report hides the home screen and has the tree window load it.
    clickNode(home->FolderTree(), root + QStringLiteral("B"));
    clickRow(home->List(), home->List()->itemAt(1), true);
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(HomeStubTree::loadedCode, codes[2]);
    EXPECT_EQ(HomeStubTree::loadedFolder, root + QStringLiteral("B/"));
    EXPECT_EQ(CurrentItemCode(), codes[2]);
    EXPECT_EQ(iniValue(QStringLiteral("frmHome"), QStringLiteral("LastID")), QString::number(codes[2]));
    main->CloseFormAll();
    EXPECT_TRUE(home->isVisible());
}

// A right click in the folder tree shows the menu of the folder that is
// selected and listed, not of the one under the pointer, and none while the
// trash is selected.
TEST_F(HomeTest, ARightClickInTheFolderTreeKeepsTheListedFolderSelected)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ctl::TreeView* tree = home->FolderTree();
    const QString a = root + QStringLiteral("A");
    ASSERT_EQ(ctl::TreeView::key(tree->selectedNode()), a);
    const QStringList listed = names(home);

    QTreeWidgetItem* b = tree->node(root + QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    mouse::rightClickThroughWindow(tree->viewport(), tree->visualItemRect(b).center());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("ID_EDIT"));
    popup->close();
    EXPECT_EQ(ctl::TreeView::key(tree->selectedNode()), a);
    EXPECT_EQ(names(home), listed);

    // Over the list: the list's menu, or the trash's while the trash is listed.
    ctl::ListView* list = home->List();
    mouse::rightClickThroughWindow(list->viewport(), list->visualItemRect(list->itemAt(1)).center());
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("ID_LIST"));
    popup->close();
    clickNode(tree, TrashFolder());
    // The trash selected, the tree offers no menu, wherever the click.
    mouse::rightClickThroughWindow(tree->viewport(), tree->visualItemRect(b).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(ctl::TreeView::key(tree->selectedNode()), TrashFolder());
    mouse::rightClickThroughWindow(list->viewport(), list->visualItemRect(list->itemAt(1)).center());
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("ID_TRASH"));
    popup->close();
}

TEST_F(HomeTest, FolderOperationsAndTheirRefusals)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ctl::TreeView* tree = home->FolderTree();
    tree->selectNode(tree->node(root + QStringLiteral("A")));
    main->Dispatch(QStringLiteral("ID_FILE_NEW_FOLDER"));
    tree->selectNode(tree->node(root + QStringLiteral("A")));
    main->Dispatch(QStringLiteral("ID_FILE_NEW_FOLDER"));
    EXPECT_TRUE(QDir(root + QStringLiteral("A/新しいフォルダ")).exists());
    EXPECT_TRUE(QDir(root + QStringLiteral("A/新しいフォルダ1")).exists());
    EXPECT_EQ(DatFolder(), root + QStringLiteral("A/新しいフォルダ1/"));

    const struct {
        QString node;
        void (frmHome::*op)();
        const char* text;
    } refusals[] = {
        {TrashFolder(), &frmHome::FolderCreate, "マスタ保管／ごみ箱フォルダの下位にはフォルダは作成できません。"},
        {RootFolder(), &frmHome::FolderDelete, "このフォルダは削除できません。"},
        {MstFolder(), &frmHome::FolderClear, "このフォルダは削除できません。"},
        {TrashFolder(), &frmHome::FolderPaste, "このフォルダには貼り付けはできません。"},
    };
    QApplication::clipboard()->setText(root + QStringLiteral("B"));
    for (const auto& r : refusals) {
        boxes.clear();
        tree->selectNode(tree->node(r.node));
        (home->*r.op)();
        ASSERT_EQ(boxes.count(), 1) << r.text;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(r.text));
    }
    // Pasting a folder twice.
    tree->selectNode(tree->node(root + QStringLiteral("C")));
    home->FolderPaste();
    tree->selectNode(tree->node(root + QStringLiteral("C")));
    home->FolderPaste();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("C/コピー～B/QsHyoka.mdb")));
    EXPECT_TRUE(QDir(root + QStringLiteral("C/コピー～1B")).exists());

    // Renaming to an existing sibling is refused; a fixed folder never renames.
    ASSERT_TRUE(keys::showActive(main));
    boxes.clear();
    clickNode(tree, root + QStringLiteral("A"));
    renameTyping(QStringLiteral("B"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Bは既に存在するので指定できません。"));
    EXPECT_EQ(tree->node(root + QStringLiteral("A"))->text(0), QStringLiteral("A"));
    clickNode(tree, TrashFolder());
    renameTyping(QStringLiteral("X"));
    EXPECT_EQ(tree->node(TrashFolder())->text(0), QStringLiteral("ごみ箱"));
    EXPECT_TRUE(QDir(TrashFolder()).exists());
    clickNode(tree, root + QStringLiteral("C"));
    renameTyping(QStringLiteral("C2"));
    for (int i = 0; i < 100 && !tree->node(root + QStringLiteral("C2")); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(QDir(root + QStringLiteral("C2")).exists());
    EXPECT_NE(tree->node(root + QStringLiteral("C2")), nullptr);
    EXPECT_EQ(DatFolder(), root + QStringLiteral("C2/"));

    // Creating items: refusals, then a cancelled and an accepted dialog.
    const struct {
        QString folder;
        const char* kind;
        const char* text;
    } createRefusals[] = {{RootFolder(), "H", "このフォルダは、データフォルダではないので、新規作成できません。"},
                          {TrashFolder(), "K", "このフォルダは、データフォルダではないので、新規作成できません。"},
                          {MstFolder(), "H", "マスタ保管フォルダには、データは作成できません。"}};
    for (const auto& r : createRefusals) {
        boxes.clear();
        home->CreateData(r.folder, QString::fromLatin1(r.kind));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(r.text));
    }
    HomeStubNewDialog::answer.clear();
    home->CreateData(root + QStringLiteral("B"), QStringLiteral("H"));
    EXPECT_EQ(HomeStubNewDialog::asked.value(2).toString(), QStringLiteral("新しい評価書"));
    HomeListModel m;
    m.ListDataFolder(root + QStringLiteral("B"));
    EXPECT_EQ(m.rows().size(), 1);
    HomeStubNewDialog::answer = QStringLiteral("新規");
    home->CreateData(root + QStringLiteral("B"), QStringLiteral("H"));
    m.clear();
    m.ListDataFolder(root + QStringLiteral("B"));
    EXPECT_EQ(m.rows().size(), 2);
    EXPECT_FALSE(home->isVisible());  // the new report opened
}

TEST_F(HomeTest, TrashMoveRestoreIntoADeletedFolderDeleteAndEmpty)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    home->List()->selectAll();
    boxes.answer(ui::MsgResult::Ok);
    home->Delete_Data();
    EXPECT_EQ(boxes.last().text, QStringLiteral("選択中のデータをごみ箱へ移動します。よろしいですか？"));
    EXPECT_EQ(home->List()->itemCount(), 0);
    QDir(root + QStringLiteral("A")).removeRecursively();

    clickNode(home->FolderTree(), TrashFolder());
    ASSERT_EQ(home->List()->itemCount(), 3);
    // Restore the two rows that came from the deleted folder.
    for (int i = 1; i <= 3; ++i)
        home->List()->itemAt(i)->setSelected(home->List()->itemAt(i)->text(1 + 1).endsWith(QStringLiteral("/A/")));
    boxes.answer(ui::MsgResult::Ok);
    home->UndoTrash();
    EXPECT_EQ(boxes.last().text, QStringLiteral("選択中のデータを元の場所へ戻します。よろしいですか？"));
    EXPECT_EQ(home->List()->itemCount(), 1);
    EXPECT_NE(home->FolderTree()->node(root + QStringLiteral("A")), nullptr);
    HomeListModel m;
    m.ListDataFolder(root + QStringLiteral("A"));
    EXPECT_EQ(m.rows().size(), 2);

    boxes.clear();
    home->List()->clearSelection();
    home->DeleteTrash();
    EXPECT_EQ(boxes.last().text, QStringLiteral("削除したいデータが選択されていないか存在しません。"));
    boxes.answer(ui::MsgResult::Ok);
    main->Dispatch(QStringLiteral("ID_TRASN_CLA"));
    EXPECT_EQ(home->List()->itemCount(), 0);
    m.clear();
    m.ListTrash();
    EXPECT_TRUE(m.rows().isEmpty());
}

TEST_F(HomeTest, SearchesBindWhatIsTyped)
{
    HomeListModel m;
    auto search = [&](const ReportSearchFields& f) {
        m.clear();
        m.SearchReports(root, f, QString(), true);
        QStringList out;
        for (const HomeRow& r : m.rows())
            out << r.name;
        out.sort();
        return out;
    };
    ReportSearchFields both;
    both.landPlace = QStringLiteral("千代田");
    both.buildingPlace = QStringLiteral("港");
    EXPECT_TRUE(search(both).isEmpty());
    ReportSearchFields land;
    land.landPlace = QStringLiteral("千代田");
    EXPECT_EQ(search(land), QStringList{QStringLiteral("甲野邸")});
    // Every report has its root node.
    ReportSearchFields kinds;
    kinds.byContent = false;
    EXPECT_EQ(search(kinds).size(), 4);
    kinds.kinds = {3};
    EXPECT_EQ(search(kinds), QStringList{QStringLiteral("乙山's 物件")});
    m.filter = 2;
    EXPECT_TRUE(search(kinds).isEmpty());
    m.filter = 1;
    // Typed "'", "%" and "_" match themselves.
    ReportSearchFields place;
    place.landPlace = QStringLiteral("%");
    EXPECT_TRUE(search(place).isEmpty());
    SqlCondition byName;
    byName.addContains(QStringLiteral("F_KEY"), QStringLiteral("'s"));
    m.clear();
    m.ListDataFolder(root + QStringLiteral("A"), byName);
    ASSERT_EQ(m.rows().size(), 1);
    EXPECT_EQ(m.rows()[0].name, QStringLiteral("乙山's 物件"));

    // The window: no location, and a master search that leaves the filter on masters.
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    mouse::click(home->paneButton(2));
    typeInto(home->searchPlace(), root + QStringLiteral("nowhere"));
    mouse::click(home->searchStartButton(0));
    EXPECT_EQ(boxes.last().text, QStringLiteral("場所が指定されていないか存在しません。"));
    mouse::click(home->paneButton(3));
    ctl::ImEdit* title = home->searchField(QStringLiteral("masterTitle"));
    ASSERT_TRUE(keys::focus(title));
    keys::type(QStringLiteral("県"), title);
    mouse::click(home->searchStartButton(1));
    EXPECT_EQ(home->FilterCombo()->currentIndex(), 2);
    EXPECT_GT(home->List()->itemCount(), 0);
    mouse::click(home->paneButton(2));
    typeInto(home->searchPlace(), root);
    if (!home->searchSubFolders()->isChecked())
        clickBox(home->searchSubFolders());
    mouse::click(home->searchStartButton(0));
    EXPECT_EQ(home->List()->itemCount(), 0);
}

TEST_F(HomeTest, LandPriceSearchGivesItsTermsInOrder)
{
    frmDlgSQLMstH01 dlg;
    dlg.prepare();
    dlg.kindChoice()->setCurrentIndex(0);
    dlg.field(QStringLiteral("kenCode"))->setText(QStringLiteral("13"));
    dlg.enterField(QStringLiteral("kenCode"));
    EXPECT_EQ(dlg.field(QStringLiteral("kenName"))->text(), QStringLiteral("東京都"));
    dlg.field(QStringLiteral("address"))->setText(QStringLiteral("千代田"));
    dlg.show();
    dlg.grab().save(QStringLiteral("/tmp/frmDlgSQLMstH01.png"));
    dlg.pressSearch();
    const SqlCondition c = SqlCondition::fromVariant(dlg.result());
    ASSERT_EQ(c.terms().size(), 3);
    EXPECT_EQ(c.terms()[0].column, QStringLiteral("T_HYOJUN.F_JIREI_KBN"));
    EXPECT_EQ(c.terms()[0].value.toInt(), 0);
    EXPECT_EQ(c.terms()[1].value.toString(), QStringLiteral("東京都"));
    EXPECT_EQ(c.terms()[2].op, QStringLiteral("LIKE"));
    EXPECT_EQ(c.whereText(), QStringLiteral("T_HYOJUN.F_JIREI_KBN = ? AND T_HYOJUN.F_KEN = ? AND T_HYOJUN.F_ADDRESS LIKE ? ESCAPE '!'"));
    EXPECT_EQ(c.params()[2].toString(), QStringLiteral("%千代田%"));
    // Nothing filled: 検索開始 answers with an empty condition (every lot),
    // ｷｬﾝｾﾙ with no answer at all.
    for (const char* button : {"検索開始(&G)", "ｷｬﾝｾﾙ"}) {
        frmDlgSQLMstH01 empty;
        QTimer::singleShot(0, &empty, [&] { mouse::click(buttonOf(empty, button)); });
        const QVariant answer = empty.ShowForm();
        EXPECT_EQ(answer.isValid(), QByteArray(button) == "検索開始(&G)") << button;
        EXPECT_TRUE(SqlCondition::fromVariant(answer).isEmpty()) << button;
    }
}

TEST_F(HomeTest, PickListsOfTheSearchFieldsAndTheEnterOrder)
{
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    home->SelectPane(2);
    home->grab().save(QStringLiteral("/tmp/frmHomeSearch.png"));
    PickListOwner* pick = home->PickList();
    // By field: the master it lists, "" for none.
    const struct {
        const char* field;
        const char* table;
    } cases[] = {{"caseEra", "T_WAREKI"},       {"caseEraCode", "T_WAREKI"},  {"caseYear", ""},
                 {"caseSymbol", "T_JIKEN_KIGO"}, {"caseNo", ""},              {"evalEra", "T_WAREKI"},
                 {"evalEraCode", "T_WAREKI"},    {"evalMonth", ""},           {"landPlace", "T_ADDRESS"},
                 {"siteRight", "T_SIKITI_SHURUI"}, {"landCategory", "T_TIMOKU"}, {"buildingPlace", "T_ADDRESS"},
                 {"use", "T_YOTO"},              {"owner", ""}};
    for (const auto& c : cases) {
        QWidget* f = home->searchField(QString::fromLatin1(c.field));
        f->setFocus();
        homeWaitFocus(f);
        const bool listed = *c.table != 0;
        EXPECT_EQ(pick->CurrentField(), listed ? f : nullptr) << c.field;
        EXPECT_EQ(pick->List()->isVisible(), listed) << c.field;
        if (listed) {
            EXPECT_EQ(pick->List()->model().Table(), QString::fromLatin1(c.table)) << c.field;
        }
    }

    // Enter in an era code fills the era at that place in the master's list and moves on to it.
    auto* code = home->searchField(QStringLiteral("evalEraCode"));
    code->setFocus();
    homeWaitFocus(code);
    code->setText(QStringLiteral("2"));
    keys::enter();
    EXPECT_EQ(home->searchField(QStringLiteral("evalEra"))->text(), QStringLiteral("平成"));
    EXPECT_EQ(QApplication::focusWidget(), home->searchField(QStringLiteral("evalEra")));
    // Up moves into the list; a choice goes into the field and the focus moves on.
    keys::press(Qt::Key_Up);
    homeWaitFocus(pick->List()->list());
    pick->List()->list()->setListIndex(0);
    pick->List()->Choose();
    EXPECT_EQ(home->searchField(QStringLiteral("evalEra"))->text(), pick->List()->model().Items().value(0));
    homeWaitFocus(home->searchField(QStringLiteral("evalYear")));
    EXPECT_EQ(QApplication::focusWidget(), home->searchField(QStringLiteral("evalYear")));
    EXPECT_FALSE(pick->List()->isVisible());
}

// The mouse resting on a search field shows its hint, as the window system
// asks the widget under the mouse for one; "" for a field without a hint.
TEST_F(HomeTest, SearchFieldsShowTheirHintsAsToolTips)
{
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    home->SelectPane(2);
    const struct {
        const char* field;
        const char* hint;
    } cases[] = {
        {"landPlace", ""},
        {"buildingPlace", ""},
        {"owner", ""},
        {"caseEra", "【和暦】　リストから選択もしくは文字入力"},
        {"caseEraCode", "【年号コード】　リストから選択もしくはコード入力"},
        {"caseYear", "【和暦年号】　和暦で数値入力"},
        {"caseSymbol", "【事件記号】　リスト選択もしくは文字入力"},
        {"caseNo", "【事件番号】　数値入力"},
        {"evalEra", "【和暦】　リストから選択もしくは文字入力"},
        {"evalEraCode", "【年号コード】　リストから選択もしくはコード入力"},
        {"evalYear", "【和暦年号】　和暦で数値入力"},
        {"evalMonth", "【月】　月を数値入力"},
        {"evalDay", "【日】　日を数値入力"},
        {"siteRight", "【敷地権】　リスト選択もしくは内容を文字入力もしくはリストから選択"},
        {"landCategory", "【地目】　内容を文字入力もしくはリストから選択"},
        {"use", "【用途】　内容を文字入力もしくはリストから選択"},
    };
    // A tip hidden goes on its own timer; wait until it is gone.
    auto tipGone = [] {
        QToolTip::hideText();
        QDeadlineTimer limit(10000);
        while (QToolTip::isVisible() && !limit.hasExpired())
            waitForEvents();
        return !QToolTip::isVisible();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Neighbouring hints differ, so only a field without one needs the
        // last tip gone first.
        const bool hinted = *c.hint != 0;
        if (!hinted) {
            ASSERT_TRUE(tipGone());
        }
        QWidget* f = home->searchField(QString::fromLatin1(c.field));
        ASSERT_TRUE(f->isVisible());
        const QPoint at = f->rect().center();
        QWidget* under = f->childAt(at) ? f->childAt(at) : f;
        const QPoint local = under->mapFrom(f, at);
        QHelpEvent hover(QEvent::ToolTip, local, under->mapToGlobal(local));
        QApplication::sendEvent(under, &hover);
        EXPECT_EQ(QToolTip::isVisible(), hinted);
        EXPECT_EQ(QToolTip::text().toStdString(), c.hint);
    }
    EXPECT_TRUE(tipGone());
}

TEST_F(HomeTest, LandPriceDialogListsFollowTheKindAndThePrefecture)
{
    {
        dao::Database mst;
        ASSERT_TRUE(OpenProjectDB(mst, MstFolder(), QStringLiteral("M"), false));
        AddMstItem(mst, QStringLiteral("T_SHIKU"), 13, QStringLiteral("101"), QStringLiteral("千代田区"));
        AddMstItem(mst, QStringLiteral("T_HYOJUN_NO"), 13, QStringLiteral("千代田"), QString());
        CloseDB(mst);
    }
    frmDlgSQLMstH01 dlg;
    dlg.prepare();
    ASSERT_TRUE(keys::showActive(&dlg));
    PickListOwner* pick = dlg.PickList();
    auto focusOn = [&](const char* name) {
        QWidget* f = dlg.field(QString::fromLatin1(name));
        dlg.kindChoice()->setFocus();  // the owner only follows a field it does not serve yet
        homeWaitFocus(dlg.kindChoice());
        f->setFocus();
        homeWaitFocus(f);
    };
    const struct {
        int kind;
        const char* ken;
        const char* field;
        const char* table;  // "" for no list
        int rows;
    } cases[] = {{-1, "13", "pointLabel", "", 0},         {0, "13", "pointLabel", "T_HYOJUN_NO", 1},
                 {2, "13", "pointLabel", "", 0},          {0, "", "sikuCode", "T_SHIKU", 0},
                 {0, "13", "sikuCode", "T_SHIKU", 1},     {0, "13", "year", "", 0}};
    for (const auto& c : cases) {
        dlg.kindChoice()->setCurrentIndex(c.kind);
        dlg.field(QStringLiteral("kenCode"))->setText(QString::fromLatin1(c.ken));
        focusOn(c.field);
        const bool listed = *c.table != 0;
        EXPECT_EQ(pick->List()->isVisible(), listed) << c.field << c.kind;
        if (listed) {
            EXPECT_EQ(pick->List()->model().Table(), QString::fromLatin1(c.table)) << c.field;
            EXPECT_EQ(pick->List()->model().Items().size(), c.rows) << c.field << c.ken;
        }
    }
    // A choice in a code field writes the code, fills the name and moves on.
    pick->List()->list()->setListIndex(0);
    focusOn("sikuCode");
    pick->List()->Choose();
    EXPECT_EQ(dlg.field(QStringLiteral("sikuCode"))->text(), QStringLiteral("101"));
    EXPECT_EQ(dlg.field(QStringLiteral("sikuName"))->text(), QStringLiteral("千代田区"));
    homeWaitFocus(dlg.field(QStringLiteral("sikuName")));
    EXPECT_EQ(QApplication::focusWidget(), dlg.field(QStringLiteral("sikuName")));
    // Enter walks the fields in order and keeps the dialog open.
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), dlg.field(QStringLiteral("address")));
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(HomeTest, OpenDialogListsLotsAndWantsARow)
{
    const std::int32_t lot = addLot("公示地", 0, "東京都", "千代田区");
    addLot("調査地", 1, "大阪府", "北区");
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new HomeStubLandSearch; });
    // A cancelled first search opens with an empty list; 開く then asks for a row.
    HomeStubLandSearch::answer = SqlCondition();
    HomeStubLandSearch::cancelled = true;
    frmDlgOpen cancelled;
    QTimer::singleShot(0, &cancelled, [&] {
        EXPECT_EQ(cancelled.list()->itemCount(), 0);
        mouse::click(buttonOf(cancelled, "開く(&O)"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("データが選択されていません。"));
        EXPECT_TRUE(cancelled.isVisible());
        mouse::click(buttonOf(cancelled, "ｷｬﾝｾﾙ"));
    });
    EXPECT_EQ(cancelled.ShowForm(MstH01Folder(), QStringLiteral("K")), 0);
    HomeStubLandSearch::cancelled = false;
    // A search with no field filled lists every lot.
    frmDlgOpen everyLot;
    QTimer::singleShot(0, &everyLot, [&] {
        EXPECT_EQ(everyLot.list()->itemCount(), 2);
        mouse::click(buttonOf(everyLot, "ｷｬﾝｾﾙ"));
    });
    EXPECT_EQ(everyLot.ShowForm(MstH01Folder(), QStringLiteral("K")), 0);

    HomeStubLandSearch::answer = SqlCondition();
    HomeStubLandSearch::answer.add(QStringLiteral("T_HYOJUN.F_KEN"), QStringLiteral("="), QStringLiteral("東京都"));
    frmDlgOpen dlg;
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.list()->itemCount(), 1);
        QTreeWidgetItem* row = dlg.list()->itemAt(1);
        if (!row)
            return dlg.pressCancel();
        EXPECT_EQ(row->text(0), QStringLiteral("公示地"));
        EXPECT_EQ(row->text(2), QStringLiteral("公示"));
        EXPECT_EQ(row->text(5), AddBackSlash(MstH01Folder()));
        dlg.grab().save(QStringLiteral("/tmp/frmDlgOpen.png"));
        clickRow(dlg.list(), row);
        mouse::click(buttonOf(dlg, "開く(&O)"));
    });
    EXPECT_EQ(dlg.ShowForm(MstH01Folder(), QStringLiteral("H")), lot);
}

TEST_F(HomeTest, OpenDialogsHighlightedRowIsTheOneItOpens)
{
    const std::int32_t lot = addLot("公示地", 0, "東京都", "千代田区");
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new HomeStubLandSearch; });
    HomeStubLandSearch::answer = SqlCondition();
    HomeStubLandSearch::answer.add(QStringLiteral("T_HYOJUN.F_KEN"), QStringLiteral("="), QStringLiteral("東京都"));
    // 開く clicked, or reached with the keys: Enter in the list goes on to the
    // name box and presses no button; Enter on 開く opens (not 公基検索...).
    for (const bool enter : {false, true}) {
        frmDlgOpen dlg;
        bool highlightedIsSelected = false;
        bool nameShown = false;
        QTimer::singleShot(0, &dlg, [&] {
            // The user tabs from the name into the list: its only row shows as current...
            dlg.nameField()->setFocus();
            homeWaitFocus(dlg.nameField());
            keys::press(Qt::Key_Tab);
            ctl::ListView* list = dlg.list();
            EXPECT_EQ(QApplication::focusWidget(), list);
            QTreeWidgetItem* row = list->itemAt(1);
            EXPECT_EQ(list->currentItem(), row);
            highlightedIsSelected = row && row->isSelected();
            nameShown = row ? dlg.nameField()->text() == row->text(0) : false;
            dlg.grab().save(QStringLiteral("%1/frmDlgOpen_one_row.png").arg(QDir::tempPath()));
            // ...and 開く opens it.
            if (enter) {
                keys::enter(list);
                EXPECT_EQ(QApplication::focusWidget(), dlg.nameField());
                EXPECT_TRUE(dlg.isVisible());
                QWidget* open = buttonOf(dlg, "開く(&O)");
                keys::focus(open);
                keys::enter(open);
            } else
                mouse::click(buttonOf(dlg, "開く(&O)"));
            if (dlg.isVisible())
                dlg.pressCancel();
        });
        EXPECT_EQ(dlg.ShowForm(MstH01Folder(), QStringLiteral("K")), lot) << enter;
        EXPECT_TRUE(highlightedIsSelected);
        EXPECT_TRUE(nameShown) << "the name box shows the row reached by keys";
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(HomeTest, RenamingARowActsOnTheRowsOwnFolder)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    // A search over every folder: the row of B shares its code with a report of A.
    mouse::click(home->paneButton(2));
    typeInto(home->searchPlace(), root);
    if (!home->searchSubFolders()->isChecked())
        clickBox(home->searchSubFolders());
    mouse::click(home->searchStartButton(0));
    QTreeWidgetItem* rowB = nullptr;
    for (int i = 1; i <= home->List()->itemCount(); ++i)
        if (home->List()->itemAt(i)->text(0) == QStringLiteral("丙川"))
            rowB = home->List()->itemAt(i);
    ASSERT_NE(rowB, nullptr);
    ASSERT_EQ(codes[2], codes[0]);
    // Names CheckItemName refuses cancel the edit and change nothing.
    for (const char* bad : {"", "a,b", "a$b"}) {
        boxes.clear();
        clickRow(home->List(), rowB);
        renameTyping(QString::fromUtf8(bad));
        EXPECT_EQ(boxes.count(), 1) << bad;
        EXPECT_EQ(rowB->text(0), QStringLiteral("丙川")) << bad;
    }
    clickRow(home->List(), rowB);
    renameTyping(QStringLiteral("丙川改"));
    EXPECT_EQ(rowB->text(0), QStringLiteral("丙川改"));
    HomeListModel m;
    m.ListDataFolder(root + QStringLiteral("B"));
    EXPECT_EQ(m.rows().value(0).name, QStringLiteral("丙川改"));
    m.clear();
    m.ListDataFolder(root + QStringLiteral("A"));
    EXPECT_EQ(m.rows().value(0).name, QStringLiteral("甲野邸"));
}

TEST_F(HomeTest, PasteOfCopiedRowsByFolderKind)
{
    const std::int32_t lot = addLot("公示地", 0, "東京都", "千代田区");
    auto line = [](const char* icon, std::int32_t code, const char* name, const QString& folder) {
        return JoinCsvFields({QString::fromLatin1(icon), QString::number(code), QString::fromUtf8(name),
                              QStringLiteral("評価書"), folder, QStringLiteral("2024/01/01 00:00:00")});
    };
    const QString text = QStringList({line("ID_HYOKA", codes[0], "甲野邸", root + QStringLiteral("A/")),
                                     QStringLiteral("\"broken,line"),
                                     QStringLiteral("ID_HYOKA,1,short"),
                                     line("ID_MSTH01", lot, "公示地", AddBackSlash(MstH01Folder())),
                                     QStringLiteral("ID_HYOKA,x,a,b,c")})
                             .join(QStringLiteral("\r\n"));
    const struct {
        QString folder;
        const char* kind;  // what the folder's database of that kind gains
        QStringList names;
    } cases[] = {
        {root + QStringLiteral("B"), "H", {QStringLiteral("甲野邸")}},
        {MstH01Folder(), "K", {QStringLiteral("公示地1")}},
        {RootFolder(), "H", {}},
        {TrashFolder(), "H", {}},
        {MstFolder(), "K", {}},
    };
    for (const auto& c : cases) {
        const QList<HomeRow> rows = HomeOps::PasteRows(text, c.folder);
        QStringList names;
        for (const HomeRow& r : rows) {
            names << r.name;
            EXPECT_EQ(r.subItem(2), AddBackSlash(c.folder));
            EXPECT_TRUE(HomeOps::ItemExists(c.folder, QString::fromLatin1(c.kind), r.code)) << r.name.toStdString();
        }
        EXPECT_EQ(names, c.names) << c.folder.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(AddBackSlash(RootFolder()) + QStringLiteral("QsHyoka.mdb")));

    // Through the window: the pasted row joins the list of the folder.
    SetDatFolder(root + QStringLiteral("C"));
    frmHome* home = showHome();
    QApplication::clipboard()->setText(text);
    home->FocusList();
    main->Dispatch(QStringLiteral("ID_EDIT_PASTE"));
    EXPECT_EQ(names(home), (QStringList{QStringLiteral("空の評価書"), QStringLiteral("甲野邸")}));
}

TEST_F(HomeTest, FolderClearAsksAboutSubFolders)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    const struct {
        ui::MsgResult answer;
        bool filesGone;
        bool subGone;
    } cases[] = {{ui::MsgResult::Cancel, false, false},
                 {ui::MsgResult::No, true, false},
                 {ui::MsgResult::Yes, true, true}};
    const QString folder = root + QStringLiteral("E");
    for (const auto& c : cases) {
        QDir().mkpath(folder + QStringLiteral("/sub"));
        QFile f(folder + QStringLiteral("/file.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        home->RefreshTree();
        home->FolderTree()->selectNode(home->FolderTree()->node(folder));
        boxes.clear();
        // The question, then the confirmations of the deletion.
        boxes.answer({c.answer, ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes});
        home->FolderClear();
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.requests().first().text,
                  QStringLiteral("このフォルダ内にはサブフォルダが存在します。\r\nサブフォルダを削除してもよろしいですか？"));
        EXPECT_EQ(!QFileInfo::exists(folder + QStringLiteral("/file.txt")), c.filesGone) << int(c.answer);
        EXPECT_EQ(!QDir(folder + QStringLiteral("/sub")).exists(), c.subGone) << int(c.answer);
        EXPECT_TRUE(QDir(folder).exists());
    }
}

TEST_F(HomeTest, HistoryListsFromEachNodesStartDate)
{
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    // Update times of the reports of A and B.
    const struct {
        const char* folder;
        std::int32_t code;
        const char* update;
    } stamps[] = {{"A", codes[0], "2024/05/20 09:00:00"},
                  {"A", codes[1], "2024/05/19 23:59:59"},
                  {"B", codes[2], "2024/04/01 00:00:00"},
                  {"C", codes[3], "2023/12/31 00:00:00"}};
    for (const auto& st : stamps) {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, root + QString::fromLatin1(st.folder), QStringLiteral("H"), false));
        db.execute(QStringLiteral("UPDATE T_PROPATY SET F_UPDATE = ? WHERE F_CODE = ?"),
                   {vb::Variant(QString::fromLatin1(st.update)), vb::Variant(st.code)});
        CloseDB(db);
    }
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    home->historyPlace()->setText(root);
    home->historySubFolders()->setChecked(true);
    const struct {
        const char* node;
        int rows;
    } cases[] = {{"今日中", 1}, {"昨日中", 2}, {"一週間以内", 2}, {"１ヶ月以内", 2}, {"１ヶ月以上", 4}};
    ctl::TreeView* tree = home->HistoryTree();
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    for (const auto& c : cases) {
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == QString::fromUtf8(c.node))
                node = tree->topLevelItem(i);
        ASSERT_NE(node, nullptr) << c.node;
        home->HistoryClick(ctl::TreeView::key(node));
        EXPECT_EQ(home->List()->itemCount(), c.rows) << c.node;
    }
    EXPECT_EQ(ctl::TreeView::key(tree->topLevelItem(1)), QStringLiteral("2024/05/19 00:00:00"));
    EXPECT_EQ(ctl::TreeView::key(tree->topLevelItem(5)), QStringLiteral("2024/04/20 00:00:00"));
}

TEST_F(HomeTest, DetailSearchListsTheStandardLotsItFinds)
{
    addLot("公示地", 0, "東京都", "千代田区");
    addLot("調査地", 1, "大阪府", "北区");
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new HomeStubLandSearch; });
    // Cancelled: the standard-lot folder shows no rows, 詳細検索... is offered.
    HomeStubLandSearch::answer = SqlCondition();
    HomeStubLandSearch::cancelled = true;
    HomeStubLandSearch::calls = 0;
    clickNode(home->FolderTree(), MstH01Folder());
    EXPECT_EQ(HomeStubLandSearch::calls, 1);
    EXPECT_EQ(home->List()->itemCount(), 0);
    EXPECT_FALSE(home->detailButton()->isHidden());
    // A search with no field filled lists every lot.
    HomeStubLandSearch::cancelled = false;
    mouse::click(home->detailButton());
    EXPECT_EQ(home->List()->itemCount(), 2);
    // A condition lists the matching lots and is kept for the next listing.
    HomeStubLandSearch::answer.add(QStringLiteral("T_HYOJUN.F_JIREI_KBN"), QStringLiteral("="), 1);
    mouse::click(home->detailButton());
    EXPECT_EQ(names(home), QStringList{QStringLiteral("調査地")});
    EXPECT_EQ(home->List()->itemAt(1)->text(4), QStringLiteral("調査"));
    home->RefreshList();
    EXPECT_EQ(HomeStubLandSearch::calls, 3);
    EXPECT_EQ(names(home), QStringList{QStringLiteral("調査地")});
    // A later cancel leaves the list as it was.
    HomeStubLandSearch::cancelled = true;
    mouse::click(home->detailButton());
    EXPECT_EQ(names(home), QStringList{QStringLiteral("調査地")});
    HomeStubLandSearch::cancelled = false;
    clickNode(home->FolderTree(), root + QStringLiteral("A"));
    EXPECT_TRUE(home->detailButton()->isHidden());
}

TEST_F(HomeTest, NewDialogByModeKindAndName)
{
    const struct {
        int mode;
        const char* kind;
        const char* typed;  // typed before 保存/新規作成; nullptr cancels
        const char* title;
        const char* ok;
        const char* type;
        const char* answer;
        int boxes;
    } cases[] = {{2, "K", "地点1", "保存", "保存(&S)", "標準画地ﾏｽﾀ", "地点1", 0},
                 {1, "K", "地点2", "新規作成", "新規作成(&N)", "標準画地ﾏｽﾀ", "地点2", 0},
                 {0, "H", "a,b", "新規作成", "新規作成(&N)", "評価書", "", 1},
                 {3, "H", "", "新規作成", "新規作成(&N)", "評価書", "", 1},
                 {1, "H", nullptr, "新規作成", "新規作成(&N)", "評価書", "", 0}};
    for (const auto& c : cases) {
        frmDlgNew dlg;
        boxes.clear();
        QTimer::singleShot(0, &dlg, [&] {
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(dlg.okButton()->text(), QString::fromUtf8(c.ok));
            // The kind it makes is the list's current, highlighted entry; a
            // click on the dimmed one, or an arrow key, changes nothing.
            ctl::ListView* kinds = dlg.kindList();
            const QString kind = QString::fromLatin1(c.kind);
            const QString other = kind == QLatin1String("K") ? QStringLiteral("H") : QStringLiteral("K");
            const auto current = [kinds] { return ctl::ListView::key(kinds->currentItem()); };
            EXPECT_EQ(current(), kind) << c.mode;
            EXPECT_TRUE(kinds->item(kind)->isSelected());
            EXPECT_FALSE(kinds->item(other)->isSelected());
            mouse::click(kinds->viewport(), kinds->visualItemRect(kinds->item(other)).center());
            if (keys::focus(kinds))
                keys::press(other == QLatin1String("K") ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, QString(), kinds);
            EXPECT_EQ(current(), kind) << c.mode;
            EXPECT_TRUE(kinds->item(kind)->isSelected());
            EXPECT_EQ(dlg.typeLabel()->text(), QString::fromUtf8(c.type));
            if (c.mode == 2)
                dlg.grab().save(QStringLiteral("/tmp/frmDlgNew.png"));
            if (c.typed) {
                keys::focus(dlg.nameField());
                keys::press(Qt::Key_A, Qt::ControlModifier, QString(), dlg.nameField());
                keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), dlg.nameField());
                keys::type(QString::fromUtf8(c.typed), dlg.nameField());
                mouse::click(dlg.okButton());
                // A refused name: the next key mends it.
                if (c.boxes)
                    EXPECT_EQ(QApplication::focusWidget(), dlg.nameField()) << c.mode;
            }
            if (dlg.isVisible())  // a refused name keeps the dialog open
                mouse::click(dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel")));
        });
        EXPECT_EQ(dlg.ShowForm(root, QString::fromLatin1(c.kind), QStringLiteral("提案"), c.mode),
                  QString::fromUtf8(c.answer))
            << c.mode;
        EXPECT_EQ(boxes.count(), c.boxes) << c.mode;
    }
}

// Esc, with the focus in the name, is ｷｬﾝｾﾙ: no name, so nothing is created.
// The close box still hands back the name the dialog holds.
TEST_F(HomeTest, NewDialogEscapeCancelsAndTheCloseBoxKeepsTheName)
{
    const struct {
        bool escape;
        const char* answer;
    } cases[] = {{true, ""}, {false, "提案"}};
    for (const auto& c : cases) {
        frmDlgNew dlg;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.nameField()->setFocus();
            homeWaitFocus(dlg.nameField());
            if (c.escape)
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), dlg.nameField());
            else
                dlg.close();
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dlg.pressCancel();
            }
        });
        EXPECT_EQ(dlg.ShowForm(root, QStringLiteral("H"), QStringLiteral("提案"), 1), QString::fromUtf8(c.answer))
            << c.escape;
        EXPECT_EQ(boxes.count(), 0);
    }
}

// The new dialog's button looks like the default one only where Enter
// presses it: not while the name, whose Enter moves on, has the focus; on
// the button itself it does.
TEST_F(HomeTest, TheNewDialogShowsNoDefaultButtonWhereEnterDoesNotPressIt)
{
    frmDlgNew dlg;
    bool stayed = false;
    QTimer::singleShot(0, &dlg, [&] {
        QPushButton* ok = dlg.okButton();
        ASSERT_TRUE(keys::focus(dlg.nameField()));
        EXPECT_FALSE(ok->isDefault()) << "drawn as the default while the name has the focus";
        keys::enter(dlg.nameField());
        stayed = dlg.isVisible();
        ASSERT_TRUE(keys::focus(ok));
        EXPECT_TRUE(ok->isDefault());
        ASSERT_TRUE(keys::focus(dlg.nameField()));
        EXPECT_FALSE(ok->isDefault());
        mouse::click(dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel")));
    });
    dlg.ShowForm(root, QStringLiteral("H"), QStringLiteral("提案"), 1);
    EXPECT_TRUE(stayed);
}

// The name column holds 60 characters: the dialog's name box and the home
// list's rename take no more, however much is typed.
TEST_F(HomeTest, ANameBoxTakesNoMoreThanTheNameColumn)
{
    const QString typed = QString(300, QChar(0x3042));  // あ
    frmDlgNew dlg;
    QTimer::singleShot(0, &dlg, [&] {
        keys::press(Qt::Key_A, Qt::ControlModifier, QString(), dlg.nameField());
        keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), dlg.nameField());
        keys::type(typed, dlg.nameField());
        EXPECT_EQ(dlg.nameField()->text().size(), 60);
        mouse::click(dlg.okButton());
    });
    EXPECT_EQ(dlg.ShowForm(root, QStringLiteral("H"), QStringLiteral("提案"), 1), typed.left(60));

    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ctl::ListView* list = home->List();
    ASSERT_GE(list->itemCount(), 1);
    list->setCurrentItem(list->itemAt(1));
    list->startLabelEdit(list->itemAt(1));
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    keys::type(typed, editor);
    EXPECT_EQ(editor->text().size(), 60);
}

// A report database that is no database: one box says so, not two.
TEST_F(HomeTest, CreatingInAFolderWithABrokenDatabaseShowsOneBox)
{
    const QString broken = root + QStringLiteral("Broken");
    ASSERT_TRUE(QDir().mkpath(broken));
    {
        QFile garbage(broken + QStringLiteral("/QsHyoka.mdb"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    // The folder chosen in the home screen, whose listing has told once already.
    SetDatFolder(broken);
    frmHome* home = showHome();
    HomeStubNewDialog::asked.clear();
    HomeStubNewDialog::answer = QStringLiteral("新規");
    boxes.clear();
    main->Dispatch(QStringLiteral("ID_FILE_NEW_HYOKA"));
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(HomeStubNewDialog::asked.isEmpty());  // no name asked for a database that did not open
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(DatFolder(), broken + QLatin1Char('/'));
}

TEST(CsvFields, QuotedFieldsSurviveAndBrokenLinesDoNotParse)
{
    const QStringList fields = {QStringLiteral("ID_HYOKA"), QStringLiteral("5"), QStringLiteral("a,b"),
                                QStringLiteral("say \"hi\""), QStringLiteral("/data/x,y/")};
    QStringList back;
    ASSERT_TRUE(SplitCsvLine(JoinCsvFields(fields), back));
    EXPECT_EQ(back, fields);
    EXPECT_EQ(JoinCsvFields({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a,b"));
    for (const char* bad : {"\"open,1", "\"a\"b,2"})
        EXPECT_FALSE(SplitCsvLine(QString::fromUtf8(bad), back)) << bad;
}

#include "HomeTest.moc"

// A standard lot opened from the home screen: its screen keeps toolbar 2
// (戻る shown, 終了 hidden); its close box brings the home screen back in
// mode 0, as 戻る does.
TEST_F(HomeTest, AStandardLotsScreenKeepsItsToolbarAndItsCloseBoxGoesHome)
{
    const std::int32_t lot = addLot("公示地", 0, "東京都", "千代田区");
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    RegisterForm(QStringLiteral("frmMstH01"), [] { return new HomeStubLotScreen; });
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new HomeStubLandSearch; });
    HomeStubLandSearch::answer = SqlCondition();
    HomeStubLandSearch::answer.add(QStringLiteral("T_HYOJUN.F_JIREI_KBN"), QStringLiteral("="), 0);
    for (const char* way : {"close box", "戻る"}) {
        SCOPED_TRACE(way);
        clickNode(home->FolderTree(), MstH01Folder());
        ASSERT_GE(home->List()->itemCount(), 1);
        clickRow(home->List(), home->List()->itemAt(1), true);
        QApplication::processEvents();
        EXPECT_EQ(HomeStubLotScreen::shownCode, lot);
        EXPECT_FALSE(home->isVisible());
        QWidget* screen = main->ActiveChild();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(FormClassName(screen), QStringLiteral("frmMstH01"));
        EXPECT_TRUE(main->Tool(QStringLiteral("ID_FOLDER_CLOSEALL"))->isVisible());
        EXPECT_FALSE(main->Tool(QStringLiteral("ID_FILE_EXIT"))->isVisible());

        if (QByteArray(way) == "close box")
            main->MdiArea()->activeSubWindow()->close();
        else
            main->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
        // The window goes as the event loop would take it, then what its going sets off.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmMstH01")));
        EXPECT_TRUE(home->isVisible());
        EXPECT_EQ(main->ActiveChild(), home);
        EXPECT_TRUE(main->Tool(QStringLiteral("ID_FILE_EXIT"))->isVisible());
        EXPECT_FALSE(main->Tool(QStringLiteral("ID_FOLDER_CLOSEALL"))->isVisible());
    }
    HomeStubLandSearch::answer = SqlCondition();
}

// The standard-lot folder comes back without a search held: after its new
// lot's screen is closed by 戻る, and as the program closes with the screen
// open. Neither was asked for, so neither opens the search dialog.
TEST_F(HomeTest, AStandardLotFolderShownAgainAsksForNoSearch)
{
    addLot("公示地", 0, "東京都", "千代田区");
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    RegisterForm(QStringLiteral("frmMstH01"), [] { return new HomeStubLotScreen; });
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new HomeStubLandSearch; });
    HomeStubLandSearch::calls = 0;
    HomeStubLandSearch::cancelled = true;
    HomeStubNewDialog::answer = QStringLiteral("新しい地点");
    for (const char* way : {"戻る", "program closed"}) {
        SCOPED_TRACE(way);
        clickTool("ID_FILE_NEW_MSTH01");
        QApplication::processEvents();
        ASSERT_TRUE(IsFormLoaded(QStringLiteral("frmMstH01")));
        EXPECT_EQ(AddBackSlash(DatFolder()), AddBackSlash(MstH01Folder()));
        if (QByteArray(way) == "戻る") {
            main->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            EXPECT_TRUE(home->isVisible());
            EXPECT_EQ(home->List()->itemCount(), 0);
            EXPECT_FALSE(home->detailButton()->isHidden());
            // A search that finds every lot is held for the close below.
            HomeStubLandSearch::cancelled = false;
            mouse::click(home->detailButton());
            EXPECT_EQ(HomeStubLandSearch::calls, 1);
            HomeStubLandSearch::calls = 0;
            EXPECT_EQ(home->List()->itemCount(), 2);
        } else {
            // The home screen comes back as the program closes: the held
            // search is not run again for a list nobody will see.
            int listed = 0;
            QObject::connect(home->List()->model(), &QAbstractItemModel::rowsInserted, [&] { ++listed; });
            main->close();
            QApplication::processEvents();
            EXPECT_EQ(listed, 0);
        }
        EXPECT_EQ(HomeStubLandSearch::calls, 0);
    }
    HomeStubLandSearch::cancelled = false;
    HomeStubNewDialog::answer.clear();
}

// The trash shares the data folders' widths; its last column, stretched to
// the list's edge, does not hand that width on, so every column of a data
// folder keeps its width after a visit to the trash.
TEST_F(HomeTest, DataFolderColumnsKeepTheirWidthsAfterTheTrash)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    QApplication::processEvents();
    const auto widths = [home] {
        QList<int> out;
        for (int i = 0; i < home->List()->columnCount(); ++i)
            out << home->List()->columnWidth(i);
        return out;
    };
    const QList<int> before = widths();
    ASSERT_GT(before.size(), 4);
    clickNode(home->FolderTree(), TrashFolder());
    QApplication::processEvents();
    clickNode(home->FolderTree(), root + QStringLiteral("B"));
    QApplication::processEvents();
    const QList<int> after = widths();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i + 1 < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    // The stored widths hold no stretched width either.
    const QStringList stored = iniValue(QStringLiteral("frmHome"), QStringLiteral("lvwListColWidthTrash")).split(',');
    ASSERT_GE(stored.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored[i].toInt(), qRound(before[i] * 15.0)) << i;
}

// A click on a column's header sorts the list by that column; a second click
// reverses the order, and the header shows which way.
TEST_F(HomeTest, AHeaderClickSortsTheListAndASecondReversesIt)
{
    addReport(root + QStringLiteral("A"), {"A", "山田邸", "", 0, "", "", 2, "x"});
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ctl::ListView& list = *home->List();
    ASSERT_TRUE(list.isVisible());
    const QString ko = QStringLiteral("甲野邸"), otsu = QStringLiteral("乙山's 物件"), yama = QStringLiteral("山田邸");
    ASSERT_EQ(names(home), (QStringList{ko, otsu, yama}));
    mouse::clickSection(list.header(), 0);
    EXPECT_EQ(names(home), (QStringList{otsu, yama, ko}));
    EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_ACE"));
    mouse::clickSection(list.header(), 0);
    EXPECT_EQ(names(home), (QStringList{ko, yama, otsu}));
    EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_DEC"));
    EXPECT_FALSE(list.headerItem()->icon(0).isNull()) << "the header shows no sort picture";
    // Another column sorts ascending and takes the picture over.
    mouse::clickSection(list.header(), 1);
    EXPECT_EQ(SortColumnOf(list), 1);
    EXPECT_EQ(ColumnPictureOf(list, 0), QString());
    EXPECT_EQ(ColumnPictureOf(list, 1), QStringLiteral("ID_ACE"));
}

// フォルダ作成 opens the name editor of the new folder: what is typed then
// names the folder, on disk and in the tree.
TEST_F(HomeTest, ANewFolderTakesTheNameTypedAfterIt)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    ctl::TreeView* tree = home->FolderTree();
    clickNode(tree, root + QStringLiteral("B"));
    clickTool("ID_FILE_NEW_FOLDER");
    ASSERT_TRUE(QDir(root + QStringLiteral("B/新しいフォルダ")).exists());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no name editor has the focus";
    EXPECT_EQ(editor->text(), QStringLiteral("新しいフォルダ"));
    keys::type(QStringLiteral("Kaisha2024"));
    keys::enter();
    // The tree is read again once the edit has ended.
    const QString renamed = root + QStringLiteral("B/Kaisha2024");
    for (int i = 0; i < 100 && !tree->node(renamed); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(QDir(renamed).exists());
    EXPECT_FALSE(QDir(root + QStringLiteral("B/新しいフォルダ")).exists());
    QTreeWidgetItem* node = tree->node(renamed);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("Kaisha2024"));
    EXPECT_EQ(tree->selectedNode(), node);
    EXPECT_EQ(DatFolder(), renamed + QLatin1Char('/'));
    EXPECT_EQ(home->searchPlace()->text(), renamed + QLatin1Char('/'));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Some other program's database under the report database's name (a
// migrated sample, say) holds no report: its folder lists nothing and tells
// nothing, and a search over it goes on to the folders after it. A report
// database that fails to read still tells.
TEST_F(HomeTest, AForeignDatabaseIsPassedOverQuietlyButADamagedReportDatabaseTells)
{
    const QString foreign = root + QStringLiteral("Foreign");
    ASSERT_TRUE(QDir().mkpath(foreign + QStringLiteral("/Inner")));
    {
        dao::Database db = dao::Database::create(foreign + QStringLiteral("/QsHyoka.mdb"));
        db.execute(QStringLiteral("CREATE TABLE Customers (CustomerID TEXT PRIMARY KEY, CompanyName TEXT)"));
        db.execute(QStringLiteral("INSERT INTO Customers VALUES (?, ?)"),
                   {vb::Variant(QStringLiteral("ALFKI")), vb::Variant(QStringLiteral("Alfreds"))});
    }
    addReport(foreign + QStringLiteral("/Inner"), {"Foreign/Inner", "丁村", "", 0, "", "", 2, "x"});
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    boxes.clear();

    // 種別検索 with サブフォルダ from the data root.
    mouse::click(home->paneButton(2));
    typeInto(home->searchPlace(), root);
    clickBox(home->kindOption());
    ASSERT_TRUE(home->kindOption()->isChecked());
    if (!home->searchSubFolders()->isChecked())
        clickBox(home->searchSubFolders());
    ASSERT_TRUE(home->searchSubFolders()->isChecked());
    mouse::click(home->searchStartButton(0));
    QStringList found = names(home);
    found.sort();
    QStringList all = {QStringLiteral("甲野邸"), QStringLiteral("乙山's 物件"), QStringLiteral("丙川"),
                       QStringLiteral("空の評価書"), QStringLiteral("丁村")};
    all.sort();
    EXPECT_EQ(found, all);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // The folder itself lists nothing, quietly.
    mouse::click(home->paneButton(0));
    clickNode(home->FolderTree(), foreign);
    EXPECT_EQ(DatFolder(), foreign + QLatin1Char('/'));
    EXPECT_EQ(home->List()->itemCount(), 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // A report database whose tree table is gone: the search tells.
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, root + QStringLiteral("B"), QStringLiteral("H"), false));
        db.execute(QStringLiteral("DROP TABLE T_TREE"));
        CloseDB(db);
    }
    mouse::click(home->paneButton(2));
    typeInto(home->searchPlace(), root + QStringLiteral("B"));
    mouse::click(home->searchStartButton(0));
    EXPECT_GE(boxes.count(), 1);
    EXPECT_EQ(home->List()->itemCount(), 0);
}


// A report database with one index page overwritten with noise (every row
// still readable through its tables): its folder, clicked, is repaired
// quietly, lists its report, which opens; the damaged bytes stay beside it.
TEST_F(HomeTest, AReportDatabaseWithADamagedIndexPageIsRepairedAndListed)
{
    const QString file = root + QStringLiteral("B/QsHyoka.mdb");
    int page = 0;
    const QHash<QString, int> roots = damaged::rootPages(file);
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it.key().startsWith(QStringLiteral("T_HYODAI.")))
            page = it.value();
    ASSERT_GT(page, 0);
    ASSERT_TRUE(damaged::overwritePage(file, page));
    const QByteArray before = fileContents(file);
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    boxes.clear();

    clickNode(home->FolderTree(), root + QStringLiteral("B"));
    EXPECT_EQ(DatFolder(), root + QStringLiteral("B/"));
    EXPECT_EQ(names(home), QStringList{QStringLiteral("丙川")});
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fileContents(file + QStringLiteral(".damaged")), before);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("B/QsHyoka.000")));
    ASSERT_EQ(home->List()->itemCount(), 1);
    clickRow(home->List(), home->List()->itemAt(1), true);
    EXPECT_EQ(HomeStubTree::loadedCode, codes[2]);
    main->CloseFormAll();
}

namespace {

// What the main window shows while a repair or compaction is midway, taken
// by the work's step hook (which takes no state of its own): at its first
// step an update of the watched window is asked for, at the later one what
// the main window shows and how many paints came since.
struct MidWork {
    static inline QWidget* watched = nullptr;
    static inline int first = 0;
    static inline int later = 0;
    static inline int paints = 0;
    static inline bool updateAsked = false;
    static inline QString status;
    static inline bool waitPointer = false;
    static inline int paintsSinceAsked = -1;

    static QString statusText()
    {
        const QLabel* label = frmMain::instance()->findChild<QLabel*>(QStringLiteral("Status"));
        return label ? label->text() : QString();
    }
    static void watch(QWidget* window, int firstStep, int laterStep);
    static void atStep(int step)
    {
        if (step == first) {
            paints = 0;
            updateAsked = true;
            watched->update();
        } else if (step == later) {
            paintsSinceAsked = paints;
            status = statusText();
            waitPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        }
    }
    // Once the work is over: the notice was up midway and the windows were
    // drawn; now the status bar is as it was, the pointer the user's own.
    static void expectShown(const QString& notice, const QString& statusBefore)
    {
        ASSERT_TRUE(updateAsked);
        EXPECT_TRUE(status.startsWith(notice)) << status.toStdString();
        EXPECT_TRUE(waitPointer);
        EXPECT_GE(paintsSinceAsked, 1);
        EXPECT_EQ(statusText(), statusBefore);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

class PaintCount : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == MidWork::watched && event->type() == QEvent::Paint)
            ++MidWork::paints;
        return false;
    }
};

void MidWork::watch(QWidget* window, int firstStep, int laterStep)
{
    static PaintCount counter;
    window->installEventFilter(&counter);
    watched = window;
    first = firstStep;
    later = laterStep;
    updateAsked = false;
    paintsSinceAsked = -1;
    status.clear();
    waitPointer = false;
}

}  // namespace

// A report whose repair takes long: while it runs, the busy pointer and the
// status bar name the report being repaired, and the windows are drawn (an
// update asked for after the repair began is painted before it ends).
TEST_F(HomeTest, ARepairShowsItsNoticeAndKeepsTheWindowsDrawn)
{
    const QString file = root + QStringLiteral("B/QsHyoka.mdb");
    int page = 0;
    const QHash<QString, int> roots = damaged::rootPages(file);
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it.key().startsWith(QStringLiteral("T_HYODAI.")))
            page = it.value();
    ASSERT_GT(page, 0);
    ASSERT_TRUE(damaged::overwritePage(file, page));
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    const QString before = MidWork::statusText();
    MidWork::watch(home, 1, 3);
    dao::Compactor::setRepairStepHook(&MidWork::atStep);
    const auto unhook = qScopeGuard([] { dao::Compactor::setRepairStepHook(nullptr); });
    boxes.clear();

    clickNode(home->FolderTree(), root + QStringLiteral("B"));
    EXPECT_EQ(names(home), QStringList{QStringLiteral("丙川")});
    MidWork::expectShown(QStringLiteral("データベース 'QsHyoka.mdb' を修復しています..."), before);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A sound report compacted by the main window's repair command: while the
// copy is made and checked, the busy pointer and the status bar name the
// report being compacted, and the windows are drawn (an update asked for as
// the copy began is painted before it is checked).
TEST_F(HomeTest, ACompactionShowsItsNoticeAndKeepsTheWindowsDrawn)
{
    SetDatFolder(root + QStringLiteral("B"));
    frmHome* home = showHome();
    ASSERT_NE(home, nullptr);
    const QString before = MidWork::statusText();
    MidWork::watch(home, 1, 2);
    dao::Compactor::setCompactStepHook(&MidWork::atStep);
    const auto unhook = qScopeGuard([] { dao::Compactor::setCompactStepHook(nullptr); });
    boxes.clear();
    boxes.answer(ui::MsgResult::Yes);

    main->Dispatch(QStringLiteral("ID_FILE_COMPACT"));  // on no bar or menu: reached by its name alone
    MidWork::expectShown(QStringLiteral("データベース 'QsHyoka.mdb' を最適化しています..."), before);
    // The command's question and its outcome are the only boxes.
    ASSERT_EQ(boxes.count(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("[QsHyoka.mdb] "))) << boxes.texts()[1].toStdString();
}

// Each check box and option button of the home window's panes, stretched
// wider than its caption, takes a click in the blank part beside it.
TEST_F(HomeTest, ChoiceControlsTakeAClickBesideTheirCaption)
{
    SetDatFolder(root + QStringLiteral("A"));
    frmHome* home = showHome();
    ASSERT_TRUE(keys::showActive(main));
    int stretched = 0;
    for (int pane : {1, 2, 3}) {
        mouse::click(home->paneButton(pane));
        for (QAbstractButton* b : home->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !(qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                || b->width() - 4 <= b->sizeHint().width() || (qobject_cast<QRadioButton*>(b) && b->isChecked()))
                continue;
            ++stretched;
            const bool was = b->isChecked();
            mouse::click(b, QPoint(b->width() - 4, b->height() / 2));
            EXPECT_NE(b->isChecked(), was) << b->text().toStdString();
        }
    }
    EXPECT_GE(stretched, 3);
}
