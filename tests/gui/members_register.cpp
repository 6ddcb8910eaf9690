// Registering members: the entering mode, the checks, the row written, the refusals.
#include "members_fixture.h"

#include "common/AppError.h"
#include "db/IdRule.h"

namespace {

const QString Duplicate =
    "User ID may have already been allotted,\r\nChange User ID and try again.";

} // namespace

class MembersRegisterTest : public QObject {
    Q_OBJECT
    MembersFixture f;

    // The entering mode, as the controls show it.
    void verifyEntering() {
        for (QWidget* w : {static_cast<QWidget*>(f.box(0)), static_cast<QWidget*>(f.box(1)),
                           static_cast<QWidget*>(f.address()), static_cast<QWidget*>(f.dateBox())})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.button("NewRegister")->isEnabled());
        QVERIFY(!f.button("AddNew")->isEnabled());
        QVERIFY(!f.get("Frame3")->isEnabled());
        QVERIFY(!f.list()->isEnabled());
    }
    void verifyBrowsing(bool boxesLocked = true) {
        for (QWidget* w : {static_cast<QWidget*>(f.box(0)), static_cast<QWidget*>(f.box(1)),
                           static_cast<QWidget*>(f.address()), static_cast<QWidget*>(f.dateBox())})
            QCOMPARE(w->isEnabled(), !boxesLocked);
        QVERIFY(!f.button("NewRegister")->isEnabled());
        QVERIFY(f.button("AddNew")->isEnabled());
        QVERIFY(f.get("Frame3")->isEnabled());
        QVERIFY(f.list()->isEnabled());
    }
    void registerClicked() { f.click("NewRegister"); }

