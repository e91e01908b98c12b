#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadText.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <type_traits>

using namespace spread;

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kDefaultColWidth = 64 * kTwipsPerPixel;
constexpr double kDefaultRowHeight = 20 * kTwipsPerPixel;
constexpr double kDefaultRowHeaderWidth = 40 * kTwipsPerPixel;
constexpr double kDefaultColHeaderHeight = 20 * kTwipsPerPixel;
constexpr int kTextPadding = 6;  // pixels around a cell's text

int toPixels(double twips)
{
    return std::max(0, static_cast<int>(twips / kTwipsPerPixel + 0.5));
}

struct Counter {
    explicit Counter(int& n) : n_(n) { ++n_; }
    ~Counter() { --n_; }
    int& n_;
};

// A setting outside low..high raises 380.
int checked(int value, int low, int high)
{
    if (value < low || value > high)
        vb::raise(vb::ErrInvalidProperty);
    return value;
}

// The line editor of a cell editor: the editor itself or a combo box's own.
QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        return cb->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

// The change that sets one field of the addressed cells' formats.
template <class T>
auto assign(T SpreadCellFormat::*field, std::type_identity_t<T> value)
{
    return [field, value = std::move(value)](SpreadCellFormat& f) { f.*field = value; };
}

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new SpreadModel(this);
    setModel(model_);
    delegate_ = new SpreadDelegate(this, model_);
    setItemDelegate(delegate_);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(toPixels(kDefaultColWidth));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(toPixels(kDefaultRowHeight));
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setHighlightSections(false);
    syncLines(Qt::Horizontal, 0, 0);
    syncLines(Qt::Vertical, 0, 0);

    connect(model_, &SpreadModel::linesChanged, this, &SpreadGrid::syncLines);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!syncing_ && size > 0)
            model_->setColSize(section + 1, size * kTwipsPerPixel);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!syncing_ && size > 0)
            model_->setRowSize(section + 1, size * kTwipsPerPixel);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { emit click(s + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { emit click(0, s + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) { emit dblClick(s + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) { emit dblClick(0, s + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit click(i.column() + 1, i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit dblClick(i.column() + 1, i.row() + 1); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(now) && !inside(old))
            emit gotFocus();
    });
}

SpreadGrid::~SpreadGrid() = default;

// ---------------------------------------------------------------- size

int SpreadGrid::maxRows() const
{
    return model_->maxRows();
}

int SpreadGrid::maxCols() const
{
    return model_->maxCols();
}

void SpreadGrid::setMaxRows(int rows)
{
    if (rows < 0)
        vb::raise(vb::ErrInvalidProperty);
    const int old = model_->maxRows();
    {
        Counter c(programmatic_);
        model_->setMaxRows(rows);
    }
    if (rows > old)
        syncLines(Qt::Vertical, old + 1, rows);
    syncCurrent();
}

void SpreadGrid::setMaxCols(int cols)
{
    if (cols < 0)
        vb::raise(vb::ErrInvalidProperty);
    const int old = model_->maxCols();
    {
        Counter c(programmatic_);
        model_->setMaxCols(cols);
    }
    if (cols > old)
        syncLines(Qt::Horizontal, old + 1, cols);
    syncCurrent();
}

// ---------------------------------------------------------------- addressing

void SpreadGrid::setCol(int col)
{
    col_ = checked(col, -1, maxCols());
}

void SpreadGrid::setRow(int row)
{
    row_ = checked(row, -1, maxRows());
}

void SpreadGrid::setCol2(int col)
{
    col2_ = checked(col, -1, maxCols());
}

void SpreadGrid::setRow2(int row)
{
    row2_ = checked(row, -1, maxRows());
}

namespace {

SpreadTarget resolveTarget(int c1, int r1, int c2, int r2, int maxCols, int maxRows)
{
    auto bad = [](int v, int max) { return v < -1 || v > max; };
    if (bad(c1, maxCols) || bad(c2, maxCols) || bad(r1, maxRows) || bad(r2, maxRows))
        vb::raise(vb::ErrInvalidProperty);
    SpreadTarget t;
    if (c1 == -1 || c2 == -1) {
        t.col1 = 1;
        t.col2 = maxCols;
        t.allCols = true;
    } else {
        t.col1 = std::min(c1, c2);
        t.col2 = std::max(c1, c2);
    }
    if (r1 == -1 || r2 == -1) {
        t.row1 = 1;
        t.row2 = maxRows;
        t.allRows = true;
    } else {
        t.row1 = std::min(r1, r2);
        t.row2 = std::max(r1, r2);
    }
    return t;
}

}  // namespace

SpreadTarget SpreadGrid::target() const
{
    return resolveTarget(col_, row_, blockMode_ ? col2_ : col_, blockMode_ ? row2_ : row_, maxCols(), maxRows());
}

void SpreadGrid::checkCell(int col, int row) const
{
    if (col < 0 || row < 0 || col > maxCols() || row > maxRows())
        vb::raise(vb::ErrInvalidProperty);
}

const SpreadCellFormat& SpreadGrid::readFormat() const
{
    if (col_ < -1 || row_ < -1 || col_ > maxCols() || row_ > maxRows())
        vb::raise(vb::ErrInvalidProperty);
    return model_->readFormat(col_, row_);
}

template <class F>
void SpreadGrid::modify(F change)
{
    const SpreadTarget t = target();
    model_->modifyFormat(t, std::function<void(SpreadCellFormat&)>(change));
}

// ---------------------------------------------------------------- active cell

int SpreadGrid::activeCol() const
{
    return maxCols() == 0 ? 0 : std::min(activeCol_, maxCols());
}

int SpreadGrid::activeRow() const
{
    return maxRows() == 0 ? 0 : std::min(activeRow_, maxRows());
}

void SpreadGrid::setActiveCell(int col, int row)
{
    activeCol_ = std::max(1, col);
    activeRow_ = std::max(1, row);
    syncCurrent();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void SpreadGrid::syncCurrent()
{
    Counter c(programmatic_);
    if (maxRows() == 0 || maxCols() == 0) {
        if (currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex i = model_->index(activeRow() - 1, activeCol() - 1);
    if (currentIndex() != i) {
        // Moving the active cell ends the block selection, as a click does.
        const bool rowMode = operationMode_ != OperationNormal && operationMode_ != OperationReadOnly;
        selectionModel()->setCurrentIndex(i, rowMode ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::ClearAndSelect);
    }
}

void SpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (programmatic_ || !current.isValid())
        return;
    const int nc = current.column() + 1, nr = current.row() + 1;
    if (nc == activeCol() && nr == activeRow())
        return;
    bool cancel = false;
    emit leaveCell(activeCol(), activeRow(), nc, nr, cancel);
    if (cancel) {
        syncCurrent();
        return;
    }
    activeCol_ = nc;
    activeRow_ = nr;
}

bool SpreadGrid::userMoveTo(int col, int row)
{
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return false;
    if (col != activeCol() || row != activeRow()) {
        bool cancel = false;
        emit leaveCell(activeCol(), activeRow(), col, row, cancel);
        if (cancel)
            return false;
        activeCol_ = col;
        activeRow_ = row;
        syncCurrent();
    }
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    return true;
}

void SpreadGrid::moveByEnterAction(int action)
{
    const int c = activeCol(), r = activeRow();
    if (c == 0 || r == 0)
        return;
    auto visibleCol = [this](int from, int step) {
        for (int x = from; x >= 1 && x <= maxCols(); x += step)
            if (!model_->colLine(x).hidden)
                return x;
        return 0;
    };
    auto visibleRow = [this](int from, int step) {
        for (int y = from; y >= 1 && y <= maxRows(); y += step)
            if (!model_->rowLine(y).hidden)
                return y;
        return 0;
    };
    switch (action) {
    case EnterUp:
        if (int y = visibleRow(r - 1, -1))
            userMoveTo(c, y);
        break;
    case EnterDown:
        if (int y = visibleRow(r + 1, 1))
            userMoveTo(c, y);
        break;
    case EnterLeft:
        if (int x = visibleCol(c - 1, -1))
            userMoveTo(x, r);
        break;
    case EnterRight:
        if (int x = visibleCol(c + 1, 1))
            userMoveTo(x, r);
        break;
    case EnterNext:
        if (int x = visibleCol(c + 1, 1)) {
            userMoveTo(x, r);
        } else if (int y = visibleRow(r + 1, 1)) {
            if (int x1 = visibleCol(1, 1))
                userMoveTo(x1, y);
        }
        break;
    case EnterPrevious:
        if (int x = visibleCol(c - 1, -1)) {
            userMoveTo(x, r);
        } else if (int y = visibleRow(r - 1, -1)) {
            if (int xl = visibleCol(maxCols(), -1))
                userMoveTo(xl, y);
        }
        break;
    case EnterNextRow:
        if (int y = visibleRow(r + 1, 1))
            if (int x1 = visibleCol(1, 1))
                userMoveTo(x1, y);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- actions

void SpreadGrid::setAction(int action)
{
    switch (action) {
    case ActionActiveCell:
        checkCell(col_, row_);
        setActiveCell(col_, row_);
        break;
    case ActionGotoCell:
        checkCell(col_, row_);
        if (col_ >= 1 && row_ >= 1)
            scrollTo(model_->index(row_ - 1, col_ - 1));
        break;
    case ActionSelectBlock:
        selectBlock(col_, row_, col2_, row2_);
        break;
    case ActionDeleteCol:
    case ActionInsertCol: {
        // Only the columns count: a Row left beyond a shrunken sheet is no error here.
        const SpreadTarget t = resolveTarget(col_, 0, blockMode_ ? col2_ : col_, 0, maxCols(), maxRows());
        if (t.isEmpty())
            break;
        const int first = std::max(t.col1, 1);
        {
            Counter c(programmatic_);
            if (action == ActionDeleteCol)
                model_->deleteColsAt(first, t.col2 - first + 1);
            else
                model_->insertColsAt(first, t.col2 - first + 1);
        }
        syncLines(Qt::Horizontal, 1, maxCols());
        syncCurrent();
        break;
    }
    case ActionDeleteRow:
    case ActionInsertRow: {
        const SpreadTarget t = resolveTarget(0, row_, 0, blockMode_ ? row2_ : row_, maxCols(), maxRows());
        if (t.isEmpty())
            break;
        const int first = std::max(t.row1, 1);
        {
            Counter c(programmatic_);
            if (action == ActionDeleteRow)
                model_->deleteRowsAt(first, t.row2 - first + 1);
            else
                model_->insertRowsAt(first, t.row2 - first + 1);
        }
        syncLines(Qt::Vertical, 1, maxRows());
        syncCurrent();
        break;
    }
    case ActionClearText:
        model_->clearText(target());
        break;
    case ActionDeselectBlock:
        clearSelection();
        break;
    case ActionSetBorder:
        applyBorders(target());
        break;
    case ActionClipboardCopy:
        copySelection(false);
        break;
    case ActionClipboardCut:
        copySelection(true);
        break;
    case ActionClipboardPaste:
        pasteText(QApplication::clipboard()->text());
        break;
    default:
        vb::raise(vb::ErrInvalidProperty);
    }
}

void SpreadGrid::applyBorders(const SpreadTarget& t)
{
    if (t.isEmpty())
        return;
    const SpreadBorder b{borderStyle_, borderColor_};
    const int bits = borderType_;
    if (bits & (BorderLeft | BorderRight | BorderTop | BorderBottom)) {
        model_->modifyFormat(t, [&](SpreadCellFormat& f) {
            if (bits & BorderLeft)
                f.borderLeft = b;
            if (bits & BorderRight)
                f.borderRight = b;
            if (bits & BorderTop)
                f.borderTop = b;
            if (bits & BorderBottom)
                f.borderBottom = b;
        });
    }
    if (bits & BorderOutline) {
        SpreadTarget e = t;
        e.allRows = e.allCols = false;
        e.col2 = t.col1;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderLeft = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.col1 = t.col2;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderRight = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.row2 = t.row1;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderTop = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.row1 = t.row2;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderBottom = b; });
    }
}

void SpreadGrid::block(int* c1, int* r1, int* c2, int* r2) const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) {
        *c1 = *c2 = activeCol();
        *r1 = *r2 = activeRow();
        return;
    }
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : sel) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    *c1 = left + 1;
    *r1 = top + 1;
    *c2 = right + 1;
    *r2 = bottom + 1;
}

int SpreadGrid::selBlockCol() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return c1;
}

int SpreadGrid::selBlockCol2() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return c2;
}

