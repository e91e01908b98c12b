// The floating pick list: rows, selection, adding a word, placement, and the
// owner's side (focus, Up into the list, choosing, "逆登録", "マスタ表示").
#include "common/Folders.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/WindowPos.h"
#include "document/MstFixture.h"
#include "masters/MasterForms.h"
#include "masters/PickListModel.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVariantList>

namespace {

// A screen of 1024 x 768 pixels at 15 twips per pixel.
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

class PickListTest : public MstTest {
protected:
    void SetUp() override
    {
        MstTest::SetUp();
        previous_ = SetScreenMetricsProvider([](const QWidget*) { return ScreenMetrics{kScreenW, kScreenH, 15.0, 15.0}; });
        openMaster();
    }
    void TearDown() override
    {
        SetScreenMetricsProvider(previous_);
        MstTest::TearDown();
    }
    // Rows of a category of its own in T_KUIKI_KBN: code, name.
    void addRows(std::int32_t category, const QList<QPair<QString, QString>>& rows)
    {
        int n = 0;
        for (const auto& r : rows) {
            db.execute("INSERT INTO T_KUIKI_KBN (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (?, ?, ?, ?, ?)",
                       {vb::Variant(900000 + category * 100 + n), vb::Variant(category), vb::Variant(n + 1),
                        vb::Variant(r.first), vb::Variant(r.second)});
            ++n;
        }
    }

