#include "shell/DataSourceCreation.h"

#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/MessageService.h"
#include "db/DataSourceRegistration.h"
#include "db/DatabaseFile.h"
#include "shell/ExitProgram.h"

#include <QDir>
#include <QFileInfo>

namespace dsncreation {

namespace {

const char* const DatabaseFileName = "Tarvo_LibrarydBase.mdb";

// "" on success, otherwise the installer's messages.
QString registerLibrary(AppContext& app, const QString& databasePath) {
    try {
        return db::RegisterDataSource(db::libraryDataSource(
            databasePath, app.config.odbcDriverName(), app.config.dataSourceUser()));
    } catch (const AppError& e) {
        return e.description() + "\r\n";
    }
}

QString unusableMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The database file '%1' cannot be opened: %2.\r\n\r\nMake the file "
                          "and its folder writable, or attach another database file to the data "
                          "source.")
        .arg(QDir::toNativeSeparators(path), reason);
}

void reportFailure(AppContext& app, const QString& messages) {
    app.services.messages.show("Failed to Create DSN... \r\n" + messages, MsgIcon::None,
                               MsgButtons::OK);
}

} // namespace

void CreateUzerDSN(AppContext& app) {
    const QString path = paths::join(app.applicationFolder, DatabaseFileName);
    if (!QFileInfo(path).isFile()) {
        app.services.messages.show(
            "The database file 'Tarvo_LibrarydBase.mdb' not found. Make sure it exists in the "
            "application folder and re-try.",
            MsgIcon::Critical, MsgButtons::OK);
        ExitProgram(app);
        return;
    }
    // A data source on a file the driver cannot open would only fail again at the next start.
    if (const QString reason = db::databaseFileProblem(path); !reason.isEmpty()) {
        app.services.messages.show(unusableMessage(path, reason), MsgIcon::Critical,
                                   MsgButtons::OK);
        ExitProgram(app);
        return;
    }
    const QString failure = registerLibrary(app, path);
    if (!failure.isEmpty())
        reportFailure(app, failure);
    else
        app.services.messages.show("User DSN 'TarvonixLib' created successfully. Application "
                                   "will now close. Re-start the program to go ahead.",
                                   MsgIcon::Information, MsgButtons::OK);
    ExitProgram(app);
}

void CreateUserDSN(AppContext& app, const QString& databasePath) {
    if (databasePath.isEmpty()) {
        app.services.messages.show("Please select MS Access database file for the '" +
                                       app.programName + "' application program.",
                                   MsgIcon::Critical, MsgButtons::OK);
        return;
    }
    const QString failure = registerLibrary(app, databasePath);
    if (!failure.isEmpty())
        reportFailure(app, failure);
    else
        app.services.messages.show("User DSN 'TarvonixLib' created/ configured successfully.",
                                   MsgIcon::Information, MsgButtons::OK);
    ExitProgram(app);
}

} // namespace dsncreation