int SpreadGrid::selBlockRow() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return r1;
}

int SpreadGrid::selBlockRow2() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return r2;
}

void SpreadGrid::copySelection(bool cut)
{
    int c1, r1, c2, r2;
    block(&c1, &r1, &c2, &r2);
    if (c1 < 1 || r1 < 1)
        return;
    QApplication::clipboard()->setText(model_->blockText(c1, r1, c2, r2));
    if (!cut)
        return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (!model_->isEditable(c, r) && model_->format(c, r).cellType != TypeCheckBox)
                continue;
            if (model_->format(c, r).lock && model_->protect())
                continue;
            if (model_->setValue(c, r, QString()))
                emit change(c, r);
        }
    }
}

void SpreadGrid::pasteText(const QString& text)
{
    if (text.isEmpty())
        return;
    int c1, r1, c2, r2;
    block(&c1, &r1, &c2, &r2);
    if (c1 < 1 || r1 < 1)
        return;
    for (const QPoint& p : model_->pasteText(c1, r1, text))
        emit change(p.x(), p.y());
}

// ---------------------------------------------------------------- contents

QString SpreadGrid::text() const
{
    readFormat();
    if (col_ < 0 || row_ < 0)
        return QString();
    return model_->text(col_, row_);
}

void SpreadGrid::setText(const QString& text)
{
    model_->setValue(target(), text);
}

