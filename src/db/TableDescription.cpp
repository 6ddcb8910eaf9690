#include "db/TableDescription.h"

namespace db {

QStringList TableDescription::columnNames() const {
    QStringList names;
    names.reserve(columnCount());
    for (const Column& c : m_columns)
        names << c.name;
    return names;
}

int TableDescription::position(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (m_columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TableDescription::selectList() const {
    return columnNames().join(QStringLiteral(", "));
}

} // namespace db
