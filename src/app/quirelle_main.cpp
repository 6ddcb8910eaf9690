#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/DesktopShell.h"
#include "common/ProcessExit.h"
#include "common/QtFileChooser.h"
#include "common/QtMessageService.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "db/EngineSettings.h"
#include "shell/ExitProgram.h"
#include "shell/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    db::settleEngine();
    QApplication application(argc, argv);
    const QString programName = "Quirelle";
    application.setApplicationName(programName);

    QtMessageService messages(programName);
    QtFileChooser files;
    DesktopShell shell;
    SystemClock clock;
    QtSettingsStore settings;
    ProcessExit exit;
    // A library folder that cannot be written would lose the log, the presets and every change.
    if (const QString problem = paths::applicationFolderProblem(); !problem.isEmpty()) {
        messages.show(problem, MsgIcon::Critical, MsgButtons::OK);
        return 1;
    }
    AppContext app(Services{messages, files, shell, clock, settings, exit}, programName,
                   paths::applicationFolder());

    Desk desk(app);
    Startup startup(app, desk);
    if (!startup.init()) return 0;
    desk.main().show();
    const int result = application.exec();
    // Every way out goes through ExitProgram, so that the run is logged: also when the event
    // loop ends without it (the desktop session closing, the last window gone).
    ExitProgram(app);
    return result;
}
