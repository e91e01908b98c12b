// The master editor window: opening by kind and category, the grid's edits
// through the toolbar, pick, the pen button, the archive import by name,
// printing into a PDF file and the left pane's width.
#include "masters/frmMst.h"

#include "MstEditFixture.h"
#include "common/IniFiles.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/GridPrinter.h"
#include "document/MstCatalogue.h"
#include "masters/MasterForms.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/TreeView.h"
#include "platform/vb/Variant.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kShikuKind = 29;

QStringList gridColumn(frmMst& w, int col)
{
    QStringList out;
    for (int r = 1; r <= w.spread().MaxRows(); ++r)
        out << w.grid()->getTextAt(col, r);
    return out;
}

// Stand-ins for the windows of the phrase pickers and the archive import.
class StubBunEdit : public QDialog {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString& text) { return text + "（編集）"; }
};

class StubMst00 : public QDialog {
    Q_OBJECT
public:
    static inline int calls = 0;
    static inline int importNo = 0;
    static inline int prefecture = 0;
    Q_INVOKABLE int ShowForm(QObject* owner, QObject* grid, int number, int pref)
    {
        ++calls;
        importNo = number;
        prefecture = pref;
        auto* g = qobject_cast<SpreadGrid*>(grid);
        if (g && owner) {
            g->setMaxRows(2);
            g->setTextAt(-1, -1, QString());
            g->setTextAt(2, 1, "13101");
            g->setTextAt(3, 1, "千代田区");
            g->setTextAt(2, 2, "900");
        }
        return 0;
    }
};

class FrmMstTest : public MstEditTest {
protected:
    void SetUp() override
    {
        MstEditTest::SetUp();
        RegisterMasterForms();
        put("T_SHIKU", 13, {"13103|港区", "13101|千代田区", "13105|文京区", "13102|中央区", "13104|新宿区"}, 100);
        put("T_SHIKU", 14, {"14100|横浜市"}, 200);
        CloseDB(db);  // the editor opens its own connection
    }
    void TearDown() override
    {
        RegisterMasterForms();  // the real windows back for the other tests
        MstEditTest::TearDown();
    }
    void reopenDb() { ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", true)); }
};

}  // namespace

TEST_F(FrmMstTest, OpensOnAKindByTableTitleOrPositionAndOnACategory)
{
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("C:/data/", "T_WAREKI", false, 0));
        EXPECT_EQ(w.CurrentKind(), 1);
        EXPECT_EQ(ctl::TreeView::key(w.tree()->selectedNode()), "$1");
        EXPECT_EQ(w.tree()->nodeCount(), 190);
        EXPECT_FALSE(w.grid()->isHidden());
        EXPECT_EQ(w.kindTitleLabel()->text(), "和暦");
        EXPECT_TRUE(w.pickButton()->isHidden());
        EXPECT_EQ(ctl::TreeView::imageKey(w.tree()->node("$2")), "ID_MST_BUN");
        EXPECT_EQ(ctl::TreeView::imageKey(w.tree()->node("$29")), "ID_FOLDER");
        w.close();
    }
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "t_wareki", false, 0));
        EXPECT_EQ(w.CurrentKind(), 0);
        EXPECT_TRUE(w.grid()->isHidden());
        w.close();
    }
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "29", false, 13));
        EXPECT_EQ(w.CurrentCategory(), 13);
        EXPECT_EQ(w.categoryCombo()->text(), "13-東京都");
        EXPECT_EQ(gridColumn(w, 2), (QStringList{"13103", "13101", "13105", "13102", "13104", ""}));
        EXPECT_EQ(w.grid()->getTextAt(3, 2), "千代田区");
        EXPECT_FALSE(w.importButton()->isHidden());
        // Back to the placeholder: no category, grid hidden, nothing stored under -1.
        w.categoryCombo()->setListIndex(0);
        EXPECT_EQ(w.CurrentCategory(), 0);
        EXPECT_TRUE(w.grid()->isHidden());
        EXPECT_TRUE(w.importButton()->isHidden());
        w.zpfSave_Data2();
        w.close();
    }
    reopenDb();
    EXPECT_TRUE(stored("T_SHIKU", -1).isEmpty());
    EXPECT_EQ(stored("T_SHIKU", 13).size(), 5);

    // A position outside the catalogue: the error box, and the editor does not open.
    frmMst w;
    EXPECT_FALSE(w.Prepare("", "191", false, 0));
    EXPECT_EQ(boxes.last().text.left(6), "エラー番号：");
    EXPECT_EQ(w.ShowForm("", "-1"), "");
}

