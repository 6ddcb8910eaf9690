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

    // After Tab onto the list every moving key shows the line it lands on, the first line
    // included, whether the key moved the list or not.
    void keysAfterTabbingShowTheLineTheyLandOn_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("line");
        QTest::newRow("Up") << Qt::Key_Up << 0;
        QTest::newRow("Home") << Qt::Key_Home << 0;
        QTest::newRow("Space") << Qt::Key_Space << 0;
        QTest::newRow("Down") << Qt::Key_Down << 1;
        QTest::newRow("End") << Qt::Key_End << 2;
    }
    void keysAfterTabbingShowTheLineTheyLandOn() {
        QFETCH(Qt::Key, key);
        QFETCH(int, line);
        const QStringList names = {"Asha Rao", "Bimal Das", "Chitra Sen"};
        f.button("Backz")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("Backz"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.list()));
        QCOMPARE(f.box(1)->text(), QString("newMember")); // Tab alone shows no member
        QTest::keyClick(f.list(), key);
        QCOMPARE(f.box(1)->text(), names[line]);
        QCOMPARE(f.labelText("Label2"), QString("Selected: %1/3").arg(line + 1));
        QCOMPARE(f.window->statusPanelText(), QString("Displaying details of selected user."));
        // Back to the first line from the keyboard.
        QTest::keyClick(f.list(), Qt::Key_Home);
        QCOMPARE(f.box(1)->text(), names[0]);
    }

    // Stored and typed data are shown letter for letter: no label takes them as markup.
    void dataAreShownAsTyped() {
        const QString name = "<b>Ann</b> &amp; Co";
        f.enter("<i>A</i>-1", name, "<br>Hostel &lt;2&gt;");
        f.click("NewRegister");
        QCOMPARE(f.lastMessage(), "User '" + name +
                                      "' Registered successfully.\r\nRemeber your Registration "
                                      "ID: <i>A</i>-1");
        f.clickLine(3);
        QCOMPARE(f.lineText(3), "<i>A</i>-1   " + name);
        QCOMPARE(f.box(1)->text(), name);
        QCOMPARE(f.imageId()->text(), QString("<i>A</i>-1"));
        const QList<QLabel*> labels = f.window->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (QLabel* label : labels)
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }

    // The line the Tab key made current still shows its member when it is clicked.
    void aClickAfterTabbingOntoTheList() {
        f.button("Backz")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("Backz"), Qt::Key_Tab);
        QCOMPARE(f.list()->currentIndex().row(), 0);
        f.clickLine(0);
        QCOMPARE(f.box(1)->text(), QString("Asha Rao"));
        QCOMPARE(f.labelText("Label2"), QString("Selected: 1/3"));
    }
};

QTEST_MAIN(MembersAuditTest)
#include "members_audit.moc"
