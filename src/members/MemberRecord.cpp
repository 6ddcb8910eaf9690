#include "members/MemberRecord.h"

#include "common/AppError.h"
#include "db/Recordset.h"

namespace {

// A value that cannot be read is left as it is; the next one is still read.
template <typename F> void readOne(F&& f) {
    try {
        f();
    } catch (const AppError&) {
    }
}

} // namespace

std::optional<MemberRecord> MemberRecord::read(db::Recordset& rs) {
    try {
        if (!rs.isOpen() || rs.eof() || rs.bof()) return std::nullopt;
    } catch (const AppError&) {
        return std::nullopt;
    }
    MemberRecord r;
    readOne([&] { r.Record_ID = qint32(rs.integer(RecordIdColumn)); });
    readOne([&] { r.User_ID = rs.text(UserIdColumn); });
    readOne([&] { r.User_Name = rs.text(NameColumn); });
    readOne([&] { r.User_Address = rs.text(AddressColumn); });
    readOne([&] { r.User_RegDate = rs.date(RegDateColumn); });
    return r;
}

QString MemberRecord::listLine(const QString& userId, const QString& userName) {
    return userId + QStringLiteral("   ") + userName;
}
