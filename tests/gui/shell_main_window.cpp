#include "app/Desk.h"
#include "app/Startup.h"
#include "catalogue/Navigatez.h"
#include "catalogue/NewEntry.h"
#include "common/AccessPassword.h"
#include "common/TextFiles.h"
#include "shell/DSN_Create.h"
#include "shell/Main.h"
#include "shell/prginfo.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace {

// A clock whose monotonic reading moves on by 123.4 ms each time it is read.
class SteppingClock : public FixedClock {
public:
    double monotonicMilliseconds() const override { return m_ms += 123.4; }

private:
    mutable double m_ms = 5000;
};

const char* const Buttons[] = {"CreateRecordsToAppend", "DisplayRecords", "IssRecpt", "Report",
                               "Exitz"};

} // namespace

class ShellMainWindow : public QObject {
    Q_OBJECT

    TestEnvironment env;

    struct Run {
        std::unique_ptr<AppContext> app;
        std::unique_ptr<Desk> desk;
        Main* main = nullptr;
        template <typename W = QWidget> W* find(const char* name) const {
            W* w = main->findChild<W*>(name);
            if (!w) qFatal("no control %s", name);
            return w;
        }
    };

    Run start() {
        Run run;
        run.app = env.makeContext();
        run.desk = std::make_unique<Desk>(*run.app);
        Startup(*run.app, *run.desk).init();
        run.main = &run.desk->main();
        return run;
    }

    QString logPath() const { return env.appFolder() + "/populib.ppl"; }
    QStringList logLines() const {
        return QFile::exists(logPath()) ? textfiles::readLines(logPath()) : QStringList();
    }

    static void moveOver(QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()),
                         w->mapToGlobal(QPointF(w->rect().center())), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // What is highlighted, in words: empty when the window is in its normal state.
    static QString highlights(const Run& run) {
        QStringList on;
        for (const char* name : Buttons)
            if (run.find<QPushButton>(name)->font().bold()) on << QString("bold ") + name;
        if (run.find("Label21")->palette().color(QPalette::WindowText) != QColor(0, 0, 255))
            on << "red Label21";
        for (const char* name : {"Label4", "Image11"})
            if (run.find(name)->isVisibleTo(run.main)) on << QString("shown ") + name;
        for (const char* name : {"Image7_0", "Image4_0", "Image6_0", "Image12"})
            if (!run.find(name)->isVisibleTo(run.main)) on << QString("hidden ") + name;
        return on.join(", ");
    }

