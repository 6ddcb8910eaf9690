#include "db/DriverError.h"

#include "db/ServerErrors.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

// "[SQLite]no such table: Nope (1)" -> "no such table: Nope"
QString engineMessage(const DriverDiagnostic& error) {
    QString text = error.text.trimmed();
    static const QRegularExpression prefix(QStringLiteral(R"(^(\[[^\]]*\])+\s*)"));
    static const QRegularExpression code(QStringLiteral(R"(\s*\(\d+\)$)"));
    text.remove(prefix);
    text.remove(code);
    return text;
}

// About three lines of a message box.
constexpr int DetailLength = 200;

} // namespace

QString technicalDetail(const QString& text) {
    const QString flat = text.simplified();
    if (flat.size() <= DetailLength) return flat;
    return flat.left(DetailLength - 1).trimmed() + QChar(0x2026); // ...
}

DriverDiagnostic diagnosticOf(short handleType, void* handle) {
    DriverDiagnostic out;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(handleType, handle, 1, state, &native, text,
                                       SQLSMALLINT(sizeof text), &length);
    if (SQL_SUCCEEDED(rc)) {
        out.state = QString::fromLatin1(reinterpret_cast<const char*>(state));
        out.native = int(native);
        out.text = QString::fromUtf8(reinterpret_cast<const char*>(text));
    }
    return out;
}

bool isBusy(const DriverDiagnostic& error) {
    return error.native == 5 || error.native == 6;
}

AppError driverError(const DriverDiagnostic& error, const QString& statement, Backend backend) {
    if (backend == Backend::PostgreSQL) return serverError(error, statement, ProviderError);
    const QString full = engineMessage(error);
    const QString message = technicalDetail(full);
    const int native = error.native;
    const QString source = QStringLiteral("SQLite3 ODBC driver");
    const QString in =
        statement.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(technicalDetail(statement));

    static const QRegularExpression noTable(QStringLiteral(R"(no such table:\s*(\S+))"));
    const QRegularExpressionMatch table = noTable.match(full);
    if (table.hasMatch())
        return AppError(ErrorCode::NoSuchTable,
                        QStringLiteral("The table '%1' does not exist in the database.%2")
                            .arg(table.captured(1), in),
                        source);
    if (native == 19 || full.contains(QLatin1String("constraint failed"))) {
        if (full.startsWith(QLatin1String("UNIQUE")))
            return AppError(ErrorCode::IntegrityViolation,
                            QStringLiteral("The change would create a duplicate value in a "
                                           "column that must be unique (%1).")
                                .arg(message),
                            source);
        return AppError(ErrorCode::IntegrityViolation,
                        QStringLiteral("The change breaks a rule of the table (%1).").arg(message),
                        source);
    }
    if (native == 20 || full.contains(QLatin1String("datatype mismatch")))
        return AppError(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch: %1.").arg(message),
                        source);
    if (native == 1 && (full.contains(QLatin1String("syntax error")) ||
                        full.contains(QLatin1String("no such column")) ||
                        full.contains(QLatin1String("incomplete input")) ||
                        full.contains(QLatin1String("no such function"))))
        return AppError(ErrorCode::SyntaxError,
                        QStringLiteral("The statement cannot be run: %1.%2").arg(message, in),
                        source);
    if (isBusy(error))
        return AppError(ProviderError,
                        QStringLiteral("The library database is in use by another program. "
                                       "Nothing was saved: please try again in a moment."),
                        source);
    return AppError(ProviderError,
                    QStringLiteral("The database reported an error: %1%2")
                        .arg(message.isEmpty() ? QStringLiteral("unknown error") : message, in),
                    source);
}

} // namespace db
