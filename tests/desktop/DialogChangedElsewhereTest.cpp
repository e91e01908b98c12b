// A dialog that reads report rows and writes them back, opened before the
// user of another machine took the report over, saved and let go: its OK
// stores nothing over that save without the user's word. One box names the
// machine; its default (いいえ) reads the dialog again from the file and
// keeps it open; はい stores what the dialog shows. Nothing typed, it closes
// with no box and the other machine's save stays. With no other machine the
// dialog stores as ever, with no box. The print order likewise.
#include "desktop/DesktopTreeTest.h"

#include "db/MduDBCom.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "screens/general/Kobetu2Ritu.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "screens/income/frmH70.h"
#include "screens/value/frmDlgKojo.h"
#include "screens/value/frmH296.h"
#include "screens/value/frmH296Model.h"
#include "screens/land/TotiScreen.h"
#include "screens/land/frmH20.h"
#include "support/ModalPoll.h"
#include "support/MsgHandlerScope.h"
#include "support/OtherMachineProcess.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <map>
#include <tuple>

namespace {

// The dialog's own question (a screen's names the fields typed instead).
const QString kDialogsQuestion = QStringLiteral("この画面の内容をすべて保存して");

// Where a dialog keeps the figure typed: a number field, or a grid's cell.
struct DialogFigure {
    std::function<QWidget*(QWidget* dialog)> field;  // the number or spin field (null: the grid's cell)
    int col = 0;
    int row = 0;
};

struct DialogCase {
    const char* name;
    const char* screen;  // opened by its node in the tree (null: the report's settings from the tree window)
    int skip;            // which of its nodes
    const char* dialog;  // the class the button opens
    std::function<QWidget*(ReportScreenFrame*)> button;
    // Where the dialog keeps its rows: the screen's node, else the node this
    // gives (0: the report's rows, whichever node).
    std::function<std::int32_t(ReportScreenFrame*)> node;
    // A grid `button` gives: the column of its button cell, pressed in row 1.
    std::function<int(ReportScreenFrame*)> buttonCol;
    DialogFigure figure;
    const char* table;  // where the figure is stored, by the report's link and the node
    const char* column;
    const char* where;  // the stored row's further keys
    bool byCloseBox;    // the dialog closed by its close box, else by OK
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

QPushButton* dialogButton(QWidget* dialog, bool ok)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        const QString t = b->text();
        if (!ok && (t.contains(QStringLiteral("ｷｬﾝｾﾙ")) || t.contains(QStringLiteral("キャンセル"))))
            return b;
        if (ok && (t == QStringLiteral("OK") || t == QStringLiteral("評価書へ代入")))
            return b;
    }
    return nullptr;
}

class OtherMachineDialogTest : public DesktopTreeTest {
protected:
    // The other machine lets go whole: taking the report back need not wait
    // long; and this program, which rewrites its lock often, sees it take the
    // report over soon.
    void SetUp() override
    {
        dao::DbLockFile::setNoWholeLockWait(300);
        dao::DbLockFile::setRefreshInterval(200);
        DesktopTreeTest::SetUp();
    }
    void TearDown() override
    {
        DesktopTreeTest::TearDown();
        dao::DbLockFile::setNoWholeLockWait(0);
        dao::DbLockFile::setRefreshInterval(0);
    }
    QString reportPath() const { return QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb"); }

    // The other machine takes the report over, stores the column's value (of
    // the node's rows, node 0: of all the report's) and lets go, once this
    // program has seen it in its place.
    void otherMachineStores(const char* table, const char* column, std::int32_t node, const QString& value)
    {
        bool takerSeen = false;
        dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
            if (s == dao::LockPrimitive::Step::TakerSeen)
                takerSeen = true;
        });
        OtherMachineProcess other(reportPath());
        other.send(QStringLiteral("set %1 %2 %3 %4 %5")
                       .arg(QLatin1String(table), QLatin1String(column))
                       .arg(report)
                       .arg(node)
                       .arg(value)
                       .toUtf8());
        const QByteArray set = other.waitFor("set=");
        EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
        dao::LockPrimitive::setStepHook(nullptr);
        other.send("close");
        EXPECT_EQ(other.waitFor("closed"), QByteArray());
        ASSERT_NE(set, "0");
        ASSERT_FALSE(set.startsWith("failed"));
    }
};

