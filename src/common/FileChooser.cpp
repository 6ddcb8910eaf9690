#include "common/FileChooser.h"

#include <QStringList>

QString qtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        entries.append(parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        entries.append(parts.last() + QStringLiteral(" (*)")); // a description without patterns
    return entries.join(QStringLiteral(";;"));
}
