#pragma once

// A small catalogue and a catalogue window on it, for the window tests.
#include "app/Desk.h"
#include "catalogue/Navigatez.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/Dates.h"
#include "common/TextFiles.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Six documents. Row 3 has no publication date, row 4 a quote and a percent sign, row 5 was
// issued outside the system, row 6 holds an underscore.
inline const char* const CatalogueRows = R"(
INSERT INTO Libenm VALUES (1,'1/LIB','978-81-001','P-120','1999-03-01','Book','Reference',
  'Mining','HB Incline haulage manual','Coal Press','120','R. Sen','Gift of the works café',
  '2004-05-12','Shelf A','',NULL,'','R7/Lib/E&M//0001');
INSERT INTO Libenm VALUES (2,'2/LIB','978-81-002','P-80','2001-06-01','Report','Survey',
  'Shafts','Incline shaft survey and report','Survey Office','64','A. Roy','',
  '2004-06-01','Shelf B','',NULL,'Edited 01/02/05,','R7/Lib/E&M//0002');
INSERT INTO Libenm VALUES (3,'3/LIB','','','','Tender','Tender document',
  'Pumps','Tender for O''Neil pumps','Works Office','12','','',
  '2005-01-20','Cabinet 2','',NULL,'','R7/Lib/E&M//0003');
INSERT INTO Libenm VALUES (4,'4/LIB','','','1997-04-01','Report','Study',
  'Washery','Coal 50% washery study','Coal Press','210','B. Nag','',
  '2006-02-11','Shelf C','',NULL,'','R7/Lib/E&M//0004');
INSERT INTO Libenm VALUES (5,'5/LIB','978-81-005','P-300','2004-03-01','Book','Drawing',
  'Plant','Electrical and mechanical drawings','Plant Office','88','C. Das','',
  '2007-07-07','Rack 1','K. Das','2005-02-03','','R7/Lib/E&M//0005');
INSERT INTO Libenm VALUES (6,'6/LIB','','','2010-01-01','File','Rules',
  'Safety','Safety_rules handbook','Works Office','40','','',
  '2010-01-15','Rack 2','',NULL,'','R7/Lib/E&M//0006');
)";

// Document IDs holding a control character, each as pasted into the Document ID box: refused
// at append and at edit.
inline void controlCharacterIdRows() {
    QTest::addColumn<QString>("id");
    const auto id = [](const QString& inside) { return "17" + inside + "EM"; };
    QTest::newRow("NUL") << id(QString(QChar(0)));
    QTest::newRow("tab") << id("\t");
    QTest::newRow("line break") << id("\r\n");
    QTest::newRow("DEL") << id(QString(QChar(0x7F)));
    QTest::newRow("U+0085 next line") << id(QString(QChar(0x85)));
}

class CatalogueFixture {
public:
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;
    Navigatez* window = nullptr;

    // A fresh catalogue (the six rows, or none) and the window loaded on it as start-up does:
    // loaded hidden, the count shown, then opened.
    // storedPassword: the plain text whose hash the settings hold ("" holds nothing).
    void open(bool withRows = true, bool connect = true,
              const QString& storedPassword = QStringLiteral("pelmo")) {
        close();
        env.clearTables();
        if (withRows) env.exec(CatalogueRows);
        env.messages.shown.clear();
        env.settings.setValue("Quirelle", "Version", "LibPwd",
                              storedPassword.isEmpty() ? QString()
                                                       : password::hash(storedPassword));
        app = env.makeContext();
        app->MonthNames = dates::FillMonthNames();
        app->ResultsFolder = paths::join(env.documentsFolder(), "Quirelle", "Results");
        QDir(app->ResultsFolder).removeRecursively();
        QDir().mkpath(app->ResultsFolder);
        if (connect) TestEnvironment::libraryOf(*app);
        app->state.setCatalogueCount(env.rows("SELECT count(*) FROM Libenm").at(0).at(0).toInt());
        desk = std::make_unique<Desk>(*app);
        window = &desk->navigatez();
        window->ShowCount(app->state.catalogueCount());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void close() {
        if (window) window->hide();
        window = nullptr;
        desk.reset();
        app.reset();
    }

    template <typename T> T* get(const QString& name) {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* box(int i) { return get<QLineEdit>(QString("Text1_%1").arg(i)); }
    QComboBox* combo(int i) { return get<QComboBox>(QString("Combo%1").arg(i)); }
    QPushButton* button(const QString& name) { return get<QPushButton>(name); }
    QAction* action(const QString& name) { return get<QAction>(name); }
    QListView* list() { return get<QListView>("List1"); }
    // A line of the result list, read through the list's model.
    QModelIndex line(int row) { return list()->model()->index(row, 0); }
    int lineCount() { return list()->model()->rowCount(); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    QString messageTexts() const {
        QStringList texts;
        for (const ShownMessage& m : env.messages.shown)
            texts << m.text;
        return texts.join(" | ");
    }

    void selectColumn(const QString& name) {
        QComboBox* c = combo(5);
        c->setCurrentIndex(c->findText(name));
    }
};
