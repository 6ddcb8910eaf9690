// Two desks on one server library: a picture stored in the member window of one desk is shown by
// the issue desk of another, whose own memid/ is empty; a desk's own memid/ pictures of members
// the library database lacks go up at its first picture on the server, once.
#include "app/Desk.h"
#include "app/Startup.h"
#include "circulation/frmIssued.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/Dates.h"
#include "common/Navigation.h"
#include "members/NewUser.h"
#include "shell/Main.h"
#include "support/TestEnvironment.h"
#include "support/TestPictures.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

using testpictures::gifBytes;
using testpictures::jpegBytes;

TestEnvironment::Options onTheServer() {
    TestEnvironment::Options options;
    options.server = true;
    return options;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

struct View {
    const char* store;  // the member window's button
    const char* action; // the issue desk's view
    const char* frame;
    const char* picture;
    const char* kind; // as the table names it
};
const View Photograph = {"AddPhoto", "PhotoView", "Frame8", "Image6", "photograph"};
const View Signature = {"AddSign", "ViewSign", "Frame7", "Image3", "signature"};

} // namespace

Q_DECLARE_METATYPE(const View*)

class MembersPicturesServerTest : public QObject {
    Q_OBJECT
    TestEnvironment env{onTheServer()};

    // Desk A: the member window, as the librarian opens it from the main window.
    std::unique_ptr<AppContext> appA;
    std::unique_ptr<Desk> deskA;
    NewUser* members = nullptr;
    // Desk B: an issue desk of its own application folder.
    std::unique_ptr<AppContext> appB;
    std::unique_ptr<Desk> deskB;
    frmIssued* issueDesk = nullptr;

    QString folderB() const { return env.home() + "/deskB"; }
    QString chosen(const QString& name, const QByteArray& bytes) {
        const QString path = env.home() + "/pictures/" + name;
        writeFile(path, bytes);
        return path;
    }
    QList<QStringList> table() {
        return env.rows("SELECT User_ID, kind, encode(bytes, 'hex') FROM member_pictures "
                        "ORDER BY 1, 2");
    }
    static QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

    void openDeskA() {
        appA = env.makeContext();
        deskA = std::make_unique<Desk>(*appA);
        Startup(*appA, *deskA).init();
        deskA->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&deskA->main()));
        QTest::mouseClick(deskA->main().findChild<QWidget*>("Image7_0"), Qt::LeftButton);
        members = qobject_cast<NewUser*>(&deskA->window(WindowId::NewUser));
        QVERIFY(members);
        QVERIFY(QTest::qWaitForWindowExposed(members));
        auto* password = members->findChild<QLineEdit*>("Text6");
        QTest::keyClicks(password, "pelmo");
        QTest::keyClick(password, Qt::Key_Return);
    }
    void openDeskB() {
        appB = std::make_unique<AppContext>(
            Services{env.messages, env.files, env.shell, env.clock, env.settings, env.exit},
            "Quirelle", folderB());
        appB->MonthNames = dates::FillMonthNames();
        appB->ResultsFolder = paths::join(env.documentsFolder(), "Quirelle", "Results");
        QDir().mkpath(appB->ResultsFolder);
        appB->CurrentPassword = password::hash("pelmo");
        TestEnvironment::libraryOf(*appB);
        deskB = std::make_unique<Desk>(*appB);
        issueDesk = &static_cast<frmIssued&>(deskB->window(WindowId::frmIssued));
        issueDesk->show();
        QVERIFY(QTest::qWaitForWindowExposed(issueDesk));
    }

    // Desk A stores the chosen file as the member's picture, answering Yes.
    void store(const View& view, const QString& id, const QString& file) {
        auto* idBox = members->findChild<QLineEdit*>("Text2");
        idBox->clear();
        QTest::keyClicks(idBox, id);
        env.files.answer(file);
        env.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(members->findChild<QPushButton*>(view.store), Qt::LeftButton);
    }
    // Desk B's view of the member: whether it showed a picture while its message was open.
    bool shownAtDeskB(const View& view, const QString& id) {
        auto* idBox = issueDesk->findChild<QLineEdit*>("Text1_0");
        idBox->clear();
        QTest::keyClicks(idBox, id);
        bool shown = false;
        env.messages.onShow = [&](const ShownMessage&) {
            shown = issueDesk->findChild<QGroupBox*>(view.frame)->isVisible() &&
                    !issueDesk->findChild<QLabel*>(view.picture)->pixmap().isNull();
        };
        issueDesk->findChild<QAction*>(view.action)->trigger();
        env.messages.onShow = nullptr;
        return shown;
    }

