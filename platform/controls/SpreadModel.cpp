#include "platform/controls/SpreadModel.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadColor.h"
#include "platform/controls/SpreadText.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

using namespace spread;

namespace {

SpreadModel::FormatPtr headerFormat()
{
    auto f = std::make_shared<SpreadCellFormat>();
    f->cellType = TypeStaticText;
    f->hAlign = HAlignCenter;
    return f;
}

QString columnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int r = (col - 1) % 26;
        s.prepend(QChar('A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

bool isTextType(int t)
{
    return t == TypeEdit || t == TypeComboBox || t == TypeStaticText || t == TypePic || t == TypeTime
        || t == TypePicture || t == TypeOwnerDrawn;
}

// Copy-on-write of formats across a range: cells that shared a format keep
// sharing the changed one.
class FormatChanger {
public:
    explicit FormatChanger(const std::function<void(SpreadCellFormat&)>& change) : change_(change) {}
    void apply(SpreadModel::FormatPtr& p)
    {
        if (p == lastSrc_) {
            p = lastDst_;
            return;
        }
        auto n = std::make_shared<SpreadCellFormat>(*p);
        change_(*n);
        lastSrc_ = p;
        lastDst_ = n;
        p = n;
    }

private:
    const std::function<void(SpreadCellFormat&)>& change_;
    SpreadModel::FormatPtr lastSrc_;
    SpreadModel::FormatPtr lastDst_;
};

}  // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    sheet_ = std::make_shared<SpreadCellFormat>();
    rows_.resize(1);
    cols_.resize(1);
    rows_[0].format = headerFormat();
    cols_[0].format = rows_[0].format;
    cells_.resize(1);
    cells_[0].format = rows_[0].format;
}

SpreadModel::~SpreadModel() = default;

void SpreadModel::setMaxRows(int rows)
{
    if (rows < 0 || rows == maxRows_)
        return;
    const int stride = maxCols_ + 1;
    if (rows > maxRows_) {
        beginInsertRows(QModelIndex(), maxRows_, rows - 1);
        const int old = maxRows_;
        rows_.resize(rows + 1);
        cells_.resize(static_cast<size_t>(rows + 1) * stride);
        for (int r = old + 1; r <= rows; ++r) {
            rows_[r] = Line{};
            rows_[r].format = sheet_;
            for (int c = 0; c <= maxCols_; ++c)
                cells_[static_cast<size_t>(r) * stride + c] = Cell{QString(), cols_[c].format, -1};
        }
        maxRows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, maxRows_ - 1);
        rows_.resize(rows + 1);
        cells_.resize(static_cast<size_t>(rows + 1) * stride);
        maxRows_ = rows;
        endRemoveRows();
    }
}

void SpreadModel::setMaxCols(int cols)
{
    if (cols < 0 || cols == maxCols_)
        return;
    const int oldStride = maxCols_ + 1;
    const int newStride = cols + 1;
    auto rebuild = [&](int oldCols) {
        std::vector<Cell> next(static_cast<size_t>(maxRows_ + 1) * newStride);
        for (int r = 0; r <= maxRows_; ++r) {
            for (int c = 0; c <= cols; ++c) {
                Cell& dst = next[static_cast<size_t>(r) * newStride + c];
                if (c <= oldCols)
                    dst = std::move(cells_[static_cast<size_t>(r) * oldStride + c]);
                else
                    dst = Cell{QString(), rows_[r].format, -1};
            }
        }
        cells_.swap(next);
    };
    if (cols > maxCols_) {
        beginInsertColumns(QModelIndex(), maxCols_, cols - 1);
        const int old = maxCols_;
        cols_.resize(cols + 1);
        for (int c = old + 1; c <= cols; ++c) {
            cols_[c] = Line{};
            cols_[c].format = sheet_;
        }
        rebuild(old);
        maxCols_ = cols;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, maxCols_ - 1);
        rebuild(cols);
        cols_.resize(cols + 1);
        maxCols_ = cols;
        endRemoveColumns();
    }
}

const SpreadCellFormat& SpreadModel::readFormat(int col, int row) const
{
    if (col < 0 && row < 0)
        return *sheet_;
    if (row < 0)
        return (col <= maxCols_) ? *cols_[col].format : *sheet_;
    if (col < 0)
        return (row <= maxRows_) ? *rows_[row].format : *sheet_;
    return format(col, row);
}

void SpreadModel::setRowSize(int row, double twips)
{
    rows_[row].size = twips;
    emit linesChanged(Qt::Vertical, row, row);
}

void SpreadModel::setColSize(int col, double twips)
{
    cols_[col].size = twips;
    emit linesChanged(Qt::Horizontal, col, col);
}

