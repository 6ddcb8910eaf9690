// A write that waits for another program's lock shows the hourglass while it waits, and goes
// through once the other program lets go.
#include "catalogue/NewEntry.h"
#include "catalogue_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Another program holding the database file locked for a while (Python's own SQLite).
const char* const Holder = R"(
import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute('BEGIN EXCLUSIVE')
print('locked', flush=True)
time.sleep(float(sys.argv[2]))
c.execute('ROLLBACK')
)";

// Watches the pointer from beside the user-interface thread, which is held in the write.
class PointerWatch {
public:
    PointerWatch()
        : m_thread([this] {
              while (!m_stop) {
                  const QCursor* c = QGuiApplication::overrideCursor();
                  if (c && c->shape() == Qt::WaitCursor) m_hourglassSeen = true;
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~PointerWatch() { stop(); }
    bool stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_hourglassSeen;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hourglassSeen{false};
    std::thread m_thread;
};

} // namespace

class CatalogueLockedDatabaseTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    // Starts the other program and returns once it holds the lock.
    bool lockFor(QProcess& holder, double seconds) {
        holder.start("python3", {"-c", Holder, f.env.databasePath(), QString::number(seconds)});
        return holder.waitForReadyRead(10000) && holder.readAll().startsWith("locked");
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void hourglassWhileWaiting_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
        QTest::newRow("append") << "append";
    }
    void hourglassWhileWaiting() {
        QFETCH(QString, write);
        NewEntry& entry = f.desk->newEntry();
        if (write == "edit") {
            f.get<QLineEdit>("Text2")->setText("2");
            f.click("EditRecord");
            f.get<QLineEdit>("Text6")->setText("pelmo");
            QTest::keyClick(f.get<QLineEdit>("Text6"), Qt::Key_Return);
            f.box(9)->setText("Survey Office, Dhanbad");
        } else if (write == "delete") {
            f.click("Deletez");
            f.get<QLineEdit>("Text5")->setText("pelmo");
            f.env.messages.answer(MsgAnswer::Yes);
            f.env.messages.shown.clear();
        } else {
            f.app->state.setLastRecordNo(6);
            entry.Resetz_Click();
            f.env.messages.answer(MsgAnswer::OK);
        }
        f.env.messages.shown.clear();

        QProcess holder;
        const auto letGo = qScopeGuard([&] { holder.waitForFinished(10000); });
        QVERIFY(lockFor(holder, 1.5));
        QElapsedTimer waited;
        waited.start();
        {
            PointerWatch watch;
            if (write == "edit")
                f.click("EditRecord");
            else if (write == "delete")
                f.click("Okay");
            else
                entry.findChild<QPushButton*>("Updated")->click();
            QVERIFY(watch.stop());
        }
        QVERIFY(waited.elapsed() >= 1000); // it did wait for the lock
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        const QString last =
            f.env.messages.shown.isEmpty() ? QString() : f.env.messages.shown.last().text;
        if (write == "edit") {
            QCOMPARE(last, QString("Selected Record updated successfully."));
            QCOMPARE(f.env.rows("SELECT Publisher FROM Libenm WHERE Record_No = 2").at(0).at(0),
                     QString("Survey Office, Dhanbad"));
        } else if (write == "delete") {
            QCOMPARE(last, QString("Datatbase Record R7/Lib/E&M//0001 deleted permanently."));
            QCOMPARE(f.env.rows("SELECT count(*) FROM Libenm").at(0).at(0), QString("5"));
        } else {
            QCOMPARE(last, QString("Record appended to the Database."));
            QCOMPARE(f.env.rows("SELECT count(*) FROM Libenm").at(0).at(0), QString("7"));
        }
    }
};

QTEST_MAIN(CatalogueLockedDatabaseTest)
#include "catalogue_locked_database.moc"