    ScreenMetricsProvider previous_;
};

void waitFocus(QWidget* w)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(PickListPlace, BesideTheFieldInsideTheScreen)
{
    const std::int32_t sw = kScreenW * 15, sh = kScreenH * 15;
    struct Case {
        const char* what;
        PickListAnchor a;
        PickListRect want;
    };
    auto field = [&](int x, int y, int w, int h, bool right) {
        PickListAnchor a;
        a.x = x, a.y = y, a.width = w, a.height = h, a.right = right, a.screenWidth = sw, a.screenHeight = sh;
        return a;
    };
    auto cell = [&](int x, int y, int cx, int cy, int cw, int ch, bool right) {
        PickListAnchor a = field(x, y, 6000, 4000, right);
        a.grid = true, a.cellX = cx, a.cellY = cy, a.cellWidth = cw, a.cellHeight = ch;
        return a;
    };
    const Case cases[] = {
        {"narrow field: below it, 1900 wide", field(1500, 1500, 1200, 300, false), {1500, 1800, 1900, 3240}},
        {"wide field: its own width", field(1500, 1500, 2400, 300, false), {1500, 1800, 2400, 3240}},
        {"to the right", field(1500, 1500, 1200, 300, true), {2700, 1500, 1900, 3240}},
        // Field bottom plus its height beyond the screen less 3000: directly above the field.
        {"low field: above it", field(1500, 8500, 1200, 300, false), {1500, 8500 - 3240, 1900, 3240}},
        {"just high enough: below", field(1500, 7900, 1200, 300, false), {1500, 8200, 1900, 3240}},
        {"right edge: shifted left", field(sw - 1000, 1500, 1200, 300, false), {sw - 1900, 1800, 1900, 3240}},
        {"grid cell: below the cell, cell width", cell(1000, 1000, 600, 300, 2400, 255, false),
         {1600, 1555, 2400, 3240}},
        {"narrow cell: 1900", cell(1000, 1000, 600, 300, 900, 255, false), {1600, 1555, 1900, 3240}},
        {"grid cell at the bottom: above the cell", cell(1000, sh - 700, 600, 300, 2400, 255, false),
         {1600, sh - 400 - 3240, 2400, 3240}},
        {"a long row: as wide as the row", [&] {
             PickListAnchor a = field(1500, 1500, 1200, 300, false);
             a.contentWidth = 3300;
             return a;
         }(), {1500, 1800, 3300, 3240}},
        {"a row wider than the screen: the screen's width", [&] {
             PickListAnchor a = field(1500, 1500, 1200, 300, false);
             a.contentWidth = sw + 900;
             return a;
         }(), {0, 1800, sw, 3240}},
        {"a short row: the field's width", [&] {
             PickListAnchor a = field(1500, 1500, 2400, 300, false);
             a.contentWidth = 1000;
             return a;
         }(), {1500, 1800, 2400, 3240}},
        {"a long row in a cell", [&] {
             PickListAnchor a = cell(1000, 1000, 600, 300, 900, 255, false);
             a.contentWidth = 2600;
             return a;
         }(), {1600, 1555, 2600, 3240}},
    };
    for (const Case& c : cases) {
        const PickListRect r = PickListModel::Place(c.a);
        EXPECT_EQ(r.left, c.want.left) << c.what;
        EXPECT_EQ(r.top, c.want.top) << c.what;
        EXPECT_EQ(r.width, c.want.width) << c.what;
        EXPECT_EQ(r.height, c.want.height) << c.what;
    }
}

// Over an input of its owner the list moves beside the owner's window, or
// beside its inputs, at the field's height; with room nowhere it stays.
TEST(PickListPlace, LeavesTheOwnersInputsFree)
{
    const std::int32_t sw = kScreenW * 15, sh = kScreenH * 15;
    const PickListRect below{3000, 3300, 1900, 3240};  // below a field at 3000, 3000
    const PickListRect input{3000, 3600, 4000, 300};    // the field under it
    struct Case {
        const char* what;
        PickListClear clear;
        PickListRect want;
    };
    const Case cases[] = {
        {"covers nothing: as placed", {false, {}, {{3000, 3000, 1200, 300}}}, below},
        {"a dialog: right of its frame", {true, {2500, 2000, 6000, 5000}, {input}}, {8560, 3000, 1900, 3240}},
        {"a dialog at the right edge: left of it", {true, {sw - 6000, 2000, 6000, 5000}, {input}},
         {sw - 6000 - 60 - 1900, 3000, 1900, 3240}},
        {"a screen: right of its inputs", {false, {2500, 2000, sw - 2500, 8000}, {input}}, {7060, 3000, 1900, 3240}},
        {"no room: as placed", {false, {0, 0, sw, sh}, {{100, 3600, sw - 200, 300}}}, below},
        // A wide window's inputs far to the right, below the list's rows, leave
        // the room beside the inputs on its own rows; a window of its own
        // without room beside it takes it too.
        {"a screen: right of the inputs on its rows", {false, {0, 0, sw, sh}, {input, {100, 7000, sw - 200, 300}}},
         {7060, 3000, 1900, 3240}},
        {"a window filling the screen: right of the inputs on its rows",
         {true, {0, 0, sw, sh}, {input, {100, 7000, sw - 200, 300}}}, {7060, 3000, 1900, 3240}},
    };
    for (const Case& c : cases) {
        const PickListRect r = PickListModel::KeepClear(below, 3000, c.clear, sw, sh);
        EXPECT_EQ(r.left, c.want.left) << c.what;
        EXPECT_EQ(r.top, c.want.top) << c.what;
        EXPECT_EQ(r.width, c.want.width) << c.what;
        EXPECT_EQ(r.height, c.want.height) << c.what;
    }
    // Low on the screen the list stands as high as it must to be whole.
    const PickListRect low = PickListModel::KeepClear(below, sh - 1000, {true, {2500, 2000, 6000, 5000}, {input}}, sw, sh);
    EXPECT_EQ(low.top, sh - 3240);
}

// A screen beside the tree pane, its grid as wide as it shows, no room beside
// the grid within the screen: a cell's list stays by its cell, over its own
// grid (below it, or beside the cell where below covers another control),
// and a field's list below its field, never out over the pane.
TEST(PickListPlace, AGridsListStaysByItsCellOverTheScreen)
{
    const std::int32_t sw = kScreenW * 15, sh = kScreenH * 15;
    const PickListRect screen{5280, 1500, sw - 5280, 9000};
    const PickListRect grid{5580, 2700, 13500, 3900};
    const PickListRect cell{7290, 3000, 2190, 300};
    const PickListRect below{7290, 3300, 2190, 3240};
    const PickListRect other{7000, 5000, 2000, 300};  // a control under the lower rows
    struct Case {
        const char* what;
        bool isGrid;
        std::vector<PickListRect> inputs;
        PickListRect want;
    };
    const Case cases[] = {
        {"below the cell, over its grid", true, {grid}, below},
        {"right of the cell where below covers another control", true, {grid, other}, {9480, 3000, 2190, 3240}},
        {"a field: within the screen, nearest its cell where it covers nothing", false, {grid},
         {7290, 6600, 2190, 3240}},
    };
    for (const Case& c : cases) {
        PickListClear clear{false, screen, c.inputs};
        clear.hasGrid = c.isGrid;
        clear.grid = grid;
        clear.cell = cell;
        const PickListRect r = PickListModel::KeepClear(below, 3000, clear, sw, sh);
        EXPECT_EQ(r.left, c.want.left) << c.what;
        EXPECT_EQ(r.top, c.want.top) << c.what;
        EXPECT_EQ(r.width, c.want.width) << c.what;
        EXPECT_EQ(r.height, c.want.height) << c.what;
    }
    // No room anywhere in the screen: below its field, ending with the screen.
    PickListClear full{false, screen, {{5280, 1500, sw - 5280, 9000}}};
    full.cell = cell;
    const PickListRect past{sw - 1000, 3300, 2190, 3240};
    const PickListRect r = PickListModel::KeepClear(past, 3000, full, sw, sh);
    EXPECT_EQ(r.left, sw - 2190);
    EXPECT_EQ(r.top, 3300);
}

// A screen low in the main window: the list placed above its field reaches
// past the screen's top and covers a field there; beside the inputs on its
// rows the screen has no room. It takes the free place nearest its field
// inside the screen, not one above the screen's top.
TEST(PickListPlace, AFieldsListPlacedPastTheScreensTopComesBackIntoIt)
{
    const std::int32_t sw = kScreenW * 15, sh = kScreenH * 15;
    const PickListRect screen{5280, 6000, sw - 5280, 5400};
    const PickListRect field{6000, 7500, 3000, 300};
    const PickListRect above{6000, 7500 - 3240, 1900, 3240};
    PickListClear clear;
    clear.frame = screen;
    clear.inputs = {field, {6000, 6500, 2000, 300}, {5400, 8000, 3000, 300}, {12300, 8000, 3000, 300}};
    clear.cell = field;
    const PickListRect r = PickListModel::KeepClear(above, 7500, clear, sw, sh);
    EXPECT_GE(r.top, screen.top);
    EXPECT_LE(r.bottom(), screen.bottom());
    EXPECT_GE(r.left, screen.left);
    EXPECT_LE(r.right(), screen.right());
    for (const PickListRect& input : clear.inputs)
        EXPECT_FALSE(r.overlaps(input)) << input.left << "," << input.top;
    EXPECT_EQ(r.left, 9000);
    EXPECT_EQ(r.top, 6060);
}

TEST_F(PickListTest, ListsTheCategoryAndSelectsTheLastExactMatch)
{
    addRows(7, {{"東京", "都"}, {"東京都", ""}, {"大阪", "府"}, {"東京都", "二つ目"}});
    PickListModel m;
    m.LoadList(&db, "T_KUIKI_KBN", 7, "東京都", 0);
    EXPECT_EQ(m.Items(), (QStringList{"東京-都", "東京都", "大阪-府", "東京都-二つ目"}));
    EXPECT_EQ(m.Selected(), 3);  // the later of two equal F_COL1
    EXPECT_EQ(m.Title(), "区域区分");
    EXPECT_GT(m.KindIndex(), 0);
    m.LoadList(&db, "T_KUIKI_KBN", 7, "東京", 0);
    EXPECT_EQ(m.Selected(), 0);  // exact only, no prefix match
    m.LoadList(&db, "T_KUIKI_KBN", 7, "京都", 0);
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_EQ(PickListModel::ChosenIndex(m.Selected(), 4), 0);  // OK with nothing selected: the first
    EXPECT_EQ(PickListModel::ChosenIndex(-1, 0), -1);
    m.LoadList(&db, "T_KUIKI_KBN", 7, "", 2);
    EXPECT_EQ(m.Items(), (QStringList{"都", "", "府", "二つ目"}));

    // The era table shows the era name alone.
    m.LoadList(&db, "T_WAREKI", 0, "平成", 0);
    EXPECT_EQ(m.Items(), (QStringList{"令和", "平成", "昭和"}));
    EXPECT_EQ(m.Selected(), 1);

    // An empty table name changes nothing; no database: empty with the title.
    m.LoadList(&db, "", 0, "", 0);
    EXPECT_EQ(m.Table(), "T_WAREKI");
    m.LoadList(nullptr, "T_KUIKI_KBN", 7, "", 0);
    EXPECT_TRUE(m.Items().isEmpty());
    EXPECT_EQ(m.Title(), "区域区分");

    // A table outside the catalogue: no title, its rows all the same.
    db.execute("CREATE TABLE T_EXTRA (F_CODE INTEGER PRIMARY KEY, F_KBN INTEGER, F_ROW INTEGER, F_COL1 TEXT, F_COL2 TEXT)");
    db.execute("INSERT INTO T_EXTRA VALUES (1, 0, 1, 'a', NULL)");
    m.LoadList(&db, "T_EXTRA", 0, "a", 0);
    EXPECT_EQ(m.Title(), "");
    EXPECT_EQ(m.KindIndex(), 0);
    EXPECT_EQ(m.Items(), QStringList{"a"});
    // A table the database lacks raises, the list empty.
    EXPECT_THROW(m.LoadList(&db, "T_MISSING", 0, "", 0), vb::VbError);
    EXPECT_TRUE(m.Items().isEmpty());
}

TEST_F(PickListTest, AddedWordsBecomeTheLastRowSelected)
{
    addRows(8, {{"宅地", ""}, {"田", ""}});
    PickListModel m;
    m.LoadList(&db, "T_KUIKI_KBN", 8, "", 0);
    m.AddItem(&db, "O'Brien の土地");
    EXPECT_EQ(m.Items(), (QStringList{"宅地", "田", "O'Brien の土地"}));
    EXPECT_EQ(m.Selected(), 2);
    EXPECT_EQ(column("SELECT F_ROW FROM T_KUIKI_KBN WHERE F_KBN = 8 ORDER BY F_ROW"), (QStringList{"1", "2", "3"}));
    // Empty and existing words are not added; the list is reloaded.
    m.AddItem(&db, "");
    m.AddItem(&db, "田");
    EXPECT_EQ(m.Items().size(), 3);
    EXPECT_EQ(m.Selected(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KUIKI_KBN WHERE F_KBN = 8"), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KUIKI_KBN WHERE F_KBN = 7"), 0);
}

namespace {

// An owner with a text field listing eras, a number field listing codes of
// category 9, a word field, a phrase field and a field without a list.
struct Owner {
    QWidget window;
    ctl::ImText* era = new ctl::ImText(&window);
    ctl::ImNumber* code = new ctl::ImNumber(&window);
    ctl::ImText* word = new ctl::ImText(&window);
    ctl::ImText* phrase = new ctl::ImText(&window);
    ctl::ImText* plain = new ctl::ImText(&window);
    PickListOwner* pick = nullptr;
    QList<QWidget*> written;

