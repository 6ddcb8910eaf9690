// Editing and deleting the shown document under the access password.
#include "catalogue/NewEntry.h"
#include "catalogue_fixture.h"
#include "db/IdRule.h"

#include <QStatusBar>

class CatalogueEditingTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    QStringList row(int recordNo) {
        const QList<QStringList> rows =
            f.env.rows(QString("SELECT * FROM Libenm WHERE Record_No = %1").arg(recordNo));
        return rows.isEmpty() ? QStringList() : rows.first();
    }
    int count() { return f.env.rows("SELECT count(*) FROM Libenm").at(0).at(0).toInt(); }
    bool navigationEnabled() {
        for (const char* name :
             {"EditRecord", "Nextz", "Previous", "Text2", "List1", "Find", "FindDate", "Deletez"})
            if (!f.get<QWidget>(name)->isEnabled()) return false;
        return f.action("SearchStrng")->isEnabled();
    }
    bool navigationDisabled() {
        for (const char* name :
             {"EditRecord", "Nextz", "Previous", "Text2", "List1", "Find", "FindDate", "Deletez"})
            if (f.get<QWidget>(name)->isEnabled()) return false;
        return !f.action("SearchStrng")->isEnabled();
    }
    // Edit, then the password typed and Enter pressed.
    void beginEditing(const QString& typed = "pelmo") {
        f.click("EditRecord");
        auto* box = f.get<QLineEdit>("Text6");
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void beginDeleting(const QString& typed = "pelmo", bool enter = false) {
        f.click("Deletez");
        auto* box = f.get<QLineEdit>("Text5");
        box->setText(typed);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            f.click("Okay");
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }
    void editPasswordPanel();
    void wrongEditPassword_data();
    void wrongEditPassword();
    void editIsSaved();
    void secondEditKeepsTheFirstStamp();
    void refusedSaveKeepsEditing_data();
    void refusedSaveKeepsEditing();
    void controlCharacterInTheIdIsRefused_data();
    void controlCharacterInTheIdIsRefused();
    void rowDeletedMeanwhile();
    void deletePasswordPanel();
    void wrongDeletePassword();
    void deleteNeedsYes_data();
    void deleteNeedsYes();
    void deleteShowsTheFirstRow();
    void deleteCountsInTheAppendWindow();
    void deleteFromResultList();
    void deleteOfAVanishedRow();
    void recordNumbersBeyond16Bits();
    void yearOutsideThePickersIsKept();
    void noSearchWhileBusy_data();
    void noSearchWhileBusy();
    void passwordRule_data();
    void passwordRule();
};

void CatalogueEditingTest::editPasswordPanel() {
    auto* panel = f.get<QWidget>("Frame11");
    QVERIFY(!panel->isVisible());
    bool hiddenDuringMessage = false;
    f.env.messages.onShow = [&](const ShownMessage&) { hiddenDuringMessage = !panel->isVisible(); };
    f.click("EditRecord");
    f.env.messages.onShow = nullptr;
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown[0].text,
             QString("Enter Password that will appear on Right Top."));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Question);
    QCOMPARE(f.env.messages.shown[0].buttons, MsgButtons::OK);
    QVERIFY(hiddenDuringMessage);
    QVERIFY(panel->isVisible());
    QVERIFY(navigationDisabled());
    QCOMPARE(f.get<QLabel>("Label17")->text(), QString("Enter Current Password"));
    QCOMPARE(f.get<QLineEdit>("Text6")->echoMode(), QLineEdit::Password);
    QCOMPARE(f.get<QLineEdit>("Text6")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter),
             int('#'));
}

void CatalogueEditingTest::wrongEditPassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("capital first letter") << "Pelmo";
    QTest::newRow("empty") << "";
    QTest::newRow("longer") << "pelmo ";
}

