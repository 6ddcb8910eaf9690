#include "catalogue/PresetFile.h"
#include "common/AppError.h"
#include "common/TextFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace presetfile;

namespace {

// The file the presets window writes for these list boxes, with slots "s0".."s14" and prefix "PFX".
QString fileText(const QString& classBox, const QString& typeBox) {
    PresetBoxes boxes;
    for (int slot = 0; slot < 15; ++slot)
        boxes.values << QString("s%1").arg(slot);
    boxes.prefix = "PFX";
    boxes.classText = classBox;
    boxes.typeText = typeBox;
    return fileLines(boxes).join("\r\n") + "\r\n";
}

QStringList numbered(const QString& stem, int count) {
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << stem + QString::number(i);
    return entries;
}

} // namespace

class PresetsFileTest : public QObject {
    Q_OBJECT
    TestEnvironment env{TestEnvironment::Options{false, false}};

private slots:
    void firstRunFileIsByteForByte() {
        const QString path = env.appFolder() + "/LibSets.txt";
        writeFile(path, initialBoxes());
        QCOMPARE(TestEnvironment::fileBytes(path),
                 TestEnvironment::golden("presets_first_run_LibSets.txt"));
    }

    void firstRunFileReadsBackAsTheInitialValues() {
        const PresetReading r = parseText(
            textfiles::fromAnsi(TestEnvironment::golden("presets_first_run_LibSets.txt")));
        QVERIFY(r.complete());
        QCOMPARE(r.values, initialBoxes().values);
        QCOMPARE(r.prefix, QString("7EM"));
        QCOMPARE(r.classes, numbered("Class", 6) << QString());
        QCOMPARE(r.types, numbered("Type", 6) << QString());
        QCOMPARE(countCaption(r.classes.size()), QString("(6)"));
        QCOMPARE(listText(r.classes), initialBoxes().classText);
    }

    // A slot or prefix that holds a line break (however it got there) is written on one line,
    // so every later slot reads back in its own place.
    void slotsStayOnOneLine_data() {
        QTest::addColumn<int>("slot"); // 15: the prefix
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("LF at the end") << 14 << "R7/Lib/E&M/\n"
                                       << "R7/Lib/E&M/";
        QTest::newRow("CR LF inside") << 5 << "Lower\r\nSaxony"
                                      << "Lower Saxony";
        QTest::newRow("lone CRs") << 0 << "\r1.00\r\r"
                                  << "1.00";
        QTest::newRow("prefix") << 15 << "7\nEM"
                                << "7 EM";
    }
    void slotsStayOnOneLine() {
        QFETCH(int, slot);
        QFETCH(QString, text);
        QFETCH(QString, written);
        PresetBoxes boxes = initialBoxes();
        if (slot == 15)
            boxes.prefix = text;
        else
            boxes.values[slot] = text;
        const PresetReading r = parseText(fileLines(boxes).join("\r\n") + "\r\n");
        QVERIFY(r.complete());
        QCOMPARE(slot == 15 ? r.prefix : r.values.value(slot), written);
        for (int other = 0; other < 15; ++other)
            if (other != slot) QCOMPARE(r.values.value(other), initialBoxes().values.value(other));
        if (slot != 15) QCOMPARE(r.prefix, QString("7EM"));
        QCOMPARE(r.classes, numbered("Class", 6) << QString());
    }

    // Lists are read as data items, not as lines (the box text as typed, lines joined by "\n").
    void listEntries_data() {
        QTest::addColumn<QString>("classBox");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("one per line") << "Book\nReport\n" << QStringList{"Book", "Report", ""};
        QTest::newRow("no final line break") << "Book\nReport" << QStringList{"Book", "Report"};
        QTest::newRow("comma ends an entry") << "Book, Flat File\n"
                                             << QStringList{"Book", "Flat File", ""};
        QTest::newRow("leading blanks dropped") << "   Book\n  Report\n"
                                                << QStringList{"Book", "Report", ""};
        QTest::newRow("quotes removed") << "\"Cover File\"\n" << QStringList{"Cover File", ""};
        QTest::newRow("quoted comma stays") << "\"Book, bound\"\n"
                                            << QStringList{"Book, bound", ""};
        QTest::newRow("empty line, empty entry") << "A\n\nB\n" << QStringList{"A", "", "B", ""};
        QTest::newRow("box emptied") << "" << QStringList{""};
        QTest::newRow("end marker as a class") << "Velk End\n" << QStringList{"Velk End", ""};
    }
    void listEntries() {
        QFETCH(QString, classBox);
        QFETCH(QStringList, classes);
        const PresetReading r = parseText(fileText(classBox, "T"));
        QVERIFY(r.complete());
        QCOMPARE(r.classes, classes);
        QCOMPARE(r.types, QStringList{"T"});
        QCOMPARE(r.prefix, QString("PFX"));
    }

    void emptiedClassBoxCountsZero() {
        const PresetReading r = parseText(fileText("", ""));
        QCOMPARE(countCaption(r.classes.size()), QString("(0)"));
        // A hand-made file whose class list ends at once.
        const PresetReading none =
            parseText(fileText("", "").replace("\r\n\r\nVelk Break", "\r\nVelk Break"));
        QVERIFY(none.complete());
        QCOMPARE(none.classes, QStringList());
        QCOMPARE(countCaption(none.classes.size()), QString("(0)"));
    }

