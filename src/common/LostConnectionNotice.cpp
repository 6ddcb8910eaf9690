#include "common/LostConnectionNotice.h"

#include "common/AppError.h"
#include "common/MessageService.h"
#include "db/Connection.h"
#include "db/ServerErrors.h"

#include <QTimer>
#include <memory>

void sayLostConnectionOnce(db::Connection& connection, MessageService& messages) {
    // Said until the event loop next runs: the rest of the action's steps say nothing more.
    auto said = std::make_shared<bool>(false);
    connection.setConnectionLostHandler([said, &messages] {
        if (*said) return;
        *said = true;
        messages.show(db::lostConnectionText(), MsgIcon::Exclamation);
        QTimer::singleShot(0, [said] { *said = false; });
    });
}

bool saidAsConnectionFailure(const AppError& error, MessageService& messages) {
    if (db::isLostConnection(error)) return true;
    if (!db::isOutcomeUnknown(error)) return false;
    messages.show(error.description(), MsgIcon::Exclamation);
    return true;
}
