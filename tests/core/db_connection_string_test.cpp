// Connection strings as the layer, the server log-on and the copy tool read and write them.
#include "db/ConnectionStringPairs.h"

#include <QtTest>

namespace cs = db::connectionstring;

class DbConnectionStringTest : public QObject {
    Q_OBJECT
private slots:
    void pairs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // key=value per pair
        QTest::newRow("shipped") << "DSN=TarvonixLib;UID=sa;PWD=kqv;"
                                 << QStringList{"DSN=TarvonixLib", "UID=sa", "PWD=kqv"};
        QTest::newRow("no closing semicolon")
            << "DSN=Lib;UID=sa" << QStringList{"DSN=Lib", "UID=sa"};
        QTest::newRow("braced value holding a separator")
            << "DSN=Lib;PWD={a;b=c};UID=x" << QStringList{"DSN=Lib", "PWD=a;b=c", "UID=x"};
        QTest::newRow("blanks around plain values")
            << " DSN = Lib ; UID= sa;" << QStringList{"DSN=Lib", "UID=sa"};
        QTest::newRow("braced value keeps its blanks") << "PWD={ a };" << QStringList{"PWD= a "};
        QTest::newRow("unclosed brace runs to the end") << "PWD={a;b" << QStringList{"PWD=a;b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void pairs() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const cs::Pair& p : cs::pairs(text))
            got << p.key + u'=' + p.value;
        QCOMPARE(got, expected);
    }

    void writtenValuesReadBack_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "kqv";
        QTest::newRow("separator") << "a;b";
        QTest::newRow("leading blank") << " pass";
        QTest::newRow("equals sign") << "x=y";
    }
    void writtenValuesReadBack() {
        QFETCH(QString, value);
        const QList<cs::Pair> read = cs::pairs("PWD=" + cs::pairValue(value) + ";UID=u;");
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).value, value);
        QCOMPARE(read.at(1).value, QString("u"));
    }
};

QTEST_GUILESS_MAIN(DbConnectionStringTest)
#include "db_connection_string_test.moc"
