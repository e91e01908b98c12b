#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One row of a transfer wizard's item list, without widgets.
struct TransferListRow {
    QString text;  // F_KEY
    QString icon;  // "ID_HYOKA" or "ID_MSTH01"
    QString tag;   // F_CODE
    QStringList sub;  // sub[i - 1] is sub-item i (1 to 8)
};

struct TransferColumn {
    const char* key;
    const char* title;
    double width;  // twips; -1 the list's default
};

// The rows and column sets of the transfer wizards' item list. A folder
// without a database of the kind, or one that does not open, gives no rows
// and no message.
namespace TransferList {
// The nine columns of reports (`standardLots` false) or standard lots.
const std::vector<TransferColumn>& Columns(bool standardLots);
// The four columns before the list is first filled.
const std::vector<TransferColumn>& FirstColumns();
std::vector<TransferListRow> ListReports(const QString& folder);
std::vector<TransferListRow> ListStandardLots(const QString& folder);
}  // namespace TransferList
