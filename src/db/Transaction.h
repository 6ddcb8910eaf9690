#pragma once

namespace db {

class Connection;

// A write transaction on a connection for writes that belong together (the issue desk's
// availability test and its new ledger row). It begins at once as an immediate transaction, so
// two programs can never both pass a check before writing: the second waits (up to the
// connection's busy timeout) until the first commits. Recordset writes made meanwhile on the
// connection join it. commit() makes them last; going out of scope without commit rolls back.
// Never keep one across a message box or a password prompt.
class Transaction {
public:
    explicit Transaction(Connection& connection); // raises AppError (busy, closed) on failure
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Raises AppError when the engine refuses; the transaction is then over. On the server a
    // commit whose answer was lost is asked of the server again (db/Connection.h): it returns
    // when the change was stored, raises the lost-connection error when it was not, and
    // CommitInDoubt when the server cannot be asked.
    void commit();
    bool active() const { return m_active; }

private:
    Connection& m_connection;
    bool m_active = false;
};

} // namespace db
