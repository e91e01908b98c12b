/*
 * Checks the bytes that clsWebFmt2013 writes for the two column sets, along with its column lookup
 * and its behaviour when a file fails. The calls build on each other: InitClass picks the set by
 * file name, FileWriteOpenText opens the file, ClearData gives the columns their zero or empty
 * text, COLDATA stores values, and FileWrite_JireiH23 writes the line and returns true on failure.
 * Values are stored unconverted, so cleaning, cutting and number formatting show up only in the
 * written bytes. The expected texts are therefore given as code page 932 bytes.
 */
#include "transfer/webcsv/MansionColumns.h"
#include "transfer/webcsv/TotitateColumns.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include "platform/vb/VbError.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>
#include <span>

namespace {

const QByteArray kA = "\x82\xa0";          // "あ"
const QByteArray kWideQuote = "\x81\x68";  // "”"
// The same character as kA before its conversion; it takes one unit here and two bytes in the
// file.
const QChar kAChar = QChar(0x3042);

QByteArray times(const QByteArray& b, int n)
{
    return b.repeated(n);
}

QString timesText(QChar c, int n)
{
    return QString(n, c);
}

// Gives each test a folder of its own and helpers that go from stores to file bytes. The helpers
// reuse the path for a given name, so a second call with that name replaces the earlier file.
class WebFmt2013Test : public ::testing::Test {
protected:
    // Writes through a fresh writer of the named file and gives the file's bytes;
    // the writer is released (and so the file closed) before they are read.
    QByteArray writeWith(const QString& name, const std::function<void(clsWebFmt2013&)>& f)
    {
        const QString path = dir.file(name);
        {
            clsWebFmt2013 w;
            // EXPECT is used because ASSERT returns without a value, which a function that returns
            // bytes cannot do.
            EXPECT_TRUE(w.InitClass(path, 3));
            EXPECT_TRUE(w.FileWriteOpenText(path, true));
            f(w);
        }
        return fileContents(path);
    }

    // One data line after ClearData and the given stores.
    QByteArray lineWith(const QString& name, const std::function<void(clsWebFmt2013&)>& stores)
    {
        return writeWith(name, [&](clsWebFmt2013& w) {
            w.ClearData();
            stores(w);
            // False is the good result here: the call reports failure, not success.
            EXPECT_FALSE(w.FileWrite_JireiH23(true));
        });
    }

    QByteArray clearedLine(const QString& name)
    {
        return lineWith(name, [](clsWebFmt2013&) {});
    }

    // The cleared line of the set with field `no` (1-based) replaced.
    QByteArray clearedLineWithField(const QString& name, int no, const QByteArray& field)
    {
        QByteArray line = clearedLine(name);
        // The line end is taken off first, or it would stick to the last field and be lost when
        // that field is replaced.
        line.chop(2);
        // Splitting at commas works because a cleared line has no comma inside its quotes. It
        // would not work for a line with stored texts.
        QList<QByteArray> fields = line.split(',');
        fields[no - 1] = field;
        return fields.join(',') + "\r\n";
    }

    TempDir dir;
};

}  // namespace

// The length counts double-byte characters, so the limit in bytes is twice as large: 255 allows
// 510 bytes and 4 allows 8.
struct TextFieldCase {
    const char* label;
    QString value;
    int length;
    QByteArray written;  // between the quotes
};

