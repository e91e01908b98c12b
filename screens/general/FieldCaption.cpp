#include "screens/general/FieldCaption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct Step {
    QLayout* layout;
    int index;
};

// The layouts from `layout` down to the item that holds `w`, each with the
// index of the item the path goes through.
bool pathTo(QLayout* layout, const QWidget* w, std::vector<Step>& path)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            path.push_back({layout, i});
            return true;
        }
        if (QLayout* inner = item->layout()) {
            path.push_back({layout, i});
            if (pathTo(inner, w, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

bool isLine(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
}

// A plain widget that only packs others on one line (a screen's row of parts).
bool isPackedLine(const QWidget* w)
{
    return w->metaObject() == &QWidget::staticMetaObject && w->layout() && isLine(w->layout());
}

// The widgets of an item in the order they read, a packed line's parts included.
void widgetsOf(QLayoutItem* item, std::vector<const QWidget*>& out)
{
    if (QWidget* w = item->widget()) {
        if (isPackedLine(w)) {
            for (int i = 0; i < w->layout()->count(); ++i)
                widgetsOf(w->layout()->itemAt(i), out);
        } else {
            out.push_back(w);
        }
    } else if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            widgetsOf(l->itemAt(i), out);
    }
}

// The parts before `field` on its line, in the order they read: those of each
// line it is packed in, then those of its grid row to its left.
std::vector<const QWidget*> lineBefore(const QWidget* field)
{
    std::vector<const QWidget*> before;
    for (const QWidget* w = field; w->parentWidget(); w = w->parentWidget()) {
        QLayout* layout = w->parentWidget()->layout();
        std::vector<Step> path;
        if (!layout || !pathTo(layout, w, path))
            continue;
        for (auto s = path.rbegin(); s != path.rend(); ++s) {
            std::vector<const QWidget*> level;
            if (isLine(s->layout)) {
                for (int i = 0; i < s->index; ++i)
                    widgetsOf(s->layout->itemAt(i), level);
            } else if (auto* grid = qobject_cast<QGridLayout*>(s->layout)) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(s->index, &row, &column, &rows, &columns);
                QLayoutItem* last = nullptr;  // one that spans columns comes once
                for (int c = 0; c < column; ++c)
                    if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item != last)
                        widgetsOf(last = item, level);
                before.insert(before.begin(), level.begin(), level.end());
                return before;  // the grid row is the whole line
            }
            before.insert(before.begin(), level.begin(), level.end());
        }
    }
    return before;
}

// First on its line or in its own cell: what follows it names what comes next.
bool beginsItsLine(const QWidget* label)
{
    if (!label->parentWidget() || !label->parentWidget()->layout())
        return true;
    std::vector<Step> path;
    if (!pathTo(label->parentWidget()->layout(), label, path))
        return true;
    const Step& s = path.back();
    return !isLine(s.layout) || s.index == 0;
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A label's text as one caption: one line, no closing colon.
QString captionOf(const QLabel* label)
{
    QString t = label->text();
    t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    t = t.trimmed();  // full-width spaces included
    if (t.endsWith(QChar(0xFF1A)) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

QString commentHead(const QWidget* field)
{
    const QString tip = field->toolTip();
    const qsizetype open = tip.indexOf(QChar(0x3010));
    const qsizetype close = tip.indexOf(QChar(0x3011));
    if (open >= 0 && close > open)
        return tip.mid(open + 1, close - open - 1);
    return tip.section(QLatin1Char('\n'), 0, 0).left(30);
}

}  // namespace

QString FieldCaption(const QWidget* field)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(field)) {
        QString t = button->text();
        t.remove(QLatin1Char('&'));
        if (!t.trimmed().isEmpty())
            return t.trimmed();
    }
    const std::vector<const QWidget*> before = lineBefore(field);
    for (auto k = before.size(); k-- > 0;) {
        const auto* label = qobject_cast<const QLabel*>(before[k]);
        if (!label || label->isHidden() || !hasLetter(label->text()))
            continue;
        const QString text = label->text().trimmed();
        // A unit or connector right after another field ("年", "第") belongs to that one.
        const bool afterField = k > 0 && !qobject_cast<const QLabel*>(before[k - 1]) && !beginsItsLine(label);
        if (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')) || !afterField)
            return captionOf(label);
    }
    return commentHead(field);
}