    explicit Owner(dao::Database* db)
    {
        window.setGeometry(100, 100, 400, 300);
        QWidget* fields[] = {era, code, word, phrase, plain};
        for (int i = 0; i < 5; ++i) {
            fields[i]->setGeometry(20, 20 + i * 40, 100, 24);
            ctl::setTabIndex(fields[i], i);
        }
        code->setFormat("0");
        code->setMinMax(-1, 99);
        pick = new PickListOwner(&window, [this](QWidget* f) {
            if (f == era)
                return PickField{"T_WAREKI", 0, false};
            if (f == code)
                return PickField{"T_KUIKI_KBN", 9, false};
            if (f == word)
                return PickField{"T_KUIKI_KBN", 8, true};
            if (f == phrase)
                return PickField{"T_SAIBANSHO", 0, false};
            return PickField{};
        });
        pick->SetDatabase(db);
        QObject::connect(pick, &PickListOwner::ChoiceWritten, [this](QWidget* f) { written << f; });
    }
};

}  // namespace

TEST_F(PickListTest, OwnerShowsTheListBesideTheFocusedFieldWhichKeepsTheFocus)
{
    addRows(9, {{"1", "市街化区域"}, {"3", "市街化調整区域"}});
    Owner o(&db);
    o.era->setText("平成");
    ASSERT_TRUE(keys::showActive(&o.window));
    o.era->setFocus();
    waitFocus(o.era);
    frmListBox* list = o.pick->List();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), o.era);
    EXPECT_EQ(QApplication::activeWindow(), &o.window);
    EXPECT_EQ(list->windowTitle(), "和暦");
    EXPECT_EQ(list->list()->listCount(), 3);
    EXPECT_EQ(list->list()->text(), "平成");
    EXPECT_EQ(ctl::toVbColor(ctl::backColor(list->list())), 12741904u);
    // Below the era it would lie over the fields under it: it stands beside
    // the window, at the era's height.
    EXPECT_EQ(list->frameGeometry().top(), o.era->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_GT(list->frameGeometry().left(), o.window.frameGeometry().right());
    EXPECT_EQ(list->frameGeometry().size(), QSize(127, 216));  // 1900 x 3240 twips, the frame's

    // Up moves into the list; Down and Enter choose the next row; the text
    // goes into the field and the focus moves on to the number field.
    keys::press(Qt::Key_Up);
    waitFocus(list->list());
    ASSERT_EQ(QApplication::focusWidget(), list->list());
    keys::press(Qt::Key_Down);
    QString entered;
    QObject::connect(list, &frmListBox::ListEnter, [&](const QString& t) { entered = t; });
    keys::enter();
    EXPECT_EQ(entered, "昭和");
    EXPECT_EQ(o.era->text(), "昭和");
    waitFocus(o.code);
    EXPECT_EQ(QApplication::focusWidget(), o.code);

    // The number field lists its category and takes the code of the choice.
    EXPECT_EQ(o.pick->CurrentField(), o.code);
    EXPECT_EQ(list->list()->listCount(), 2);
    list->list()->setListIndex(1);
    list->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(o.code->value(), 3);
    EXPECT_EQ(o.written, QList<QWidget*>{o.code});
    waitFocus(o.word);
    EXPECT_EQ(QApplication::focusWidget(), o.word);
    // Placed to the right of the word field.
    EXPECT_EQ(list->pos(), o.word->mapToGlobal(QPoint(o.word->width(), 0)));

    // A phrase kind and a field without a kind close the list.
    o.phrase->setFocus();
    waitFocus(o.phrase);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(o.pick->CurrentField(), o.phrase);
    o.plain->setFocus();
    waitFocus(o.plain);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(o.pick->CurrentField(), nullptr);
    keys::press(Qt::Key_Up);  // nothing to move into
    EXPECT_EQ(QApplication::focusWidget(), o.plain);
}

