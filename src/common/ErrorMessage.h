#pragma once

#include <QLoggingCategory>
#include <QString>

class AppError;

// Technical detail in a message box stays readable: a refused statement's description can hold
// the whole statement, thousands of characters. The windows log the full text.
namespace errormessage {

constexpr int MaxLines = 4;
constexpr int MaxLineLength = 160;

// The detail cut to its first MaxLines lines of at most MaxLineLength characters each, lines
// joined by CR LF; "..." marks where it was cut.
QString shortDetail(const QString& detail);
// The error's number, CR LF, and its description cut as above.
QString numberAndDescription(const AppError& error);
// The one box text for a database failure where a window states no text of its own: the
// number and the cut description as above. The whole description goes to the program's
// diagnostic output under category (never to the usage log), with what was being done.
QString databaseFailure(const AppError& error, const QLoggingCategory& category,
                        const char* doing);

} // namespace errormessage
