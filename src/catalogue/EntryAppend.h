#pragma once

#include "common/MessageService.h"

#include <QDate>
#include <QString>

class AppError;
namespace db {
class Connection;
}

// One new catalogue row as the append window's boxes give it.
struct EntryRecord {
    QString databaseId;
    QString documentId; // as typed; stored in upper case
    QString docCode;
    QString priceCode;
    QDate datePublished;
    QString docClass;
    QString docType;
    QString subjectProj;
    QString titleDescript;
    QString publisher;
    QString appPages;
    QString authors;
    QString history;
    QString dateRecorded; // day/month/year text; the date column refuses one that is no date
    QString location;
    QString remarks;
};

namespace entryappend {

inline const QString Statement = QStringLiteral("Select * from Libenm");

// Adds the row: open, add, assign column by column, update. A step the provider does not
// support (3251) or a missing file (53) is passed over and the next one runs; any other error is
// raised and nothing is stored.
void appendRow(db::Connection& connection, const EntryRecord& record);

struct FailureMessage {
    QString text;
    MsgIcon icon;
};
// The message for a refused append, by the Document ID typed and the error.
FailureMessage failureMessage(const QString& documentIdText, const AppError& error);

} // namespace entryappend
