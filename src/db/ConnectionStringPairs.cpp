#include "db/ConnectionStringPairs.h"

namespace db::connectionstring {

QList<Pair> pairs(const QString& text) {
    QList<Pair> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0) break;
        Pair pair{text.mid(i, eq - i).trimmed(), QString()};
        qsizetype j = eq + 1;
        if (j < n && text.at(j) == u'{') {
            const qsizetype close = text.indexOf(u'}', j + 1);
            pair.value = text.mid(j + 1, (close < 0 ? n : close) - j - 1);
            j = (close < 0) ? n : close + 1;
            const qsizetype semi = text.indexOf(u';', j);
            j = (semi < 0) ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            pair.value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            j = (semi < 0) ? n : semi + 1;
        }
        out.append(pair);
        i = j;
    }
    return out;
}

QString pairValue(const QString& value) {
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
        value != value.trimmed())
        return u'{' + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
    return value;
}

} // namespace db::connectionstring
