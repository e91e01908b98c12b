#pragma once

#include "db/TableRecord.h"

#include <vector>

// One row of T_KANI: the answers of the quick-input dialogs of one property.
class ClsTKani : public TableRecord {
public:
    ClsTKani();
    static const schema::TableDef& tableDef();

    // A quick-input dialog and the columns it reads and writes. Some columns
    // belong to several dialogs (F_KUIKI_*, F_YOTO_TIIKI*, the four ratios,
    // F_SONOTA_KISEI, F_TISEI): the dialog saved last decides their value.
    struct Dialog {
        const char* formName;              // "frmDlgKoho"
        const char* title;                 // "公法上の規制（宅地）"
        std::vector<const char*> columns;  // in the dialog's order
    };
    // The nineteen dialogs, in a fixed order.
    static const std::vector<Dialog>& dialogs();
    // The dialog of a window name; nullptr when none.
    static const Dialog* dialog(const QString& formName);
};
