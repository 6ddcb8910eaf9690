#include "catalogue/CatalogueExport.h"

#include "common/Dates.h"

#include <algorithm>

namespace catalogue {

QString exportFileName(const QString& letter, const QDateTime& now) {
    // Minutes of the clock on the wall: a summer-time shift between the origin and now does not
    // move the count.
    const QDateTime origin(QDate(2016, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 seconds = origin.secsTo(QDateTime(now.date(), now.time(), Qt::UTC));
    // Whole minutes, counted down for a time before the origin as well.
    const qint64 minutes = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
    return letter + dates::fileNameDate(now.date()) + " " + QString::number(minutes) + ".txt";
}

QList<NumberedLine> everyLine(const ResultListing& listing) {
    QList<NumberedLine> out;
    out.reserve(listing.size());
    for (int i = 0; i < listing.size(); ++i)
        out.append({i + 1, listing.lines.at(i)});
    return out;
}

QList<NumberedLine> chosenLines(const ResultListing& listing, QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<NumberedLine> out;
    for (const int row : rows)
        if (row >= 0 && row < listing.size()) out.append({row, listing.lines.at(row)});
    return out;
}

QStringList listFileLines(bool selectedOnly, const QString& searchText, const QString& field,
                          const QList<NumberedLine>& lines) {
    QStringList out;
    out << (selectedOnly ? QStringLiteral("LIST OF FOUND RESULTS (Selected) WITH STRING '")
                         : QStringLiteral("LIST OF FOUND RESULTS WITH STRING '")) +
               searchText + "' IN '" + field + "' FIELD.";
    out << QString();
    for (const NumberedLine& l : lines)
        out << QString::number(l.number) + ". " + l.text;
    out << QString() << ExportFooter;
    return out;
}

QStringList recordFileLines(const QString& databaseId, const QList<CaptionedValue>& fields) {
    QStringList out;
    out << "DETAILS OF DATABASE RECORD ID " + databaseId << QString();
    for (const CaptionedValue& f : fields)
        out << f.caption + ": " + f.value;
    out << QString() << ExportFooter;
    return out;
}

QString savedMessage(const QString& resultsFolder, const QString& fileName, bool blankLine) {
    return "Saved in the " + resultsFolder +
           " folder with FileName as:" + (blankLine ? "\r\n\r\n\t" : "\r\n\t") + fileName;
}

} // namespace catalogue