void CatalogueEditingTest::wrongEditPassword() {
    QFETCH(QString, typed);
    const QStringList before = row(1);
    beginEditing(typed);
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown[1].text,
             QString("Incorrect password, repeat process for a Re-Try."));
    QCOMPARE(f.env.messages.shown[1].icon, MsgIcon::Exclamation);
    QVERIFY(!f.get<QWidget>("Frame11")->isVisible());
    QVERIFY(navigationEnabled());
    QCOMPARE(f.button("EditRecord")->text(), QString("&Edit"));
    for (int i = 1; i <= 16; ++i)
        QVERIFY(f.box(i)->isReadOnly());
    QCOMPARE(row(1), before);
}

void CatalogueEditingTest::editIsSaved() {
    f.get<QLineEdit>("Text2")->setText("5");
    beginEditing();
    QCOMPARE(f.env.messages.shown[1].text, QString("Edit desired texts and the press 'Update'."));
    QCOMPARE(f.env.messages.shown[1].icon, MsgIcon::Question);
    QCOMPARE(f.button("EditRecord")->text(), QString("Update"));
    QVERIFY(f.button("EditRecord")->isEnabled());
    for (const char* name : {"Nextz", "Previous", "Text2", "List1", "Find", "Deletez"})
        QVERIFY2(!f.get<QWidget>(name)->isEnabled(), name);
    for (int i = 1; i <= 16; ++i)
        QVERIFY(!f.box(i)->isReadOnly());
    QVERIFY(f.box(0)->isReadOnly());
    for (int i = 1; i <= 4; ++i)
        QVERIFY(f.combo(i)->isEnabled());
    QCOMPARE(row(5).at(17), QString("")); // nothing written yet

    f.box(1)->setText("5/lib-b");
    f.box(8)->setText("Electrical drawings, revised");
    f.box(13)->setText("08/07/2007");
    f.box(15)->setText("Nobody"); // Issued To is shown but never written
    f.combo(3)->setCurrentText("July");
    f.combo(4)->setCurrentText("2002");
    f.combo(1)->setCurrentText("May"); // nor is the Date of Issue
    f.env.messages.shown.clear();
    f.click("EditRecord");
    QCOMPARE(f.messageTexts(), QString("Selected Record updated successfully."));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);

    const QStringList stored = row(5);
    QCOMPARE(stored.at(1), QString("5/LIB-B"));
    QCOMPARE(stored.at(4), QString("2002-07-01"));
    QCOMPARE(stored.at(8), QString("Electrical drawings, revised"));
    QCOMPARE(stored.at(13), QString("2007-07-08"));
    QCOMPARE(stored.at(15), QString("K. Das"));
    QCOMPARE(stored.at(16), QString("2005-02-03"));
    QCOMPARE(stored.at(17), QString("Edited 14/03/26,"));
    QCOMPARE(stored.at(18), QString("R7/Lib/E&M//0005"));
    QCOMPARE(count(), 6);

    QCOMPARE(f.button("EditRecord")->text(), QString("Edit"));
    QVERIFY(navigationEnabled());
    for (int i = 1; i <= 16; ++i)
        QVERIFY(f.box(i)->isReadOnly());
    // The row is shown again as stored.
    QCOMPARE(f.box(1)->text(), QString("5/LIB-B"));
    QCOMPARE(f.box(15)->text(), QString("K. Das"));
    QCOMPARE(f.box(16)->text(), QString("Edited 14/03/26,"));
}

void CatalogueEditingTest::secondEditKeepsTheFirstStamp() {
    f.get<QLineEdit>("Text2")->setText("2");
    for (int i = 0; i < 2; ++i) {
        beginEditing();
        f.click("EditRecord");
    }
    QCOMPARE(row(2).at(17), QString("Edited 01/02/05,Edited 14/03/26,Edited 14/03/26,"));
    QCOMPARE(row(2).at(4), QString("2001-06-01"));
}

