/*
 * Lets the table copier read a Jet file through the LegacySource interface. Each call goes
 * straight to the one jet::Reader it owns, so the open table and current row are the reader's, and
 * openTable must come before the calls about a table.
 */
#pragma once

#include "transfer/legacy/LegacySource.h"

#include "platform/jet/Reader.h"

// A Jet file as a legacy source.
class JetSource : public LegacySource {
public:
    JetSource(const QString& path, const QByteArray& jet3CodePage) : reader_(path, jet3CodePage) {}
    QStringList tableNames() override { return reader_.tableNames(); }
    void openTable(const QString& name) override { reader_.openTable(name); }
    const std::vector<jet::Column>& columns() const override { return reader_.columns(); }
    const std::vector<jet::Index>& indexes() const override { return reader_.indexes(); }
    bool next() override { return reader_.next(); }
    const std::vector<vb::Variant>& row() const override { return reader_.row(); }

private:
    jet::Reader reader_;
};
