#include "catalogue/DocumentRecord.h"

#include "common/AppError.h"
#include "common/Dates.h"
#include "db/Recordset.h"

#include <functional>

const QStringList& DocumentRecord::columnNames() {
    static const QStringList names = {
        "Record_No", "Document_ID", "Doc_Code",     "Price_Code",     "Date_Published",
        "Doc_Class", "Doc_Type",    "Subject_Proj", "Title_Descript", "Publisher",
        "App_Pages", "Authors",     "History",      "Date_Recorded",  "Location",
        "Issued_To", "Date_Issued", "Remarks",      "Database_ID"};
    return names;
}

// A value that cannot be read is left as it is; the next one is still read.
template <typename F> static void readOne(F&& f) {
    try {
        f();
    } catch (const AppError&) {
    }
}

std::optional<DocumentRecord> DocumentRecord::read(db::Recordset& rs) {
    try {
        if (!rs.isOpen() || rs.eof() || rs.bof()) return std::nullopt;
    } catch (const AppError&) {
        return std::nullopt;
    }
    DocumentRecord r;
    readOne([&] { r.Record_No = qint32(rs.integer(0)); });
    QString* texts[] = {nullptr,           &r.Document_ID, &r.Doc_Code,   &r.Price_Code,
                        nullptr,           &r.Doc_Class,   &r.Doc_Type,   &r.Subject_Proj,
                        &r.Title_Descript, &r.Publisher,   &r.App_Pages,  &r.Authors,
                        &r.History,        nullptr,        &r.Location,   &r.Issued_To,
                        nullptr,           &r.Remarks,     &r.Database_ID};
    for (int i = 1; i < ColumnCount; ++i) {
        if (texts[i]) readOne([&] { *texts[i] = rs.text(i); });
    }
    readOne([&] { r.Date_Published = rs.date(4); });
    readOne([&] { r.Date_Recorded = rs.date(13); });
    readOne([&] { r.Date_Issued = rs.date(16); });
    return r;
}

QString DocumentRecord::displayText(int position) const {
    auto dateText = [](const QDate& d) { return d.isValid() ? dates::shortDate(d) : QString(); };
    switch (position) {
    case 0:
        return QString::number(Record_No);
    case 1:
        return Document_ID;
    case 2:
        return Doc_Code;
    case 3:
        return Price_Code;
    case 4:
        return dateText(Date_Published);
    case 5:
        return Doc_Class;
    case 6:
        return Doc_Type;
    case 7:
        return Subject_Proj;
    case 8:
        return Title_Descript;
    case 9:
        return Publisher;
    case 10:
        return App_Pages;
    case 11:
        return Authors;
    case 12:
        return History;
    case 13:
        return dateText(Date_Recorded);
    case 14:
        return Location;
    case 15:
        return Issued_To;
    case 16:
        return dateText(Date_Issued);
    case 17:
        return Remarks;
    case 18:
        return Database_ID;
    default:
        return QString();
    }
}

QString catalogue::rowByNumber(qint32 recordNo) {
    return "Select * from Libenm where Record_No =" + QString::number(recordNo);
}
