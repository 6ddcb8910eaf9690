// What the windows say when the database refuses a statement: the message form the window
// uses, its technical detail cut to a few short lines, so the box stays readable.
#include "catalogue/NewEntry.h"
#include "catalogue_fixture.h"

namespace {

// A refusal whose description runs to many long lines.
QString longReason() {
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QString("reason line %1 ").arg(i).repeated(30);
    return lines.join("\n");
}

int lineCount(const QString& text) {
    return int(text.split("\r\n").size());
}

int longestLine(const QString& text) {
    int longest = 0;
    for (const QString& line : text.split("\r\n"))
        longest = qMax(longest, int(line.size()));
    return longest;
}

} // namespace

class CatalogueRefusalsTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    void refuse(const char* event) {
        f.env.exec(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON Libenm BEGIN SELECT "
                           "RAISE(ABORT, '%2'); END")
                       .arg(event, longReason()));
    }

private slots:
    void init() { f.open(); }
    void cleanup() {
        f.close();
        f.env.exec("DROP TRIGGER IF EXISTS refuse_UPDATE");
        f.env.exec("DROP TRIGGER IF EXISTS refuse_INSERT");
        f.env.exec("DROP TABLE IF EXISTS Kept");
    }

    void refusedEdit() {
        refuse("UPDATE");
        f.get<QLineEdit>("Text2")->setText("2");
        f.click("EditRecord");
        f.get<QLineEdit>("Text6")->setText("pelmo");
        QTest::keyClick(f.get<QLineEdit>("Text6"), Qt::Key_Return);
        f.box(9)->setText("Survey Office, Dhanbad");
        f.env.messages.shown.clear();
        f.click("EditRecord");
        QCOMPARE(f.env.messages.shown.size(), 1);
        const QString text = f.env.messages.shown[0].text;
        QVERIFY(text.section("\r\n", 0, 0).toLongLong() != 0); // the number, then the words
        QVERIFY(text.contains("reason line 1"));
        QVERIFY2(lineCount(text) <= 5, qPrintable(text));
        QVERIFY2(longestLine(text) <= 170, qPrintable(text));
        QCOMPARE(f.button("EditRecord")->text(), QString("Update")); // still editing
    }

    void refusedSearch() {
        f.env.exec("ALTER TABLE Libenm RENAME TO Kept");
        QStringList words;
        for (int i = 0; i < 1000; ++i)
            words << QString("word%1").arg(i);
        f.get<QLineEdit>("Text33")->setText(words.join(" "));
        f.env.messages.shown.clear();
        f.click("Find");
        f.env.exec("ALTER TABLE Kept RENAME TO Libenm");
        QCOMPARE(f.env.messages.shown.size(), 1);
        const QString text = f.env.messages.shown[0].text;
        QVERIFY(text.startsWith("The search could not be run.\r\n"));
        QVERIFY2(lineCount(text) <= 5, qPrintable(text.left(3000)));
        QVERIFY2(longestLine(text) <= 170, qPrintable(text.left(3000)));
    }
};

QTEST_MAIN(CatalogueRefusalsTest)
#include "catalogue_refusals.moc"
