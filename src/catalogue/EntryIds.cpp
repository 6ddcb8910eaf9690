#include "catalogue/EntryIds.h"

#include "common/VbFormat.h"

namespace entryids {

QString databaseId(const QString& recordPrefix, qint64 serial) {
    return recordPrefix + "/" + vb::format000Hash(serial);
}

QString documentId(qint64 serial, const QString& docIdPrefix) {
    return QString::number(serial) + docIdPrefix;
}

} // namespace entryids
