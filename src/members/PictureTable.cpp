#include "members/PictureTable.h"

#include "common/AppError.h"
#include "db/Connection.h"
#include "db/DriverError.h"

namespace memberimages::table {

namespace {

QVariantList key(const QString& memberId, Kind kind) {
    return {memberId, kindName(kind)};
}

QByteArray decoded(const QVariant& text, const QString& memberId) {
    QByteArray base64 = text.toString().toLatin1();
    base64.replace('\n', QByteArray()); // the server breaks its base64 into lines
    auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        throw AppError(
            db::ProviderError,
            QStringLiteral("The picture of member %1 came from the server garbled.").arg(memberId),
            QStringLiteral("member_pictures"));
    return *bytes;
}

} // namespace

QString kindName(Kind kind) {
    return kind == Kind::Photograph ? QStringLiteral("photograph") : QStringLiteral("signature");
}

std::optional<QByteArray> read(db::Connection& connection, const QString& memberId, Kind kind) {
    db::Statement s = connection.run(QStringLiteral("SELECT encode(bytes, 'base64') FROM "
                                                    "member_pictures WHERE User_ID = ? AND "
                                                    "kind = ?"),
                                     key(memberId, kind));
    if (!s.next()) return std::nullopt;
    return decoded(s.value(0), memberId);
}

bool has(db::Connection& connection, const QString& memberId, Kind kind) {
    db::Statement s = connection.run(
        QStringLiteral("SELECT 1 FROM member_pictures WHERE User_ID = ? AND kind = ?"),
        key(memberId, kind));
    return s.next();
}

void write(db::Connection& connection, const QString& memberId, Kind kind,
           const QByteArray& bytes) {
    connection.run(QStringLiteral("INSERT INTO member_pictures (User_ID, kind, bytes) VALUES (?, "
                                  "?, decode(?, 'base64')) ON CONFLICT (User_ID, kind) DO UPDATE "
                                  "SET bytes = EXCLUDED.bytes"),
                   {memberId, kindName(kind), QString::fromLatin1(bytes.toBase64())});
}

bool add(db::Connection& connection, const QString& memberId, Kind kind, const QByteArray& bytes) {
    return connection
               .run(QStringLiteral("INSERT INTO member_pictures (User_ID, kind, bytes) VALUES "
                                   "(?, ?, decode(?, 'base64')) ON CONFLICT DO NOTHING"),
                    {memberId, kindName(kind), QString::fromLatin1(bytes.toBase64())})
               .rowsAffected() == 1;
}

void forEach(db::Connection& connection, const Visit& visit) {
    db::Statement s = connection.run(QStringLiteral("SELECT User_ID, kind, encode(bytes, "
                                                    "'base64') FROM member_pictures ORDER BY "
                                                    "User_ID, kind"),
                                     {});
    while (s.next()) {
        const QString id = s.value(0).toString();
        const Kind kind = s.value(1).toString() == kindName(Kind::Photograph) ? Kind::Photograph
                                                                              : Kind::Signature;
        visit(id, kind, decoded(s.value(2), id));
    }
}

qint64 count(db::Connection& connection) {
    db::Statement s = connection.run(QStringLiteral("SELECT count(*) FROM member_pictures"), {});
    return s.next() ? s.value(0).toLongLong() : 0;
}

void ensure(db::Connection& connection) {
    // The same table as db/schema-postgresql.sql makes for a new library.
    connection.run(QStringLiteral("CREATE TABLE IF NOT EXISTS member_pictures ("
                                  "User_ID citext NOT NULL, "
                                  "kind text NOT NULL CHECK (kind IN ('photograph', 'signature')), "
                                  "bytes bytea NOT NULL CHECK (octet_length(bytes) <= 5242880), "
                                  "PRIMARY KEY (User_ID, kind))"),
                   {});
    db::Statement role = connection.run(
        QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = 'quirelle_desk'"), {});
    if (role.next())
        connection.run(
            QStringLiteral("GRANT SELECT, INSERT, UPDATE ON member_pictures TO quirelle_desk"), {});
}

} // namespace memberimages::table
