#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/dao/Database.h"

// A search condition as it travels between windows: terms of (column,
// operator, value) joined by AND. Values are always bound, never written into
// the statement; "LIKE" means "contains the text as typed", so "%", "_" and
// "'" typed by the user match themselves.
class SqlCondition {
public:
    struct Term {
        QString column;  // a plain column name, optionally "TABLE.COLUMN"
        QString op;      // "=", "<>", ">=" or "LIKE"
        QVariant value;
    };

    void add(const QString& column, const QString& op, const QVariant& value);
    void addContains(const QString& column, const QString& text) { add(column, QStringLiteral("LIKE"), text); }
    bool isEmpty() const { return terms_.isEmpty(); }
    const QList<Term>& terms() const { return terms_; }

    // "A = ? AND B LIKE ? ESCAPE '!'"; "" when empty. Terms whose column or
    // operator is not acceptable raise error 5 (they never reach the text).
    QString whereText(const QString& joiner = QStringLiteral(" AND ")) const;
    dao::Params params() const;

    // The condition as a list of three-element lists, for calls by name.
    QVariant toVariant() const;
    static SqlCondition fromVariant(const QVariant& v);

    // The LIKE pattern that finds the text anywhere, with "!" as escape.
    static QString containsPattern(const QString& text);

private:
    QList<Term> terms_;
};
