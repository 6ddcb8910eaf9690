#include "db/EngineSettings.h"

#include "common/LogCategories.h"

#include <sqlite3.h>

namespace db {

void settleEngine() {
    static const bool settled = [] {
        // Both only take effect before the engine starts; later they change nothing.
        const bool oneThread = sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;
        const bool noCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
        if (!oneThread || !noCount)
            qCWarning(lcDb) << "the database engine had started already: it keeps locking each "
                               "call and counting its memory";
        return oneThread && noCount;
    }();
    Q_UNUSED(settled);
}

} // namespace db
