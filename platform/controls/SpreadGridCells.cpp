/*
 * Reads and writes the contents and format settings of the cells addressed by the grid's current
 * position members. A getter goes through readFormat() and picks out a field; a setter builds a
 * small change and hands it to modify(), which applies it to the formats of the whole target. One
 * assignment can thus reach many cells, while a read answers for one format. Contents, sheet
 * protection and the chosen combo item do not live in the format, so they go to the model
 * directly.
 */
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGridImpl.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"

#include <QPixmap>

#include <climits>
#include <functional>
#include <type_traits>

using namespace spread;
using namespace spread::gridimpl;

namespace {

// The change that sets one field of the addressed cells' formats.
template <class T>
auto assign(T SpreadCellFormat::*field, std::type_identity_t<T> value)
{
    // T is deduced from the field alone, so the value converts to the field's type: an int can be
    // given for a double field. The change holds its own copy and assigns from it without moving,
    // because the model may run it on more than one format.
    return [field, value = std::move(value)](SpreadCellFormat& f) { f.*field = value; };
}

}  // namespace

// A template with its body in this source file can be instantiated only where that body is
// visible, so the callers need to stay here.
template <class F>
void SpreadGrid::modify(F change)
{
    const SpreadTarget t = target();
    model_->modifyFormat(t, std::function<void(SpreadCellFormat&)>(change));
}

// ---------------------------------------------------------------- contents

QString SpreadGrid::text() const
{
    // The result is not used. The call comes first so that reading the text passes through the
    // same step as the format getters.
    readFormat();
    // A negative position names no single cell, so there is no one text to return.
    if (col_ < 0 || row_ < 0)
        return QString();
    return model_->text(col_, row_);
}

// Writes exactly as setValue() does. The two properties differ only in reading, where one asks the
// model for text and the other for the value.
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

// Passing the position twice makes a target from it alone, whatever col_, row_ and block mode are.
void SpreadGrid::setTextAt(int col, int row, const QString& value)
{
    model_->setValue(resolveTarget(col, row, col, row, maxCols(), maxRows()), value);
}

void SpreadGrid::setNumberAt(int col, int row, double value)
{
    checkCell(col, row);
    model_->setNumber(col, row, value);
}

QString SpreadGrid::getTextAt(int col, int row) const
{
    // A -1 does not name one cell, so there is no single value to give. The position is still
    // resolved, with the result dropped, before the empty string is returned.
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
    // checked() runs while the argument is being built, before modify() reaches any cell. The
    // other setters with a range rely on the same order.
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

// Protection belongs to the whole sheet, so neither this nor the setter looks at the addressed
// cells. The lock flag above is the setting kept per format.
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
    // The stored number counts only once a colour has been set; until then the system's window
    // text colour is reported.
    return f.hasForeColor ? f.foreColor : ColorWindowText;
}

void SpreadGrid::setForeColor(int color)
{
    // Number and flag must change together, which assign() cannot do with its single field. The
    // flag lets any number count as a set colour, including 0.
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
    // Asks the format for its effective alignment and not for the raw hAlign field that the setter
    // writes.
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
    // With INT_MAX as the upper bound, the range excludes nothing but negative lengths.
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
    // The limit is stored without comparing it to floatMax, so the two can be set in either order.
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
    // An empty string brings back the comma, and from a longer one just the first character is
    // kept: "; " stores ";".
    const QChar ch = c.isEmpty() ? QLatin1Char(',') : c.front();
    modify(assign(&SpreadCellFormat::floatSepChar, ch));
}

QString SpreadGrid::typeFloatDecimalChar() const
{
    return QString(readFormat().floatDecimalChar);
}

void SpreadGrid::setTypeFloatDecimalChar(const QString& c)
{
    // The same rule as for the separator, with the point as the default.
    const QChar ch = c.isEmpty() ? QLatin1Char('.') : c.front();
    modify(assign(&SpreadCellFormat::floatDecimalChar, ch));
}

QString SpreadGrid::typeFloatCurrencyChar() const
{
    return readFormat().floatCurrencyChar;
}

// Keeps at most one character. Unlike the separator and the decimal character there is no default,
// so an empty string stays empty. A backslash is stored as the yen sign and is read back as that.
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
    // A null character stands for no separator. Turned into a string directly, it would give one
    // of length 1 and not an empty one.
    return c.isNull() ? QString() : QString(c);
}

void SpreadGrid::setTypeDateSeparator(const QString& sep)
{
    // Empty input is stored as the null character that the getter turns back into an empty string.
    const QChar c = sep.isEmpty() ? QChar() : sep.front();
    modify(assign(&SpreadCellFormat::dateSeparator, c));
}

QString SpreadGrid::typeDateMin() const
{
    return readFormat().dateMin;
}

void SpreadGrid::setTypeDateMin(const QString& yyyymmdd)
{
    // The text is stored as given; it is not parsed at this point.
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
    // Splitting an empty string would give a list with one empty item, so that case is handled
    // apart. "A\tB" gives two items, and "A\t" also gives two, the second one empty.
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
    // The chosen item is kept with the cell, not in its format, hence the separate lookup.
    return model_->cell(col_, row_).comboIndex;
}

void SpreadGrid::setTypeComboBoxCurSel(int item)
{
    // -1 means that no item is chosen and is the lowest value accepted.
    if (item < -1)
        vb::raise(vb::ErrInvalidProperty);
    const SpreadTarget t = target();
    // Each cell is judged by its own list, since formats within the target can differ. Item 3 is
    // past the end of a list of three (0 to 2) and becomes -1 there, while a longer list in the
    // next cell takes it. Cells of other types are skipped.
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
    // comboIndex_ is set independently of the list, so it may lie outside it; the answer is then
    // empty.
    return (comboIndex_ >= 0 && comboIndex_ < items.size()) ? items[comboIndex_] : QString();
}

void SpreadGrid::setTypeComboBoxString(const QString& item)
{
    const int at = comboIndex_;
    // Replaces the item at comboIndex_, or appends when the index is outside that format's list.
    // With items A and B and index 5, the new item lands at position 2, not 5. The test runs per
    // format, so one call may replace in one list and append to another.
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
    // Caption and picture are separate fields; setting one leaves the other in place.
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