QString SpreadGrid::value() const
{
    readFormat();
    if (col_ < 0 || row_ < 0)
        return QString();
    return model_->value(col_, row_);
}

void SpreadGrid::setValue(const QString& value)
{
    model_->setValue(target(), value);
}

void SpreadGrid::setTextAt(int col, int row, const QString& value)
{
    model_->setValue(resolveTarget(col, row, col, row, maxCols(), maxRows()), value);
}

QString SpreadGrid::getTextAt(int col, int row) const
{
    if (col == -1 || row == -1) {
        resolveTarget(col, row, col, row, maxCols(), maxRows());
        return QString();
    }
    checkCell(col, row);
    return model_->value(col, row);
}

// ---------------------------------------------------------------- cell settings

int SpreadGrid::cellType() const
{
    return readFormat().cellType;
}

void SpreadGrid::setCellType(int type)
{
    modify(assign(&SpreadCellFormat::cellType, checked(type, TypeDate, TypeOwnerDrawn)));
}

bool SpreadGrid::lock() const
{
    return readFormat().lock;
}

void SpreadGrid::setLock(bool locked)
{
    modify(assign(&SpreadCellFormat::lock, locked));
}

bool SpreadGrid::protect() const
{
    return model_->protect();
}

void SpreadGrid::setProtect(bool on)
{
    model_->setProtect(on);
}

int SpreadGrid::foreColor() const
{
    const SpreadCellFormat& f = readFormat();
    return f.hasForeColor ? f.foreColor : ColorWindowText;
}

void SpreadGrid::setForeColor(int color)
{
    modify([color](SpreadCellFormat& f) {
        f.foreColor = color;
        f.hasForeColor = true;
    });
}

int SpreadGrid::backColor() const
{
    const SpreadCellFormat& f = readFormat();
    return f.hasBackColor ? f.backColor : ColorWindow;
}

void SpreadGrid::setBackColor(int color)
{
    modify([color](SpreadCellFormat& f) {
        f.backColor = color;
        f.hasBackColor = true;
    });
}

int SpreadGrid::typeHAlign() const
{
    return readFormat().effectiveHAlign();
}

void SpreadGrid::setTypeHAlign(int align)
{
    modify(assign(&SpreadCellFormat::hAlign, checked(align, HAlignLeft, HAlignCenter)));
}

int SpreadGrid::typeVAlign() const
{
    return readFormat().vAlign;
}

void SpreadGrid::setTypeVAlign(int align)
{
    modify(assign(&SpreadCellFormat::vAlign, checked(align, VAlignTop, VAlignCenter)));
}

int SpreadGrid::typeMaxEditLen() const
{
    return readFormat().maxEditLen;
}