private slots:
    void init() {
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        f.open();
        f.unlock();
    }
    void cleanup() { f.close(); }

    void addNewStartsEntering() {
        f.clickLine(0);
        f.click("AddNew");
        verifyEntering();
        QCOMPARE(f.box(0)->text(), QString("E&M-1")); // kept, to be overwritten
        QVERIFY(f.box(1)->text().isEmpty());
        QVERIFY(f.address()->toPlainText().isEmpty());
        QCOMPARE(f.dateBox()->displayText(), QString("14/03/2026"));
        QCOMPARE(f.window->focusWidget(), f.box(0));
    }

    void enterMovesThroughTheBoxes() {
        f.click("AddNew");
        f.type(f.box(0), "E&M-50");
        QTest::keyClick(f.box(0), Qt::Key_Return);
        QCOMPARE(f.window->focusWidget(), f.box(1));
        QTest::keyClicks(f.box(1), "Esha Pal");
        QTest::keyClick(f.box(1), Qt::Key_Return);
        QCOMPARE(f.window->focusWidget(), f.address());
        QTest::keyClicks(f.address(), "Line one");
        QTest::keyClick(f.address(), Qt::Key_Return, Qt::ShiftModifier); // a second line
        QTest::keyClicks(f.address(), "Line two");
        QTest::keyClick(f.address(), Qt::Key_Return);
        QCOMPARE(f.window->focusWidget(), f.dateBox());
        QCOMPARE(f.address()->toPlainText(), QString("Line one\nLine two"));
    }

    void registrationStoresEveryColumn() {
        f.enter("e&m-50", "Esha Pal", "Line one", "0203");
        QTest::keyClick(f.address(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(f.address(), "Line two");
        registerClicked();
        QCOMPARE(f.env.rows(QString(MemberColumns) + " WHERE Record_ID > 40000"),
                 (QList<QStringList>{
                     {"40001", "e&m-50", "Esha Pal", "Line one\r\nLine two", "2026-03-02"}}));
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.lastMessage(), QString("User 'Esha Pal' Registered successfully.\r\n"
                                          "Remeber your Registration ID: e&m-50"));
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Information);
        QCOMPARE(f.lineCount(), 4);
        QCOMPARE(f.lineText(3), QString("e&m-50   Esha Pal"));
        QCOMPARE(f.lineKey(3), 40001);
        QCOMPARE(f.window->LastRecordID(), 40001);
        QCOMPARE(f.app->state.memberCount(), 4);
        verifyBrowsing();
        // The new line shows the new member.
        f.clickLine(3);
        QCOMPARE(f.box(1)->text(), QString("Esha Pal"));
        QCOMPARE(f.address()->toPlainText(), QString("Line one\nLine two"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 4/4"));
    }

    void theFirstMemberOfAnEmptyRegister() {
        f.open(nullptr);
        f.unlock();
        f.enter("E&M-1", "Asha Rao", "Quarter 4");
        registerClicked();
        QCOMPARE(f.lineCount(), 1);
        QCOMPARE(f.lineKey(0), 1);
        QCOMPARE(f.window->LastRecordID(), 1);
        QCOMPARE(f.env.rows(MemberColumns),
                 (QList<QStringList>{{"1", "E&M-1", "Asha Rao", "Quarter 4", "2026-03-14"}}));
    }

    void whatIsAccepted_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("name and address of blanks") << "E&M-51"
                                                    << " "
                                                    << "  ";
        QTest::newRow("an empty member ID") << ""
                                            << "No ID"
                                            << "Somewhere";
        QTest::newRow("a quote in the ID") << "O'N-1"
                                           << "Ian O'Neil"
                                           << "Gate 'B'";
        QTest::newRow("lower case") << "lib-7"
                                    << "Lower"
                                    << "Case";
    }
    void whatIsAccepted() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, address);
        f.enter(id, name, address);
        registerClicked();
        QCOMPARE(f.env.rows(QString(MemberColumns) + " WHERE Record_ID = 40001"),
                 (QList<QStringList>{{"40001", id, name, address, "2026-03-14"}}));
        QCOMPARE(f.lineText(3), id + "   " + name);
    }

    void refusedEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("dayMonth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnDate");
        const QString date = "Enter a valid Date of Registration.";
        QTest::newRow("no name") << ""
                                 << "Hostel 3"
                                 << "0103"
                                 << "User must have a name." << false;
        QTest::newRow("no address") << "Esha Pal"
                                    << ""
                                    << "0103"
                                    << "User address is not filled up." << false;
        QTest::newRow("no name and no address") << ""
                                                << ""
                                                << "3202"
                                                << "User must have a name." << false;
        QTest::newRow("day 32") << "Esha Pal"
                                << "Hostel 3"
                                << "3201" << date << true;
        QTest::newRow("month 13") << "Esha Pal"
                                  << "Hostel 3"
                                  << "1513" << date << true;
        QTest::newRow("31 February") << "Esha Pal"
                                     << "Hostel 3"
                                     << "3102" << date << true;
        QTest::newRow("29 February of a common year") << "Esha Pal"
                                                      << "Hostel 3"
                                                      << "2902" << date << true;
        QTest::newRow("day and month 00") << "Esha Pal"
                                          << "Hostel 3"
                                          << "0000" << date << true;
        QTest::newRow("day left blank") << "Esha Pal"
                                        << "Hostel 3"
                                        << "" << date << true;
        QTest::newRow("one digit of the month") << "Esha Pal"
                                                << "Hostel 3"
                                                << "051" << date << true;
    }
    void refusedEntries() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, dayMonth);
        QFETCH(QString, message);
        QFETCH(bool, focusOnDate);
        f.enter("E&M-52", name, address);
        if (dayMonth.isEmpty()) {
            f.dateBox()->setFocus();
            QTest::keyClick(f.dateBox(), Qt::Key_Home);
            QTest::keyClick(f.dateBox(), Qt::Key_Delete);
        } else if (dayMonth.size() < 4) {
            f.dateBox()->setFocus();
            f.dateBox()->selectAll();
            QTest::keyClick(f.dateBox(), Qt::Key_Delete);
            QTest::keyClick(f.dateBox(), Qt::Key_Home);
            QTest::keyClicks(f.dateBox(), dayMonth);
        } else {
            f.typeDate(dayMonth);
        }
        f.box(0)->setFocus();
        registerClicked();
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.lastMessage(), message);
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.env.messages.shown.last().buttons, MsgButtons::OK);
        if (focusOnDate) QCOMPARE(f.window->focusWidget(), f.dateBox());
        QCOMPARE(f.memberCount(), 3);
        QCOMPARE(f.lineCount(), 3);
        QCOMPARE(f.window->LastRecordID(), 40000);
        verifyEntering();
    }

    void aLeapDayIsADate() {
        f.close();
        f.env.clock.set(QDateTime(QDate(2028, 1, 10), QTime(10, 0)));
        f.open();
        f.unlock();
        f.enter("E&M-60", "Leap", "Year", "2902");
        registerClicked();
        QCOMPARE(f.env.rows("SELECT User_RegDate FROM RegdUsers WHERE User_ID = 'E&M-60'"),
                 (QList<QStringList>{{"2028-02-29"}}));
    }

    void aDuplicateInAnotherLetterCase() {
        f.enter("e&M-1", "Another Asha", "Elsewhere");
        registerClicked();
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.lastMessage(), Duplicate);
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.memberCount(), 3);
        QCOMPARE(f.lineCount(), 3);
        QCOMPARE(f.window->LastRecordID(), 40000);
        verifyEntering();
        // A new ID and Register again, without Add New Member.
        f.type(f.box(0), "E&M-2b");
        registerClicked();
        QCOMPARE(f.env.messages.shown.size(), 2);
        QCOMPARE(f.lastMessage(), QString("User 'Another Asha' Registered successfully.\r\n"
                                          "Remeber your Registration ID: E&M-2b"));
        QCOMPARE(
            f.env.rows(QString(MemberColumns) + " WHERE Record_ID = 40001"),
            (QList<QStringList>{{"40001", "E&M-2b", "Another Asha", "Elsewhere", "2026-03-14"}}));
        QCOMPARE(f.lineKey(3), 40001);
        verifyBrowsing();
    }

    void aRefusalForAnotherReasonSaysWhy() {
        // Another program has taken the register away for a while.
        f.env.exec("ALTER TABLE RegdUsers RENAME TO RegdUsersAway");
        f.enter("E&M-53", "Esha Pal", "Hostel 3");
        registerClicked();
        f.env.exec("ALTER TABLE RegdUsersAway RENAME TO RegdUsers");
        QCOMPARE(f.env.messages.shown.size(), 1);
        // The one database-failure text: the error's number, then what the driver said.
        QVERIFY2(f.lastMessage().startsWith(QString::number(ErrorCode::NoSuchTable) + "\r\n"),
                 qPrintable(f.lastMessage()));
        QVERIFY2(f.lastMessage().contains("RegdUsers"), qPrintable(f.lastMessage()));
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.memberCount(), 3);
        QCOMPARE(f.lineCount(), 3);
        QCOMPARE(f.window->LastRecordID(), 40000);
        verifyEntering();
    }

    // An ID holding a control character is refused before anything is stored: the drivers would
    // read it back cut at a NUL ("AB" for "AB\0CD", which could then be registered again).
    void idsWithControlCharacters_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("NUL") << QString::fromUtf16(u"AB\u0000CD", 5);
        QTest::newRow("tab") << "AB\tCD";
        QTest::newRow("line break") << "AB\nCD";
        QTest::newRow("carriage return") << "AB\rCD";
        QTest::newRow("escape") << "AB\x1B";
        QTest::newRow("DEL") << "AB\x7F";
        QTest::newRow("C1 next line") << QString::fromUtf16(u"AB\u0085");
        QTest::newRow("C1 last") << QString::fromUtf16(u"\u009FAB");
    }
    void idsWithControlCharacters() {
        QFETCH(QString, id);
        f.enter("E&M-60", "Esha Pal", "Hostel 3");
        f.box(0)->setText(id); // pasted
        registerClicked();
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.lastMessage(), db::idrule::controlCharacterMessage());
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.box(0)));
        QCOMPARE(f.memberCount(), 3);
        QCOMPARE(f.lineCount(), 3);
        verifyEntering();
    }

    void withoutTheDatabase() {
        f.app->LibConnection.close();
        f.enter("E&M-54", "Esha Pal", "Hostel 3");
        registerClicked();
        QCOMPARE(f.env.messages.shown.size(), 1);
        QVERIFY2(f.lastMessage().startsWith(QString::number(ErrorCode::ConnectionClosed) + "\r\n"),
                 qPrintable(f.lastMessage()));
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.lineCount(), 3);
        verifyEntering();
    }

    // Another program registers a member after the window has loaded: the new line carries the
    // number the database gave this registration, not the one after the last number read.
    void aRowAddedMeanwhileByAnotherProgram() {
        f.env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) "
                   "VALUES ('E&M-70', 'Other Desk', 'Far away', '2026-03-14')");
        f.enter("E&M-71", "This Desk", "Near");
        registerClicked();
        QCOMPARE(f.lineText(3), QString("E&M-71   This Desk"));
        QCOMPARE(f.lineKey(3), 40002);
        QCOMPARE(f.window->LastRecordID(), 40002);
        f.clickLine(3);
        QCOMPARE(f.box(0)->text(), QString("E&M-71"));
        QCOMPARE(f.box(1)->text(), QString("This Desk"));
    }

    void cancelGoesBackToBrowsingWithTheBoxesOpen() {
        f.enter("E&M-55", "Half", "Typed");
        f.click("Cancel");
        verifyBrowsing(false);
        QCOMPARE(f.box(1)->text(), QString("Half"));
        QCOMPARE(f.memberCount(), 3);
        QVERIFY(f.env.messages.shown.isEmpty());
        // A click on a member locks them again.
        f.clickLine(1);
        verifyBrowsing(true);
        QCOMPARE(f.box(1)->text(), QString("Bimal Das"));
    }
};

QTEST_MAIN(MembersRegisterTest)
#include "members_register.moc"