// Esc with the list showing puts the list away and nothing else: the
// field keeps the focus and what was typed, the window's cancel button is
// not pressed; the next Esc is the window's again. From inside the list Esc
// puts it away and gives the field back its focus.
TEST_F(PickListTest, EscPutsTheListAwayAndNothingElse)
{
    addRows(9, {{"1", "市街化区域"}, {"3", "市街化調整区域"}});
    Owner o(&db);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &o.window);
    cancel->setGeometry(300, 250, 80, 24);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { ++cancelled; });
    SetCancelButton(&o.window, cancel);
    ASSERT_TRUE(keys::showActive(&o.window));
    frmListBox* list = o.pick->List();
    for (QWidget* field : {static_cast<QWidget*>(o.era), static_cast<QWidget*>(o.code)}) {
        SCOPED_TRACE(field == o.era ? "text field" : "number field");
        cancelled = 0;
        ASSERT_TRUE(keys::focus(field));
        ASSERT_TRUE(list->isVisible());
        keys::type(field == o.era ? QStringLiteral("ab") : QStringLiteral("1"));
        const QString typed = static_cast<ctl::ImEdit*>(field)->text();
        keys::press(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), field);
        EXPECT_EQ(static_cast<ctl::ImEdit*>(field)->text(), typed);
        EXPECT_EQ(cancelled, 0);
        // The field still serves the edit menu's master.
        EXPECT_EQ(o.pick->CurrentField(), field);
        keys::press(Qt::Key_Escape);
        EXPECT_EQ(cancelled, 1);
    }
    // Into the list by Up, then Esc there.
    ASSERT_TRUE(keys::focus(o.era));
    ASSERT_TRUE(list->isVisible());
    keys::press(Qt::Key_Up);
    waitFocus(list->list());
    ASSERT_EQ(QApplication::focusWidget(), list->list());
    cancelled = 0;
    keys::press(Qt::Key_Escape);
    waitFocus(o.era);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), o.era);
    EXPECT_EQ(cancelled, 0);
}

