#pragma once

#include "common/AppError.h"
#include "db/DriverError.h"

#include <QString>

namespace db {

// The AppError for a failure psqlODBC reported. Its native error is always 1; the SQLSTATE says
// what happened, and gives the numbers the windows already handle:
//   23xxx (integrity: duplicate key, missing value)          -> IntegrityViolation
//   42P01 (no such table)                                     -> NoSuchTable
//   22007, 22008, 22P02, 42804 (no date, no number, a type)   -> TypeMismatch
//   42601, 42703, 42883 (syntax, no such column or operator)  -> SyntaxError
//   55P03, 40001, 40P01 (a lock another desk held too long)   -> the busy error
//   08xxx, 57P01-57P03 (the server is gone)                   -> ConnectionClosed (3709)
// The text is the server's message without the driver's wrapping.
AppError serverError(const DriverDiagnostic& error, const QString& statement, int busyNumber);

// Whether the failure means the connection to the server is gone.
bool connectionLost(const DriverDiagnostic& error);

// The one text of both programs for a connection to the server that was lost (or could not be
// made again since): a change under way when it went is not stored, and the next action tries
// to connect again. The error that carries it is ConnectionClosed (3709); the driver's own words
// go to the diagnostic output.
QString lostConnectionText();
AppError lostConnectionError();
bool isLostConnection(const AppError& error);

// The text of a change whose commit went unanswered while the server could not be asked
// afterwards whether it was stored (CommitInDoubt), with how to find out.
QString outcomeUnknownText();
AppError outcomeUnknownError();
bool isOutcomeUnknown(const AppError& error);

} // namespace db
