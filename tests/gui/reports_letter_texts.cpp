#include "reports/HeaderFile.h"
#include "reports_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <sys/stat.h>

// The letter texts as the librarian keeps them: what Headers.txt may be, the code page's every
// character, texts kept exactly, and the member's data shown as typed.
class ReportsLetterTextsTest : public QObject {
    Q_OBJECT
    ReportsFixture f;

    QString sharedTexts() const { return f.env.appFolder() + "/shared-texts.txt"; }

    // What stands under a name, and under what a link names.
    static QString entryOf(const QString& path) {
        const QFileInfo info(path);
        if (info.isSymLink())
            return "link to " + info.symLinkTarget() + ": " + entryOf(info.symLinkTarget());
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "nothing";
        if (S_ISFIFO(st.st_mode)) return "FIFO";
        if (S_ISDIR(st.st_mode)) return "folder";
        return QString("file of %1 bytes").arg(st.st_size);
    }

    static QByteArray ansiLines(const QList<QByteArray>& lines) {
        QByteArray bytes;
        for (const QByteArray& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    void paste(int box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        if (box == reports::headers::BodyText) {
            f.body()->selectAll();
            f.body()->paste();
        } else {
            f.box(box)->selectAll();
            f.box(box)->paste();
        }
    }

private slots:
    void init() {
        QFile::remove(f.headersFile());
        QDir(f.headersFile()).removeRecursively();
        QFile::remove(sharedTexts());
        QDir(f.dataFolder()).removeRecursively();
    }
    void cleanup() {
        f.close();
        QFile::remove(f.headersFile());
        QDir(f.headersFile()).removeRecursively();
    }

    // Only a regular file (links followed) of at most 1 MiB is read; anything else gets the
    // default texts, a line on the diagnostic output, and is left as it is.
    void oddHeadersFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("link to /dev/zero") << "zero" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("over 1 MiB (sparse)") << "large" << false;
        QTest::newRow("dangling link") << "dangling" << false;
        QTest::newRow("link to a good file") << "link" << true;
        QTest::newRow("exactly 1 MiB") << "limit" << true;
    }
    void oddHeadersFiles() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        const QString path = f.headersFile();
        const QByteArray texts = ansiLines({LibraryTexts().join("\r\n").toLatin1()});
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (kind == "zero") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "large" || kind == "limit") {
            writeBytes(path, texts);
            QFile file(path);
            QVERIFY(file.resize(reports::headers::MaxFileSize + (kind == "large" ? 1 : 0)));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(f.env.appFolder() + "/gone.txt", path));
        } else {
            writeBytes(sharedTexts(), texts);
            QVERIFY(QFile::link(sharedTexts(), path));
        }
        const QString before = entryOf(path);
        const QRegularExpression refused("^The letter texts were not read from " +
                                         QRegularExpression::escape(path));
        if (read)
            QTest::failOnWarning(refused);
        else
            QTest::ignoreMessage(QtWarningMsg, refused);

        f.open();
        QCOMPARE(f.messageTexts(), QStringList());
        const QStringList expected =
            read ? LibraryTexts() : reports::headers::defaults(QDate(2026, 3, 14));
        for (int i = 0; i < reports::headers::TextCount; ++i)
            if (i != reports::headers::DateLine) QCOMPARE(f.letterText(i), expected[i]);
        QCOMPARE(entryOf(path), before);
    }

    // Every byte of the code page is read as its character and written back as that byte,
    // the five bytes it leaves undefined included.
    void headersRoundTrip() {
        const QList<QByteArray> lines = {"L'HA\x9F-LES-ROSES",
                                         "\x81\x8D\x8F\x90\x9D between",
                                         "\x80\x8A\x9C\xA0\xFF",
                                         "Phone",
                                         "Email",
                                         "Ref. No.: ",
                                         "Dated: 01 January 2020",
                                         "SUBJECT",
                                         "Yours truly,",
                                         "Library Incharge",
                                         "Eastmoor",
                                         "Dear Sir,",
                                         "Body \x9F\x81"};
        writeBytes(f.headersFile(), ansiLines(lines));
        f.open();
        QCOMPARE(f.letterText(0), QString::fromUtf8("L'HAŸ-LES-ROSES"));
        QCOMPARE(f.letterText(1), QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D between"));
        QCOMPARE(f.letterText(2), QString::fromUtf8("€Šœ\u00A0ÿ"));
        f.click("SetDefault");
        QCOMPARE(f.messageTexts(),
                 QStringList({"Default Headers/ Texts in BLUE are saved successfully."}));
        QList<QByteArray> saved = lines;
        saved[6] = "Dated: 14, March 2026";
        QCOMPARE(TestEnvironment::fileBytes(f.headersFile()), ansiLines(saved));
    }

    // Characters the code page cannot hold: saved as "?", and the librarian is told, as by
    // every other save.
    void setDefaultTellsOfLostCharacters() {
        f.writeHeaders(LibraryTexts());
        f.open();
        f.box(2)->setText(QString::fromUtf8("ul. Łódzka 5"));
        f.click("SetDefault");
        QCOMPARE(f.messageTexts(),
                 QStringList({textfiles::lostCharactersMessage(f.headersFile()),
                              "Default Headers/ Texts in BLUE are saved successfully."}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(textfiles::readLines(f.headersFile()).value(2), QString::fromUtf8("ul. ?ódzka 5"));
    }

    // Texts kept exactly through the boxes, Set Default Texts and the next start: no line
    // break in a one-line box, the body's no-break space, a line beyond 32,767 characters.
    void textsKeptExactly_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("pasted"); // else it comes from Headers.txt
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        QTest::newRow("two-line address pasted") << 2 << true << "12 Mill Road\r\nMillbrook"
                                                 << "12 Mill Road Millbrook";
        QTest::newRow("line ends pasted in the signatory's address")
            << 10 << true << "\nTechnical Library,\nEastmoor\n"
            << "Technical Library, Eastmoor";
        QTest::newRow("no-break space typed in the body")
            << 12 << true << QString::fromUtf8("Return by 5\u00A0May.")
            << QString::fromUtf8("Return by 5\u00A0May.");
        QTest::newRow("no-break space of the file's body")
            << 12 << false << QString::fromUtf8("Kindly\u00A0return.")
            << QString::fromUtf8("Kindly\u00A0return.");
        const QString longLine = QString(40000, u'x') + "end";
        QTest::newRow("a line of 40,003 characters") << 0 << false << longLine << longLine;
    }
    void textsKeptExactly() {
        QFETCH(int, box);
        QFETCH(bool, pasted);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        QStringList texts = LibraryTexts();
        if (!pasted) texts[box] = entered;
        f.writeHeaders(texts);
        f.open();
        if (pasted) paste(box, entered);
        texts[box] = kept;
        texts[reports::headers::DateLine] = "Dated: 14, March 2026";
        QCOMPARE(f.letterText(box), kept);
        f.click("SetDefault");
        QCOMPARE(f.messageTexts(),
                 QStringList({"Default Headers/ Texts in BLUE are saved successfully."}));
        QCOMPARE(textfiles::readLines(f.headersFile()), texts);
        f.start();
        for (int i = 0; i < reports::headers::TextCount; ++i)
            QCOMPARE(f.letterText(i), texts[i]);
    }

    // A member's name and address are shown as typed, never as markup.
    void memberShownAsTyped() {
        f.env.clearTables();
        f.env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address) VALUES "
                   "('A1', '<b>Ann</b> &amp; Co', '<i>Flat 2</i><br>Pier &lt;3&gt;');");
        f.writeHeaders(LibraryTexts());
        f.start();
        for (const char* name : {"Label2", "Label3"}) {
            QLabel* label = f.get<QLabel>(name);
            // The room it takes is that of the text as typed, not of "Ann & Co" in bold.
            QVERIFY2(label->sizeHint().width() >=
                         label->fontMetrics().horizontalAdvance(label->text()),
                     name);
        }
        QCOMPARE(f.label("Label2"), QString("<b>Ann</b> &amp; Co (A1)"));
        QCOMPARE(f.label("Label3"), QString("<i>Flat 2</i><br>Pier &lt;3&gt;"));
    }

    // The member list's width does not come from measuring the names: a very long one does
    // not widen it.
    void memberListWidthIgnoresNames() {
        f.writeHeaders(LibraryTexts());
        f.open();
        const QSize usual = f.combo(5)->sizeHint();
        f.env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address) VALUES "
                   "('L1', '" +
                   QString(300, u'L') + "', 'Long Lane');");
        f.start();
        QCOMPARE(f.combo(5)->count(), 8);
        QCOMPARE(f.combo(5)->sizeHint(), usual);
    }
};

QTEST_MAIN(ReportsLetterTextsTest)
#include "reports_letter_texts.moc"
