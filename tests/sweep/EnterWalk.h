#pragma once

// Enter pressed through a report screen from its first field, as a person
// walks it: each stop (a field, or a grid's cell) is recorded with its place
// on the pages. The walk must move at every key, reach every field and every
// grid cell a person types into, go through them in reading order (page by
// page, top to bottom, left to right within a line) and end as the screen's
// row of the rules says: round to the first field again, or staying on the
// last field of the Enter order (round only when that field cannot take the
// focus). Every field reached shows that it has the focus. Fields and tables
// the row gives no stop are not asked for.
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "screens/general/ReportScreenFrame.h"
#include "sweep/ScreenRules.h"
#include "sweep/TypedCell.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

class EnterWalk {
public:
    struct Stop {
        QPointer<QWidget> field;
        int col = 0, row = 0;  // a grid's cell, 0 for a field
        QRect place;           // on the pages, whatever their scroll
        bool operator==(const Stop& o) const { return field == o.field && col == o.col && row == o.row; }
    };

    // `enter` presses Enter once where the focus is and returns when the
    // program has handled it; `click` puts the focus into a field as the
    // person's click does (a grid: into the cell), and returns once it is there.
    using Click = std::function<void(QWidget* field, int col, int row)>;
    EnterWalk(ReportScreenFrame* screen, std::function<void()> enter, Click click)
        : screen_(screen), enter_(std::move(enter)), click_(std::move(click))
    {
    }

    // Whether Enter on the screen's last field goes round to its first, by
    // the screen's row of the rules (false for a screen without one, which
    // the tests report).
    static bool wrapsFromLast(const QString& screen)
    {
        const screenrules::ScreenRules* r = screenrules::of(screen);
        return r && r->last.is == screenrules::Last::GoesRound;
    }

    // The field with the highest place of the screen's Enter order when it can
    // take the focus now (shown, enabled, a tab stop); else nullptr.
    static QWidget* lastField(ReportScreenFrame* screen)
    {
        QWidget* w = screen->Focus().ControlAt(screen->Focus().UpperBound());
        return w && w->isVisibleTo(screen) && w->isEnabled() && ctl::tabStop(w) ? w : nullptr;
    }
    // Whether Enter may stay at the stop: the screen's last field, a grid at
    // its last shown cell.
    static bool isLastStop(ReportScreenFrame* screen, QWidget* field, int col, int row)
    {
        if (!field || field != lastField(screen))
            return false;
        auto* g = qobject_cast<SpreadGrid*>(field);
        return !g || (col == lastVisibleCol(g) && row == lastVisibleRow(g));
    }

    // "ImNumber1(7)", "vaSpread1(3) (20,2)".
    static QString label(const QWidget* w, int col = 0, int row = 0)
    {
        if (!w)
            return QStringLiteral("<none>");
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const int index = ctl::arrayIndex(w);
        QString s = index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
        if (col > 0 || row > 0)
            s += QStringLiteral(" (%1,%2)").arg(col).arg(row);
        return s;
    }
    static QString label(const Stop& s) { return label(s.field, s.col, s.row); }

    // The screen's class with the fields it offers now: a layout is walked once.
    QString layout(const QString& name) const
    {
        QStringList parts{name};
        for (const Stop& s : inputs())
            parts << label(s);
        return parts.join(QLatin1Char(' '));
    }

    // The walk's length (its places too under QS_WALK_PLACES, for a look by
    // hand) printed, and each failure added to the test.
    void report(const QString& name, const QString& node, const QStringList& failures) const
    {
        std::printf("[walk] %s (%s): %d stops\n", name.toUtf8().constData(), node.toUtf8().constData(),
                    int(walk_.size()));
        if (qEnvironmentVariableIsSet("QS_WALK_PLACES"))
            std::printf("  %s\n", walkText().toUtf8().constData());
        for (const QString& f : failures)
            ADD_FAILURE() << name.toStdString() << " (" << node.toStdString() << "): " << f.toStdString()
                          << "\n  walk: " << walkText().toStdString();
    }

