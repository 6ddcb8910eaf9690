#pragma once

// A small library (members, catalogue, ledger) and the issue desk on it, for the window tests.
#include "app/Desk.h"
#include "app/Startup.h"
#include "circulation/frmIssued.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/Dates.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Today is 14 March 2026 (the fixed clock). Loans: D1 out to M1 since 10 Feb; D2 returned by M1
// after 19 days and by m2 on its issue day; D3 returned by m2 a week before its issue date and
// out again to M1 since 5 March (within the default period, which ends on 31 March); P%2
// returned by x/y:z after two days.
inline const char* const CirculationRows = R"(
INSERT INTO RegdUsers VALUES (1,'M1','Asha Rao','1 Mill Road','2020-01-01');
INSERT INTO RegdUsers VALUES (2,'m2','Béla Sen','2 Pit Lane','2021-02-02');
INSERT INTO RegdUsers VALUES (3,'O''Hara','Ciaran O''Hara','3 Shaft Row','2022-03-03');
INSERT INTO RegdUsers VALUES (4,'x/y:z','Dev Pal','4 Washery Way','2023-04-04');
INSERT INTO Libenm (Record_No, Document_ID, Title_Descript) VALUES
  (1,'D1','Incline haulage manual'), (2,'D2','Shaft survey report'),
  (3,'D3','Pump tender'), (4,'P%2','Coal 50% washery study'), (5,'Q''1','O''Neil drawings');
INSERT INTO IssueRet VALUES (1,'D1','M1','Asha Rao','2026-02-10','1899-12-30','Incline haulage manual');
INSERT INTO IssueRet VALUES (2,'D2','M1','Asha Rao','2025-12-01','2025-12-20','Shaft survey report');
INSERT INTO IssueRet VALUES (3,'D2','m2','Béla Sen','2026-01-05','2026-01-05','Shaft survey report');
INSERT INTO IssueRet VALUES (4,'D3','m2','Béla Sen','2026-02-01','2026-01-25','Pump tender');
INSERT INTO IssueRet VALUES (5,'D3','M1','Asha Rao','2026-03-05','1899-12-30','Pump tender');
INSERT INTO IssueRet VALUES (6,'P%2','x/y:z','Dev Pal','2026-01-10','2026-01-12','Coal 50% washery study');
)";

inline const QString IssueQuestion =
    "Document Exists in Records and is AVAILABLE for Issue.\r\n\r\n"
    "       WANT TO ISSUE THIS DOCUMENT?";
inline const QString AlreadyOut = "Document already Issued and has not been returned.\r\n"
                                  "Presently, NOT AVAILABLE for issue.";
inline const QString WrongPassword =
    "Incorrect Password, Contact Administrator for Document Issue/ Return.";
inline const QString NothingAccepted =
    "The last availability check did not accept a document for issue; nothing is issued.\r\n"
    "Check the document's availability again before issuing it.";

class CirculationFixture {
public:
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;
    frmIssued* w = nullptr;

    // A fresh library (the rows above, or empty tables) and the desk opened from the main
    // window, as the librarian reaches it.
    void open(bool withRows = true) {
        close();
        env.clearTables();
        if (withRows) env.exec(CirculationRows);
        env.messages.shown.clear();
        env.shell.requests.clear();
        env.shell.result = true;
        env.exit.count = 0;
        QDir(paths::join(env.documentsFolder(), "Quirelle", "Results")).removeRecursively();
        app = makeContext();
        desk = std::make_unique<Desk>(*app);
        w = &static_cast<frmIssued&>(desk->window(WindowId::frmIssued));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // A context as start-up leaves it: month names, results folder, password, connection.
    std::unique_ptr<AppContext> makeContext() {
        auto c = env.makeContext();
        c->MonthNames = dates::FillMonthNames();
        c->ResultsFolder = paths::join(env.documentsFolder(), "Quirelle", "Results");
        QDir().mkpath(c->ResultsFolder);
        c->CurrentPassword = password::hash("pelmo");
        TestEnvironment::libraryOf(*c);
        return c;
    }

    void close() {
        if (w) w->hide();
        w = nullptr;
        desk.reset();
        app.reset();
    }

    template <typename T> T* get(const QString& name) {
        T* found = w->findChild<T*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& name) { return get<QLineEdit>(name); }
    QString labelText(const QString& name) { return get<QLabel>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void trigger(const QString& name) { get<QAction>(name)->trigger(); }

    // The librarian's way: the box emptied, the text typed, and Enter when asked. A letter
    // beyond ASCII comes as its text, as a keyboard layout that has it sends it.
    void type(const QString& name, const QString& text, bool enter = false) {
        QLineEdit* b = box(name);
        b->clear();
        b->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(b, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (enter) QTest::keyClick(b, Qt::Key_Return);
    }
    // Day and month into the return date box (its year is fixed).
    void typeReturnDate(const QString& dayMonth) {
        QLineEdit* b = box("Mask1");
        b->clear();
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, dayMonth);
    }

    QStringList listLines() {
        QStringList out;
        const QAbstractItemModel* lines = get<QListView>("List1")->model();
        for (int i = 0; i < lines->rowCount(); ++i)
            out << lines->index(i, 0).data().toString();
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const ShownMessage& m : env.messages.shown)
            out << m.text;
        return out;
    }
    int ledgerRows() { return env.rows("SELECT count(*) FROM IssueRet").at(0).at(0).toInt(); }
};