void SpreadGrid::setTypeMaxEditLen(int chars)
{
    modify(assign(&SpreadCellFormat::maxEditLen, checked(chars, 0, INT_MAX)));
}

int SpreadGrid::typeEditCharSet() const
{
    return readFormat().editCharSet;
}

void SpreadGrid::setTypeEditCharSet(int charSet)
{
    modify(assign(&SpreadCellFormat::editCharSet, checked(charSet, CharSetAscii, CharSetNumeric)));
}

int SpreadGrid::typeEditCharCase() const
{
    return readFormat().editCharCase;
}

void SpreadGrid::setTypeEditCharCase(int charCase)
{
    modify(assign(&SpreadCellFormat::editCharCase, checked(charCase, CaseLower, CaseUpper)));
}

bool SpreadGrid::typeEditMultiLine() const
{
    return readFormat().editMultiLine;
}

void SpreadGrid::setTypeEditMultiLine(bool on)
{
    modify(assign(&SpreadCellFormat::editMultiLine, on));
}

bool SpreadGrid::typeTextWordWrap() const
{
    return readFormat().textWordWrap;
}

void SpreadGrid::setTypeTextWordWrap(bool on)
{
    modify(assign(&SpreadCellFormat::textWordWrap, on));
}

int SpreadGrid::typeFloatDecimalPlaces() const
{
    return readFormat().floatDecimalPlaces;
}

void SpreadGrid::setTypeFloatDecimalPlaces(int places)
{
    modify(assign(&SpreadCellFormat::floatDecimalPlaces, checked(places, 0, 10)));
}

double SpreadGrid::typeFloatMin() const
{
    return readFormat().floatMin;
}

void SpreadGrid::setTypeFloatMin(double v)
{
    modify(assign(&SpreadCellFormat::floatMin, v));
}

double SpreadGrid::typeFloatMax() const
{
    return readFormat().floatMax;
}

void SpreadGrid::setTypeFloatMax(double v)
{
    modify(assign(&SpreadCellFormat::floatMax, v));
}

bool SpreadGrid::typeFloatMoney() const
{
    return readFormat().floatMoney;
}

void SpreadGrid::setTypeFloatMoney(bool on)
{
    modify(assign(&SpreadCellFormat::floatMoney, on));
}

bool SpreadGrid::typeFloatSeparator() const
{
    return readFormat().floatSeparator;
}

void SpreadGrid::setTypeFloatSeparator(bool on)
{
    modify(assign(&SpreadCellFormat::floatSeparator, on));
}

QString SpreadGrid::typeFloatSepChar() const
{
    return QString(readFormat().floatSepChar);
}

void SpreadGrid::setTypeFloatSepChar(const QString& c)
{
    const QChar ch = c.isEmpty() ? QLatin1Char(',') : c.front();
    modify(assign(&SpreadCellFormat::floatSepChar, ch));
}

QString SpreadGrid::typeFloatDecimalChar() const
{
    return QString(readFormat().floatDecimalChar);
}

void SpreadGrid::setTypeFloatDecimalChar(const QString& c)
{
    const QChar ch = c.isEmpty() ? QLatin1Char('.') : c.front();
    modify(assign(&SpreadCellFormat::floatDecimalChar, ch));
}

QString SpreadGrid::typeFloatCurrencyChar() const
{
    return readFormat().floatCurrencyChar;
}

void SpreadGrid::setTypeFloatCurrencyChar(const QString& c)
{
    // The backslash of the code page is its yen sign.
    const QString sign = c == QLatin1String("\\") ? QStringLiteral("\u00A5") : c.left(1);
    modify(assign(&SpreadCellFormat::floatCurrencyChar, sign));
}

int SpreadGrid::typeIntegerMin() const
{
    return readFormat().integerMin;
}

void SpreadGrid::setTypeIntegerMin(int v)
{
    modify(assign(&SpreadCellFormat::integerMin, v));
}

int SpreadGrid::typeIntegerMax() const
{
    return readFormat().integerMax;
}

void SpreadGrid::setTypeIntegerMax(int v)
{
    modify(assign(&SpreadCellFormat::integerMax, v));
}

bool SpreadGrid::typeDateCentury() const
{
    return readFormat().dateCentury;
}

void SpreadGrid::setTypeDateCentury(bool on)
{
    modify(assign(&SpreadCellFormat::dateCentury, on));
}

int SpreadGrid::typeDateFormat() const
{
    return readFormat().dateFormat;
}

void SpreadGrid::setTypeDateFormat(int format)
{
    modify(assign(&SpreadCellFormat::dateFormat, checked(format, DateDDMONYY, DateYYMMDD)));
}

QString SpreadGrid::typeDateSeparator() const
{
    const QChar c = readFormat().dateSeparator;
    return c.isNull() ? QString() : QString(c);
}

void SpreadGrid::setTypeDateSeparator(const QString& sep)
{
    const QChar c = sep.isEmpty() ? QChar() : sep.front();
    modify(assign(&SpreadCellFormat::dateSeparator, c));
}

QString SpreadGrid::typeDateMin() const
{
    return readFormat().dateMin;
}

void SpreadGrid::setTypeDateMin(const QString& yyyymmdd)
{
    modify(assign(&SpreadCellFormat::dateMin, yyyymmdd));
}

QString SpreadGrid::typeDateMax() const
{
    return readFormat().dateMax;
}

void SpreadGrid::setTypeDateMax(const QString& yyyymmdd)
{
    modify(assign(&SpreadCellFormat::dateMax, yyyymmdd));
}

QString SpreadGrid::typeComboBoxList() const
{
    return readFormat().comboItems.join(QLatin1Char('\t'));
}

