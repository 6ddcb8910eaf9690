#include "catalogue/CatalogueSearch.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/DocumentRecord.h"
#include "db/TableDescription.h"

namespace catalogue {

QStringList SearchTexts() {
    return DocumentRecord::columnNames().mid(1);
}

bool isDateColumnItem(int item) {
    // The choosers list the columns after the key.
    const db::TableDescription& table = CatalogueStore::table();
    const int position = item + 1;
    return position > 0 && position < table.columnCount() &&
           table.column(position).type == db::ColumnType::Date;
}

QStringList Delimiters() {
    return {"=", ",", "!", ":", ";", "?", "+"};
}

QString ReplaceDelimiters(QString text, const QStringList& delimiters) {
    for (const QString& d : delimiters) {
        if (d.isEmpty()) continue;
        const QString pair = d + d;
        while (text.contains(pair))
            text.replace(pair, d);
        text.replace(d, " ");
    }
    return text;
}

QString SuperTrim(QString text) {
    int start = 0;
    while (start < text.size() && text.at(start) == ' ')
        ++start;
    int end = text.size();
    while (end > start && text.at(end - 1) == ' ')
        --end;
    text = text.mid(start, end - start);
    while (text.contains("  "))
        text.replace("  ", " ");
    return text;
}

QString likeWord(const QString& word) {
    QString out;
    out.reserve(word.size() + 8);
    for (const QChar c : word) {
        if (c == '\'')
            out += "''";
        else if (c == '%')
            out += "[%]";
        else if (c == '_')
            out += "[_]";
        else if (c == '[')
            out += "[[]";
        else
            out += c;
    }
    return out;
}

WordSearch ParseWords(const QString& searchText, const QString& field) {
    WordSearch result;
    const QString s = SuperTrim(ReplaceDelimiters(searchText, Delimiters()));
    if (s.isEmpty()) return result;
    result.words = s.split(' ');
    const auto term = [&](const QString& w) { return field + " Like '%" + likeWord(w) + "%'"; };
    if (result.words.size() == 1) {
        result.condition = term(result.words.first());
        return result;
    }
    QString c;
    for (int j = 0; j + 1 < result.words.size(); ++j)
        c += " " + term(result.words.at(j)) + " AND ";
    c += " " + term(result.words.last());
    result.condition = c;
    return result;
}

} // namespace catalogue
