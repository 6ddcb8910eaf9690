#include "db/Tables.h"

namespace db::tables {

namespace {
constexpr ColumnType Int = ColumnType::Integer;
constexpr ColumnType Text = ColumnType::Text;
constexpr ColumnType Date = ColumnType::Date;
} // namespace

const TableDescription& Libenm() {
    static const TableDescription table(QStringLiteral("Libenm"), {{"Record_No", Int},
                                                                   {"Document_ID", Text},
                                                                   {"Doc_Code", Text},
                                                                   {"Price_Code", Text},
                                                                   {"Date_Published", Date},
                                                                   {"Doc_Class", Text},
                                                                   {"Doc_Type", Text},
                                                                   {"Subject_Proj", Text},
                                                                   {"Title_Descript", Text},
                                                                   {"Publisher", Text},
                                                                   {"App_Pages", Text},
                                                                   {"Authors", Text},
                                                                   {"History", Text},
                                                                   {"Date_Recorded", Date},
                                                                   {"Location", Text},
                                                                   {"Issued_To", Text},
                                                                   {"Date_Issued", Date},
                                                                   {"Remarks", Text},
                                                                   {"Database_ID", Text}});
    return table;
}

const TableDescription& RegdUsers() {
    static const TableDescription table(QStringLiteral("RegdUsers"), {{"Record_ID", Int},
                                                                      {"User_ID", Text},
                                                                      {"User_Name", Text},
                                                                      {"User_Address", Text},
                                                                      {"User_RegDate", Date}});
    return table;
}

const TableDescription& IssueRet() {
    static const TableDescription table(QStringLiteral("IssueRet"), {{"Issue_No", Int},
                                                                     {"Doc_ID", Text},
                                                                     {"User_ID", Text},
                                                                     {"Issued_To", Text},
                                                                     {"Date_Issued", Date},
                                                                     {"Date_Returned", Date},
                                                                     {"Title_Descript", Text}});
    return table;
}

} // namespace db::tables
