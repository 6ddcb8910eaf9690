#include "common/LogCategories.h"

Q_LOGGING_CATEGORY(lcDb, "quirelle.db")
Q_LOGGING_CATEGORY(lcShell, "quirelle.shell")
Q_LOGGING_CATEGORY(lcCatalogue, "quirelle.catalogue")
Q_LOGGING_CATEGORY(lcMembers, "quirelle.members")
Q_LOGGING_CATEGORY(lcCirculation, "quirelle.circulation")
Q_LOGGING_CATEGORY(lcReports, "quirelle.reports")
