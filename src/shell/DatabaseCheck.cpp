#include "shell/DatabaseCheck.h"

#include "common/AppError.h"
#include "db/Recordset.h"

DatabaseCheck checkDatabase(db::Connection& connection) {
    DatabaseCheck check;
    try {
        db::Recordset counted;
        counted.open("Select count(*) from Libenm", connection, db::CursorType::Dynamic,
                     db::LockType::ReadOnly);
        check.count = int(counted.integer(0));
        check.outcome = DatabaseCheck::Outcome::Counted;
    } catch (const AppError& e) {
        check.failure = e.description();
        if (e.number() == ErrorCode::ConnectionClosed)
            check.outcome = DatabaseCheck::Outcome::NotConnected;
        else if (e.number() == ErrorCode::NoSuchTable)
            check.outcome = DatabaseCheck::Outcome::NoCatalogueTable;
    }
    return check;
}
