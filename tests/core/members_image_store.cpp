// Storing member photographs and signatures in memid: real files in a temporary folder, IDs
// compared by the library database's own rule (on the file and on the server).
#include "common/AppContext.h"
#include "members/MemberImages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using memberimages::Kind;
using memberimages::StoreResult;

namespace {

// A file that begins as the kind's pictures do, followed by every byte value many times over,
// so that a copy crosses several read chunks and any change of a byte shows.
QByteArray imageBytes(Kind kind, char fill = 0) {
    QByteArray bytes = kind == Kind::Photograph ? QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)
                                                : QByteArray("GIF89a");
    for (int i = 0; i < 200 * 1024; ++i)
        bytes.append(char((i * 7 + fill) & 0xFF));
    return bytes;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class MembersImageStoreTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    QTemporaryDir dir;
    QString appFolder;
    QString chosenFolder;

    QString memid() const { return appFolder + "/memid"; }
    db::Connection& connection() { return TestEnvironment::libraryOf(*app); }
    memberimages::StoreOutcome
    store(const QString& id, Kind kind, const QString& file,
          const memberimages::OverwriteCheck& check = memberimages::fileIsWritable) {
        return memberimages::store(appFolder, id, kind, file, memberimages::sameIdOf(connection()),
                                   check);
    }
    QString find(const QString& id, Kind kind) {
        return memberimages::find(connection(), appFolder, id, kind);
    }
    QStringList memidFiles() const {
        return QDir(memid()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString chosen(const QString& name, const QByteArray& bytes) {
        const QString path = chosenFolder + "/" + name;
        write(path, bytes);
        return path;
    }

private slots:
    void init() {
        app = env.makeContext();
        appFolder = dir.path() + "/app";
        chosenFolder = dir.path() + "/pictures";
        QDir(appFolder).removeRecursively();
        QDir().mkpath(appFolder);
        QDir().mkpath(chosenFolder);
    }
    void cleanup() { app.reset(); }

    void firstImageCreatesTheFolder_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("photograph") << Kind::Photograph << "E&M-7.jpg";
        QTest::newRow("signature") << Kind::Signature << "E&M-7.gif";
    }
    void firstImageCreatesTheFolder() {
        QFETCH(Kind, kind);
        QFETCH(QString, file);
        QVERIFY(!QDir(memid()).exists());
        const QByteArray bytes = imageBytes(kind);
        const auto outcome = store("E&M-7", kind, chosen("picture", bytes));
        QCOMPARE(outcome.result, StoreResult::Stored);
        QCOMPARE(outcome.path, memid() + "/" + file);
        QCOMPARE(memidFiles(), QStringList{file}); // no temporary file left beside it
        QVERIFY(read(memid() + "/" + file) == bytes);
    }

    void theIdIsUsedAsTyped() {
        const auto outcome =
            store("e&m-8", Kind::Photograph, chosen("p.jpg", imageBytes(Kind::Photograph)));
        QCOMPARE(outcome.result, StoreResult::Stored);
        QCOMPARE(memidFiles(), QStringList{"e&m-8.jpg"});
    }

    void storingAgainReplaces() {
        QDir().mkpath(memid());
        write(memid() + "/E&M-7.gif", imageBytes(Kind::Signature, 1));
        const QByteArray bytes = imageBytes(Kind::Signature, 2);
        const auto outcome = store("E&M-7", Kind::Signature, chosen("s.gif", bytes));
        QCOMPARE(outcome.result, StoreResult::Stored);
        QVERIFY(read(memid() + "/E&M-7.gif") == bytes);
        QCOMPARE(memidFiles(), QStringList{"E&M-7.gif"});
    }

    void anotherLetterCaseReplacesTheExistingFile() {
        QDir().mkpath(memid());
        write(memid() + "/E&M-7.jpg", imageBytes(Kind::Photograph, 1));
        write(memid() + "/E&M-7.gif", imageBytes(Kind::Signature, 1));
        const QByteArray bytes = imageBytes(Kind::Photograph, 3);
        const auto outcome = store("e&m-7", Kind::Photograph, chosen("p.jpg", bytes));
        QCOMPARE(outcome.result, StoreResult::Stored);
        QCOMPARE(outcome.path, memid() + "/E&M-7.jpg");
        QCOMPARE(memidFiles(), (QStringList{"E&M-7.gif", "E&M-7.jpg"}));
        QVERIFY(read(memid() + "/E&M-7.jpg") == bytes);
        QCOMPARE(find("E&m-7", Kind::Photograph), memid() + "/E&M-7.jpg");
    }

    // Tests may run where every file can be written, so the check stands in for the file's
    // permission; it is asked about the existing image only.
    void aProtectedImageStaysAsItWas() {
        QDir().mkpath(memid());
        const QByteArray old = imageBytes(Kind::Photograph, 1);
        write(memid() + "/E&M-7.jpg", old);
        QStringList asked;
        const auto refuse = [&](const QString& path) {
            asked << path;
            return false;
        };
        const auto outcome = store("e&M-7", Kind::Photograph,
                                   chosen("p.jpg", imageBytes(Kind::Photograph, 4)), refuse);
        QCOMPARE(outcome.result, StoreResult::Protected);
        QCOMPARE(asked, QStringList{memid() + "/E&M-7.jpg"});
        QVERIFY(read(memid() + "/E&M-7.jpg") == old);
        QCOMPARE(memidFiles(), QStringList{"E&M-7.jpg"});

        asked.clear();
        QCOMPARE(
            store("E&M-9", Kind::Photograph, chosen("p.jpg", imageBytes(Kind::Photograph)), refuse)
                .result,
            StoreResult::Stored);
        QVERIFY(asked.isEmpty()); // a new image overwrites nothing
    }

    void aReadOnlyImageIsProtected() {
        if (::geteuid() == 0) QSKIP("every file is writable for the superuser");
        QDir().mkpath(memid());
        const QByteArray old = imageBytes(Kind::Signature, 1);
        write(memid() + "/E&M-7.gif", old);
        QFile::setPermissions(memid() + "/E&M-7.gif", QFile::ReadOwner | QFile::ReadUser);
        const auto outcome =
            store("E&M-7", Kind::Signature, chosen("s.gif", imageBytes(Kind::Signature, 5)));
        QCOMPARE(outcome.result, StoreResult::Protected);
        QVERIFY(read(memid() + "/E&M-7.gif") == old);
    }

    void onlyAPictureOfTheKindIsCopied_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text as a photograph") << Kind::Photograph << QByteArray("not a picture");
        QTest::newRow("GIF as a photograph") << Kind::Photograph << imageBytes(Kind::Signature);
        QTest::newRow("JPEG as a signature") << Kind::Signature << imageBytes(Kind::Photograph);
        QTest::newRow("empty file") << Kind::Signature << QByteArray();
        QTest::newRow("GIF header cut short") << Kind::Signature << QByteArray("GIF8");
    }
    void onlyAPictureOfTheKindIsCopied() {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, bytes);
        const QString file = chosen("chosen", bytes);
        QVERIFY(!memberimages::isImageFile(file, kind));
        const auto outcome = store("E&M-7", kind, file);
        QCOMPARE(outcome.result, StoreResult::NotAnImage);
        QVERIFY(!QDir(memid()).exists());
    }

    void aChosenFileThatCannotBeReadIsNoPicture() {
        QVERIFY(!memberimages::isImageFile(chosenFolder + "/gone.jpg", Kind::Photograph));
        QVERIFY(!memberimages::isImageFile(chosenFolder, Kind::Photograph));
        QCOMPARE(store("E&M-7", Kind::Photograph, chosenFolder).result, StoreResult::NotAnImage);
    }

    void picturesOfEachKindAreKnown() {
        QVERIFY(
            memberimages::isImageFile(chosen("p", imageBytes(Kind::Photograph)), Kind::Photograph));
        QVERIFY(memberimages::isImageFile(chosen("g", "GIF87a" + QByteArray(20, 'x')),
                                          Kind::Signature));
    }

    void idsThatCannotNameAFileAreRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("slash") << "../E&M-7";
        QTest::newRow("backslash") << "E&M\\7";
        QTest::newRow("NUL") << QString("E&M") + QChar(0) + "7";
    }
    void idsThatCannotNameAFileAreRefused() {
        QFETCH(QString, id);
        QVERIFY(!memberimages::mayStoreFor(id));
        const auto outcome =
            store(id, Kind::Photograph, chosen("p.jpg", imageBytes(Kind::Photograph)));
        QCOMPARE(outcome.result, StoreResult::UnsafeId);
        QVERIFY(!QDir(memid()).exists());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(appFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The picture of an ID: the file of that exact name, else one whose name the database takes
    // as the same ID; never the picture of an ID it keeps apart.
    void thePictureOfAnId_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("onFile");
        QTest::addColumn<QString>("onServer");
        QTest::newRow("exact name") << QStringList{"éclair.jpg"} << "éclair"
                                    << "éclair.jpg"
                                    << "éclair.jpg";
        QTest::newRow("exact name first") << QStringList{"E&M-7.jpg", "e&m-7.jpg"} << "e&m-7"
                                          << "e&m-7.jpg"
                                          << "e&m-7.jpg";
        // Stored under the ID in upper case, as the old lookup let a librarian type it.
        QTest::newRow("ASCII in upper case") << QStringList{"E&M-2.jpg"} << "e&m-2"
                                             << "E&M-2.jpg"
                                             << "E&M-2.jpg";
        QTest::newRow("ü against Ü") << QStringList{"müller-1.jpg"} << "MÜLLER-1"
                                     << ""
                                     << "müller-1.jpg";
        QTest::newRow("é against É") << QStringList{"ÉCLAIR.jpg"} << "éclair"
                                     << ""
                                     << "ÉCLAIR.jpg";
        QTest::newRow("ß is no SS") << QStringList{"STRASSE.jpg"} << "straße"
                                    << ""
                                    << "";
        QTest::newRow("ﬁ is no FI") << QStringList{"FILE7.jpg"} << "ﬁle7"
                                    << ""
                                    << "";
        QTest::newRow("ı is no I") << QStringList{"IDRIS.jpg"} << "ıdris"
                                   << ""
                                   << "";
        QTest::newRow("ı, the ASCII letters in upper case") << QStringList{"ıDRIS.jpg"} << "ıdris"
                                                            << "ıDRIS.jpg"
                                                            << "ıDRIS.jpg";
        QTest::newRow("the extension in upper case") << QStringList{"E&M-3.JPG"} << "e&m-3"
                                                     << "E&M-3.JPG"
                                                     << "E&M-3.JPG";
        QTest::newRow("a signature is no photograph") << QStringList{"E&M-4.gif"} << "E&M-4"
                                                      << ""
                                                      << "";
    }
    void thePictureOfAnId() {
        QFETCH(QStringList, files);
        QFETCH(QString, id);
        QFETCH(QString, onFile);
        QFETCH(QString, onServer);
        QDir().mkpath(memid());
        for (const QString& name : files)
            write(memid() + "/" + name, imageBytes(Kind::Photograph));
        const QString expected = env.onServer() ? onServer : onFile;
        QCOMPARE(find(id, Kind::Photograph),
                 expected.isEmpty() ? QString() : memid() + "/" + expected);
    }

    // The folder's names are listed once and again only when the folder changed: a picture
    // renamed, removed or added between two lookups is found as the folder now holds it, right
    // after the change and once the listing has settled.
    void aPictureIsFoundAsTheFolderNowHoldsIt() {
        QDir().mkpath(memid());
        const auto settle = [] { QTest::qWait(150); };
        const auto expect = [&](const QString& name) {
            const QString found = find("ABC-1", Kind::Photograph);
            QCOMPARE(found, name.isEmpty() ? QString() : memid() + "/" + name);
        };
        write(memid() + "/Abc-1.jpg", imageBytes(Kind::Photograph));
        settle();
        expect("Abc-1.jpg");
        expect("Abc-1.jpg");
        QVERIFY(QFile::rename(memid() + "/Abc-1.jpg", memid() + "/aBC-1.jpg"));
        expect("aBC-1.jpg");
        settle();
        expect("aBC-1.jpg");
        QVERIFY(QFile::remove(memid() + "/aBC-1.jpg"));
        expect("");
        settle();
        expect("");
        write(memid() + "/abC-1.JPG", imageBytes(Kind::Photograph));
        expect("abC-1.JPG");
        settle();
        write(memid() + "/zz-9.jpg", imageBytes(Kind::Photograph));
        expect("abC-1.JPG");
    }

    // Two IDs, a picture stored for each: one file when the database takes them as one member
    // (the second replaces the first), two otherwise, each ID finding its own.
    void eachMemberGetsItsOwnPicture_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("oneOnFile");
        QTest::addColumn<bool>("oneOnServer");
        QTest::newRow("ASCII, mixed case") << "E&M-5"
                                           << "e&m-5" << true << true;
        QTest::newRow("é and É") << "éclair"
                                 << "ÉCLAIR" << false << true;
        QTest::newRow("ü and Ü") << "müller-1"
                                 << "MÜLLER-1" << false << true;
        QTest::newRow("ß and SS") << "straße"
                                  << "STRASSE" << false << false;
        QTest::newRow("ﬁ and FI") << "ﬁle7"
                                  << "FILE7" << false << false;
        QTest::newRow("ı and I") << "ıdris"
                                 << "IDRIS" << false << false;
    }
    void eachMemberGetsItsOwnPicture() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, oneOnFile);
        QFETCH(bool, oneOnServer);
        const bool one = env.onServer() ? oneOnServer : oneOnFile;
        const QByteArray first = imageBytes(Kind::Photograph, 1);
        const QByteArray second = imageBytes(Kind::Photograph, 2);
        QCOMPARE(store(a, Kind::Photograph, chosen("a.jpg", first)).result, StoreResult::Stored);
        QCOMPARE(store(b, Kind::Photograph, chosen("b.jpg", second)).result, StoreResult::Stored);
        QStringList expected{a + ".jpg"};
        if (!one) expected << b + ".jpg";
        expected.sort();
        QCOMPARE(memidFiles(), expected);
        QVERIFY(read(find(a, Kind::Photograph)) == (one ? second : first));
        QVERIFY(read(find(b, Kind::Photograph)) == second);
    }

    // A symbolic link in memid under the image's name is replaced by the image; what it points
    // to is neither written nor made.
    void aLinkInTheFolderIsReplaced_data() {
        QTest::addColumn<bool>("pointsToAFile");
        QTest::newRow("to a file outside") << true;
        QTest::newRow("to nothing") << false;
    }
    void aLinkInTheFolderIsReplaced() {
        QFETCH(bool, pointsToAFile);
        QDir().mkpath(memid());
        const QString outside = appFolder + "/outside.txt";
        if (pointsToAFile) write(outside, "kept as it was");
        const QString link = memid() + "/E&M-7.jpg";
        QCOMPARE(::symlink("../outside.txt", QFile::encodeName(link).constData()), 0);
        const QByteArray bytes = imageBytes(Kind::Photograph);
        QCOMPARE(store("E&M-7", Kind::Photograph, chosen("p.jpg", bytes)).result,
                 StoreResult::Stored);
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(read(link) == bytes);
        if (pointsToAFile)
            QCOMPARE(read(outside), QByteArray("kept as it was"));
        else
            QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(memidFiles(), QStringList{"E&M-7.jpg"});
    }

    // A file beyond the largest picture is not copied (a sparse file: no disk is used).
    void aFileTooLargeIsNotCopied() {
        const QString file = chosen("big.jpg", imageBytes(Kind::Photograph));
        QVERIFY(QFile::resize(file, memberimages::MaxBytes + 1));
        QVERIFY(!memberimages::isImageFile(file, Kind::Photograph));
        QCOMPARE(store("E&M-7", Kind::Photograph, file).result, StoreResult::NotAnImage);
        QVERIFY(!QDir(memid()).exists());
    }

    void dotsInsideAnIdAreAllowed() {
        QVERIFY(memberimages::mayStoreFor("E.M..7"));
        QCOMPARE(
            store("E.M..7", Kind::Signature, chosen("s.gif", imageBytes(Kind::Signature))).result,
            StoreResult::Stored);
        QCOMPARE(memidFiles(), QStringList{"E.M..7.gif"});
    }
};

QTEST_GUILESS_MAIN(MembersImageStoreTest)
#include "members_image_store.moc"
