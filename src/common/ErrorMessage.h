#pragma once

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

} // namespace errormessage
