#pragma once

namespace db {
class Connection;
}

// Shows the hourglass while a statement of the connection waits for another program's lock,
// and the normal pointer again when the wait ends.
void showWaitCursorDuringLockWaits(db::Connection& connection);
