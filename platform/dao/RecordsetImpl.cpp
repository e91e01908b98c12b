/*
 * Runs the field lookup, the edit buffer and the AddNew/Edit/Update protocol, and leaves finding
 * and writing rows to virtual methods of the kinds. addNew(), edit() or editKey() opens an edit,
 * setValue() fills the buffer and marks fields dirty, and update() hands both to the kind. To
 * spare copies, the buffer may be incomplete meanwhile: newPending_ means a new row's starting
 * values are still owed, and merged_ false means the fields not dirty must come from the current
 * row. Code that reads the buffer has to settle these flags first.
 */
#include "platform/dao/RecordsetImpl.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetError.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/Variant.h"

#include <algorithm>

namespace dao {

// The read-only test uses conn_, not conn, which has been moved from by then; this works because
// conn_ is declared before readOnly_.
RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> conn, bool readOnly)
    : conn_(std::move(conn)), readOnly_(readOnly || conn_->isReadOnly())
{
}

RecordsetImpl::~RecordsetImpl()
{
    // An exception leaving a destructor would end the program, so none may pass.
    try {
        conn_->endImplicit(this);
    } catch (...) {
        // A commit that fails here is rolled back when the connection closes.
    }
}

// This and the next four are the answers of a kind that does not override them: the call raises
// instead of quietly doing nothing.
QString RecordsetImpl::index() const
{
    raiseJet(ErrNotSupported);
}

void RecordsetImpl::setIndex(const QString&)
{
    raiseJet(ErrNotSupported);
}

void RecordsetImpl::seek(const QString&, const std::vector<vb::Variant>&)
{
    raiseJet(ErrNotSupported);
}

void RecordsetImpl::beginKeyEdit(const std::vector<vb::Variant>&)
{
    raiseJet(ErrNotSupported);
}

bool RecordsetImpl::updateKeyRow(const std::vector<vb::Variant>&, const std::vector<bool>&)
{
    raiseJet(ErrNotSupported);
}

vb::Variant RecordsetImpl::maxBelow(const QString&, const vb::Variant&)
{
    raiseJet(ErrNotSupported);
}

void RecordsetImpl::setFields(std::vector<Field> fields)
{
    fields_ = std::make_shared<const std::vector<Field>>(std::move(fields));
    ordinals_.clear();
    for (int i = 0; i < static_cast<int>(fields_->size()); ++i) {
        const QString key = (*fields_)[i].name.toUpper();
        // The first field of a name wins, as insert() would replace the earlier entry. With fields
        // ID, Name, id the key "ID" stays at 0, and the third is reached only by ordinal 2.
        if (!ordinals_.contains(key))
            ordinals_.insert(key, i);
    }
}

// The lookup must be made from this same list with upper-case keys, because fieldIndex() searches
// by the upper-case name and its result is used as an index into the list.
void RecordsetImpl::setFields(std::shared_ptr<const std::vector<Field>> fields, const QHash<QString, int>& ordinals)
{
    fields_ = std::move(fields);
    ordinals_ = ordinals;
}

int RecordsetImpl::fieldIndex(const QString& name) const
{
    const auto it = ordinals_.constFind(name.toUpper());
    return it == ordinals_.constEnd() ? -1 : it.value();
}

int RecordsetImpl::requireField(const QString& name) const
{
    const int o = fieldIndex(name);
    if (o < 0)
        raiseJet(ErrItemNotFound, name);
    return o;
}

const RecordsetImpl::Field& RecordsetImpl::field(int ordinal) const
{
    if (ordinal < 0 || ordinal >= static_cast<int>(fields_->size()))
        raiseJet(ErrItemNotFound, QString::number(ordinal));
    return (*fields_)[ordinal];
}

const vb::Variant* RecordsetImpl::rowValues() const
{
    // An edit by key has no row to complete the buffer from, so this raises rather than return a
    // row with gaps.
    if (keyEdit_)
        raiseJet(ErrNoCurrentRecord);
    if (mode_ != EditMode::None) {
        fillNewRow();
        // Completes a sparse buffer once. With three fields and only field 1 set, fields 0 and 2
        // are copied from the row. dirty_ stays as it is, so update() still sees field 1 as the
        // only change.
        if (!merged_) {
            const std::vector<vb::Variant>& row = currentValues();
            for (std::size_t i = 0; i < buffer_.size(); ++i) {
                if (!dirty_[i])
                    buffer_[i] = row[i];
            }
            merged_ = true;
        }
        return buffer_.data();
    }
    return hasCurrent() ? currentValues().data() : nullptr;
}

bool RecordsetImpl::readInto(const std::vector<int>& ordinals, vb::Variant* into) const
{
    // False here may only mean that the values were read before; whether there is a current row is
    // settled by rowValues() below.
    if (mode_ == EditMode::None && readDirect(ordinals, into))
        return true;
    const vb::Variant* row = rowValues();
    if (!row)
        return false;
    for (std::size_t i = 0; i < ordinals.size(); ++i) {
        if (ordinals[i] >= 0)
            into[i] = row[ordinals[i]];
    }
    return true;
}