TEST_F(FrmMstTest, SortDeleteSaveAndReopen)
{
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "29", false, 13));
        w.show();
        // Sorting needs the grid's focus.
        w.grid()->setActiveCell(2, 1);
        w.Dispatch("ID_DATA_SORTACE");
        EXPECT_EQ(gridColumn(w, 2).first(), "13103");
        w.grid()->setFocus();
        w.Dispatch("ID_DATA_SORTDEC");
        EXPECT_EQ(gridColumn(w, 2), (QStringList{"13105", "13104", "13103", "13102", "13101", ""}));
        w.Dispatch("ID_FILE_SAVE");
        w.close();
    }
    reopenDb();
    EXPECT_EQ(stored("T_SHIKU", 13, 2),
              (QStringList{"1:13105:文京区", "2:13104:新宿区", "3:13103:港区", "4:13102:中央区", "5:13101:千代田区"}));
    EXPECT_EQ(codes("T_SHIKU", 13), (QList<int>{201, 202, 203, 204, 205}));
    EXPECT_EQ(stored("T_SHIKU", 14, 2), QStringList{"1:14100:横浜市"});
    CloseDB(db);
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "市区町村ｺｰﾄﾞ", false, 13));
        w.spread().setCellValue(1, 2, vb::Variant(1));
        w.spread().setCellValue(1, 4, vb::Variant(1));
        boxes.answer(ui::MsgResult::Cancel);
        w.Dispatch("ID_EDIT_ROWDELETE");
        EXPECT_EQ(gridColumn(w, 2).size(), 6);
        boxes.answer(ui::MsgResult::Ok);
        w.Dispatch("ID_EDIT_ROWDELETE");
        EXPECT_EQ(boxes.last().text, "チェックのついている行を削除します。よろしいですか？");
        EXPECT_EQ(gridColumn(w, 2), (QStringList{"13105", "13103", "13101", ""}));
        w.close();  // closing saves
    }
    reopenDb();
    EXPECT_EQ(stored("T_SHIKU", 13), (QStringList{"1:13105", "2:13103", "3:13101"}));
}

// A new row's name still being typed when the tool bar's 保存 is clicked (a
// tool button takes no focus from the cell): the row is stored with it while
// the editor stays open.
TEST_F(FrmMstTest, SaveClickedWhileANewRowIsTypedStoresItsText)
{
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "29", false, 14));
    ASSERT_TRUE(keys::showActive(&w));
    SpreadGrid* g = w.grid();
    const auto typeInto = [g](int col, const QString& text) {
        mouse::clickInto(g, g->cellRect(col, 2).center());
        keys::type(text);
    };
    typeInto(2, "14130");
    typeInto(3, "川崎市");
    ASSERT_TRUE(g->editMode());
    QToolButton* save = nullptr;
    for (QToolButton* b : w.findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == "ID_FILE_SAVE")
            save = b;
    ASSERT_NE(save, nullptr);
    mouse::click(save);
    EXPECT_FALSE(g->editMode());
    reopenDb();
    EXPECT_EQ(stored("T_SHIKU", 14, 2), (QStringList{"1:14100:横浜市", "2:14130:川崎市"}));
    CloseDB(db);
    w.close();
}