// Every row shows whole, the list as wide as its longest one, and the
// current row stands out from the list's colour.
TEST_F(PickListTest, TheListShowsItsLongestRowAndItsCurrentRow)
{
    addRows(9, {{"1", "市街化区域"}, {"2", "非線引都市計画区域で用途地域の指定のない区域"}, {"3", "市街化調整区域"}});
    Owner o(&db);
    o.code->setText("2");
    ASSERT_TRUE(keys::showActive(&o.window));
    ASSERT_TRUE(keys::focus(o.code));
    frmListBox* list = o.pick->List();
    ASSERT_TRUE(list->isVisible());
    ctl::ListBox* rows = list->list();
    EXPECT_GE(rows->viewport()->width(), rows->sizeHintForColumn(0));
    EXPECT_GT(list->width(), 127);
    EXPECT_LE(list->frameGeometry().right(), kScreenW);
    ASSERT_EQ(rows->listIndex(), 1);
    const QPalette pal = rows->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_NE(pal.color(g, QPalette::Highlight), pal.color(g, QPalette::Base)) << g;
        EXPECT_NE(pal.color(g, QPalette::HighlightedText), pal.color(g, QPalette::Highlight)) << g;
    }
    // A short list after it is as narrow as the field's least width again.
    ASSERT_TRUE(keys::focus(o.era));
    EXPECT_EQ(list->frameGeometry().width(), 127);
}

