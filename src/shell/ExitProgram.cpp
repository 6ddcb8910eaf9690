#include "shell/ExitProgram.h"

#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/ExitService.h"
#include "common/MessageService.h"
#include "common/TextFiles.h"
#include "shell/UsageLog.h"

#include <exception>

namespace {

void closeConnection(AppContext& app) {
    try {
        app.LibConnection.close();
    } catch (const AppError& e) {
        // A connection that never opened (no data source yet) still lets the session be logged.
        if (e.number() != ErrorCode::ObjectClosed) throw;
    }
}

void logSession(AppContext& app) {
    // A start that ended before the session was numbered has no session to log.
    if (!app.SessionStart.isValid()) return;
    const QDateTime now = app.services.clock.now();
    const qint64 seconds = usagelog::sessionSeconds(app.SessionStart, now);
    textfiles::appendLine(usagelog::logPath(app.applicationFolder),
                          usagelog::sessionLine(app.SessionNumber, app.SessionStart, now, seconds));
}

} // namespace

void ExitProgram(AppContext& app) {
    if (app.ended) return;
    try {
        closeConnection(app);
        logSession(app);
    } catch (const AppError& e) {
        if (e.number() == ErrorCode::FileAlreadyOpen)
            app.services.messages.show("Unexpected error has occured within the\r\n"
                                       "Program. Contact your Software vendor.\r\n"
                                       "Continued use of this package may lead\r\n"
                                       "to some other complications.",
                                       MsgIcon::Critical, MsgButtons::OK);
    } catch (const std::exception&) {
        // Any other failure ends the program straight away, unlogged.
    }
    app.ended = true;
    app.services.exit.end();
}
