#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, so that a librarian's bug report can carry the reason a
// step was skipped (QT_LOGGING_RULES="quirelle.*=true" shows them all).
Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
Q_DECLARE_LOGGING_CATEGORY(lcMembers)
Q_DECLARE_LOGGING_CATEGORY(lcCirculation)
Q_DECLARE_LOGGING_CATEGORY(lcReports)
