#include "shell/ServerLogOnRefusal.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "db/ServerLogOn.h"
#include "shell/ExitProgram.h"
#include "shell/ServerLogOn.h"
#include "shell/ServerLogOnEntry.h"

#include <QWidget>

namespace serverlogonrefusal {

bool tell(AppContext& app, QWidget& main, const QString& failure) {
    const db::serverlogon::ServerSource source = db::serverlogon::read(app.config.dataSourceName());
    switch (db::serverlogon::refusalOf(failure)) {
    case db::serverlogon::Refusal::None:
        return false;
    case db::serverlogon::Refusal::Password:
    case db::serverlogon::Refusal::User: {
        const QString user = source.user.isEmpty() ? QString("(none set)") : source.user;
        const QString what =
            db::serverlogon::refusalOf(failure) == db::serverlogon::Refusal::Password
                ? QString("the password was refused for the server user '%1'").arg(user)
                : QString("it does not let the server user '%1' in from this computer").arg(user);
        app.services.messages.show(
            QString("The library database server '%1' is up, but %2. Enter this desk's server "
                    "user and password in the window that follows; the program then closes and "
                    "uses them at its next start.\r\n\r\n%3")
                .arg(source.server, what, failure),
            MsgIcon::Critical, MsgButtons::OK);
        if (auto* entry = main.findChild<ServerLogOnEntry*>()) entry->window().runAfterRefusal();
        break;
    }
    case db::serverlogon::Refusal::Encryption:
        app.services.messages.show(
            QString("The library database server '%1' is up, but no encrypted connection to it "
                    "could be made: the server refused it, or its certificate could not be "
                    "verified. The data source '%2' is left as it is; see the server guide on "
                    "encryption. The program will now close.\r\n\r\n%3")
                .arg(source.server, source.name, failure),
            MsgIcon::Critical, MsgButtons::OK);
        break;
    }
    ExitProgram(app);
    return true;
}

} // namespace serverlogonrefusal