TEST_F(PickListTest, ReverseRegistrationAddsTheTypedWordAsTheLastRowSelected)
{
    addRows(8, {{"宅地", ""}, {"田", ""}});
    Owner o(&db);
    ASSERT_TRUE(keys::showActive(&o.window));
    o.word->setFocus();
    waitFocus(o.word);
    o.word->setText("O'Brien");
    frmListBox* list = o.pick->List();
    list->findChild<QPushButton*>("cmdAdd")->click();
    ASSERT_EQ(list->list()->listCount(), 3);
    EXPECT_EQ(list->list()->list(2), "O'Brien");
    EXPECT_EQ(list->list()->listIndex(), 2);
    EXPECT_EQ(column("SELECT F_COL1 FROM T_KUIKI_KBN WHERE F_KBN = 8 ORDER BY F_ROW").last(), "O'Brien");
    EXPECT_EQ(QApplication::focusWidget(), o.word);

    // A number field adds nothing.
    o.code->setFocus();
    waitFocus(o.code);
    o.code->setText("5");
    list->findChild<QPushButton*>("cmdAdd")->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KUIKI_KBN WHERE F_KBN = 9"), 0);
}

TEST_F(PickListTest, AnOwnersCaptionStaysOverEveryKindUntilCleared)
{
    Owner o(&db);
    o.pick->SetListCaption("マスタ");
    ASSERT_TRUE(keys::showActive(&o.window));
    o.era->setFocus();
    waitFocus(o.era);
    frmListBox* list = o.pick->List();
    EXPECT_EQ(list->windowTitle(), "マスタ");
    o.word->setFocus();
    waitFocus(o.word);
    EXPECT_EQ(list->windowTitle(), "マスタ");
    o.pick->SetListCaption("");
    EXPECT_EQ(list->windowTitle(), "区域区分");
}

