#include "common/DesktopShell.h"
#include "common/MakerPanel.h"
#include "common/QtMessageService.h"
#include "common/WaitCursor.h"
#include "common/WindowColors.h"
#include "support/doubles/RecordingShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(MsgIcon)
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgAnswer)

// The production services and widget helpers on real widgets (offscreen).
class CommonServices : public QObject {
    Q_OBJECT
public slots:
    void openedUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    void messageBox_data();
    void messageBox();

    void siblingProgramStarts();
    void missingSiblingStartsNothing();
    void filesOpenInTheViewer();

    void waitCursorRestoresOnEveryPath();
    void colours();
    void makerPanel();

private:
    QList<QUrl> m_opened;
};

void CommonServices::messageBox_data() {
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QString>("press"); // a button's text, or "Escape"
    QTest::addColumn<QMessageBox::Icon>("shownIcon");
    QTest::addColumn<QStringList>("shownButtons");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("information OK")
        << MsgIcon::Information << MsgButtons::OK << "OK" << QMessageBox::Information
        << QStringList{"OK"} << MsgAnswer::OK;
    QTest::newRow("exclamation OK/Cancel escape")
        << MsgIcon::Exclamation << MsgButtons::OKCancel << "Escape" << QMessageBox::Warning
        << QStringList{"OK", "Cancel"} << MsgAnswer::Cancel;
    QTest::newRow("question Yes/No yes")
        << MsgIcon::Question << MsgButtons::YesNo << "Yes" << QMessageBox::Question
        << QStringList{"Yes", "No"} << MsgAnswer::Yes;
    QTest::newRow("question Yes/No escape")
        << MsgIcon::Question << MsgButtons::YesNo << "Escape" << QMessageBox::Question
        << QStringList{"Yes", "No"} << MsgAnswer::No;
    QTest::newRow("exclamation Yes/No/Cancel no")
        << MsgIcon::Exclamation << MsgButtons::YesNoCancel << "No" << QMessageBox::Warning
        << QStringList{"Yes", "No", "Cancel"} << MsgAnswer::No;
    QTest::newRow("critical Retry/Cancel retry")
        << MsgIcon::Critical << MsgButtons::RetryCancel << "Retry" << QMessageBox::Critical
        << QStringList{"Retry", "Cancel"} << MsgAnswer::Retry;
    QTest::newRow("no icon OK escape") << MsgIcon::None << MsgButtons::OK << "Escape"
                                       << QMessageBox::NoIcon << QStringList{"OK"} << MsgAnswer::OK;
}

void CommonServices::messageBox() {
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);
    QFETCH(QString, press);
    QFETCH(QMessageBox::Icon, shownIcon);
    QFETCH(QStringList, shownButtons);

    QtMessageService messages(QStringLiteral("Quirelle"));
    const QString text = QStringLiteral("Saved in the folder with FileName as:\r\n\r\n\tA <b>.txt");
    QString title, shownText;
    QMessageBox::Icon iconSeen = QMessageBox::NoIcon;
    QStringList buttonsSeen;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        shownText = box->text();
        iconSeen = box->icon();
        const auto* row = box->findChild<QDialogButtonBox*>();
        for (QAbstractButton* b : row->buttons())
            buttonsSeen.append(b->text().remove(u'&'));
        std::sort(buttonsSeen.begin(), buttonsSeen.end(), [&](const QString& a, const QString& b) {
            return shownButtons.indexOf(a) < shownButtons.indexOf(b);
        });
        if (press == QStringLiteral("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : row->buttons()) {
            if (b->text().remove(u'&') == press) b->click();
        }
    });
    const MsgAnswer answer = messages.show(text, icon, buttons);
    QCOMPARE(title, QStringLiteral("Quirelle"));
    QCOMPARE(shownText, text);
    QCOMPARE(iconSeen, shownIcon);
    QCOMPARE(buttonsSeen, shownButtons);
    QTEST(answer, "answer");
}

