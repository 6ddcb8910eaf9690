#pragma once

#include "reports/ReportStore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// LibReport.txt, the letter to one member: the letter texts, the addressee and subject, a
// table of the documents still out, and the closing. Windows-1252, every line ended by CR LF.
namespace reports::letter {

constexpr int MaxRows = 30; // a letter lists at most this many documents

// What the letter takes from the window, as it stands there.
struct Texts {
    QStringList letter; // the 13 letter texts
    QString to;         // "To,"
    QString member;     // name + " (" + ID + ")"
    QString address;    // may hold several lines
    QString subject;
};

QString fileName(); // "LibReport.txt"

// The lines down to the table's underline (23 lines when the address is one line).
QStringList head(const Texts& texts);
// serial "01".."30" TAB issue date "dd/MM/yy" TAB time passed TAB Doc_ID TAB 30 title characters
QString row(int serial, const LoanRow& loan, const QDate& today);
QString noRecord(); // 4 TAB + "No Record found"
// The closing underline, the closing, the signatory's title and address.
QStringList closing(const Texts& texts);

// Hands each loan of the period to the sink, in the order read, until the sink answers false.
using LoanReader = std::function<void(const std::function<bool(const LoanRow&)>&)>;

// A letter as it is written to the file.
struct Letter {
    QStringList lines;
    bool tooMany = false; // more than MaxRows still out: the letter ends after the last row
};

// The head, a row for each loan still out (returned ones are passed over), then the closing;
// with no document out, the "No Record found" line before it. Reading stops at the first
// document out beyond MaxRows, and such a letter has no closing.
Letter assemble(const Texts& texts, const QDate& today, const LoanReader& read);

// The name a report is saved under: "dd-MM-yyyy-" + member caption + ".txt", with characters
// a file name cannot hold replaced, so that it stays in the reports folder.
QString savedName(const QDate& today, const QString& memberCaption);

} // namespace reports::letter
