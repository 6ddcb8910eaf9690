#include "common/AppError.h"
#include "common/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class CommonTextFiles : public QObject {
    Q_OBJECT
private slots:
    void init();

    void ansiBytes_data();
    void ansiBytes();
    void readsAnsiBack();
    void codePage_data();
    void codePage();
    void everyByteWrittenBackAsRead();

    void writeLinesEndsEachWithCrLf();
    void replaceLeavesNoTemporaryFile();
    void linkInThePlaceIsReplaced();
    void appendCreatesThenAdds();
    void readLinesLineEnds_data();
    void readLinesLineEnds();

    void failures_data();
    void failures();

private:
    static QByteArray bytesOf(const QString& path);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CommonTextFiles::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QByteArray CommonTextFiles::bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

void CommonTextFiles::ansiBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("e acute, euro, A macron")
        << QString::fromUtf8("é€\u0100") << QByteArray("\xE9\x80\x3F");
    QTest::newRow("ascii") << "Total: 5" << QByteArray("Total: 5");
    QTest::newRow("typographic quotes")
        << QString::fromUtf8("\u201Cx\u201D \u2013") << QByteArray("\x93x\x94 \x96");
    QTest::newRow("outside the plane is one ?")
        << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("Cyrillic") << QString::fromUtf8("Жa") << QByteArray("?a");
}

void CommonTextFiles::ansiBytes() {
    QFETCH(QString, text);
    QTEST(textfiles::toAnsi(text), "bytes");
}

void CommonTextFiles::readsAnsiBack() {
    QCOMPARE(textfiles::fromAnsi(QByteArray("\xE9\x80\x8A\xFF")), QString::fromUtf8("é€Šÿ"));
}

// Both ways: a byte read as its character, the character written as that byte, nothing lost.
void CommonTextFiles::codePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x9F Y diaeresis")
        << QByteArray("L'HA\x9F-LES") << QString::fromUtf8("L'HAŸ-LES");
    QTest::newRow("0x81 undefined") << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("0x8D undefined") << QByteArray("\x8D") << QString(QChar(0x8D));
    QTest::newRow("0x8F undefined") << QByteArray("\x8F") << QString(QChar(0x8F));
    QTest::newRow("0x90 undefined") << QByteArray("\x90") << QString(QChar(0x90));
    QTest::newRow("0x9D undefined") << QByteArray("\x9D") << QString(QChar(0x9D));
    QTest::newRow("0x80 euro, 0x8A S caron, 0x9E z caron")
        << QByteArray("\x80\x8A\x9E") << QString::fromUtf8("€Šž");
    QTest::newRow("0xA0 no-break space, 0xFF y diaeresis")
        << QByteArray("\xA0\xFF") << QString::fromUtf8("\u00A0ÿ");
}

void CommonTextFiles::codePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(textfiles::fromAnsi(bytes), text);
    QCOMPARE(textfiles::toAnsi(text), bytes);
    QVERIFY(textfiles::fitsAnsi(text));
}

void CommonTextFiles::everyByteWrittenBackAsRead() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(textfiles::toAnsi(textfiles::fromAnsi(all)), all);
}

void CommonTextFiles::writeLinesEndsEachWithCrLf() {
    const QString path = m_dir->filePath("LibSets.txt");
    textfiles::writeLines(path, {QString::fromUtf8("Café"), "", "end"});
    QCOMPARE(bytesOf(path), QByteArray("Caf\xE9\r\n\r\nend\r\n"));
    QCOMPARE(textfiles::readLines(path), (QStringList{QString::fromUtf8("Café"), "", "end"}));
}

void CommonTextFiles::replaceLeavesNoTemporaryFile() {
    const QString path = m_dir->filePath("Headers.txt");
    textfiles::writeLines(path, {"first version, longer than the second"});
    textfiles::writeLines(path, {"second"});
    QCOMPARE(bytesOf(path), QByteArray("second\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Headers.txt"});
}

void CommonTextFiles::linkInThePlaceIsReplaced() {
    // A link in the file's place (left by a user or planted) is replaced by the file; whatever
    // it pointed to stays as it was.
    QDir(m_dir->path()).mkdir("lib");
    const QString outside = m_dir->filePath("outside.txt");
    textfiles::writeLines(outside, {"keep me"});
    const QString path = m_dir->filePath("lib/Headers.txt");
    QVERIFY(QFile::link("../outside.txt", path));
    textfiles::writeLines(path, {"letter texts"});
    QCOMPARE(bytesOf(outside), QByteArray("keep me\r\n"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(bytesOf(path), QByteArray("letter texts\r\n"));
    QCOMPARE(QDir(m_dir->filePath("lib")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Headers.txt"});
}

void CommonTextFiles::appendCreatesThenAdds() {
    const QString path = m_dir->filePath("populib.ppl");
    textfiles::appendLine(path, " 1 ");
    textfiles::appendLine(path, " 2 ");
    QCOMPARE(bytesOf(path), QByteArray(" 1 \r\n 2 \r\n"));

    // A log whose last line lost its end: the next session still starts a line of its own.
    QFile open(path);
    QVERIFY(open.open(QIODevice::WriteOnly));
    open.write(" 7 ");
    open.close();
    textfiles::appendLine(path, " 8 ");
    QCOMPARE(bytesOf(path), QByteArray(" 7 \r\n 8 \r\n"));
}

void CommonTextFiles::readLinesLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last line open") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF from another editor") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void CommonTextFiles::readLinesLineEnds() {
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath("in.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QTEST(textfiles::readLines(path), "lines");
}

void CommonTextFiles::failures_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<int>("number");
    QTest::newRow("read missing file") << "read"
                                       << "none.txt" << ErrorCode::FileNotFound;
    QTest::newRow("read in missing folder") << "read"
                                            << "nofolder/a.txt" << ErrorCode::PathNotFound;
    QTest::newRow("read a folder") << "read"
                                   << "sub" << ErrorCode::PathFileAccess;
    QTest::newRow("write in missing folder") << "write"
                                             << "nofolder/a.txt" << ErrorCode::PathNotFound;
    QTest::newRow("write over a folder") << "write"
                                         << "sub" << ErrorCode::PathFileAccess;
    QTest::newRow("append in missing folder") << "append"
                                              << "nofolder/a.txt" << ErrorCode::PathNotFound;
    QTest::newRow("append to a folder") << "append"
                                        << "sub" << ErrorCode::PathFileAccess;
}

void CommonTextFiles::failures() {
    QFETCH(QString, operation);
    QFETCH(QString, relativePath);
    QFETCH(int, number);
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    const QString path = m_dir->filePath(relativePath);
    try {
        if (operation == "read")
            textfiles::readLines(path);
        else if (operation == "write")
            textfiles::writeLines(path, {"x"});
        else
            textfiles::appendLine(path, "x");
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), number);
        QVERIFY(!e.description().isEmpty());
    }
}

QTEST_APPLESS_MAIN(CommonTextFiles)
#include "common_textfiles.moc"