void SpreadGrid::setTypeComboBoxList(const QString& tabSeparated)
{
    const QStringList items = tabSeparated.isEmpty() ? QStringList() : tabSeparated.split(QLatin1Char('\t'));
    modify(assign(&SpreadCellFormat::comboItems, items));
}

bool SpreadGrid::typeComboBoxEditable() const
{
    return readFormat().comboEditable;
}

void SpreadGrid::setTypeComboBoxEditable(bool on)
{
    modify(assign(&SpreadCellFormat::comboEditable, on));
}

int SpreadGrid::typeComboBoxCurSel() const
{
    readFormat();
    if (col_ < 0 || row_ < 0)
        return -1;
    return model_->cell(col_, row_).comboIndex;
}

void SpreadGrid::setTypeComboBoxCurSel(int item)
{
    if (item < -1)
        vb::raise(vb::ErrInvalidProperty);
    const SpreadTarget t = target();
    for (int r = t.row1; r <= t.row2; ++r)
        for (int c = t.col1; c <= t.col2; ++c)
            if (model_->format(c, r).cellType == TypeComboBox)
                model_->setComboIndex(c, r, item < model_->format(c, r).comboItems.size() ? item : -1);
}

int SpreadGrid::typeComboBoxCount() const
{
    return static_cast<int>(readFormat().comboItems.size());
}

QString SpreadGrid::typeComboBoxString() const
{
    const QStringList& items = readFormat().comboItems;
    return (comboIndex_ >= 0 && comboIndex_ < items.size()) ? items[comboIndex_] : QString();
}

void SpreadGrid::setTypeComboBoxString(const QString& item)
{
    const int at = comboIndex_;
    modify([at, item](SpreadCellFormat& f) {
        if (at >= 0 && at < f.comboItems.size())
            f.comboItems[at] = item;
        else
            f.comboItems.append(item);
    });
}

int SpreadGrid::typeComboBoxMaxDrop() const
{
    return readFormat().comboMaxDrop;
}

void SpreadGrid::setTypeComboBoxMaxDrop(int items)
{
    modify(assign(&SpreadCellFormat::comboMaxDrop, items));
}

QString SpreadGrid::typeButtonText() const
{
    return readFormat().buttonText;
}

void SpreadGrid::setTypeButtonText(const QString& caption)
{
    modify(assign(&SpreadCellFormat::buttonText, caption));
}

QPixmap SpreadGrid::typeButtonPicture() const
{
    return readFormat().buttonPicture;
}

void SpreadGrid::setTypeButtonPicture(const QPixmap& picture)
{
    modify(assign(&SpreadCellFormat::buttonPicture, picture));
}

bool SpreadGrid::typeCheckCenter() const
{
    return readFormat().checkCenter;
}

void SpreadGrid::setTypeCheckCenter(bool on)
{
    modify(assign(&SpreadCellFormat::checkCenter, on));
}

// ---------------------------------------------------------------- rows and columns

double SpreadGrid::colWidth(int col) const
{
    checkCell(col, 0);
    const double s = model_->colLine(col).size;
    if (s >= 0)
        return s;
    return col == 0 ? kDefaultRowHeaderWidth : kDefaultColWidth;
}

void SpreadGrid::setColWidth(int col, double twips)
{
    if (twips < 0)
        vb::raise(vb::ErrInvalidProperty);
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            model_->setColSize(c, twips);
        return;
    }
    checkCell(col, 0);
    model_->setColSize(col, twips);
}

double SpreadGrid::rowHeight(int row) const
{
    checkCell(0, row);
    const double s = model_->rowLine(row).size;
    if (s >= 0)
        return s;
    return row == 0 ? kDefaultColHeaderHeight : kDefaultRowHeight;
}

void SpreadGrid::setRowHeight(int row, double twips)
{
    if (twips < 0)
        vb::raise(vb::ErrInvalidProperty);
    if (row == -1) {
        for (int r = 1; r <= maxRows(); ++r)
            model_->setRowSize(r, twips);
        return;
    }
    checkCell(0, row);
    model_->setRowSize(row, twips);
}

bool SpreadGrid::isColHidden(int col) const
{
    checkCell(col, 0);
    return model_->colLine(col).hidden;
}

void SpreadGrid::setColHidden(int col, bool hidden)
{
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            model_->setColHidden(c, hidden);
        return;
    }
    checkCell(col, 0);
    model_->setColHidden(col, hidden);
}

bool SpreadGrid::isRowHidden(int row) const
{
    checkCell(0, row);
    return model_->rowLine(row).hidden;
}

void SpreadGrid::setRowHidden(int row, bool hidden)
{
    if (row == -1) {
        for (int r = 1; r <= maxRows(); ++r)
            model_->setRowHidden(r, hidden);
        return;
    }
    checkCell(0, row);
    model_->setRowHidden(row, hidden);
}

void SpreadGrid::syncLines(Qt::Orientation o, int first, int last)
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    if (o == Qt::Horizontal) {
        for (int c = std::max(first, 0); c <= std::min(last, maxCols()); ++c) {
            const SpreadModel::Line& line = model_->colLine(c);
            const int w = toPixels(colWidth(c));
            if (c == 0) {
                verticalHeader()->setVisible(!line.hidden);
                verticalHeader()->setFixedWidth(w);
                continue;
            }
            if (horizontalHeader()->sectionSize(c - 1) != w || line.hidden)
                horizontalHeader()->resizeSection(c - 1, w);
            if (isColumnHidden(c - 1) != line.hidden)
                setColumnHidden(c - 1, line.hidden);
        }
    } else {
        for (int r = std::max(first, 0); r <= std::min(last, maxRows()); ++r) {
            const SpreadModel::Line& line = model_->rowLine(r);
            const int h = toPixels(rowHeight(r));
            if (r == 0) {
                horizontalHeader()->setVisible(!line.hidden);
                horizontalHeader()->setFixedHeight(h);
                continue;
            }
            if (verticalHeader()->sectionSize(r - 1) != h || line.hidden)
                verticalHeader()->resizeSection(r - 1, h);
            if (QTableView::isRowHidden(r - 1) != line.hidden)
                QTableView::setRowHidden(r - 1, line.hidden);
        }
    }
    syncing_ = wasSyncing;
}

