#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/DesktopShell.h"
#include "common/ProcessExit.h"
#include "common/QtFileChooser.h"
#include "common/QtMessageService.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "db/EngineSettings.h"
#include "reports/frmReport.h"

#include <QApplication>

int main(int argc, char** argv) {
    db::settleEngine();
    QApplication application(argc, argv);
    const QString programName = "Quirelle Reports";
    application.setApplicationName(programName);

    QtMessageService messages(programName);
    QtFileChooser files;
    DesktopShell shell;
    SystemClock clock;
    QtSettingsStore settings;
    ProcessExit exit;
    // The library folder both programs share; one that cannot be written would lose the
    // letter texts.
    if (const QString problem = paths::applicationFolderProblem(); !problem.isEmpty()) {
        messages.show(problem, MsgIcon::Critical, MsgButtons::OK);
        return 1;
    }
    AppContext app(Services{messages, files, shell, clock, settings, exit}, programName,
                   paths::applicationFolder());

    frmReport window(app); // runs the start-up
    if (app.ended) return 0;
    window.show();
    return application.exec();
}
