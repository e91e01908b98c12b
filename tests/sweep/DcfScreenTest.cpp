// The DCF screen of the income node, opened as a person opens it: the node
// clicked in the tree, the income screen's DCF button.
#include "sweep/SubScreen.h"
#include "sweep/TreeWindowsFixture.h"

#include "platform/controls/ImNumber.h"

#include <QAbstractButton>
#include <QMap>

namespace {

class DcfScreenTest : public TreeWindowsTest {
protected:
    // The DCF screen opened from the income screen; `drive` runs on it.
    bool openDcf(const std::function<void(ReportScreenFrame*)>& drive)
    {
        QTreeWidgetItem* n = firstNodeOf(QStringLiteral("frmH70"));
        auto* income = n ? qobject_cast<ReportScreenFrame*>(openFromTree(n)) : nullptr;
        if (!income)
            return false;
        keys::showActive(income->window());
        ModalDriver modal;
        return openSubScreen(income, *screenrules::of(QStringLiteral("frmH74")), modal, drive);
    }

    // Every number box of the screen: its index and the text it shows.
    static QMap<int, QString> numberTexts(ReportScreenFrame* s)
    {
        QMap<int, QString> out;
        for (const auto& [i, box] : s->ImNumber1)
            if (box)
                out.insert(i, box->text());
        return out;
    }

    std::int32_t headingRows()
    {
        dao::Database db;
        if (!OpenProjectDB(db, data, "H", false))
            return -1;
        std::int32_t n = -1;
        {
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_SHYODAI"));
            n = rs.value(0).toLong();
        }
        CloseDB(db);
        return n;
    }
};

// A node that has no DCF row yet: its number boxes show zeros, each in its
// own format, as they do once OK has stored the row and the screen is
// opened again.
TEST_F(DcfScreenTest, ANodeWithoutItsRowShowsZerosAsAfterTheFirstSave)
{
    ASSERT_EQ(headingRows(), 0);
    QMap<int, QString> first, again;
    ASSERT_TRUE(openDcf([&](ReportScreenFrame* s) {
        first = numberTexts(s);
        QAbstractButton* ok = s->findChild<QAbstractButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        mouse::click(ok);
    }));
    ASSERT_EQ(headingRows(), 1);
    ASSERT_TRUE(openDcf([&](ReportScreenFrame* s) { again = numberTexts(s); }));
    ASSERT_FALSE(first.isEmpty());
    // 転売時期, 延床面積, 地上階数 among them.
    for (int i : {18, 1, 2})
        EXPECT_FALSE(first.value(i).isEmpty()) << "ImNumber1(" << i << ") shows nothing";
    QStringList differ;
    for (auto it = again.cbegin(); it != again.cend(); ++it)
        if (first.value(it.key()) != it.value())
            differ << QStringLiteral("ImNumber1(%1) 「%2」, after the save 「%3」")
                          .arg(it.key())
                          .arg(first.value(it.key()), it.value());
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