namespace {

// The width in twips the text of a cell needs in the font's metrics.
double textWidth(const SpreadModel& model, int col, int row, const QFontMetrics& fm)
{
    const SpreadCellFormat& f = model.format(col, row);
    QString t = f.cellType == TypeButton ? f.buttonText : model.text(col, row);
    if (t.isEmpty())
        return 0;
    t = SpreadDelegate::drawnText(f, t);
    int w = 0;
    for (const QString& line : t.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    w += kTextPadding;
    if (f.cellType == TypeComboBox)
        w += SpreadDelegate::comboArrowWidth();
    return w * kTwipsPerPixel;
}

}  // namespace

double SpreadGrid::maxTextCellWidth(int col, int row) const
{
    checkCell(col, row);
    return textWidth(*model_, col, row, QFontMetrics(font()));
}

double SpreadGrid::maxTextColWidth(int col) const
{
    checkCell(col, 0);
    const QFontMetrics fm(font());
    double w = 0;
    for (int r = 0; r <= maxRows(); ++r)
        w = std::max(w, textWidth(*model_, col, r, fm));
    return w;
}

double SpreadGrid::maxTextRowHeight(int row) const
{
    checkCell(0, row);
    const QFontMetrics fm(font());
    int h = 0;
    for (int c = 1; c <= maxCols(); ++c) {
        const SpreadCellFormat& f = model_->format(c, row);
        if (f.cellType == TypeCheckBox || f.cellType == TypeButton)
            continue;
        const QString t = SpreadDelegate::drawnText(f, model_->text(c, row));
        if (t.isEmpty())
            continue;
        const int width = std::max(1, toPixels(colWidth(c)) - 4);
        const QRect r = fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), SpreadDelegate::textFlags(f), t);
        h = std::max(h, r.height() + 4);
    }
    return h * kTwipsPerPixel;
}

int SpreadGrid::dataRowCnt() const
{
    return model_->dataRowCnt();
}

int SpreadGrid::dataColCnt() const
{
    return model_->dataColCnt();
}

void SpreadGrid::setOperationMode(int mode)
{
    operationMode_ = checked(mode, OperationNormal, OperationExtendedSelect);
    switch (mode) {
    case OperationRowMode:
    case OperationSingleSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case OperationMultiSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case OperationExtendedSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    default:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ExtendedSelection);
        break;
    }
    syncCurrent();
}

void SpreadGrid::sortRows(int keyCol, bool ascending, int row1, int row2)
{
    checkCell(keyCol, 0);
    model_->sortRows(keyCol, ascending, row1, row2 < 0 ? maxRows() : row2);
}

// ---------------------------------------------------------------- editing

bool SpreadGrid::editMode() const
{
    return state() == EditingState && editor_;
}

void SpreadGrid::setEditMode(bool on)
{
    if (on) {
        if (!editMode() && currentIndex().isValid())
            edit(currentIndex(), AllEditTriggers, nullptr);
        return;
    }
    if (QWidget* e = editor_) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

bool SpreadGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    if (state() == EditingState && index == currentIndex() && editor_)
        return QTableView::edit(index, trigger, event);
    if (operationMode_ != OperationNormal && operationMode_ != OperationRowMode)
        return false;
    if (!model_->isEditable(index.column() + 1, index.row() + 1))
        return false;
    const SpreadCellFormat& f = model_->format(index.column() + 1, index.row() + 1);
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        // A number or date cell opens only for a key it can take.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if ((f.cellType == TypeFloat || f.cellType == TypeInteger || f.cellType == TypeDate) && !typed.isEmpty()) {
            const QChar ch = typed.front();
            const bool sign = ch == QLatin1Char('-') || ch == QLatin1Char('+') || ch == QChar(0xFF0D);
            const bool point = ch == QLatin1Char('.') || ch == QChar(0xFF0E);
            const bool digit = ch.isDigit();
            if (!(digit || (f.cellType != TypeDate && sign) || (f.cellType == TypeFloat && point)))
                return false;
        }
    }
    // Typing into a cell replaces its contents; other ways into edit mode keep them.
    replaceOnOpen_ = trigger == AnyKeyPressed;
    const bool combo = f.cellType == TypeComboBox;
    const bool popup = popupOnOpen_ || (combo && (trigger == SelectedClicked || trigger == DoubleClicked));
    const bool oldPopup = popupOnOpen_;
    popupOnOpen_ = popup;
    const bool ok = QTableView::edit(index, trigger, event);
    popupOnOpen_ = oldPopup;
    replaceOnOpen_ = false;
    // The view selects a line editor's whole text; F2 and the mouse put the
    // caret at the end unless the grid replaces on entry.
    if (ok && trigger != AnyKeyPressed && !editModeReplace_) {
        if (QLineEdit* le = lineEditOf(editor_))
            le->setCursorPosition(static_cast<int>(le->text().size()));
    }
    return ok;
}

