// The server's side of the desk's connection ended at each step of an issue, a return and a
// registration: what the layer reports (stored, not stored, not known) is what the server holds.
// The connection is ended from a second connection at the layer's named steps; "during commit"
// ends it while the server, having committed, waits to answer (a synchronous standby that never
// comes), so the commit's answer is lost after the change was stored.
#include "circulation/Ledger.h"
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/ServerErrors.h"
#include "members/MemberStore.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <thread>

namespace {

TestEnvironment::Options onTheServer() {
    TestEnvironment::Options options;
    options.server = true;
    return options;
}

enum class Outcome { Stored, NotStored, Unknown };
enum class Operation { Issue, Return, Registration };
// What the test does at the step: end the connection there; end it once the server waits to
// answer COMMIT; or end it there with the library database closed to new connections.
enum class Action { End, EndWhileAnswering, EndUnreachable };

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(db::Connection::Step)

class DbServerOutcomeTest : public QObject {
    Q_OBJECT

    TestEnvironment env{onTheServer()};
    db::Connection connection;
    int lostSaid = 0;
    QString unexpected; // an error that is none of the outcomes

    ServerCluster& server() { return *env.server(); }

    // Ends the server's side of the desk's connection and waits until it is gone.
    void endDeskConnection(const QString& extra = QString()) {
        server().rows("postgres",
                      "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE "
                      "datname = 'library' AND backend_type = 'client backend' AND "
                      "pid <> pg_backend_pid()" +
                          extra);
    }
    void setStandby(bool waitForOne) {
        server().exec("postgres", waitForOne
                                      ? "ALTER SYSTEM SET synchronous_standby_names = 'nobody'"
                                      : "ALTER SYSTEM RESET synchronous_standby_names");
        server().exec("postgres", "SELECT pg_reload_conf()");
    }
    void allowConnections(bool allow) {
        server().exec(
            "postgres",
            QString("ALTER DATABASE library ALLOW_CONNECTIONS %1").arg(allow ? "true" : "false"));
    }

    // The step's statement for the operation: its one write.
    static QRegularExpression writeOf(Operation op) {
        switch (op) {
        case Operation::Issue:
            return QRegularExpression("^INSERT INTO \"?IssueRet",
                                      QRegularExpression::CaseInsensitiveOption);
        case Operation::Return:
            return QRegularExpression("^UPDATE \"?IssueRet",
                                      QRegularExpression::CaseInsensitiveOption);
        case Operation::Registration:
            return QRegularExpression("^INSERT INTO \"?RegdUsers",
                                      QRegularExpression::CaseInsensitiveOption);
        }
        return QRegularExpression();
    }

    Outcome run(Operation op) {
        try {
            switch (op) {
            case Operation::Issue: {
                circulation::Ledger ledger(connection);
                const auto result =
                    ledger.issue({"D1", "M1", "Ann", QDate(2024, 5, 6), "Mine survey"});
                if (result != circulation::IssueResult::Recorded) unexpected = "issue refused";
                break;
            }
            case Operation::Return: {
                circulation::Ledger ledger(connection);
                if (!ledger.recordReturn(1, QDate(2024, 5, 20))) unexpected = "return refused";
                break;
            }
            case Operation::Registration:
                MemberStore(connection).add({0, "M2", "Bea", "Hill Road", QDate(2024, 5, 6)});
                break;
            }
        } catch (const AppError& e) {
            if (db::isLostConnection(e)) return Outcome::NotStored;
            if (db::isOutcomeUnknown(e)) return Outcome::Unknown;
            unexpected = e.description();
        }
        return Outcome::Stored;
    }

    bool storedOnServer(Operation op) {
        const char* sql = nullptr;
        switch (op) {
        case Operation::Issue:
            sql = "SELECT count(*) FROM IssueRet WHERE Doc_ID = 'D1'";
            break;
        case Operation::Return:
            sql = "SELECT count(*) FROM IssueRet WHERE Date_Returned = '2024-05-20'";
            break;
        case Operation::Registration:
            sql = "SELECT count(*) FROM RegdUsers WHERE User_ID = 'M2'";
            break;
        }
        return env.rows(sql) == QList<QStringList>{{"1"}};
    }

private slots:
    void initTestCase() {
        connection.setConnectionString("DSN=TarvonixLib;UID=sa;PWD=kqv;");
        connection.setConnectionLostHandler([this] { ++lostSaid; });
        connection.open();
        QVERIFY(connection.isOpen());
    }

