#include "catalogue/EntryAppend.h"

#include "common/AppError.h"
#include "common/VbFormat.h"
#include "db/Recordset.h"

namespace entryappend {

// Runs one step of the append; the errors the append carries on after are dropped.
template <typename Step> static void step(Step&& run) {
    try {
        run();
    } catch (const AppError& e) {
        if (e.number() != ErrorCode::NotSupported && e.number() != ErrorCode::FileNotFound) throw;
    }
}

void appendRow(db::Connection& connection, const EntryRecord& r) {
    db::Recordset rs;
    step(
        [&] { rs.open(Statement, connection, db::CursorType::Dynamic, db::LockType::Optimistic); });
    step([&] { rs.addNew(); });
    const std::pair<const char*, QVariant> columns[] = {
        {"Database_ID", r.databaseId},
        {"Document_ID", r.documentId.toUpper()},
        {"Doc_Code", r.docCode},
        {"Price_Code", r.priceCode},
        {"Date_Published", r.datePublished},
        {"Doc_Class", r.docClass},
        {"Doc_Type", r.docType},
        {"Subject_Proj", r.subjectProj},
        {"Title_Descript", r.titleDescript},
        {"Publisher", r.publisher},
        {"App_Pages", r.appPages},
        {"Authors", r.authors},
        {"History", r.history},
        {"Date_Recorded", r.dateRecorded},
        {"Location", r.location},
        {"Remarks", r.remarks},
    };
    for (const auto& [name, value] : columns)
        step([&] { rs.setValue(QString::fromLatin1(name), value); });
    step([&] { rs.update(); });
}

FailureMessage failureMessage(const QString& documentIdText, const AppError& error) {
    if (vb::Val(documentIdText) == 0)
        return {"The Library Document must have a Serial number.", MsgIcon::Exclamation};
    if (error.number() == ErrorCode::TypeMismatch)
        return {"Check Recorded Date. Must be in the stated format.", MsgIcon::Exclamation};
    if (error.number() == ErrorCode::IntegrityViolation)
        return {
            "Check Document ID. Must be a unique value.\r\nPressing 'Reset' may give some help.",
            MsgIcon::Exclamation};
    return {"Fatal Error (" + QString::number(error.number()) + "), Record not Saved\r\n" +
                error.description(),
            MsgIcon::Critical};
}

} // namespace entryappend
