#include "db/ServerErrors.h"

#include "common/LogCategories.h"

#include <QRegularExpression>

namespace db {

namespace {

// "ERROR: relation \"nope\" does not exist;\nError while executing the query" ->
// "relation \"nope\" does not exist"
QString serverMessage(const DriverDiagnostic& error) {
    QString text = error.text.trimmed();
    static const QRegularExpression prefix(QStringLiteral(R"(^(\[[^\]]*\])*\s*(ERROR|FATAL):\s*)"));
    static const QRegularExpression wrapping(QStringLiteral(
        R"(;?\s*(Error while executing the query|Error while preparing parameters)\s*$)"));
    text.remove(prefix);
    text.remove(wrapping);
    return text.simplified();
}

} // namespace

bool connectionLost(const DriverDiagnostic& error) {
    const QString& s = error.state;
    // The statement that meets the loss hears the server's last words under HY000; the ones
    // after it say 08S01 ("... unable due to the connection lost", native 35).
    return s.startsWith(QLatin1String("08")) || s == u"57P01" || s == u"57P02" || s == u"57P03" ||
           error.native == 35 ||
           error.text.contains(QLatin1String("server closed the connection")) ||
           error.text.contains(QLatin1String("terminating connection")) ||
           error.text.contains(QLatin1String("no connection to the server"));
}

QString lostConnectionText() {
    return QStringLiteral("The connection to the database server was lost. A change that was "
                          "under way has not been stored. The next action connects again; if the "
                          "server is still not back, try again later.");
}

AppError lostConnectionError() {
    return AppError(ErrorCode::ConnectionClosed, lostConnectionText(),
                    QStringLiteral("PostgreSQL ODBC driver"));
}

bool isLostConnection(const AppError& error) {
    return error.number() == ErrorCode::ConnectionClosed &&
           error.description() == lostConnectionText();
}

QString outcomeUnknownText() {
    return QStringLiteral("The connection to the database server was lost while the change "
                          "was being stored, and the server could not be asked afterwards: it is "
                          "not known whether the change was stored. When the server is back, look "
                          "it up (the document's status, the member list) before entering it "
                          "again.");
}

AppError outcomeUnknownError() {
    return AppError(CommitInDoubt, outcomeUnknownText(), QStringLiteral("PostgreSQL ODBC driver"));
}

bool isOutcomeUnknown(const AppError& error) {
    return error.number() == CommitInDoubt;
}

AppError serverError(const DriverDiagnostic& error, const QString& statement, int busyNumber) {
    const QString message = technicalDetail(serverMessage(error));
    const QString& state = error.state;
    const QString source = QStringLiteral("PostgreSQL ODBC driver");
    const QString in =
        statement.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(technicalDetail(statement));
    const QString said = message.isEmpty() ? QStringLiteral("unknown error") : message;

    if (state.startsWith(QLatin1String("23"))) {
        if (state == u"23505")
            return AppError(ErrorCode::IntegrityViolation,
                            QStringLiteral("The change would create a duplicate value in a "
                                           "column that must be unique (%1).")
                                .arg(said),
                            source);
        return AppError(ErrorCode::IntegrityViolation,
                        QStringLiteral("The change breaks a rule of the table (%1).").arg(said),
                        source);
    }
    if (state == u"42P01") {
        static const QRegularExpression relation(QStringLiteral(R"re(relation "([^"]+)")re"));
        const QRegularExpressionMatch m = relation.match(message);
        return AppError(ErrorCode::NoSuchTable,
                        QStringLiteral("The table '%1' does not exist in the database.%2")
                            .arg(m.hasMatch() ? m.captured(1) : said, in),
                        source);
    }
    if (state == u"22007" || state == u"22008" || state == u"22P02" || state == u"42804")
        return AppError(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch: %1.").arg(said),
                        source);
    if (state == u"42601" || state == u"42703" || state == u"42883")
        return AppError(ErrorCode::SyntaxError,
                        QStringLiteral("The statement cannot be run: %1.%2").arg(said, in), source);
    if (state == u"55P03" || state == u"40001" || state == u"40P01")
        return AppError(busyNumber,
                        QStringLiteral("The library database is in use by another desk: a record "
                                       "it needs stayed locked. Nothing was saved: please try "
                                       "again in a moment."),
                        source);
    if (connectionLost(error)) {
        qCWarning(lcDb).noquote() << "the database server connection failed:" << state
                                  << error.text.simplified();
        return lostConnectionError();
    }
    return AppError(ProviderError,
                    QStringLiteral("The database server reported an error: %1%2").arg(said, in),
                    source);
}

} // namespace db
