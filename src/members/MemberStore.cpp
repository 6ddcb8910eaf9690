#include "members/MemberStore.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "common/SkipOnFailure.h"
#include "db/Recordset.h"
#include "db/Tables.h"
#include "db/Transaction.h"

namespace {

const db::TableDescription& table() {
    return db::tables::RegdUsers();
}

QString selectAll() {
    return QStringLiteral("Select ") + table().selectList() + QStringLiteral(" from ") +
           table().name();
}

} // namespace

QString MemberStore::allRowsStatement() {
    return selectAll();
}

QString MemberStore::listStatement() {
    // The list columns lead the table, so they keep their positions.
    static_assert(MemberRecord::RecordIdColumn == 0 && MemberRecord::UserIdColumn == 1 &&
                  MemberRecord::NameColumn == 2);
    QStringList columns;
    for (int c :
         {MemberRecord::RecordIdColumn, MemberRecord::UserIdColumn, MemberRecord::NameColumn})
        columns << table().columnName(c);
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from ") + table().name();
}

QString MemberStore::rowByIdStatement(qint32 recordId) {
    return selectAll() + QStringLiteral(" where ") + table().key() + QStringLiteral(" =") +
           QString::number(recordId);
}

QString MemberStore::existsStatement(const QString& memberId) {
    // The ID as typed: the column's collation decides which stored ID it is (NOCASE on the file,
    // citext on the server). Changing its case here would take as one what the database keeps
    // apart, or miss a member ("straße", "ıdris" change under upper-casing).
    QString quoted = memberId;
    quoted.replace(u'\'', QStringLiteral("''"));
    const QString& userId = table().columnName(MemberRecord::UserIdColumn);
    return QStringLiteral("Select ") + userId + QStringLiteral(" from ") + table().name() +
           QStringLiteral(" WHERE ") + userId + QStringLiteral(" = '") + quoted +
           QStringLiteral("'");
}

QList<MemberStore::ListLine> MemberStore::listLines() {
    db::Recordset rs;
    rs.open(listStatement(), m_connection, db::CursorType::Dynamic, db::LockType::ReadOnly);
    QList<ListLine> lines;
    skipOnFailure(lcMembers(), "reading the member list", [&] {
        while (!rs.eof()) {
            // Column by column in table order: the driver reads each value once.
            const qint32 recordId = qint32(rs.integer(MemberRecord::RecordIdColumn));
            const QString userId = rs.text(MemberRecord::UserIdColumn);
            const QString name = rs.text(MemberRecord::NameColumn);
            lines.append({recordId, MemberRecord::listLine(userId, name)});
            rs.moveNext();
        }
    });
    skipOnFailure(lcMembers(), "closing the member list", [&] { rs.close(); });
    return lines;
}

void MemberStore::readLastRecordId(qint32& lastRecordId) {
    db::Recordset rs;
    skipOnFailure(lcMembers(), "opening the member register", [&] {
        rs.open(allRowsStatement(), m_connection, db::CursorType::Dynamic, db::LockType::ReadOnly);
    });
    skipOnFailure(lcMembers(), "moving to the last member", [&] { rs.moveLast(); });
    skipOnFailure(lcMembers(), "reading the last record number",
                  [&] { lastRecordId = qint32(rs.integer(MemberRecord::RecordIdColumn)); });
    skipOnFailure(lcMembers(), "closing the member register", [&] { rs.close(); });
}

std::optional<MemberRecord> MemberStore::member(qint32 recordId) {
    db::Recordset rs;
    rs.open(rowByIdStatement(recordId), m_connection, db::CursorType::Dynamic,
            db::LockType::Optimistic);
    std::optional<MemberRecord> row = MemberRecord::read(rs);
    rs.close();
    return row;
}

std::optional<QString> MemberStore::storedId(const QString& memberId) {
    db::Recordset rs;
    rs.open(existsStatement(memberId), m_connection, db::CursorType::Dynamic,
            db::LockType::ReadOnly);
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
    rs.open(allRowsStatement(), m_connection, db::CursorType::Dynamic, db::LockType::Optimistic);
    rs.addNew();
    rs.setValue(MemberRecord::UserIdColumn, member.User_ID);
    rs.setValue(MemberRecord::NameColumn, member.User_Name);
    rs.setValue(MemberRecord::AddressColumn, member.User_Address);
    rs.setValue(MemberRecord::RegDateColumn, member.User_RegDate);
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
