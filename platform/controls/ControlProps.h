#pragma once

#include <QList>
#include <QtGlobal>

class QAbstractItemView;
class QColor;
class QModelIndex;
class QObject;
class QString;
class QWidget;

// Properties every control of a window has, kept on any QWidget: the tab
// index and tab stop of the keyboard order, the tag text, the index in its
// control array, and the fore and back colours.
namespace ctl {

// -1 when the widget has none.
int tabIndex(const QWidget* w);
void setTabIndex(QWidget* w, int index);
// A tab stop is reached by Tab and by the Enter order; a widget that is no
// tab stop still takes the focus when clicked.
bool tabStop(const QWidget* w);
void setTabStop(QWidget* w, bool on);

QString tag(const QObject* o);
void setTag(QObject* o, const QString& text);

// The control's index in its control array; -1 when it is in none.
int arrayIndex(const QObject* o);
void setArrayIndex(QObject* o, int index);

// Whether the control raises its key events itself (KeyPreview::route).
bool routesOwnKeys(const QObject* o);
void setRoutesOwnKeys(QObject* o);

// Whether the user may not change the control's text: a text editor, a line
// edit or the typing part of a combo box; false for any other control, and
// setting it changes nothing there.
bool isReadOnly(const QWidget* w);
void setReadOnly(QWidget* w, bool on);

// Text and background colours of any control (a number box keeps its
// negative colour apart).
QColor foreColor(const QWidget* w);
void setForeColor(QWidget* w, const QColor& color);
QColor backColor(const QWidget* w);
void setBackColor(QWidget* w, const QColor& color);
// Colours as the screens write them: 0xBBGGRR.
QColor fromVbColor(quint32 bgr);
quint32 toVbColor(const QColor& color);

// An input field of the Enter order: a text box, number box, combo box,
// check box, option button, spin box or a grid (FocusCellWalker).
bool isFieldKind(const QWidget* w);
// Any control: a field, a button, a list or another item view.
bool isControlKind(const QWidget* w);
// True when the widget is an inner part of another control (the editor of a
// combo box, a grid's cell editor).
bool isPartOfControl(const QWidget* w);
// The widgets under `root` that are not parts of controls, in the order
// findChildren gives them; one pass down instead of a walk up from each.
QList<QWidget*> widgetsOutsideControls(QWidget* root);
// The control a focused widget belongs to: the outermost control among the
// widget and its parents within its window; the widget itself when none is.
QWidget* controlOf(QWidget* w);

// A list of one choice at a time selects its current row, so that the row
// drawn as current is the one the list answers with.
void selectCurrentRow(QAbstractItemView* view, const QModelIndex& current);

}  // namespace ctl