TEST_F(FrmMstTest, ToolbarCommandsOutsideTheTableAreNamed)
{
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "1", false, 0));
    boxes.clear();
    w.Dispatch("ID_EDIT_COPY");
    EXPECT_EQ(boxes.count(), 0);
    w.Dispatch("ID_NONE");
    EXPECT_EQ(boxes.last().text, "[ ID_NONE ] が存在しません！");
    // Inserting before the active row.
    w.grid()->setActiveCell(2, 2);
    const int rows = w.spread().MaxRows();
    w.Dispatch("ID_EDIT_ROWINSERT");
    EXPECT_EQ(w.spread().MaxRows(), rows + 1);
    EXPECT_EQ(w.grid()->getTextAt(2, 2), "");
    w.close();
}

TEST_F(FrmMstTest, PickReturnsMarkedTextsAndTheMainWindowOpensTheEditorByName)
{
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "29", true, 13));
    EXPECT_FALSE(w.pickButton()->isHidden());
    for (int r : {1, 3, 4})
        w.spread().setCellValue(1, r, vb::Variant(1));
    w.Pick();
    EXPECT_EQ(w.result(), "13103\r\n13105\r\n13102");
    EXPECT_EQ(w.result().count("\r\n"), 2);

    frmMst none;
    ASSERT_TRUE(none.Prepare("", "", true, 0));
    none.Pick();
    EXPECT_EQ(boxes.last().text, "代入したい行を選択してください。");
    EXPECT_EQ(none.result(), "");
    none.close();

    // As the main window's "ID_TOOL_MST" calls it: by name, modal, closed by the user.
    QWidget* byName = NewFormByName("frmMst");
    ASSERT_NE(byName, nullptr);
    QTimer::singleShot(0, byName, [byName] { byName->close(); });
    QVariant result;
    EXPECT_TRUE(CallFormMethod(byName, "ShowForm", {MstFolder(), 0, false, 0}, &result));
    EXPECT_EQ(result.toString(), "");
    UnloadQuietly(byName);
}

TEST_F(FrmMstTest, PenButtonAndArchiveImportGoThroughWindowsByName)
{
    reopenDb();
    put("T_SAIBANSHO", 0, {"東京地方裁判所"}, 300);
    CloseDB(db);
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "裁判所", false, 0));
    EXPECT_EQ(w.spread().MaxCols(), 4);  // check, text, pen, the hidden code
    EXPECT_TRUE(w.grid()->isColHidden(4));
    RegisterForm("frmBunEdit", [] { return new StubBunEdit; });
    w.EditPhrase(1);
    EXPECT_EQ(w.grid()->getTextAt(2, 1), "東京地方裁判所（編集）");
    EXPECT_EQ(w.spread().MaxRows(), 2);
    w.EditPhrase(2);  // the last row got text: a new empty row follows
    EXPECT_EQ(w.spread().MaxRows(), 3);

    boxes.clear();
    w.ImportArchive();
    EXPECT_EQ(boxes.last().text, "このマスタでは操作できません。");
    w.SelectKind(kShikuKind);
    w.ImportArchive();
    EXPECT_EQ(boxes.last().text, "区分が選択されていません。");
    ASSERT_TRUE(w.SelectCategory(13));
    RegisterForm("frmMst00", [] { return new StubMst00; });
    StubMst00::calls = 0;
    w.ImportArchive();
    EXPECT_EQ(StubMst00::calls, 1);
    EXPECT_EQ(StubMst00::importNo, 3);
    EXPECT_EQ(StubMst00::prefecture, 13);
    EXPECT_EQ(gridColumn(w, 2), (QStringList{"13101", "900", ""}));
    w.close();
    reopenDb();
    EXPECT_EQ(stored("T_SAIBANSHO", 0), (QStringList{"1:東京地方裁判所（編集）", "2:（編集）"}));
    EXPECT_EQ(stored("T_SHIKU", 13, 2), (QStringList{"1:13101:千代田区", "2:900:"}));
}

