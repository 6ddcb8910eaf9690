// Technical detail in messages is cut to a few short lines.
#include "catalogue/EntryAppend.h"
#include "common/AppError.h"
#include "common/ErrorMessage.h"

#include <QtTest>

class CommonErrorMessageTest : public QObject {
    Q_OBJECT

private slots:
    void shortDetail_data() {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shown");
        const QString a160(160, u'a');
        QTest::newRow("short, as it is") << "no such table: Libenm"
                                         << "no such table: Libenm";
        QTest::newRow("four lines, as they are") << "1\n2\r\n3\r4"
                                                 << "1\r\n2\r\n3\r\n4";
        QTest::newRow("six lines, four kept") << "1\n2\n3\n4\n5\n6"
                                              << "1\r\n2\r\n3\r\n4 ...";
        QTest::newRow("a line of 160, as it is") << a160 << a160;
        QTest::newRow("a long line cut") << a160 + "bbb" << a160 + "...";
        QTest::newRow("long lines and more of them")
            << a160 + "b\n2\n3\n" + a160 + "c\n5" << a160 + "...\r\n2\r\n3\r\n" + a160 + "...";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shortDetail() {
        QFETCH(QString, detail);
        QFETCH(QString, shown);
        QCOMPARE(errormessage::shortDetail(detail), shown);
    }

    void numberAndDescription() {
        const AppError e(-2147217873, "UNIQUE constraint failed\n" + QString(500, u'x'));
        QCOMPARE(errormessage::numberAndDescription(e),
                 "-2147217873\r\nUNIQUE constraint failed\r\n" + QString(160, u'x') + "...");
    }

    void fatalAppendMessage() {
        const AppError e(-2147467259, QString(5000, u'y'));
        const auto message = entryappend::failureMessage("12/LIB", e);
        QCOMPARE(message.text,
                 "Fatal Error (-2147467259), Record not Saved\r\n" + QString(160, u'y') + "...");
        QCOMPARE(message.icon, MsgIcon::Critical);
    }
};

QTEST_MAIN(CommonErrorMessageTest)
#include "common_error_message.moc"
