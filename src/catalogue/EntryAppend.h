#pragma once

#include "common/MessageService.h"

#include <QDate>
#include <QString>

class AppError;

// One catalogue row as the append window's boxes give it (or the catalogue window's, for an
// edit); CatalogueStore stores it.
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

    // An edit keeps the stored value of a date the librarian left as shown (a missing date
    // included): the boxes show it only in part (a month and a year; a two-digit year).
    bool keepDatePublished = false;
    bool keepDateRecorded = false;
};

namespace entryappend {

// The error an append or an edit raises for a Document ID holding a control character (NUL
// included), before anything is written; its description is the one message for such an ID.
constexpr int ControlCharacterInId = int(0x80040E21);

// The error an append raises, before anything is written, when a row already holds the Database
// ID the window shows: another desk has stored that serial number since this one proposed it.
constexpr int DatabaseIdInUse = int(0x80040E3E);

struct FailureMessage {
    QString text;
    MsgIcon icon;
};
// The message for a refused append, by the Document ID typed and the error.
FailureMessage failureMessage(const QString& documentIdText, const AppError& error);

} // namespace entryappend
