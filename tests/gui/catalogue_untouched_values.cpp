// An edit changes only what the librarian changed: dates left as shown keep their stored value,
// long texts are stored whole, a Document ID keeps its length when raised to upper case.
#include "catalogue_fixture.h"

class CatalogueUntouchedValuesTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    QStringList row(int recordNo) {
        const QList<QStringList> rows =
            f.env.rows(QString("SELECT * FROM Libenm WHERE Record_No = %1").arg(recordNo));
        return rows.isEmpty() ? QStringList() : rows.first();
    }
    void show(int position) { f.get<QLineEdit>("Text2")->setText(QString::number(position)); }
    void beginEditing() {
        f.click("EditRecord");
        auto* box = f.get<QLineEdit>("Text6");
        box->setText("pelmo");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.button("EditRecord")->text(), QString("Update"));
    }
    void update() {
        f.click("EditRecord");
        QCOMPARE(f.env.messages.shown.last().text,
                 QString("Selected Record updated successfully."));
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void datesLeftAsShownAreKept_data() {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("shownRecorded");
        QTest::newRow("no publication date") << QString() << "2005-01-20"
                                             << "20/01/05";
        QTest::newRow("no recorded date") << "1999-03-01" << QString() << "";
        QTest::newRow("no dates at all") << QString() << QString() << "";
        QTest::newRow("recorded before 1930") << "1999-03-01"
                                              << "1925-02-11"
                                              << "11/02/25";
        QTest::newRow("published before the pickers' years") << "1925-02-01"
                                                             << "1925-02-11"
                                                             << "11/02/25";
    }
    void datesLeftAsShownAreKept() {
        QFETCH(QString, published);
        QFETCH(QString, recorded);
        QFETCH(QString, shownRecorded);
        auto sqlValue = [](const QString& d) { return d.isNull() ? "NULL" : "'" + d + "'"; };
        f.env.exec(QString("UPDATE Libenm SET Date_Published = %1, Date_Recorded = %2 WHERE "
                           "Record_No = 3")
                       .arg(sqlValue(published), sqlValue(recorded)));
        show(3);
        QCOMPARE(f.box(13)->text(), shownRecorded);
        beginEditing();
        f.box(9)->setText("Works Office, Ranchi");
        update();
        const QStringList stored = row(3);
        QCOMPARE(stored.at(9), QString("Works Office, Ranchi"));
        QCOMPARE(stored.at(4), published.isNull() ? QString("<null>") : published);
        QCOMPARE(stored.at(13), recorded.isNull() ? QString("<null>") : recorded);
    }

    void datesChangedAreStored() {
        f.env.exec("UPDATE Libenm SET Date_Published = NULL, Date_Recorded = '1925-02-11' "
                   "WHERE Record_No = 3");
        show(3);
        beginEditing();
        f.combo(3)->setCurrentIndex(1);  // February
        f.combo(4)->setCurrentIndex(11); // 1951
        f.box(13)->setText("11/02/1926");
        update();
        QCOMPARE(row(3).at(4), QString("1951-02-01"));
        QCOMPARE(row(3).at(13), QString("1926-02-11"));
    }

    void longTextsAreStoredWhole_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed into the box") << true;
        QTest::newRow("stored before, another box edited") << false;
    }
    void longTextsAreStoredWhole() {
        QFETCH(bool, typed);
        QString text;
        for (int i = 0; text.size() < 100000; ++i)
            text += QString("word%1 ").arg(i);
        text.truncate(100000);
        if (!typed)
            f.env.exec("UPDATE Libenm SET Title_Descript = '" + text + "' WHERE Record_No = 2");
        show(2);
        beginEditing();
        if (typed)
            f.box(8)->setText(text);
        else
            f.box(9)->setText("Survey Office, Dhanbad");
        QCOMPARE(f.box(8)->text().size(), 100000);
        update();
        QCOMPARE(row(2).at(8).size(), 100000);
        QCOMPARE(row(2).at(8), text);
    }

    void documentIdKeepsItsLength_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sharp s") << QString::fromUtf8("12/straße")
                                 << QString::fromUtf8("12/STRAßE");
        QTest::newRow("Latin with diacritics")
            << QString::fromUtf8("12/øé") << QString::fromUtf8("12/ØÉ");
        QTest::newRow("Greek") << QString::fromUtf8("12/αβγ") << QString::fromUtf8("12/ΑΒΓ");
        QTest::newRow("Cyrillic") << QString::fromUtf8("12/отчёт") << QString::fromUtf8("12/ОТЧЁТ");
        QTest::newRow("ligature") << QString::fromUtf8("12/ﬁ") << QString::fromUtf8("12/ﬁ");
    }
    void documentIdKeepsItsLength() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        show(2);
        beginEditing();
        f.box(1)->setText(typed);
        update();
        QCOMPARE(row(2).at(1), stored);
        QCOMPARE(row(2).at(1).size(), typed.size());
    }
};

QTEST_MAIN(CatalogueUntouchedValuesTest)
#include "catalogue_untouched_values.moc"
