#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

// A statement text whose column names (every word beginning "F_") are checked
// while compiling against the column tables of the records named, so a
// misspelt column stops the build as the records' own lookups do. Values are
// never part of the text: they are bound ("?"). A name chosen at run time goes
// in through "%1" as quotedPlainName (document/SqlName.h) gives it.
template <class... Records>
struct RecordSql {
    const char* text;

    consteval RecordSql(const char* sql) : text(sql)
    {
        const std::string_view s(sql);
        std::size_t i = 0;
        while (i < s.size()) {
            if (!isWordChar(s[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            const std::string_view word = s.substr(i, j - i);
            if (word.starts_with("F_") && !(hasColumn<Records>(word) || ...))
                throw "a column named in the statement is in none of its records";
            i = j;
        }
    }

    QString str() const { return QString::fromLatin1(text); }
    operator QString() const { return str(); }

private:
    static consteval bool isWordChar(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }
    template <class Record>
    static consteval bool hasColumn(std::string_view word)
    {
        for (const auto& column : Record::kColumns) {
            if (word == column.name)
                return true;
        }
        return false;
    }
};