void SpreadModel::setRowHidden(int row, bool hidden)
{
    if (rows_[row].hidden == hidden)
        return;
    rows_[row].hidden = hidden;
    emit linesChanged(Qt::Vertical, row, row);
}

void SpreadModel::setColHidden(int col, bool hidden)
{
    if (cols_[col].hidden == hidden)
        return;
    cols_[col].hidden = hidden;
    emit linesChanged(Qt::Horizontal, col, col);
}

QString SpreadModel::value(int col, int row) const
{
    const Cell& c = cell(col, row);
    if (c.format->cellType == TypeButton)
        return QString();
    return c.data;
}

QString SpreadModel::text(int col, int row) const
{
    const Cell& c = cell(col, row);
    return displayText(*c.format, c.data);
}

bool SpreadModel::isEditable(int col, int row) const
{
    if (col < 1 || row < 1 || !isCell(col, row))
        return false;
    const SpreadCellFormat& f = format(col, row);
    if (f.lock && protect_)
        return false;
    switch (f.cellType) {
    case TypeEdit:
    case TypeFloat:
    case TypeInteger:
    case TypeDate:
    case TypeComboBox:
        return true;
    default:
        return false;
    }
}

void SpreadModel::resolveCombo(Cell& c) const
{
    c.comboIndex = c.data.isEmpty() ? -1 : static_cast<int>(c.format->comboItems.indexOf(c.data));
}

bool SpreadModel::setValue(int col, int row, const QString& input)
{
    Cell& c = cells_[slot(col, row)];
    const SpreadCellFormat& f = *c.format;
    if (f.cellType == TypeButton)
        return false;
    QString data = normalizeData(f, input);
    const int oldIndex = c.comboIndex;
    const bool changed = data != c.data;
    c.data = std::move(data);
    if (f.cellType == TypeComboBox)
        resolveCombo(c);
    if (!changed && c.comboIndex == oldIndex)
        return false;
    notifyCells(col, row, col, row);
    return true;
}

void SpreadModel::setValue(const Target& t, const QString& input)
{
    if (t.isEmpty())
        return;
    for (int r = t.row1; r <= t.row2; ++r) {
        for (int c = t.col1; c <= t.col2; ++c) {
            Cell& cl = cells_[slot(c, r)];
            if (cl.format->cellType == TypeButton)
                continue;
            cl.data = normalizeData(*cl.format, input);
            if (cl.format->cellType == TypeComboBox)
                resolveCombo(cl);
        }
    }
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

bool SpreadModel::setComboIndex(int col, int row, int item)
{
    Cell& c = cells_[slot(col, row)];
    const QStringList& items = c.format->comboItems;
    if (item < -1 || item >= items.size())
        return false;
    const QString data = item < 0 ? QString() : items[item];
    if (c.comboIndex == item && c.data == data)
        return false;
    c.comboIndex = item;
    c.data = data;
    notifyCells(col, row, col, row);
    return true;
}

void SpreadModel::clearText(const Target& t)
{
    if (t.isEmpty())
        return;
    for (int r = t.row1; r <= t.row2; ++r) {
        for (int c = t.col1; c <= t.col2; ++c) {
            Cell& cl = cells_[slot(c, r)];
            cl.data.clear();
            cl.comboIndex = -1;
        }
    }
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

void SpreadModel::modifyFormat(const Target& t, const std::function<void(SpreadCellFormat&)>& change)
{
    FormatChanger changer(change);
    if (t.allRows && t.allCols)
        changer.apply(sheet_);
    if (t.allRows) {
        for (int c = std::max(0, t.col1); c <= std::min(t.col2, maxCols_); ++c)
            changer.apply(cols_[c].format);
    }
    if (t.allCols) {
        for (int r = std::max(0, t.row1); r <= std::min(t.row2, maxRows_); ++r)
            changer.apply(rows_[r].format);
    }
    if (t.isEmpty())
        return;
    for (int r = t.row1; r <= t.row2; ++r) {
        for (int c = t.col1; c <= t.col2; ++c) {
            Cell& cl = cells_[slot(c, r)];
            const FormatPtr before = cl.format;
            changer.apply(cl.format);
            const SpreadCellFormat& f = *cl.format;
            if (before->cellType != f.cellType) {
                // The data is read again by the new type; what it cannot hold is dropped.
                if (f.cellType == TypeButton)
                    cl.data.clear();
                else if (!isTextType(f.cellType) || !isTextType(before->cellType))
                    cl.data = normalizeData(f, cl.data);
                if (f.cellType == TypeComboBox)
                    resolveCombo(cl);
                else
                    cl.comboIndex = -1;
            } else if (f.cellType == TypeComboBox && before->comboItems != f.comboItems) {
                resolveCombo(cl);
            } else if ((f.cellType == TypeFloat && before->floatDecimalPlaces != f.floatDecimalPlaces)) {
                cl.data = normalizeData(f, cl.data);
            }
        }
    }
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

void SpreadModel::notifyCells(int col1, int row1, int col2, int row2)
{
    // Headers are drawn by the header views.
    if (row1 == 0 || col1 == 0) {
        if (row1 == 0 && col2 >= 1)
            emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, col2 - 1);
        if (col1 == 0 && row2 >= 1)
            emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, row2 - 1);
    }
    const int r1 = std::max(row1, 1), c1 = std::max(col1, 1);
    if (r1 > row2 || c1 > col2)
        return;
    emit dataChanged(createIndex(r1 - 1, c1 - 1), createIndex(row2 - 1, col2 - 1));
}

void SpreadModel::insertRowsAt(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows_)
        return;
    count = std::min(count, maxRows_ - row + 1);
    const int stride = maxCols_ + 1;
    // The last rows fall off the end.
    beginRemoveRows(QModelIndex(), maxRows_ - count, maxRows_ - 1);
    cells_.resize(static_cast<size_t>(maxRows_ - count + 1) * stride);
    rows_.resize(maxRows_ - count + 1);
    maxRows_ -= count;
    endRemoveRows();

    beginInsertRows(QModelIndex(), row - 1, row + count - 2);
    std::vector<Cell> fresh(static_cast<size_t>(count) * stride);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c <= maxCols_; ++c)
            fresh[static_cast<size_t>(i) * stride + c] = Cell{QString(), cols_[c].format, -1};
    cells_.insert(cells_.begin() + static_cast<size_t>(row) * stride, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    Line line;
    line.format = sheet_;
    rows_.insert(rows_.begin() + row, count, line);
    maxRows_ += count;
    endInsertRows();
}