TEST_F(FrmMstTest, PrintsTheGridIntoAPdfWithTheHeadingLines)
{
    const QString pdf = dir.file("grid.pdf");
    const GridPrintTarget previous = SetGridPrintTarget([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    frmMst w;
    ASSERT_TRUE(w.Prepare("C:/データ/", "29", false, 13));
    w.spread().setCellValue(1, 1, vb::Variant(1));
    boxes.answer(ui::MsgResult::Cancel);
    w.Dispatch("ID_FILE_PRINT");
    EXPECT_EQ(boxes.last().text, "現在のマスタを印刷します。よろしいですか？");
    EXPECT_FALSE(QFile::exists(pdf));
    w.Dispatch("ID_FILE_PRINT");
    SetGridPrintTarget(previous);
    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray bytes = fileContents(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (!tool.isEmpty()) {
        QProcess p;
        p.start(tool, {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains("C:/データ/")) << text.toStdString();
        EXPECT_TRUE(text.contains("1 ページ")) << text.toStdString();
        EXPECT_TRUE(text.contains("マスタ:市区町村ｺｰﾄﾞ")) << text.toStdString();
        EXPECT_TRUE(text.contains("千代田区")) << text.toStdString();
    }
    w.close();
}

// Without a printer set by the program, 印刷 offers the print dialog: a
// cancel prints nothing, its PDF file choice writes the file, and a printer
// that cannot be used is said in plain words.
TEST_F(FrmMstTest, PrintOffersThePrintDialogAndSaysPlainlyWhenNoPrinterCanBeUsed)
{
    const QString pdf = dir.file("chosen.pdf");
    enum class Choice { Cancel, Pdf, NoPrinter };
    const struct {
        Choice choice;
        bool written;
        const char* box;  // the box after the question, or nullptr
    } cases[] = {
        {Choice::Cancel, false, nullptr},
        {Choice::Pdf, true, nullptr},
        {Choice::NoPrinter, false, "プリンタを使用できません。"},
    };
    for (const auto& c : cases) {
        QFile::remove(pdf);
        int asked = 0;
        const GridPrintChooser previous = SetGridPrintChooser([&](QPrinter& printer, QWidget* parent) {
            ++asked;
            EXPECT_NE(parent, nullptr);
            if (c.choice == Choice::Pdf) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            } else if (c.choice == Choice::NoPrinter) {
                printer.setPrinterName(QStringLiteral("qs-no-such-printer"));
            }
            return c.choice != Choice::Cancel;
        });
        frmMst w;
        ASSERT_TRUE(w.Prepare("C:/データ/", "29", false, 13));
        boxes.clear();
        w.Dispatch("ID_FILE_PRINT");
        SetGridPrintChooser(previous);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(QFile::exists(pdf), c.written);
        ASSERT_EQ(boxes.count(), c.box ? 2 : 1);
        if (c.box) {
            EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.box))) << boxes.last().text.toStdString();
            EXPECT_FALSE(boxes.last().text.contains("エラー番号"));
            EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
        }
        w.close();
    }
}

// "名前：" names the kind the user chose, a categorised kind before its
// category is chosen too.
TEST_F(FrmMstTest, NameLabelFollowsTheChosenKind)
{
    frmMst w;
    ASSERT_TRUE(w.Prepare("C:/データ/", "県ｺｰﾄﾞ", false, 0));
    auto* name = w.findChild<QLabel*>("lblName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "県ｺｰﾄﾞ");
    w.SelectKind(kShikuKind);
    EXPECT_EQ(name->text(), "市区町村ｺｰﾄﾞ");
    EXPECT_TRUE(w.SelectCategory(13));
    EXPECT_EQ(name->text(), "市区町村ｺｰﾄﾞ");
    w.close();
}

TEST_F(FrmMstTest, LeftPaneWidthIsKeptInDefStyle)
{
    {
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "", false, 0));
        w.show();
        EXPECT_NEAR(w.leftPaneWidth(), 3495, 15);
        w.setLeftPaneWidth(2500);
        w.close();
    }
    EXPECT_NEAR(ReadIni("frmMst", "LeftPainWidth", AppFolder() + "DefStyle.ini", "").toInt(), 2500, 15);
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "", false, 0));
    w.show();
    EXPECT_NEAR(w.leftPaneWidth(), 2500, 15);
    w.close();
}


