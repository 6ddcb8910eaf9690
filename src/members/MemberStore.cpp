#include "members/MemberStore.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "common/SkipOnFailure.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Tables.h"
#include "db/Transaction.h"

namespace {

const db::TableDescription& table() {
    return db::tables::RegdUsers();
}

// The register's rows in its order, ascending record number.
QString inOrder(const QString& select) {
    return select + QStringLiteral(" ORDER BY ") + table().key();
}

} // namespace

db::BoundSql MemberStore::allRowsStatement() {
    return {inOrder(table().select(table().selectList())), {}};
}

db::BoundSql MemberStore::listStatement() {
    // The list columns lead the table, so they keep their positions.
    const MemberRecord::Positions& p = MemberRecord::positions();
    Q_ASSERT(p.recordId == 0 && p.userId == 1 && p.name == 2);
    return {inOrder(table().select(table().columnList(
                {table().key(), QStringLiteral("User_ID"), QStringLiteral("User_Name")}))),
            {}};
}

db::BoundSql MemberStore::rowByIdStatement(qint32 recordId) {
    return {table().select(table().selectList()) + QStringLiteral(" WHERE ") + table().key() +
                QStringLiteral(" = ?"),
            {recordId}};
}

db::BoundSql MemberStore::existsStatement(const QString& memberId) {
    // The ID as typed: the column's collation decides which stored ID it is (NOCASE on the file,
    // citext on the server). Changing its case here would take as one what the database keeps
    // apart, or miss a member ("straße", "ıdris" change under upper-casing).
    const QString& userId = table().columnName(QStringLiteral("User_ID"));
    return {table().select(userId) + QStringLiteral(" WHERE ") + userId + QStringLiteral(" = ?"),
            {memberId}};
}

namespace {

void openOn(db::Recordset& rs, const db::BoundSql& statement, db::Connection& connection,
            db::LockType lock) {
    rs.open(statement.sql, statement.params, connection, db::CursorType::Dynamic, lock);
}

} // namespace

QList<MemberStore::ListLine> MemberStore::listLines() {
    // Nothing of the list is written back: its rows stream straight from the statement, read by
    // position.
    const db::BoundSql list = listStatement();
    db::Statement s = m_connection.run(list.sql, list.params);
    const MemberRecord::Positions& p = MemberRecord::positions();
    QList<ListLine> lines;
    skipOnFailure(lcMembers(), "reading the member list", [&] {
        while (s.next()) {
            // Column by column in table order: the driver reads each value once.
            const qint32 recordId = qint32(s.wholeNumber(p.recordId));
            const QString userId = s.takeText(p.userId);
            const QString name = s.takeText(p.name);
            lines.append({recordId, MemberRecord::listLine(userId, name)});
        }
    });
    skipOnFailure(lcMembers(), "closing the member list", [&] { s.end(); });
    return lines;
}

void MemberStore::readLastRecordId(qint32& lastRecordId) {
    // The register's last row in its order is the one of the largest key, found from the key's
    // end, never by counting the rows and walking to the last.
    const db::TableDescription& t = table();
    db::Recordset rs;
    skipOnFailure(lcMembers(), "opening the member register", [&] {
        openOn(rs, {t.select(t.key()) + " ORDER BY " + t.key() + " DESC LIMIT 1", {}}, m_connection,
               db::LockType::ReadOnly);
    });
    skipOnFailure(lcMembers(), "reading the last record number",
                  [&] { lastRecordId = qint32(rs.integer(0)); });
    skipOnFailure(lcMembers(), "closing the member register", [&] { rs.close(); });
}

std::optional<MemberRecord> MemberStore::member(qint32 recordId) {
    db::Recordset rs;
    openOn(rs, rowByIdStatement(recordId), m_connection, db::LockType::Optimistic);
    std::optional<MemberRecord> row = MemberRecord::read(rs);
    rs.close();
    return row;
}

std::optional<QString> MemberStore::storedId(const QString& memberId) {
    db::Recordset rs;
    openOn(rs, existsStatement(memberId), m_connection, db::LockType::ReadOnly);
    std::optional<QString> stored;
    if (!rs.eof()) stored = rs.text(0);
    rs.close();
    return stored;
}

bool MemberStore::exists(const QString& memberId) {
    return storedId(memberId).has_value();
}

MemberRecord MemberStore::add(const MemberRecord& member) {
    // The row and its reading back are one change: what the window reports as registered is
    // what the commit stored, and a connection lost before the commit leaves nothing.
    db::Transaction transaction(m_connection);
    db::Recordset rs;
    openOn(rs, allRowsStatement(), m_connection, db::LockType::Optimistic);
    const MemberRecord::Positions& p = MemberRecord::positions();
    rs.addNew();
    rs.setValue(p.userId, member.User_ID);
    rs.setValue(p.name, member.User_Name);
    rs.setValue(p.address, member.User_Address);
    rs.setValue(p.regDate, member.User_RegDate);
    rs.update();
    // The saved row, as the database numbered and stored it.
    std::optional<MemberRecord> stored = MemberRecord::read(rs);
    skipOnFailure(lcMembers(), "closing the new member's row", [&] { rs.close(); });
    transaction.commit();
    return stored.value_or(member);
}

bool MemberStore::isDuplicateId(const AppError& error) {
    return error.number() == ErrorCode::IntegrityViolation;
}
