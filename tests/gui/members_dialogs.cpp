// The photograph chooser and the picture question as the production services show them: the
// real QFileDialog and QMessageBox.
#include "members_fixture.h"

#include "common/QtFileChooser.h"
#include "common/QtMessageService.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

// Runs act on the first modal window that opens, once it has settled, from the event loop of
// whoever opened it.
void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QTest::qWait(50);
        act(modal);
    });
    timer->start();
}

QRect onScreen(QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QByteArray jpegBytes() {
    QImage image(100, 125, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

class MembersDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theFilterNamesItsPatternsOnce_data() {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("photograph") << "Only JPG image files (*.jpg)|*.jpg"
                                    << "Only JPG image files (*.jpg)";
        QTest::newRow("signature") << "Only GIF image files (*.gif)|*.gif"
                                   << "Only GIF image files (*.gif)";
        // Patterns the description spells otherwise are still given in Qt's form.
        QTest::newRow("database") << "MS Access file (*.mdb,*.mde)|*.mdb;*.mde"
                                  << "MS Access file (*.mdb,*.mde) (*.mdb *.mde)";
        QTest::newRow("no patterns in the description")
            << "Pictures|*.jpg;*.gif|All files|*.*"
            << "Pictures (*.jpg *.gif);;All files (*.*)";
    }
    void theFilterNamesItsPatternsOnce() {
        QFETCH(QString, pipe);
        QFETCH(QString, dialog);
        QCOMPARE(QtFileChooser::dialogFilter(pipe), dialog);
    }

    // The dialog itself, as the photograph button opens it.
    void thePhotographDialogShowsThePatternOnce() {
        QStringList filters;
        QStringList shown;
        whenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            if (auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo"))
                for (int i = 0; i < combo->count(); ++i)
                    shown << combo->itemText(i);
            dialog->reject();
        });
        QtFileChooser chooser;
        QCOMPARE(chooser.chooseFile(QDir::tempPath(), "Only JPG image files (*.jpg)|*.jpg"),
                 std::nullopt);
        QCOMPARE(filters, QStringList{"Only JPG image files (*.jpg)"});
        QCOMPARE(shown, QStringList{"Only JPG image files (*.jpg)"});
    }

    // The question stands clear of what it asks about, within the screen.
    void aQuestionStandsClearOfAnArea() {
        QtMessageService messages("Quirelle");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect area(screen.center() - QPoint(150, 100), QSize(300, 200));
        QRect box;
        whenModalOpens([&](QWidget* modal) {
            box = modal->frameGeometry();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QCOMPARE(messages.showClearOf(area, "Shall it stay in view?", MsgIcon::Question,
                                      MsgButtons::YesNoCancel),
                 MsgAnswer::Cancel);
        QVERIFY2(!box.intersects(area), qPrintable(QString("box %1,%2 %3x%4")
                                                       .arg(box.x())
                                                       .arg(box.y())
                                                       .arg(box.width())
                                                       .arg(box.height())));
        QVERIFY(screen.contains(box));
    }

    // The member window's question about a chosen photograph leaves its preview in view.
    void thePreviewStaysInViewOfItsQuestion() {
        QtMessageService messages("Quirelle");
        MembersFixture f;
        f.messages = &messages;
        f.open();
        f.unlock();
        f.clickLine(0);
        const QString picture = f.env.home() + "/p.jpg";
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(jpegBytes());
        }
        f.env.files.answer(picture);
        // A box with no active window to stand over is centred on the screen (as on a display
        // without a window manager): the window is moved so that its preview is there.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget* frame = f.get("Frame4");
        const QPoint previewCentre(frame->mapTo(f.window, QPoint(0, 0)) +
                                   QPoint(frame->width() / 2, frame->height() / 2));
        f.window->move(screen.center() - previewCentre);
        QApplication::setActiveWindow(nullptr);
        QRect box;
        QRect preview;
        QString text;
        whenModalOpens([&](QWidget* modal) {
            box = modal->frameGeometry();
            preview = onScreen(f.get("Frame4"));
            if (!f.get("Frame4")->isVisible()) preview = QRect();
            if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                text = question->text();
                question->button(QMessageBox::No)->click();
            }
        });
        f.click("AddPhoto");
        QCOMPARE(text, QString("Photograph of member E&M-1 if exists, will be replaced.\r\n"
                               "Would you like to continue?"));
        QVERIFY(preview.isValid());
        QVERIFY(!box.intersects(preview));
        QVERIFY(!QDir(f.memid()).exists()); // answered No
        f.close();
    }
};

QTEST_MAIN(MembersDialogsTest)
#include "members_dialogs.moc"