    // The fields and cells a person types into, ticks or chooses from, as shown now.
    std::vector<Stop> inputs() const
    {
        std::vector<Stop> out;
        for (QWidget* w : screen_->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(screen_) || !w->isEnabled() || ctl::isPartOfControl(w))
                continue;
            if (auto* g = qobject_cast<SpreadGrid*>(w)) {
                for (int r = 1; r <= g->maxRows(); ++r)
                    for (int c = 1; c <= g->maxCols(); ++c)
                        if (isTypedCell(g, c, r))
                            out.push_back(stopAt(g, c, r));
                continue;
            }
            const bool input = (qobject_cast<ctl::ImEdit*>(w) && !ctl::isReadOnly(w)) || qobject_cast<ctl::ComboBox*>(w) ||
                               qobject_cast<ctl::CheckBox*>(w) || qobject_cast<ctl::OptionButton*>(w);
            if (input)
                out.push_back(stopAt(w, 0, 0));
        }
        return out;
    }

    // The first field of the screen's Enter order that takes the focus now.
    static QWidget* firstField(ReportScreenFrame* screen)
    {
        for (int i = 0; i <= screen->Focus().UpperBound(); ++i) {
            QWidget* w = screen->Focus().ControlAt(i);
            if (w && w->isVisibleTo(screen) && w->isEnabled() && ctl::tabStop(w))
                return w;
        }
        return nullptr;
    }

    // Where the focus is: the focused control, a grid with its active cell.
    Stop current() const
    {
        QWidget* f = QApplication::focusWidget();
        QWidget* control = f ? ctl::controlOf(f) : nullptr;
        if (!control || !screen_->isAncestorOf(control))
            return Stop{};
        if (auto* g = qobject_cast<SpreadGrid*>(control))
            return stopAt(g, g->activeCol(), g->activeRow());
        return stopAt(control, 0, 0);
    }

    // Walks from the first field of the Enter order; the findings, none when
    // the walk holds. `wraps`: the screen's Enter comes round from its last
    // field (else it stays there while that field can take the focus).
    QStringList run(bool wraps)
    {
        const bool stays = !wraps && lastField(screen_);
        QStringList failures;
        std::vector<Stop> wanted = inputs();
        if (const screenrules::ScreenRules* r = screenrules::of(screen_->objectName()))
            std::erase_if(wanted, [r](const Stop& w) {
                // A computed box named there takes keys but no stop.
                return screenrules::noStop(*r, label(w.field)) &&
                       (qobject_cast<SpreadGrid*>(w.field.data()) || screenrules::computedPassedOver(*r));
            });
        QWidget* first = firstField(screen_);
        if (!first)
            return wanted.empty() ? QStringList() : QStringList{QStringLiteral("no field to start from")};
        // The person clicks into the first field (a grid: its first cell).
        if (auto* g = qobject_cast<SpreadGrid*>(first))
            click_(g, firstVisibleCol(g), firstVisibleRow(g));
        else
            click_(first, 0, 0);
        const Stop start = current();
        if (!start.field)
            return {QStringLiteral("the first field %1 did not take the focus (it is at %2 of %3)")
                        .arg(label(first), label(QApplication::focusWidget()),
                             QApplication::focusWidget() ? label(QApplication::focusWidget()->window()) : QString())};
        walk_.push_back(start);
        int cap = 20;
        for (QWidget* w : screen_->findChildren<QWidget*>())
            cap += qobject_cast<SpreadGrid*>(w) ? static_cast<SpreadGrid*>(w)->maxRows() * static_cast<SpreadGrid*>(w)->maxCols() : 1;
        bool wrapped = false, ended = false;
        QImage focusedLook = look(start);
        for (int i = 1; i <= cap; ++i) {
            const Stop before = walk_.back();
            const QHash<ctl::SSScroll*, int> sideways = sidewaysPositions();
            enter_();
            const Stop now = current();
            if (const QString moved = movedSideways(now, sideways); !moved.isEmpty())
                failures << QStringLiteral("Enter %1 went from %2 to %3: %4").arg(i).arg(label(before), label(now), moved);
            if (!now.field) {
                failures << QStringLiteral("Enter %1 in %2 took the focus out of the screen").arg(i).arg(label(before));
                break;
            }
            // The field left showed that it had the focus: it looks otherwise now.
            if (now.field != before.field && !focusedLook.isNull() && look(before) == focusedLook)
                failures << QStringLiteral("%1 showed no focus when Enter had brought it there").arg(label(before));
            focusedLook = look(now);
            if (now == before && stays && isLastStop(screen_, before.field, before.col, before.row)) {
                ended = true;  // the last field keeps the focus
                break;
            }
            if (now == before && now == start && walk_.size() == 1) {
                wrapped = true;  // the only field: round to itself
                break;
            }
            if (now == before) {
                failures << QStringLiteral("Enter %1 in %2 did not move").arg(i).arg(label(before));
                break;
            }
            if (now == start && stays) {
                failures << QStringLiteral("Enter %1 went round from %2 to the first field, where it stays on the last field %3")
                                .arg(i)
                                .arg(label(before), label(lastField(screen_)));
                break;
            }
            if (now == start) {
                wrapped = true;
                break;
            }
            if (std::find(walk_.begin(), walk_.end(), now) != walk_.end()) {
                failures << QStringLiteral("Enter %1 in %2 went back to %3 before the end").arg(i).arg(label(before), label(now));
                break;
            }
            if (!inView(now))
                failures << QStringLiteral("Enter %1 went from %2 to %3, which lies out of view").arg(i).arg(label(before), label(now));
            if (readsBefore(now, before))
                failures << QStringLiteral("Enter %1 went from %2 back up to %3, which reads before it")
                                .arg(i)
                                .arg(label(before), label(now));
            walk_.push_back(now);
        }
        if (!wrapped && !ended && failures.isEmpty())
            failures << (stays ? QStringLiteral("Enter did not reach the last field %1 after %2 keys").arg(label(lastField(screen_)))
                               : QStringLiteral("Enter did not come round to %1 after %2 keys").arg(label(start)))
                                .arg(walk_.size());
        if (ended) {
            // Once more on the last field: still there.
            const Stop last = walk_.back();
            enter_();
            if (!(current() == last))
                failures << QStringLiteral("a second Enter on the last field %1 went to %2").arg(label(last), label(current()));
        }
        // The second round goes the same way: a grid is walked again from its first cell.
        for (size_t k = 1; wrapped && k <= walk_.size(); ++k) {
            enter_();
            const Stop& want = walk_[k % walk_.size()];
            const Stop now = current();
            if (!(now == want)) {
                failures << QStringLiteral("the second round went to %1 where the first went to %2").arg(label(now), label(want));
                break;
            }
        }
        // A field that is a tab stop and yet holds no place in the order (its
        // place taken by another) is passed over.
        QStringList outside;
        for (QWidget* w : screen_->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(screen_) || !w->isEnabled() || !ctl::isFieldKind(w) || ctl::isPartOfControl(w) ||
                !ctl::tabStop(w))
                continue;
            bool in = false;
            for (int i = 0; !in && i <= screen_->Focus().UpperBound(); ++i)
                in = screen_->Focus().ControlAt(i) == w;
            if (!in)
                outside << label(w);
        }
        if (!outside.isEmpty())
            failures << QStringLiteral("out of the Enter order: ") + outside.join(QStringLiteral(", "));
        QStringList missed;
        for (const Stop& w : wanted)
            if (std::find(walk_.begin(), walk_.end(), w) == walk_.end())
                missed << label(w);
        if (!missed.isEmpty())
            failures << QStringLiteral("never reached: ") + missed.join(QStringLiteral(", "));
        return failures;
    }

    // The tables of the screen that take no Enter or Tab stop, by its row of
    // the rules: "vaSpread1(3)" gives 3.
    static QList<int> noStopTables(const QString& screen)
    {
        QList<int> out;
        const screenrules::ScreenRules* r = screenrules::of(screen);
        for (const char* f : r ? r->noStop : std::vector<const char*>{}) {
            const QString label = QString::fromLatin1(f);
            if (label.startsWith(QLatin1String("vaSpread1(")))
                out << label.mid(10, label.size() - 11).toInt();
        }
        return out;
    }
    // The stops in fields and tables the screen's row gives no stop: the
    // tables named, the boxes named while they are computed (read-only), and
    // every computed box where the row says so.
    QStringList noStopStops(const QString& screen) const
    {
        QStringList out;
        const screenrules::ScreenRules* r = screenrules::of(screen);
        if (!r)
            return out;
        for (const Stop& s : walk_) {
            const bool computed = qobject_cast<ctl::ImEdit*>(s.field.data()) && ctl::isReadOnly(s.field);
            const bool named = screenrules::noStop(*r, label(s.field));
            if (qobject_cast<SpreadGrid*>(s.field.data()) ? named : computed && (named || screenrules::computedPassedOver(*r)))
                out << label(s);
        }
        return out;
    }

    const std::vector<Stop>& walk() const { return walk_; }
    QString walkText() const
    {
        QStringList s;
        const bool places = qEnvironmentVariableIsSet("QS_WALK_PLACES");  // for a look by hand
        for (const Stop& w : walk_)
            s << (places ? label(w) + QStringLiteral("@%1,%2 %3x%4").arg(w.place.x()).arg(w.place.y()).arg(w.place.width()).arg(w.place.height())
                         : label(w));
        return s.join(QStringLiteral(" > "));
    }

    static int firstVisibleCol(const SpreadGrid* g)
    {
        for (int c = 1; c <= g->maxCols(); ++c)
            if (!g->isColHidden(c))
                return c;
        return 1;
    }
    static int firstVisibleRow(const SpreadGrid* g)
    {
        for (int r = 1; r <= g->maxRows(); ++r)
            if (!g->isRowHidden(r))
                return r;
        return 1;
    }
    static int lastVisibleCol(const SpreadGrid* g)
    {
        for (int c = g->maxCols(); c >= 1; --c)
            if (!g->isColHidden(c))
                return c;
        return 0;
    }
    static int lastVisibleRow(const SpreadGrid* g)
    {
        for (int r = g->maxRows(); r >= 1; --r)
            if (!g->isRowHidden(r))
                return r;
        return 0;
    }