void CatalogueEditingTest::refusedSaveKeepsEditing_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::newRow("Document ID of another row") << 1 << "2/lib" << ErrorCode::IntegrityViolation;
    QTest::newRow("no such day") << 13 << "31/02/2004" << ErrorCode::TypeMismatch;
    QTest::newRow("no date") << 13 << "soon" << ErrorCode::TypeMismatch;
}

void CatalogueEditingTest::refusedSaveKeepsEditing() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, error);
    const QStringList before = row(1);
    beginEditing();
    const QString good = f.box(box)->text();
    f.box(8)->setText("Changed title");
    f.box(box)->setText(text);
    f.env.messages.shown.clear();
    f.click("EditRecord");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QVERIFY2(f.env.messages.shown[0].text.startsWith(QString::number(error) + "\r\n"),
             qPrintable(f.messageTexts()));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::None);
    QCOMPARE(row(1), before);
    // Still editing: the boxes keep their texts, and a corrected save goes through.
    QCOMPARE(f.button("EditRecord")->text(), QString("Update"));
    QVERIFY(!f.box(8)->isReadOnly());
    QCOMPARE(f.box(8)->text(), QString("Changed title"));
    f.box(box)->setText(good);
    f.click("EditRecord");
    QCOMPARE(f.env.messages.shown.last().text, QString("Selected Record updated successfully."));
    QCOMPARE(row(1).at(8), QString("Changed title"));
}

void CatalogueEditingTest::controlCharacterInTheIdIsRefused_data() {
    controlCharacterIdRows();
}

// Stored, such an ID would be read back cut at a NUL; the edit is refused and stays open.
void CatalogueEditingTest::controlCharacterInTheIdIsRefused() {
    QFETCH(QString, id);
    const QStringList before = row(1);
    beginEditing();
    f.box(1)->setText(id);
    f.box(8)->setText("Changed title");
    f.env.messages.shown.clear();
    f.click("EditRecord");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown[0].text, db::idrule::controlCharacterMessage());
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
    QCOMPARE(row(1), before);
    QCOMPARE(f.button("EditRecord")->text(), QString("Update"));
    QCOMPARE(f.box(1)->text(), id);
    QVERIFY(!QApplication::overrideCursor());
}

void CatalogueEditingTest::rowDeletedMeanwhile() {
    beginEditing();
    f.env.exec("DELETE FROM Libenm WHERE Record_No = 1");
    f.env.messages.shown.clear();
    f.click("EditRecord");
    QCOMPARE(f.messageTexts(), QString("No record found in the Database"));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
    QCOMPARE(count(), 5);
    QVERIFY(row(1).isEmpty());
    QCOMPARE(f.button("EditRecord")->text(), QString("Edit"));
    QVERIFY(navigationEnabled());
    QVERIFY(f.box(8)->isReadOnly());
}

void CatalogueEditingTest::deletePasswordPanel() {
    auto* panel = f.get<QWidget>("Frame10");
    f.get<QLineEdit>("Text5")->setText("left over");
    bool shownDuringMessage = false;
    f.env.messages.onShow = [&](const ShownMessage&) { shownDuringMessage = panel->isVisible(); };
    f.click("Deletez");
    f.env.messages.onShow = nullptr;
    QVERIFY(shownDuringMessage);
    QCOMPARE(f.messageTexts(), QString("Enter Password appeared on left bottom."));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Question);
    QCOMPARE(f.env.messages.shown[0].buttons, MsgButtons::OK);
    QCOMPARE(f.get<QLineEdit>("Text5")->text(), QString());
    QCOMPARE(f.get<QLabel>("Label16")->text(), QString("Enter Password"));
    QCOMPARE(f.get<QLineEdit>("Text5")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter),
             int('*'));
    QVERIFY(navigationDisabled());
}

void CatalogueEditingTest::wrongDeletePassword() {
    beginDeleting("PELMO", true);
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown[1].text,
             QString("Incorrect password for deleting database record."));
    QCOMPARE(f.env.messages.shown[1].icon, MsgIcon::Exclamation);
    QVERIFY(!f.get<QWidget>("Frame10")->isVisible());
    QVERIFY(navigationEnabled());
    QCOMPARE(count(), 6);
}

