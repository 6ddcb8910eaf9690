#pragma once

#include <QString>

namespace db {
class Connection;
}

// A desk that meets a server database of an older schema version cannot upgrade it (the desk
// role may not change the tables' structure; the ledger's own upgrade is left undone). Said at
// start-up, naming the owner's step; nothing is said on a library file, on a database of this
// version, or to the owner, whose own first use of the ledger upgrades it.
namespace serverschemanotice {

// The text to show, or "" when there is nothing to say. Failures of the check say nothing.
QString olderSchema(db::Connection& connection, const QString& server);

} // namespace serverschemanotice