void SpreadModel::deleteRowsAt(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows_)
        return;
    count = std::min(count, maxRows_ - row + 1);
    const int stride = maxCols_ + 1;
    beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
    cells_.erase(cells_.begin() + static_cast<size_t>(row) * stride,
                 cells_.begin() + static_cast<size_t>(row + count) * stride);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    maxRows_ -= count;
    endRemoveRows();
    // Empty rows take their place at the end.
    setMaxRows(maxRows_ + count);
}

void SpreadModel::insertColsAt(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols_)
        return;
    count = std::min(count, maxCols_ - col + 1);
    const int total = maxCols_;
    setMaxCols(total - count);
    const int oldStride = maxCols_ + 1;
    const int newStride = total + 1;
    beginInsertColumns(QModelIndex(), col - 1, col + count - 2);
    std::vector<Cell> next(static_cast<size_t>(maxRows_ + 1) * newStride);
    for (int r = 0; r <= maxRows_; ++r) {
        for (int c = 0; c <= total; ++c) {
            Cell& dst = next[static_cast<size_t>(r) * newStride + c];
            if (c < col)
                dst = std::move(cells_[static_cast<size_t>(r) * oldStride + c]);
            else if (c < col + count)
                dst = Cell{QString(), rows_[r].format, -1};
            else
                dst = std::move(cells_[static_cast<size_t>(r) * oldStride + c - count]);
        }
    }
    cells_.swap(next);
    Line line;
    line.format = sheet_;
    cols_.insert(cols_.begin() + col, count, line);
    maxCols_ = total;
    endInsertColumns();
}

void SpreadModel::deleteColsAt(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols_)
        return;
    count = std::min(count, maxCols_ - col + 1);
    const int total = maxCols_;
    const int oldStride = total + 1;
    const int newStride = total - count + 1;
    beginRemoveColumns(QModelIndex(), col - 1, col + count - 2);
    std::vector<Cell> next(static_cast<size_t>(maxRows_ + 1) * newStride);
    for (int r = 0; r <= maxRows_; ++r) {
        for (int c = 0; c < newStride; ++c) {
            const int src = c < col ? c : c + count;
            next[static_cast<size_t>(r) * newStride + c] = std::move(cells_[static_cast<size_t>(r) * oldStride + src]);
        }
    }
    cells_.swap(next);
    cols_.erase(cols_.begin() + col, cols_.begin() + col + count);
    maxCols_ = total - count;
    endRemoveColumns();
    setMaxCols(total);
}

