#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// An Access-dialect statement rewritten for SQLite: every literal (text between single quotes,
// date between # signs, number) is replaced by a "?" and carried in params, so no value taken
// from a window can change what the statement does.
struct TranslatedStatement {
    QString sql;         // SQLite text with ? placeholders
    QVariantList params; // bound values in order
    QString table;       // the table named after FROM (empty when none)
};

// Raises AppError(SyntaxError) for a statement it cannot read (an unclosed quote or # sign, a
// date literal that is no date).
TranslatedStatement translateAccessSql(const QString& accessSql);

} // namespace db
