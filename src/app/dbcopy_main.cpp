// quirelle-dbcopy: copies a library from one ODBC data source to another, e.g. the library file
// to a PostgreSQL server database shared by several desks, or back.
#include "common/AppConfig.h"
#include "common/AppError.h"
#include "common/QtSettingsStore.h"
#include "db/Connection.h"
#include "db/DataSourceRegistration.h"
#include "db/DatabaseFile.h"
#include "dbcopy/ConnectionStrings.h"
#include "dbcopy/LibraryCopy.h"
#include "dbcopy/PictureCopy.h"
#include "members/PictureCheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// A bare data source name stands for "DSN=name;".
QString connectionString(const QString& given) {
    return given.contains(u'=') ? given : QStringLiteral("DSN=%1;").arg(given);
}

QString schemaFor(db::Backend backend) {
    QFile file(backend == db::Backend::PostgreSQL ? QStringLiteral(":/schema/postgresql.sql")
                                                  : QStringLiteral(":/schema/sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Registers a user data source for this desk through the program's own registration code.
int registerSource(const QCommandLineParser& parser, const QCommandLineOption& server,
                   const QCommandLineOption& file, const QCommandLineOption& port,
                   const QCommandLineOption& database, const QCommandLineOption& name) {
    QtSettingsStore settings;
    const AppConfig config(settings, QStringLiteral("Quirelle"));
    QTextStream err(stderr);
    const QString dsn = parser.isSet(name) ? parser.value(name) : config.dataSourceName();
    QString messages;
    if (parser.isSet(server)) {
        bool ok = false;
        const int number = parser.value(port).toInt(&ok);
        if (!ok || !parser.isSet(database)) {
            err << "A server data source needs --database NAME (and --port N, 5432 if left "
                   "out).\n";
            return 2;
        }
        db::DataSourceSpec spec =
            db::serverDataSource({parser.value(server), number, parser.value(database)},
                                 QStringLiteral("PostgreSQL ANSI"), config.dataSourceUser());
        spec.DataSourceName = dsn;
        messages = db::RegisterServerDataSource(spec, number);
    } else {
        db::DataSourceSpec spec =
            db::libraryDataSource(QFileInfo(parser.value(file)).absoluteFilePath(),
                                  config.odbcDriverName(), config.dataSourceUser());
        spec.DataSourceName = dsn;
        messages = db::RegisterDataSource(spec);
    }
    if (!messages.isEmpty()) {
        err << "Failed to register the data source '" << dsn << "':\n" << messages;
        return 1;
    }
    QTextStream(stdout) << "The data source '" << dsn << "' is registered for this user.\n";
    return 0;
}

// A password given in the connection string on the command line can be read by every user of
// this computer (ps) while the copy runs: the copy goes on, but says how to give it instead.
void warnOfPassword(const QString& given, const char* side, QTextStream& err) {
    if (!dbcopy::givesPassword(given)) return;
    err << "Warning: the connection string of the " << side
        << " gives a password on the command line, where every user of this computer can read "
           "it (ps). Leave PWD= out and give the password in PGPASSWORD or in ~/.pgpass (mode "
           "0600), or type it when asked.\n"
        << Qt::flush;
}

// The server's refusal of a log-on without a password (libpq: "fe_sendauth: no password
// supplied", "password authentication failed for user ...").
bool wantsPassword(const QString& why) {
    return why.contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

// The password typed at the terminal, not shown; nothing when there is no terminal to ask at.
std::optional<QString> askPassword(const QString& named, QTextStream& err) {
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    err << "Password for " << named << ": " << Qt::flush;
    termios before{};
    const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
    if (quiet) {
        termios silent = before;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QTextStream in(stdin);
    const QString typed = in.readLine();
    if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    err << "\n" << Qt::flush;
    if (typed.isNull()) return std::nullopt;
    return typed;
}

// Opens the connection. A server that wants a password the connection string does not give
// (nor PGPASSWORD nor ~/.pgpass, which the driver reads itself) gets one typed at the terminal;
// it stays in this process, never on a command line. why: the failure, with what to do.
bool openAsked(db::Connection& connection, const QString& named, QString* why, QTextStream& err) {
    connection.open();
    try {
        connection.requireOpen();
        return true;
    } catch (const AppError& e) {
        *why = e.description();
    }
    if (!wantsPassword(*why) || dbcopy::givesPassword(connection.connectionString())) return false;
    const std::optional<QString> typed = askPassword(named, err);
    if (!typed) {
        *why += QStringLiteral(" (give the password in PGPASSWORD or in ~/.pgpass, or run the copy "
                               "at a terminal, which asks for it)");
        return false;
    }
    connection.setConnectionString(dbcopy::withPassword(connection.connectionString(), *typed));
    connection.open();
    try {
        connection.requireOpen();
        return true;
    } catch (const AppError& e) {
        *why = e.description();
        return false;
    }
}

// --pictures FOLDER TARGET: the folder's pictures that the server library lacks go up.
int uploadPictures(const QString& folder, const QString& given, QTextStream& err) {
    if (!QFileInfo(folder).isDir()) {
        err << "There is no folder " << folder << ".\n";
        return 2;
    }
    db::Connection target;
    target.setConnectionString(dbcopy::withRegisteredUser(connectionString(given)));
    QString why;
    if (!openAsked(target, given, &why, err)) {
        err << "Cannot open the target " << given << ": " << why << "\n";
        return 1;
    }
    dbcopy::PictureCopy pictures(memberimages::isShowable, schemaFor(db::Backend::PostgreSQL));
    memberimages::FolderUpload upload;
    try {
        upload = pictures.upload(folder, target);
    } catch (const AppError& e) {
        err << "The upload failed (" << e.number() << "): " << e.description() << "\n";
        return 1;
    }
    for (const QString& line : std::as_const(upload.leftOut))
        err << "Left out: " << line << "\n";
    QTextStream(stdout) << upload.uploaded << " pictures uploaded, " << upload.kept
                        << " kept as the library had them, " << upload.leftOut.size()
                        << " left out.\n";
    return upload.leftOut.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("quirelle-dbcopy"));
    application.setApplicationVersion(QStringLiteral(QUIRELLE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Copies a Quirelle library from one ODBC data source to another (for instance the "
        "library file to a PostgreSQL server database, or back). The target must be empty; a "
        "database without the library's tables gets them first, and a library file that a data "
        "source names but that is not there yet is made. Nothing is copied when any row cannot "
        "go across exactly as it is. The member pictures go along: a server library keeps them "
        "in its database, a library file in the folder memid beside it. Each source is a data "
        "source name or a whole connection string (\"DSN=TarvonixLib;UID=sa;\"). A server's "
        "password is read from PGPASSWORD or ~/.pgpass, or asked for at the terminal; one given "
        "on the command line can be read by every user of the computer."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("from"), QStringLiteral("The library to copy."));
    parser.addPositionalArgument(QStringLiteral("to"), QStringLiteral("The empty target."));
    const QCommandLineOption server(
        QStringLiteral("register-server"),
        QStringLiteral("Instead of copying: register a data source for this user on the "
                       "PostgreSQL server HOST (a host name, or the folder of its socket)."),
        QStringLiteral("HOST"));
    const QCommandLineOption file(
        QStringLiteral("register-file"),
        QStringLiteral("Instead of copying: register a data source for this user on the "
                       "library file PATH."),
        QStringLiteral("PATH"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The server's port."),
                                  QStringLiteral("N"), QStringLiteral("5432"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("The database on the server."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption name(
        QStringLiteral("name"),
        QStringLiteral("The name of the data source to register (default TarvonixLib)."),
        QStringLiteral("DSN"));
    const QCommandLineOption pictures(
        QStringLiteral("pictures"),
        QStringLiteral("Instead of copying: upload the member pictures of FOLDER (a desk's memid "
                       "folder: ID.jpg photographs, ID.gif signatures) to the server library "
                       "named as the one argument, where it has none of the member."),
        QStringLiteral("FOLDER"));
    parser.addOptions({server, file, port, database, name, pictures});
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    QTextStream err(stderr);
    if (parser.isSet(server) || parser.isSet(file)) {
        if (parser.isSet(server) && parser.isSet(file)) {
            err << "Register either a server or a file, not both.\n";
            return 2;
        }
        return registerSource(parser, server, file, port, database, name);
    }
    if (parser.isSet(pictures)) {
        if (arguments.size() != 1) {
            err << "Give the folder and the server library, e.g.: quirelle-dbcopy --pictures "
                   "~/.local/share/Quirelle/memid TarvonixLib\n";
            return 2;
        }
        warnOfPassword(arguments.at(0), "target", err);
        return uploadPictures(parser.value(pictures), arguments.at(0), err);
    }
    if (arguments.size() != 2) {
        err << "Give the source and the target, e.g.: quirelle-dbcopy OldLib "
               "\"DSN=TarvonixLib;UID=sa;\"\n";
        return 2;
    }
    warnOfPassword(arguments.at(0), "source", err);
    warnOfPassword(arguments.at(1), "target", err);
    const QString from = connectionString(arguments.at(0));
    const QString to = connectionString(arguments.at(1));
    if (from.compare(to, Qt::CaseInsensitive) == 0) {
        err << "The source and the target are the same data source; nothing was copied.\n";
        return 2;
    }

    db::Connection source;
    db::Connection target;
    source.setConnectionString(dbcopy::withRegisteredUser(from));
    target.setConnectionString(dbcopy::withRegisteredUser(to));
    // A library file that is not there yet is made, from the schema, for the copy: the driver
    // opens only a file that exists.
    const QString newFile = dbcopy::missingLibraryFile(to);
    auto removeNewFile = [&newFile, &target]() {
        if (newFile.isEmpty()) return;
        if (target.isOpen()) target.close();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(newFile + QString::fromLatin1(suffix));
    };
    if (!newFile.isEmpty()) {
        const QString why = db::createDatabaseFile(newFile, schemaFor(db::Backend::SQLite));
        if (!why.isEmpty()) {
            err << "Cannot create the library file " << newFile << ": " << why << "\n";
            return 1;
        }
        err << "Created the library file " << newFile << ".\n";
    }
    QString why;
    if (!openAsked(source, arguments.at(0), &why, err)) {
        err << "Cannot open the source " << arguments.at(0) << ": " << why << "\n";
        removeNewFile();
        return 1;
    }
    if (!openAsked(target, arguments.at(1), &why, err)) {
        err << "Cannot open the target " << arguments.at(1) << ": " << why << "\n";
        removeNewFile();
        return 1;
    }

    dbcopy::LibraryCopy copy(source, target, schemaFor);
    copy.setProgress([&err](const QString& line, bool final) {
        // One line that keeps its place while a table is copied.
        err << '\r' << line << (final ? "\n" : "   ") << Qt::flush;
    });
    QList<dbcopy::TableCount> counts;
    try {
        counts = copy.run();
    } catch (const AppError& e) {
        err << "\nThe copy failed (" << e.number() << "): " << e.description() << "\n";
        // Nothing of a failed copy stays behind, not even the file made for it.
        if (!newFile.isEmpty()) {
            removeNewFile();
            err << "The library file " << newFile << " made for the copy was removed.\n";
        }
        return 1;
    }
    // The pictures follow the rows: a server library keeps them in its database, a library
    // file in memid beside it.
    dbcopy::PictureCopy pictureCopy(memberimages::isShowable, schemaFor(db::Backend::PostgreSQL));
    dbcopy::PictureCopy::Outcome carried;
    try {
        carried = pictureCopy.carry(source, dbcopy::picturesFolder(from), target,
                                    dbcopy::picturesFolder(to));
    } catch (const AppError& e) {
        err << "The rows were copied, but the member pictures were not (" << e.number()
            << "): " << e.description() << "\nUpload them with --pictures FOLDER.\n";
        return 1;
    }
    for (const QString& line : std::as_const(carried.leftOut))
        err << "Picture left out: " << line << "\n";
    QTextStream out(stdout);
    bool same = true;
    out << "Rows per table (source, target):\n";
    for (const dbcopy::TableCount& count : std::as_const(counts)) {
        out << "  " << count.table << ": " << count.source << ", " << count.target
            << (count.matches() ? "" : "  DIFFERENT") << "\n";
        same = same && count.matches();
    }
    if (carried.source > 0)
        out << "  Member pictures: " << carried.source << ", " << carried.carried
            << (carried.leftOut.isEmpty() ? "" : "  DIFFERENT") << "\n";
    if (!same)
        out << "The row counts differ: check the target.\n";
    else if (!carried.leftOut.isEmpty())
        out << "The rows are copied, but not every member picture (see above).\n";
    else
        out << "The copy is complete.\n";
    return same && carried.leftOut.isEmpty() ? 0 : 1;
}
