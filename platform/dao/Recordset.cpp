/*
 * Passes the calls made on a record set handle to the implementation it owns. The handle keeps no
 * state but that pointer: position, edit buffer and field list live behind it. Apart from isOpen()
 * and close(), the calls go through d(), which raises error 91 on an empty handle, whether
 * default-made, closed or moved from. Access by name is turned into an ordinal first and then
 * takes the same path as access by ordinal.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/JetError.h"
#include "platform/dao/RecordsetImpl.h"
#include "platform/vb/VbError.h"

namespace dao {

Recordset::Recordset() = default;
// Defined here, where RecordsetImpl is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

// Const, yet it gives a mutable reference, since unique_ptr does not pass its constness on. The
// const recordCount() depends on this to call the implementation's non-const one.
RecordsetImpl& Recordset::d() const
{
    if (!impl_)
        vb::raise(91);  // object variable not set
    return *impl_;
}

bool Recordset::isOpen() const { return impl_ != nullptr; }
// Destroys the implementation, and with it an edit not yet written and the values that value() and
// rowValues() pointed to.
void Recordset::close() noexcept { impl_.reset(); }
RecordsetType Recordset::type() const { return d().type(); }
bool Recordset::isUpdatable() const { return d().isUpdatable(); }

bool Recordset::bof() const { return d().bof(); }
bool Recordset::eof() const { return d().eof(); }
bool Recordset::noMatch() const { return d().noMatch(); }
void Recordset::moveFirst() { d().moveFirst(); }
void Recordset::moveLast() { d().moveLast(); }
void Recordset::moveNext() { d().moveNext(); }
void Recordset::movePrevious() { d().movePrevious(); }
int Recordset::recordCount() const { return d().recordCount(); }

QString Recordset::index() const { return d().index(); }
void Recordset::setIndex(const QString& indexName) { d().setIndex(indexName); }
void Recordset::seek(const QString& op, const std::vector<vb::Variant>& keys) { d().seek(op, keys); }
vb::Variant Recordset::maxBelow(const QString& fieldName, const vb::Variant& limit)
{
    return d().maxBelow(fieldName, limit);
}

int Recordset::fieldCount() const { return d().fieldCount(); }
int Recordset::fieldIndex(const QString& name) const { return d().fieldIndex(name); }
QString Recordset::fieldName(int ordinal) const { return d().field(ordinal).name; }
FieldType Recordset::fieldType(int ordinal) const { return d().field(ordinal).type; }
int Recordset::fieldSize(int ordinal) const { return d().field(ordinal).size; }

const vb::Variant& Recordset::value(int ordinal) const { return d().value(ordinal); }
const vb::Variant* Recordset::rowValues() const { return d().rowValues(); }
bool Recordset::readInto(const std::vector<int>& ordinals, vb::Variant* into) const
{
    return d().readInto(ordinals, into);
}
bool Recordset::readUnreadInto(const std::vector<int>& ordinals, vb::Variant* into) const
{
    // A direct read knows nothing of the edit buffer, so during an edit it would miss values set
    // but not stored. Unlike readInto(), this has no second way to get the row.
    const RecordsetImpl& r = d();
    return r.editMode() == EditMode::None && r.readUnread(ordinals, into);
}
std::shared_ptr<const void> Recordset::fieldList() const { return d().fieldList(); }
const vb::Variant& Recordset::value(const QString& name) const
{
    RecordsetImpl& r = d();
    return r.value(r.requireField(name));
}
void Recordset::setValue(int ordinal, const vb::Variant& v) { d().setValue(ordinal, v); }
void Recordset::setValues(const std::vector<int>& ordinals, const vb::Variant* values)
{
    d().setValues(ordinals, values);
}
void Recordset::setValue(const QString& name, const vb::Variant& v)
{
    RecordsetImpl& r = d();
    r.setValue(r.requireField(name), v);
}

EditMode Recordset::editMode() const { return d().editMode(); }
void Recordset::addNew() { d().addNew(); }
void Recordset::edit() { d().edit(); }
void Recordset::editKey(const std::vector<vb::Variant>& keys) { d().editKey(keys); }
void Recordset::update() { d().update(); }
void Recordset::cancelUpdate() { d().cancelUpdate(); }
void Recordset::deleteRecord() { d().deleteRecord(); }
void Recordset::beginInsertTransaction() { d().beginInsertTransaction(); }

}  // namespace dao
