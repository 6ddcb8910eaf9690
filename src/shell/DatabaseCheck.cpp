#include "shell/DatabaseCheck.h"

#include "catalogue/CatalogueStore.h"
#include "common/AppError.h"

DatabaseCheck checkDatabase(db::Connection& connection) {
    DatabaseCheck check;
    try {
        check.count = catalogue::CatalogueStore(connection).count();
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