// A small program standing in for the other one: it notes the folder it was started in.
static QString writeRecorder(const QString& folder, const QString& name) {
    const QString program = QDir(folder).filePath(name);
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly)) return QString();
    script.write("#!/bin/sh\npwd > \"$(dirname \"$0\")/started.txt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

void CommonServices::siblingProgramStarts() {
    // The other program is found beside the programs and runs in the library's data folder.
    QTemporaryDir programs, data;
    QVERIFY(!writeRecorder(programs.path(), "quirelle-reports").isEmpty());
    const QString marker = programs.filePath("started.txt");

    DesktopShell shell(programs.path());
    QVERIFY(shell.ShellOpen("OPEN", "Quirelle Reports.exe", "", data.path()));
    QTRY_VERIFY(QFileInfo(marker).size() > 0);
    QFile started(marker);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(started.readAll()).trimmed(), data.path());
}

void CommonServices::missingSiblingStartsNothing() {
    // A program of that name in the working (data) folder is not the sibling: nothing starts.
    QTemporaryDir programs, data;
    QVERIFY(!writeRecorder(data.path(), "quirelle").isEmpty());
    DesktopShell shell(programs.path());
    QVERIFY(shell.siblingPath("Quirelle.exe").isEmpty());
    QVERIFY(!shell.ShellOpen("OPEN", "Quirelle.exe", "", data.path()));
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(data.filePath("started.txt")));
    QCOMPARE(QDir(programs.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void CommonServices::filesOpenInTheViewer() {
    QTemporaryDir folder;
    const QString report = folder.filePath("LibReport.txt");
    QFile f(report);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    m_opened.clear();
    QDesktopServices::setUrlHandler("file", this, "openedUrl");
    QDesktopServices::setUrlHandler("https", this, "openedUrl");
    DesktopShell shell;
    QVERIFY(shell.ShellOpen("OPEN", report, "", folder.path()));
    QVERIFY(shell.ShellOpen("open", folder.path(), "", ""));
    QVERIFY(!shell.ShellOpen("open", folder.filePath("gone.txt"), "", ""));
    QVERIFY(!shell.ShellOpen("print", report, "", ""));
    QVERIFY(shell.ShellOpen("open", "https://tarvonix.example/quirelle", "", ""));
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(report), QUrl::fromLocalFile(folder.path()),
                                    QUrl("https://tarvonix.example/quirelle")}));
}

void CommonServices::waitCursorRestoresOnEveryPath() {
    QVERIFY(!QApplication::overrideCursor());
    try {
        WaitCursor wait;
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("a failing step");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!QApplication::overrideCursor());

    QApplication::setOverrideCursor(Qt::CrossCursor); // someone else's pointer stays
    {
        WaitCursor wait;
        wait.release();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

void CommonServices::colours() {
    QWidget window;
    auto* frame1 = new QGroupBox("DISPLAYING DOCUMENT DETAILS", &window);
    auto* frame2 = new QFrame(&window);
    auto* databaseId = new QLineEdit(frame1);
    auto* other = new QLineEdit(frame1);
    const QColor colour(241, 252, 255);
    const QColor otherBase = other->palette().color(QPalette::Base);

    SetColors(&window, {frame1, frame2, databaseId}, colour);

    QCOMPARE(window.palette().color(QPalette::Window), colour);
    for (QWidget* frame : QList<QWidget*>{frame1, frame2}) {
        QCOMPARE(frame->palette().color(QPalette::Window), colour);
        QVERIFY(frame->autoFillBackground());
    }
    QCOMPARE(databaseId->palette().color(QPalette::Base), colour);
    QCOMPARE(other->palette().color(QPalette::Base), otherBase);
}

void CommonServices::makerPanel() {
    RecordingShell shell;
    MakerPanel panel(shell);
    panel.resize(520, 110);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QVERIFY(!panel.logo()->pixmap().isNull());
    QVERIFY(panel.findChild<QLabel*>("MakerName")->text() == QStringLiteral("Tarvonix Software"));

    QSignalSpy clicked(&panel, &MakerPanel::logoClicked);
    QTest::mouseClick(panel.logo(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    QTest::mouseClick(panel.link(), Qt::LeftButton, {}, QPoint(12, panel.link()->height() / 2));
    QTRY_COMPARE(shell.requests.size(), 1);
    QCOMPARE(shell.requests.first().verb, QStringLiteral("open"));
    QCOMPARE(shell.requests.first().file, QStringLiteral("https://tarvonix.example/quirelle"));
}

QTEST_MAIN(CommonServices)
#include "common_services.moc"