namespace {

// Stands for the master editor: records the call.
class MstEditorStub : public QWidget {
    Q_OBJECT
public:
    static inline QVariantList calls;
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, bool pick, int category)
    {
        calls = {folder, kind, pick, category};
        return QString();
    }
};

}  // namespace

TEST_F(PickListTest, MasterButtonOpensTheEditorByNameWhenThereIsOne)
{
    addRows(9, {{"1", "市街化区域"}});
    frmListBox list;
    list.ShowForm(&db, MstFolder(), "T_KUIKI_KBN", 9, "", 0);
    QPushButton* mst = list.findChild<QPushButton*>("cmdMst");
    // Not registered: nothing happens.
    if (!IsFormClassRegistered("frmMst")) {
        mst->click();
        EXPECT_EQ(list.list()->listCount(), 1);
    }
    RegisterForm("frmMst", [] { return new MstEditorStub; });
    MstEditorStub::calls.clear();
    db.execute("INSERT INTO T_KUIKI_KBN (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (99999, 9, 2, '2', 'x')");
    mst->click();
    ASSERT_EQ(MstEditorStub::calls.size(), 4);
    EXPECT_EQ(MstEditorStub::calls[0].toString(), MstFolder());
    EXPECT_EQ(MstEditorStub::calls[1].toInt(), list.model().KindIndex());
    EXPECT_FALSE(MstEditorStub::calls[2].toBool());
    EXPECT_EQ(MstEditorStub::calls[3].toInt(), 9);
    EXPECT_EQ(list.list()->listCount(), 2);  // reloaded after the editor closed
    RegisterMasterForms();  // the real editor again for the other tests
}

