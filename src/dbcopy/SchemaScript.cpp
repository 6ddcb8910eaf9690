#include "dbcopy/SchemaScript.h"

namespace dbcopy {

QStringList scriptStatements(const QString& script) {
    QStringList out;
    QString current;
    const int n = script.size();
    int i = 0;
    auto finish = [&]() {
        const QString statement = current.trimmed();
        if (!statement.isEmpty()) out << statement;
        current.clear();
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && script.at(j) != c)
                ++j;
            current += script.mid(i, j + 1 - i); // a doubled quote reads as two texts in a row
            i = j + 1;
            continue;
        }
        if (c == u'$') {
            // $tag$ ... $tag$
            int j = i + 1;
            while (j < n && (script.at(j).isLetterOrNumber() || script.at(j) == u'_'))
                ++j;
            if (j < n && script.at(j) == u'$') {
                const QString tag = script.mid(i, j + 1 - i);
                const int end = script.indexOf(tag, j + 1);
                const int stop = end < 0 ? n : end + tag.size();
                current += script.mid(i, stop - i);
                i = stop;
                continue;
            }
        }
        if (c == u';') {
            finish();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    finish();
    return out;
}

} // namespace dbcopy
