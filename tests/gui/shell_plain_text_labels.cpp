// Labels of the main program's windows that show typed or stored texts show them as they are:
// a text that looks like markup is never drawn as markup.
#include "catalogue_fixture.h"
#include "common/TextFiles.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "shell/prginfo.h"

#include <QFile>
#include <functional>

namespace {

const QString Markup = QStringLiteral("<b>Ann</b> &amp; Co");

// Whether a label draws its text as the characters it holds (Qt draws an automatic-format
// label as rich text when the text looks like markup).
bool drawnAsTyped(const QLabel* label) {
    return label->textFormat() == Qt::PlainText ||
           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

} // namespace

class ShellPlainTextLabels : public QObject {
    Q_OBJECT
public:
    // Puts the text into its window the way a user or a file does, and gives the label.
    using Show = std::function<QLabel*(ShellPlainTextLabels&)>;
    CatalogueFixture f;
    std::unique_ptr<AppContext> otherApp;
    std::unique_ptr<Desk> otherDesk;

private slots:
    void cleanup() {
        otherDesk.reset();
        otherApp.reset();
        f.close();
        QFile::remove(f.env.appFolder() + "/populib.ppl");
    }
    void shownAsTyped_data();
    void shownAsTyped();
};

Q_DECLARE_METATYPE(ShellPlainTextLabels::Show)

void ShellPlainTextLabels::shownAsTyped_data() {
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("expected");

    QTest::newRow("catalogue status line, a typed position") << Show([](ShellPlainTextLabels& t) {
        t.f.open();
        t.f.get<QLineEdit>("Text2")->setText("1" + Markup);
        return t.f.get<QLabel>("Panel1");
    }) << "Displaying Record No. 1" + Markup + " of 6";

    QTest::newRow("session window, a log line edited by hand") << Show([](ShellPlainTextLabels& t) {
        textfiles::writeLines(
            t.f.env.appFolder() + "/populib.ppl",
            {" 1            " + Markup + "         12/03/26 09:00:00            3600 "});
        t.f.open();
        Main& main = t.f.desk->main();
        main.show();
        QTest::mouseClick(main.findChild<QLabel*>("Label2"), Qt::LeftButton);
        return t.f.desk->session().findChild<QLabel*>("Label2");
    }) << "1     " + Markup + "             12/03/26 09:00:00           3600";

    QTest::newRow("program information, the program's name") << Show([](ShellPlainTextLabels& t) {
        t.otherApp = t.f.env.makeContext(Markup);
        t.otherDesk = std::make_unique<Desk>(*t.otherApp);
        return t.otherDesk->programInfo().findChild<QLabel*>("Label1");
    }) << Markup;
}

void ShellPlainTextLabels::shownAsTyped() {
    QFETCH(Show, show);
    QFETCH(QString, expected);
    QLabel* label = show(*this);
    QVERIFY(label);
    QCOMPARE(label->text(), expected);
    QVERIFY(drawnAsTyped(label));
}

QTEST_MAIN(ShellPlainTextLabels)
#include "shell_plain_text_labels.moc"
