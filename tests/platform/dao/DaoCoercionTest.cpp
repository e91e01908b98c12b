/*
 * Checks what a field holds after a value of another type is written to it, by running a table of
 * cases against one scratch database. Each case adds its own row through the same open record set,
 * writes one field, saves, then finds the row again by key and compares both value and type.
 * Refused writes go through the same steps up to the save, so the cases run in sequence on one set
 * and one rising key.
 */
#include "DaoTestTables.h"

#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using dao::Database;
using vb::Variant;

// Values written into fields are coerced as the engine does, and read back
// in the field's type.
TEST(DaoCoercion, WritesFollowTheRunTimeRules)
{
    // When error is nonzero, stored is a placeholder that is never compared.
    struct Case {
        const char* field;
        Variant in;
        Variant stored;  // read back
        int error;       // or the error of the write
    } cases[] = {
        {"F_LINK_CODE", Variant("1,234"), Variant(std::int32_t(1234)), 0},
        {"F_LINK_CODE", Variant(2.5), Variant(std::int32_t(2)), 0},          // ties to even
        {"F_LINK_CODE", Variant(3.5), Variant(std::int32_t(4)), 0},
        {"F_LINK_CODE", Variant(" 12 "), Variant(std::int32_t(12)), 0},
        {"F_LINK_CODE", Variant(true), Variant(std::int32_t(-1)), 0},
        {"F_LINK_CODE", Variant("12円"), Variant(), dao::ErrTypeConversion},
        {"F_LINK_CODE", Variant(""), Variant(), dao::ErrTypeConversion},
        {"F_LINK_CODE", Variant(3e9), Variant(), vb::ErrOverflow},
        {"F_LINK_CODE", Variant(), Variant::null(), 0},                      // Empty is written as Null
        {"F_KBN", Variant("-32768"), Variant(std::int16_t(-32768)), 0},
        {"F_KBN", Variant(32768.0), Variant(), vb::ErrOverflow},
        {"F_BYTE", Variant(255.4), Variant(std::uint8_t(255)), 0},
        {"F_BYTE", Variant(-1.0), Variant(), vb::ErrOverflow},
        {"F_AREA", Variant("1.5E3"), Variant(1500.0), 0},
        {"F_AREA", Variant(std::int16_t(7)), Variant(7.0), 0},
        {"F_RATE", Variant(0.1), Variant(0.1f), 0},
        {"F_PRICE", Variant("12.34567"), Variant(vb::Currency{123457}), 0},
        {"F_PRICE", Variant(vb::Currency{99999}), Variant(vb::Currency{99999}), 0},
        {"F_FLAG", Variant(std::int32_t(5)), Variant(true), 0},
        {"F_FLAG", Variant("False"), Variant(false), 0},
        {"F_FLAG", Variant("x"), Variant(), dao::ErrTypeConversion},
        {"F_DATE", Variant("2024/01/02"), Variant(vb::DateValue{45293.0}), 0},
        {"F_DATE", Variant(45293.5), Variant(vb::DateValue{45293.5}), 0},
        {"F_DATE", Variant("24/01/02"), Variant(vb::DateValue{45293.0}), 0},  // two-digit years by the run time's window
        {"F_DATE", Variant("99/12/31"), Variant(vb::DateValue{36525.0}), 0},
        {"F_DATE", Variant(2958465.5), Variant(vb::DateValue{2958465.5}), 0},  // 9999-12-31 12:00
        {"F_DATE", Variant(-657434.5), Variant(vb::DateValue{-657434.5}), 0},  // 100-01-01 12:00
        {"F_DATE", Variant(2958466.0), Variant(), vb::ErrOverflow},            // past the last date
        {"F_DATE", Variant(-657435.0), Variant(), vb::ErrOverflow},
        {"F_DATE", Variant(1e10), Variant(), vb::ErrOverflow},
        {"F_NAME", Variant(std::int32_t(42)), Variant("42"), 0},
        {"F_NAME", Variant(1.5), Variant("1.5"), 0},
        // Longer than the declared 20: stored whole, the size is only the schema's.
        {"F_NAME", Variant("あいうえおかきくけこさしすせそたちつてとなにぬねの"),
         Variant("あいうえおかきくけこさしすせそたちつてとなにぬねの"), 0},
        {"F_MEMO", Variant(""), Variant(""), 0},
    };
    // Declared before the database and the set, so it is destroyed after both of them.
    TempDir tmp;
    Database db = Database::create(tmp.file(QStringLiteral("c.mdb")));
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    // The seek in the loop looks up the key in this index, and nothing later changes it.
    rs.setIndex(QStringLiteral("PrimaryKey"));
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toString().toStdString());
        const QString field = QString::fromLatin1(c.field);
        rs.addNew();
        // Counted up before use, so the first row is 1 and a refused case uses up its number too;
        // no two rows share a key.
        rs.setValue(0, Variant(std::int32_t(++code)));
        // Stays 0 when the write is accepted, so the one comparison below catches both a missing
        // error and an unexpected one.
        int error = 0;
        try {
            // Only this call is guarded: the coercion error must come from the write itself, and
            // one thrown by update would end the test.
            rs.setValue(field, c.in);
        } catch (const vb::VbError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error);
        // Runs after a refused write as well, so the pending row is finished before the next case
        // adds its own.
        rs.update();
        if (c.error)
            continue;
        rs.seek(QStringLiteral("="), {Variant(std::int32_t(code))});
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs.value(field), c.stored);
        // Compared apart from the value: the 16-bit 7 written to F_AREA must come back with the
        // type of 7.0, not merely as an equal number.
        EXPECT_EQ(rs.value(field).type(), c.stored.type());
    }
}