TEST_F(PickListTest, GridCellPlacementAndEmptyListChoice)
{
    QWidget owner;
    owner.setGeometry(50, 60, 500, 400);
    auto* grid = new SpreadGrid(&owner);
    grid->setGeometry(10, 10, 400, 300);
    grid->setMaxCols(3);
    grid->setMaxRows(5);
    owner.show();
    grid->setActiveCell(2, 3);
    frmListBox list(&owner);
    // Shown, so that its frame is the window system's.
    list.show();
    std::int32_t col = 0, row = 0;
    list.SetPos(grid, false, col, row);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
    const QRect cell = grid->cellRect(2, 3);
    EXPECT_EQ(list.frameGeometry().topLeft(), grid->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
    EXPECT_EQ(list.frameGeometry().width(), std::max(cell.width(), 127));

    // Near the bottom of the screen the list goes directly above the cell:
    // its frame, caption and all, ends where the cell begins.
    owner.move(50, kScreenH - 200);
    list.SetPos(grid, false, col, row);
    EXPECT_EQ(list.frameGeometry().bottom() + 1, grid->mapToGlobal(cell.topLeft()).y());
    // Near the right edge its right side meets the edge.
    owner.move(kScreenW - 150, 60);
    list.SetPos(grid, false, col, row);
    EXPECT_EQ(list.frameGeometry().right() + 1, kScreenW);
    // So too above a text box near the bottom: the box being typed in stays in sight.
    auto* box = new QLineEdit(&owner);
    box->setGeometry(20, 330, 200, 24);
    box->show();
    owner.move(50, kScreenH - 380);
    col = 0;
    row = 0;
    list.SetPos(box, false, col, row);
    EXPECT_EQ(list.frameGeometry().bottom() + 1, box->mapToGlobal(QPoint(0, 0)).y());

    // A table the database lacks: shown empty without a message; OK gives "".
    list.ShowForm(&db, MstFolder(), "T_MISSING", 0, "", 0);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.list()->listCount(), 0);
    EXPECT_EQ(boxes.count(), 0);
    QStringList entered;
    QObject::connect(&list, &frmListBox::ListEnter, [&](const QString& t) { entered << t; });
    list.Choose();
    EXPECT_EQ(entered, QStringList{""});
}

TEST_F(PickListTest, GridOwnerFollowsTheActiveCellAndWritesCodesIntoNumberCells)
{
    addRows(9, {{"1", "市街化区域"}, {"3", "市街化調整区域"}});
    auto* owner = new QWidget;
    owner->setGeometry(100, 100, 500, 300);
    auto* grid = new SpreadGrid(owner);
    grid->setGeometry(10, 10, 450, 250);
    grid->setMaxCols(3);
    grid->setMaxRows(3);
    grid->setCol(1);
    grid->setRow(-1);
    grid->setCellType(spread::TypeInteger);
    grid->setCol(2);
    grid->setCellType(spread::TypeEdit);
    ctl::setTabIndex(grid, 0);
    auto* pick = new PickListOwner(owner, [grid](QWidget*) {
        return grid->activeCol() == 3 ? PickField{} : PickField{"T_KUIKI_KBN", 9, false};
    });
    pick->SetDatabase(&db);
    QPointer<frmListBox> list = pick->List();
    ASSERT_TRUE(keys::showActive(owner));
    grid->setFocus();
    waitFocus(grid);
    ASSERT_TRUE(list->isVisible());
    // Below the cell it would lie over the grid: it stands beside the
    // window, at the cell's height.
    EXPECT_EQ(list->pos().y(), grid->mapToGlobal(grid->cellRect(1, 1).topLeft()).y());
    EXPECT_GT(list->pos().x(), owner->frameGeometry().right());

    // A number cell takes the code; the focus moves on to the next cell.
    list->list()->setListIndex(1);
    list->Choose();
    EXPECT_EQ(grid->getTextAt(1, 1), "3");
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(list->pos().y(), grid->mapToGlobal(grid->cellRect(2, 1).topLeft()).y());
    // A text cell the whole text; the next cell has no list.
    list->list()->setListIndex(0);
    list->Choose();
    EXPECT_EQ(grid->getTextAt(2, 1), "1-市街化区域");
    EXPECT_EQ(grid->activeCol(), 3);
    EXPECT_FALSE(list->isVisible());

    // The list goes with its owner.
    delete owner;
    EXPECT_TRUE(list.isNull());
}

TEST_F(PickListTest, RegisteredByName)
{
    RegisterMasterForms();
    for (const char* name : {"frmListBox", "frmBunEdit", "frmDlgRepText"})
        EXPECT_TRUE(IsFormClassRegistered(name)) << name;
    QWidget* w = CreateFormInstance("frmListBox");
    EXPECT_NE(qobject_cast<frmListBox*>(w), nullptr);
    delete w;
}

#include "PickListTest.moc"
