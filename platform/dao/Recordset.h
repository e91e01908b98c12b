#pragma once

#include "platform/dao/FieldDef.h"

#include <QString>
#include <memory>
#include <vector>

namespace vb {
class Variant;
}

namespace dao {

class RecordsetImpl;
enum class RecordsetType;

enum class EditMode { None, Edit, AddNew };

// A record set of one of the three kinds (Database::openTable, openDynaset,
// openSnapshot). Fields are addressed by 0-based ordinal or by name
// (case-insensitive); fieldIndex() lets a caller look ordinals up once.
//
// A table-type set is a live, ordered view of its table: every move and seek
// queries the file, so rows added through this or another handle are seen by
// the next seek. No statement stays open between calls.
//
// Errors: no current row 3021, unknown field or index 3265, Update without
// AddNew/Edit 3020, Seek without an index 3019, not updatable 3027, a value a
// field cannot take 3421 (overflow 6), duplicate key 3022.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);

    bool isOpen() const;
    void close() noexcept;
    RecordsetType type() const;
    bool isUpdatable() const;

    // Position.
    bool bof() const;
    bool eof() const;
    bool noMatch() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;  // exact, for every kind

    // Table-type only: the current index ("" for none) and Seek on it.
    // op is "=", "<", "<=", ">" or ">="; keys may be fewer than the index fields.
    // "=", ">=", ">" find the first row in index order, "<", "<=" the last one.
    QString index() const;
    void setIndex(const QString& indexName);
    void seek(const QString& op, const std::vector<vb::Variant>& keys);
    // Table-type only: the highest value of the field below limit in the whole
    // table (Null when there is none), read from the file in one query on its
    // index; the position stays.
    vb::Variant maxBelow(const QString& fieldName, const vb::Variant& limit);

    // Fields.
    int fieldCount() const;
    int fieldIndex(const QString& name) const;  // -1 when absent
    QString fieldName(int ordinal) const;
    FieldType fieldType(int ordinal) const;
    int fieldSize(int ordinal) const;
    // The current row's value (the edit buffer while editing). The reference
    // stays valid until the next move, seek or update.
    const vb::Variant& value(int ordinal) const;
    const vb::Variant& value(const QString& name) const;
    // The current row's values in field order (the edit buffer while editing),
    // nullptr without a current row; valid as value() is. For readers that copy
    // every field of each row.
    const vb::Variant* rowValues() const;
    // Copies field ordinals[i] of the current row (the edit buffer while
    // editing) into into[i]; a negative ordinal leaves into[i] as it is. A row
    // whose values the set has not read yet is read straight into `into`, with
    // no copy in between. False without a current row.
    bool readInto(const std::vector<int>& ordinals, vb::Variant* into) const;
    // The same only for a row whose values the set has not read yet; false,
    // with nothing written, for any other.
    bool readUnreadInto(const std::vector<int>& ordinals, vb::Variant* into) const;
    // Stands for the field list: sets whose lists are the same object (kept
    // alive by the pointer) have the same fields in the same order.
    std::shared_ptr<const void> fieldList() const;
    // Writes into the edit buffer, coerced to the field's type as the engine does.
    void setValue(int ordinal, const vb::Variant& v);
    void setValue(const QString& name, const vb::Variant& v);
    // setValue(ordinals[i], values[i]) for each ordinal that is not -1, in order.
    void setValues(const std::vector<int>& ordinals, const vb::Variant* values);

    // Editing.
    EditMode editMode() const;
    void addNew();        // the buffer gets the declared defaults, Null elsewhere
    void edit();
    // Table-type only: Seek "=" with these keys on the current index, Edit and
    // Update as one UPDATE of the row that seek would find, for a caller that
    // holds the row's values already: the edit begins without finding or
    // reading the row (only setValue; a field not set has no value to read),
    // update() writes it, and noMatch() then tells that no row has the keys,
    // with nothing written. Either way the set is then on no row.
    void editKey(const std::vector<vb::Variant>& keys);
    void update();        // writes the buffer; after AddNew the position stays where it was
    void cancelUpdate();
    void deleteRecord();  // the current row; the position is then between rows

    // When no transaction is open on the file, begins one that this set's next
    // Update commits (CancelUpdate and close also end it): a key read now and
    // the row added next are one unit, which no other connection can split.
    void beginInsertTransaction();

private:
    std::unique_ptr<RecordsetImpl> impl_;
    RecordsetImpl& d() const;
};

}  // namespace dao
