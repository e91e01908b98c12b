// 次ｽﾃｯﾌﾟへ and 前ｽﾃｯﾌﾟへ on every window the tree opens: each screen's
// buttons step from the node its key names (the report's root for the cover,
// target-properties, appraised-values and print-style screens, the screen's
// own node or step node for every other), to that node's first child or next
// sibling, or to its previous sibling (that sibling's last child when it has
// children) or parent. The report holds every node kind and a group of every
// report format, so every value screen is reached through its group's step.
#include "sweep/TreeWindowsFixture.h"

#include "support/DesktopInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QSet>

#include <map>

namespace {

// Which node a screen's step buttons start from.
enum class StepFrom { Root, Own, NoButtons };

const std::map<QString, StepFrom> kStepFrom = {
    {"frmH00", StepFrom::Own},        {"frmH10", StepFrom::Root},   {"frmH11", StepFrom::Root},
    {"frmH12", StepFrom::Root},       {"frmH13", StepFrom::Root},   {"frmH01", StepFrom::Own},
    {"frmH14", StepFrom::Own},        {"frmH15", StepFrom::Own},    {"frmH20", StepFrom::Own},
    {"frmH201", StepFrom::Own},       {"frmH30", StepFrom::Own},    {"frmH32", StepFrom::Own},
    {"frmH33", StepFrom::Own},        {"frmH34", StepFrom::Own},    {"frmH80", StepFrom::Own},
    {"frmH40", StepFrom::NoButtons},  {"frmH42", StepFrom::NoButtons}, {"frmH50", StepFrom::Own},
    {"frmH60", StepFrom::Own},        {"frmH70", StepFrom::Own},    {"frmH90", StepFrom::Own},
    // The value screens, from their group's 評価額算出 step.
    {"frmH21", StepFrom::Own},        {"frmH211", StepFrom::Own},   {"frmH22", StepFrom::Own},
    {"frmH221", StepFrom::Own},       {"frmH23", StepFrom::Own},    {"frmH24", StepFrom::Own},
    {"frmH25", StepFrom::Own},        {"frmH26", StepFrom::Own},    {"frmH27", StepFrom::Own},
    {"frmH28", StepFrom::Own},        {"frmH291", StepFrom::Own},   {"frmH292", StepFrom::Own},
    {"frmH293", StepFrom::Own},       {"frmH294", StepFrom::Own},   {"frmH295", StepFrom::Own},
    {"frmH296", StepFrom::Own},       {"frmH297", StepFrom::Own},   {"frmH298", StepFrom::Own},
    {"frmH299", StepFrom::Own},       {"frmH216", StepFrom::Own},   {"frmH217", StepFrom::Own},
    {"frmH218", StepFrom::Own},
};

using Item = QTreeWidgetItem;

QList<Item*> siblingsOf(Item* n)
{
    QList<Item*> out;
    if (Item* p = n->parent()) {
        for (int i = 0; i < p->childCount(); ++i)
            out << p->child(i);
    } else {
        QTreeWidget* t = n->treeWidget();
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i);
    }
    return out;
}

// The node after: its first child, else its next sibling, else its parent's next sibling, else itself.
Item* nextOf(Item* n)
{
    if (n->childCount() > 0)
        return n->child(0);
    const QList<Item*> s = siblingsOf(n);
    const qsizetype i = s.indexOf(n);
    if (i + 1 < s.size())
        return s[i + 1];
    if (Item* p = n->parent()) {
        const QList<Item*> up = siblingsOf(p);
        const qsizetype j = up.indexOf(p);
        if (j + 1 < up.size())
            return up[j + 1];
    }
    return n;
}

// The node before: its previous sibling (that sibling's last child when it has
// children), else its parent, else itself.
Item* prevOf(Item* n)
{
    const QList<Item*> s = siblingsOf(n);
    const qsizetype i = s.indexOf(n);
    if (i > 0) {
        Item* p = s[i - 1];
        return p->childCount() > 0 ? p->child(p->childCount() - 1) : p;
    }
    return n->parent() ? n->parent() : n;
}

