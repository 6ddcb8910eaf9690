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

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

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
        "go across exactly as it is. Each source is a data source "
        "name or a whole connection string (\"DSN=TarvonixLib;UID=sa;PWD=kqv;\")."));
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
    parser.addOptions({server, file, port, database, name});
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
    if (arguments.size() != 2) {
        err << "Give the source and the target, e.g.: quirelle-dbcopy OldLib "
               "\"DSN=TarvonixLib;UID=sa;PWD=kqv;\"\n";
        return 2;
    }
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
    source.open();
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
    target.open();
    try {
        source.requireOpen();
    } catch (const AppError& e) {
        err << "Cannot open the source " << arguments.at(0) << ": " << e.description() << "\n";
        return 1;
    }
    try {
        target.requireOpen();
    } catch (const AppError& e) {
        err << "Cannot open the target " << arguments.at(1) << ": " << e.description() << "\n";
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
    QTextStream out(stdout);
    bool same = true;
    out << "Rows per table (source, target):\n";
    for (const dbcopy::TableCount& count : std::as_const(counts)) {
        out << "  " << count.table << ": " << count.source << ", " << count.target
            << (count.matches() ? "" : "  DIFFERENT") << "\n";
        same = same && count.matches();
    }
    out << (same ? "The copy is complete.\n" : "The row counts differ: check the target.\n");
    return same ? 0 : 1;
}
