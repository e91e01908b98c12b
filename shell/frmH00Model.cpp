/*
 * Holds a report and a master connection for a screen, reads the report's name and computes page
 * positions; open drops earlier connections first, and stackPages uses no state.
 */
#include "shell/frmH00Model.h"

#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"

#include <algorithm>

bool frmH00Model::open(const QString& folder)
{
    close();
    if (!OpenProjectDB(report_, folder, QStringLiteral("H"), true)) {
        CloseDB(report_);
        return false;
    }
    // A missing master database does not fail the open; reportName needs the report connection
    // alone.
    if (!OpenProjectDB(master_, folder, QStringLiteral("M"), true))
        CloseDB(master_);
    return true;
}

void frmH00Model::close()
{
    CloseDB(report_);
    CloseDB(master_);
}

QString frmH00Model::reportName(std::int32_t reportCode)
{
    if (reportCode == 0 || !report_.isOpen())
        return QString();
    return GetPropKey(report_, reportCode);
}

// Heights 500, hidden, 300 give tops 0, -1, 500 and a total of 800.
frmH00Model::Stack frmH00Model::stackPages(const std::vector<PageBox>& pages)
{
    Stack s;
    for (const PageBox& p : pages) {
        if (!p.visible) {
            s.tops.push_back(-1);
            continue;
        }
        s.tops.push_back(s.height);
        s.height += p.height;
        s.width = std::max(s.width, p.width);
    }
    return s;
}