class DialogChangedElsewhereTest : public OtherMachineDialogTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    double stored(const DialogCase& c, std::int32_t node) const
    {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ?%3%4")
                .arg(QLatin1String(c.column), QLatin1String(c.table),
                     node != 0 ? QStringLiteral(" AND F_BUKKEN_CODE = ?") : QString(), QLatin1String(c.where)),
            node != 0 ? dao::Params{vb::Variant(report), vb::Variant(node)} : dao::Params{vb::Variant(report)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }

    // Types the figure where the dialog keeps it, as a person does.
    static void typeFigure(const DialogFigure& f, QWidget* dialog, const QString& text)
    {
        if (f.field) {
            QWidget* field = f.field(dialog);
            ASSERT_NE(field, nullptr);
            desktop::click(field);
            ASSERT_TRUE(desktop::waitFocus(field));
            desktop::key(0xff57);  // End
            for (int i = 0; i < 12; ++i)
                desktop::key(0xff08);  // BackSpace
            desktop::type(text);
            return;
        }
        auto* g = dialog->findChild<SpreadGrid*>();
        ASSERT_NE(g, nullptr);
        desktop::click(g->viewport(), g->cellRect(f.col, f.row).center() - g->viewport()->pos());
        ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == f.col && g->activeRow() == f.row; }));
        desktop::type(text);
    }
    static double shownFigure(const DialogFigure& f, QWidget* dialog)
    {
        if (f.field) {
            QWidget* field = f.field(dialog);
            if (auto* spin = qobject_cast<QSpinBox*>(field))
                return spin->value();
            return static_cast<ctl::ImNumber*>(field)->value();
        }
        auto* g = dialog->findChild<SpreadGrid*>();
        return g ? CnvNumVal(vb::Variant(g->getTextAt(f.col, f.row))) : -1;
    }
};

TEST_P(DialogChangedElsewhereTest, TheOtherMachinesSaveStaysAndOneBoxSaysSo)
{
    const DialogCase& c = GetParam();
    ReportScreenFrame* screen = c.screen ? openScreen(QString::fromLatin1(c.screen), c.skip) : nullptr;
    ASSERT_TRUE(screen || !c.screen);
    const std::int32_t node = !screen ? 0 : c.node ? c.node(screen) : screen->Node();
    QWidget* button = screen ? c.button(screen) : window.tree->button(QStringLiteral("cmdDlgOption"));
    ASSERT_NE(button, nullptr);
    const QString cls = QString::fromLatin1(c.dialog);
    const auto press = [&] {
        if (!screen) {
            // The report's own node, then 設定... of the tree window.
            clickNode(nodeTitled(QString()));
            desktop::click(button);
            return;
        }
        desktop::waitActive(screen->window());
        screen->ScrollToControl(button);
        if (auto* grid = qobject_cast<SpreadGrid*>(button)) {
            // A button cell of the grid, of its first row.
            const int col = c.buttonCol(screen);
            if (!grid->viewport()->rect().contains(grid->cellRect(col, 1).center() - grid->viewport()->pos()))
                grid->setActiveCell(col, 1);  // scrolled to it, as a person scrolls
            desktop::click(grid->viewport(), grid->cellRect(col, 1).center() - grid->viewport()->pos());
            return;
        }
        desktop::click(button);
    };

    QStringList boxes;  // of the report changed elsewhere, or of a failure
    ui::MsgResult answer = ui::MsgResult::No;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("で変更されました")) || r.text.contains(QStringLiteral("エラー"))) {
            boxes << r.text;
            if (r.buttons == ui::MsgButtons::YesNo)
                return answer;
        }
        return ui::buttonResult(r.buttons, r.defaultButton);  // the screen's own questions: their default
    });

    // No other machine: stored as ever, no box.
    QString fault = whenOpen(cls, press, [&](QWidget* d) {
        typeFigure(c.figure, d, QStringLiteral("3"));
        desktop::click(dialogButton(d, true));
        desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
    });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    ASSERT_EQ(stored(c, node), 3);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();

    // Read, then the other machine saves while the dialog is open; typed and OK.
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "はい" : "いいえ");
        boxes.clear();
        answer = overwrite ? ui::MsgResult::Yes : ui::MsgResult::No;
        const QString theirs = overwrite ? QStringLiteral("6") : QStringLiteral("7");
        bool stayed = false;
        double shownAfter = -1;
        fault = whenOpen(cls, press, [&](QWidget* d) {
            otherMachineStores(c.table, c.column, node, theirs);
            typeFigure(c.figure, d, QStringLiteral("5"));
            if (c.byCloseBox)
                desktop::closeBox(d);
            else
                desktop::click(dialogButton(d, true));
            // The box is answered within the click: the dialog is closed or read again by now.
            desktop::waitUntil([&] { return !boxes.isEmpty() || !d->isVisible(); }, 60000);
            stayed = d->isVisible();
            if (stayed) {
                shownAfter = shownFigure(c.figure, d);
                desktop::click(dialogButton(d, false));
                desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
            }
        });
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("報告書がコンピュータ 'PC-A' で変更されました"))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("での変更を上書きしますか"))) << boxes[0].toStdString();
        if (overwrite) {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(stored(c, node), 5);
        } else {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(shownAfter, 7);
            EXPECT_EQ(stored(c, node), 7);
        }
    }

    // Read, the other machine saves, nothing typed here: OK (or the close
    // box) closes the dialog with no question, and the other machine's value
    // stays. (The screen behind may ask about itself: it still holds what an
    // earlier OK handed it, and saves that before its dialog opens.)
    boxes.clear();
    answer = ui::MsgResult::Yes;  // were it asked, the dialog's values would be stored
    bool stayed = false;
    fault = whenOpen(cls, press, [&](QWidget* d) {
        otherMachineStores(c.table, c.column, node, QStringLiteral("8"));
        if (c.byCloseBox)
            desktop::closeBox(d);
        else
            desktop::click(dialogButton(d, true));
        // Nothing here keeps it open: a box shown meanwhile (one about the
        // screen behind) comes before the dialog has closed, not instead.
        desktop::waitUntil([&] { return !d->isVisible(); }, 60000);
        stayed = d->isVisible();
        if (stayed) {
            desktop::click(dialogButton(d, false));
            desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
        }
    });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_FALSE(boxes.join(QLatin1Char('\n')).contains(kDialogsQuestion)) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(stored(c, node), 8);
}

