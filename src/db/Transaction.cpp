#include "db/Transaction.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.beginTransaction();
    m_active = true;
}

Transaction::~Transaction() {
    if (!m_active) return;
    try {
        m_connection.rollbackTransaction();
    } catch (const AppError& e) {
        qCWarning(lcDb).noquote() << "rollback failed:" << e.number() << e.description();
    }
}

void Transaction::commit() {
    if (!m_active) return;
    m_active = false;
    try {
        m_connection.commitTransaction();
    } catch (...) {
        try {
            m_connection.rollbackTransaction();
        } catch (const AppError&) {
            // the engine has already rolled back
        }
        throw;
    }
}

} // namespace db