void SpreadModel::sortRows(int keyCol, bool ascending, int row1, int row2)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, maxRows_);
    if (keyCol < 1 || keyCol > maxCols_ || row1 >= row2)
        return;
    const int stride = maxCols_ + 1;
    // Each key is read as a number once, not at every comparison.
    struct Key {
        const QString* text;
        double number = 0;
        bool isNumber = false;
    };
    std::vector<Key> keys;
    std::vector<int> order;
    keys.reserve(static_cast<size_t>(row2 - row1 + 1));
    for (int r = row1; r <= row2; ++r) {
        Key k{&cells_[static_cast<size_t>(r) * stride + keyCol].data};
        k.isNumber = parseNumber(*k.text, &k.number);
        keys.push_back(k);
        order.push_back(r);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key& ka = keys[static_cast<size_t>(a - row1)];
        const Key& kb = keys[static_cast<size_t>(b - row1)];
        if (ka.text->isEmpty() || kb.text->isEmpty())
            return !ka.text->isEmpty() && kb.text->isEmpty();  // empty keys last either way
        int cmp;
        if (ka.isNumber && kb.isNumber)
            cmp = ka.number < kb.number ? -1 : (ka.number > kb.number ? 1 : 0);
        else if (ka.isNumber != kb.isNumber)
            cmp = ka.isNumber ? -1 : 1;
        else
            cmp = ka.text->compare(*kb.text);
        return ascending ? cmp < 0 : cmp > 0;
    });
    std::vector<Cell> moved(static_cast<size_t>(row2 - row1 + 1) * maxCols_);
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 1; c <= maxCols_; ++c)
            moved[i * maxCols_ + (c - 1)] = std::move(cells_[static_cast<size_t>(order[i]) * stride + c]);
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 1; c <= maxCols_; ++c)
            cells_[static_cast<size_t>(row1 + i) * stride + c] = std::move(moved[i * maxCols_ + (c - 1)]);
    notifyCells(1, row1, maxCols_, row2);
}

QString SpreadModel::blockText(int col1, int row1, int col2, int row2) const
{
    QString out;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            if (c > col1)
                out += QLatin1Char('\t');
            out += text(c, r);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

std::vector<QPoint> SpreadModel::pasteText(int col, int row, const QString& text)
{
    std::vector<QPoint> changed;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int r = row + i;
        if (r > maxRows_)
            break;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size(); ++j) {
            const int c = col + j;
            if (c > maxCols_)
                break;
            const SpreadCellFormat& f = format(c, r);
            if ((f.lock && protect_) || f.cellType == TypeStaticText || f.cellType == TypeButton
                || f.cellType == TypePic || f.cellType == TypePicture || f.cellType == TypeOwnerDrawn)
                continue;
            if (setValue(c, r, fields[j]))
                changed.emplace_back(c, r);
        }
    }
    return changed;
}

bool SpreadModel::cellHasData(int col, int row) const
{
    const Cell& c = cell(col, row);
    if (c.data.isEmpty())
        return false;
    switch (c.format->cellType) {
    case TypeButton:
        return false;
    case TypeCheckBox:
        return c.data != QLatin1String("0");
    default:
        return true;
    }
}

int SpreadModel::dataRowCnt() const
{
    for (int r = maxRows_; r >= 1; --r)
        for (int c = 1; c <= maxCols_; ++c)
            if (cellHasData(c, r))
                return r;
    return 0;
}

int SpreadModel::dataColCnt() const
{
    for (int c = maxCols_; c >= 1; --c)
        for (int r = 1; r <= maxRows_; ++r)
            if (cellHasData(c, r))
                return c;
    return 0;
}

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : maxRows_;
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : maxCols_;
}

QVariant SpreadModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return QVariant();
    const int col = idx.column() + 1, row = idx.row() + 1;
    const Cell& c = cell(col, row);
    const SpreadCellFormat& f = *c.format;
    switch (role) {
    case Qt::DisplayRole:
        if (f.cellType == TypeCheckBox)
            return QVariant();
        if (f.cellType == TypeButton)
            return f.buttonText;
        return displayText(f, c.data);
    case Qt::EditRole:
        return editText(f, c.data);
    case Qt::CheckStateRole:
        if (f.cellType == TypeCheckBox)
            return c.data == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f.alignment());
    case Qt::ForegroundRole:
        return f.hasForeColor ? QVariant(QBrush(spreadColor(f.foreColor))) : QVariant();
    case Qt::BackgroundRole:
        return f.hasBackColor ? QVariant(QBrush(spreadColor(f.backColor))) : QVariant();
    default:
        return QVariant();
    }
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (orientation == Qt::Horizontal) {
        const int col = section + 1;
        if (col > maxCols_)
            return QVariant();
        const QString& t = cell(col, 0).data;
        return t.isEmpty() ? columnLetters(col) : t;
    }
    const int row = section + 1;
    if (row > maxRows_)
        return QVariant();
    const QString& t = cell(0, row).data;
    return t.isEmpty() ? QString::number(row) : t;
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEditable(idx.column() + 1, idx.row() + 1))
        fl |= Qt::ItemIsEditable;
    return fl;
}