const DialogCase kDialogCases[] = {
    {"QuickInput", "frmH20", 0, "frmDlgKakuti",
     [](ReportScreenFrame* s) -> QWidget* { return static_cast<frmH20*>(s)->cmdDialog2[2]; }, nullptr, nullptr,
     {[](QWidget* d) -> QWidget* { return static_cast<QuickInputDialog*>(d)->Number(2); }}, "T_KANI", "F_KIBO", "", false},
    {"Kobetu", "frmH30", 1, "frmDlgKobetu",
     [](ReportScreenFrame* s) -> QWidget* { return static_cast<TotiScreen*>(s)->cmdDlgKobetu[0]; }, nullptr, nullptr,
     {nullptr, frmDlgKobetu::KakusaCol(1), 1}, "T_KOBETU", "F_KAKUSA",
     " AND F_KAKUSA_KBN = 0 AND F_COL = 3 AND F_ROW = 1", false},
    {"RateK", "frmH70", 0, "frmDlgRateK",
     [](ReportScreenFrame* s) -> QWidget* { return static_cast<frmH70*>(s)->cmdDialog2[2]; }, nullptr, nullptr,
     {nullptr, frmDlgRateK::kRateCol, 1}, "T_RATE_ROW", "F_RATE", " AND F_ROW = 1", false},
    {"Shoyusha", "frmH11", 0, "frmDlgShoyusha",
     [](ReportScreenFrame* s) -> QWidget* {
         // The land page of the property list, as its jump button shows it.
         desktop::click(s->JumpButton(frmH11Model::kLand - 1));
         auto* grid = static_cast<frmH11*>(s)->vaSpread1(frmH11Model::kLand);
         desktop::waitUntil([grid] { return grid->isVisible(); });
         return grid;
     },
     [](ReportScreenFrame* s) { return std::int32_t(static_cast<frmH11*>(s)->Spread(frmH11Model::kLand).CellText(1, 1).toInt()); },
     [](ReportScreenFrame*) { return frmH11Model::OwnersButton(frmH11Model::kLand); },
     {nullptr, 2, 1}, "T_SHOYUSHA", "F_KYOYU_BUNSI", " AND F_ROW = 1 AND F_KBN = 0", false},
    {"QuickInputCloseBox", "frmH20", 0, "frmDlgKakuti",
     [](ReportScreenFrame* s) -> QWidget* { return static_cast<frmH20*>(s)->cmdDialog2[2]; }, nullptr, nullptr,
     {[](QWidget* d) -> QWidget* { return static_cast<QuickInputDialog*>(d)->Number(2); }}, "T_KANI", "F_KIBO", "",
     true},
    {"ReportSettings", nullptr, 0, "frmDlgHOption", nullptr, nullptr, nullptr,
     {[](QWidget* d) -> QWidget* {
         // The rounding digits' tab first.
         auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabOption"));
         if (tabs && tabs->currentIndex() != 0)
             desktop::click(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
         return d->findChild<QSpinBox*>(QStringLiteral("txtRound_1"));
     }},
     "T_HYODAI", "F_ROUND1", "", false},
    {"OtherDeduction", "frmH296", 0, "frmDlgSonotaKojo",
     [](ReportScreenFrame* s) -> QWidget* { return static_cast<frmH296*>(s)->vaSpread1(2); },
     [](ReportScreenFrame*) { return std::int32_t(0); },
     [](ReportScreenFrame* s) { return static_cast<frmH296*>(s)->H296().HyCol(frmH296Model::kHySonotaBtn); },
     {nullptr, frmDlgKojo::kKinCol, 1}, "T_SONOTA_KOJO", "F_KIN", " AND F_ROW = 1", false},
};

INSTANTIATE_TEST_SUITE_P(EachDialog, DialogChangedElsewhereTest, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The print order: read, the other machine stores an order of its own (each
// time another, so that the file does change), this user moves the first
// property down and clicks OK. いいえ keeps the other machine's order and
// shows it; はい stores the order shown, and the list behind, read before
// that change, says it read the file again. Nothing moved, OK keeps the
// other machine's order with no box.
TEST_F(OtherMachineDialogTest, ThePrintOrderReadBeforeTheOtherMachinesSaveStaysUnlessTheUserSaysSo)
{
    ReportScreenFrame* list = openScreen(QStringLiteral("frmH11"));
    ASSERT_NE(list, nullptr);
    auto* sort = list->findChild<QPushButton*>(QStringLiteral("cmdBknSort"));
    ASSERT_NE(sort, nullptr);
    const auto sortNo = [&](std::int32_t code) {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_SORT_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?"),
                                            {vb::Variant(report), vb::Variant(code)});
        return rs.eof() ? -1 : CnvLngVal(rs.value(0));
    };
    QStringList boxes;
    ui::MsgResult answer = ui::MsgResult::No;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("で変更されました")) || r.text.contains(QStringLiteral("エラー"))) {
            boxes << r.text;
            if (r.buttons == ui::MsgButtons::YesNo)
                return answer;
        }
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "はい" : "いいえ");
        boxes.clear();
        answer = overwrite ? ui::MsgResult::Yes : ui::MsgResult::No;
        std::int32_t first = 0;
        bool stayed = false;
        std::int32_t firstAfter = 0;
        const QString fault = whenOpen(
            QStringLiteral("frmDlgBknSort"),
            [&] {
                desktop::waitActive(list->window());
                list->ScrollToControl(sort);
                desktop::click(sort);
            },
            [&](QWidget* d) {
                auto* g = d->findChild<SpreadGrid*>();
                ASSERT_NE(g, nullptr);
                ASSERT_GE(g->dataRowCnt(), 2);
                first = g->getTextAt(2, 1).toInt();  // the hidden code column
                otherMachineStores("T_TREE", "F_SORT_NO", 0, overwrite ? QStringLiteral("75") : QStringLiteral("70"));
                desktop::click(g->viewport(), g->cellRect(3, 1).center() - g->viewport()->pos());
                ASSERT_TRUE(desktop::waitUntil([g] { return g->activeRow() == 1; }));
                desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdMove_1")));  // 下へ移動
                ASSERT_TRUE(desktop::waitUntil([g, first] { return g->getTextAt(2, 2).toInt() == first; }));
                desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdOK")));
                desktop::waitUntil([&] { return !boxes.isEmpty() || !d->isVisible(); }, 60000);
                stayed = d->isVisible();
                if (stayed) {
                    firstAfter = g->getTextAt(2, 1).toInt();
                    desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
                    desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
                }
            });
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
        // After a yes the list saves and shows the order stored; read before
        // the other machine's change, it says it was read again.
        ASSERT_EQ(boxes.size(), overwrite ? 2 : 1) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("報告書がコンピュータ 'PC-A' で変更されました"))) << boxes[0].toStdString();
        if (overwrite)
            EXPECT_TRUE(boxes[1].contains(QStringLiteral("画面を読み直しました。"))) << boxes[1].toStdString();
        if (overwrite) {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(sortNo(first), 2);
        } else {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(sortNo(first), 70);
            EXPECT_EQ(firstAfter, first);  // read again: the order as the file holds it
        }
    }

    // Nothing moved: OK closes with no question and the other machine's order stays.
    boxes.clear();
    answer = ui::MsgResult::Yes;  // were it asked, the order shown would be stored
    std::int32_t first = 0;
    bool stayed = false;
    const QString fault = whenOpen(
        QStringLiteral("frmDlgBknSort"),
        [&] {
            desktop::waitActive(list->window());
            list->ScrollToControl(sort);
            desktop::click(sort);
        },
        [&](QWidget* d) {
            auto* g = d->findChild<SpreadGrid*>();
            ASSERT_NE(g, nullptr);
            first = g->getTextAt(2, 1).toInt();
            otherMachineStores("T_TREE", "F_SORT_NO", 0, QStringLiteral("80"));
            desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdOK")));
            desktop::waitUntil([&] { return !boxes.isEmpty() || !d->isVisible(); }, 60000);
            stayed = d->isVisible();
            if (stayed) {
                desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
                desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
            }
        });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_FALSE(boxes.join(QLatin1Char('\n')).contains(kDialogsQuestion)) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(sortNo(first), 80);
}

