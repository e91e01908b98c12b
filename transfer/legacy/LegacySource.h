#pragma once

#include "platform/jet/JetSchema.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <vector>

// Tables as an earlier installation's database holds them, read one table and
// one row at a time: the Jet reader, or a table model in tests. Failures raise
// (jet::ReadError, vb::VbError).
class LegacySource {
public:
    virtual ~LegacySource() = default;
    virtual QStringList tableNames() = 0;
    virtual void openTable(const QString& name) = 0;
    virtual const std::vector<jet::Column>& columns() const = 0;
    virtual const std::vector<jet::Index>& indexes() const = 0;
    virtual bool next() = 0;
    virtual const std::vector<vb::Variant>& row() const = 0;
};