const vb::Variant& RecordsetImpl::value(int ordinal) const
{
    // Called for its range check alone, which must come before the ordinal indexes dirty_ and
    // buffer_.
    field(ordinal);
    if (keyEdit_ && !dirty_[ordinal])
        raiseJet(ErrNoCurrentRecord);
    if (mode_ != EditMode::None) {
        fillNewRow();
        // After addNew() merged_ is true, so a new row never shows values of the row the set
        // stands on.
        return merged_ || dirty_[ordinal] ? buffer_[ordinal] : currentValue(ordinal);
    }
    if (!hasCurrent())
        raiseJet(ErrNoCurrentRecord);
    return currentValue(ordinal);
}

// Into the edit buffer after setValue's checks. Most values already have the
// field's type: copied once, not through a converted copy.
inline void RecordsetImpl::assign(int ordinal, const Field& f, const vb::Variant& v)
{
    if (mode_ == EditMode::None)
        raiseJet(ErrUpdateWithoutEdit);
    if (f.tableOrdinal < 0)
        raiseJet(ErrFieldNotUpdatable);
    vb::Variant& to = buffer_[static_cast<std::size_t>(ordinal)];
    if (ValueCodec::keeps(v, f.type))
        to = v;
    else
        to = ValueCodec::coerce(v, f.type);
    // Marked last: when the coercion raises, the field keeps its former value and mark.
    dirty_[static_cast<std::size_t>(ordinal)] = true;
}

void RecordsetImpl::setValue(int ordinal, const vb::Variant& v)
{
    assign(ordinal, field(ordinal), v);
}

void RecordsetImpl::setValues(const std::vector<int>& ordinals, const vb::Variant* values)
{
    // A whole row is written this way, row after row.
    for (std::size_t i = 0; i < ordinals.size(); ++i)
        if (ordinals[i] >= 0)
            assign(ordinals[i], field(ordinals[i]), values[i]);
}

void RecordsetImpl::requireWritable() const
{
    if (readOnly_ || !isUpdatable())
        raiseJet(ErrReadOnly);
}

// Leftovers of an earlier edit may remain in the buffer. They do no harm, since no field is dirty
// and newPending_ makes fillNewRow() replace them before the buffer is read or inserted.
void RecordsetImpl::addNew()
{
    requireWritable();
    buffer_.resize(fields_->size());
    dirty_.assign(fields_->size(), false);
    merged_ = true;
    mode_ = EditMode::AddNew;
    keyEdit_ = false;
    newPending_ = true;
}

void RecordsetImpl::fillNewRow() const
{
    if (!newPending_)
        return;
    newPending_ = false;
    // With all fields set there is nothing to fill, and the kind is not asked for starting values.
    if (std::find(dirty_.begin(), dirty_.end(), false) == dirty_.end())
        return;
    std::vector<vb::Variant> fresh;
    newRowValues(fresh);
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        if (!dirty_[i])
            buffer_[i] = std::move(fresh[i]);
    }
}

void RecordsetImpl::edit()
{
    requireWritable();
    if (!hasCurrent())
        raiseJet(ErrNoCurrentRecord);
    // Were an AddNew still open, its pending fill would later put a new row's starting values over
    // the fields not set in this edit.
    newPending_ = false;
    // Another handle may have changed the row since it was read: edit what is stored now.
    refreshForEdit();
    merged_ = !sparseEdit();
    if (merged_)
        buffer_ = currentValues();
    else if (buffer_.size() != fields_->size())
        buffer_.assign(fields_->size(), vb::Variant());
    // Else the buffer of the last edit serves again: a field not written now
    // is read from the row, never from the buffer.
    dirty_.assign(fields_->size(), false);
    mode_ = EditMode::Edit;
    keyEdit_ = false;
}

void RecordsetImpl::editKey(const std::vector<vb::Variant>& keys)
{
    requireWritable();
    // The old edit is dropped before the keys are checked, so keys that are refused leave no edit
    // open.
    dropEdit();
    beginKeyEdit(keys);
    if (buffer_.size() != fields_->size())
        buffer_.assign(fields_->size(), vb::Variant());
    dirty_.assign(fields_->size(), false);
    merged_ = false;
    mode_ = EditMode::Edit;
    keyEdit_ = true;
}

// The mode is reset only after the write. If the write raises, the edit stays open with its
// buffer, and the caller can correct a value and call update() again, or cancel. The implicit
// transaction is ended last, so that the row just written falls inside it.
void RecordsetImpl::update()
{
    if (mode_ == EditMode::None)
        raiseJet(ErrUpdateWithoutEdit);
    requireWritable();
    if (mode_ == EditMode::AddNew) {
        fillNewRow();
        insertRow(buffer_);
        buffer_.clear();  // a new row's values are made afresh each time
    } else if (keyEdit_) {
        noMatch_ = !updateKeyRow(buffer_, dirty_);
    } else {
        updateRow(buffer_, dirty_);
    }
    mode_ = EditMode::None;
    keyEdit_ = false;
    conn_->endImplicit(this);
}

void RecordsetImpl::beginInsertTransaction()
{
    // A read-only set begins nothing and raises nothing here; the addNew() that follows raises.
    if (!readOnly_)
        conn_->beginImplicit(this);
}

void RecordsetImpl::cancelUpdate()
{
    if (mode_ == EditMode::None)
        raiseJet(ErrUpdateWithoutEdit);
    dropEdit();
    conn_->endImplicit(this);
}

void RecordsetImpl::deleteRecord()
{
    requireWritable();
    // A pending edit is discarded even when the check below then finds no current row.
    dropEdit();
    if (!hasCurrent())
        raiseJet(ErrNoCurrentRecord);
    deleteRow();
}

}  // namespace dao
