#pragma once

#include <QString>

// The IDs the append window proposes for the document with the given serial number
// (LastRecordNo + 1).
namespace entryids {

// Record-number prefix, "/", the serial with at least four digits: "R7/Lib/E&M/" and 13 give
// "R7/Lib/E&M//0013".
QString databaseId(const QString& recordPrefix, qint64 serial);
// The serial followed by the Document ID prefix: 13 and "7EM" give "137EM".
QString documentId(qint64 serial, const QString& docIdPrefix);

} // namespace entryids