    void init() {
        env.clearTables();
        env.exec("INSERT INTO Libenm (Document_ID, Title_Descript) VALUES ('D1', 'Mine survey'), "
                 "('D2', 'Haulage')");
        env.exec("INSERT INTO RegdUsers (User_ID, User_Name) VALUES ('M1', 'Ann')");
        // The return closes an open loan of D2.
        env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Title_Descript) "
                 "VALUES ('D2', 'M1', 'Ann', '2024-05-01', 'Haulage')");
        lostSaid = 0;
        unexpected.clear();
    }

    void cleanup() {
        connection.setTestHook(nullptr);
        setStandby(false);
        allowConnections(true);
    }

    void endedAtEachStep_data() {
        using Step = db::Connection::Step;
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Step>("step");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Outcome>("outcome");
        const struct {
            const char* name;
            Step step;
            Action action;
            Outcome outcome;
        } steps[] = {
            {"before the statement", Step::BeforeStatement, Action::End, Outcome::NotStored},
            {"while the statement closes", Step::StatementClose, Action::End, Outcome::NotStored},
            {"before the commit", Step::BeforeCommit, Action::End, Outcome::NotStored},
            {"as COMMIT goes out", Step::DuringCommit, Action::End, Outcome::NotStored},
            {"during the commit", Step::DuringCommit, Action::EndWhileAnswering, Outcome::Stored},
            {"as COMMIT goes out, server unreachable after", Step::DuringCommit,
             Action::EndUnreachable, Outcome::Unknown},
        };
        const struct {
            const char* name;
            Operation op;
        } operations[] = {{"issue", Operation::Issue},
                          {"return", Operation::Return},
                          {"registration", Operation::Registration}};
        for (const auto& o : operations)
            for (const auto& s : steps)
                QTest::newRow(qPrintable(QString("%1, %2").arg(o.name, s.name)))
                    << o.op << s.step << s.action << s.outcome;
    }
    void endedAtEachStep() {
        QFETCH(Operation, operation);
        QFETCH(db::Connection::Step, step);
        QFETCH(Action, action);
        QFETCH(Outcome, outcome);

        // Connected before the step, whatever the row before left.
        connection.run("SELECT 1", {});
        if (action == Action::EndWhileAnswering) {
            // The cluster commits without waiting; this desk's commits wait for the standby.
            connection.run("SET synchronous_commit = on", {});
            setStandby(true);
        }
        std::thread watcher;
        bool answerAwaited = false;
        bool done = false;
        connection.setTestHook([&](db::Connection::Step at, const QString& sql) {
            if (done || at != step) return;
            const bool statementStep = at == db::Connection::Step::BeforeStatement ||
                                       at == db::Connection::Step::StatementClose;
            if (statementStep && !writeOf(operation).match(sql).hasMatch()) return;
            done = true;
            if (action == Action::EndUnreachable) allowConnections(false);
            if (action != Action::EndWhileAnswering) {
                endDeskConnection();
                return;
            }
            // The server has written the commit and waits for the standby before it answers.
            watcher = std::thread([this, &answerAwaited] {
                for (int i = 0; i < 1000 && !answerAwaited; ++i) {
                    answerAwaited = !server()
                                         .rows("postgres", "SELECT pid FROM pg_stat_activity "
                                                           "WHERE wait_event = 'SyncRep'")
                                         .isEmpty();
                    if (!answerAwaited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                endDeskConnection(" AND wait_event = 'SyncRep'");
            });
        });
        const Outcome got = run(operation);
        if (watcher.joinable()) watcher.join();
        connection.setTestHook(nullptr);
        QVERIFY(done);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QCOMPARE(answerAwaited, action == Action::EndWhileAnswering);
        setStandby(false);
        allowConnections(true);

        QCOMPARE(got, outcome);
        if (got != Outcome::Unknown) QCOMPARE(storedOnServer(operation), got == Outcome::Stored);
        // "Not stored" is said as a lost connection, "stored" and "not known" are not.
        QCOMPARE(lostSaid, got == Outcome::NotStored ? 1 : 0);
        QVERIFY(!connection.inTransaction());
        // The next action connects again.
        db::Statement s = connection.run("SELECT count(*) FROM RegdUsers", {});
        QVERIFY(s.next());
    }
};

QTEST_GUILESS_MAIN(DbServerOutcomeTest)
#include "db_server_outcome_test.moc"
