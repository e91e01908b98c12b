#include "ProgramFolderFixture.h"
#include "common/CsvFields.h"
#include "common/widgets/FormCalls.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/HomeListModel.h"
#include "shell/HomeOps.h"
#include "shell/StartUp.h"
#include "shell/frmDlgSQLMstH01.h"
#include "shell/frmHome.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

// Stand-ins for the windows a home screen opens by name.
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
    EXPECT_EQ(HomeListModel::CaseNumberText(QStringLiteral("平成"), 30, QStringLiteral("ケ"), QStringLiteral("1234567")),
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
    home->FolderClick(TrashFolder());
    ASSERT_EQ(home->List()->itemCount(), 1);
    home->List()->itemAt(1)->setSelected(true);
    home->List()->setCurrentItem(home->List()->itemAt(1));
    home->OpenData();
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(HomeStubTree::loadedCode, 0);

    // The root lists nothing and hides the list.
    home->FolderClick(RootFolder());
    EXPECT_FALSE(home->List()->isVisible());

    // Opening a report hides the home screen and has the tree window load it.
    home->FolderClick(root + QStringLiteral("B"));
    home->List()->setCurrentItem(home->List()->itemAt(1));
    home->List()->itemAt(1)->setSelected(true);
    home->OpenData();
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(HomeStubTree::loadedCode, codes[2]);
    EXPECT_EQ(HomeStubTree::loadedFolder, root + QStringLiteral("B/"));
    EXPECT_EQ(CurrentItemCode(), codes[2]);
    EXPECT_EQ(iniValue(QStringLiteral("frmHome"), QStringLiteral("LastID")), QString::number(codes[2]));
    main->CloseFormAll();
    EXPECT_TRUE(home->isVisible());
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
    boxes.clear();
    EXPECT_FALSE(home->RenameFolder(tree->node(root + QStringLiteral("A")), QStringLiteral("B")));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Bは既に存在するので指定できません。"));
    EXPECT_FALSE(home->RenameFolder(tree->node(TrashFolder()), QStringLiteral("X")));
    EXPECT_TRUE(home->RenameFolder(tree->node(root + QStringLiteral("C")), QStringLiteral("C2")));
    EXPECT_TRUE(QDir(root + QStringLiteral("C2")).exists());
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

    home->FolderClick(TrashFolder());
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
    home->searchPlace()->setText(root + QStringLiteral("nowhere"));
    home->StartReportSearch();
    EXPECT_EQ(boxes.last().text, QStringLiteral("場所が指定されていないか存在しません。"));
    home->searchField(QStringLiteral("masterTitle"))->setText(QStringLiteral("県"));
    home->StartMasterSearch();
    EXPECT_EQ(home->FilterCombo()->currentIndex(), 2);
    EXPECT_GT(home->List()->itemCount(), 0);
    home->searchPlace()->setText(root);
    home->searchSubFolders()->setChecked(true);
    home->StartReportSearch();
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
