#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <cstdint>
#include <vector>

// The navigation screen's data, without widgets: the connections it holds
// while open, the report's name for its header, and where its guidance pages
// sit in the scroll pane.
class frmH00Model {
public:
    frmH00Model() = default;
    ~frmH00Model() { close(); }
    frmH00Model(const frmH00Model&) = delete;
    frmH00Model& operator=(const frmH00Model&) = delete;

    // Opens the folder's report database and the master database, creation
    // allowed; false when the report database did not open (the opener has
    // said why).
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return report_.isOpen(); }

    // The report's name; code 0 reads nothing and gives "".
    QString reportName(std::int32_t reportCode);

    // Pages stacked top to bottom: each shown page starts where the shown
    // pages before it end; a hidden page takes no room (top -1) and hides its
    // jump tab.
    struct PageBox {
        int height = 0;
        int width = 0;
        bool visible = true;
    };
    struct Stack {
        std::vector<int> tops;  // per page; -1 for a hidden one
        int height = 0;         // the scroll range
        int width = 0;
    };
    static Stack stackPages(const std::vector<PageBox>& pages);

private:
    dao::Database report_;
    dao::Database master_;
};
