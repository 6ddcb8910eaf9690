#include "common/VbFormat.h"

#include <QtTest>

class CommonVbFormat : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();

    void numberItem_data();
    void numberItem();

    void usageLogLine();
    void printZones_data();
    void printZones();

    void patterns_data();
    void patterns();
    void hashes_data();
    void hashes();

    void inputItems_data();
    void inputItems();
    void usageLogFields();
};

void CommonVbFormat::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "3661" << 3661.0;
    QTest::newRow("leading blanks") << "   42" << 42.0;
    QTest::newRow("number then text") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
    QTest::newRow("fraction") << "2.75 s" << 2.75;
    QTest::newRow("negative") << "-17" << -17.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1e3x" << 1000.0;
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex beyond 64 bits") << "&H10000000000000000" << 18446744073709551616.0;
    QTest::newRow("last 8 of a log line") << "    3661 " << 3661.0;
}

void CommonVbFormat::val() {
    QFETCH(QString, text);
    QTEST(vb::Val(text), "value");
}

void CommonVbFormat::numberItem_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("item");
    QTest::newRow("one") << qint64(1) << " 1 ";
    QTest::newRow("zero") << qint64(0) << " 0 ";
    QTest::newRow("negative") << qint64(-25) << "-25 ";
    QTest::newRow("large") << qint64(3661) << " 3661 ";
}

void CommonVbFormat::numberItem() {
    QFETCH(qint64, n);
    QTEST(vb::numberItem(n), "item");
}

void CommonVbFormat::usageLogLine() {
    // Session 7, 14/03/26 09:26:53 to 10:27:54, 3661 seconds: the fields at columns 1, 15, 43, 71.
    const QString line = vb::printZones(
        {vb::numberItem(7), "14/03/26 09:26:53", "14/03/26 10:27:54", vb::numberItem(3661)});
    const QString expected = QStringLiteral(" 7 ") + QString(11, u' ') +
                             QStringLiteral("14/03/26 09:26:53") + QString(11, u' ') +
                             QStringLiteral("14/03/26 10:27:54") + QString(11, u' ') +
                             QStringLiteral(" 3661 ");
    QCOMPARE(line, expected);
    QCOMPARE(line.indexOf("14/03/26 09"), 14);
    QCOMPARE(line.indexOf("14/03/26 10"), 42);
    QCOMPARE(line.indexOf(" 3661 "), 70);
}

void CommonVbFormat::printZones_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("line");
    QTest::newRow("one item") << QStringList{"abc"} << "abc";
    QTest::newRow("item ends a zone") << QStringList{"12345678901234", "x"} << "12345678901234x";
    QTest::newRow("item one past a zone")
        << QStringList{"123456789012345", "x"} << "123456789012345" + QString(13, u' ') + "x";
    QTest::newRow("empty item keeps its zone") << QStringList{"", "x"} << QString(14, u' ') + "x";
    QTest::newRow("28-character text") << QStringList{"a", QString(28, u'd'), "e"}
                                       << "a" + QString(13, u' ') + QString(28, u'd') + "e";
}

void CommonVbFormat::printZones() {
    QFETCH(QStringList, items);
    QTEST(vb::printZones(items), "line");
}

void CommonVbFormat::patterns_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("fourDigits");
    QTest::addColumn<QString>("twoDigits");
    QTest::newRow("0") << qint64(0) << "0000"
                       << "00";
    QTest::newRow("7") << qint64(7) << "0007"
                       << "07";
    QTest::newRow("42") << qint64(42) << "0042"
                        << "42";
    QTest::newRow("123") << qint64(123) << "0123"
                         << "123";
    QTest::newRow("12345") << qint64(12345) << "12345"
                           << "12345";
}

void CommonVbFormat::patterns() {
    QFETCH(qint64, n);
    QTEST(vb::format000Hash(n), "fourDigits");
    QTEST(vb::format0Hash(n), "twoDigits");
}

void CommonVbFormat::hashes_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("0.4") << 0.4 << "";
    QTest::newRow("0.6") << 0.6 << "1";
    QTest::newRow("half up") << 2.5 << "3";
    QTest::newRow("milliseconds") << 1234.49 << "1234";
    QTest::newRow("more than six digits") << 12345678.0 << "12345678";
}

void CommonVbFormat::hashes() {
    QFETCH(double, value);
    QTEST(vb::formatHashes(value), "text");
}

void CommonVbFormat::inputItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("leading blanks dropped") << "   abc" << QStringList{"abc"};
    QTest::newRow("comma ends") << "a,b , c" << QStringList{"a", "b", "c"};
    QTest::newRow("quotes removed") << "\"x, y\",z" << QStringList{"x, y", "z"};
    QTest::newRow("quoted keeps blanks") << "\"  padded  \"" << QStringList{"  padded  "};
    QTest::newRow("trailing blanks dropped") << "abc   \r\ndef" << QStringList{"abc", "def"};
    QTest::newRow("lines") << "one\r\ntwo\r\n" << QStringList{"one", "two"};
    QTest::newRow("empty items") << ",\r\n" << QStringList{"", ""};
}

void CommonVbFormat::inputItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    vb::InputReader reader(text);
    QStringList read;
    while (!reader.atEnd())
        read.append(reader.readItem());
    QCOMPARE(read, items);
}

void CommonVbFormat::usageLogFields() {
    const QString first = vb::printZones(
        {vb::numberItem(1), "01/03/26 08:00:00", "01/03/26 09:00:00", vb::numberItem(3600)});
    const QString second = vb::printZones(
        {vb::numberItem(2), "02/03/26 08:00:00", "02/03/26 08:01:00", vb::numberItem(60)});
    vb::InputReader reader(first + "\r\n" + second + "\r\n");

    QCOMPARE(reader.readNumber(), 1.0);
    const QString rest = reader.readRestOfLine();
    QVERIFY(rest.startsWith("01/03/26 08:00:00"));
    QCOMPARE(vb::Val(rest.right(8)), 3600.0);

    QCOMPARE(reader.readNumber(), 2.0);
    QVERIFY(reader.readRestOfLine().startsWith("02/03/26 08:00:00"));
    QVERIFY(reader.atEnd());
}

QTEST_APPLESS_MAIN(CommonVbFormat)
#include "common_vbformat.moc"
