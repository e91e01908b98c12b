// List cells of real windows opened from the tree and their buttons, by a
// person's clicks and keys on a desktop: the income breakdown's 区分 (a list
// that takes text) clicked again to edit it and typed over, and the lease
// dialog's 契約日 era (a plain list) given a key that begins no entry.
#include "DesktopTreeTest.h"

#include "document/ProjectDB.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/frmDlgChintai.h"
#include "screens/building/frmDlgChintaiModel.h"
#include "screens/building/frmH60.h"
#include "screens/income/frmH70.h"
#include "screens/income/frmH75.h"
#include "screens/income/frmH75Model.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>

#include <gtest/gtest.h>

namespace {

class GridListCellWindowTest : public DesktopTreeTest {
protected:
    void TearDown() override
    {
        QApplication::setDoubleClickInterval(interval);
        DesktopTreeTest::TearDown();
    }

    static QPoint cellAt(SpreadGrid* g, int col, int row)
    {
        g->setCol(col);
        g->setRow(row);
        g->setAction(spread::ActionGotoCell);
        return g->cellRect(col, row).center() - g->viewport()->pos();
    }

    // The active cell clicked once more, later than a double click: a double
    // click's time of none for that click.
    void clickAgain(SpreadGrid* g, QPoint at)
    {
        QApplication::setDoubleClickInterval(0);
        desktop::click(g->viewport(), at);
        desktop::waitUntil([g] { return g->editMode(); });
        QApplication::setDoubleClickInterval(interval);
    }

    // Japanese text as the input method hands it to the field with the focus.
    static void compose(const QString& text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        if (QObject* to = QGuiApplication::focusObject())
            QApplication::sendEvent(to, &e);
    }

    QString stored(const QString& sql)
    {
        dao::Database hdb;
        if (!OpenProjectDB(hdb, data, "H", true))
            return QStringLiteral("<no database>");
        dao::Recordset rs = hdb.openSnapshot(sql, {vb::Variant(report)});
        const QString v = rs.eof() ? QStringLiteral("<none>") : rs.value(0).toString();
        rs.close();
        CloseDB(hdb);
        return v;
    }

    int interval = QApplication::doubleClickInterval();
};

// 収益内訳's 区分: a rent row, its 区分 clicked, clicked again to edit it,
// 「店舗」 typed and Enter: the row is a shop's, not the list's 駐車場.
TEST_F(GridListCellWindowTest, BreakdownKindTakesTheTextTypedAfterASecondClick)
{
    auto* income = qobject_cast<frmH70*>(openScreen(QStringLiteral("frmH70")));
    ASSERT_NE(income, nullptr);
    QWidget* button = income->cmdH71[0];
    QString kind, meisho;
    const QString fault = whenOpen(
        QStringLiteral("frmH75"),
        [&] {
            income->ScrollToControl(button);
            desktop::click(button);
        },
        [&](QWidget* m) {
            auto* w = static_cast<frmH75*>(m);
            SpreadGrid* g = w->vaSpread1();
            g->setActiveCell(frmH75Model::kMeisho, 1);
            g->setFocus();
            desktop::type(QStringLiteral("A101"));
            desktop::enter();
            const QPoint cell = cellAt(g, frmH75Model::kKubun, 1);
            desktop::click(g->viewport(), cell);
            desktop::waitUntil([g] { return g->activeCol() == frmH75Model::kKubun && g->activeRow() == 1; });
            clickAgain(g, cell);
            compose(QStringLiteral("店舗"));
            desktop::enter();
            desktop::waitUntil([g] { return !g->editMode(); });
            kind = g->getTextAt(frmH75Model::kKubun, 1);
            meisho = g->getTextAt(frmH75Model::kMeisho, 1);
            desktop::click(w->OkButton());
            desktop::waitUntil([w] { return !w->isVisible(); });
        });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(meisho, QStringLiteral("A101"));
    EXPECT_EQ(kind, QStringLiteral("店舗"));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_KUBUN FROM T_CHINRYO WHERE F_LINK_CODE = ? AND F_MEISHO = 'A101'")),
              QStringLiteral("店舗"));
}

// 賃貸借状況's 契約日: its era (preset to today's) given x, which begins no
// era, and Enter, then the date's figures: the era stays and the composed
// sentence has its 契約日 line.
TEST_F(GridListCellWindowTest, LeaseEraKeepsItsEntryForAKeyThatBeginsNone)
{
    auto* unit = qobject_cast<frmH60*>(openScreen(QStringLiteral("frmH60")));
    ASSERT_NE(unit, nullptr);
    QWidget* button = unit->cmdDialog[10];
    namespace M = frmDlgChintaiModel;
    QString era;
    const QString fault = whenOpen(
        QStringLiteral("frmDlgChintai"),
        [&] {
            unit->ScrollToControl(button);
            desktop::click(button);
        },
        [&](QWidget* m) {
            auto* d = static_cast<frmDlgChintai*>(m);
            SpreadGrid* g = d->Grid();
            const QString before = g->getTextAt(M::kKeiyakuEra, 1);
            desktop::click(g->viewport(), cellAt(g, M::kKeiyakuEra, 1));
            desktop::waitUntil([g] { return g->activeCol() == M::kKeiyakuEra && g->activeRow() == 1; });
            desktop::type(QStringLiteral("x"));
            desktop::enter();
            desktop::waitUntil([g] { return !g->editMode(); });
            era = g->getTextAt(M::kKeiyakuEra, 1);
            EXPECT_FALSE(before.isEmpty());
            EXPECT_EQ(era, before);
            for (const auto& [col, figure] : {std::pair{int(M::kKeiyakuNen), "3"}, {int(M::kKeiyakuTuki), "4"},
                                              {int(M::kKeiyakuHi), "1"}}) {
                desktop::click(g->viewport(), cellAt(g, col, 1));
                desktop::waitUntil([g, c = col] { return g->activeCol() == c; });
                desktop::type(QString::fromLatin1(figure));
                desktop::enter();
                desktop::waitUntil([g] { return !g->editMode(); });
            }
            desktop::click(d->OkButton());
            desktop::waitUntil([d] { return !d->isVisible(); });
        });
    ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(unit->ImText1[42]->text().contains(QStringLiteral("契約日　　　:") + era))
        << unit->ImText1[42]->text().toStdString();
}

}  // namespace
