#include "common/LockWaitCursor.h"

#include "common/WaitCursor.h"
#include "db/Connection.h"

#include <memory>
#include <optional>

void showWaitCursorDuringLockWaits(db::Connection& connection) {
    auto cursor = std::make_shared<std::optional<WaitCursor>>();
    connection.setLockWaitHandler([cursor](bool waiting) {
        if (waiting)
            cursor->emplace();
        else
            cursor->reset();
    });
}