// The property list stores what it shows before 地積内訳 reads the land
// rows. Read before the other machine changed a land's 地番 and untouched,
// the button writes nothing over that change: the list says it read the
// file again and shows it, and the dialog does not open on rows that may
// be others now.
TEST_F(OtherMachineDialogTest, TheListsLandAreaButtonWritesNoOldRowOverTheOtherMachinesSave)
{
    ReportScreenFrame* list = openScreen(QStringLiteral("frmH11"));
    ASSERT_NE(list, nullptr);
    auto* h11 = static_cast<frmH11*>(list);
    desktop::click(list->JumpButton(frmH11Model::kLand - 1));
    SpreadGrid* grid = h11->vaSpread1(frmH11Model::kLand);
    ASSERT_TRUE(desktop::waitUntil([grid] { return grid->isVisible(); }));
    const std::int32_t code = std::int32_t(h11->Spread(frmH11Model::kLand).CellText(1, 1).toInt());
    ASSERT_NE(code, 0);
    const auto tiban = [&] {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_TIBAN FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
            {vb::Variant(report), vb::Variant(code)});
        return rs.eof() ? QStringLiteral("(no row)") : rs.value(0).toString();
    };
    const QString theirs = QStringLiteral("TIBAN99");
    // 保存 first, so the land's row is in the file for the other machine.
    QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
    ASSERT_NE(save, nullptr);
    desktop::click(save);
    ASSERT_TRUE(desktop::waitUntil([&] { return tiban() != QStringLiteral("(no row)"); }));
    ASSERT_NE(tiban(), theirs);
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("で変更されました")) || r.text.contains(QStringLiteral("エラー")))
            boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    ASSERT_NO_FATAL_FAILURE(otherMachineStores("T_TOTI", "F_TIBAN", code, theirs));

    const int col = frmH11Model::LandAreaButton(frmH11Model::kLand);
    bool opened = false;
    ModalPoll modal(ModalPoll::Active, ModalPoll::ofClass(QStringLiteral("frmDlgTiseki")));
    modal.run(
        [&] {
            desktop::waitActive(list->window());
            if (!grid->viewport()->rect().contains(grid->cellRect(col, 1).center() - grid->viewport()->pos()))
                grid->setActiveCell(col, 1);  // scrolled to it, as a person scrolls
            desktop::click(grid->viewport(), grid->cellRect(col, 1).center() - grid->viewport()->pos());
        },
        [&](QWidget*) {
            opened = true;
            desktop::escape();
        });
    EXPECT_EQ(tiban(), theirs);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("画面を読み直しました。"))) << boxes[0].toStdString();
    const auto shows = [&] {  // the property's two rows, any column
        for (int row = 1; row <= 2; ++row)
            for (int c = 1; c <= grid->maxCols(); ++c)
                if (h11->Spread(frmH11Model::kLand).CellText(c, row) == theirs)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows());
}

