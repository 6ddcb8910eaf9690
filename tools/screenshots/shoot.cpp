// Shows each window of the main program on a small sample library and saves a picture of it:
//   quirelle-screenshots <output folder> [<empty home folder>]
// Runs in a home of its own (HOME, the data source, the settings), so it never touches the
// user's library: a temporary one, or the empty folder given, which is kept with the sample
// library for the report program's picture. A window this build does not have yet is reported
// as skipped. With QUIRELLE_SCREENSHOTS_HOLD=<window name> that window stays open afterwards,
// for a look with other tools (the accessibility tree, a screen reader).
#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/DesktopShell.h"
#include "common/LibraryFolder.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "common/TextFiles.h"
#include "db/DataSourceRegistration.h"
#include "shell/Main.h"
#include "shell/UsageLog.h"
#include "support/doubles/RecordingExit.h"
#include "support/doubles/RecordingShell.h"
#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

const char* const SampleLibrary = R"(
INSERT INTO Libenm (Document_ID, Doc_Code, Price_Code, Date_Published, Doc_Class, Doc_Type,
  Subject_Proj, Title_Descript, Publisher, App_Pages, Authors, History, Date_Recorded, Location,
  Issued_To, Date_Issued, Remarks, Database_ID) VALUES
 ('LIB-0001','TR-114','P2','2019-04-12','Technical','Report','Water supply',
  'Rural water supply schemes: design manual','State Water Board','212','R. Menon; A. Iyer',
  'Entered 02/05/24','2024-05-02','Shelf A3','','1899-12-30','Second copy on order','R7/Lib/E&M//0001'),
 ('LIB-0002','BK-031','P1','2015-09-01','General','Book','Management',
  'Records management for small offices','Civic Press','340','J. Harlow','Entered 02/05/24',
  '2024-05-02','Shelf B1','M-017','2026-12-10','','R7/Lib/E&M//0002'),
 ('LIB-0003','RF-007','P3','2021-01-20','Reference','Reference Book','Engineering',
  'Handbook of structural steel sections','Northfield & Co','1180','E. Varga','Entered 03/05/24',
  '2024-05-03','Reference desk','','1899-12-30','Not for loan','R7/Lib/E&M//0003'),
 ('LIB-0004','TD-052','P2','2023-06-30','Technical','Tender Document','Roads',
  'Tender: resurfacing of the ring road, phase II','Public Works Dept.','96','',
  'Entered 03/05/24','2024-05-03','Cabinet 2','M-004','2026-12-18','','R7/Lib/E&M//0004'),
 ('LIB-0005','BK-044','P1','2018-03-15','General','Book','Computing',
  'Databases in practice','Lantern Books','402','K. Osei; P. Laine','Entered 06/05/24',
  '2024-05-06','Shelf C2','','1899-12-30','','R7/Lib/E&M//0005'),
 ('LIB-0006','FL-210','P0','2024-02-01','Administration','File','Personnel',
  'Staff training calendar 2024','Training Cell','18','','Entered 06/05/24','2024-05-06',
  'Cabinet 1','','1899-12-30','','R7/Lib/E&M//0006');
INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) VALUES
 ('M-004','Anita Rao','Planning Section, Room 12','2024-05-02'),
 ('M-017','Thomas Becker','Drawing Office, 2nd floor','2024-05-03'),
 ('M-021','Leila Haddad','Accounts, Room 4','2024-05-06');
INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, Title_Descript) VALUES
 ('LIB-0005','M-021','Leila Haddad','2026-11-02','2026-11-20','Databases in practice'),
 ('LIB-0002','M-017','Thomas Becker','2026-12-10','1899-12-30',
  'Records management for small offices'),
 ('LIB-0004','M-004','Anita Rao','2026-12-18','1899-12-30',
  'Tender: resurfacing of the ring road, phase II');
)";

bool fill(const QString& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK) return false;
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, SampleLibrary, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "sample library: %s\n", message);
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

// A member's photograph and signature, drawn, for the member pictures folder.
void drawMemberPictures(const QString& folder) {
    QDir().mkpath(folder);
    const struct {
        const char* id;
        QColor colour;
    } members[] = {{"M-004", QColor(0x1d, 0x7a, 0x8c)},
                   {"M-017", QColor(0x8c, 0x5a, 0x1d)},
                   {"M-021", QColor(0x5a, 0x1d, 0x8c)}};
    for (const auto& m : members) {
        QImage photo(100, 125, QImage::Format_RGB32);
        photo.fill(QColor(0xe8, 0xee, 0xf2));
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m.colour);
        p.drawEllipse(QPointF(50, 46), 23, 27);
        p.drawRoundedRect(QRectF(18, 80, 64, 60), 26, 26);
        p.end();
        photo.save(folder + "/" + m.id + ".jpg", "JPG", 90);
        QImage signature(220, 100, QImage::Format_RGB32);
        signature.fill(Qt::white);
        QPainter s(&signature);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(QPen(QColor(0x10, 0x20, 0x60), 2.2));
        QPainterPath stroke(QPointF(12, 60));
        stroke.cubicTo(40, 20, 60, 80, 90, 50);
        stroke.cubicTo(115, 25, 140, 75, 170, 45);
        stroke.cubicTo(185, 35, 195, 55, 210, 48);
        s.drawPath(stroke);
        s.end();
        signature.save(folder + "/" + m.id + ".gif", "GIF");
    }
}

