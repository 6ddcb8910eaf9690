#include "reports_fixture.h"

// Back Main hands the main program the report program's current folder to start in: the data
// folder after start-up, the reports folder after a view.
class ReportsAudit : public QObject {
    Q_OBJECT
    ReportsFixture f;

private slots:
    void cleanup() { f.close(); }

    void backMainStartsInTheCurrentFolder() {
        f.open();
        f.click("Backz");
        QCOMPARE(f.env.shell.requests.size(), 1);
        QCOMPARE(f.env.shell.requests[0].file, QString("Quirelle.exe"));
        QCOMPARE(f.env.shell.requests[0].workingFolder, f.dataFolder());
    }

    void backMainAfterAViewStartsInTheReportsFolder() {
        f.open();
        f.createReport();
        f.click("RptView");
        f.click("Backz");
        QCOMPARE(f.env.shell.requests.size(), 2);
        QCOMPARE(f.env.shell.requests[1].file, QString("Quirelle.exe"));
        QCOMPARE(f.env.shell.requests[1].workingFolder, f.reportsFolder());
    }
};

QTEST_MAIN(ReportsAudit)
#include "reports_audit.moc"