    void openPasswordPanel(const Run& run) {
        moveOver(run.find("Image12"));
        QTest::mouseClick(run.find("Image11"), Qt::LeftButton);
    }
    void typePassword(const Run& run, const QString& text, bool enter) {
        auto* box = run.find<QLineEdit>("Text2");
        box->setText(text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(run.find("PasswordOK"), Qt::LeftButton);
    }
    QString storedPassword() const { return env.settings.value("Quirelle", "Version", "LibPwd"); }

private slots:
    void init() {
        env.messages.shown.clear();
        env.shell.requests.clear();
        QFile::remove(logPath());
        QFile::remove(env.home() + "/.config/Quirelle/Quirelle.conf");
    }

    void normalStart() {
        textfiles::writeLines(
            logPath(),
            {" 1            13/03/26 08:00:00           13/03/26 09:00:00            3600 ",
             " 2            13/03/26 10:00:00           13/03/26 10:01:00            60 ",
             " 3            13/03/26 11:00:00           13/03/26 11:00:01            1 "});
        env.exec("INSERT INTO Libenm (Document_ID) VALUES ('R-1'), ('R-2')");
        SteppingClock clock;
        AppContext app(Services{env.messages, env.files, env.shell, clock, env.settings, env.exit},
                       "Quirelle", env.appFolder());
        Desk desk(app);
        Startup(app, desk).init();
        Main& main = desk.main();
        env.exec("DELETE FROM Libenm");

        QVERIFY(!app.ended);
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(main.windowTitle(), QString(" Main - Quirelle"));
        QCOMPARE(main.findChild<QLabel*>("Label2")->text(), QString("4"));
        QCOMPARE(app.SessionNumber, 4);
        QCOMPARE(main.findChild<QLabel*>("Label3")->text(), QString("123"));
        QCOMPARE(app.state.catalogueCount(), 2);
        QVERIFY(app.LibConnection.isOpen());
        QCOMPARE(app.SessionStart, clock.now());
        QCOMPARE(app.MonthNames.size(), 12);
        QCOMPARE(app.ResultsFolder, env.documentsFolder() + "/Quirelle/Results");
        QVERIFY(password::matches("pelmo", storedPassword()));
        QVERIFY(desk.hasNavigatez());
        QVERIFY(desk.hasNewEntry());
        QVERIFY(!desk.navigatez().isVisible());
        QVERIFY(!desk.newEntry().isVisible());
        // The count in its three places, and the password read by the catalogue window's load.
        QCOMPARE(desk.newEntry().findChild<QLabel*>("Label2")->text(), QString("2"));
        QCOMPARE(desk.navigatez().findChild<QLabel*>("Label2")->text(), QString("2"));
        QCOMPARE(desk.navigatez().findChild<QLabel*>("Panel1")->text(),
                 QString("Displaying Record Number 1 of 2"));
        QVERIFY(password::matches("pelmo", app.CurrentPassword));
        QVERIFY(!QApplication::overrideCursor());
        for (const char* name : Buttons) {
            auto* button = main.findChild<QPushButton*>(name);
            QVERIFY(button->isEnabled());
            QCOMPARE(button->palette().color(QPalette::Button), QColor(192, 255, 192));
            // The face as drawn, beside the caption: the style must not shade it lighter.
            const QImage face = button->grab().toImage();
            QCOMPARE(QColor(face.pixel(10, face.height() / 2)), QColor(192, 255, 192));
        }
        for (const char* name : {"Label4", "Label9", "Text2", "PasswordOK", "Image11"})
            QVERIFY2(!main.findChild<QWidget*>(name)->isVisibleTo(&main), name);
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("append") << "CreateRecordsToAppend"
                                << "&Append"
                                << "Append new record to database";
        QTest::newRow("navigate") << "DisplayRecords"
                                  << "&Navigate"
                                  << "Navigate through the database";
        QTest::newRow("issue-return") << "IssRecpt"
                                      << "Issue-&Return"
                                      << "Go to Issue- Return Section";
        QTest::newRow("report") << "Report"
                                << "Re&port"
                                << "Create Report";
        QTest::newRow("exit") << "Exitz"
                              << "&Exit"
                              << "Exit this application";
        QTest::newRow("exit label") << "Label4"
                                    << "Exit"
                                    << "";
        QTest::newRow("welcome") << "Label21"
                                 << "Welcome to Quirelle"
                                 << "Show Program Info";
        QTest::newRow("info picture") << "Image33"
                                      << ""
                                      << "Show Program Info";
        QTest::newRow("password caption") << "Label9"
                                          << "Enter Current Password"
                                          << "";
        QTest::newRow("password button") << "PasswordOK"
                                         << "OK"
                                         << "";
        QTest::newRow("session number") << "Label2"
                                        << "1"
                                        << "Popularity details";
        QTest::newRow("loading time") << "Label3"
                                      << ""
                                      << "This is loading time in ms";
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        const Run run = start();
        QWidget* w = run.find(qPrintable(name));
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                      : qobject_cast<QPushButton*>(w)->text();
        QCOMPARE(text, caption);
        QCOMPARE(w->toolTip(), tip);
        for (const char* picture : {"Image4_0", "Image4_1", "Image6_0", "Image6_1", "Image7_0",
                                    "Image7_1", "Image5", "Image12", "Image13", "Image14"})
            QVERIFY2(run.main->findChild<QWidget*>(picture), picture);
    }

    void passwordBoxShowsHashes() {
        const Run run = start();
        auto* box = run.find<QLineEdit>("Text2");
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box),
                 int('#'));
    }

    void hover_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("highlighted");
        for (const char* name : Buttons)
            QTest::newRow(name) << name << QString("bold ") + name;
        QTest::newRow("welcome") << "Label21"
                                 << "red Label21";
        QTest::newRow("info picture") << "Image4_0"
                                      << "hidden Image4_0, hidden Image6_0";
        QTest::newRow("member picture") << "Image7_0"
                                        << "hidden Image7_0";
        QTest::newRow("exit picture") << "Image5"
                                      << "shown Label4";
        QTest::newRow("password picture") << "Image12"
                                          << "shown Image11, hidden Image12";
        QTest::newRow("database picture: none") << "Image14"
                                                << "";
        QTest::newRow("session number: none") << "Label2"
                                              << "";
    }
    void hover() {
        QFETCH(QString, control);
        QFETCH(QString, highlighted);
        const Run run = start();
        for (const char* background : {"Image13", "Frame1", "Main"}) {
            moveOver(run.find(qPrintable(control)));
            QCOMPARE(highlights(run), highlighted);
            moveOver(QString(background) == "Main" ? run.main : run.find(background));
            QCOMPARE(highlights(run), QString());
        }
    }

    void hoverStaysFromOneHighlightToTheNext() {
        const Run run = start();
        moveOver(run.find("Image12"));
        moveOver(run.find("Image11"));
        moveOver(run.find("Report"));
        QCOMPARE(highlights(run), QString("bold Report, shown Image11, hidden Image12"));
        moveOver(run.find("Image13"));
        QCOMPARE(highlights(run), QString());
    }

    void resizeLayout() {
        const Run run = start();
        Main& main = *run.main;
        auto* frame = run.find<QFrame>("Frame1");
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.size(), QSize(694, 440)); // 10410 by 6600 twips
        QCOMPARE(frame->pos(), QPoint(0, 0));
        const QColor normalWindow = main.palette().color(QPalette::Window);
        auto* report = run.find<QPushButton>("Report");
        const QColor buttonOutline = report->palette().color(QPalette::Window);

        main.showMaximized();
        QTRY_VERIFY(main.windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(main.width() > 694);
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(212, 0, 130));
        QCOMPARE(main.palette().color(QPalette::Window), QColor(0, 127, 127));
        QCOMPARE(frame->pos(), QPoint((main.width() - 694) / 2, (main.height() - 440) / 2));
        QCOMPARE(report->palette().color(QPalette::Window), buttonOutline);
        QCOMPARE(report->palette().color(QPalette::Button), QColor(192, 255, 192));

        main.showNormal();
        QTRY_COMPARE(main.size(), QSize(694, 440));
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QCOMPARE(main.palette().color(QPalette::Window), QColor(0, 127, 127));
        QVERIFY(normalWindow != QColor(0, 127, 127));

        main.resize(900, 700); // a plain resize snaps back to the fixed size
        QTRY_COMPARE(main.size(), QSize(694, 440));
        main.hide();
    }

    void accessKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Alt+A") << int(Qt::Key_A) << "CreateRecordsToAppend";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << "DisplayRecords";
        QTest::newRow("Alt+R") << int(Qt::Key_R) << "IssRecpt";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "Report";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "Exitz";
    }
    void accessKeys() {
        QFETCH(int, key);
        QFETCH(QString, button);
        const Run run = start();
        run.main->show();
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QSignalSpy clicks(run.find<QPushButton>(qPrintable(button)), &QPushButton::clicked);
        QTest::keyClick(run.main, Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(clicks.count(), 1);
        run.main->hide();
    }

    void exitPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("Exitz button") << "Exitz";
        QTest::newRow("exit picture") << "Image5";
        QTest::newRow("exit label") << "Label4";
        QTest::newRow("close box") << "close";
        QTest::newRow("Report button") << "Report";
    }
    void exitPaths() {
        QFETCH(QString, path);
        const Run run = start();
        run.main->show();
        const int ends = env.exit.count;
        if (path == "close") {
            run.main->close();
        } else {
            if (path == "Label4") moveOver(run.find("Image5"));
            QTest::mouseClick(run.find(qPrintable(path)), Qt::LeftButton);
        }
        QVERIFY(run.app->ended);
        QCOMPARE(env.exit.count, ends + 1);
        QVERIFY(!run.app->LibConnection.isOpen());
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(" 1            14/03/26 09:26:53"));
        run.main->close(); // anything after the end changes nothing
        QCOMPARE(logLines().size(), 1);
        QCOMPARE(env.exit.count, ends + 1);
        if (path == "Report") {
            QCOMPARE(env.shell.requests.size(), 1);
            QCOMPARE(env.shell.requests[0].verb, QString("OPEN"));
            QCOMPARE(env.shell.requests[0].file, QString("Quirelle Reports.exe"));
            QCOMPARE(env.shell.requests[0].parameters, QString());
            QCOMPARE(env.shell.requests[0].workingFolder, env.appFolder());
        } else {
            QVERIFY(env.shell.requests.isEmpty());
        }
    }

    void reportEndsEvenWhenTheReportProgramIsMissing() {
        const Run run = start();
        env.shell.result = false;
        QTest::mouseClick(run.find("Report"), Qt::LeftButton);
        env.shell.result = true;
        QVERIFY(run.app->ended);
        QCOMPARE(logLines().size(), 1);
    }

    void appendStartsAFreshEntry() {
        // The append window is another subsystem's: the main window resets it all the same.
        env.exec(
            "DELETE FROM Libenm; INSERT INTO Libenm (Record_No, Document_ID) VALUES (41, 'R-41')");
        const Run run = start();
        QCOMPARE(run.app->state.lastRecordNo(), 41);
        QWidget& entry = run.desk->newEntry();
        entry.findChild<QLineEdit*>("Text1_1")->setText("typed before");
        run.main->show();
        QTest::mouseClick(run.find("CreateRecordsToAppend"), Qt::LeftButton);
        QCOMPARE(entry.findChild<QLineEdit*>("Text1_1")->text(), "42" + run.app->DocIdPrefix);
        QVERIFY(entry.findChild<QPushButton*>("Updated")->isEnabled());
        entry.hide();
        env.exec("DELETE FROM Libenm");
    }

    void menuOpensTheCatalogueWindows() {
        const Run run = start();
        run.main->show();
        QTest::mouseClick(run.find("CreateRecordsToAppend"), Qt::LeftButton);
        QVERIFY(run.desk->newEntry().isVisible());
        QVERIFY(!run.main->isVisible());
        run.desk->newEntry().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&run.desk->newEntry()));
        QCOMPARE(QApplication::focusWidget(), run.desk->newEntry().findChild<QWidget*>("Text1_1"));
        run.desk->newEntry().hide();
        run.main->show();
        QTest::mouseClick(run.find("DisplayRecords"), Qt::LeftButton);
        QVERIFY(run.desk->navigatez().isVisible());
        QVERIFY(!run.main->isVisible());
        run.desk->navigatez().hide();
    }

    void loadingTimeExplainsItself() {
        const Run run = start();
        QTest::mouseClick(run.find("Label3"), Qt::LeftButton);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("This number indicates the loading time of the program"));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Information);
    }

    void changeOfDatabaseFile_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Yes") << MsgAnswer::Yes << true;
        QTest::newRow("No") << MsgAnswer::No << false;
        QTest::newRow("Cancel") << MsgAnswer::Cancel << false;
    }
    void changeOfDatabaseFile() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, shown);
        const Run run = start();
        run.main->show();
        env.messages.answer(answer);
        QTest::mouseClick(run.find("Image14"), Qt::LeftButton);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Do you want to change the Database File attached with the DSN?"));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::None);
        QCOMPARE(env.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(run.desk->dsnCreate().isVisible(), shown);
        QVERIFY(run.main->isVisible());
        QVERIFY(!run.app->ended);
        run.desk->dsnCreate().hide();
        run.main->hide();
    }

    void programInformationOpensOnce() {
        const Run run = start();
        run.main->show();
        for (int round = 0; round < 2; ++round)
            for (const char* opener : {"Image4_0", "Image33", "Label21"})
                QTest::mouseClick(run.find(opener), Qt::LeftButton);
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<prginfo*>(w) && w->isVisible()) ++windows;
        QCOMPARE(windows, 1);
        prginfo& info = run.desk->programInfo();
        QVERIFY(!info.isModal());
        // Beside the main window, as far as the screen allows.
        const QRect screen = run.main->screen()->availableGeometry();
        QVERIFY(info.x() > run.main->frameGeometry().right() ||
                info.x() + info.width() >= screen.right());
        QCOMPARE(info.y(), qMin(run.main->frameGeometry().top(), screen.bottom() - info.height()));
        QVERIFY(run.main->isVisible());
        QVERIFY(info.findChild<QLabel*>("Label2")->text().contains(QUIRELLE_VERSION));

        QTest::mouseClick(info.findChild<QPushButton*>("Close"), Qt::LeftButton);
        QVERIFY(!info.isVisible());
        QTest::mouseClick(run.find("Label21"), Qt::LeftButton);
        QVERIFY(info.isVisible());
        QTest::mouseClick(info.findChild<QLabel*>("Label1"), Qt::LeftButton); // a click on it
        QVERIFY(!info.isVisible());
        run.main->hide();
    }

    void passwordPanelOpens() {
        const Run run = start();
        openPasswordPanel(run);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Enter Password in the Text Box above and press OK."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Question);
        for (const char* name : {"Label9", "Text2", "PasswordOK"})
            QVERIFY(run.find(name)->isVisibleTo(run.main));
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter Current Password"));
    }

    void passwordChange_data() {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<bool>("enter");
        QTest::newRow("new password, OK button") << "Tome-42" << false;
        QTest::newRow("new password, Enter key") << "Tome-42" << true;
        QTest::newRow("empty password") << "" << false;
    }
    void passwordChange() {
        QFETCH(QString, newPassword);
        QFETCH(bool, enter);
        const Run run = start();
        openPasswordPanel(run);
        env.messages.shown.clear();

        typePassword(run, "pelmo", enter);
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(run.main->NewPasswordPending());
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter NEW Password"));
        QCOMPARE(run.find<QLineEdit>("Text2")->text(), QString());

        typePassword(run, newPassword, enter);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, QString("Password changed successfully."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Information);
        QVERIFY(!run.main->NewPasswordPending());
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter Current Password"));
        for (const char* name : {"Label9", "Text2", "PasswordOK"})
            QVERIFY(!run.find(name)->isVisibleTo(run.main));
        // In force at once, for every window that compares with CurrentPassword.
        QVERIFY(password::matches(newPassword, run.app->CurrentPassword));
        QVERIFY(password::matches(newPassword, storedPassword()));
        QVERIFY(!storedPassword().contains("Tome"));
        QVERIFY(!password::matches("pelmo", run.app->CurrentPassword));

        // The new password opens the next change; the old one no longer does.
        openPasswordPanel(run);
        env.messages.answer(MsgAnswer::Cancel);
        typePassword(run, "pelmo", enter);
        QCOMPARE(env.messages.shown.last().text, QString("Incorrect Current Password."));
        openPasswordPanel(run);
        typePassword(run, newPassword, enter);
        QVERIFY(run.main->NewPasswordPending());
    }

    void passwordMismatch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("panelStays");
        QTest::newRow("capital first letter, Retry") << "Pelmo" << MsgAnswer::Retry << true;
        QTest::newRow("trailing blank, Retry") << "pelmo " << MsgAnswer::Retry << true;
        QTest::newRow("empty, Cancel") << "" << MsgAnswer::Cancel << false;
        QTest::newRow("other word, Cancel") << "library" << MsgAnswer::Cancel << false;
    }
    void passwordMismatch() {
        QFETCH(QString, typed);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, panelStays);
        const Run run = start();
        openPasswordPanel(run);
        env.messages.shown.clear();
        env.messages.answer(answer);
        typePassword(run, typed, false);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, QString("Incorrect Current Password."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(env.messages.shown[0].buttons, MsgButtons::RetryCancel);
        QVERIFY(!run.main->NewPasswordPending());
        QCOMPARE(run.find("Text2")->isVisibleTo(run.main), panelStays);
        QCOMPARE(run.find("Label9")->isVisibleTo(run.main), panelStays);
        if (panelStays) QCOMPARE(run.find<QLineEdit>("Text2")->text(), typed);
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter Current Password"));
        QVERIFY(password::matches("pelmo", storedPassword()));
    }

    void noStoredPasswordMatchesAnEmptyBox() {
        const Run run = start();
        env.settings.setValue("Quirelle", "Version", "LibPwd", "");
        openPasswordPanel(run);
        typePassword(run, "", false);
        QVERIFY(run.main->NewPasswordPending());
    }

    void pendingChangeSurvivesHideAndShow() {
        const Run run = start();
        run.main->show();
        openPasswordPanel(run);
        typePassword(run, "pelmo", false);
        run.main->hide();
        run.main->show();
        QVERIFY(run.main->NewPasswordPending());
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter NEW Password"));
        run.main->hide();
    }

    void settingsFailureIsReported() {
        const Run run = start();
        openPasswordPanel(run);
        typePassword(run, "pelmo", false);
        // The settings file turns into a folder: the store can be neither read nor written.
        const QString file = env.home() + "/.config/Quirelle/Quirelle.conf";
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        env.messages.shown.clear();
        typePassword(run, "Tome-42", false);
        QDir(file).removeRecursively();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.shown[0].text.startsWith("Error while changing password\r\n"),
                 qPrintable(env.messages.shown[0].text));
        QVERIFY(env.messages.shown[0].text.size() >
                QString("Error while changing password\r\n").size());
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::None);
        QVERIFY(run.main->NewPasswordPending());
        QCOMPARE(run.find<QLabel>("Label9")->text(), QString("Enter NEW Password"));
        QVERIFY(run.find("Text2")->isVisibleTo(run.main));
    }

    void noDocumentsFolder() {
        // A plain file where the documents folder should be: the start-up ends silently there.
        QDir(env.documentsFolder()).removeRecursively();
        QFile blocker(env.documentsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Run run = start();
        QFile::remove(env.documentsFolder());
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(!run.app->ended);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(run.app->ResultsFolder.isEmpty());
        QVERIFY(!run.app->LibConnection.isOpen());
        QVERIFY(!run.desk->hasNavigatez());
        QCOMPARE(run.find<QLabel>("Label2")->text(), QString());
        QCOMPARE(run.find<QLabel>("Label3")->text(), QString());
        // The window works all the same, and its exit ends the run; no session was begun.
        for (const char* name : Buttons)
            QVERIFY(run.find(name)->isEnabled());
        QTest::mouseClick(run.find("Exitz"), Qt::LeftButton);
        QVERIFY(run.app->ended);
        QVERIFY(logLines().isEmpty());
    }

    void dataSourcePointsToAMissingFile() {
        QVERIFY(QFile::rename(env.databasePath(), env.databasePath() + ".away"));
        const Run run = start();
        const bool fileMadeUp = QFile::exists(env.databasePath());
        QFile::remove(env.databasePath());
        QVERIFY(QFile::rename(env.databasePath() + ".away", env.databasePath()));
        QVERIFY(!fileMadeUp); // no empty database stands in for the missing one
        QCOMPARE(env.messages.shown.size(), 2);
        QVERIFY(env.messages.shown[0].text.contains("CREATION OF USER DSN"));
        QVERIFY(env.messages.shown[1].text.startsWith(
            "The database file 'Tarvo_LibrarydBase.mdb' not found."));
        QVERIFY(run.app->ended);
        QCOMPARE(logLines().size(), 1);
    }

    // Runs last: it replaces the database file.
    void databaseWithoutCatalogue() {
        env.exec("DROP TABLE Libenm");
        const int ends = env.exit.count;
        const Run run = start();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Incorrect/ corrupted Database file. Check Database\r\n"
                         "structure. Program will now CLOSE."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Critical);
        QVERIFY(run.app->ended);
        QCOMPARE(env.exit.count, ends + 1);
        QCOMPARE(logLines().size(), 1);
        env.createDatabase(env.databasePath());
    }
};

QTEST_MAIN(ShellMainWindow)
#include "shell_main_window.moc"
