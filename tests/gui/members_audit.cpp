// The member window checked control by control: behaviours that the other member tests leave out.
#include "members_fixture.h"

class MembersAuditTest : public QObject {
    Q_OBJECT
    MembersFixture f;

private slots:
    void init() {
        f.open();
        f.unlock();
    }
    void cleanup() { f.close(); }

    // Coming onto the list with the Tab key chooses no line: the boxes keep what was typed and
    // stay open after Cancel, until a member is clicked.
    void tabbingOntoTheListShowsNoMember() {
        f.click("AddNew");
        f.type(f.box(1), "Typed Name");
        f.click("Cancel");
        f.button("Backz")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("Backz"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.list()));
        QCOMPARE(f.box(1)->text(), QString("Typed Name"));
        QVERIFY(f.box(1)->isEnabled());
        QCOMPARE(f.labelText("Label2"), QString("0/3"));
        QVERIFY(f.window->statusPanelText().isEmpty());
        // A line chosen then with the keys shows its member.
        QTest::keyClick(f.list(), Qt::Key_Down);
        QVERIFY(!f.box(1)->text().startsWith("Typed"));
        QVERIFY(!f.box(1)->isEnabled());
        QVERIFY(f.labelText("Label2").startsWith("Selected: "));
    }

    // The line the Tab key made current still shows its member when it is clicked.
    void aClickAfterTabbingOntoTheList() {
        f.button("Backz")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("Backz"), Qt::Key_Tab);
        QCOMPARE(f.list()->currentRow(), 0);
        f.clickLine(0);
        QCOMPARE(f.box(1)->text(), QString("Asha Rao"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 1/3"));
    }
};

QTEST_MAIN(MembersAuditTest)
#include "members_audit.moc"
