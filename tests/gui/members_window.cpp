// The member window as a whole: its controls, its loading, the password panel, leaving it.
#include "members_fixture.h"

#include <QStatusBar>

class MembersWindowTest : public QObject {
    Q_OBJECT
    MembersFixture f;

private slots:
    void cleanup() { f.close(); }

    void theMainWindowOpensItBehindThePasswordPanel() {
        f.open();
        QVERIFY(!f.desk->main().isVisible());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->windowTitle(), QString("New Member Registration"));
        QVERIFY(f.panelShown());
        QCOMPARE(f.get<QGroupBox>("Frame5")->title(), QString("PASSWORD CHECK"));
        QCOMPARE(f.labelText("Label17"), QString("Enter Current Password"));
        QCOMPARE(QApplication::focusWidget(), f.get("Text6"));
        QCOMPARE(f.get<QLineEdit>("Text6")->echoMode(), QLineEdit::Password);
        QCOMPARE(f.get<QLineEdit>("Text6")->style()->styleHint(
                     QStyle::SH_LineEdit_PasswordCharacter, nullptr, f.get("Text6")),
                 int('#'));
        QCOMPARE(f.button("PasswordOK")->text(), QString("&OK"));
        QCOMPARE(f.button("Cloze")->text(), QString("&Cancel"));
        QVERIFY(f.env.messages.shown.isEmpty());
    }

    void controlsCaptionsAndDesignTexts() {
        f.open();
        f.unlock();
        QVERIFY(!f.panelShown());
        const QStringList captions = {"New Member ID", "Full Name", "Address", "Registration Date"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.labelText(QString("Label1_%1").arg(i)), captions[i]);
        QCOMPARE(f.get<QGroupBox>("Frame1")->title(), QString("Member Registeration Details"));
        QCOMPARE(f.get<QGroupBox>("Frame2")->title(), QString("Registered Members"));
        QCOMPARE(f.get<QGroupBox>("Frame3")->title(), QString("Add Sign/ Photo"));
        QCOMPARE(f.get<QGroupBox>("Frame4")->title(), QString("Photograph View"));
        QCOMPARE(f.get<QGroupBox>("Frame7")->title(), QString("Signature View"));
        QCOMPARE(f.box(0)->text(), QString("E&M-313"));
        QCOMPARE(f.box(1)->text(), QString("newMember"));
        QCOMPARE(f.address()->toPlainText(), QString("newAddress\n"));
        const QMap<QString, QString> buttons = {
            {"NewRegister", "&Register"},    {"AddNew", "Add &New Member"},
            {"Cancel", "&Cancel"},           {"Backz", "&Back"},
            {"AddPhoto", "Add &Photograph"}, {"AddSign", "Add &Signature"}};
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            QCOMPARE(f.button(it.key())->text(), it.value());
        QCOMPARE(f.labelText("Label4"), QString("MEMBER ID"));
        QCOMPARE(f.imageId()->text(), QString("E&M-0"));
        QCOMPARE(f.labelText("Label3"),
                 QString("Signature size:  220x100 Photograph size: 100x125"));
        QCOMPARE(f.labelText("Label5"), QString("Photograph on the right side of these texts "
                                                "shows the photo which you are going to ADD."));
        QCOMPARE(f.labelText("Label6"),
                 QString("Use 100x125 pixel size Photograph for better results."));
        QCOMPARE(f.labelText("Label7"),
                 QString("Specimen Signature that will be taken for selected member."));
        QCOMPARE(f.labelText("Label8"), QString("Use 220x100 pixel size for better results."));
        for (const char* hidden : {"Frame4", "Frame7", "Image4_0"})
            QVERIFY2(!f.get(hidden)->isVisible(), hidden);
        QVERIFY(f.get("Image4_1"));
        QVERIFY(f.window->findChild<QStatusBar*>("StatusBar1"));
    }

    void loadingFillsTheListAndLocksTheEntry() {
        f.open();
        f.unlock();
        QListView* l = f.list();
        QCOMPARE(f.lineCount(), 3);
        const QStringList lines = {"E&M-1   Asha Rao", "e&m-2   Bimal Das",
                                   "E&M-40000   Chitra Sen"};
        const QList<int> keys = {1, 2, 40000};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.lineText(i), lines[i]);
            QCOMPARE(f.lineKey(i), keys[i]);
        }
        QCOMPARE(l->currentIndex().row(), -1);
        QCOMPARE(f.labelText("Label2"), QString("0/3"));
        QCOMPARE(f.window->LastRecordID(), 40000);
        QCOMPARE(f.app->state.lastRecordID(), 40000);
        QCOMPARE(f.app->state.memberCount(), 3);
        // Browsing: entry locked, only Add New Member of the two registration buttons.
        for (QWidget* w : {static_cast<QWidget*>(f.box(0)), static_cast<QWidget*>(f.box(1)),
                           static_cast<QWidget*>(f.address()), static_cast<QWidget*>(f.dateBox())})
            QVERIFY(!w->isEnabled());
        QVERIFY(!f.button("NewRegister")->isEnabled());
        QVERIFY(f.button("AddNew")->isEnabled());
        QVERIFY(l->isEnabled());
        QVERIFY(f.get("Frame3")->isEnabled());
        // Today in the date box, its year fixed to the year of loading.
        QCOMPARE(f.dateBox()->displayText(), QString("14/03/2026"));
        QCOMPARE(f.dateBox()->inputMask(), QString("00/00/\\2\\0\\2\\6;_"));
    }

    void anEmptyRegister() {
        f.open(nullptr);
        f.unlock();
        QCOMPARE(f.lineCount(), 0);
        QCOMPARE(f.labelText("Label2"), QString("0/0"));
        QCOMPARE(f.window->LastRecordID(), 0);
        QVERIFY(f.env.messages.shown.isEmpty());
    }

    void theDateBoxTakesOnlyDayAndMonth() {
        f.open();
        f.unlock();
        f.click("AddNew");
        f.typeDate("0507199");
        QCOMPARE(f.dateBox()->displayText(), QString("05/07/2026"));
    }

    void password_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right, Enter") << "pelmo" << true << true;
        QTest::newRow("right, OK") << "pelmo" << false << true;
        QTest::newRow("first letter in upper case") << "Pelmo" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("longer") << "pelmo " << true << false;
    }
    void password() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(bool, opens);
        f.open();
        f.unlock(typed, enter);
        QCOMPARE(f.panelShown(), !opens);
        if (opens) {
            QVERIFY(f.env.messages.shown.isEmpty());
            return;
        }
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.lastMessage(), QString("Incorrect Current Password. Try again..."));
        QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.env.messages.shown.last().buttons, MsgButtons::OK);
        // No limit on attempts.
        f.unlock("wrong");
        f.unlock();
        QVERIFY(!f.panelShown());
    }

    void aChangedPasswordCountsAtOnce() {
        f.open();
        f.app->CurrentPassword = password::hash("new one");
        f.unlock("pelmo");
        QVERIFY(f.panelShown());
        f.unlock("new one");
        QVERIFY(!f.panelShown());
    }

    void leaving_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Back") << "Backz";
        QTest::newRow("Cancel of the panel") << "Cloze";
    }
    void leaving() {
        QFETCH(QString, way);
        f.open();
        if (way == "Backz") {
            f.unlock();
            f.clickLine(2);
        }
        NewUser* before = f.window;
        f.click(way);
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.desk->main().isVisible());
        QVERIFY(f.get<QLineEdit>("Text6")->text().isEmpty());
        f.reopen();
        QCOMPARE(f.window, before); // kept, with its state
        QVERIFY(f.panelShown());
        QCOMPARE(f.window->focusWidget(), f.get("Text6"));
        f.unlock();
        if (way == "Backz") QCOMPARE(f.box(1)->text(), QString("Chitra Sen"));
    }

    void theCloseBoxRebuildsTheWindow() {
        f.open();
        f.unlock();
        f.clickLine(0);
        QPointer<NewUser> before = f.window;
        f.window->close();
        QVERIFY(f.desk->main().isVisible());
        QVERIFY(!f.desk->isLoaded(WindowId::NewUser));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(before.isNull());
        // Another program registers a member meanwhile: the new window reads it.
        f.env.exec("INSERT INTO RegdUsers VALUES (40001, 'E&M-9', 'Dev Nag', 'Flat 9', "
                   "'2026-03-10')");
        f.reopen();
        QVERIFY(f.panelShown());
        f.unlock();
        QCOMPARE(f.lineCount(), 4);
        QCOMPARE(f.box(1)->text(), QString("newMember"));
        QCOMPARE(f.window->LastRecordID(), 40001);
    }

    void wrongPasswordAfterComingBack() {
        f.open();
        f.unlock();
        f.click("Backz");
        f.reopen();
        f.unlock("pelm");
        QVERIFY(f.panelShown());
        QCOMPARE(f.lastMessage(), QString("Incorrect Current Password. Try again..."));
    }

    void leavingWhileEnteringKeepsThatMode() {
        f.open();
        f.unlock();
        f.click("AddNew");
        f.type(f.box(1), "Half typed");
        f.click("Backz");
        f.reopen();
        f.unlock();
        QCOMPARE(f.box(1)->text(), QString("Half typed"));
        QVERIFY(f.box(1)->isEnabled());
        QVERIFY(f.button("NewRegister")->isEnabled());
        QVERIFY(f.button("AddNew")->isEnabled()); // enabled by leaving
        QVERIFY(!f.list()->isEnabled());
        QVERIFY(!f.get("Frame3")->isEnabled());
    }

    void everyBoxAndButtonIsNamed() {
        f.open();
        const QMap<QString, QString> panel = {
            {"Text6", "Enter Current Password"}, {"PasswordOK", "OK"}, {"Cloze", "Cancel"}};
        for (auto it = panel.begin(); it != panel.end(); ++it)
            QCOMPARE(MembersFixture::accessibleName(f.get(it.key())), it.value());
        f.unlock();
        const QMap<QString, QString> work = {{"Text1_0", "New Member ID"},
                                             {"Text1_1", "Full Name"},
                                             {"Text1_2", "Address"},
                                             {"Mask1", "Registration Date"},
                                             {"NewRegister", "Register"},
                                             {"AddNew", "Add New Member"},
                                             {"Cancel", "Cancel"},
                                             {"Backz", "Back"},
                                             {"List1", "Registered Members"},
                                             {"Text2", "MEMBER ID"},
                                             {"AddPhoto", "Add Photograph"},
                                             {"AddSign", "Add Signature"},
                                             {"Image1", "Photograph View"},
                                             {"Image3", "Signature View"}};
        for (auto it = work.begin(); it != work.end(); ++it)
            QCOMPARE(MembersFixture::accessibleName(f.get(it.key())), it.value());
        for (const char* picture : {"Image4_0", "Image4_1"})
            QVERIFY2(!MembersFixture::accessibleName(f.get(picture)).isEmpty(), picture);
    }

    void tabOrderFollowsTheForm() {
        f.open();
        f.unlock();
        f.click("AddNew");
        const QStringList order = {"Text1_0",     "Text1_1", "Text1_2", "Mask1",
                                   "NewRegister", "Cancel",  "Backz"};
        f.box(0)->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
    }

    void accessKeys() {
        f.open();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QTest::keyClicks(f.get("Text6"), "pelmo");
        QTest::keyClick(f.window, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!f.panelShown());
        QTest::keyClick(f.window, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(f.button("NewRegister")->isEnabled());
        QTest::keyClick(f.window, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!f.button("NewRegister")->isEnabled());
        QTest::keyClick(f.window, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(!f.window->isVisible());
    }

    void pictureOverTheEntryFrame() {
        f.open();
        f.unlock();
        QWidget* picture = f.get("Image4_0");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(f.get("Frame1"), &enter);
        QVERIFY(picture->isVisible());
        QApplication::sendEvent(picture, &enter);
        QVERIFY(!picture->isVisible());
    }
};

QTEST_MAIN(MembersWindowTest)
#include "members_window.moc"
