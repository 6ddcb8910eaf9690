// The catalogue window's controls are named for assistive technology by their captions, in
// each state that shows more of them, and the keyboard goes down the record as it reads.
#include "catalogue_fixture.h"
#include "support/Accessibility.h"

#include <QAccessible>

class CatalogueAccessibilityTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void boxesAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Document ID") << "Text1_1"
                                     << "Document ID";
        QTest::newRow("Title Description") << "Text1_8"
                                           << "Title Description";
        QTest::newRow("Remarks") << "Text1_16"
                                 << "Remarks";
        QTest::newRow("search text") << "Text33"
                                     << "FOR THE STRING";
        QTest::newRow("edit password") << "Text6"
                                       << "Enter Current Password";
        QTest::newRow("delete password") << "Text5"
                                         << "Enter Password";
    }
    void boxesAreNamedByTheirCaptions() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(accessibility::nameOf(f.get<QWidget>(control)), name);
    }

    // A drop-down list reads its choice as its name here; its caption is its label.
    void pickersAreLabelledByTheirCaptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Published in") << "Combo3"
                                      << "Published in";
        QTest::newRow("Date of Issue") << "Combo1"
                                       << "Date of Issue";
        QTest::newRow("search field") << "Combo5"
                                      << "IN";
        QTest::newRow("period start") << "Combo7"
                                      << "BETWEEN";
    }
    void pickersAreLabelledByTheirCaptions() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.get<QWidget>(control));
        QVERIFY(a);
        QStringList labels;
        for (const auto& relation : a->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        // The caption first; a titled frame around it adds its title after it.
        QVERIFY2(labels.value(0) == caption, qPrintable(labels.join(" / ")));
    }

    void everyStateIsNamed_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("browsing") << "";
        QTest::newRow("result list") << "Find";
        QTest::newRow("date search") << "Date";
    }
    void everyStateIsNamed() {
        QFETCH(QString, state);
        if (state == "Find") {
            f.get<QLineEdit>("Text33")->setText("Coal");
            f.selectColumn("Publisher");
            f.click("Find");
            QVERIFY(f.list()->isVisible());
        } else if (state == "Date") {
            f.selectColumn("Date_Published");
            QVERIFY(f.get<QWidget>("Frame8")->isVisible());
        }
        const QStringList unnamed = accessibility::unnamedControls(f.window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    void keyboardFollowsTheRecord() {
        const QStringList order = {"Text1_3", "Combo3", "Combo4", "Text1_5"};
        for (int i = 1; i < order.size(); ++i)
            QCOMPARE(f.get<QWidget>(order[i - 1])->nextInFocusChain()->objectName(), order[i]);
        QCOMPARE(f.get<QWidget>("Text1_15")->nextInFocusChain()->objectName(), QString("Combo1"));
        QCOMPARE(f.get<QWidget>("Combo2")->nextInFocusChain()->objectName(), QString("Text1_16"));
    }
};

QTEST_MAIN(CatalogueAccessibilityTest)
#include "catalogue_accessibility.moc"