void SpreadGrid::commitInput(int col, int row, const QString& input, int comboItem, bool fromList)
{
    if (!model_->isCell(col, row))
        return;
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType == TypeComboBox) {
        if (fromList) {
            if (model_->setComboIndex(col, row, comboItem))
                emit comboSelChange(col, row);
            return;
        }
        if (model_->setValue(col, row, input))
            emit change(col, row);
        return;
    }
    bool ok = true;
    const QString data = normalizeData(f, input, &ok);
    if (!ok || !inRange(f, data)) {
        QApplication::beep();
        return;
    }
    if (model_->setValue(col, row, data))
        emit change(col, row);
}

void SpreadGrid::editorKey(QWidget* editor, const QKeyEvent& event)
{
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    int code = ctl::vbKeyCode(event);
    emit keyDown(code, ctl::vbShift(event));
    if (code == 0)
        return;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveByEnterAction(enterAction_);
        break;
    case Qt::Key_Tab:
        focusNextPrevChild(true);
        break;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        break;
    case Qt::Key_Up:
        moveByEnterAction(EnterUp);
        break;
    case Qt::Key_Down:
        moveByEnterAction(EnterDown);
        break;
    default:
        break;
    }
}

QString SpreadGrid::selText() const
{
    if (!editMode())
        return QString();
    if (QLineEdit* le = lineEditOf(editor_))
        return le->selectedText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QString t = e->textCursor().selectedText();
        t.replace(QChar(0x2029), QLatin1String("\r\n"));
        return t;
    }
    return QString();
}

void SpreadGrid::setSelText(const QString& text)
{
    if (!editMode())
        return;
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->insert(text);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->insertPlainText(t);
    }
}

int SpreadGrid::selStart() const
{
    if (!editMode())
        return 0;
    if (QLineEdit* le = lineEditOf(editor_))
        return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data()))
        return e->textCursor().selectionStart();
    return 0;
}

void SpreadGrid::setSelStart(int pos)
{
    if (!editMode())
        return;
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->setCursorPosition(pos);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QTextCursor c = e->textCursor();
        c.setPosition(std::clamp(pos, 0, static_cast<int>(e->toPlainText().size())));
        e->setTextCursor(c);
    }
}

int SpreadGrid::selLength() const
{
    if (!editMode())
        return 0;
    if (QLineEdit* le = lineEditOf(editor_))
        return static_cast<int>(le->selectedText().size());
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data()))
        return e->textCursor().selectionEnd() - e->textCursor().selectionStart();
    return 0;
}

void SpreadGrid::setSelLength(int length)
{
    if (!editMode())
        return;
    const int start = selStart();
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->setSelection(start, length);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QTextCursor c = e->textCursor();
        const int size = static_cast<int>(e->toPlainText().size());
        c.setPosition(std::clamp(start, 0, size));
        c.setPosition(std::clamp(start + length, 0, size), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

// ---------------------------------------------------------------- geometry

QRect SpreadGrid::cellRect(int col, int row) const
{
    checkCell(col, row);
    const QPoint vp = viewport()->pos();
    if (col >= 1 && row >= 1) {
        if (model_->colLine(col).hidden || model_->rowLine(row).hidden)
            return QRect();
        const QRect r = visualRect(model_->index(row - 1, col - 1));
        return r.translated(vp);
    }
    if (row == 0 && col >= 1) {
        if (model_->colLine(col).hidden || !horizontalHeader()->isVisible())
            return QRect();
        return QRect(vp.x() + horizontalHeader()->sectionViewportPosition(col - 1), horizontalHeader()->y(),
                     horizontalHeader()->sectionSize(col - 1), horizontalHeader()->height());
    }
    if (col == 0 && row >= 1) {
        if (model_->rowLine(row).hidden || !verticalHeader()->isVisible())
            return QRect();
        return QRect(verticalHeader()->x(), vp.y() + verticalHeader()->sectionViewportPosition(row - 1),
                     verticalHeader()->width(), verticalHeader()->sectionSize(row - 1));
    }
    return QRect();
}

bool SpreadGrid::isCellVisible(int col, int row) const
{
    if (col < 1 || row < 1)
        return false;
    const QRect r = cellRect(col, row);
    return !r.isEmpty() && r.intersects(viewport()->geometry());
}

// ---------------------------------------------------------------- input events

int SpreadGrid::colAtPos(const QPoint& p) const
{
    const int c = columnAt(p.x());
    return c < 0 ? 0 : c + 1;
}

int SpreadGrid::rowAtPos(const QPoint& p) const
{
    const int r = rowAt(p.y());
    return r < 0 ? 0 : r + 1;
}

void SpreadGrid::toggleCheck(int col, int row)
{
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType != TypeCheckBox || (f.lock && model_->protect()) || operationMode_ == OperationReadOnly)
        return;
    const bool on = model_->value(col, row) != QLatin1String("1");
    model_->setValue(col, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    emit buttonClicked(col, row, on ? 1 : 0);
}

void SpreadGrid::pressButton(int col, int row)
{
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType != TypeButton || (f.lock && model_->protect()))
        return;
    emit buttonClicked(col, row, 0);
}

void SpreadGrid::keyPressEvent(QKeyEvent* event)
{
    int code = ctl::vbKeyCode(*event);
    const int original = code;
    if (code != 0)
        emit keyDown(code, ctl::vbShift(*event));
    if (original != 0 && code == 0) {
        event->accept();
        return;
    }
    const int c = activeCol(), r = activeRow();
    const int type = (c > 0 && r > 0) ? model_->format(c, r).cellType : -1;
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveByEnterAction(enterAction_);
        event->accept();
        return;
    case Qt::Key_Space:
        if (type == TypeCheckBox) {
            toggleCheck(c, r);
            event->accept();
            return;
        }
        if (type == TypeButton) {
            pressButton(c, r);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (type >= 0 && model_->isEditable(c, r)) {
            if (model_->setValue(c, r, QString()))
                emit change(c, r);
            event->accept();
            return;
        }
        break;
    case Qt::Key_F4:
    case Qt::Key_Down:
        if (type == TypeComboBox && (event->key() == Qt::Key_F4 || (mods & Qt::AltModifier))) {
            popupOnOpen_ = true;
            edit(currentIndex(), EditKeyPressed, nullptr);
            popupOnOpen_ = false;
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection(false);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        copySelection(true);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SpreadGrid::keyboardSearch(const QString&)
{
    // Typing never jumps to a matching cell: it starts editing or does nothing.
}

void SpreadGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int c = colAtPos(pos), r = rowAtPos(pos);
    if (event->button() == Qt::RightButton) {
        if (c > 0 && r > 0)
            emit rightClick(c, r);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && c > 0 && r > 0) {
        const SpreadCellFormat& f = model_->format(c, r);
        if (f.cellType == TypeButton && !(f.lock && model_->protect())) {
            pressedButtonCol_ = c;
            pressedButtonRow_ = r;
        }
    }
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || c <= 0 || r <= 0)
        return;
    const QModelIndex idx = model_->index(r - 1, c - 1);
    if (pressedButtonCol_)
        viewport()->update(visualRect(idx));
    // A press on a combo cell's arrow drops its list down.
    if (model_->format(c, r).cellType == TypeComboBox && currentIndex() == idx
        && pos.x() >= visualRect(idx).right() - SpreadDelegate::comboArrowWidth() && state() != EditingState) {
        popupOnOpen_ = true;
        edit(idx, EditKeyPressed, nullptr);
        popupOnOpen_ = false;
    }
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int c = colAtPos(pos), r = rowAtPos(pos);
    const int bc = pressedButtonCol_, br = pressedButtonRow_;
    pressedButtonCol_ = pressedButtonRow_ = 0;
    QTableView::mouseReleaseEvent(event);
    if (bc)
        viewport()->update(visualRect(model_->index(br - 1, bc - 1)));
    if (event->button() != Qt::LeftButton || c <= 0 || r <= 0)
        return;
    if (bc == c && br == r && currentIndex() == model_->index(r - 1, c - 1))
        pressButton(c, r);
    else if (model_->format(c, r).cellType == TypeCheckBox && currentIndex() == model_->index(r - 1, c - 1))
        toggleCheck(c, r);
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void SpreadGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (retainSelBlock_)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!now || (now != this && !isAncestorOf(now)))
        clearSelection();
}

bool SpreadGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(event);
        const int c = colAtPos(he->pos()), r = rowAtPos(he->pos());
        QString tip;
        if (c > 0 && r > 0)
            emit textTipFetch(c, r, tip);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), tip, viewport(), visualRect(model_->index(r - 1, c - 1)));
        return true;
    }
    return QTableView::viewportEvent(event);
}

