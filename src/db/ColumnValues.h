#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

// How values travel between the driver and the layer: which C++ type a column of an SQL type
// gives, the one stored form of a date, and the conversion of an assigned value to what the
// column stores. Statements, recordsets and the dialect all take these from here.
namespace db::values {

// What a column's values read as.
enum class Kind { Text, Integer, Real, Date, Timestamp, Other };

// The kind of an SQL type as the driver describes a result column (SQL_INTEGER, ...).
Kind ofSqlType(int sqlType);
// The kind of values of that C++ type; Other for a type no column gives.
Kind ofMetaType(QMetaType type);
// qlonglong, double, QDate, QDateTime or QString.
QMetaType metaTypeOf(Kind kind);

// The stored form of a date: 'YYYY-MM-DD', no time of day (day zero is 1899-12-30).
QString storedDate(const QDate& date);
// A stored date read back; an invalid QDate when the text holds none.
QDate fromStoredDate(const QString& text);

// A value as the driver gave it, in the form the layer promises for a column of that kind:
// QString, qlonglong, double, QDate, or a null QVariant for a missing value. A date column
// holding a text that is no date gives the text.
QVariant normalized(QVariant raw, Kind kind);

// An assigned value as a column of that kind stores it (dates in their stored form). Raises
// AppError TypeMismatch, naming the column, when the value does not convert.
QVariant stored(const QVariant& value, Kind kind, const QString& column);

} // namespace db::values