// The other machine took the properties out of the list (its rows are not
// the ones read any more): the save stores nothing, asks nothing it could
// not do on a yes, and one box names what was typed, the list read again.
TEST_F(OtherMachineDialogTest, ASaveWhoseRowsTheOtherMachineChangedNamesWhatWasTypedInOneBox)
{
    ReportScreenFrame* list = openScreen(QStringLiteral("frmH11"));
    ASSERT_NE(list, nullptr);
    auto* h11 = static_cast<frmH11*>(list);
    QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
    ASSERT_NE(save, nullptr);
    const auto printed = [&] {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT COUNT(*) FROM T_TREE WHERE F_LINK_CODE = ? AND F_MOKUTEKI_PRN = 1"), {vb::Variant(report)});
        return rs.value(0).intValue();
    };
    // 保存 first, so the lands' rows are in the file as the list shows them.
    {
        ui::MsgRecorder none;
        ASSERT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() == list; }));
        bool ran = false;
        const QMetaObject::Connection c =
            QObject::connect(save->defaultAction(), &QAction::triggered, [&ran] { ran = true; });
        desktop::click(save);
        const bool done = desktop::waitUntil([&] { return ran; }, 60000);
        QObject::disconnect(c);
        ASSERT_TRUE(done);
        EXPECT_EQ(none.count(), 0) << none.texts().join(QLatin1Char('\n')).toStdString();
    }
    desktop::click(list->JumpButton(frmH11Model::kLand - 1));
    SpreadGrid* grid = h11->vaSpread1(frmH11Model::kLand);
    ASSERT_TRUE(desktop::waitUntil([grid] { return grid->isVisible(); }));
    const int rows = grid->maxRows();
    ASSERT_GE(rows, 2);
    constexpr int kTiban = 6;
    desktop::click(grid->viewport(), grid->cellRect(kTiban, 1).center() - grid->viewport()->pos());
    ASSERT_TRUE(desktop::waitUntil([&] { return grid->hasFocus() && grid->activeCol() == kTiban && grid->activeRow() == 1; }));
    desktop::type(QStringLiteral("TYPED7"));
    desktop::key(0xff0d);  // Return
    ASSERT_TRUE(desktop::waitUntil([&] { return h11->Spread(frmH11Model::kLand).CellText(kTiban, 1) == QStringLiteral("TYPED7"); }));
    ASSERT_EQ(printed(), 0);
    ASSERT_NO_FATAL_FAILURE(otherMachineStores("T_TREE", "F_MOKUTEKI_PRN", 0, QStringLiteral("1")));

    std::vector<ui::MsgRequest> boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes.push_back(r);
        return r.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::buttonResult(r.buttons, r.defaultButton);
    });
    ASSERT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() == list; }));
    desktop::click(save);
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.empty(); }, 60000));
    ASSERT_TRUE(desktop::waitUntil([&] { return !QApplication::overrideCursor(); }));
    ASSERT_EQ(boxes.size(), 1u);
    const QString& text = boxes[0].text;
    EXPECT_EQ(boxes[0].buttons, ui::MsgButtons::Ok) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("コンピュータ 'PC-A' で変更されました"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("この画面で入力した内容：\r\n・地番（1行目）：TYPED7"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("画面を読み直しました。"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("上書きしますか"))) << text.toStdString();
    EXPECT_NE(grid->maxRows(), rows);
    EXPECT_GT(printed(), 0);
    dao::Database db = dao::Database::open(reportPath());
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ? AND F_TIBAN = ?"),
                                        {vb::Variant(report), vb::Variant(QStringLiteral("TYPED7"))});
    EXPECT_EQ(rs.value(0).intValue(), 0);
}