// ---------------------------------------------------------------- ctl::CellControl

int SpreadGrid::cellType(int col, int row) const
{
    checkCell(col, row);
    return model_->format(col, row).cellType;
}

bool SpreadGrid::isComboEditable(int col, int row) const
{
    checkCell(col, row);
    const SpreadCellFormat& f = model_->format(col, row);
    return f.cellType == TypeComboBox && f.comboEditable;
}

bool SpreadGrid::isCellLocked(int col, int row) const
{
    checkCell(col, row);
    return model_->format(col, row).lock;
}

void SpreadGrid::setCellLocked(int col, int row, bool locked)
{
    model_->modifyFormat(resolveTarget(col, row, col, row, maxCols(), maxRows()),
                         [locked](SpreadCellFormat& f) { f.lock = locked; });
}

void SpreadGrid::setCellForeColor(int col, int row, const QColor& color)
{
    const int number = static_cast<int>(ctl::toVbColor(color));
    model_->modifyFormat(resolveTarget(col, row, col, row, maxCols(), maxRows()), [number](SpreadCellFormat& f) {
        f.foreColor = number;
        f.hasForeColor = true;
    });
}

void SpreadGrid::clearCellText(int col, int row)
{
    model_->clearText(resolveTarget(col, row, col, row, maxCols(), maxRows()));
}

void SpreadGrid::selectedBlock(int& col, int& row, int& col2, int& row2) const
{
    block(&col, &row, &col2, &row2);
    // Whole rows (columns) selected: -1 for both bounds.
    if (maxCols() > 0 && col == 1 && col2 == maxCols())
        col = col2 = -1;
    if (maxRows() > 0 && row == 1 && row2 == maxRows())
        row = row2 = -1;
}

void SpreadGrid::selectBlock(int col, int row, int col2, int row2)
{
    const SpreadTarget t = resolveTarget(col, row, col2, row2, maxCols(), maxRows());
    const int c1 = std::max(t.col1, 1), r1 = std::max(t.row1, 1);
    if (c1 > t.col2 || r1 > t.row2) {
        clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(model_->index(r1 - 1, c1 - 1), model_->index(t.row2 - 1, t.col2 - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void SpreadGrid::copyBlock(int col, int row, int col2, int row2)
{
    selectBlock(col, row, col2, row2);
    copySelection(false);
}

void SpreadGrid::pasteBlock(int col, int row, int col2, int row2, const QString& text)
{
    selectBlock(col, row, col2, row2);
    pasteText(text);
}