    // A file cut short: what was read is kept, the rest of the program's values stay as they were.
    void cutShort_data() {
        QTest::addColumn<int>("keepLines");
        QTest::addColumn<int>("slotsRead");
        QTest::addColumn<bool>("hasPrefix");
        QTest::addColumn<QStringList>("classesAfter");
        QTest::addColumn<QStringList>("typesAfter");
        const QStringList oldClasses{"OldC1", "OldC2", "OldC3", ""};
        const QStringList oldTypes{"OldT1", ""};
        QTest::newRow("empty file") << 0 << 0 << false << oldClasses << oldTypes;
        QTest::newRow("ten preset lines") << 10 << 10 << false << oldClasses << oldTypes;
        QTest::newRow("no prefix line") << 15 << 15 << false << oldClasses << oldTypes;
        QTest::newRow("prefix, no lists") << 16 << 15 << true << oldClasses << oldTypes;
        QTest::newRow("two classes, no break")
            << 18 << 15 << true << QStringList{"NewC1", "NewC2", "OldC3", ""} << oldTypes;
        QTest::newRow("types without end")
            << 22 << 15 << true << QStringList{"NewC1", "NewC2", "NewC3", ""}
            << QStringList{"NewT1", ""};
    }
    void cutShort() {
        QFETCH(int, keepLines);
        QFETCH(int, slotsRead);
        QFETCH(bool, hasPrefix);
        QFETCH(QStringList, classesAfter);
        QFETCH(QStringList, typesAfter);
        QStringList lines = fileText("NewC1\nNewC2\nNewC3\n", "NewT1\nNewT2\n").split("\r\n");
        const QString text = lines.mid(0, keepLines).join("\r\n");

        const PresetReading r = parseText(text);
        QVERIFY(!r.complete());
        QCOMPARE(r.values.size(), slotsRead);
        QCOMPARE(r.hasPrefix, hasPrefix);

        auto app = env.makeContext();
        app->PresetValues = QStringList(16, "old");
        app->DocIdPrefix = "OLD";
        app->DocumentClasses = QStringList{"OldC1", "OldC2", "OldC3", ""};
        app->DocumentTypes = QStringList{"OldT1", ""};
        applyReading(r, *app);
        for (int slot = 0; slot < 15; ++slot) {
            const QString expected = slot < slotsRead ? QString("s%1").arg(slot) : QString("old");
            QCOMPARE(app->PresetValues[slot], slot == 1 && hasPrefix ? QString("PFX") : expected);
        }
        QCOMPARE(app->DocIdPrefix, hasPrefix ? QString("PFX") : QString("OLD"));
        QCOMPARE(app->DocumentClasses, classesAfter);
        QCOMPARE(app->DocumentTypes, typesAfter);
    }

    void completeReadingReplacesEverything() {
        auto app = env.makeContext();
        app->DocumentClasses = numbered("Old", 9);
        applyReading(parseText(fileText("A\n", "T\n")), *app);
        QCOMPARE(app->PresetValues[0], QString("s0"));
        QCOMPARE(app->PresetValues[1], QString("PFX"));
        QCOMPARE(app->PresetValues[14], QString("s14"));
        QCOMPARE(app->DocumentClasses, (QStringList{"A", ""}));
        QCOMPARE(app->DocumentTypes, (QStringList{"T", ""}));
    }

    // A list holds at most 51 entries: the first 51 are kept and the next list is still read.
    void overlongList_data() {
        QTest::addColumn<int>("classCount");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("tooMany");
        QTest::newRow("50 and the empty one") << 50 << 51 << false;
        QTest::newRow("51 and the empty one") << 51 << 51 << true;
        QTest::newRow("200") << 200 << 51 << true;
    }
    void overlongList() {
        QFETCH(int, classCount);
        QFETCH(int, kept);
        QFETCH(bool, tooMany);
        const QString classes = numbered("C", classCount).join("\n") + "\n";
        const PresetReading r = parseText(fileText(classes, "T\n"));
        QVERIFY(r.complete());
        QCOMPARE(r.classes.size(), kept);
        QCOMPARE(r.classes.first(), QString("C1"));
        QCOMPARE(r.tooManyClasses, tooMany);
        QVERIFY(!r.tooManyTypes);
        QCOMPARE(r.types, (QStringList{"T", ""}));
    }

    void linesAfterTheEndAreIgnored() {
        const PresetReading r = parseText(fileText("A", "T") + "extra\r\nVelk End\r\nmore\r\n");
        QVERIFY(r.complete());
        QCOMPARE(r.types, QStringList{"T"});
    }

    void prefixIsCutToFive() {
        QCOMPARE(cutPrefix("ABCDEFGH"), QString("ABCDE"));
        QCOMPARE(cutPrefix("ABCDE"), QString("ABCDE"));
        QCOMPARE(cutPrefix("AB"), QString("AB"));
    }

    // Only a missing file is written afresh; anything else in its place is another failure.
    void readFailures_data() {
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << false << int(ErrorCode::FileNotFound);
        QTest::newRow("a folder of that name") << true << int(ErrorCode::PathFileAccess);
    }
    void readFailures() {
        QFETCH(bool, folderInPlace);
        QFETCH(int, error);
        const QString path = env.appFolder() + "/LibSets.txt";
        QFile::remove(path);
        if (folderInPlace) QVERIFY(QDir().mkdir(path));
        try {
            readFile(path);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), error);
        }
        if (folderInPlace) QVERIFY(QDir().rmdir(path));
    }
};

QTEST_GUILESS_MAIN(PresetsFileTest)
#include "presets_file.moc"