TEST_F(FrmMstTest, PhraseRowsAreAsHighAsTheirLines)
{
    reopenDb();
    put("T_SAIBANSHO", 0, {"東京地方裁判所\r\n民事第21部", "大阪地方裁判所"}, 300);
    CloseDB(db);
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "裁判所", false, 0));
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    SpreadGrid* g = w.grid();
    const QFontMetrics fm(g->viewport()->font());
    const auto shownHeight = [g](int row) { return g->visualRect(g->model()->index(row - 1, 1)).height(); };
    // The two lines and the cell's margins fit in the first row; the second
    // row is one line high.
    EXPECT_GE(shownHeight(1), 2 * fm.lineSpacing() + 4) << shownHeight(1) << " " << fm.lineSpacing();
    EXPECT_GE(shownHeight(2), fm.height() + 4);
    EXPECT_LT(shownHeight(2), shownHeight(1));

    // A second line typed into a phrase (Ctrl+Enter) makes its row two lines high.
    g->setFocus();
    g->setActiveCell(2, 2);
    keys::press(Qt::Key_F2);
    keys::ctrlEnter();
    keys::type("abc");
    keys::enter();
    EXPECT_EQ(g->getTextAt(2, 2), "大阪地方裁判所\r\nabc");
    EXPECT_GE(shownHeight(2), 2 * fm.lineSpacing() + 4);
    if (qEnvironmentVariableIsSet("QS_SHOTS"))
        w.grab().save(qEnvironmentVariable("QS_SHOTS") + "/frmMst_phrase.png");
    w.close();
}


// Every row of the phrase masters as the program comes with them is as high
// as the lines its cell draws its text in: none loses its first and last
// lines.
TEST_F(FrmMstTest, FactoryPhraseRowsAreAsHighAsTheLinesTheyAreDrawnIn)
{
    std::vector<MstKind> catalogue;
    const int count = GetMstCatalogue(catalogue);
    int rows = 0;
    for (int k = 1; k <= count; ++k) {
        if (catalogue[static_cast<std::size_t>(k)].KindFlag != -1)
            continue;
        SCOPED_TRACE(catalogue[static_cast<std::size_t>(k)].Title.toStdString());
        frmMst w;
        ASSERT_TRUE(w.Prepare("", QString::number(k), false, 0));
        w.resize(900, 600);
        w.show();
        SpreadGrid* g = w.grid();
        const QFontMetrics fm(g->viewport()->font());
        for (int r = 1; r <= g->maxRows(); ++r) {
            const QString text = g->getTextAt(2, r).replace("\r\n", "\n");
            if (text.isEmpty())
                continue;
            ++rows;
            const QRect cell = g->visualRect(g->model()->index(r - 1, 1)).adjusted(2, 1, -2, -1);
            const QRect need = fm.boundingRect(QRect(0, 0, cell.width(), 100000), Qt::TextWordWrap, text);
            EXPECT_GE(cell.height(), need.height()) << "row " << r;
        }
        w.close();
    }
    EXPECT_GT(rows, 0);
}