private:

    Stop stopAt(QWidget* w, int col, int row) const
    {
        QWidget* canvas = screen_->Container()->canvas();
        // A screen with pages of its own (the DCF screen) scrolls a section up
        // as Enter reaches it: its fields read in place on their page.
        if (!canvas->isAncestorOf(w))
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (auto* page = qobject_cast<ctl::SSScroll*>(p); page && page->canvas()->isAncestorOf(w)) {
                    canvas = page->canvas();
                    break;
                }
        // A grid's cells take the grid's box: they read in order of their
        // rows and columns, the grid as a whole among the fields.
        // A control beside the pages (a sub-screen's button strip) by way of its window.
        const QPoint at = canvas->isAncestorOf(w) ? w->mapTo(canvas, QPoint(0, 0))
                                                  : canvas->mapFrom(w->window(), w->mapTo(w->window(), QPoint(0, 0)));
        const QRect r(at, w->size());
        return Stop{w, col, row, r};
    }

    // How a field looks; none for a grid, which shows the focus by its
    // active cell as that moves within it.
    static QImage look(const Stop& s)
    {
        if (!s.field || qobject_cast<SpreadGrid*>(s.field.data()))
            return QImage();
        return s.field->grab().toImage();
    }

    // Whether the stop (a grid: its cell) lies within what its page shows, top to bottom.
    // Each page container's sideways scroll position.
    QHash<ctl::SSScroll*, int> sidewaysPositions() const
    {
        QHash<ctl::SSScroll*, int> out;
        for (ctl::SSScroll* page : screen_->findChildren<ctl::SSScroll*>())
            out.insert(page, page->hPosition());
        return out;
    }
    // What is wrong when the page moved sideways for a field that stood
    // wholly in view before; "" when it holds. A grid's cell is left out:
    // a grid that scrolls its own cells moves them as Enter reaches them.
    static QString movedSideways(const Stop& s, const QHash<ctl::SSScroll*, int>& before)
    {
        QWidget* w = s.field;
        if (qobject_cast<SpreadGrid*>(w))
            return QString();
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
            auto* page = qobject_cast<ctl::SSScroll*>(p);
            if (!page || !page->canvas()->isAncestorOf(w) || !before.contains(page))
                continue;
            const QRect r(w->mapTo(page->canvas(), QPoint(0, 0)), w->size());
            const int x = before.value(page);
            if (r.left() >= x && r.right() < x + page->visibleWidth() && page->hPosition() != x)
                return QStringLiteral("the page moved sideways by %1 px, though the field stood wholly in view")
                    .arg(page->hPosition() - x);
            return QString();
        }
        return QString();
    }

    static bool inView(const Stop& s)
    {
        QWidget* w = s.field;
        if (!w)
            return false;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            auto* page = qobject_cast<ctl::SSScroll*>(p);
            if (!page || !page->canvas()->isAncestorOf(w))
                continue;
            QRect r(w->mapTo(page->canvas(), QPoint(0, 0)), w->size());
            auto* g = qobject_cast<SpreadGrid*>(w);
            if (g && s.col > 0 && s.row > 0 && !g->cellRect(s.col, s.row).isEmpty())
                r = QRect(g->mapTo(page->canvas(), g->cellRect(s.col, s.row).topLeft()), g->cellRect(s.col, s.row).size());
            return r.top() >= page->vPosition() && r.top() < page->vPosition() + page->visibleHeight();
        }
        return true;
    }

    // Whether `a` reads before `b`: above it, or in the same line to its left.
    static bool readsBefore(const Stop& a, const Stop& b)
    {
        if (a.field == b.field)
            return a.row < b.row || (a.row == b.row && a.col < b.col);
        const QRect& p = a.place;
        const QRect& q = b.place;
        const bool sameLine = p.top() < q.bottom() && q.top() < p.bottom();
        if (sameLine)
            return p.left() < q.left() && p.right() <= q.left() + 2;
        return p.bottom() <= q.top() + 2;
    }

    ReportScreenFrame* screen_;
    std::function<void()> enter_;
    Click click_;
    std::vector<Stop> walk_;
};
