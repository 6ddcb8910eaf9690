// Browsing members: a click on a line shows the member, read-only, and readies the image frame.
#include "members_fixture.h"

class MembersBrowsingTest : public QObject {
    Q_OBJECT
    MembersFixture f;

private slots:
    void init() {
        f.open();
        f.unlock();
    }
    void cleanup() { f.close(); }

    void aClickShowsTheMember_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("mask");
        QTest::newRow("this year, two address lines") << 0 << "E&M-1"
                                                      << "Asha Rao"
                                                      << "Quarter 4\nColliery Road"
                                                      << "05/01/2026"
                                                      << "00/00/\\2\\0\\2\\6;_";
        // An earlier year is shown with its own year, not forced into this year's mask.
        QTest::newRow("an earlier year") << 1 << "e&m-2"
                                         << "Bimal Das"
                                         << "Hostel 2"
                                         << "30/11/2019"
                                         << "00/00/0000;_";
        QTest::newRow("beyond 32767") << 2 << "E&M-40000"
                                      << "Chitra Sen"
                                      << "Block B"
                                      << "01/03/2026"
                                      << "00/00/\\2\\0\\2\\6;_";
    }
    void aClickShowsTheMember() {
        QFETCH(int, line);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, date);
        QFETCH(QString, mask);
        f.clickLine(line);
        QCOMPARE(f.box(0)->text(), id);
        QCOMPARE(f.box(1)->text(), name);
        QCOMPARE(f.address()->toPlainText(), address);
        QCOMPARE(f.dateBox()->displayText(), date);
        QCOMPARE(f.dateBox()->inputMask(), mask);
        QCOMPARE(f.imageId()->text(), id);
        QCOMPARE(f.labelText("Label2"), QString("Selected: %1/3").arg(line + 1));
        QCOMPARE(f.window->statusPanelText(), QString("Displaying details of selected user."));
        for (QWidget* w : {static_cast<QWidget*>(f.box(0)), static_cast<QWidget*>(f.box(1)),
                           static_cast<QWidget*>(f.address()), static_cast<QWidget*>(f.dateBox())})
            QVERIFY(!w->isEnabled());
        QVERIFY(f.env.messages.shown.isEmpty());
    }

    void addNewBringsBackThisYearsMask() {
        f.clickLine(1);
        f.click("AddNew");
        QCOMPARE(f.dateBox()->inputMask(), QString("00/00/\\2\\0\\2\\6;_"));
        QCOMPARE(f.dateBox()->displayText(), QString("14/03/2026"));
        f.typeDate("3112");
        QCOMPARE(f.dateBox()->displayText(), QString("31/12/2026"));
    }

    void linesCanBeChosenWithTheKeys() {
        f.clickLine(0);
        QTest::keyClick(f.list(), Qt::Key_Down);
        QCOMPARE(f.box(1)->text(), QString("Bimal Das"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 2/3"));
    }

    void aClickOnTheShownLineAfterAddNewShowsItAgain() {
        f.clickLine(2);
        f.click("AddNew");
        f.click("Cancel");
        QVERIFY(f.box(1)->text().isEmpty());
        f.clickLine(2);
        QCOMPARE(f.box(1)->text(), QString("Chitra Sen"));
        QVERIFY(!f.box(1)->isEnabled());
    }

    void displayRecordOfAnyNumber_data() {
        QTest::addColumn<QString>("recordNo");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << "1"
                           << "Asha Rao";
        QTest::newRow("40000") << "40000"
                               << "Chitra Sen";
        QTest::newRow("2147483647, none") << "2147483647"
                                          << "";
    }
    void displayRecordOfAnyNumber() {
        QFETCH(QString, recordNo);
        QFETCH(QString, name);
        f.env.exec("INSERT INTO RegdUsers VALUES (2147483646, 'E&M-MAX', 'Last Number', 'Edge', "
                   "'2026-01-01')");
        f.window->DisplayRecord(recordNo);
        QCOMPARE(f.box(1)->text(), name.isEmpty() ? QString("newMember") : name);
    }

    // A member gone from the register since the list was filled: nothing changes.
    void aLineWhoseMemberIsGone() {
        f.clickLine(0);
        f.env.exec("DELETE FROM RegdUsers WHERE Record_ID = 2");
        f.clickLine(1);
        QCOMPARE(f.box(1)->text(), QString("Asha Rao"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 1/3"));
        QCOMPARE(f.imageId()->text(), QString("E&M-1"));
    }

    // Without the database the boxes keep what they showed; the position and the status are
    // still brought up to date.
    void withoutTheDatabase() {
        f.clickLine(0);
        f.app->LibConnection.close();
        f.clickLine(2);
        QCOMPARE(f.box(1)->text(), QString("Asha Rao"));
        QCOMPARE(f.imageId()->text(), QString("E&M-1"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 3/3"));
        QCOMPARE(f.window->statusPanelText(), QString("Displaying details of selected user."));
    }

    void aMissingDateLeavesTheBoxEmpty() {
        f.env.exec("UPDATE RegdUsers SET User_RegDate = NULL WHERE Record_ID = 1");
        f.clickLine(0);
        QCOMPARE(f.dateBox()->displayText(), QString("__/__/____"));
        QCOMPARE(f.box(1)->text(), QString("Asha Rao"));
    }

    void theListCannotBeClickedWhileEntering() {
        f.click("AddNew");
        QVERIFY(!f.list()->isEnabled());
        f.clickLine(1);
        QVERIFY(f.box(1)->text().isEmpty());
    }
};

QTEST_MAIN(MembersBrowsingTest)
#include "members_browsing.moc"