// Each kind shows every one of its columns with its caption whichever kind
// was shown before: kinds chosen one after another with clicks in the list
// of kinds, a categorised kind's first category chosen with the arrow key in
// its combo, as a user would.
TEST_F(FrmMstTest, EveryKindShowsAllItsColumnsWhicheverKindWasShownBefore)
{
    std::vector<MstKind> catalogue;
    const int count = GetMstCatalogue(catalogue);
    ASSERT_EQ(count, 190);
    frmMst w;
    ASSERT_TRUE(w.Prepare("", "", false, 0));
    w.resize(1200, 700);
    ASSERT_TRUE(keys::showActive(&w));
    ctl::TreeView* tree = w.tree();
    SpreadGrid* g = w.grid();

    // The pairs users met first, then every kind down the list and back up.
    std::vector<int> walk{3, 1, 3, kShikuKind};
    for (int k = 1; k <= count; ++k)
        walk.push_back(k);
    for (int k = count; k >= 1; --k)
        walk.push_back(k);
    int before = 0;
    int categorised = 0;
    for (const int k : walk) {
        const MstKind& kind = catalogue[static_cast<std::size_t>(k)];
        SCOPED_TRACE(QString("%1 %2 after %3").arg(k).arg(kind.Title).arg(before).toStdString());
        QTreeWidgetItem* node = tree->node("$" + QString::number(k));
        ASSERT_NE(node, nullptr);
        tree->scrollToItem(node);
        mouse::click(tree->viewport(), tree->visualItemRect(node).center());
        ASSERT_EQ(w.CurrentKind(), k);
        before = k;
        if (kind.KindFlag > 0) {
            ASSERT_TRUE(keys::focus(w.categoryCombo()));
            keys::press(Qt::Key_Down);
            if (w.CurrentCategory() <= 0)
                continue;  // a parent kind without rows offers no category
            ++categorised;
        }
        ASSERT_FALSE(g->isHidden());
        const int n = kind.ColCount;
        const bool phrase = kind.KindFlag == -1;
        const QStringList captions = kind.ColTitles.split(',');
        const int shown = n + (phrase ? 2 : 1);
        ASSERT_EQ(g->maxCols(), shown + 1) << "the hidden column of the stored codes last";
        for (int c = 1; c <= shown; ++c) {
            SCOPED_TRACE(c);
            EXPECT_FALSE(g->isColumnHidden(c - 1));
            EXPECT_GT(g->horizontalHeader()->sectionSize(c - 1), 0);
            // A column without a caption has a blank heading, as have the
            // marks and the pens: none is lettered.
            const QString caption = c >= 2 && c <= n + 1 ? captions.value(c - 2) : QString();
            EXPECT_EQ(g->model()->headerData(c - 1, Qt::Horizontal).toString().trimmed(), caption);
        }
        EXPECT_TRUE(g->isColumnHidden(shown));
        if (k == 1 && qEnvironmentVariableIsSet("QS_SHOTS"))
            w.grab().save(qEnvironmentVariable("QS_SHOTS") + "/frmMst_wareki_after_sikaku.png");
    }
    EXPECT_GT(categorised, 0) << "some categorised kind was shown with its category";
    w.close();
}

#include "frmMstTest.moc"

// Enter where no control takes it (the list of kinds, the category combo)
// presses no button: it neither marks every row nor picks.
TEST_F(FrmMstTest, EnterOutsideTheGridPressesNoButton)
{
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "pick mode" : "browse mode");
        frmMst w;
        ASSERT_TRUE(w.Prepare("", "", pick, 0));
        ASSERT_TRUE(keys::showActive(&w));
        ctl::TreeView* tree = w.tree();
        QTreeWidgetItem* node = tree->node("$" + QString::number(kShikuKind));
        tree->scrollToItem(node);
        mouse::click(tree->viewport(), tree->visualItemRect(node).center());
        ASSERT_TRUE(keys::focus(w.categoryCombo()));
        keys::press(Qt::Key_Down);
        ASSERT_EQ(w.CurrentCategory(), 1);
        // Enter in the category moves on to the grid, the next field; in the
        // list of kinds, on to the category.
        QWidget* grid = w.findChild<QWidget*>(QStringLiteral("spdMst"));
        for (QWidget* at : {static_cast<QWidget*>(w.categoryCombo()), static_cast<QWidget*>(tree)}) {
            ASSERT_TRUE(keys::focus(at));
            keys::enter();
            EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()),
                      at == tree ? static_cast<QWidget*>(w.categoryCombo()) : grid);
        }
        for (int r = 1; r <= w.spread().MaxRows(); ++r)
            EXPECT_EQ(w.spread().CellValue(1, r), 0) << r;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), "");
        w.close();
    }
}
