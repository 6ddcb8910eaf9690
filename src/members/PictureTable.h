#pragma once

#include "members/MemberImages.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The statements of the server's member_pictures table (db/schema-postgresql.sql): one row per
// member and kind, the member found by the table's citext key, so the server decides which
// member an ID is. The drivers carry texts only, so the bytes travel as base64 text and the
// server turns them into bytea. None of these opens a transaction: writes go into the caller's
// db::Transaction. All raise the mapped AppError (NoSuchTable on a server library made before
// the table).
namespace memberimages::table {

QString kindName(Kind kind); // "photograph", "signature"

// The member's picture of the kind; nothing when the table keeps none.
std::optional<QByteArray> read(db::Connection& connection, const QString& memberId, Kind kind);
bool has(db::Connection& connection, const QString& memberId, Kind kind);

// Keeps bytes as the member's picture of the kind, replacing one kept under an ID the server
// takes as the same (which keeps its spelling).
void write(db::Connection& connection, const QString& memberId, Kind kind, const QByteArray& bytes);
// Adds bytes unless the table already keeps a picture of the kind for the member: true when
// added.
bool add(db::Connection& connection, const QString& memberId, Kind kind, const QByteArray& bytes);

// Every picture of the table, in ID order.
using Visit = std::function<void(const QString& memberId, Kind kind, const QByteArray& bytes)>;
void forEach(db::Connection& connection, const Visit& visit);
qint64 count(db::Connection& connection);

// Makes the table on a server library of an earlier version (as its owner upgrades it), with
// the desk role's rights on it when the server has that role. Nothing when it is there.
void ensure(db::Connection& connection);

} // namespace memberimages::table
