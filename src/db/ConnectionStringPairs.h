#pragma once

#include <QList>
#include <QString>

// ODBC connection strings ("DSN=TarvonixLib;UID=sa;PWD={a;b};"), read and written one way for
// the layer, the server log-on and the copy tool.
namespace db::connectionstring {

struct Pair {
    QString key; // as written, trimmed
    QString value;
};

// The pairs in order: separated by ";", a value may be braced so that it holds ";".
QList<Pair> pairs(const QString& text);

// A value as the driver manager reads it: braced when it holds a separator or a brace, or
// begins or ends with a blank.
QString pairValue(const QString& value);

} // namespace db::connectionstring