private slots:
    void init() {
        env.clearTables();
        env.exec("INSERT INTO RegdUsers VALUES (1, 'M1', 'Asha Rao', '1 Mill Road', "
                 "'2020-01-01'), (2, 'M2', 'Bimal Das', '2 Pit Lane', '2021-02-02')");
        env.settings.setValue("Quirelle", "Version", "LibPwd", password::hash("pelmo"));
        QDir(env.appFolder() + "/memid").removeRecursively();
        QDir(folderB()).removeRecursively();
        QVERIFY(QDir().mkpath(folderB() + "/memid")); // its own, empty
        env.messages.shown.clear();
    }
    void cleanup() {
        env.messages.onShow = nullptr;
        issueDesk = nullptr;
        members = nullptr;
        deskB.reset();
        appB.reset();
        deskA.reset();
        appA.reset();
    }

    void storedAtOneDeskShownAtAnother_data() {
        QTest::addColumn<const View*>("view");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("photograph") << &Photograph << jpegBytes(QColor(120, 160, 200));
        QTest::newRow("signature") << &Signature << gifBytes(char(0x80));
    }
    void storedAtOneDeskShownAtAnother() {
        QFETCH(const View*, view);
        QFETCH(QByteArray, bytes);
        openDeskA();
        openDeskB();
        QVERIFY(!shownAtDeskB(*view, "m1")); // nothing stored yet
        QCOMPARE(env.messages.shown.last().text,
                 QString("m1 Member %1 not available")
                     .arg(view == &Photograph ? "Photograph" : "Signature"));

        store(*view, "M1", chosen("chosen", bytes));
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Information);
        QCOMPARE(table(), (QList<QStringList>{{"M1", view->kind, hex(bytes)}}));
        QVERIFY(!QDir(env.appFolder() + "/memid").exists()); // in the database, not at desk A

        // The other desk, its memid/ empty, the ID typed in another letter case.
        QVERIFY(shownAtDeskB(*view, "m1"));
        QVERIFY(QDir(folderB() + "/memid").isEmpty());

        // Stored again at desk A: the other desk's view follows.
        const QByteArray again = view == &Photograph ? jpegBytes(Qt::darkRed) : gifBytes('\x10');
        store(*view, "M1", chosen("again", again));
        QCOMPARE(table(), (QList<QStringList>{{"M1", view->kind, hex(again)}}));
        QVERIFY(shownAtDeskB(*view, "M1"));
    }

    // Desk A's memid/ from its file days: M1's photograph goes up, M2's signature stays as the
    // library database keeps it, a file that is no picture stays behind; at desk A's first
    // picture, once.
    void aDesksOwnPicturesGoUpOnce() {
        const QString memid = env.appFolder() + "/memid";
        const QByteArray photo = jpegBytes(QColor(10, 200, 10));
        writeFile(memid + "/m1.jpg", photo);
        writeFile(memid + "/M2.gif", gifBytes('\x20'));
        writeFile(memid + "/M2.jpg", "not a picture");
        env.exec("INSERT INTO member_pictures VALUES ('m2', 'signature', decode('" +
                 hex(gifBytes('\x30')) + "', 'hex'))");
        openDeskA();
        openDeskB();
        QVERIFY(!shownAtDeskB(Photograph, "M1")); // desk A has not used a picture yet

        const QByteArray signature = gifBytes('\x40');
        store(Signature, "M1", chosen("sign.gif", signature));
        QCOMPARE(table(), (QList<QStringList>{{"m1", "photograph", hex(photo)},
                                              {"M1", "signature", hex(signature)},
                                              {"m2", "signature", hex(gifBytes('\x30'))}}));
        QVERIFY(shownAtDeskB(Photograph, "M1"));
        QVERIFY(!shownAtDeskB(Photograph, "M2"));
        // memid/ stays as it was.
        QCOMPARE(QDir(memid).entryList(QDir::Files, QDir::Name),
                 (QStringList{"M2.gif", "M2.jpg", "m1.jpg"}));

        // Once: a changed file of desk A does not go up again in this run.
        writeFile(memid + "/m1.jpg", jpegBytes(Qt::black));
        store(Signature, "M2", chosen("sign2.gif", signature));
        QCOMPARE(table().at(0), (QStringList{"m1", "photograph", hex(photo)}));
    }
};

QTEST_MAIN(MembersPicturesServerTest)
#include "members_pictures_server.moc"