class StepButtonsTest : public TreeWindowsTest {
protected:
    // The shown step button of the open screen captioned `caption` (trimmed).
    static QAbstractButton* stepButton(QWidget* screen, const QString& caption)
    {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->text().trimmed() == caption && b->isVisibleTo(screen))
                return b;
        return nullptr;
    }

    // After a step: the tree selects `expected` and shows its screen.
    void expectOpened(Item* expected, const char* button)
    {
        SCOPED_TRACE(button);
        EXPECT_EQ(window.tree->selectedKey().toStdString(), ctl::TreeView::key(expected).toStdString())
            << expected->text(0).toStdString();
        const QString name = screenNameOf(expected);
        QWidget* opened = FindLoadedForm(name);
        ASSERT_NE(opened, nullptr) << name.toStdString();
        EXPECT_TRUE(opened->isVisible()) << name.toStdString();
    }
};

}  // namespace

TEST_F(StepButtonsTest, EveryTreeWindowStepsToTheNodeItsKeyGives)
{
    ASSERT_NE(window.tree, nullptr);
    Item* root = itemOf(QLatin1Char('$') + QString::number(root_));
    ASSERT_NE(root, nullptr);
    QSet<QString> seen;
    for (Item* node : allItems()) {
        const QString name = screenNameOf(node);
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen << name;
        SCOPED_TRACE(name.toStdString() + " (" + node->text(0).toStdString() + ")");
        const auto it = kStepFrom.find(name);
        ASSERT_NE(it, kStepFrom.end()) << "a tree window with no step row in the table";
        QWidget* screen = openFromTree(node);
        ASSERT_NE(screen, nullptr) << "the tree did not open the screen";
        if (it->second == StepFrom::NoButtons) {
            EXPECT_EQ(stepButton(screen, QStringLiteral("次ｽﾃｯﾌﾟへ")), nullptr);
            EXPECT_EQ(stepButton(screen, QStringLiteral("前ｽﾃｯﾌﾟへ")), nullptr);
            continue;
        }
        Item* from = it->second == StepFrom::Root ? root : node;
        QAbstractButton* next = stepButton(screen, QStringLiteral("次ｽﾃｯﾌﾟへ"));
        ASSERT_NE(next, nullptr);
        mouse::click(next);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectOpened(nextOf(from), "次ｽﾃｯﾌﾟへ");

        screen = openFromTree(node);
        ASSERT_NE(screen, nullptr);
        QAbstractButton* prev = stepButton(screen, QStringLiteral("前ｽﾃｯﾌﾟへ"));
        ASSERT_NE(prev, nullptr);
        mouse::click(prev);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectOpened(prevOf(from), "前ｽﾃｯﾌﾟへ");
    }
    // Every screen of the table was reached.
    for (const auto& [name, from] : kStepFrom)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// ｽﾃｯﾌﾟ確認... opens the step window, active, at the size it opens at: a
// tool window with a fixed border, so the window system draws no resize
// handle under its 閉じる button. The navigation screen makes its own step
// window; the other screens load one by name.
TEST_F(StepButtonsTest, TheStepWindowKeepsTheSizeItOpensAt)
{
    for (const QString& key : {QStringLiteral("$NAVI"), QLatin1Char('$') + QString::number(root_)}) {
        SCOPED_TRACE(key.toStdString());
        Item* node = itemOf(key);
        ASSERT_NE(node, nullptr);
        QWidget* screen = openFromTree(node);
        ASSERT_NE(screen, nullptr);
        QAbstractButton* open = stepButton(screen, QStringLiteral("ｽﾃｯﾌﾟ確認..."));
        ASSERT_NE(open, nullptr);
        mouse::click(open);
        QWidget* step = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (FormClassName(w) == QStringLiteral("frmStep") && w->isVisible())
                step = w;
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->windowType(), Qt::Tool);
        // The window system's word that it is active.
        EXPECT_TRUE(desktop::waitUntil([step] { return QApplication::activeWindow() == step; }));
        EXPECT_EQ(step->minimumSize(), step->size());
        EXPECT_EQ(step->maximumSize(), step->size());
        // Its layout is whole at that size.
        EXPECT_GE(step->width(), step->layout()->totalMinimumSize().width());
        EXPECT_GE(step->height(), step->layout()->totalMinimumSize().height());
        QAbstractButton* close = stepButton(step, QStringLiteral("閉じる"));
        ASSERT_NE(close, nullptr);
        const QPointer<QWidget> closing(step);
        mouse::click(close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!closing || !closing->isVisible());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