void CatalogueEditingTest::deleteNeedsYes_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(MsgAnswer::No);
    QTest::newRow("cancel") << int(MsgAnswer::Cancel);
}

void CatalogueEditingTest::deleteNeedsYes() {
    QFETCH(int, answer);
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer(answer));
    beginDeleting();
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown[1].text,
             QString("Datatbase Record R7/Lib/E&M//0001 will be deleted permanently."));
    QCOMPARE(f.env.messages.shown[1].icon, MsgIcon::Question);
    QCOMPARE(f.env.messages.shown[1].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(count(), 6);
    QCOMPARE(f.app->state.catalogueCount(), 6);
    QVERIFY(navigationEnabled());
    QVERIFY(!f.get<QWidget>("Frame10")->isVisible());
}

void CatalogueEditingTest::deleteShowsTheFirstRow() {
    // The position box already reads "1": the next row is shown all the same.
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::Yes);
    beginDeleting();
    QCOMPARE(f.env.messages.shown.size(), 3);
    QCOMPARE(f.env.messages.shown[2].text,
             QString("Datatbase Record R7/Lib/E&M//0001 deleted permanently."));
    QCOMPARE(f.env.messages.shown[2].icon, MsgIcon::Information);
    QVERIFY(row(1).isEmpty());
    QCOMPARE(count(), 5);
    QCOMPARE(f.app->state.catalogueCount(), 5);
    QCOMPARE(f.app->state.lastRecordNo(), 6);
    QCOMPARE(f.get<QLabel>("Label2")->text(), QString("5"));
    QCOMPARE(f.box(4)->text(), QString("2"));
    QCOMPARE(f.get<QLineEdit>("Text2")->text(), QString("1"));
    QCOMPARE(f.window->statusPanelText(), QString("Displaying Record No. 1 of 5"));
    QVERIFY(navigationEnabled());
}

void CatalogueEditingTest::deleteCountsInTheAppendWindow() {
    // The append window, loaded hidden as start-up leaves it, shows the new count too.
    NewEntry& entry = f.desk->newEntry();
    QCOMPARE(entry.findChild<QLabel*>("Label2")->text(), QString("6"));
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::Yes);
    beginDeleting();
    QCOMPARE(count(), 5);
    QCOMPARE(entry.findChild<QLabel*>("Label2")->text(), QString("5"));
    QVERIFY(!entry.isVisible());
}

void CatalogueEditingTest::deleteFromResultList() {
    f.get<QLineEdit>("Text33")->setText("washery");
    f.click("Find");
    QCOMPARE(f.box(4)->text(), QString("4"));
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::Yes);
    beginDeleting();
    QVERIFY(row(4).isEmpty());
    QCOMPARE(count(), 5);
    QCOMPARE(f.box(4)->text(), QString("1"));
}

void CatalogueEditingTest::deleteOfAVanishedRow() {
    f.env.exec("DELETE FROM Libenm WHERE Record_No = 1");
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::Yes);
    beginDeleting();
    QCOMPARE(f.env.messages.shown.last().text, QString("Error while deleting the Current Record."));
    QCOMPARE(f.env.messages.shown.last().icon, MsgIcon::Critical);
    QCOMPARE(f.app->state.catalogueCount(), 6);
    QCOMPARE(f.get<QLabel>("Label2")->text(), QString("6"));
}