TEST_F(WebFmt2013Test, TextFieldsAreCleanedCutAndQuoted)
{
    // Cleaning comes before the cut, and trimming after it. A quote becomes a double-byte one and
    // is counted as such: nine full-width characters and a quote make 20 bytes, which fills length
    // 10, and the "a" behind them goes. With "a" and ten full-width characters the limit of 20
    // would fall inside the last one, so 19 bytes remain. "abcdefg  xyz" is cut to 8 bytes and
    // then loses its trailing blank.
    const TextFieldCase cases[] = {
        {"255 full-width at 255 come whole", timesText(kAChar, 255), 255, times(kA, 255)},
        {"256 full-width at 255 lose the last", timesText(kAChar, 256), 255, times(kA, 255)},
        {"300 half-width fit in 510 bytes", QString(300, QLatin1Char('a')), 255, QByteArray(300, 'a')},
        {"quotes become wide and the 8 characters fit",
         QStringLiteral("あああ\"あああ\""), 10, times(kA, 3) + kWideQuote + times(kA, 3) + kWideQuote},
        {"a quote after 10 full-width is cut off", timesText(kAChar, 10) + QLatin1Char('"'), 10, times(kA, 10)},
        {"a quote at the cut stays whole, what follows goes",
         timesText(kAChar, 9) + QStringLiteral("\"a"), 10, times(kA, 9) + kWideQuote},
        {"the cut never splits a double-byte character",
         QLatin1Char('a') + timesText(kAChar, 10), 10, "a" + times(kA, 9)},
        {"half-width katakana count one byte", QStringLiteral("ｱｲｳｴｵｶｷｸｹ"), 4, "\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8"},
        {"the short flag column keeps 8 bytes", QStringLiteral("あいうえお"), 4, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6"},
        {"a blank left by the cut is trimmed", QStringLiteral("abcdefg  xyz"), 4, "abcdefg"},
        {"blanks only", QStringLiteral("   "), 255, ""},
        {"empty", QString(), 255, ""},
        {"a comma stays inside the quotes", QStringLiteral("a,b"), 255, "a,b"},
        {"a line break goes, the blank before it stays", QStringLiteral("abc \r\ndef"), 255, "abc def"},
        {"trailing blanks are trimmed", QStringLiteral("abc  "), 255, "abc"},
        {"a trailing full-width blank stays", QStringLiteral("abc　"), 255, "abc\x81\x40"},
        {"a tab alone leaves nothing", QStringLiteral("\t"), 255, ""},
        {"tabs inside are removed", QStringLiteral("a\tb"), 255, "ab"},
        {"a character the code page lacks becomes ?", QStringLiteral("a😀b"), 255, "a?b"},
    };
    for (const TextFieldCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A single field is written without ClearData, since it does not use the stored column
        // values.
        const QByteArray bytes = writeWith(QStringLiteral("totitate.csv"), [&](clsWebFmt2013& w) {
            w.WriteN_JireiH23(c.value, c.length, true);
        });
        EXPECT_EQ(bytes, '"' + c.written + "\"\r\n");
    }
}

// The end flag chooses what follows the field: a comma when false, the line end when true.
TEST_F(WebFmt2013Test, TextFieldWithoutEndFlagIsFollowedByAComma)
{
    const QByteArray bytes = writeWith(QStringLiteral("totitate.csv"), [](clsWebFmt2013& w) {
        w.WriteN_JireiH23(QStringLiteral("a"), 10, false);
        w.WriteN_JireiH23(QStringLiteral("b"), 10, true);
    });
    EXPECT_EQ(bytes, "\"a\",\"b\"\r\n");
}

// The value is stored in a number column, and written is the bare field without quotes.
struct NumberFieldCase {
    const char* label;
    vb::Variant value;
    QByteArray written;
};

TEST_F(WebFmt2013Test, NumberFieldsArePlainDecimalNeverNegativeOrEmpty)
{
    // A text is read up to the first character that does not fit, with blanks and tabs skipped:
    // "1,234" gives 1 and " 1 2\t3" gives 123. Anything negative, missing or not numeric becomes
    // 0. The result has at most 15 significant digits, so 0.1 + 0.2 comes out as 0.3, and it is
    // written out without an exponent, as 1.5e-7 shows.
    const NumberFieldCase cases[] = {
        {"a negative value", vb::Variant(-5.0), "0"},
        {"a negative text", vb::Variant("  -3"), "0"},
        {"the comma ends the number", vb::Variant("1,234"), "1"},
        {"unset", vb::Variant(), "0"},
        {"an empty text", vb::Variant(""), "0"},
        {"a database null", vb::Variant::null(), "0"},
        {"a text that is no number", vb::Variant("abc"), "0"},
        {"blanks and tabs inside are skipped", vb::Variant(" 1 2\t3"), "123"},
        {"trailing zeros go", vb::Variant(1234.50), "1234.5"},
        {"the text of 1234.50", vb::Variant("1234.50"), "1234.5"},
        {"15 significant digits", vb::Variant(0.1 + 0.2), "0.3"},
        {"a whole number has no point", vb::Variant(std::int32_t{20000000}), "20000000"},
        {"currency", vb::Variant(vb::Currency::fromDouble(98765.43)), "98765.43"},
        {"a single as its own digits", vb::Variant(0.1f), "0.1"},
        {"minus zero", vb::Variant(-0.0), "0"},
        {"very large, plain decimal", vb::Variant(1e20), "100000000000000000000"},
        {"very large, rounded to 15 digits", vb::Variant(123456789012345678.0), "123456789012346000"},
        {"very small, plain decimal", vb::Variant(1.5e-7), "0.00000015"},
        {"very small, rounded to 15 digits", vb::Variant(0.000123456789012345678), "0.000123456789012346"},
        {"an exponent in a text", vb::Variant("2.5E3"), "2500"},
        {"a hexadecimal text is no number", vb::Variant("&H10"), "0"},
        {"an octal text is no number", vb::Variant(" &O17"), "0"},
    };
    for (const NumberFieldCase& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray line = lineWith(QStringLiteral("totitate.csv"), [&](clsWebFmt2013& w) {
            w.COLDATA("hyoka_gaku", c.value);
        });
        // hyoka_gaku is column 78. Comparing the whole line also proves that no other field
        // changed.
        EXPECT_EQ(line, clearedLineWithField(QStringLiteral("totitate.csv"), 78, c.written));
    }
}

// The length is a minimum width for numbers and for empty values. The code type matters for empty
// values: 2 fills with zeros, 3 with blanks, and the others leave the quotes empty.
struct CodeFieldCase {
    const char* label;
    vb::Variant value;
    int length;
    int codeType;
    QByteArray written;  // between the quotes
};

TEST_F(WebFmt2013Test, CodeFieldsArePaddedOrWrittenAsTheyAre)
{
    // A numeric value is rounded to a whole number and padded with zeros: 123 at length 5 gives
    // 00123, and 1234567 is not cut. The sign stands outside the width, so -12 gives -00012. The
    // value 2.5 gives 3, where rounding to even would give 2. Other texts pass without padding,
    // cutting or cleaning, which is why the quote and the blank in the text stay.
    const CodeFieldCase cases[] = {
        {"empty, type 1", vb::Variant(), 5, 1, ""},
        {"empty, type 2", vb::Variant(), 5, 2, "00000"},
        {"empty, type 3", vb::Variant(), 5, 3, "     "},
        {"empty, another type", vb::Variant(), 5, 7, ""},
        {"null, type 2", vb::Variant::null(), 5, 2, "00000"},
        {"empty text, type 3", vb::Variant(""), 3, 3, "   "},
        {"a number", vb::Variant(std::int32_t{123}), 5, 1, "00123"},
        {"a numeric text", vb::Variant("123"), 5, 2, "00123"},
        {"longer than the length", vb::Variant(std::int32_t{1234567}), 5, 1, "1234567"},
        {"a negative number", vb::Variant(-12.0), 5, 1, "-00012"},
        {"a half rounds away from zero", vb::Variant(2.5), 5, 1, "00003"},
        {"a text that is no number", vb::Variant("AB12"), 5, 1, "AB12"},
        {"no cleaning of a code", vb::Variant("a\"b "), 5, 1, "a\"b "},
        {"a name in code page 932", vb::Variant(QStringLiteral("山田　太郎")), 40, 1, "\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59"},
    };
    for (const CodeFieldCase& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = writeWith(QStringLiteral("mansion.csv"), [&](clsWebFmt2013& w) {
            w.WriteX_JireiH23(c.value, c.length, true, c.codeType);
        });
        EXPECT_EQ(bytes, '"' + c.written + "\"\r\n");
    }
}

// The number is given as the text "1" and still padded to five digits. The name is no number, so
// its length of 40 adds no padding.
TEST_F(WebFmt2013Test, AppraiserLineIsTwoCodeFields)
{
    const QByteArray bytes = writeWith(QStringLiteral("totitate.csv"), [](clsWebFmt2013& w) {
        w.WriteX_JireiH23(vb::Variant("1"), 5, false, 1);
        w.WriteX_JireiH23(vb::Variant(QStringLiteral("山田　太郎")), 40, true, 1);
    });
    EXPECT_EQ(bytes, "\"00001\",\"\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59\"\r\n");
}

// The numbers and texts add up to the size of the set: 92 + 67 = 159 for totitate.csv and 95 + 67
// = 162 for mansion.csv.
struct ClearedLineCase {
    const char* file;
    std::span<const WebColumnDef> set;
    int numbers;
    int texts;
};

TEST_F(WebFmt2013Test, ClearedLineHasAZeroOrEmptyQuotesPerColumn)
{
    const ClearedLineCase cases[] = {
        {"totitate.csv", webcsv::kTotitateColumns, 92, 67},
        {"mansion.csv", webcsv::kMansionColumns, 95, 67},
    };
    for (const ClearedLineCase& c : cases) {
        SCOPED_TRACE(c.file);
        QByteArray line = clearedLine(QString::fromLatin1(c.file));
        // This has to hold before the last two bytes are chopped off as the line end.
        ASSERT_TRUE(line.endsWith("\r\n"));
        EXPECT_TRUE(line.startsWith("0,\"\",\"\",\"\",0,\"\",0,0,\"\",\"\","));
        line.chop(2);
        EXPECT_FALSE(line.contains('\r') || line.contains('\n'));
        const QList<QByteArray> fields = line.split(',');
        // The loop below indexes the fields by column, so a wrong count has to stop the test here.
        ASSERT_EQ(fields.size(), static_cast<qsizetype>(c.set.size()));
        int numbers = 0;
        int texts = 0;
        for (std::size_t i = 0; i < c.set.size(); ++i) {
            // The declared type name decides the form of the field: quotes for a text column, a
            // bare zero for the rest.
            const bool text = webcsv::isTextType(c.set[i].typeName);
            EXPECT_EQ(fields[static_cast<qsizetype>(i)], text ? QByteArray("\"\"") : QByteArray("0")) << c.set[i].key;
            ++(text ? texts : numbers);
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(WebFmt2013Test, LineWithoutEndFlagEndsInACommaAndStaysOpen)
{
    const QByteArray bytes = writeWith(QStringLiteral("totitate.csv"), [](clsWebFmt2013& w) {
        w.ClearData();
        EXPECT_FALSE(w.FileWrite_JireiH23(false));
    });
    EXPECT_TRUE(bytes.endsWith(",0,"));
    EXPECT_FALSE(bytes.contains('\n'));
    // There are 158 commas between the 159 columns, and one more after the last because the line
    // stays open.
    EXPECT_EQ(bytes.count(','), 159);
}

// The column decides the quoting, not the stored value: the number 12.5 in a text column is
// written as "12.5" in quotes, and a null there gives empty quotes.
TEST_F(WebFmt2013Test, TextColumnsTakeNumbersAsPlainTextAndNullAsEmpty)
{
    const QByteArray line = lineWith(QStringLiteral("totitate.csv"), [](clsWebFmt2013& w) {
        w.COLDATA("chiku", vb::Variant(12.5));
        w.COLDATA("hyoka_name", vb::Variant::null());
        w.COLDATA("kikai_hyoka", vb::Variant(QStringLiteral("機械評価あり")));
        w.COLDATA("shozai01", vb::Variant(QStringLiteral("東京都,千代田区")));
    });
    EXPECT_TRUE(line.startsWith("0,\"12.5\",\"\",\"\",0,"));
    EXPECT_TRUE(line.contains(",\"\x8b\x40\x8a\x42\x95\x5d\x89\xbf\","));  // 機械評価, cut to 8 bytes
    // The comma inside the value remains, so a reader of the line has to respect the quotes.
    EXPECT_TRUE(line.contains(",\"\x93\x8c\x8b\x9e\x93\x73,\x90\xe7\x91\xe3\x93\x63\x8b\xe6\","));
}

// Writing does not reset the values: two writes in a row give the same line. A caller that fills
// one line per record must call ClearData in between, or columns left unset would repeat the
// previous record.
TEST_F(WebFmt2013Test, ValuesStayUntilClearedAndClearDataResetsThem)
{
    const QByteArray bytes = writeWith(QStringLiteral("mansion.csv"), [](clsWebFmt2013& w) {
        w.ClearData();
        w.COLDATA("seqno", vb::Variant(std::int32_t{7}));
        w.COLDATA("chiku", vb::Variant("x"));
        EXPECT_FALSE(w.FileWrite_JireiH23(true));
        EXPECT_FALSE(w.FileWrite_JireiH23(true));
        EXPECT_TRUE(w.ClearData());
        // Clearing depends on the column type: a text column gets an empty text, a number column
        // the number 0.
        EXPECT_EQ(w.COLDATA("chiku"), vb::Variant(QString()));
        EXPECT_TRUE(w.COLDATA("seqno").isNumber());
        EXPECT_EQ(w.COLDATA("seqno").toDouble(), 0.0);
        EXPECT_FALSE(w.FileWrite_JireiH23(true));
    });
    // Splitting at the line feed leaves the carriage return at the end of each piece and an empty
    // piece after the last line.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4);  // three lines and the empty rest
    EXPECT_TRUE(lines[0].startsWith("7,\"x\","));
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_TRUE(lines[2].startsWith("0,\"\","));
}

// COLDATA neither converts nor checks. A text in the number column seqno and a negative number in
// the text column chiku read back as they were stored, because conversion is left to the writing.
TEST_F(WebFmt2013Test, StoredValuesAreKeptAsTheyAre)
{
    clsWebFmt2013 w;
    ASSERT_TRUE(w.InitClass(dir.file(QStringLiteral("totitate.csv")), 3));
    EXPECT_TRUE(w.COLDATA("seqno").isEmpty());  // nothing stored before ClearData
    w.COLDATA("seqno", vb::Variant("abc"));
    EXPECT_EQ(w.COLDATA("seqno"), vb::Variant("abc"));
    w.COLDATA("chiku", vb::Variant(-1.25));
    EXPECT_EQ(w.COLDATA("chiku"), vb::Variant(-1.25));
}

// The column is the 1-based place in the set, and 0 stands for a key that must find nothing.
struct LookupCase {
    const char* label;
    const char* file;
    vb::Variant key;
    int column;  // 0: no column
};

// A value stored under the key shows in the written line at the column's place,
// and reads back under the column's own key.
TEST_F(WebFmt2013Test, KeysNameColumnsByNumberTitleOrKey)
{
    // A number from 1 to the size of the set names a column by place, whether given as integer,
    // double or text. A title counts only in brackets and is compared in full-width form, so a
    // full-width closing bracket matches too. Column keys are compared with case. The same number
    // can be valid in one set and not in the other: 160 exists in mansion.csv, while totitate.csv
    // ends at 159.
    const LookupCase cases[] = {
        {"a key", "totitate.csv", vb::Variant("hyoka_gaku"), 78},
        {"its number", "totitate.csv", vb::Variant(std::int32_t{78}), 78},
        {"its number as a double", "totitate.csv", vb::Variant(78.0), 78},
        {"its number as text", "totitate.csv", vb::Variant("78"), 78},
        {"the last column", "totitate.csv", vb::Variant(std::int32_t{159}), 159},
        {"a bracketed title", "totitate.csv", vb::Variant("[現在日付]"), 138},
        {"a bracketed title compared full-width", "totitate.csv", vb::Variant("[修正日付］"), 139},
        {"a bracketed title in mansion.csv", "mansion.csv", vb::Variant("[現在日付]"), 134},
        {"a key in mansion.csv", "mansion.csv", vb::Variant("tatetsuke_genka"), 160},
        {"number 160 in mansion.csv", "mansion.csv", vb::Variant(std::int32_t{160}), 160},
        {"capitals name nothing", "totitate.csv", vb::Variant("HYOKA_GAKU"), 0},
        {"a title is no key", "totitate.csv", vb::Variant("評価額"), 0},
        {"a title without brackets", "totitate.csv", vb::Variant("現在日付"), 0},
        {"a key of the other set", "totitate.csv", vb::Variant("tatetsuke_genka"), 0},
        {"number 0", "totitate.csv", vb::Variant(std::int32_t{0}), 0},
        {"number 160 in totitate.csv", "totitate.csv", vb::Variant(std::int32_t{160}), 0},
        {"a negative number", "totitate.csv", vb::Variant(std::int32_t{-1}), 0},
        {"a number beyond a long", "totitate.csv", vb::Variant(1e12), 0},
        {"an empty key", "totitate.csv", vb::Variant(""), 0},
        {"unset", "totitate.csv", vb::Variant(), 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = QString::fromLatin1(c.file);
        // The set is needed to find the column's own key and type from its place.
        const std::span<const WebColumnDef> set = file == QLatin1String("mansion.csv")
                                                      ? std::span<const WebColumnDef>(webcsv::kMansionColumns)
                                                      : std::span<const WebColumnDef>(webcsv::kTotitateColumns);
        // The value 42 is written the same way in both kinds of column except for the quotes, so
        // one value serves all cases.
        const vb::Variant value(std::int32_t{42});
        vb::Variant readBack;
        const QByteArray line = lineWith(file, [&](clsWebFmt2013& w) {
            w.COLDATA(c.key, value);
            readBack = w.COLDATA(c.key);
            // Reading through the column's own key proves that the lookup key reached that column,
            // not just that it reads back what it stored.
            if (c.column > 0) {
                EXPECT_EQ(w.COLDATA(set[static_cast<std::size_t>(c.column - 1)].key), value);
            }
        });
        if (c.column == 0) {
            // An unknown key raises nothing: the store is dropped, the read gives an empty text,
            // and the line equals a cleared one.
            EXPECT_EQ(readBack, vb::Variant(QString()));
            EXPECT_EQ(line, clearedLine(file));
        } else {
            EXPECT_EQ(readBack, value);
            const bool text = webcsv::isTextType(set[static_cast<std::size_t>(c.column - 1)].typeName);
            EXPECT_EQ(line, clearedLineWithField(file, c.column, text ? "\"42\"" : "42"));
        }
    }
}

// The count is the number of columns expected from DataCnt, 0 when the name is refused.
struct InitCase {
    QString path;
    bool loaded;
    int count;
};

// Only the part after the last slash is compared, with case and to its end. A path that ends in a
// slash leaves an empty name and is refused.
TEST_F(WebFmt2013Test, InitClassLoadsOnlyTheTwoExactNames)
{
    const InitCase cases[] = {
        {QStringLiteral("/data/out/totitate.csv"), true, 159},
        {QStringLiteral("mansion.csv"), true, 162},
        {QStringLiteral("/data/out/Totitate.csv"), false, 0},
        {QStringLiteral("/data/out/MANSION.CSV"), false, 0},
        {QStringLiteral("/data/out/totitate.csv.bak"), false, 0},
        {QStringLiteral("/data/totitate.csv/"), false, 0},
        {QStringLiteral("/data/out/other.csv"), false, 0},
        {QString(), false, 0},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        clsWebFmt2013 w;
        EXPECT_EQ(w.InitClass(c.path, 3), c.loaded);
        EXPECT_EQ(w.DataCnt(), c.count);
        EXPECT_FALSE(w.OldFormat());
        if (c.loaded) {
            EXPECT_EQ(w.StartColNo(), 3);
            // With no slash, lastIndexOf gives -1, so mid starts at 0 and the whole path is
            // expected as the name.
            EXPECT_EQ(w.TextFileName(), c.path.mid(c.path.lastIndexOf(QLatin1Char('/')) + 1));
        }
    }
}

// A refused name changes nothing: set, start column and stored values stay, and the 5 passed with
// it is ignored. An accepted name replaces the set and drops the values, so chiku is unset rather
// than an empty text.
TEST_F(WebFmt2013Test, ARefusedNameKeepsTheSetAndANewSetStartsEmpty)
{
    clsWebFmt2013 w;
    ASSERT_TRUE(w.InitClass(QStringLiteral("totitate.csv"), 3));
    w.COLDATA("chiku", vb::Variant("a"));
    EXPECT_FALSE(w.InitClass(QStringLiteral("Mansion.csv"), 5));
    EXPECT_EQ(w.DataCnt(), 159);
    EXPECT_EQ(w.StartColNo(), 3);
    EXPECT_EQ(w.COLDATA("chiku"), vb::Variant("a"));
    ASSERT_TRUE(w.InitClass(QStringLiteral("mansion.csv"), 3));
    EXPECT_EQ(w.DataCnt(), 162);
    EXPECT_TRUE(w.COLDATA("chiku").isEmpty());
}

// A writer without a set still opens and creates its file, but lines and fields then do nothing.
// FileWrite_JireiH23 returns false because nothing failed, so false alone does not prove that a
// line was written.
TEST_F(WebFmt2013Test, WithoutASetNothingIsWrittenAndNothingRaised)
{
    const QString path = dir.file(QStringLiteral("other.csv"));
    {
        clsWebFmt2013 w;
        EXPECT_FALSE(w.InitClass(path, 3));
        ASSERT_TRUE(w.FileWriteOpenText(path, true));
        w.COLDATA("seqno", vb::Variant(std::int32_t{1}));
        EXPECT_EQ(w.COLDATA("seqno"), vb::Variant(QString()));
        EXPECT_TRUE(w.ClearData());
        EXPECT_FALSE(w.FileWrite_JireiH23(true));
        EXPECT_NO_THROW(w.WriteN_JireiH23(QStringLiteral("a"), 10, true));
        EXPECT_NO_THROW(w.WriteX_JireiH23(vb::Variant("1"), 5, true, 2));
    }
    EXPECT_EQ(fileContents(path), QByteArray());
}

TEST_F(WebFmt2013Test, AFileThatCannotBeOpenedGivesFalse)
{
    clsWebFmt2013 w;
    ASSERT_TRUE(w.InitClass(QStringLiteral("totitate.csv"), 3));
    // A set is loaded, so these failures come from the paths: a folder, a file in a folder that
    // does not exist, and an empty name.
    EXPECT_FALSE(w.FileWriteOpenText(dir.path(), true));  // a folder
    EXPECT_FALSE(w.FileWriteOpenText(dir.file(QStringLiteral("missing/totitate.csv")), true));
    EXPECT_FALSE(w.FileWriteOpenText(QString(), true));
    EXPECT_FALSE(w.isFileOpen());
    // Closing must be possible with nothing open, and more than once.
    w.FileCloseText();
    w.FileCloseText();
    // Nothing open: the line reports its failure and the fields raise.
    w.ClearData();
    EXPECT_TRUE(w.FileWrite_JireiH23(true));
    // The error is caught by hand because EXPECT_THROW would check its type but not its number.
    try {
        w.WriteN_JireiH23(QStringLiteral("a"), 10, true);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 52);
    }
    EXPECT_THROW(w.WriteX_JireiH23(vb::Variant("1"), 5, true, 1), vb::VbError);
}

// The line turns a write error into its return value, while the single fields raise it. Callers
// have to handle both forms.
TEST_F(WebFmt2013Test, AFullDiskStopsTheLineWithTrue)
{
    clsWebFmt2013 w;
    ASSERT_TRUE(w.InitClass(QStringLiteral("totitate.csv"), 3));
    // On Linux this device can be opened, but writing to it fails for lack of space. Where it
    // cannot be opened, the test is skipped.
    if (!w.FileWriteOpenText(QStringLiteral("/dev/full"), true))
        GTEST_SKIP() << "no /dev/full";
    w.ClearData();
    // The failure has to come from this call, so the line may not just wait in a buffer until the
    // file is closed.
    EXPECT_TRUE(w.FileWrite_JireiH23(true));
    EXPECT_THROW(w.WriteN_JireiH23(QStringLiteral("a"), 10, true), vb::VbError);
    EXPECT_THROW(w.WriteX_JireiH23(vb::Variant("1"), 5, true, 1), vb::VbError);
}

TEST_F(WebFmt2013Test, ALineThatFailsPartWayLeavesNothingOfItself)
{
    const QByteArray bytes = writeWith(QStringLiteral("totitate.csv"), [](clsWebFmt2013& w) {
        w.ClearData();
        EXPECT_FALSE(w.FileWrite_JireiH23(true));
        // The value is accepted here and fails when the line is written. As column 78 it has 77
        // fields before it, and none of them may reach the file.
        w.COLDATA("hyoka_gaku", vb::Variant("1e999"));  // beyond the double range
        EXPECT_TRUE(w.FileWrite_JireiH23(true));
    });
    // The file holds the first line alone, without a partial line or a stray line end after it.
    EXPECT_EQ(bytes, clearedLine(QStringLiteral("totitate.csv")));
}

// The second argument of FileWriteOpenText decides what happens to existing content: true starts
// the file anew, false writes after it.
TEST_F(WebFmt2013Test, OpeningWithoutOutputAppends)
{
    const QString path = dir.file(QStringLiteral("mansion.csv"));
    for (int i = 0; i < 2; ++i) {
        clsWebFmt2013 w;
        ASSERT_TRUE(w.InitClass(path, 3));
        // The first pass creates the file and the second appends; each writer is destroyed at the
        // end of its pass, which closes the file for the next.
        ASSERT_TRUE(w.FileWriteOpenText(path, i == 0));
        w.WriteX_JireiH23(vb::Variant(std::int32_t{i}), 2, true, 1);
    }
    EXPECT_EQ(fileContents(path), "\"00\"\r\n\"01\"\r\n");
    {
        clsWebFmt2013 w;
        ASSERT_TRUE(w.InitClass(path, 3));
        // Opening with true already empties the file, even when nothing is written afterwards.
        ASSERT_TRUE(w.FileWriteOpenText(path, true));
    }
    EXPECT_EQ(fileContents(path), QByteArray());
}
