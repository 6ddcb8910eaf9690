#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"

#include <QtTest>

Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgAnswer)

// The scripted services every window test answers through.
class CommonDoubles : public QObject {
    Q_OBJECT
private slots:
    void unscriptedAnswer_data();
    void unscriptedAnswer();
    void scriptedAnswersInOrder();
    void answerTheBoxCannotGive();
    void fileChooser();
};

void CommonDoubles::unscriptedAnswer_data() {
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("OK") << MsgButtons::OK << MsgAnswer::OK;
    QTest::newRow("OK/Cancel") << MsgButtons::OKCancel << MsgAnswer::Cancel;
    QTest::newRow("Yes/No") << MsgButtons::YesNo << MsgAnswer::No;
    QTest::newRow("Yes/No/Cancel") << MsgButtons::YesNoCancel << MsgAnswer::Cancel;
    QTest::newRow("Retry/Cancel") << MsgButtons::RetryCancel << MsgAnswer::Cancel;
}

void CommonDoubles::unscriptedAnswer() {
    QFETCH(MsgButtons, buttons);
    ScriptedMessages messages;
    QTEST(messages.show("text", MsgIcon::Question, buttons), "answer");
}

void CommonDoubles::scriptedAnswersInOrder() {
    ScriptedMessages messages;
    messages.answer(MsgAnswer::Yes);
    messages.answer(MsgAnswer::Retry);
    QStringList seenWhileOpen;
    messages.onShow = [&](const ShownMessage& m) { seenWhileOpen.append(m.text); };

    QCOMPARE(messages.show("WANT TO ISSUE THIS DOCUMENT?", MsgIcon::Question, MsgButtons::YesNo),
             MsgAnswer::Yes);
    QCOMPARE(messages.show("Could not save", MsgIcon::Critical, MsgButtons::RetryCancel),
             MsgAnswer::Retry);
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown.at(0).text, QStringLiteral("WANT TO ISSUE THIS DOCUMENT?"));
    QCOMPARE(messages.shown.at(1).icon, MsgIcon::Critical);
    QCOMPARE(messages.shown.at(1).buttons, MsgButtons::RetryCancel);
    QCOMPARE(seenWhileOpen, (QStringList{"WANT TO ISSUE THIS DOCUMENT?", "Could not save"}));
}

void CommonDoubles::answerTheBoxCannotGive() {
    ScriptedMessages messages;
    messages.answer(MsgAnswer::Yes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a button of the box"));
    QCOMPARE(messages.show("Saved.", MsgIcon::Information, MsgButtons::OK), MsgAnswer::OK);
}

void CommonDoubles::fileChooser() {
    ScriptedFileChooser files;
    files.answer(QStringLiteral("/tmp/photo.jpg"));
    files.answer(std::nullopt);
    QCOMPARE(files.chooseFile("/home/u", "Pictures|*.jpg"),
             std::optional<QString>("/tmp/photo.jpg"));
    QCOMPARE(files.chooseFile("/home/u", "Pictures|*.jpg"), std::optional<QString>());
    QCOMPARE(files.chooseFile("/x", "y"), std::optional<QString>()); // an empty queue cancels
    QCOMPARE(files.requests.size(), 3);
    QCOMPARE(files.requests.at(0).initialFolder, QStringLiteral("/home/u"));
    QCOMPARE(files.requests.at(2).filter, QStringLiteral("y"));
}

QTEST_APPLESS_MAIN(CommonDoubles)
#include "common_doubles.moc"
