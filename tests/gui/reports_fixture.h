#pragma once

// The report window on a real database with a seeded ledger, for the report program's tests.
#include "common/AppContext.h"
#include "common/TextFiles.h"
#include "reports/ReportsStartup.h"
#include "reports/frmReport.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

// Members in table order: two of one name (M7, M8), a quote in a name, one without loans, one
// whose loans are all back, and two who hold 30 and 31 documents.
inline const char* const ReportMembers = R"(
INSERT INTO RegdUsers VALUES (1, 'M7', 'Asha Rao', '12 Mill Road' || char(13) || char(10) ||
  'Millbrook', '2020-01-01');
INSERT INTO RegdUsers VALUES (2, 'M8', 'Asha Rao', '3 Canal Street', '2021-01-01');
INSERT INTO RegdUsers VALUES (3, 'Q1', 'Owen O''Neil', 'Flat 4, Pier House', '2022-01-01');
INSERT INTO RegdUsers VALUES (4, 'Z9', 'Zed Nobody', 'Nowhere Lane', '2022-02-02');
INSERT INTO RegdUsers VALUES (5, 'R5', 'Rita Back', 'Lane 5', '2022-03-03');
INSERT INTO RegdUsers VALUES (6, 'B30', 'Bulk Reader', 'Stack 30', '2022-04-04');
INSERT INTO RegdUsers VALUES (7, 'B31', 'Bulk Reader Two', 'Stack 31', '2022-05-05');
)";

// The ledger; the clock stands at 14 March 2026, the period runs from 1 January 2004 to it.
inline const char* const ReportLedger = R"(
INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, Title_Descript)
VALUES
  ('D-101', 'M7', 'Asha Rao', '2004-01-01', '1899-12-30',
   'Incline haulage and winding engines of the eastern field'),
  ('D-102', 'm7', 'ASHA RAO', '2025-02-07', '1899-12-30', 'Mine ventilation'),
  ('D-103', 'M7', 'Asha Rao', '2026-03-14', '1899-12-30', 'Issued on the last day'),
  ('D-104', 'M7', 'Asha Rao', '2026-03-15', '1899-12-30', 'Issued the day after'),
  ('D-105', 'M7', 'Asha Rao', '2010-05-05', '2010-06-01', 'Returned long ago'),
  ('', 'M7', 'Asha Rao', '2020-06-30', '1899-12-30', ''),
  ('D-106', 'M7', 'Asha Rao', '2003-12-31', '1899-12-30', 'Issued the day before'),
  ('D-107', 'M7', 'Asha Rao', NULL, '1899-12-30', 'No issue date'),
  ('D-201', 'M8', 'Asha Rao', '2024-04-01', '1899-12-30', 'The other Asha''s book'),
  ('D-301', 'Q1', 'Owen O''Neil', '2023-03-14', '1899-12-30', 'Tender for O''Neil pumps'),
  ('D-501', 'R5', 'Rita Back', '2020-01-01', '2020-02-01', 'Back on time');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 31)
INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Title_Descript)
  SELECT printf('B-%03d', i), 'B30', 'Bulk Reader', date('2025-01-01', '+' || i || ' days'),
         'Bulk title ' || i FROM n WHERE i <= 30
  UNION ALL
  SELECT printf('C-%03d', i), 'B31', 'Bulk Reader Two', date('2025-01-01', '+' || i || ' days'),
         'Bulk title ' || i FROM n;
)";

// The library's own letter texts, as Headers.txt keeps them.
inline QStringList LibraryTexts() {
    return {"Eastmoor Works Technical Library",
            "Documentation Section",
            "Works Road, Eastmoor",
            "Phone: 0123 45 6789",
            "Email: library@eastmoor.example",
            "Ref. No.: EW/TL/",
            "Dated: 01 January 2020",
            "REPORT ON DOCUMENT/S WITH MEMBER",
            "Yours truly,",
            "Library Incharge",
            "Technical Library, Eastmoor",
            "Dear Sir/ Madam,",
            "The documents below are issued against your name; kindly return them."};
}

class ReportsFixture {
public:
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<frmReport> window;

    QString headersFile() const { return env.appFolder() + "/Headers.txt"; }
    QString dataFolder() const { return env.documentsFolder() + "/Quirelle Reports"; }
    QString reportsFolder() const { return dataFolder() + "/Reports"; }
    QString reportFile() const { return reportsFolder() + "/LibReport.txt"; }

    // A fresh start of the report program on the seeded tables (or on none).
    void open(bool members = true, bool ledger = true) {
        close();
        env.clearTables();
        if (members) env.exec(ReportMembers);
        if (ledger) env.exec(ReportLedger);
        start();
    }
    // The program started again on the tables as they are.
    void start() {
        close();
        env.messages.shown.clear();
        env.shell.requests.clear();
        env.exit.count = 0;
        app = env.makeContext("Quirelle Reports");
        window = std::make_unique<frmReport>(*app);
        QVERIFY(ReportsStartup(*app, *window).init());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void close() {
        window.reset();
        app.reset();
    }
    void writeHeaders(const QStringList& lines) { textfiles::writeLines(headersFile(), lines); }

    template <typename T> T* get(const QString& name) {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* box(int i) { return get<QLineEdit>(QString("Text1_%1").arg(i)); }
    QPlainTextEdit* body() { return get<QPlainTextEdit>("Text1_12"); }
    // What the box holds, exactly (a no-break space stays one; paragraphs end with "\n").
    QString letterText(int i) {
        if (i != 12) return box(i)->text();
        return body()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    QComboBox* combo(int i) { return get<QComboBox>(QString("Combo%1").arg(i)); }
    QPushButton* button(const QString& name) { return get<QPushButton>(name); }
    QString label(const QString& name) { return get<QLabel>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Chooses an item as the librarian does, by its text.
    void pick(int comboNumber, const QString& text) {
        QComboBox* c = combo(comboNumber);
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
    }
    void pickMember(int index) { combo(5)->setCurrentIndex(index); }

    // OK, then Create Report: the letter of the chosen member for the chosen period.
    void createReport() {
        click("Refresh");
        click("Create");
    }

    QStringList states() {
        QStringList s;
        for (const char* name : {"Create", "RptView", "SaveReport"})
            s << QString("%1=%2").arg(name, button(name)->isEnabled() ? "on" : "off");
        return s;
    }
    QString lastMessage() const {
        return env.messages.shown.isEmpty() ? QString() : env.messages.shown.last().text;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const ShownMessage& m : env.messages.shown)
            texts << m.text;
        return texts;
    }

    // Compares a written file with its golden copy; a differing file is left in /tmp to look at.
    static bool sameAsGolden(const QString& path, const QString& golden) {
        const QByteArray bytes = TestEnvironment::fileBytes(path);
        QFile goldenFile(QStringLiteral(QUIRELLE_GOLDEN_DIR) + u'/' + golden);
        if (goldenFile.open(QIODevice::ReadOnly) && goldenFile.readAll() == bytes) return true;
        QDir().mkpath("/tmp/reports-golden");
        QFile out("/tmp/reports-golden/" + golden);
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
        return false;
    }
};
