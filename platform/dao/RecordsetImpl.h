#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace dao {

class Connection;

// What the three kinds of record set share: the field list, the edit buffer,
// the BOF/EOF flags and the AddNew/Edit/Update protocol. Positioning and
// writing are the kinds' own.
class RecordsetImpl {
public:
    struct Field {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        int tableOrdinal = -1;  // the field of the table it is written to, -1: not updatable
    };

    RecordsetImpl(std::shared_ptr<Connection> conn, bool readOnly);
    virtual ~RecordsetImpl();

    virtual RecordsetType type() const = 0;
    virtual bool isUpdatable() const = 0;
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool noMatch() const { return noMatch_; }
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual int recordCount() = 0;

    virtual QString index() const;
    virtual void setIndex(const QString& indexName);
    virtual void seek(const QString& op, const std::vector<vb::Variant>& keys);
    virtual vb::Variant maxBelow(const QString& fieldName, const vb::Variant& limit);

    int fieldCount() const { return static_cast<int>(fields_->size()); }
    // The field list, shared by every set made from one plan: the same object
    // means the same fields in the same order.
    std::shared_ptr<const void> fieldList() const { return fields_; }
    // The current row's values (the edit buffer while editing), nullptr
    // without a current row.
    const vb::Variant* rowValues() const;
    bool readInto(const std::vector<int>& ordinals, vb::Variant* into) const;
    bool readUnread(const std::vector<int>& ordinals, vb::Variant* into) const { return readDirect(ordinals, into); }
    int fieldIndex(const QString& name) const;
    int requireField(const QString& name) const;  // 3265 when absent
    const Field& field(int ordinal) const;         // 3265 when out of range
    const vb::Variant& value(int ordinal) const;
    void setValue(int ordinal, const vb::Variant& v);
    void setValues(const std::vector<int>& ordinals, const vb::Variant* values);

    EditMode editMode() const { return mode_; }
    void addNew();
    void edit();
    void editKey(const std::vector<vb::Variant>& keys);
    void update();
    void cancelUpdate();
    void deleteRecord();
    void beginInsertTransaction();

protected:
    virtual bool hasCurrent() const = 0;
    virtual const std::vector<vb::Variant>& currentValues() const = 0;
    // One field of the current row: a kind that reads a row's values lazily
    // reads only this one, so a key asked for after the row went straight
    // into a record does not make the whole row be read again.
    virtual const vb::Variant& currentValue(int ordinal) const { return currentValues()[ordinal]; }
    // The values a new row starts with, into the buffer given (its storage reused).
    virtual void newRowValues(std::vector<vb::Variant>& into) const = 0;
    virtual void refreshForEdit() = 0;  // re-reads the current row; 3167 when it is gone
    virtual void insertRow(const std::vector<vb::Variant>& values) = 0;
    // Writes the dirty values over the current row. Once written, the kind may
    // take the values for its row (the buffer is then only storage for the next edit).
    virtual void updateRow(std::vector<vb::Variant>& values, const std::vector<bool>& dirty) = 0;
    virtual void deleteRow() = 0;
    // editKey's parts: checks and keeps the keys (the set leaves its row), and
    // writes the dirty values over the row of those keys; false when none has them.
    virtual void beginKeyEdit(const std::vector<vb::Variant>& keys);
    virtual bool updateKeyRow(const std::vector<vb::Variant>& values, const std::vector<bool>& dirty);
    // True when updateRow takes a buffer holding only the dirty fields: Edit
    // then copies nothing, and an unchanged field reads from the row.
    virtual bool sparseEdit() const { return false; }
    // Reads the current row's fields straight from the file into `into` (as
    // readInto) when the kind has not read its values yet; false otherwise.
    virtual bool readDirect(const std::vector<int>& ordinals, vb::Variant* into) const
    {
        (void)ordinals;
        (void)into;
        return false;
    }

    void requireWritable() const;
    void setFields(std::vector<Field> fields);
    // The same with the list and its upper-case name lookup already made (shared, not copied).
    void setFields(std::shared_ptr<const std::vector<Field>> fields, const QHash<QString, int>& ordinals);
    void dropEdit()
    {
        mode_ = EditMode::None;
        keyEdit_ = false;
        newPending_ = false;
    }

    std::shared_ptr<Connection> conn_;
    bool readOnly_ = false;
    bool noMatch_ = false;
    bool bof_ = true;  // set by the kinds' moves
    bool eof_ = true;

private:
    std::shared_ptr<const std::vector<Field>> fields_;
    QHash<QString, int> ordinals_;
    mutable std::vector<vb::Variant> buffer_;
    std::vector<bool> dirty_;
    mutable bool merged_ = true;  // while editing: buffer_ holds the unchanged fields too
    // After AddNew: the fields not set yet take the new row's values when first
    // read or written, so a row whose every field is set copies none of them.
    mutable bool newPending_ = false;
    void fillNewRow() const;
    void assign(int ordinal, const Field& f, const vb::Variant& v);
    EditMode mode_ = EditMode::None;
    bool keyEdit_ = false;  // an Edit begun by editKey: no current row behind the buffer
};

}  // namespace dao
