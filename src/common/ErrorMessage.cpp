#include "common/ErrorMessage.h"

#include "common/AppError.h"

#include <QRegularExpression>
#include <QStringList>

namespace errormessage {

QString shortDetail(const QString& detail) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = detail.split(lineBreak);
    QStringList kept;
    for (const QString& line : lines.mid(0, MaxLines))
        kept << (line.size() > MaxLineLength ? line.left(MaxLineLength) + QStringLiteral("...")
                                             : line);
    if (lines.size() > MaxLines && !kept.last().endsWith(QStringLiteral("...")))
        kept.last() += QStringLiteral(" ...");
    return kept.join(QStringLiteral("\r\n"));
}

QString numberAndDescription(const AppError& error) {
    return QString::number(error.number()) + QStringLiteral("\r\n") +
           shortDetail(error.description());
}

QString databaseFailure(const AppError& error, const QLoggingCategory& category,
                        const char* doing) {
    qCWarning(category).noquote() << doing << "failed:" << error.number()
                                  << error.description();
    return numberAndDescription(error);
}

} // namespace errormessage