void CatalogueEditingTest::recordNumbersBeyond16Bits() {
    f.env.exec("INSERT INTO Libenm (Record_No, Document_ID, Title_Descript, Date_Recorded, "
               "Database_ID) VALUES (70000, '70000/LIB', 'Far row', '2020-01-02', 'R7//70000')");
    f.app->state.setCatalogueCount(7);
    f.get<QLineEdit>("Text2")->setText("7");
    QCOMPARE(f.box(4)->text(), QString("70000"));
    beginEditing();
    f.box(8)->setText("Far row, edited");
    f.click("EditRecord");
    QCOMPARE(row(70000).at(8), QString("Far row, edited"));
    f.env.messages.shown.clear();
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::Yes);
    beginDeleting();
    QCOMPARE(f.env.messages.shown.last().text,
             QString("Datatbase Record R7//70000 deleted permanently."));
    QVERIFY(row(70000).isEmpty());
}

void CatalogueEditingTest::yearOutsideThePickersIsKept() {
    f.env.exec("UPDATE Libenm SET Date_Published = '1935-05-01' WHERE Record_No = 2");
    f.get<QLineEdit>("Text2")->setText("2");
    QCOMPARE(f.combo(3)->currentText(), QString("May"));
    QCOMPARE(f.combo(4)->currentIndex(), -1);
    beginEditing();
    f.box(9)->setText("Survey Office, Dhanbad");
    f.click("EditRecord");
    QCOMPARE(f.env.messages.shown.last().text, QString("Selected Record updated successfully."));
    QCOMPARE(row(2).at(4), QString("1935-05-01"));
    QCOMPARE(row(2).at(9), QString("Survey Office, Dhanbad"));
}

void CatalogueEditingTest::noSearchWhileBusy_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("edit password asked") << "EditRecord";
    QTest::newRow("editing") << "Update";
    QTest::newRow("delete password asked") << "Deletez";
}

void CatalogueEditingTest::noSearchWhileBusy() {
    QFETCH(QString, state);
    f.get<QLineEdit>("Text2")->setText("2");
    if (state == "Update")
        beginEditing();
    else
        f.click(state);
    f.env.messages.shown.clear();
    // Enter in the search box would change the shown row under the edit or the delete.
    auto* text = f.get<QLineEdit>("Text33");
    text->setText("Safety");
    QTest::keyClick(text, Qt::Key_Return);
    QVERIFY2(f.env.messages.shown.isEmpty(), qPrintable(f.messageTexts()));
    QCOMPARE(f.lineCount(), 0);
    QCOMPARE(f.box(4)->text(), QString("2"));
}

void CatalogueEditingTest::passwordRule_data() {
    QTest::addColumn<QString>("stored");  // at load
    QTest::addColumn<QString>("changed"); // by the main window afterwards, "" for no change
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none stored, empty box") << ""
                                            << ""
                                            << "" << true;
    QTest::newRow("none stored, default typed") << ""
                                                << ""
                                                << "pelmo" << false;
    QTest::newRow("changed, new one") << "pelmo"
                                      << "Neu 2"
                                      << "Neu 2" << true;
    QTest::newRow("changed, old one") << "pelmo"
                                      << "Neu 2"
                                      << "pelmo" << false;
}

void CatalogueEditingTest::passwordRule() {
    QFETCH(QString, stored);
    QFETCH(QString, changed);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    f.open(true, true, stored);
    if (!changed.isEmpty()) f.app->CurrentPassword = password::hash(changed);
    beginEditing(typed);
    QCOMPARE(f.env.messages.shown.at(1).text,
             accepted ? QString("Edit desired texts and the press 'Update'.")
                      : QString("Incorrect password, repeat process for a Re-Try."));
    if (accepted) f.click("EditRecord");
    f.env.messages.shown.clear();
    f.env.messages.answer(MsgAnswer::OK);
    f.env.messages.answer(MsgAnswer::No);
    beginDeleting(typed);
    QCOMPARE(f.env.messages.shown.at(1).text,
             accepted ? QString("Datatbase Record R7/Lib/E&M//0001 will be deleted permanently.")
                      : QString("Incorrect password for deleting database record."));
    QCOMPARE(count(), 6);
}

QTEST_MAIN(CatalogueEditingTest)
#include "catalogue_editing.moc"