// The condominium unit's 個別格差 quick input opens showing the caller's rate
// in place of the product of its answers: that is what it read, not typed.
// The other machine stores an answer; OK with nothing typed keeps it, with
// no box, and hands back the product of the answers the file holds.
TEST_F(OtherMachineDialogTest, TheUnitRateShownFromTheCallerIsNotTakenAsTyped)
{
    // A node with quick-input answers: the land's.
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH20"));
    ASSERT_NE(screen, nullptr);
    const std::int32_t node = screen->Node();
    const QString folder = QDir(data).canonicalPath();
    const auto storedRate = [&](const char* column) {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_KANI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? -1.0 : CnvNumVal(rs.value(0));
    };

    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("で変更されました")) || r.text.contains(QStringLiteral("エラー"))) {
            boxes << r.text;
            if (r.buttons == ui::MsgButtons::YesNo)
                return ui::MsgResult::Yes;  // were it asked, the dialog's answers would be stored
        }
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    // No other machine: the three factors typed and stored, the product handed back.
    double handed = -1;
    QString fault = whenOpen(
        QStringLiteral("frmDlgKobetu2"), [&] { handed = CallKobetu2(folder, report, node, 0); },
        [&](QWidget* d) {
            for (int i : {6, 2, 3}) {  // 階層別, 位置別, 品等
                ctl::ImNumber* n = static_cast<QuickInputDialog*>(d)->Number(i);
                desktop::click(n);
                ASSERT_TRUE(desktop::waitFocus(n));
                desktop::key(0xff57);  // End
                for (int k = 0; k < 8; ++k)
                    desktop::key(0xff08);  // BackSpace
                desktop::type(QStringLiteral("1"));
            }
            desktop::click(dialogButton(d, true));
            desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
        });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    ASSERT_EQ(storedRate("F_KAISO_RITU"), 1);
    ASSERT_EQ(handed, 1);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();

    // The caller's rate shown; the other machine stores an answer; OK.
    bool stayed = false;
    handed = -1;
    fault = whenOpen(
        QStringLiteral("frmDlgKobetu2"),
        [&] { handed = CallKobetu2(folder, report, node, 0.85); },
        [&](QWidget* d) {
            EXPECT_EQ(static_cast<QuickInputDialog*>(d)->Number(5)->value(), 0.85);
            otherMachineStores("T_KANI", "F_KAISO_RITU", node, QStringLiteral("0.9"));
            desktop::click(dialogButton(d, true));
            desktop::waitUntil([&] { return !boxes.isEmpty() || !d->isVisible(); }, 60000);
            stayed = d->isVisible();
            if (stayed) {
                desktop::click(dialogButton(d, false));
                desktop::waitUntil([&] { return !d->isVisible(); }, 10000);
            }
        });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_FALSE(boxes.join(QLatin1Char('\n')).contains(kDialogsQuestion)) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(storedRate("F_KAISO_RITU"), 0.9);
    // The product of the file's answers, as the dialog computes it.
    clsOption option;
    {
        dao::Database db = dao::Database::open(reportPath());
        ReadOptionList(option, db, report, node);
    }
    EXPECT_EQ(handed, CalcKobetu2Ritu(0.9, storedRate("F_ITI_RITU"), storedRate("F_HINTO_RITU"), option));
}

