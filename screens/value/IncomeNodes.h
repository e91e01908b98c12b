#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TableRecord;
class ValueGrid;
class ValueScreenModel;
namespace dao {
class Database;
}

// The group's nodes that a statement selects (report and group bound), each
// with its detail record (nullptr when it has none), as the income-approach
// loaders read them; and their rows started in a table: the node code, the
// kind label (asked once a kind) and the number. Database failures raise.
class IncomeNodes {
public:
    struct Node {
        std::int32_t code;
        std::int32_t kind;
        std::unique_ptr<TableRecord> rec;
        double num(const char* column) const;
    };

    // The selections the loaders read: the valued lands of kinds 2, 10 and 15
    // (not a land that holds lands) by lot; the valued lands, buildings and
    // units of the valuation table in tree order.
    enum Selection { Lands, Valued };
    IncomeNodes(dao::Database& db, const ValueScreenModel& m, const QString& sql);
    IncomeNodes(dao::Database& db, const ValueScreenModel& m, Selection selection);
    // The sum of the income prices of the group's valued income nodes.
    static double IncomeTotal(dao::Database& db, const ValueScreenModel& m);
    ~IncomeNodes();
    const std::vector<Node>& nodes() const { return nodes_; }
    int start(ValueGrid& t, const Node& n);
    // The record's columns into the row's cells: (table column, record column).
    static void put(ValueGrid& t, int row, const Node& n, const std::vector<std::pair<int, const char*>>& cols);

private:
    dao::Database& db_;
    std::int32_t report_;
    std::vector<Node> nodes_;
    std::map<std::int32_t, QString> labels_;
};
