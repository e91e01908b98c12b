// A value typed into a value screen's valuation table, by a person's clicks
// and keys on a desktop, for a property whose own screen was never opened
// (it has no record row yet): the screen left by its close box and opened again from
// the tree shows it, and the property's row is the one its own screen's first
// save adds with the typed column over it. One case per value screen and
// format whose tables take typing, each table shape once.
#include "sweep/TreeScreens.h"

#include "common/Rounding.h"
#include "common/widgets/ReportScreens.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/ProjectDB.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/TreeView.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTTree.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "support/MainWindowTree.h"
#include "support/ReportBuilder.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>

namespace {

// The property of the group the value is typed for, by its kind.
enum Prop { Land = 2, Building = 3, Unit = 5, Machinery = 14 };

struct Case {
    std::int16_t format;
    const char* form;
    bool machinery;  // the group holds shared-use machinery (its screen differs)
    bool typedValue;  // the group's "評価額" set to 0: the appraised value is typed
    int grid, col;
    Prop prop;
    const char* column;  // the record column the cell is stored in
    const char* typed;
    double stored;
};

// Columns the value screens compute for every row they store: their stored
// values follow from the row, not from the record's defaults.
const char* const kComputed[] = {"F_SISAN_KAKAKU", "F_HYOKAGAKU", "F_SEKI_KAKAKU", "F_KOSEIHI", "F_CHOSEI_KAKAKU",
                                 "F_UCHIWAKE_KAKAKU", "F_SENYU_GAKU", "F_KOJO_GAKU", "F_KIKAI_ARI", "F_KIKAI_NASHI"};

const Case kCases[] = {
    {0, "frmH21", false, true, 2, 17, Land, "F_HYOKAGAKU", "1234", 1234},
    {0, "frmH211", true, false, 6, 11, Machinery, "F_QUELBO_RITU", "0.85", 0.85},
    {1, "frmH22", false, false, 2, 11, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {1, "frmH221", true, false, 6, 11, Machinery, "F_QUELBO_RITU", "0.85", 0.85},
    {2, "frmH23", false, false, 2, 6, Unit, "F_QUELBO_RITU", "0.85", 0.85},
    {3, "frmH24", false, false, 2, 8, Building, "F_QUELBO_RITU", "0.85", 0.85},
    {4, "frmH25", false, false, 2, 9, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {5, "frmH26", false, false, 2, 10, Unit, "F_QUELBO_RITU", "0.85", 0.85},
    {6, "frmH27", false, false, 2, 13, Unit, "F_QUELBO_RITU", "0.85", 0.85},
    {7, "frmH28", false, false, 2, 8, Building, "F_QUELBO_RITU", "0.85", 0.85},
    {8, "frmH291", false, false, 2, 9, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {9, "frmH292", false, true, 2, 17, Land, "F_HYOKAGAKU", "1234", 1234},
    {12, "frmH295", false, false, 2, 11, Building, "F_QUELBO_RITU", "0.85", 0.85},
    {12, "frmH298", true, false, 2, 9, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {13, "frmH296", false, false, 2, 9, Unit, "F_QUELBO_RITU", "0.85", 0.85},
    {14, "frmH295", false, false, 2, 11, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {15, "frmH297", false, true, 2, 17, Building, "F_HYOKAGAKU", "1234", 1234},
    {16, "frmH296", false, false, 2, 9, Land, "F_QUELBO_RITU", "0.85", 0.85},
    {17, "frmH299", false, false, 2, 8, Building, "F_QUELBO_RITU", "0.85", 0.85},
    {18, "frmH216", false, false, 2, 9, Unit, "F_QUELBO_RITU", "0.85", 0.85},
    {19, "frmH217", false, false, 2, 8, Land, "F_HAIGU_RITU", "0.85", 0.85},
    {20, "frmH218", false, false, 2, 7, Unit, "F_HAIGU_RITU", "0.85", 0.85},
};

class ValuationRowFirstSaveTest : public TreeScreensTest {
protected:
    // A group per case, each with a land, a building (with a machinery item
    // where the case says), a condominium unit and a unit's site, none with
    // its record row.
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeScreensTest::SetUp();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const Case& c = kCases[i];
            const std::int32_t g = b.group(title(i), c.format);
            std::map<int, std::int32_t>& n = nodes[i];
            n[Land] = b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            n[Building] = b.node(3, QStringLiteral("2"), g);
            if (c.machinery)
                n[Machinery] = b.node(14, QStringLiteral("機1"), n[Building]);
            n[Unit] = b.node(5, QStringLiteral("101"), g);
            b.node(12, QStringLiteral("敷1"), g);
            if (c.typedValue)
                b.option(g, {{QStringLiteral("評価額"), 0}});
        }
        CloseDB(hdb);
        window.open(data, report, QSize(1366, 768));
        ASSERT_TRUE(desktop::waitActive(window.main));
    }
    void TearDown() override
    {
        window.close();
        TreeScreensTest::TearDown();
    }

    static QString title(std::size_t i) { return QStringLiteral("書式の%1").arg(i + 1); }

    // The value screen of the case's group, by a person's click on its step in the tree.
    ReportScreenFrame* openValueScreen(std::size_t i)
    {
        ctl::TreeView* view = window.tree->tree();
        QTreeWidgetItem* group = nullptr;
        for (QTreeWidgetItemIterator it(view); *it && !group; ++it)
            if ((*it)->text(0).endsWith(QStringLiteral("：") + title(i)))
                group = *it;
        if (!group)
            return nullptr;
        const QString form = QString::fromLatin1(kCases[i].form);
        for (int k = 0; k < group->childCount(); ++k) {
            QTreeWidgetItem* step = group->child(k);
            if (window.tree->model().GetNodeFormName(window.tree->model().find(ctl::TreeView::key(step))) != form)
                continue;
            view->scrollToItem(step);
            const QRect r = view->visualItemRect(step);
            desktop::click(view->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
            auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(form));
            if (s && !desktop::waitUntil([s] { return s->isVisible() && s->isActiveWindow(); }))
                return nullptr;
            return s;
        }
        return nullptr;
    }
    // Whether the property has its record row.
    bool hasRow(int kind, std::int32_t node)
    {
        dao::Database hdb;
        if (!OpenProjectDB(hdb, data, "H", false))
            return false;
        std::unique_ptr<TableRecord> rec;
        const bool found = ReadBukkenRec(hdb, kind, report, node, rec);
        CloseDB(hdb);
        return found;
    }
    static SpreadGrid* gridOf(QWidget* screen, int index)
    {
        for (auto* g : screen->findChildren<SpreadGrid*>())
            if (g->objectName() == QLatin1String("vaSpread1") && ctl::arrayIndex(g) == index)
                return g;
        return nullptr;
    }
    static int rowOf(SpreadGrid* g, std::int32_t node)
    {
        for (int r = 1; r <= g->maxRows(); ++r)
            if (g->getTextAt(1, r) == QString::number(node))
                return r;
        return 0;
    }
    // The screen left as a person leaves it: a click on its window's close box.
    static bool leave(ReportScreenFrame* screen)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (!sub)
            return false;
        QPointer<ReportScreenFrame> gone(screen);
        desktop::click(sub, desktop::closeButtonOf(sub));
        return desktop::waitUntil([&gone] { return gone.isNull() || !gone->isVisible(); });
    }

    MainWindowTree window;
    std::int32_t report = 0;
    std::map<std::size_t, std::map<int, std::int32_t>> nodes;
    ui::MsgRecorder boxes;
};

TEST_F(ValuationRowFirstSaveTest, TypedValueOfAPropertyWithoutItsRowIsKept)
{
    // Each case on its own: one that fails leaves the next to run.
    const auto run = [this](std::size_t i) {
        const Case& c = kCases[i];
        const std::int32_t node = nodes[i][c.prop];
        ASSERT_FALSE(hasRow(c.prop, node));
        ReportScreenFrame* s = openValueScreen(i);
        ASSERT_NE(s, nullptr);
        SpreadGrid* g = gridOf(s, c.grid);
        ASSERT_NE(g, nullptr);
        const int row = rowOf(g, node);
        ASSERT_GT(row, 0);
        s->ScrollToControl(g, c.col, row);
        const QPoint at = mouse::cellPoint(g, c.col, row);
        ASSERT_FALSE(at.isNull());
        desktop::click(g->viewport(), at);
        ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == c.col && g->activeRow() == row; }));
        desktop::type(QString::fromLatin1(c.typed));
        desktop::enter();
        const QString shown = g->getTextAt(c.col, row);
        EXPECT_EQ(QString(shown).remove(QLatin1Char(',')).toDouble(), c.stored) << shown.toStdString();
        ASSERT_FALSE(hasRow(c.prop, node));  // nothing is stored while typing
        ASSERT_TRUE(leave(s));

        s = openValueScreen(i);
        ASSERT_NE(s, nullptr);
        g = gridOf(s, c.grid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getTextAt(c.col, rowOf(g, node)), shown);
        ASSERT_TRUE(leave(s));

        // The property's row: its own screen's first row, the typed column over it.
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", false));
        std::unique_ptr<TableRecord> stored;
        ASSERT_TRUE(ReadBukkenRec(hdb, c.prop, report, node, stored));
        const std::unique_ptr<TableRecord> first = NewBukkenRow(c.prop);
        EXPECT_EQ(stored->COLDATA(QString::fromLatin1(c.column)).toDouble(), c.stored);
        for (int no = 1; no <= first->ItemCount(); ++no) {
            const QString name = first->ColName(no);
            if (name == QLatin1String(c.column) || name == QLatin1String("F_CODE") ||
                name == QLatin1String("F_LINK_CODE") || name == QLatin1String("F_BUKKEN_CODE") ||
                std::any_of(std::begin(kComputed), std::end(kComputed), [&](const char* n) { return name == QLatin1String(n); }))
                continue;
            EXPECT_EQ(CnvStrVal(stored->COLDATA(name)), CnvStrVal(first->COLDATA(name))) << name.toStdString();
        }
        CloseDB(hdb);
    };
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(std::string(kCases[i].form) + " format " + std::to_string(kCases[i].format));
        run(i);
        UnloadReportScreens();
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

}  // namespace