void writeUsageLog(const QString& folder) {
    const QDate day(2026, 12, 14);
    for (int i = 0; i < 6; ++i) {
        const QDateTime start(day.addDays(i), QTime(9, 2 + i * 7, 11));
        const QDateTime end = start.addSecs(1800 + i * 611);
        textfiles::appendLine(usagelog::logPath(folder),
                              usagelog::sessionLine(i + 1, start, end, start.secsTo(end)));
    }
}

// The picture of a shown window: what the screen holds under a window system, else what the
// window paints.
QPixmap pictureOf(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle && QGuiApplication::platformName() == QLatin1String("xcb"))
        return handle->screen()->grabWindow(window.winId());
    return window.grab();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: quirelle-screenshots <output folder> [<empty home folder>]\n");
        return 2;
    }
    QTemporaryDir temporaryHome;
    const QString given =
        argc == 3 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();
    if (!given.isEmpty() && (!QDir(given).exists() || !QDir(given).isEmpty())) {
        std::fprintf(stderr, "the home folder must exist and be empty: %s\n", argv[2]);
        return 2;
    }
    if (given.isEmpty() && !temporaryHome.isValid()) return 1;
    const QByteArray homePath = QFile::encodeName(given.isEmpty() ? temporaryHome.path() : given);
    qputenv("HOME", homePath);
    qputenv("ODBCINI", homePath + "/.odbc.ini");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"})
        qunsetenv(name);

    QApplication application(argc, argv);
    application.setApplicationName("Quirelle");
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    // The library of this home, made as a first start makes it, then filled with samples.
    const QString folder = paths::applicationFolder();
    const QString database = paths::join(folder, libraryfolder::DatabaseFileName);
    if (!paths::applicationFolderProblem().isEmpty() || !fill(database)) {
        std::fprintf(stderr, "no sample library in %s\n", qPrintable(folder));
        return 1;
    }
    drawMemberPictures(paths::join(folder, "memid"));
    writeUsageLog(folder);
    const QString registered =
        db::RegisterDataSource(db::libraryDataSource(database, "SQLite3", "Admin"));
    if (!registered.isEmpty()) {
        std::fprintf(stderr, "data source: %s\n", qPrintable(registered));
        return 1;
    }

    ScriptedMessages messages;
    ScriptedFileChooser files;
    RecordingShell shell;
    SystemClock clock;
    QtSettingsStore settings;
    RecordingExit exit;
    AppContext app(Services{messages, files, shell, clock, settings, exit}, "Quirelle", folder);
    Desk desk(app);
    if (!Startup(app, desk).init()) {
        std::fprintf(stderr, "the start-up ended the program\n");
        return 1;
    }

    struct Shot {
        WindowId id;
        const char* objectName;
        const char* file;
        std::function<void(QWidget&)> prepare;
    };
    const auto nothing = [](QWidget&) {};
    const Shot shots[] = {
        {WindowId::Main, "Main", "main.png", nothing},
        {WindowId::Navigatez, "Navigatez", "catalogue.png", nothing},
        {WindowId::NewEntry, "NewEntry", "append.png", nothing},
        {WindowId::Presets, "Presets", "presets.png", nothing},
        {WindowId::NewUser, "NewUser", "members.png",
         [&](QWidget& w) {
             // Past the password panel, a member chosen in the list.
             if (auto* box = w.findChild<QLineEdit*>("Text6")) {
                 box->setText(app.config.defaultPassword());
                 QTest::keyClick(box, Qt::Key_Return);
             }
             auto* list = w.findChild<QAbstractItemView*>("List1");
             if (list && list->model() && list->model()->rowCount() > 1) {
                 const QModelIndex second = list->model()->index(1, 0);
                 list->setCurrentIndex(second);
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualRect(second).center());
             }
         }},
        {WindowId::frmIssued, "frmIssued", "issue-return.png",
         [&](QWidget& w) {
             // The documents out, listed.
             if (auto* all = w.findChild<QAbstractButton*>("All_Issued")) all->click();
         }},
        {WindowId::Session, "Session", "usage-log.png",
         [&](QWidget&) { desk.main().Label2_Click(); }},
        {WindowId::DSN_Create, "DSN_Create", "data-source.png", nothing},
        {WindowId::prginfo, "prginfo", "program-info.png", nothing},
    };
    int saved = 0;
    for (const Shot& shot : shots) {
        QWidget& window = desk.window(shot.id);
        if (window.objectName() != QLatin1String(shot.objectName)) {
            std::printf("skipped %s: this build has no such window\n", shot.objectName);
            continue;
        }
        window.move(0, 0);
        window.show();
        window.raise();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window, 3000)) {
            std::printf("skipped %s: the window did not show\n", shot.objectName);
            continue;
        }
        shot.prepare(window);
        QTest::qWait(400);
        const QString file = QDir(out).filePath(shot.file);
        if (!pictureOf(window).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("saved %s (%s)\n", qPrintable(file), shot.objectName);
        std::fflush(stdout);
        ++saved;
        if (qgetenv("QUIRELLE_SCREENSHOTS_HOLD") == shot.objectName) return application.exec();
        window.hide();
    }
    return saved > 0 ? 0 : 1;
}
