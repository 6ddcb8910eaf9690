#pragma once

// A small member register and the member window on it, opened as the librarian opens it: the
// program started, the member picture of the main window clicked.
#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/Navigation.h"
#include "members/NewUser.h"
#include "shell/Main.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Three members: one registered this year with a two-line address, one of an earlier year in
// lower case, one numbered beyond the 16-bit range.
inline const char* const MemberRows = R"(
INSERT INTO RegdUsers VALUES (1, 'E&M-1', 'Asha Rao', 'Quarter 4' || char(13,10) ||
  'Colliery Road', '2026-01-05');
INSERT INTO RegdUsers VALUES (2, 'e&m-2', 'Bimal Das', 'Hostel 2', '2019-11-30');
INSERT INTO RegdUsers VALUES (40000, 'E&M-40000', 'Chitra Sen', 'Block B', '2026-03-01');
)";

inline const char* const MemberColumns =
    "SELECT Record_ID, User_ID, User_Name, User_Address, User_RegDate FROM RegdUsers";

class MembersFixture {
public:
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;
    NewUser* window = nullptr;
    // The message boxes when not the scripted ones (env.messages): set before open().
    MessageService* messages = nullptr;

    QString memid() const { return env.appFolder() + "/memid"; }

    void open(const char* rows = MemberRows) {
        close();
        env.clearTables();
        if (rows) env.exec(rows);
        QDir(memid()).removeRecursively();
        env.settings.setValue("Quirelle", "Version", "LibPwd", password::hash("pelmo"));
        app = messages ? std::make_unique<AppContext>(Services{*messages, env.files, env.shell,
                                                               env.clock, env.settings, env.exit},
                                                      "Quirelle", env.appFolder())
                       : env.makeContext();
        desk = std::make_unique<Desk>(*app);
        Startup(*app, *desk).init();
        Main& main = desk->main();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        env.messages.shown.clear();
        env.files.requests.clear();
        QTest::mouseClick(main.findChild<QWidget*>("Image7_0"), Qt::LeftButton);
        window = qobject_cast<NewUser*>(&desk->window(WindowId::NewUser));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void close() {
        if (window) window->hide();
        window = nullptr;
        desk.reset();
        app.reset();
    }

    // The window as the close box or a leaving button left it, opened again from the main window.
    void reopen() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(desk->main().findChild<QWidget*>("Image7_0"), Qt::LeftButton);
        window = qobject_cast<NewUser*>(&desk->window(WindowId::NewUser));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    template <typename T = QWidget> T* get(const QString& name) {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* box(int i) { return get<QLineEdit>(QString("Text1_%1").arg(i)); }
    QPlainTextEdit* address() { return get<QPlainTextEdit>("Text1_2"); }
    QLineEdit* dateBox() { return get<QLineEdit>("Mask1"); }
    QLineEdit* imageId() { return get<QLineEdit>("Text2"); }
    QPushButton* button(const QString& name) { return get<QPushButton>(name); }
    QListView* list() { return get<QListView>("List1"); }
    // The list's lines and the record numbers they stand for, as its model gives them.
    int lineCount() { return list()->model()->rowCount(); }
    QString lineText(int row) { return list()->model()->index(row, 0).data().toString(); }
    int lineKey(int row) { return list()->model()->index(row, 0).data(Qt::UserRole).toInt(); }
    QString labelText(const QString& name) { return get<QLabel>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    bool panelShown() { return get("Frame5")->isVisible() && !get("Frame1")->isVisible(); }

    // Gives the password in the panel, with Enter or with the OK button.
    void unlock(const QString& typed = "pelmo", bool enter = true) {
        QLineEdit* box = get<QLineEdit>("Text6");
        box->clear();
        QTest::keyClicks(box, typed);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            click("PasswordOK");
    }

    // The librarian's typing: the box emptied first.
    void type(QWidget* w, const QString& text) {
        w->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            edit->clear();
        // Qt Test knows keys for ASCII only: other letters come as the text of a key press.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Day and month typed over the date box from its first place.
    void typeDate(const QString& dayMonth) {
        QLineEdit* d = dateBox();
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Home);
        QTest::keyClicks(d, dayMonth);
    }

    // A new member entered in the boxes after Add New Member.
    void enter(const QString& id, const QString& name, const QString& addressText,
               const QString& dayMonth = QString()) {
        click("AddNew");
        type(box(0), id);
        type(box(1), name);
        type(address(), addressText);
        if (!dayMonth.isNull()) typeDate(dayMonth);
    }

    void clickLine(int row) {
        QListView* l = list();
        const QModelIndex line = l->model()->index(row, 0);
        l->scrollTo(line);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(line).center());
    }

    QString lastMessage() const {
        return env.messages.shown.isEmpty() ? QString() : env.messages.shown.last().text;
    }
    QString messageTexts() const {
        QStringList texts;
        for (const ShownMessage& m : env.messages.shown)
            texts << m.text;
        return texts.join(" | ");
    }
    int memberCount() { return env.rows("SELECT count(*) FROM RegdUsers").at(0).at(0).toInt(); }

    static QString accessibleName(QWidget* w) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
};