// The land screen was read before the other machine stored the 内訳 rows and
// the rate they give while the dialog was open; nothing typed on either, the
// dialog's OK hands back the rate the file holds: the screen shows what the
// file holds, so its 保存 shows no box and stores nothing over the other
// machine's rows. Saved again elsewhere after that OK, its 保存 asks and its
// default keeps the later save.
TEST_F(OtherMachineDialogTest, AnUntouchedScreenTakesTheRateAnUntouchedBreakdownHandsBackAsRead)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(screen, nullptr);
    auto* toti = qobject_cast<TotiScreen*>(screen);
    ASSERT_NE(toti, nullptr);
    const std::int32_t node = screen->Node();
    QWidget* button = toti->cmdDlgKobetu[0];
    auto* rate = static_cast<ctl::ImNumber*>(screen->ImNumber1[2]);  // 個別格差

    // What the file holds of the breakdown and its rate.
    using Key = std::tuple<int, int, int>;  // F_KAKUSA_KBN, F_COL, F_ROW
    struct Held {
        std::map<Key, QString> rows;
        double rate = -1;
    };
    const auto held = [&] {
        Held h;
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_KAKUSA_KBN, F_COL, F_ROW, F_KAKUSA FROM T_KOBETU "
                           "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
            {vb::Variant(report), vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            h.rows[{rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toInt()}] = rs.value(3).toString();
        dao::Recordset t = db.openSnapshot(
            QStringLiteral("SELECT F_KOBETU_RITU FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
            {vb::Variant(report), vb::Variant(node)});
        h.rate = t.eof() ? -1 : CnvNumVal(t.value(0));
        return h;
    };

    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    // The 内訳 button, the first row's 格差 typed (none: nothing typed) or
    // meanwhile() while it is open, OK.
    const auto throughBreakdown = [&](const QString& typed, const std::function<void()>& meanwhile) {
        bool stayed = false;
        const QString fault = whenOpen(
            QStringLiteral("frmDlgKobetu"),
            [&] {
                desktop::waitActive(screen->window());
                screen->ScrollToControl(button);
                desktop::click(button);
            },
            [&](QWidget* d) {
                if (meanwhile)
                    meanwhile();
                if (!typed.isEmpty()) {
                    auto* g = d->findChild<SpreadGrid*>();
                    ASSERT_NE(g, nullptr);
                    const int col = frmDlgKobetu::KakusaCol(1);
                    desktop::click(g->viewport(), g->cellRect(col, 1).center() - g->viewport()->pos());
                    ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == 1; }));
                    desktop::type(typed);
                }
                desktop::click(dialogButton(d, true));
                desktop::waitUntil([&] { return !d->isVisible(); }, 60000);
                stayed = d->isVisible();
            });
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_FALSE(stayed);
    };
    // 保存 of the report bar, until the command has run (connected after the
    // main window's, the flag is set once the save has returned).
    const auto save = [&] {
        QToolButton* b = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->defaultAction(), nullptr);
        ASSERT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() == screen; }));
        bool ran = false;
        const QMetaObject::Connection c =
            QObject::connect(b->defaultAction(), &QAction::triggered, [&ran] { ran = true; });
        desktop::click(b);
        const bool done = desktop::waitUntil([&] { return ran; }, 60000);
        QObject::disconnect(c);
        ASSERT_TRUE(done);
    };
    // The other machine stores the rows and the rate as its 内訳 does; while
    // the dialog is open this program sees it in its place (seen), else
    // nothing here looks meanwhile.
    const auto otherMachineStores = [&](const Held& h, bool seen) {
        const Held now = held();
        bool takerSeen = false;
        dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
            if (s == dao::LockPrimitive::Step::TakerSeen)
                takerSeen = true;
        });
        OtherMachineProcess other(reportPath());
        for (const auto& [key, value] : h.rows) {
            if (now.rows.count(key) && now.rows.at(key) == value)
                continue;
            other.send(QStringLiteral("set T_KOBETU F_KAKUSA %1 %2 '%3 F_KAKUSA_KBN=%4 F_COL=%5 F_ROW=%6")
                           .arg(report)
                           .arg(node)
                           .arg(value)
                           .arg(std::get<0>(key))
                           .arg(std::get<1>(key))
                           .arg(std::get<2>(key))
                           .toUtf8());
            EXPECT_EQ(other.waitFor("set="), "1");
        }
        other.send(QStringLiteral("set T_TOTI F_KOBETU_RITU %1 %2 %3").arg(report).arg(node).arg(h.rate, 0, 'g', 17).toUtf8());
        EXPECT_EQ(other.waitFor("set="), "1");
        if (seen)
            EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
        dao::LockPrimitive::setStepHook(nullptr);
        other.send("close");
        EXPECT_EQ(other.waitFor("closed"), QByteArray());
        const Held after = held();
        EXPECT_EQ(after.rows, h.rows);
        EXPECT_EQ(after.rate, h.rate);
    };

    // Three breakdowns stored here, no other machine: 30, 20, then 10 shown.
    std::map<QString, Held> states;
    QWidget* focusAfter = nullptr;  // where a breakdown's OK leaves the focus
    for (const char* typed : {"30", "20", "10"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(throughBreakdown(QString::fromLatin1(typed), nullptr));
        if (!focusAfter) {
            ASSERT_TRUE(desktop::waitActive(screen->window()));
            focusAfter = QApplication::focusWidget();
            ASSERT_NE(focusAfter, nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(save());
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        states[QString::fromLatin1(typed)] = held();
        ASSERT_EQ(rate->value(), states[QString::fromLatin1(typed)].rate);
    }
    ASSERT_NE(states["30"].rate, states["10"].rate);
    ASSERT_NE(states["20"].rate, states["10"].rate);

    // The other machine stores 30 while the dialog is open (kept, unasked);
    // OK untouched, 保存: no box at all.
    ASSERT_NO_FATAL_FAILURE(throughBreakdown(QString(), [&] { otherMachineStores(states["30"], true); }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rate->value(), states["30"].rate);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held().rate, states["30"].rate);
    EXPECT_EQ(held().rows, states["30"].rows);

    // The other machine stores 10 while the dialog is open; OK untouched; it
    // stores 20; 保存: the screen's rate now differs from the file's, so it is
    // the user's to choose: asked once, its default keeps the 20 and shows it.
    ASSERT_NO_FATAL_FAILURE(throughBreakdown(QString(), [&] { otherMachineStores(states["10"], true); }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rate->value(), states["10"].rate);
    ASSERT_NO_FATAL_FAILURE(otherMachineStores(states["20"], false));
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("・個別格差："))) << boxes[0].toStdString();
    EXPECT_EQ(held().rate, states["20"].rate);
    EXPECT_EQ(held().rows, states["20"].rows);
    EXPECT_EQ(rate->value(), states["20"].rate);

    // The other machine stores 30 while nothing here looks; the breakdown
    // opened after it reads 30 and, OK untouched, hands back its rate: the
    // screen shows what the file holds, the focus where a breakdown leaves
    // it, and its 保存 shows no box and keeps the other machine's save.
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(otherMachineStores(states["30"], false));
    ASSERT_NO_FATAL_FAILURE(throughBreakdown(QString(), nullptr));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rate->value(), states["30"].rate);
    EXPECT_TRUE(desktop::waitUntil([&] { return QApplication::focusWidget() == focusAfter; }));
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held().rate, states["30"].rate);
    EXPECT_EQ(held().rows, states["30"].rows);

    // 地積 typed on the screen, the same: the other machine changed the
    // breakdown and its rate, not 地積, and the rate shown is the file's: 保存
    // stores 地積 over its save with no box, its rows and rate kept.
    boxes.clear();
    auto* area = static_cast<ctl::ImNumber*>(screen->ImNumber1[4]);  // 地積（㎡）
    const double areaHeld = area->value();
    ASSERT_NE(areaHeld, 123.45);
    screen->ScrollToControl(area);
    desktop::click(area);
    ASSERT_TRUE(desktop::waitFocus(area));
    desktop::key(0xff57);  // End
    for (int i = 0; i < 12; ++i)
        desktop::key(0xff08);  // BackSpace
    desktop::type(QStringLiteral("123.45"));
    ASSERT_NO_FATAL_FAILURE(otherMachineStores(states["10"], false));
    ASSERT_NO_FATAL_FAILURE(throughBreakdown(QString(), nullptr));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rate->value(), states["10"].rate);
    EXPECT_EQ(area->value(), 123.45);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held().rate, states["10"].rate);
    EXPECT_EQ(held().rows, states["10"].rows);
    EXPECT_EQ(area->value(), 123.45);
    EXPECT_EQ(rate->value(), states["10"].rate);
    dao::Database db = dao::Database::open(reportPath());
    dao::Recordset t = db.openSnapshot(
        QStringLiteral("SELECT F_TISEKI_CALC FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
        {vb::Variant(report), vb::Variant(node)});
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(CnvNumVal(t.value(0)), 123.45);
}

}  // namespace
