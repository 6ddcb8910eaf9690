#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Recordset;
}

// One catalogue row of Libenm, its 19 values in table order. Windows read rows by column
// position, so the order of the columns is part of the format.
struct DocumentRecord {
    qint32 Record_No = 0;
    QString Document_ID;
    QString Doc_Code;
    QString Price_Code;
    QDate Date_Published; // invalid when missing
    QString Doc_Class;
    QString Doc_Type;
    QString Subject_Proj;
    QString Title_Descript;
    QString Publisher;
    QString App_Pages;
    QString Authors;
    QString History;
    QDate Date_Recorded;
    QString Location;
    QString Issued_To;
    QDate Date_Issued;
    QString Remarks;
    QString Database_ID;

    // The column names in table order (position 0 is Record_No).
    static const QStringList& columnNames();
    static constexpr int ColumnCount = 19;

    // Reads the current row of rs by position. No row (BOF or EOF): nullopt. A value that is
    // missing or cannot be read leaves its member empty (dates invalid, Record_No 0), so one bad
    // value never hides the others.
    static std::optional<DocumentRecord> read(db::Recordset& rs);

    // Text of the value at a column position as the catalogue window shows it: dates in the
    // short form, a missing value as "".
    QString displayText(int position) const;
};

namespace catalogue {

// The statements on the catalogue table.
inline const QString AllRows = QStringLiteral("Select * from Libenm");
QString rowByNumber(qint32 recordNo); // "Select * from Libenm where Record_No =" + number

} // namespace catalogue
