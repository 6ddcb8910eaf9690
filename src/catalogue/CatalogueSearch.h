#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The conditions of the catalogue's two searches, built as Access-dialect statement text.
namespace catalogue {

// The 18 searchable column names, table positions 1 to 18: index i names position i + 1, the
// same order as the items of the field choosers.
QStringList SearchTexts();

// The column-chooser items that name date columns (Date_Published, Date_Recorded, Date_Issued).
bool isDateColumnItem(int item);

// "=", ",", "!", ":", ";", "?", "+", in this order.
QStringList Delimiters();

// For each delimiter in order: runs of it shrink to one, then it becomes a blank.
QString ReplaceDelimiters(QString text, const QStringList& delimiters);

// Leading and trailing blanks removed, runs of blanks shrunk to one.
QString SuperTrim(QString text);

// A word as it stands between the quotes of a Like pattern: a single quote doubled, the
// pattern characters %, _ and [ taken literally ([%], [_], [[]).
QString likeWord(const QString& word);

struct WordSearch {
    QStringList words;
    QString condition; // empty when the text leaves no word
};

// The words of a search text (delimiters and blanks separate them) and the condition that asks
// for all of them in the column field: field + " Like '%" + word + "%'", one word alone, several
// each after a blank and joined by " AND ".
WordSearch ParseWords(const QString& searchText, const QString& field);

// The whole-table forms of the two searches' statements (CatalogueStore runs them naming the
// columns it reads): the date range on a column already known to be one of the table's, and the
// word search.
QString dateRangeStatement(const QString& column, const QDate& from, const QDate& to);
QString wordSearchStatement(const QString& condition);

} // namespace catalogue
