/*
 * Supplies the callbacks SQLite uses for text comparison and for the FIRST aggregate, whose state
 * lives in SQLite's per-group aggregate context.
 */
#include "platform/dao/SqlFunctions.h"

#include "platform/dao/Collation.h"

#include <sqlite3.h>

namespace dao {

namespace {

int collate(void*, int lenA, const void* a, int lenB, const void* b)
{
    return jetTextCompare(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

struct FirstState {
    // A copy owned by the state, since argv is valid only during the step call. SQLite zero-fills
    // the context, so seen starts false; it is kept apart from value so that a leading NULL counts
    // as the first value.
    sqlite3_value* value;
    bool seen;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    if (!st)
        return;
    if (!st->seen) {
        st->seen = true;
        st->value = sqlite3_value_dup(argv[0]);
    }
}

void firstFinal(sqlite3_context* ctx)
{
    // Size 0 allocates nothing: a group without rows yields no state, and the result is NULL.
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, 0));
    if (st && st->value) {
        sqlite3_result_value(ctx, st->value);
        sqlite3_value_free(st->value);
        st->value = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

}  // namespace

void SqlFunctions::registerOn(sqlite3* db)
{
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, &collate, nullptr);
    sqlite3_create_function_v2(db, "FIRST", 1, SQLITE_UTF8, nullptr, nullptr,
                               &firstStep, &firstFinal, nullptr);
}

}  // namespace dao
